// Dry guide-land contact: a cage pushed against the land of its guiding race meets the
// line-contact law along the contact normal, with damping, traction and the stress limit.
#include <cmath>

#include "contact/guide_land_fixture.h"
#include "services/numerics.h"
#include "services/transformations.h"

namespace {

using kt::GuideLandTest;
using GuideLandDry = GuideLandTest;
constexpr double deg = GuideLandTest::pi / 180.0;

double angle_between(double a, double b) { return std::remainder(a - b, 2.0 * GuideLandTest::pi); }

TEST_F(GuideLandDry, PushedCageMeetsTheLineContactLawAlongTheNormal) {
  struct Case {
    int k;         // guiding race
    double delta;  // interference
    double th;     // bearing angle of the displacement
    double alpha;  // turn of the segment frame about the axis
  };
  const Case cases[] = {
      {1, 0.01, 0.0, 0.0},          // on a grid angle
      {1, 0.004, 37.0 * deg, 0.0},  // between grid angles
      {1, 0.01, 200.0 * deg, 65.0 * deg},
      {2, 0.008, 100.0 * deg, 0.0},  // inner race: contact opposite the displacement
      {2, 0.01, -2.0 * deg, 30.0 * deg},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("race " + std::to_string(c.k) + " angle " + std::to_string(c.th / deg));
    reset_state();
    SetUp();
    land(1, 1, c.k);
    displace(1, cl + c.delta, c.th, c.alpha);
    const Out o = call(1, c.k, 1);

    ASSERT_EQ(solutions.nlandpts(1, 1), 1);
    const double thc = c.th - c.alpha + (c.k == 2 ? pi : 0.0);  // contact angle, cage frame
    EXPECT_NEAR(angle_between(solutions.clandconang(1, 1, 1), thc), 0.0, 2e-3);
    const double len = w;
    const double q = lineload(c.k, c.delta, len);
    EXPECT_NEAR(solutions.clanddef(1, 1, 1), -c.delta, 1e-8);
    EXPECT_NEAR(solutions.clandforce(1, 1, 1) / q, 1.0, 1e-6);
    EXPECT_NEAR(o.stiffness / (10.0 / 9.0 * q / c.delta), 1.0, 1e-6);
    const double rr = rc + constants.sig(c.k) * cl;
    const double e = cl / (rr * rc);
    EXPECT_NEAR(solutions.clandconwidth(2, 1, 1, 1) / halfwidth(c.k, q, len, e), 1.0, 1e-6);
    EXPECT_DOUBLE_EQ(solutions.clandconwidth(1, 1, 1, 1), len / 2.0);
    EXPECT_EQ(solutions.iland(1, 1, 1), 0);
    EXPECT_EQ(solutions.clandattang(1, 1, 1), 0.0);

    // The force pushes the cage back along the contact normal of the point found, which is
    // the line of the displacement within the accuracy of the angle.
    const double normal = solutions.clandconang(1, 1, 1) + c.alpha - (c.k == 2 ? pi : 0.0);
    EXPECT_NEAR(o.cf(1), 0.0, 1e-12);
    EXPECT_NEAR(o.cf(2), q * std::sin(normal), 1e-6 * q);
    EXPECT_NEAR(o.cf(3), -q * std::cos(normal), 1e-6 * q);

    // Moments of that force about the cage centre (segment frame) and the race centre.
    const double xc = x0 - w / 2.0;
    const double p[3] = {xc, -rc * std::sin(thc), rc * std::cos(thc)};
    double t[9], fcage[3], mc[3];
    m3::r1(std::sin(c.alpha), std::cos(c.alpha), t);
    m3::mv(t, o.cf.data(), fcage);
    kelg4(p, fcage, mc);
    double pr[3], fr[3], mr[3];
    m3::mtv(t, p, pr);
    for (int n = 0; n < 3; ++n) {
      pr[n] += vecmats.cagegc(n + 1, 1);
      fr[n] = -o.cf(n + 1);
    }
    kelg4(pr, fr, mr);
    for (int n = 1; n <= 3; ++n) {
      EXPECT_NEAR(o.cm(n), mc[n - 1], 2e-3 * q * rc) << n;
      EXPECT_NEAR(o.rm(n), mr[n - 1], 2e-3 * q * rc) << n;
      EXPECT_NEAR(solutions.clandconposc(n, 1, 1, 1), p[n - 1], 2e-3 * rc) << n;
    }
    EXPECT_EQ(solutions.clandsv(1, 1), 0.0);  // nothing slides
  }
}

TEST_F(GuideLandDry, OpenGapLoadsOnlyBelowTheCriticalFilm) {
  struct Case {
    double e, film;
    bool loaded;
  };
  const Case cases[] = {
      {0.05, 0.0, false},   // clearance left, no critical film
      {0.05, 0.03, true},   // gap 0.0125 below a film of 0.03: deflection measured from the film
      {0.02, 0.03, false},  // gap 0.0425 above the film
  };
  for (const auto& c : cases) {
    reset_state();
    SetUp();
    land(1, 1, 1);
    tracprop.cageracefilm = c.film;
    solutions.clandforce(1, 1, 1) = 7.0;  // left over from an earlier evaluation
    displace(1, c.e, 0.0);
    const Out o = call(1, 1, 1);
    const double gap = cl - c.e;
    ASSERT_EQ(solutions.nlandpts(1, 1), 1);
    EXPECT_NEAR(solutions.clanddef(1, 1, 1), gap, 1e-12);
    EXPECT_EQ(solutions.clandconang(1, 1, 1), 0.0);
    if (c.loaded) {
      const double q = lineload(1, c.film - gap, w);
      EXPECT_NEAR(solutions.clandforce(1, 1, 1) / q, 1.0, 1e-6);
      EXPECT_NEAR(o.cf(3), -q, 1e-6 * q);
      EXPECT_GT(o.stiffness, 0.0);
    } else {
      EXPECT_EQ(solutions.clandforce(1, 1, 1), 0.0);
      for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(o.cf(n), 0.0);
        EXPECT_EQ(o.cm(n), 0.0);
        EXPECT_EQ(o.rm(n), 0.0);
      }
      EXPECT_EQ(o.stiffness, 0.0);
    }
  }
}

