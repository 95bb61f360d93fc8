// Defaults after input: element, race and cage masses and inertias against closed forms,
// clearance and contact angle, race radii, pockets per cage segment, lubrication steps and stops.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "input/input_reader.h"
#include "input_support.h"
#include "io/file_units.h"
#include "io/format.h"
#include "io/stop.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/fatiguecons.h"
#include "state/matprop.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupf2.h"
#include "state/setupf3.h"
#include "state/solutions.h"
#include "state/tracprop.h"
#include "state/units.h"
#include "support/fixture.h"

namespace {

const double pi = 3.141592653589793;
const double rho = 7827.0;  // AISI 52100, the default material

// Simpson integral of f over [a, b] with n (even) intervals.
double simpson(const std::function<double(double)>& f, double a, double b, int n = 2000) {
  // n must be even: the weights then run 1, 4, 2, ..., 4, 1, the last inner point n - 1 being odd
  // and weighing 4. An odd n would give a wrong sum without any error. Cubics come out exact up to
  // rounding; the fourth powers used for moments of inertia leave an error that shrinks as h to
  // the fourth.
  const double h = (b - a) / n;
  double s = f(a) + f(b);
  for (int i = 1; i < n; ++i) s += f(a + i * h) * (i % 2 ? 4.0 : 2.0);
  return s * h / 3.0;
}

// Apart from the last test, which reads the sample inputs, a test writes the input fields straight
// into the global state and calls setdefaults itself. The order matters: init, then ball() or the
// test's own geometry, then overrides of single fields, then setdefaults, and lines() at the end
// because it closes the print unit.
class Defaults : public kt::DirTest {
 protected:
  void SetUp() override {
    kt::DirTest::SetUp();
    init();
  }
  // A fresh model for the next case of a table.
  void fresh() {
    // Unit 3 is released before init opens it again. The replace status there empties PRINT.txt,
    // so lines() returns the text of the current case and none from the case before.
    fio::close(3);
    // The reset has to come before init, which sets a common base and leaves many fields alone.
    // Without it the element type, cage, masses or codes of the former case would carry over into
    // the next one.
    reset_state();
    init();
  }
  void init() {
    kela1::reset_saved();
    fio::open(3, "PRINT.txt", fio::Status::replace);
    // Degrees per radian. The tests put angles in by degrees and compare angles such as freeconang
    // in degrees too.
    constants.cang = 180.0 / pi;
    options.kunit = 1;
    options.mode = 0;
    opcond.retemp(1) = opcond.racetemp(1) = opcond.racetemp(2) = 300.0;
    opcond.hsngtemp = opcond.shfttemp = opcond.cagetemp(1) = 300.0;
    tracprop.ktrac = 0;
    auto& g = brggeom;
    g.nre = 12;
    // Bore and outside diameter give the fixed ring radii 0.020 and 0.045 that the race mass
    // checks below use as plain numbers.
    g.brgbore = 0.040;
    g.brgod = 0.090;
    g.racewidth(1) = g.racewidth(2) = 0.020;
    // So large a crown radius makes a straight profile, so the plain cylinder formulas hold for a
    // roller that keeps it. A ball gets half its diameter instead, and the crowned and spherical
    // cases set their own radius.
    g.brecrn = 1.0e10;
    fatiguecons.rmsaspht(1) = fatiguecons.rmsaspht(2) = 1.0e-7;  // ground races
  }
  // The contact angle is left unset, so setdefaults derives it from the clearance. A test that
  // wants the other direction sets freeconang after this call.
  void ball() {
    auto& g = brggeom;
    g.kbrg = 1;
    g.bredia = 0.0127;
    g.pitchdia = 0.065;
    g.racecurfac(1) = 0.53;
    g.racecurfac(2) = 0.52;
    g.freeintcls = 5.0e-5;
  }
  // The ring is (0.072 - 0.060) / 2 = 0.006 thick, and a pocket is the ball diameter plus 0.0004
  // wide, 0.0131 for the ball of these tests. A test that doesn't call this has no cage.
  void cage(int segments) {
    auto& g = brggeom;
    g.ncseg = segments;
    g.cagedia(1, 1) = 0.072;
    g.cagedia(2, 1) = 0.060;
    g.cagewidth(1) = 0.015;
    g.bpoccls(1, 1) = 0.0004;
  }
  std::vector<std::string> lines() {
    // The unit is closed first so that all printed text is in the file before it is read. Nothing
    // can be printed afterwards until fresh() opens the unit again.
    fio::close(3);
    return kt::read_lines("PRINT.txt");
  }
};

TEST_F(Defaults, BallMassInertiaClearanceAndRaceGeometry) {
  ball();
  cage(1);
  kela1::setdefaults();
  const auto& g = brggeom;
  const double d = 0.0127;
  const double m = rho * pi * d * d * d / 6.0;
  EXPECT_NEAR(g.bremass, m, 1e-15);
  EXPECT_NEAR(g.bremi(1), m * d * d / 10.0, 1e-20);
  EXPECT_EQ(g.bremi(2), g.bremi(1));
  EXPECT_EQ(g.bremi(3), g.bremi(1));
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(g.remass(i), g.bremass);
    EXPECT_EQ(g.remi(2, i), g.bremi(2));
  }
  // Contact angle from the clearance: cos a = 1 - Pd / (2 (f1 + f2 - 1) D).
  const double a = (0.53 + 0.52 - 1.0) * d;
  // With a = 0.05 * 0.0127 = 6.35e-4 the cosine is 1 - 5.0e-5 / 1.27e-3 = 0.9606, an angle of
  // about 16.1 degrees.
  const double alpha = std::acos(1.0 - 5.0e-5 / (2.0 * a));
  EXPECT_NEAR(g.freeconang, alpha * 180.0 / pi, 1e-10);
  EXPECT_NEAR(g.freeendplay, 2.0 * a * std::sin(alpha), 1e-15);
  EXPECT_EQ(g.shimang(1), 0.0);
  EXPECT_EQ(g.cosshimang(2), 1.0);
  // Race radii: groove bottoms at the pitch radius plus or minus half the ball and half the play.
  EXPECT_NEAR(g.racerad(2, 1), 0.065 / 2.0 + 0.53 * d - std::cos(alpha) * (0.53 * d - d / 2.0),
              1e-15);
  // The 2.5e-5 is half the diametral clearance. It is not shared equally: each groove moves in
  // proportion to its curvature factor less 0.5, here 0.03 to 0.02, so the outer one takes 1.5e-5
  // and the inner one 1.0e-5.
  EXPECT_NEAR(g.racerad(2, 1) - g.racerad(1, 2), d + 2.5e-5, 1e-15);  // diameter plus radial play
  // The first index picks the outside (1) or inside (2) radius of a ring, the second the outer (1)
  // or inner (2) race. The two checked here come from the outside diameter and the bore; the other
  // two are the raceways.
  EXPECT_EQ(g.racerad(1, 1), 0.045);
  EXPECT_EQ(g.racerad(2, 2), 0.020);
  // The 1.0e10 set by init is replaced, since a ball's profile radius is its own radius.
  EXPECT_EQ(g.brecrn, d / 2.0);
  EXPECT_EQ(g.racecurrad(1), 0.53 * d);
  // Race rings: hollow cylinders.
  const double r1 = 0.045, r2 = g.racerad(2, 1), w = 0.020;
  // The ring is taken as solid down to the groove bottom; the material of the groove shoulders is
  // not counted.
  const double mr = pi * rho * w * (r1 * r1 - r2 * r2);
  EXPECT_NEAR(g.racemass(1), mr, 1e-12);
  EXPECT_NEAR(g.racemi(1, 1), mr * (r1 * r1 + r2 * r2) / 2.0, 1e-15);
  EXPECT_NEAR(g.racemi(2, 1), mr * (3.0 * (r1 * r1 + r2 * r2) + w * w) / 12.0, 1e-15);
  // Cage ring of AISI 4340 with twelve cylindrical pocket holes.
  const double t = 0.006, s = d + 0.0004;
  const double mc = (pi / 4.0 * (0.072 * 0.072 - 0.060 * 0.060) * 0.015 -
                     12 * pi * t * s * s / 4.0) *
                    7850.0;
  EXPECT_NEAR(g.bcagemass, mc, 1e-12);
  // The formula is that of a full ring, but with the mass left after the pockets are cut. It
  // divides by 8 and not by 2 because it is written with diameters.
  EXPECT_NEAR(g.cagemi(1, 1), mc * (0.072 * 0.072 + 0.060 * 0.060) / 8.0, 1e-15);
  EXPECT_EQ(g.npoc(1), 12);
  EXPECT_EQ(g.ipocre(7, 1), 7);
  EXPECT_EQ(g.pocfrac(12, 1), 1.0);
  EXPECT_EQ(g.cseglen(1), 360.0);
  // The count is nine with a cage and six without one, as the next test shows.
  EXPECT_EQ(solutions.mvars, 9);
}

