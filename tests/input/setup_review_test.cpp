// Set-up cases found in review: the no-load element placement against curvature centres that
// lie off the race's axial origin, and further checks of the derived set-up geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "input/setup_support.h"
#include "io/stop.h"
#include "state/errors.h"
#include "state/setupa4.h"
#include "state/vecmats.h"

namespace {

using kts::si;

class SetupReview : public kt::DirTest {};

// A spherical roller sits on the line from the outer raceway centre to the inner raceway
// centre, whose axial offset fixes the contact angle; the roller in the load direction then
// touches both raceways (placed at axial 0 it would overlap both by about a roller radius).
TEST_F(SetupReview, SphericalRollersSitOnTheLineOfTheRacewayCentres) {
  kts::spherical(si());
  kts::load(1, 1, 0, 0.0, 0.0, 4000.0);
  kts::run_setup();
  const auto& g = brggeom;
  const double ro = g.racecurrad(1), ri = g.racecurrad(2);
  for (int i = 1; i <= g.nre; ++i) {
    const double th = vecmats.regc(3, i);
    // Inner raceway centre seen at the element's azimuth.
    const double ix = g.racecurcen(1, 2) + vecmats.racegc(1, 2);
    const double ir = g.racecurcen(2, 2) - std::sin(th) * vecmats.racegc(2, 2) +
                      std::cos(th) * vecmats.racegc(3, 2);
    const double x = vecmats.regc(1, i), r = vecmats.regc(2, i);
    EXPECT_NEAR(ix * r - ir * x, 0.0, 1e-12) << i;
    EXPECT_NEAR(std::hypot(x, r), ro - g.rerad(i), 1e-12) << i;
    EXPECT_GT(x, 0.0) << i;
  }
  // Element 1 lies in the load direction, where the play is closed.
  const double ix = g.racecurcen(1, 2), ir = g.racecurcen(2, 2) + vecmats.racegc(3, 2);
  EXPECT_NEAR(std::hypot(vecmats.regc(1, 1) - ix, vecmats.regc(2, 1) - ir), ri - g.rerad(1), 1e-12);
  EXPECT_NEAR(std::atan2(vecmats.regc(1, 1), vecmats.regc(2, 1)), std::atan2(ix, ir), 1e-14);
  EXPECT_EQ(setupa4.renoloadpos(1), vecmats.regc(1, 1));
  EXPECT_EQ(setupa4.renoloadpos(2), vecmats.regc(2, 1));
}

// A ball bearing whose inner race is split by a shim: under a free axial load the ball sits on
// the line joining the outer groove centre and the centre of the inner groove half the race
// was moved against.
TEST_F(SetupReview, ShimmedBallSitsOnTheLineOfItsGrooveCentres) {
  kts::ball(si());
  auto& g = brggeom;
  const double shim = 0.0002, d = g.bredia, f2 = g.racecurfac(2);
  const double sn = shim / (d * (2.0 * f2 - 1.0)), cs = std::sqrt(1.0 - sn * sn);
  g.shimthkns(2) = shim;
  g.shimang(2) = std::atan2(sn, cs);
  g.cosshimang(2) = cs;
  g.racecurcen(1, 2) = shim / 2.0;
  kts::load(0, 1, 1, 2000.0, 0.0, 0.0);
  kts::run_setup();
  ASSERT_NE(vecmats.racegc(1, 2), 0.0);
  const double ix = g.racecurcen(1, 2) + vecmats.racegc(1, 2), irad = g.racecurcen(2, 2);
  const double ox = g.racecurcen(1, 1), orad = g.racecurcen(2, 1);
  for (int i = 1; i <= g.nre; ++i) {
    const double bx = vecmats.regc(1, i), br = vecmats.regc(2, i);
    EXPECT_NEAR((ix - ox) * (br - orad) - (irad - orad) * (bx - ox), 0.0, 1e-12) << i;
    EXPECT_NEAR(std::hypot(bx - ox, br - orad), g.racecurrad(1) - g.rerad(i), 1e-12) << i;
    EXPECT_NEAR(std::hypot(bx - ix, br - irad), g.racecurrad(2) - g.rerad(i), 1e-12) << i;
  }
}

// Spherical roller ends on a flange without layback: the origin lies half the roller length and
// half the flange clearance from the roller centre, and the flange constants are those of a
// sphere of the end-face radius on a plane (Hertz: Q = 4/3 E* sqrt(R) delta^1.5, a^3 = 3QR/(4E*)).
TEST_F(SetupReview, SphericalRollerEndOnAStraightFlangeIsASphereOnAPlane) {
  kts::cylindrical(si());
  brggeom.breendrad(1) = brggeom.breendrad(2) = 0.05;
  brggeom.flngang(1, 1) = brggeom.flngang(2, 1) = 0.0;
  kts::load(0, 1, 0, 1000.0, 0.0, 5000.0);
  kts::run_setup();
  const auto& g = brggeom;
  const auto& c = constants;
  const double r = 0.05 / c.slen, pe = c.cpres * c.ererace(1);
  for (int j = 1; j <= 2; ++j) {
    EXPECT_NEAR(g.flngorigin(1, j, 1), c.sig(j) * -(g.brelen + g.flngcls(1)) / 2.0, 1e-14) << j;
    EXPECT_EQ(g.flngorigin(2, j, 1), g.racerad(2, 1));
    const double* f = c.flngcons.at(1, j, 1);
    EXPECT_NEAR(f[0], 4.0 * std::sqrt(r) / (3.0 * pe), 1e-12 * f[0]) << j;
    EXPECT_NEAR(f[1], std::cbrt(3.0 * pe * r / 4.0), 1e-14 * f[1]) << j;
    EXPECT_NEAR(f[2], f[1], 1e-14 * f[1]) << j;
    // The linear law k delta - f6 meets the Hertz law with equal load and slope at f5.
    EXPECT_NEAR(1.5 * f[0] * std::sqrt(f[4]), f[3], 1e-12 * f[3]);
    EXPECT_NEAR(f[3] * f[4] - f[5], f[0] * std::pow(f[4], 1.5), 1e-12 * f[0] * std::pow(f[4], 1.5));
  }
}

// A layback angle below the lower limit -beta (0 for a cylindrical roller) ends the run too.
TEST_F(SetupReview, FlangeAngleBelowItsLowerLimitEndsTheRun) {
  kts::cylindrical(si());
  brggeom.breendrad(1) = brggeom.breendrad(2) = 0.05;
  brggeom.flngang(2, 1) = -0.01;  // degrees
  kts::load(0, 1, 0, 1000.0, 0.0, 5000.0);
  try {
    kts::run_setup();
    FAIL() << "no stop";
  } catch (const RunStop& s) {
    EXPECT_EQ(s.status, 1);
  }
  EXPECT_EQ(errors.ierind, errorcodes::kflngang);
  EXPECT_NEAR(errors.rarray(1), -0.01 * kts::kDeg, 1e-18);
  EXPECT_EQ(errors.rarray(2), 0.0);
  EXPECT_NEAR(errors.rarray(3), std::asin(0.005 / 0.05), 1e-15);
}

// Misaligned cylindrical rollers take half the summed race tilts resolved at their azimuth; a
// misaligned ball bearing leaves its balls untilted.
TEST_F(SetupReview, MisalignedRollersShareTheRaceTilts) {
  for (int kbrg : {2, 1}) {
    reset_state();
    if (kbrg == 2)
      kts::cylindrical(si());
    else
      kts::ball(si());
    kts::load(0, 1, 0, 1000.0, 0.0, 5000.0);
    opcond.appmis(1, 1) = 1.0e-3;  // race 1 about y
    opcond.appmis(2, 2) = 3.0e-3;  // race 2 about z
    kts::run_setup();
    fio::close(3);
    for (int i = 1; i <= brggeom.nre; ++i) {
      const double th = vecmats.regc(3, i);
      const double want = kbrg == 2 ? (1.0e-3 * std::cos(th) + 3.0e-3 * std::sin(th)) / 2.0 : 0.0;
      EXPECT_NEAR(opcond.remis(1, i), want, 1e-18) << kbrg << " " << i;
      EXPECT_EQ(opcond.remis(2, i), 0.0);
      const double* m = vecmats.remistran.at(1, 1, i);  // rotation about the element's y axis
      EXPECT_NEAR(m[0], std::cos(want), 1e-15);
      EXPECT_NEAR(m[6], -std::sin(want), 1e-15) << kbrg << " " << i;
      EXPECT_NEAR(m[4], 1.0, 1e-15);
    }
  }
}

}  // namespace
