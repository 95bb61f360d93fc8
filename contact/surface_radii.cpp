// Surface radii of rolling elements, cage lands and raceways (taper, crown, curved raceway,
// elliptical or wavy outline) and the drop of a circular arc below its tangent.
#include "contact/surface_radii.h"

#include <cmath>

#include "state/brggeom.h"
#include "state/constants.h"

double kelc7(const int& ib, const int& isurf, const int& kvar, const double& x, const double& phi) {
  const auto& g = brggeom;
  double r = 0.0;
  double va = 0.0, vb = 0.0, vc = 0.0;
  if (ib <= g.nre) {
    r = kelc7_element(ib, x);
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
    r = kelc7_race(k, x, phi);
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