TEST_F(Defaults, BallContactAngleGivesTheClearance) {
  ball();
  // A given angle takes precedence over the clearance that ball() has set: the 5.0e-5 is
  // overwritten by the value that belongs to 15 degrees.
  brggeom.freeconang = 15.0;
  brggeom.shimthkns(1) = 0.0002;
  kela1::setdefaults();
  const auto& g = brggeom;
  const double d = 0.0127;
  const double s = 0.0002 / (d * (2.0 * 0.53 - 1.0));
  EXPECT_NEAR(g.shimang(1), std::asin(s), 1e-15);
  // The shim is in the outer race alone, so its cosine applies to the outer term 0.03 and not to
  // the inner 0.02. With s = 0.2625, b is about 6.216e-4 and a cos(15 deg) about 6.134e-4, which
  // gives a clearance near 1.66e-5.
  const double a = 0.05 * d, b = d * (std::sqrt(1 - s * s) * 0.03 + 0.02);
  const double al = 15.0 * pi / 180.0;
  EXPECT_NEAR(g.freeintcls, 2.0 * (b - a * std::cos(al)), 1e-18);
  EXPECT_NEAR(g.freeendplay, 2.0 * a * std::sin(al) - 0.0002, 1e-18);
  // The curvature centre of the outer race moves axially by half the shim thickness, towards the
  // negative side.
  EXPECT_EQ(g.racecurcen(1, 1), -0.0001);
  EXPECT_EQ(solutions.mvars, 6);
}

