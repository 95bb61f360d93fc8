// Slice interference of a roller with a race, and the load/deflection law of a line contact.
#pragma once

// Interference of the roller slice at axial position x (element frame, from the element
// geometric centre) with the current race; -1 beyond the race land. Leaves the slice frames,
// radii and contact point in revecs (tra, tbc, trc, brad, rrad, ccbgb, ccbgr, ccrgr).
double kelc5(double& x);

// The value of kelc5(x), bit for bit, without the slice state (for the searches of the
// contact ends, whose points are not kept).
double kelc5_value(double& x);

// Line-contact law (model 1): load q over length L at deflection delta with constants c(1..2)
// and curvature sum e; b half width, stiffness dq/d(delta). Never touches the error record.
void kelc6(int model, double delta, const double* c, double length, double e, double& b,
           double& stiffness, double& q);
