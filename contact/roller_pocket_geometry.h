// Procedures of the roller pocket geometry: the roller line clipped to a flat guide surface,
// the uncrowned roller on a flat, and the roller in a cylindrical pocket.
#pragma once

#include "contact/pocket_geometry.h"

namespace kele1 {

// Clips the roller axis between its corner-circle centres to guide surface j. Returns the number
// of clipped points (0: the roller line misses the surface; otherwise 2) and their axial
// positions x1 <= x2 along the roller axis, from the element centre.
int contlmts(const PocketFrames& in, double& x1, double& x2);

// Uncrowned roller on a flat guide surface between the axial positions x1 and x2; sv, cv are the
// sine and cosine of the contact direction about the roller axis. Fills gap, length, the
// element-frame contact point and the curvature sum.
void uncrnrollerflat(const PocketFrames& in, double x1, double x2, double sv, double cv,
                     PocketContact& out);

// Roller in a cylindrical pocket (straight or partly crowned profile): a line contact.
void rollercyl(const PocketFrames& in, PocketContact& out);

// Cross-section of the roller at axial position x against the cylindrical pocket surface: returns
// the gap and sets phi, the surface-to-contact matrix gstocon and the element-frame contact point
// c.
double rollcylgeoint(const PocketFrames& in, double x, double& phi, double* gstocon, double* c);

// End-gap rule for a straight line between gaps e1 at x1 and e2 at x2: mean interference, contact
// length and load centre (trapezoid centroid, or the triangle when one end is clear).
void endgaprule(double e1, double e2, double x1, double x2, double& gap, double& len, double& xc);

}  // namespace kele1