TEST_F(Defaults, NegativeClearanceWithoutAngleStops) {
  ball();
  // The cosine would be 1 + 1.0e-4 / 1.27e-3 = 1.079, which no angle has, so the run must stop
  // instead of taking the arc cosine.
  brggeom.freeintcls = -1.0e-4;
  EXPECT_THROW(kela1::setdefaults(), RunStop);
  const auto l = lines();
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(l[1], "     Execution terminating in Kela1 (SetDefaults)");
  EXPECT_NE(l[3].find("Record 5A"), std::string::npos);
  EXPECT_NE(l[4].find("-1.0000E-04"), std::string::npos);
}

TEST_F(Defaults, CylindricalRollerMassAndRadialPlay) {
  auto& g = brggeom;
  g.kbrg = 2;
  g.bredia = 0.010;
  g.brelen = 0.012;
  g.pitchdia = 0.065;
  g.freeintcls = 4.0e-5;
  g.racecurrad(1) = g.racecurrad(2) = 1.0e10;
  kela1::setdefaults();
  const double m = rho * pi * 0.010 * 0.010 * 0.012 / 4.0;
  EXPECT_NEAR(g.bremass, m, 1e-15);
  EXPECT_NEAR(g.bremi(1), m * 0.010 * 0.010 / 8.0, 1e-20);
  EXPECT_NEAR(g.bremi(2), m * (3.0 * 0.005 * 0.005 + 0.012 * 0.012) / 12.0, 1e-20);
  // Radial play: outer raceway radius - inner raceway radius - diameter = half the diametral play.
  EXPECT_NEAR(g.racerad(2, 1) - g.racerad(1, 2) - 0.010, 2.0e-5, 1e-15);
  // Unlike in the ball bearing, the play is shared equally between the races: the raceway radii
  // are 0.03751 and 0.02749, whose sum is the pitch diameter and whose difference is the roller
  // diameter plus 2.0e-5.
  EXPECT_NEAR(g.racerad(2, 1) + g.racerad(1, 2), 0.065, 1e-15);
  EXPECT_EQ(g.racecurcen(2, 1), 0.0);
}

