// Interaction of a rolling element with surface j of pocket p of cage segment s.
#pragma once

#include "io/farray.h"

namespace kele1 {
// Out: force on the cage (bearing frame), moment on the element (element axes), moment on the
// cage (segment frame), contact position, semi-axes, stiffness, normal force, friction, the two
// contact angles, gap, sliding speed, stress-limit and edge flags.
void kele1(int& s, int& p, int& j, int& npocsur, int& kpoccontype,
           kel::FArray<double, 3>& cageforce, kel::FArray<double, 3>& remoment,
           kel::FArray<double, 3>& cagemoment, kel::FArray<double, 3>& conpos, double& a,
           double& b, double& stiffness, double& force, double& friction, double& theta,
           double& phi, double& gap, double& sliding, int& ipoc, int& kpoc);
}  // namespace kele1
