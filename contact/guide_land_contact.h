// Interaction of guide land l of cage segment s with the land of race r.
#pragma once

#include "io/farray.h"

namespace kele2 {
// Out: force on the segment (bearing frame), moment on the segment (its frame), moment on the
// race (race frame), contact stiffness.
void kele2(int& l, int& race, int& s, kel::FArray<double, 3>& cageforce,
           kel::FArray<double, 3>& cagemoment, kel::FArray<double, 3>& racemoment,
           double& stiffness);
}  // namespace kele2
