// Energy account of one derivative evaluation: the power that the interaction loads of the
// evaluation (contacts, traction, pockets, guide lands, churning and drag) deliver to every
// body, from each body's own force and moment sums and its own velocities, against the friction
// and churning powers the results record. Every interaction is internal to the bearing, its
// medium at rest or carried with a body, so the body powers add up to minus the dissipation
// (and minus the rate of elastic energy, nil while no contact closes or opens).
#pragma once

#include <cmath>

#include "core/derivatives.h"
#include "services/mat3.h"
#include "state/brggeom.h"
#include "state/solutions.h"
#include "state/vecmats.h"

namespace kt {

struct EnergyAccount {
  // Power delivered to the bodies by the interaction loads.
  double races = 0.0, elements = 0.0, cage = 0.0;
  // Powers dissipated, as the bearing's power loss sums them.
  double racecontacts = 0.0, flanges = 0.0, pockets = 0.0, lands = 0.0, pairs = 0.0;
  double elementchurning = 0.0, cagechurning = 0.0;
  double loss() const {
    return racecontacts + flanges + pockets + lands + pairs + elementchurning + cagechurning;
  }
  double bodies() const { return races + elements + cage; }
  // What the account fails to close by, a fraction of the loss.
  double shortfall() const { return (bodies() + loss()) / loss(); }
  // Kinetic energy of every rolling element and cage segment (the races are driven), and the
  // power of gravity on them.
  double kinetic = 0.0, gravity = 0.0;
};

inline double dot3(const double* a, const double* b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The account of the loads the last derivative evaluation left in the sums, user element loads
// (nil in these runs) included, gravity and the orbiting frame kept apart.
inline EnergyAccount energy_account() {
  EnergyAccount a;
  const auto& v = vecmats;
  const auto& s = solutions;
  const auto& w = kelb1::work;
  const int nre = brggeom.nre;
  for (int i = 1; i <= nre; ++i) {
    const double xd = v.revel(1, i), rd = v.revel(2, i), thd = v.revel(3, i);
    const double r = v.remc(2, i);
    // Sums: axial, radial, negative tangential; the moment in element axes about the centre.
    a.elements += w.reforce(1, i) * xd + w.reforce(2, i) * rd - w.reforce(3, i) * r * thd;
    // Absolute angular velocity: the element's own plus the azimuth frame's orbit.
    const double* ax = v.inerttore.at(1, 1, i);
    const double* wr = v.reangvel.at(1, i);
    const double wa[3] = {wr[0] + thd * ax[0], wr[1] + thd * ax[1], wr[2] + thd * ax[2]};
    a.elements += w.remoment(1, i) * wa[0] + w.remoment(2, i) * wa[1] + w.remoment(3, i) * wa[2];
    const double m = brggeom.remass(i);
    double g[3];
    m3::mv(v.inerttoiaz.at(1, 1, i), w.gacc.data(), g);
    a.gravity += m * (g[0] * xd + g[2] * rd - g[1] * r * thd);
    a.kinetic += 0.5 * m * (xd * xd + rd * rd + r * r * thd * thd);
    for (int c = 1; c <= 3; ++c) a.kinetic += 0.5 * brggeom.remi(c, i) * wa[c - 1] * wa[c - 1];
    a.pairs += s.reresv(i);
    a.elementchurning += s.recdloss(i);
    for (int k = 1; k <= brggeom.nrace; ++k) a.racecontacts += s.resv(k, i);
    if (brggeom.kbrg > 1)
      for (int f = 1; f <= 4; ++f) a.flanges += s.flngsv(f, i);
  }
  for (int c = 1; c <= brggeom.ncseg; ++c) {
    a.cage += dot3(s.cageforce.at(1, c), v.cagevel.at(1, c)) +
              dot3(s.cagemoment.at(1, c), v.cageangvel.at(1, c));
    const double* cv = v.cagevel.at(1, c);
    const double* cw = v.cageangvel.at(1, c);
    a.kinetic += 0.5 * brggeom.cagemass(c) * dot3(cv, cv);
    a.gravity += brggeom.cagemass(c) * dot3(w.gacc.data(), cv);
    for (int j = 1; j <= 3; ++j) a.kinetic += 0.5 * brggeom.cagemi(j, c) * cw[j - 1] * cw[j - 1];
    a.cagechurning += s.cagecdloss(c);
    for (int l = 1; l <= brggeom.ngl; ++l)
      if (brggeom.icageguide(l, c) > 0) a.lands += s.clandsv(l, c);
    for (int p = 1; p <= brggeom.npoc(c); ++p)
      for (int j = 1; j <= brggeom.npocsur(p, c); ++j) a.pockets += s.pocsv(j, p, c);
  }
  for (int k = 1; k <= 2; ++k)
    a.races += dot3(s.raceforce.at(1, k), v.racevel.at(1, k)) +
               dot3(s.racemoment.at(1, k), v.raceangvel.at(1, k));
  return a;
}

}  // namespace kt
