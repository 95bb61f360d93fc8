// Lubricant evaluator, traction over race contacts, churning and drag, heat balance.
#pragma once

#include "io/farray.h"

void keld7();
void keld1(kel::FArray<double, 3>& bfor, kel::FArray<double, 3>& bmom,
           kel::FArray<double, 3, 2>& rfor, kel::FArray<double, 3, 2>& rmom);
// Rolling-direction slip (element minus race) at normalised position x along the major axis
// of the current contact; leaves the point and its slip vector in setupd1.
double keld2(double& x);
// Central EHL film h (isothermal, with starvation) and thermal reduction factor phi.
void keld8(double& r, double& pmax, double& a, double& b, double& ce, double& t, double& u,
           double& s, double& h, double& phi);
// Flash-temperature factor tracprop.dimlessdt.
void kelh2();
void kelf2(int body, double orbspeed, kel::FArray<double, 2>& bodyspeeds, double spinspeed,
           double& drag, kel::FArray<double, 2>& bodymoms, double& endmom);
void kelh1();
// Properties of fluid `code` (3..14) at an absolute temperature and a gauge pressure.
void kelf3(int code, double temp, double pres, double& den, double& vis, double& cp, double& k,
           double& satpt);