TEST_F(Defaults, CrownedRollerMassesAgainstTheirProfiles) {
  struct {
    int kbrg;
    double lc, rc;
  } cases[] = {{2, 0.0, 0.1}, {2, 0.004, 0.1}, {3, 0.0, 0.04}};
  for (auto k : cases) {
    fresh();
    auto& g = brggeom;
    g.kbrg = k.kbrg;
    g.bredia = 0.010;
    g.brelen = 0.012;
    g.brecenlen = k.lc;
    g.brecrn = k.rc;
    g.pitchdia = 0.065;
    if (k.kbrg == 3) {  // the pitch diameter follows from the clearance and the raceways
      g.pitchdia = 0.0;
      g.freeintcls = 3.0e-5;
    }
    g.racecurfac(1) = g.racecurfac(2) = 0.49;
    kela1::setdefaults();
    // Profile: a circular crown of radius Rc about the roller middle, cut flat over the
    // central length lc.
    const double rc = k.rc, h = k.lc / 2.0;
    auto r = [&](double x) {
      // Inside the flat, u is held at h, so both roots cancel and the radius stays at 0.005.
      // Outside it the drop starts from zero at the edge of the flat, which keeps the profile
      // continuous.
      const double u = std::fabs(x) <= h ? h : std::fabs(x);
      return 0.005 - (std::sqrt(rc * rc - h * h) - std::sqrt(rc * rc - u * u));
    };
    double v = simpson([&](double x) { return pi * r(x) * r(x); }, -0.006, 0.006);
    if (k.kbrg == 3)
      v = simpson(
          [&](double x) {
            double y = 0.005 - (rc - std::sqrt(rc * rc - x * x));
            return pi * y * y;
          },
          -0.006, 0.006);
    // The mass form revolves the crown segments at the full diameter and drops their square:
    // its relative error is about 3.2 (drop/D)^2.
    const double drop = rc - std::sqrt(rc * rc - 0.006 * 0.006);
    // The factor 4.0 leaves some room above the 3.2 of the error estimate. For the crown radius
    // 0.04 the drop is 4.53e-4, giving a tolerance of about 0.8 percent; for 0.1 it is 1.80e-4 and
    // about 0.14 percent.
    const double tol = 1e-4 + 4.0 * std::pow(drop / 0.010, 2);
    EXPECT_NEAR(g.bremass, rho * v, tol * rho * v) << k.kbrg << " " << k.lc;
    // The crown must take material away, so the mass has to stay below that of the plain cylinder
    // whatever the tolerance above.
    EXPECT_LT(g.bremass, rho * pi * 0.005 * 0.005 * 0.012);
  }
}

TEST_F(Defaults, TaperedRollerIsAFrustumOfACone) {
  auto& g = brggeom;
  g.kbrg = 4;
  g.bredia = 0.010;
  g.brelen = 0.014;
  g.racetaper(1) = 30.0;
  g.racetaper(2) = 22.0;
  kela1::setdefaults();
  // The half angle of the roller is half the difference of the raceway angles, (30 - 22) / 2 = 4
  // degrees. The given diameter holds at mid-length, so the end radii are about 0.00451 and
  // 0.00549.
  const double t = std::tan(4.0 * pi / 180.0);
  const double rs = (0.010 - t * 0.014) / 2.0, rl = (0.010 + t * 0.014) / 2.0;
  auto r = [&](double z) { return rs + (rl - rs) * z / 0.014; };
  const double m = rho * simpson([&](double z) { return pi * r(z) * r(z); }, 0.0, 0.014);
  // The centre of mass, measured from the small end, lies beyond mid-length because the roller is
  // thicker there. The transverse moment below is taken about this point.
  const double zc = rho * simpson([&](double z) { return pi * r(z) * r(z) * z; }, 0.0, 0.014) / m;
  const double i1 = rho *
                    simpson([&](double z) { return pi * std::pow(r(z), 4) / 2.0; }, 0.0, 0.014);
  // Each thin disc adds its own transverse moment, pi r^4 / 4, and its area times the squared
  // distance to the centre of mass.
  const double i2 = rho * simpson(
                              [&](double z) {
                                return pi * std::pow(r(z), 4) / 4.0 +
                                       pi * r(z) * r(z) * (z - zc) * (z - zc);
                              },
                              0.0, 0.014);
  EXPECT_NEAR(g.bremass, m, 1e-12 * m);
  EXPECT_NEAR(g.bremi(1), i1, 1e-10 * i1);
  EXPECT_NEAR(g.bremi(2), i2, 1e-10 * i2);
  // Pitch diameter from the cone angles replaces the input.
  const double s1 = std::sin(4.0 * pi / 180.0), c1 = std::cos(4.0 * pi / 180.0);
  // The 26 degrees are the mean of the raceway angles 30 and 22; the result is about 0.0630.
  EXPECT_NEAR(g.pitchdia, 0.010 * std::sin(26.0 * pi / 180.0) / (s1 * c1), 1e-15);
  EXPECT_NEAR(g.racerad(2, 1), std::sin(30.0 * pi / 180.0) * 0.010 / (2.0 * s1), 1e-15);
}

