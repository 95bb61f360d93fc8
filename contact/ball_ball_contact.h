// Contact of rolling element i with element i + 1 in a bearing without cage.
#pragma once

#include "io/farray.h"

// Out: contact code, gap, load, stiffness, wear measure, slip, friction power, forces f1, f2
// on elements i and i + 1 (axial, radial, negative tangential) and moments g1, g2 (element axes).
void kelc8(int& i, int& code, double& gap, double& load, double& stiffness, double& wear,
           double& slip, double& power, kel::FArray<double, 3>& f1, kel::FArray<double, 3>& f2,
           kel::FArray<double, 3>& g1, kel::FArray<double, 3>& g2);