TEST_F(GuideLandDry, SpinningCageIsBrakedByFrictionAndApproachIsDamped) {
  land(1, 1, 1);
  const double delta = 0.01, wc = 4.0, vz = 0.3, zeta = 0.05, mu = 0.12;
  displace(1, cl + delta, 0.0);
  vecmats.cageangvel(1, 1) = wc;
  vecmats.cagevel(3, 1) = vz;  // moving further into the race land
  matprop.racecagedmpg = zeta;
  tracprop.cageracecoeff(1) = mu;  // constant coefficient: A = mu, B = C = 0, capped at E
  tracprop.cageracecoeff(4) = 1.0;
  tracprop.cageracecoeff(5) = 1.0;
  const Out o = call(1, 1, 1);
  const double q = lineload(1, delta, w);
  const double k = 10.0 / 9.0 * q / delta;
  const double damp = 2.0 * zeta * std::sqrt(k * brggeom.cagemass(1));
  EXPECT_NEAR(o.cf(3), -q - damp * vz, 1e-6 * q);
  // The cage surface slides at wc rc over the race land; friction mu Q opposes it.
  EXPECT_NEAR(o.cf(2), mu * q, 1e-6 * q);
  EXPECT_NEAR(o.cm(1), -mu * q * rc, 1e-6 * q * rc);
  EXPECT_NEAR(o.rm(1), mu * q * (rc + vecmats.cagegc(3, 1)), 1e-6 * q * rc);
  EXPECT_NEAR(solutions.clandsv(1, 1), mu * q * wc * rc, 1e-6 * q * wc * rc);
  EXPECT_NEAR(solutions.clandwr(1, 1), q * constants.ccagewr * wc * rc, 1e-6 * q * wc * rc);
  EXPECT_NEAR(solutions.clandforce(1, 1, 1) / q, 1.0, 1e-6);  // force without damping
}

TEST_F(GuideLandDry, StressLimitCapsTheLoadButNotTheDamping) {
  land(1, 1, 1);
  const double delta = 0.01, vz = 0.2, zeta = 0.1;
  displace(1, cl + delta, 0.0);
  vecmats.cagevel(3, 1) = vz;
  matprop.racecagedmpg = zeta;
  const double q = lineload(1, delta, w);
  const double e = cl / ((rc + cl) * rc);
  const double area = 2.0 * halfwidth(1, q, w, e) * w;
  matprop.cageesl = 0.5 * q / area / matprop.cageem;  // half the mean contact stress
  const Out o = call(1, 1, 1);
  const double k = 10.0 / 9.0 * q / delta;
  EXPECT_EQ(solutions.iland(1, 1, 1), 1);
  EXPECT_NEAR(solutions.clandforce(1, 1, 1) / (0.5 * q), 1.0, 1e-6);
  EXPECT_NEAR(o.cf(3), -0.5 * q - 2.0 * zeta * std::sqrt(k * 2.0) * vz, 1e-6 * q);
}