TEST_F(Defaults, SphericalRollerClearanceFromPitchDiameterAndStop) {
  auto& g = brggeom;
  g.kbrg = 3;
  g.bredia = 0.010;
  g.brelen = 0.012;
  g.brecrn = 0.04;
  g.racecurfac(1) = g.racecurfac(2) = 0.51;
  g.freeconang = 10.0;
  g.pitchdia = 0.0705;
  kela1::setdefaults();
  // Diametral clearance: twice the play between the raceways along the contact line.
  const double ro = 2.0 * 0.04 * 0.51, al = 10.0 * pi / 180.0;
  // With ro = 0.0408 the play along the contact line is 0.0816 - 0.010 - 0.0705 / cos(10 deg) =
  // 1.24e-5, so the clearance is about 2.49e-5.
  EXPECT_NEAR(g.freeintcls, 2.0 * (2.0 * ro - 0.010 - 0.0705 / std::cos(al)), 1e-15);
  const double c0 = std::cos(al) * (1.0 - g.freeintcls / (4.0 * ro));
  // The unloaded angle lies a little above the nominal one: the clearance lowers the cosine by a
  // factor of 1 - 1.52e-4, which turns 10 degrees into about 10.05.
  EXPECT_NEAR(kela1::conangnoload, std::acos(c0) * 180.0 / pi, 1e-9);
  EXPECT_EQ(g.racecurrad(1), ro);

  // g still names the same global after the reset, but its fields are cleared. Pitch diameter and
  // clearance are left at zero here, so neither can be found from the other.
  fresh();
  g.kbrg = 3;
  g.bredia = 0.010;
  g.brelen = 0.012;
  g.brecrn = 0.04;
  EXPECT_THROW(kela1::setdefaults(), RunStop);
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"", "     Execution terminating in Kela1 (SetDefaults)",
                                      "     Both pitch diameter and free internal clearance",
                                      "     cannot be zero in spherical roller bearing.", "", ""}));
}

TEST_F(Defaults, SphericalRollerNegativeClearanceStops) {
  auto& g = brggeom;
  g.kbrg = 3;
  g.bredia = 0.010;
  g.brelen = 0.012;
  g.brecrn = 0.04;
  g.racecurfac(1) = g.racecurfac(2) = 0.49;
  g.freeintcls = -1.0e-4;
  EXPECT_THROW(kela1::setdefaults(), RunStop);
  const auto l = lines();
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(l[1], "     Execution terminating in Kela1 (SetDefaults)");
  EXPECT_NE(l[4].find("-1.0000E-04"), std::string::npos);
}

TEST_F(Defaults, RaceRingWithoutMaterialStops) {
  ball();
  // The bore radius becomes 0.030, while the inner raceway has a radius of about 0.0261. The ring
  // would have a negative mass; the message must quote the 3.0000E-02.
  brggeom.brgbore = 0.060;  // above the inner raceway
  EXPECT_THROW(kela1::setdefaults(), RunStop);
  const auto l = lines();
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(l[1], "     Execution terminating in Kela1 (SetDefaults)");
  EXPECT_EQ(l[2], "     Inner race: its outside radius is not above its inside radius;");
  EXPECT_NE(l[4].find(" 3.0000E-02"), std::string::npos);
}

