// Dimensionless scaling: round trips of scaled quantities, the integrator step control, the
// straight-raceway rule, imperfection entries, traction curves and the Tallian life inputs.
#include <gtest/gtest.h>

#include <cmath>

#include "input/setup_support.h"
#include "state/setuph1.h"
#include "state/vecmats.h"

namespace {

// Sets a ball bearing with nonzero loads, speeds, moment, gravity and times, so that the relative
// errors below have something to divide by.
class Scaling : public kt::StateTest {
 protected:
  void SetUp() override {
    kt::StateTest::SetUp();
    kts::ball(kts::si());
    kts::load(0, 1, 1, 2000.0, -300.0, 500.0);
    opcond.rpm(1) = 1200.0;
    opcond.rpm(2) = 9000.0;
    opcond.pctdisp = 50.0;
    opcond.racevibfreq(1) = 60.0;
    opcond.gravityvec(3) = -9.80665;
    opcond.appmoment(1) = 12.0;
    setuph1.avetime = 0.002;
    kts::reader_scales();
  }
};

TEST_F(Scaling, ScaledQuantitiesReturnToTheirInputValues) {
  // Copies, because dimorg() overwrites the input values in place.
  const auto g0 = brggeom;
  const auto o0 = opcond;
  const auto v0 = genvecs;
  kela2::dimorg();
  const auto& c = constants;
  EXPECT_EQ(brggeom.bredia, 2.0);
  // Half the ball diameter is the length scale, so the scaled diameter is exactly 2.
  EXPECT_EQ(c.slen, g0.bredia / 2.0);
  // Relative error, since the quantities differ by many orders of magnitude; the reference b must
  // not be zero.
  auto rel = [](double a, double b) { return std::fabs(a - b) / std::fabs(b); };
  EXPECT_LT(rel(brggeom.pitchdia * c.slen, g0.pitchdia), 1e-15);
  EXPECT_LT(rel(brggeom.racecurcen(2, 2) * c.slen, g0.racecurcen(2, 2)), 1e-15);
  EXPECT_LT(rel(brggeom.remass(3) * g0.bremass, g0.remass(3)), 1e-15);
  // Inertia scales with the element mass times the length scale squared.
  EXPECT_LT(rel(brggeom.remi(1, 3) * g0.bremass * c.slen * c.slen, g0.remi(1, 3)), 1e-15);
  for (int m = 1; m <= 3; ++m) EXPECT_LT(rel(opcond.appload(m) * c.sforce, o0.appload(m)), 1e-15);
  // The loads 2000, -300 and 500 become 1, -0.15 and 0.25.
  EXPECT_EQ(opcond.appload(1), 1.0);  // the largest load component is the force scale
  EXPECT_LT(rel(opcond.appmoment(1) * c.cmom, o0.appmoment(1)), 1e-15);
  EXPECT_LT(rel(opcond.rpm(2) * c.cangvel, 9000.0), 1e-15);
  EXPECT_EQ(vecmats.raceangvel(1, 1), opcond.rpm(1));
  EXPECT_EQ(vecmats.raceangvel(1, 2), opcond.rpm(2));
  EXPECT_LT(rel(opcond.gravityvec(3) * c.cacc, -9.80665), 1e-15);
  EXPECT_LT(rel(brggeom.freeconang * c.cang, g0.freeconang), 1e-15);
  // A frequency is turned into an angular one before scaling, hence the factor of two pi.
  EXPECT_LT(rel(opcond.racevibfreq(1), 60.0 * 2.0 * kts::kPi * c.stime), 1e-15);
  // Given in percent and stored as a fraction.
  EXPECT_EQ(opcond.pctdisp, 0.5);
  EXPECT_LT(rel(setuph1.avetime * c.stime, 0.002), 1e-15);
  // The step control and the final time are dimensionless times, the unloaded-roller
  // fraction a dimensionless load.
  EXPECT_LT(rel(genvecs.stpinit * c.stime, v0.stpinit), 1e-15);
  EXPECT_LT(rel(genvecs.stpmin * c.stime, v0.stpmin), 1e-15);
  EXPECT_LT(rel(genvecs.stpmax * c.stime, v0.stpmax), 1e-15);
  EXPECT_LT(rel(genvecs.ftime * c.stime, v0.ftime), 1e-15);
  EXPECT_LT(rel(genvecs.qfac * c.sforce, v0.qfac), 1e-15);
  // Temperatures, clearances and end play as read.
  EXPECT_EQ(opcond.roomtemp, o0.roomtemp);
  EXPECT_EQ(brggeom.freeintcls, g0.freeintcls);
  EXPECT_EQ(brggeom.freeendplay, g0.freeendplay);
}

TEST_F(Scaling, ZeroCurvatureRadiusIsAStraightRaceway) {
  brggeom.racecurrad(1) = 0.0;
  // A preset value that the curvature formula would not give: finding it unchanged shows that no
  // curvature is computed for the straight race.
  brggeom.racecur(1) = -0.125;
  kela2::dimorg();
  EXPECT_EQ(brggeom.racecurrad(1), 1.0e10);
  EXPECT_EQ(brggeom.racecur(1), -0.125);
  EXPECT_DOUBLE_EQ(brggeom.racecur(2), -1.0 / brggeom.racecurrad(2));
  // The radius is 0.52 of the ball diameter, which is 2 after scaling, so 1.04; the curvature of
  // race 2 is then about -0.96.
  EXPECT_DOUBLE_EQ(brggeom.racecurrad(2), 2.0 * 0.52);
}

TEST_F(Scaling, RaceRadiusVariationKeepsTheLobeCount) {
  // Race 1 gets code 1 and race 2 code 2 with the same numbers, so the two readings of the second
  // entry are compared side by side.
  options.kracegeoimp(1) = 1;
  options.kracegeoimp(2) = 2;
  for (int k = 1; k <= 2; ++k) {
    brggeom.rlradvar(1, k) = 1.0e-5;
    brggeom.rlradvar(2, k) = 4.0;
    brggeom.rlradvar(3, k) = 30.0;
  }
  // The length scale is already set by the fixture and is read before the call that applies it.
  const double l = constants.slen;
  kela2::dimorg();
  EXPECT_DOUBLE_EQ(brggeom.rlradvar(2, 1), 4.0 / l);  // ellipse: a length
  EXPECT_EQ(brggeom.rlradvar(2, 2), 4.0);             // waviness: lobe count
  EXPECT_DOUBLE_EQ(brggeom.rlradvar(3, 2), 30.0 * kts::kDeg);
}

TEST_F(Scaling, TractionCurvesScaleBySpeedForTheirModelType) {
  // Different model types for the race and cage curves: the fourth coefficient is divided by the
  // speed scale for type 0 and left alone for type 1.
  tracprop.ktractype = 0;
  tracprop.kcptractype = 1;
  const double coeff[5] = {0.1, 2.0, 3.0, 4.0, 0.05};
  for (int n = 1; n <= 5; ++n) {
    tracprop.reracecoeff(n, 1) = tracprop.reracecoeff(n, 2) = coeff[n - 1];
    tracprop.recagecoeff(n) = coeff[n - 1];
  }
  kela2::dimorg();
  const double cv = constants.cvel;
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(tracprop.reracecoeff(1, k), 0.1);
    // Coefficients 2 and 3 scale as an inverse speed and 4 as a speed, so the first two are
    // multiplied by cvel and the last is divided by it. The first and fifth carry no speed.
    EXPECT_DOUBLE_EQ(tracprop.reracecoeff(2, k), 2.0 * cv);
    EXPECT_DOUBLE_EQ(tracprop.reracecoeff(3, k), 3.0 * cv);
    EXPECT_DOUBLE_EQ(tracprop.reracecoeff(4, k), 4.0 / cv);
    EXPECT_EQ(tracprop.reracecoeff(5, k), 0.05);
  }
  EXPECT_DOUBLE_EQ(tracprop.recagecoeff(2), 2.0 * cv);
  EXPECT_EQ(tracprop.recagecoeff(4), 4.0);  // type 1: D unchanged
}