// A cage tilted about a radial axis meets the land with one edge only: the contact zone runs
// from that edge to where the gap opens (at least a quarter of the land width), at half the
// edge interference.
TEST_F(GuideLandDry, TiltedCageTouchesWithOneEdgeOfTheLand) {
  struct Case {
    double beta, e;  // tilt about the second axis, radial displacement towards +z
  };
  // The land runs from x = 0.5 to 1.0; the gap is g(x) = rc + cl - (rc cos(beta) - x sin(beta) +
  // e).
  const Case cases[] = {
      {-0.01, 0.056},  // only the far edge x = 1.0 interferes, zone 0.3 long
      {0.01, 0.071},   // only the near edge x = 0.5 interferes
      {-0.01, 0.054},  // far edge, zone shorter than a quarter of the width: w/4
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.beta);
    reset_state();
    SetUp();
    land(1, 1, 1);
    displace(1, c.e, 0.0);
    kelb2(0.0, c.beta, 0.0, vecmats.inerttocage.at(1, 1, 1));
    call(1, 1, 1);
    auto gap = [&](double x) {
      return rc + cl - (rc * std::cos(c.beta) - x * std::sin(c.beta) + c.e);
    };
    const double xa = x0 - w, xb = x0, ga = gap(xa), gb = gap(xb), m = (gb - ga) / w;
    double len, g, xc;
    if (gb <= 0.0) {
      len = std::max(w / 4.0, gb / m), g = gb / 2.0, xc = xb - gb / m / 2.0;
    } else {
      len = std::max(w / 4.0, -ga / m), g = ga / 2.0, xc = xa - ga / m / 2.0;
    }
    ASSERT_EQ(solutions.nlandpts(1, 1), 1);
    EXPECT_NEAR(solutions.clandconang(1, 1, 1), 0.0, 1e-9);
    EXPECT_NEAR(solutions.clanddef(1, 1, 1), g, 1e-12);
    EXPECT_NEAR(solutions.clandconwidth(1, 1, 1, 1), len / 2.0, 1e-9);
    EXPECT_NEAR(solutions.clandconposc(1, 1, 1, 1), xc, 1e-9);
    EXPECT_NEAR(solutions.clandforce(1, 1, 1) / lineload(1, -g, len), 1.0, 1e-6);
  }
}

// Every land of every segment gets the contact constants of its own guiding race: a third land
// of a second segment guided by the inner race follows the cage/inner-race law, and the outer
// race's first land in the same evaluation keeps its own.
TEST_F(GuideLandDry, EveryLandOfEverySegmentUsesItsOwnRaceConstants) {
  brggeom.ncseg = 2;
  brggeom.ngl = 3;
  land(1, 1, 1);
  land(3, 2, 2);
  const double d1 = 0.01, d2 = 0.006;
  displace(1, cl + d1, 0.0);
  displace(2, cl + d2, 90.0 * deg);
  // Both segments in one evaluation, and again without a fresh set-up in between.
  for (int pass = 0; pass < 2; ++pass) {
    const Out o1 = call(1, 1, 1, pass == 0);
    const Out o2 = call(3, 2, 2, false);
    const double q1 = lineload(1, d1, w), q2 = lineload(2, d2, w);
    ASSERT_GT(std::fabs(q1 / lineload(2, d1, w) - 1.0), 1e-3);  // the races differ
    EXPECT_NEAR(solutions.clandforce(1, 1, 1) / q1, 1.0, 1e-6);
    EXPECT_NEAR(solutions.clandforce(1, 3, 2) / q2, 1.0, 1e-6);
    EXPECT_NEAR(o1.cf(3), -q1, 1e-6 * q1);
    EXPECT_NEAR(o2.cf(2), q2, 1e-6 * q2);
    EXPECT_TRUE(std::isfinite(solutions.clandconwidth(2, 1, 3, 2)));
  }
}

}  // namespace
