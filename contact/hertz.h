// Hertz point-contact coefficients a*, b*, delta* from the curvature-difference function (the
// peak pressures of point and line contacts are in services/numerics.h).
#pragma once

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
