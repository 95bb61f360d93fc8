// Spherical roller bearing geometry from the geometry record: the free clearance is diametral
// (a quarter of it at each raceway along the contact line), and a record whose pitch diameter,
// clearance and raceways are not one bearing stops the run at set-up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/kelto.h"
#include "input/input.h"
#include "input/input_support.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/opcond.h"

namespace {

constexpr double kPi = 3.141592653589793;

// A 22208-like bearing: 11 mm barrels, conformity 0.51, 10 degrees. With the crown radius below,
// a 30 um diametral clearance puts the rollers on a 60 mm pitch circle: the outer raceway radius
// is (60/cos 10 + 11 + 0.015)/2 mm, the crown radius that over 2 x 0.51.
constexpr double kD = 11.0e-3, kF = 0.51, kPd = 30.0e-6, kDp = 60.0e-3;
const double kAlpha = 10.0 * kPi / 180.0;
const double kRo = (kDp / std::cos(kAlpha) + kD + kPd / 2.0) / 2.0;
const double kRc = kRo / (2.0 * kF);

std::string geom(double rc, double dp, double pd) {
  char b[200];
  std::snprintf(
      b, sizeof b,
      "GEOM  11.0E-3 %.17g 10.0E-3 0.5E-3 0.5E-3 %.17g %.17g 0.51 0.51 10.0 0.1E-6 0.1E-6", rc, dp,
      pd);
  return b;
}

class SphericalGeometry : public kt::DirTest {
 protected:
  // The sample bearing with this geometry record, at rest and every temperature at the room
  // temperature (no growth of the rings); read and set up, the screen output kept.
  static std::string input(const std::string& record) {
    auto lines = kti::sample("spherical");
    kti::set(lines, "GEOM", record);
    kti::set(lines, "TEMPS", "TEMPS 293.15 293.15 293.15 293.15 293.15 293.15");
    kti::set(lines, "MOM9.1", "MOM9.1 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
    return kti::join(lines);
  }
  int setup(const std::string& record) {
    reset_state();
    testing::internal::CaptureStdout();
    const int status = kti::read_and_set_up(input(record));
    screen = testing::internal::GetCapturedStdout();
    return status;
  }
  // The whole program on this geometry, the screen kept.
  int run(const std::string& record) {
    reset_state();
    kt::write_file("DATA.txt", input(record));
    testing::internal::CaptureStdout();
    const int status = kelto::run_program();
    screen = testing::internal::GetCapturedStdout();
    return status;
  }
  std::string screen;
};

// Clearance and pitch diameter given, the clearance alone, the pitch diameter alone: the same
// bearing. Along the contact line through a roller on the pitch circle, the outer sphere about
// the bearing centre and the inner raceway circle (its centre on that line) each stand a quarter
// of the diametral clearance off the roller; the operating clearance at room temperature is the
// clearance.
TEST_F(SphericalGeometry, ClearanceIsDiametral) {
  struct Case {
    const char* what;
    double dp, pd;
  } cases[] = {
      {"both given", kDp, kPd}, {"clearance given", 0.0, kPd}, {"pitch diameter given", kDp, 0.0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ASSERT_EQ(setup(geom(kRc, k.dp, k.pd)), 0) << kt::read_file("PRINT.txt");
    const auto& g = brggeom;
    const double l = constants.slen;
    EXPECT_NEAR(g.pitchdia * l, kDp, 1e-15);
    EXPECT_NEAR(g.freeintcls, kPd, 1e-15);  // kept in the input units
    const double rho = g.pitchdia * l / 2.0 /
                       std::cos(kAlpha);  // roller centre from the bearing centre
    const double ro = g.racecurrad(1) * l, ri = g.racecurrad(2) * l;
    EXPECT_NEAR(ro, kRo, 1e-15);
    EXPECT_NEAR(ro - rho - kD / 2.0, kPd / 4.0, 1e-15);
    const double p1 = g.racecurcen(1, 2) * l, p2 = g.racecurcen(2, 2) * l;
    EXPECT_NEAR(p1 * std::cos(kAlpha) - p2 * std::sin(kAlpha), 0.0, 1e-15);
    const double c1 = rho * std::sin(kAlpha), c2 = rho * std::cos(kAlpha);
    EXPECT_NEAR(ri - std::hypot(p1 - c1, p2 - c2) - kD / 2.0, kPd / 4.0, 1e-15);
    // Raceway radii at the contact points.
    EXPECT_NEAR(g.racerad(2, 1) * l, ro * std::cos(kAlpha), 1e-15);
    EXPECT_NEAR(g.racerad(1, 2) * l, (rho - kD / 2.0 - kPd / 4.0) * std::cos(kAlpha), 1e-15);
    EXPECT_NEAR(opcond.opintcls * l, kPd, 1e-15);
  }
}

// A pitch diameter replaced by more than 1 %, or a clearance computed from the pitch diameter
// beyond 1 % of it, is not one bearing: the run stops at set-up, on the screen and in the report,
// naming the fields and both values. Within 1 % the clearance decides the pitch diameter.
TEST_F(SphericalGeometry, RecordOfTwoBearingsStopsAtSetUp) {
  struct Case {
    const char* what;
    double rc, dp, pd;
    std::vector<std::string> lines;  // after "Execution terminating in Kela1 (SetDefaults)"
  } cases[] = {
      {"pitch diameter replaced, 8 % off",
       37.8e-3,
       kDp,
       kPd,
       {"Inconsistent spherical roller bearing on the geometry record of \"DATA.txt\":",
        "with breDia = 1.1000E-02 (m), breCrn = 3.7800E-02 (m), raceCurFac(1) = 5.1000E-01 and "
        "freeConAng = "
        "1.0000E+01 deg",
        "the outer raceway and freeIntCls = 3.0000E-05 (m) place the rollers on a pitch diameter "
        "of 6.5093E-02 "
        "(m),",
        "but pitchDia = 6.0000E-02 (m): the two differ by more than 1 %."}},
      {"clearance computed, 10 mm",
       37.8e-3,
       kDp,
       0.0,
       {"Inconsistent spherical roller bearing on the geometry record of \"DATA.txt\":",
        "with breDia = 1.1000E-02 (m), breCrn = 3.7800E-02 (m), raceCurFac(1) = 5.1000E-01 and "
        "freeConAng = "
        "1.0000E+01 deg",
        "the outer raceway places the rollers on a pitch diameter of 6.5108E-02 (m) without "
        "clearance;",
        "for pitchDia = 6.0000E-02 (m) the clearance (freeIntCls = 0: computed) would be "
        "1.0373E-02 (m),"}},
      {"pitch diameter replaced, 1.2 % off",
       kRc,
       0.988 * kDp,
       kPd,
       {"Inconsistent spherical roller bearing on the geometry record of \"DATA.txt\":"}},
      // 0.3 mm of pitch diameter are 0.6 / cos(10 deg) mm of clearance.
      {"clearance computed, 0.64 mm",
       kRc,
       kDp - 0.3e-3,
       0.0,
       {"Inconsistent spherical roller bearing on the geometry record of \"DATA.txt\":"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(run(geom(k.rc, k.dp, k.pd)), 1);
    const auto report = kti::print();
    std::size_t at = 0;
    while (at < report.size() && report[at] != "     Execution terminating in Kela1 (SetDefaults)")
      ++at;
    ASSERT_LT(at + k.lines.size(), report.size());
    for (std::size_t n = 0; n < k.lines.size(); ++n) {
      EXPECT_EQ(report[at + 1 + n], "     " + k.lines[n]) << n;
      EXPECT_NE(screen.find("     " + k.lines[n] + "\n"), std::string::npos) << n;
    }
  }

  // Within 1 %: the pitch diameter follows the clearance.
  ASSERT_EQ(setup(geom(kRc, 0.992 * kDp, kPd)), 0);
  EXPECT_NEAR(brggeom.pitchdia * constants.slen, kDp, 1e-15);
  ASSERT_EQ(setup(geom(kRc, kDp - 0.2e-3, 0.0)), 0);
  EXPECT_NEAR(brggeom.freeintcls, kPd + 0.4e-3 / std::cos(kAlpha), 1e-15);
}

}  // namespace
