// Roller end/flange contact of the current element, race and flange: deepest point of the
// roller end on the flange face, load, traction, forces, moments and their derivatives.
#pragma once

namespace kelc3 {
// Contact of roller end j with flange j of the current race (geometry, frames and kinematics
// loaded into flngdata by the race contact routine). iedge 1 when a corner contact was placed
// on the flange edge; ilinear 1 when the linear load law applied.
void kelc3(int& iedge, int& ilinear);
// Derivatives of the normal flange force and moment on the element and on the race by the
// element and race unknowns of the quasi-static solver, for the loaded contact just found.
void flngderivatives();
}  // namespace kelc3

// Normal coordinate on the flange (flngdata.ict = 0) of the roller corner-circle point at
// angle th, or a multiple of its angular derivative (ict = 1); leaves the point in fy, fz, ccff.
double kelc31(double& th);
