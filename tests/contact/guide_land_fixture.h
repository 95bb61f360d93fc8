// A cage segment on the guide land of a race, filled directly into the records: round lands,
// identity race frames, chosen materials and scales, and the closed forms the land laws follow.
#pragma once

#include <cmath>

#include "contact/guide_land_contact.h"
#include "services/mat3.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/matprop.h"
#include "state/options.h"
#include "state/setupe2.h"
#include "state/solutions.h"
#include "state/tracprop.h"
#include "state/vecmats.h"
#include "support/fixture.h"

namespace kt {

class GuideLandTest : public StateTest {
 public:
  static constexpr double pi = 3.141592653589793;
  static constexpr double rc = 10.0;    // cage land radius
  static constexpr double cl = 0.0625;  // radial land clearance
  static constexpr double w = 0.5;      // land width
  static constexpr double x0 = 1.0;     // axial position of the land edge

  struct Out {
    kel::FArray<double, 3> cf, cm, rm;  // force on cage (bearing frame), moments on cage, race
    double stiffness = -1.0;
  };

  void SetUp() override {
    StateTest::SetUp();
    brggeom.nre = 8;
    brggeom.ncseg = 1;
    brggeom.ngl = 1;
    for (int s = 1; s <= 3; ++s) brggeom.cagemass(s) = 2.0;
    for (int k = 1; k <= 4; ++k) m3::identity(vecmats.inerttorace.at(1, 1, k));
    for (int s = 1; s <= 3; ++s) m3::identity(vecmats.inerttocage.at(1, 1, s));
    constants.sforce = 1.0;
    constants.slen = 1.0;
    constants.stime = 1.0;
    constants.ccagewr = 1.0e-3;
    matprop.cageem = 3.0e3;
    matprop.cagepr = 0.3;
    matprop.cageesl = 1.0e6;
    matprop.raceem(1) = 2.0e4;
    matprop.racepr(1) = 0.3;
    matprop.raceem(2) = 1.0e4;
    matprop.racepr(2) = 0.25;
  }

  // Land l of segment s guided by race k (1 outer, 2 inner) with the fixture's dimensions.
  static void land(int l, int s, int k, double clearance = cl) {
    brggeom.icageguide(l, s) = k;
    brggeom.cagegsrad(l, s) = rc;
    brggeom.racegsrad(l, s) = rc + constants.sig(k) * clearance;
    brggeom.cagegspos(l, s) = x0;
    brggeom.cagegswidth(l, s) = w;
  }

  // Geometric centre of segment s displaced by e towards the bearing angle th; the segment
  // frame turned by alpha about the bearing axis.
  static void displace(int s, double e, double th, double alpha = 0.0) {
    vecmats.cagegc(1, s) = 0.0;
    vecmats.cagegc(2, s) = -e * std::sin(th);
    vecmats.cagegc(3, s) = e * std::cos(th);
    m3::r1(std::sin(alpha), std::cos(alpha), vecmats.inerttocage.at(1, 1, s));
  }

  // One land call; fresh clears the set-up flag as the derivative routine does before the
  // land loop of each segment.
  static Out call(int l, int k, int s, bool fresh = true) {
    if (fresh) setupe2.inite2 = 0;
    Out o;
    kele2::kele2(l, k, s, o.cf, o.cm, o.rm, o.stiffness);
    return o;
  }

  // Compliance sum of the cage and race k.
  static double compliance(int k) {
    return (1.0 - matprop.cagepr * matprop.cagepr) / matprop.cageem +
           (1.0 - matprop.racepr(k) * matprop.racepr(k)) / matprop.raceem(k);
  }
  // Line contact of length len at deflection d against race k (dimensionless, F = L = 1):
  // load d = c1 q^0.9 / len^0.8 with c1 = 0.39 (4 E)^0.9, half width b = sqrt(2 c2 q / (len e)).
  static double lineload(int k, double d, double len) {
    const double c1 = 0.39 * std::pow(4.0 * compliance(k), 0.9);
    return std::pow(std::pow(len, 0.8) * d / c1, 10.0 / 9.0);
  }
  static double halfwidth(int k, double q, double len, double e) {
    return std::sqrt(2.0 * (2.0 * compliance(k) / pi) * q / (len * e));
  }
};

}  // namespace kt
