// Set-up cases found in review: the no-load element placement against curvature centres that
// lie off the race's axial origin, and further checks of the derived set-up geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "input/setup_support.h"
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
    const double ir = g.racecurcen(2, 2) - std::sin(th) * vecmats.racegc(2, 2) + std::cos(th) * vecmats.racegc(3, 2);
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

}  // namespace
