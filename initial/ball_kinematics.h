// Angular velocity and orbital speed of a rolling element in the quasi-static solution: rolling
// kinematics for rollers; race control, a given attitude or minimum heat generation for balls.
#pragma once

#include "io/farray.h"

namespace kela5 {
// Modes: 0 minimum heat generation, 1 race control by race 1, 2 by race 2, 3 given attitude
// (balls), 4 given attitude (rollers). beta attitude angle (rad); xc major semi-axes and rad
// radii of the deformed contact surfaces of the outer (1) and inner (2) contact; cb, cr (3 x 2,
// column by column) contact points from the element and race centres, contact frames; ca, sa
// cosines and sines of (contact angle, second normal angle) per race slot; omr (3 x 2) race
// angular velocities in the element azimuth frame. Out: omb element angular velocity (azimuth
// frame), orb orbital speed (a non-zero value on entry is kept), sr spin-to-roll ratios.
void kela5(int& mode, double& beta, const double* xc, const double* rad, const double* cb,
           const double* cr, const kel::FArray<double, 2, 4>& ca,
           const kel::FArray<double, 2, 4>& sa, const double* omr, double* omb, double& orb,
           double* sr);
// Traction evaluations made by the last call (the minimum-heat search counts its trials).
int evaluations();
// Friction power of the two race contacts of element revecs.ire turning at omb (azimuth
// frame) and orbiting at orb, from the traction routine.
double heatgeneration(const double* omb, double orb);
}  // namespace kela5