TEST_F(Scaling, TallianInputsAndResidualStresses) {
  struct Case {
    int kunit;
    double shear, sig;
  };
  // The inputs are set again on each pass because dimorg() replaces them. With kunit 2 a shear
  // limit of 100 becomes 689475.7.
  for (const auto& c : {Case{1, 1.0, 1.0}, Case{2, 6894.757, 0.0254}}) {
    options.kunit = c.kunit;
    for (int k = 1; k <= 4; ++k) fatiguecons.shearlmt(k) = 100.0;
    fatiguecons.rmsaspht(1) = 2.0e-7;
    fatiguecons.rmsaspslope(1) = 0.04;
    fatiguecons.resstress(1) = 1.0e8;
    const double p = constants.cpres;
    kela2::dimorg();
    EXPECT_DOUBLE_EQ(fatiguecons.shearlmt(3), 100.0 * c.shear);
    // Asperity height over slope, times 1000: 2.0e-7 / 0.04 * 1000 = 5.0e-3 for kunit 1, and
    // 1.27e-4 for kunit 2.
    EXPECT_DOUBLE_EQ(fatiguecons.sigtheta(1), 2.0e-7 / 0.04 * 1000.0 * c.sig);
    EXPECT_DOUBLE_EQ(fatiguecons.resstress(1), 1.0e8 / p);
    // Both terms follow from the residual stress after division by the pressure scale, not from
    // the input value.
    EXPECT_DOUBLE_EQ(fatiguecons.taursm(1), 0.5 * 1.0e8 / p);
    EXPECT_DOUBLE_EQ(fatiguecons.taurih(1), 0.4714 * 1.0e8 / p);
  }
}

}  // namespace
