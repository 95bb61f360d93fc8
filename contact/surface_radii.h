// Surface radii of rolling elements, cage lands and raceways with crown and out-of-round
// variation, and the drop of a circular arc below its tangent.
#pragma once

// Radius of body ib (elements 1..nre, cage segments nre+1..nre+ncseg, race slot k at
// nre+ncseg+k) at axial position x and angle phi; isurf picks a cage land (1..4) or the race
// land facing it (5..8); kvar 1 elliptical outline, 2 waviness, other values none.
double kelc7(const int& ib, const int& isurf, const int& kvar, const double& x, const double& phi);

// Whether kelc7(ib, isurf, kvar, x, phi) depends on phi at all: an out-of-round outline, or a
// raceway taper or land offset that varies about the race. Where it does not, the angle need
// not be formed.
bool kelc7_varies_round(int ib, int kvar);

// Drop R (sqrt(1 - (x/R)^2) - 1) of an arc of radius R at distance x from its apex.
double kelc9(const double& x, const double& r);
