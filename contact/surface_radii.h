// Surface radii of rolling elements, cage lands and raceways with crown and out-of-round
// variation (the drop of a circular arc below its tangent, kelc9, is in services/numerics.h).
#pragma once

#include <cmath>

#include "state/brggeom.h"
#include "state/constants.h"

// Radius of body ib (elements 1..nre, cage segments nre+1..nre+ncseg, race slot k at
// nre+ncseg+k) at axial position x and angle phi; isurf picks a cage land (1..4) or the race
// land facing it (5..8); kvar 1 elliptical outline, 2 waviness, other values none.
double kelc7(const int& ib, const int& isurf, const int& kvar, const double& x, const double& phi);

// Radius of element i at x: taper, and crown beyond the straight central section (kelc7 of
// an element).
inline double kelc7_element(int i, double x) {
  const auto& g = brggeom;
  double r = g.rerad(i) - g.retantaper(i) * (x - g.rectrshift(i));
  if (g.recrn(i) < constants.crnlmt && (x < g.recenlmt(1, i) || x > g.recenlmt(2, i))) {
    const double q = (x - g.rectrshift(i)) / (g.recrn(i) * g.recostaper(i));
    const double u = q * q;
    r -= ((u / 4.0 + 1.0) * (u / 2.0) * g.recrn(i) - g.recencrndrop(i)) / g.recostaper(i);
  }
  return r;
}

// Radius of race slot k at x and angle phi without the outline variation (kelc7 of a race
// with kvar other than 1, 2).
inline double kelc7_race(int k, double x, double phi) {
  const auto& g = brggeom;
  if (!(g.racecurrad(k) > constants.crnlmt))
    return g.racecurcen(2, k);  // curved: radial coordinate of its centre
  // Straight raceway: taper with its variation about the race, land offset, crown beyond
  // the central zone (the crown is measured from x = 0).
  // (A variation of zero amplitude adds nothing: its sine is not needed.)
  double t = g.racetantaper(k) + g.rltaper(1, k);
  if (g.rltaper(2, k) != 0.0)
    t += g.rltaper(2, k) * std::sin(g.rltaper(3, k) * phi + g.rltaper(4, k));
  double c = g.rloffset(1, k);
  if (g.rloffset(2, k) != 0.0)
    c += g.rloffset(2, k) * std::sin(g.rloffset(3, k) * phi + g.rloffset(4, k));
  const double r0 = k == 1 ? g.racerad(2, 1) : g.racerad(1, 2);
  double r = r0 - t * x;
  if (x < c - g.racecenlen(k) || x > c + g.racecenlen(k)) {
    const double q = x / g.racecrn(k);
    const double u = q * q;
    r -= (u / 4.0 + 1.0) * (u / 2.0) * g.racecrn(k) - g.racecencrndrop(k);
  }
  return r;
}

// Whether kelc7(ib, isurf, kvar, x, phi) depends on phi at all: an out-of-round outline, or a
// raceway taper or land offset that varies about the race. Where it does not, the angle need
// not be formed.
inline bool kelc7_varies_round(int ib, int kvar) {
  if (kvar == 1 || kvar == 2) return true;
  const auto& g = brggeom;
  if (ib <= g.nre + g.ncseg) return false;
  const int k = ib - g.nre - g.ncseg;
  return g.racecurrad(k) > constants.crnlmt && (g.rltaper(2, k) != 0.0 || g.rloffset(2, k) != 0.0);
}

// kelc7(mr, 0, kvar, x, phi) of the race body mr: a raceway without an outline variation
// directly by its profile.
inline double kelc7_racebody(int mr, int kvar, double x, double phi) {
  const auto& g = brggeom;
  if (kvar != 1 && kvar != 2 && mr > g.nre + g.ncseg)
    return kelc7_race(mr - g.nre - g.ncseg, x, phi);
  return kelc7(mr, 0, kvar, x, phi);
}
