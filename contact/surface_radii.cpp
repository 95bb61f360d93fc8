// Surface radii of rolling elements, cage lands and raceways (taper, crown, curved raceway,
// elliptical or wavy outline) and the drop of a circular arc below its tangent.
#include "contact/surface_radii.h"

#include <cmath>

#include "state/brggeom.h"
#include "state/constants.h"

double kelc7(const int& ib, const int& isurf, const int& kvar, const double& x, const double& phi) {
  const auto& g = brggeom;
  const double crnlmt = constants.crnlmt;
  double r = 0.0;
  double va = 0.0, vb = 0.0, vc = 0.0;
  if (ib <= g.nre) {
    const int i = ib;
    r = g.rerad(i) - g.retantaper(i) * (x - g.rectrshift(i));
    if (g.recrn(i) < crnlmt && (x < g.recenlmt(1, i) || x > g.recenlmt(2, i))) {
      const double q = (x - g.rectrshift(i)) / (g.recrn(i) * g.recostaper(i));
      const double u = q * q;
      r -= ((u / 4.0 + 1.0) * (u / 2.0) * g.recrn(i) - g.recencrndrop(i)) / g.recostaper(i);
    }
  } else if (ib <= g.nre + g.ncseg) {
    const int s = ib - g.nre;
    if (isurf <= 4) {
      const int l = isurf;
      r = g.cagegsrad(l, s);
      va = g.cagegsradvar(1, l, s);
      vb = g.cagegsradvar(2, l, s);
      vc = g.cagegsradvar(3, l, s);
    } else {
      const int l = isurf - 4;
      r = g.racegsrad(l, s);
      va = g.racegsradvar(1, l, s);
      vb = g.racegsradvar(2, l, s);
      vc = g.racegsradvar(3, l, s);
    }
  } else {
    const int k = ib - g.nre - g.ncseg;
    if (g.racecurrad(k) > crnlmt) {
      // Straight raceway: taper with its variation about the race, land offset, crown beyond
      // the central zone (the crown is measured from x = 0).
      // (A variation of zero amplitude adds nothing: its sine is not needed.)
      double t = g.racetantaper(k) + g.rltaper(1, k);
      if (g.rltaper(2, k) != 0.0) t += g.rltaper(2, k) * std::sin(g.rltaper(3, k) * phi + g.rltaper(4, k));
      double c = g.rloffset(1, k);
      if (g.rloffset(2, k) != 0.0) c += g.rloffset(2, k) * std::sin(g.rloffset(3, k) * phi + g.rloffset(4, k));
      const double r0 = k == 1 ? g.racerad(2, 1) : g.racerad(1, 2);
      r = r0 - t * x;
      if (x < c - g.racecenlen(k) || x > c + g.racecenlen(k)) {
        const double q = x / g.racecrn(k);
        const double u = q * q;
        r -= (u / 4.0 + 1.0) * (u / 2.0) * g.racecrn(k) - g.racecencrndrop(k);
      }
    } else {
      r = g.racecurcen(2, k);  // curved raceway: radial coordinate of its curvature centre
    }
    va = g.rlradvar(1, k);
    vb = g.rlradvar(2, k);
    vc = g.rlradvar(3, k);
  }
  if (kvar == 1) {
    const double ca = std::cos(phi - vc) / (r + va);
    const double sa = std::sin(phi - vc) / (r + vb);
    r = 1.0 / std::sqrt(ca * ca + sa * sa);
  } else if (kvar == 2) {
    r += va * std::sin(vb * phi + vc);
  }
  return r;
}

bool kelc7_varies_round(int ib, int kvar) {
  if (kvar == 1 || kvar == 2) return true;
  const auto& g = brggeom;
  if (ib <= g.nre + g.ncseg) return false;
  const int k = ib - g.nre - g.ncseg;
  return g.racecurrad(k) > constants.crnlmt && (g.rltaper(2, k) != 0.0 || g.rloffset(2, k) != 0.0);
}

double kelc9(const double& x, const double& r) {
  const double q = x / r;
  const double u = q * q;
  if (u <= 0.05)
    return -r * (u / 2.0) * (1.0 + u / 4.0 + u * u / 8.0 + 5.0 * u * u * u / 64.0 +
                             7.0 * u * u * u * u / 128.0);
  return r * (std::sqrt(1.0 - u) - 1.0);
}