TEST_F(Defaults, ElementInertiaRecordAndQuasiStaticRuns) {
  ball();
  // Code 1 takes element 1 from its record and gives the others the nominal mass, so elements 1
  // and 2 must differ here.
  options.kreip = 1;
  brggeom.remass(1) = 0.5;
  brggeom.remi(1, 1) = 0.25;
  kela1::setdefaults();
  EXPECT_EQ(brggeom.remass(1), 0.5);
  EXPECT_EQ(brggeom.remi(1, 1), 0.25);
  EXPECT_EQ(brggeom.remass(2), brggeom.bremass);
  // Without dynamics the inertia record is not read: element 1 is nominal as well.
  for (int kreip : {1, 2}) {
    fresh();
    ball();
    options.mode = -1;
    options.kreip = kreip;
    kela1::setdefaults();
    EXPECT_EQ(brggeom.remass(1), brggeom.bremass);
    EXPECT_EQ(brggeom.remi(3, 1), brggeom.bremi(2));
    EXPECT_EQ(brggeom.remass(12), brggeom.bremass);
  }
  // A race inertia record is kept in a dynamic run and is not read in a quasi-static one.
  for (int mode : {0, -1}) {
    fresh();
    ball();
    options.mode = mode;
    options.kraceip(2) = 1;
    brggeom.racemass(2) = 0.3;
    kela1::setdefaults();
    if (mode == 0) {
      EXPECT_EQ(brggeom.racemass(2), 0.3);
    } else {
      // In the quasi-static run the 0.3 is overwritten by the mass of the ring between the raceway
      // and the bore radius 0.020.
      EXPECT_NEAR(brggeom.racemass(2),
                  pi * rho * 0.020 * (std::pow(brggeom.racerad(1, 2), 2) - 0.020 * 0.020), 1e-15);
    }
  }
}

// A negative inertia code reads no inertia record, so elements, race and cage segments take
// the nominal mass and moments as for code 0 instead of staying massless.
TEST_F(Defaults, NegativeInertiaCodesGiveNominalBodies) {
  ball();
  cage(1);
  options.kreip = -1;
  options.kraceip(1) = -1;
  options.kcageip = -1;
  kela1::setdefaults();
  const auto& g = brggeom;
  EXPECT_GT(g.bremass, 0.0);
  for (int i : {1, 12}) {
    EXPECT_EQ(g.remass(i), g.bremass);
    EXPECT_EQ(g.remi(2, i), g.bremi(2));
  }
  EXPECT_NEAR(g.racemass(1), pi * rho * 0.020 * (0.045 * 0.045 - std::pow(g.racerad(2, 1), 2)),
              1e-12);
  EXPECT_GT(g.racemi(1, 1), 0.0);
  EXPECT_GT(g.bcagemass, 0.0);
  EXPECT_EQ(g.cagemass(1), g.bcagemass);
  EXPECT_EQ(g.cagemi(3, 1), g.bcagemi(3));
}

TEST_F(Defaults, PocketsOfSegmentedCages) {
  struct {
    int l1, l2, l3, npoc;
    double first, last;
  } cases[] = {{1, 5, 9, 4, 1.0, 1.0}, {-1, -5, -9, 5, -0.5, 0.5}};
  // Twelve pockets on three segments make four each. Positive starts put whole pockets in a
  // segment. Negative ones cut the segments through a pocket, giving five entries: a half (-0.5),
  // three whole ones and a half (0.5), which again add up to four.
  for (auto k : cases) {
    fresh();
    ball();
    cage(3);
    kela1::lseg(1) = k.l1;
    kela1::lseg(2) = k.l2;
    kela1::lseg(3) = k.l3;
    kela1::setdefaults();
    const auto& g = brggeom;
    for (int s = 1; s <= 3; ++s) {
      EXPECT_EQ(g.npoc(s), k.npoc) << s;
      EXPECT_DOUBLE_EQ(g.cseglen(s), 120.0);
      EXPECT_EQ(g.pocfrac(1, s), k.first);
      EXPECT_EQ(g.pocfrac(k.npoc, s), k.last);
      EXPECT_EQ(g.ipocre(1, s), 4 * (s - 1) + 1);
    }
    // The last segment wraps to element 1.
    EXPECT_EQ(g.ipocre(k.npoc, 3), k.npoc == 5 ? 1 : 12);
    // bcagemass is the mass of one segment, so three of them must make up the full ring less its
    // twelve pockets.
    EXPECT_NEAR(g.bcagemass * 3.0,
                (pi / 4.0 * (0.072 * 0.072 - 0.060 * 0.060) * 0.015 -
                 12 * pi * 0.006 * std::pow(0.0131, 2) / 4.0) *
                    7850.0,
                1e-12);
  }
}

