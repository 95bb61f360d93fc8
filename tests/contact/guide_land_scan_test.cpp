// Circumferential gap scan of a guide land: no point for a centred land, the interpolated
// minimum (also across the start of the grid), several minima of out-of-round lands in order of
// their gaps, and the stop when a land shows more minima than it can hold.
#include <cmath>

#include "contact/guide_land_fixture.h"
#include "io/stop.h"

namespace {

using kt::GuideLandTest;
using GuideLandScan = GuideLandTest;
constexpr double deg = GuideLandTest::pi / 180.0;

TEST_F(GuideLandScan, CentredLandHasNoPointAndShowsNoEarlierLoad) {
  land(1, 1, 1);
  // An earlier evaluation left a loaded point 1.
  displace(1, cl + 0.01, 0.0);
  call(1, 1, 1);
  ASSERT_GT(solutions.clandforce(1, 1, 1), 0.0);
  displace(1, 0.0, 0.0);
  const Out o = call(1, 1, 1);
  EXPECT_EQ(solutions.nlandpts(1, 1), 1);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(o.cf(n), 0.0);
    EXPECT_EQ(o.cm(n), 0.0);
    EXPECT_EQ(o.rm(n), 0.0);
  }
  EXPECT_EQ(o.stiffness, 0.0);
  EXPECT_EQ(solutions.clandsv(1, 1), 0.0);
  EXPECT_EQ(solutions.clandwr(1, 1), 0.0);
  EXPECT_EQ(solutions.clandforce(1, 1, 1), 0.0);
  EXPECT_EQ(solutions.iland(1, 1, 1), 0);
  EXPECT_NEAR(solutions.clanddef(1, 1, 1), cl, 1e-12);
  EXPECT_EQ(solutions.clandconwidth(2, 1, 1, 1), 0.0);
}

TEST_F(GuideLandScan, MinimumBetweenGridAnglesIsInterpolated) {
  land(1, 1, 1);
  const double e = 0.03;
  for (double th : {37.0 * deg, -2.0 * deg, 2.5 * deg}) {
    SCOPED_TRACE(th / deg);
    displace(1, e, th);
    call(1, 1, 1);
    ASSERT_EQ(solutions.nlandpts(1, 1), 1);
    const double a = solutions.clandconang(1, 1, 1);
    // The zero of the first difference lies within a small part of the 5 degree step of the
    // true minimum, and the gap is evaluated there, not taken from the grid.
    EXPECT_NEAR(std::remainder(a - th, 2 * pi), 0.0, 2e-3);
    const double exact = (rc + cl) - std::sqrt(rc * rc + e * e + 2 * rc * e * std::cos(a - th));
    EXPECT_NEAR(solutions.clanddef(1, 1, 1), exact, 1e-12);
    EXPECT_LT(solutions.clanddef(1, 1, 1), cl - e + 1e-8);
    if (th < 0.0) {  // found on the interval from -dth to 0 at the start of the grid
      EXPECT_LT(a, 0.0);
      EXPECT_GT(a, -5.0 * deg);
    }
  }
}

TEST_F(GuideLandScan, LobedLandPointsComeInOrderOfTheirGaps) {
  land(1, 1, 1);
  options.kcagegsimp = 2;  // three lobes on the cage land
  brggeom.cagegsradvar(1, 1, 1) = 0.02;
  brggeom.cagegsradvar(2, 1, 1) = 3.0;
  brggeom.cagegsradvar(3, 1, 1) = 0.0;
  displace(1, 0.01, 250.0 * deg);  // nearest the lobe at 240, then 0, then 120 degrees
  call(1, 1, 1);
  ASSERT_EQ(solutions.nlandpts(1, 1), 3);
  const double expect[3] = {240.0, 0.0, 120.0};
  for (int j = 1; j <= 3; ++j) {
    const double a = solutions.clandconang(j, 1, 1);
    EXPECT_NEAR(std::remainder(a - expect[j - 1] * deg, 2 * pi), 0.0, 5.0 * deg) << j;
    EXPECT_EQ(solutions.clandforce(j, 1, 1), 0.0);  // open gaps, no film model
  }
  EXPECT_LT(solutions.clanddef(1, 1, 1), solutions.clanddef(2, 1, 1));
  EXPECT_LT(solutions.clanddef(2, 1, 1), solutions.clanddef(3, 1, 1));
}

TEST_F(GuideLandScan, FifthMinimumStopsTheRun) {
  land(1, 1, 1);
  options.kracegsimp = 2;  // five lobes on the race land, cage centred
  brggeom.racegsradvar(1, 1, 1) = 0.02;
  brggeom.racegsradvar(2, 1, 1) = 5.0;
  testing::internal::CaptureStdout();
  int status = -1;
  try {
    call(1, 1, 1);
  } catch (const RunStop& stop) {
    status = stop.status;
  }
  const std::string screen = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(screen, "\n\n  GL contact points exceeded, maxGLP, npts =  4  5\n");
}

// Round lands take a shorter path through the scan; it must give, bit for bit, what the
// out-of-round path gives for lobes of zero height: loads, stiffness and every point.
TEST_F(GuideLandScan, RoundLandsScanAsOutOfRoundLandsOfZeroLobeHeight) {
  struct Case {
    double e, th, alpha;
  };
  for (const Case c : {Case{0.01, 250.0 * deg, 0.0}, Case{cl + 0.01, 37.0 * deg, 0.3},
                       Case{cl + 0.02, -2.0 * deg, 1.1}}) {
    SCOPED_TRACE(c.th / deg);
    Out o[2];
    double def[2], ang[2], force[2];
    int npts[2];
    for (int run = 0; run < 2; ++run) {
      land(1, 1, 1);
      options.kcagegsimp = 2 * run;  // 0: round; 2: lobed with lobes of zero height
      for (int m = 1; m <= 3; ++m) brggeom.cagegsradvar(m, 1, 1) = 0.0;
      displace(1, c.e, c.th, c.alpha);
      o[run] = call(1, 1, 1);
      npts[run] = solutions.nlandpts(1, 1);
      def[run] = solutions.clanddef(1, 1, 1);
      ang[run] = solutions.clandconang(1, 1, 1);
      force[run] = solutions.clandforce(1, 1, 1);
    }
    options.kcagegsimp = 0;
    EXPECT_EQ(npts[0], npts[1]);
    EXPECT_EQ(def[0], def[1]);
    EXPECT_EQ(ang[0], ang[1]);
    EXPECT_EQ(force[0], force[1]);
    EXPECT_EQ(o[0].stiffness, o[1].stiffness);
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(o[0].cf(n), o[1].cf(n)) << n;
      EXPECT_EQ(o[0].cm(n), o[1].cm(n)) << n;
      EXPECT_EQ(o[0].rm(n), o[1].rm(n)) << n;
    }
  }
}

}  // namespace
