// Hertz point-contact coefficients a*, b*, delta* from the curvature-difference function, and
// the peak pressures of point and line contacts.
#pragma once

#include "state/constants.h"

// Peak pressure 3q / (2 pi a b) of the semi-ellipsoidal Hertz pressure of a point contact of
// load q over the semi-axes a, b.
inline double pointpressure(double q, double a, double b) {
  return 3.0 * q / (2.0 * constants.pi * a * b);
}

// Peak pressure q / (pi a b) of a line contact of load q and half length a, whose pressure is
// elliptic over the half width b.
inline double linepressure(double q, double a, double b) { return q / (constants.pi * a * b); }

// Dimensionless semi-axes a*, b* and approach delta* of a Hertz contact with curvature-
// difference function f. mode 0 interpolates the built-in table; any other mode solves the
// ellipticity from the complete elliptic integrals (error 114 when that search fails).
// Clears the error code and the supplementary code on entry.
void kelc4(double f, double& astar, double& bstar, double& dstar, int mode);

// kelc4 for a caller that may hold a pending error of an earlier contact: that error is kept
// (it is reported first; the record holds one error at a time).
void kelc4keep(double f, double& astar, double& bstar, double& dstar, int mode);

// Residual F(kappa) - tmparea.rtmp(1) of the curvature-difference function of an ellipse of
// axis ratio kappa = b/a; the callback of the exact ellipticity search.
double kelc41(double& kappa);