TEST_F(Defaults, CurveRecordsOfEachInterface) {
  ball();  // no cage: element/element record, no pocket or land record
  tracprop.ktractype = 0;
  kela1::reracetc(1, 1) = kela1::reracetc(1, 2) = 0.05;
  kela1::reracetc(2, 1) = kela1::reracetc(2, 2) = 2.0;
  tracprop.krrtractype = 2;
  kela1::reretc(1) = 0.1;
  kela1::reretc(2) = 0.1;
  kela1::setdefaults();
  EXPECT_EQ(tracprop.reracecoeff(1, 2), 0.05);
  // Entry 5 of a converted curve differs with the type: 1.0 for type 0 here and -1.0 for type 2
  // below. It stays 0.0 for the pocket and land interfaces, which have no curve without a cage.
  EXPECT_EQ(tracprop.reracecoeff(5, 1), 1.0);
  EXPECT_EQ(tracprop.rerecoeff(1), 0.1);
  EXPECT_EQ(tracprop.rerecoeff(5), -1.0);
  EXPECT_EQ(tracprop.recagecoeff(5), 0.0);
  EXPECT_EQ(tracprop.reflngcoeff(5), 0.0);
}

TEST_F(Defaults, CurveConversionErrorIsReportedWithTheInterface) {
  ball();
  cage(1);
  tracprop.ktrac = -1;  // race contacts by the user routine
  tracprop.kcptractype = 5;
  // A wrong type leaves the pocket curve empty: reported, and the run stops.
  EXPECT_THROW(kela1::setdefaults(), RunStop);
  auto l = lines();
  ASSERT_GE(l.size(), 6u);
  EXPECT_EQ(l[2], "     Encountered error code:   13     Supplementary code:    0");
  EXPECT_EQ(fmt::trimr(l[4]), "     Keld4: Incorrect traction model type");
  EXPECT_EQ(fmt::trimr(l[5]), "     re/cage contact");
  EXPECT_TRUE(kti::contains(l, "     Execution terminated due to error count."));
}

TEST_F(Defaults, CurveConversionFailureWithTerminateStops) {
  ball();
  tracprop.ktractype = 1;
  kela1::reracetc(1, 1) = 0.02;
  kela1::reracetc(2, 1) = 0.05;
  kela1::reracetc(3, 1) = 0.08;  // limit above peak
  kela1::reracetc(4, 1) = 2.0;
  EXPECT_THROW(kela1::setdefaults(), RunStop);
  auto l = lines();
  // The line that names the interface is searched for anywhere in the printout, so its position is
  // not fixed by this test.
  bool found = false;
  for (auto& s : l) found = found || s.find("re/race contact") != std::string::npos;
  EXPECT_TRUE(found);
}

TEST_F(Defaults, LubricationStops) {
  struct Case {
    int kchrn, ktrac, ktherm, kcoolant, kpoc, kgs;
    std::vector<std::string> lines;
  };
  // Each case sets off one stop. A kTrac of 0 or -2 means that no database lubricant is present,
  // which the churning, pocket and land codes tested here need.
  const Case cases[] = {
      {1,
       0,
       0,
       0,
       0,
       0,
       {"", "     Execution terminating in Kela1 (SetDefaults)", "",
        "     Churning code, kChrn=1, on Record 3.3 is only", "",
        "     permitted when a lubricant from Kelto data base is", "",
        "     present, 0 < kTrac <= 10 on Record 10.0. ", "", "     Input kChrn and kTrac =  1  0",
        "", ""}},
      {14,
       0,
       0,
       0,
       0,
       0,
       {"", "     Execution terminating in Kela1 (SetDefaults)", "",
        "     Invalid churning code kChrn on Record 3.3", "", "     Input kChrn = 14", "", ""}},
      {0,
       0,
       1,
       0,
       0,
       0,
       {"", "     Execution terminating in Kela1 (SetDefaults)", "",
        "     Invalid coolant code kCoolant on Record 9.6.1", "", "     Input kCoolant =  0", "",
        ""}},
      {0,
       0,
       0,
       0,
       1,
       0,
       {"", "     Execution terminating in Kela1 (SetDefaults)", "",
        "     Cage pocket hydrodynamics code, kPocHydo=1, on Record 7.0", "",
        "     is only permitted when a lubricant from Kelto data base is present,", "",
        "     kTrac > 0 on Record 10.0. ", "", "     Input kPocHydro and kTrac =  1  0", "", ""}},
      {0,
       -2,
       0,
       0,
       0,
       1,
       {"", "     Execution terminating in Kela1 (SetDefaults)", "",
        "     Cage/Race hydrodynamics code, kGsHydro=1, on Record 7.0", "",
        "     is only permitted when a lubricant from Kelto data base is present,", "",
        "     kTrac > 0 on Record 10.0. ", "", "     Input kGsHydro and kTrac =  1 -2", "", ""}},
  };
  for (const auto& k : cases) {
    fresh();
    ball();
    cage(1);
    options.kchrn = k.kchrn;
    tracprop.ktrac = k.ktrac;
    options.ktherm = k.ktherm;
    options.kcoolant = k.kcoolant;
    options.kpochydro = k.kpoc;
    options.kgshydro = k.kgs;
    EXPECT_THROW(kela1::setdefaults(), RunStop);
    // The whole printout is compared, blank lines included, so a second message or a changed
    // layout fails as well.
    EXPECT_EQ(lines(), k.lines);
  }
}

