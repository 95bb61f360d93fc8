// Material properties, derived material constants, life-modification factors and the
// operating geometry.
#pragma once

#include <string>

namespace kela7 {
void kela7();
// Built-in database entry `code` at the working temperature of kela7 (stops on an unknown code).
void setproperties(int code);
}  // namespace kela7
void kela71();
void kela8(int kmat, int kproc, double h, double& facmatlf, double& facproclf, double& hardnesslf,
           double& facmat, double& facproc, double& faccont, std::string& matnamelf,
           std::string& procnamelf, std::string& matname, std::string& procname);
// Operating geometry at the spins of the races and the cage in vecmats, or at the spins w1, w2
// of races 1 and 2 and wc of a one-piece cage; the spins used stay in setupc2.speeds.
void kelc2();
void kelc2(double w1, double w2, double wc);