TEST_F(Defaults, ArbitraryChurningMediumResetsItsMultipliers) {
  ball();
  options.kchrn = 2;
  // The ratios are set away from 1 so that the reset shows; they must not scale a medium whose
  // properties are given directly.
  setupf2.denratio = 3.0;
  setupf2.visratio = 4.0;
  kela1::setdefaults();
  EXPECT_EQ(setupf2.denratio, 1.0);
  EXPECT_EQ(setupf2.visratio, 1.0);
  EXPECT_EQ(setupf3.cname, "Arbitrary Input");
}

// Every sample input, read by the input reader, reaches the scale table with the nominal
// element mass of its bearing type, copied to every element, and the time scale built on it.
TEST_F(Defaults, SampleInputsReachTheScaleTableWithTheirMasses) {
  struct Sample {
    const char* name;
    // The function returns a volume, and the loop multiplies it by the density. It must be called
    // after the run, because it takes the dimensions from brggeom as the reader left them.
    std::function<double()> mass;  // closed form in the sample's units
    double tol;                    // relative: the crowned-roller mass is a first-order form
  };
  auto frustum = [] {
    const auto& g = brggeom;
    const double t = std::tan(0.5 * (g.racetaper(1) - g.racetaper(2)) * pi / 180.0);
    const double rs = (g.bredia - t * g.brelen) / 2.0, rl = (g.bredia + t * g.brelen) / 2.0;
    return pi * g.brelen * (rs * rs + rs * rl + rl * rl) / 3.0;
  };
  const Sample samples[] = {
      {"ball", [] { return pi * std::pow(brggeom.bredia, 3) / 6.0; }, 1e-13},
      {"cylindrical", [] { return pi * std::pow(brggeom.bredia, 2) * brggeom.brelen / 4.0; },
       1e-13},
      {"spherical",
       [] {
         const double rc = brggeom.brecrn, r0 = brggeom.bredia / 2.0, h = brggeom.brelen / 2.0;
         return simpson(
             [&](double x) {
               const double r = r0 - (rc - std::sqrt(rc * rc - x * x));
               return pi * r * r;
             },
             -h, h);
       },
       5e-3},
      {"tapered", frustum, 1e-13},
      {"sphtapered", frustum, 1e-13},
  };
  for (const auto& smp : samples) {
    fresh();
    // fresh() leaves unit 3 open on PRINT.txt; it is released here before the input reader runs.
    fio::close(3);
    ASSERT_EQ(kti::run(kti::sample(smp.name)), 0) << smp.name;
    const auto& g = brggeom;
    const double v = smp.mass();  // volume
    // Samples in inch units need the density in pounds per cubic inch: 7827 * 0.0254^3 / 0.4535924
    // is about 0.2828.
    const double rho_in = (options.kunit == 1) ? rho : rho * std::pow(0.0254, 3) / 0.4535924;
    EXPECT_NEAR(g.bremass, rho_in * v, smp.tol * rho_in * v) << smp.name;
    EXPECT_EQ(g.remass(1), g.bremass) << smp.name;
    EXPECT_EQ(g.remass(g.nre), g.bremass) << smp.name;
    EXPECT_EQ(g.remi(3, g.nre), g.bremi(2)) << smp.name;
    EXPECT_GT(g.racemass(1), 0.0) << smp.name;
    EXPECT_GT(g.racemass(2), 0.0) << smp.name;
    // Mass times length over force is a time squared, with ag(kunit) as the factor of the unit
    // system. A wrong element mass would therefore spoil the time scale too.
    EXPECT_DOUBLE_EQ(constants.stime, std::sqrt(g.bremass * constants.slen /
                                                (constants.sforce * constants.ag(options.kunit))))
        << smp.name;
    EXPECT_FALSE(units.ufatcon.empty()) << smp.name;
  }
}

}  // namespace
