// Quasi-static equilibrium of ball bearings against the textbook load distributions: the
// Stribeck distribution of a radially loaded deep-groove bearing and the thrust equation of an
// angular-contact bearing.
#include <cmath>

#include "qs_fixture.h"

namespace {

using ktq::kPi;

constexpr double kD = 7.938e-3;                  // ball diameter of the sample (m)
constexpr double kA = (0.52 + 0.52 - 1.0) * kD;  // distance of the groove centres at no load (m)

class BallEquilibrium : public ktq::QuasiStatic {
 public:
  // Ball sample at rest with z balls, free contact angle a0 (deg, 0 = no clearance) and the
  // load (fx, 0, fz) (N) on the inner race; y and z of the race held under pure thrust.
  // `tilts`: the flags of the race's two tilts, held by default.
  static void bearing(int z, double a0, double fx, double fz, const std::string& tilts = "1 1") {
    const std::string n = std::to_string(z);
    const bool thrust = fz == 0.0;
    setup("ball", {{"REC3.2", "REC3.2 1 1 " + n + " 1 0 0 0 0 0 0 0 0"},
                   {"REC3.3", std::string("REC3.3 0 ") + (thrust ? "1 1 " : "0 0 ") + tilts +
                                  " 1 0 0 100 100 100 111 111 0"},
                   {"GEOM5A", "GEOM5A 7.938E-3 38.5E-3 " + std::to_string(a0) +
                                  " 0.0 0.52 0.52 45.0E-3 32.0E-3 0.0 0.0 0.1E-6 0.1E-6"},
                   {"LOAD9.1", "LOAD9.1 " + std::to_string(fx) + " 0.0 " + std::to_string(fz) +
                                   " 0.0 0.0 0.0"},
                   {"MOM9.1", "MOM9.1 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}});
  }
  static double q(int k, int i) { return solutions.conload(k, i) * constants.sforce; }
  static double def(int k, int i) { return solutions.condef(k, i) * constants.slen; }
};

// Zero clearance, radial load towards ball 1: Q(psi) = Qmax cos^1.5(psi) over the loaded
// half, and Qmax Z / Fr equals Z over the sum of cos^2.5 of the loaded azimuths (4.37 for
// many balls). Ball counts with one, two and no ball at the edge of the loaded zone.
TEST_F(BallEquilibrium, RadialLoadFollowsStribeck) {
  const double fr = 1000.0;
  for (int z : {8, 9, 13}) {
    SCOPED_TRACE(z);
    bearing(z, 0.0, 0.0, fr);
    ASSERT_EQ(solve(), 0);
    ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
    double sum = 0.0;
    for (int j = 0; j < z; ++j) sum += std::pow(std::fmax(std::cos(2.0 * kPi * j / z), 0.0), 2.5);
    const double qmax = q(2, 1);
    EXPECT_NEAR(qmax * z / fr, z / sum, 5e-3 * z / sum);
    for (int i = 1; i <= z; ++i) {
      const double c = std::cos(vecmats.regc(3, i));
      // The outer and inner contact of a ball carry the same load at rest.
      EXPECT_NEAR(q(1, i), q(2, i), 1e-6 * qmax) << i;
      EXPECT_NEAR(q(2, i), c > 1e-9 ? qmax * std::pow(c, 1.5) : 0.0, 5e-3 * qmax) << i;
      EXPECT_NEAR(solutions.conang(1, 1, i), 0.0, 1e-9) << i;
    }
    EXPECT_NEAR(vecmats.racegc(2, 2), 0.0, 1e-9);
  }
}

// Twice the load: every ball load doubles and the race moves 2^(2/3) times as far.
TEST_F(BallEquilibrium, DoubleLoadScalesAsHertz) {
  double q1[10], dz1;
  bearing(9, 0.0, 0.0, 1000.0);
  ASSERT_EQ(solve(), 0);
  for (int i = 1; i <= 9; ++i) q1[i] = q(2, i);
  dz1 = vecmats.racegc(3, 2) * constants.slen;
  ASSERT_GT(dz1, 0.0);
  bearing(9, 0.0, 0.0, 2000.0);
  ASSERT_EQ(solve(), 0);
  for (int i = 1; i <= 9; ++i) EXPECT_NEAR(q(2, i), 2.0 * q1[i], 2.5e-3 * q1[1]) << i;
  EXPECT_NEAR(vecmats.racegc(3, 2) * constants.slen / dz1, std::pow(2.0, 2.0 / 3.0), 5e-3);
}

// Thrust fa on a 35 degree angular-contact bearing: every ball carries fa / (Z sin(alpha)),
// and alpha solves the classical thrust equation
//   fa / Z = K A^1.5 sin(alpha) (cos(alpha0)/cos(alpha) - 1)^1.5,
// K the series constant of the outer and inner Hertz contacts (Q = K_k delta_k^1.5), as the
// set-up forms them. The angle rises with the load.
TEST_F(BallEquilibrium, ThrustSolvesTheThrustEquation) {
  const int z = 9;
  const double a0 = 35.0 * kPi / 180.0;
  double last = a0;
  for (double fa : {300.0, 1500.0, 6000.0}) {
    SCOPED_TRACE(fa);
    bearing(z, 35.0, fa, 0.0);
    ASSERT_EQ(setupa4.ib, 1);  // axial symmetry: one ball stands for all
    ASSERT_EQ(solve(), 0);
    ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
    const double alpha = solutions.conang(1, 1, 1);
    const double qa = fa / (z * std::sin(alpha));
    for (int i = 1; i <= z; ++i) {
      EXPECT_NEAR(q(1, i), qa, 5e-3 * qa) << i;
      EXPECT_NEAR(q(2, i), qa, 5e-3 * qa) << i;
      if (i == 1) continue;
      // Every other ball is a copy of ball 1 at its own azimuth.
      for (int e : {1, 2}) {
        EXPECT_EQ(vecmats.regc(e, i), vecmats.regc(e, 1)) << i;
        EXPECT_EQ(genvecs.x(el(i) + e), genvecs.x(el(1) + e)) << i;
      }
      EXPECT_EQ(solutions.conang(2, 1, i), solutions.conang(2, 1, 1)) << i;
      EXPECT_EQ(solutions.conang(2, 2, i), -solutions.conang(2, 2, 1)) << i;
      EXPECT_EQ(vecmats.regc(3, i), 2.0 * kPi * (i - 1) / z) << i;
    }
    // Series constant of the two contacts from the set-up's load-deflection constants.
    const double cf = constants.sforce / std::pow(constants.slen, 1.5);
    const double ko = setupa4.cons(1) * cf, ki = setupa4.cons(2) * cf;
    const double k = std::pow(std::pow(ko, -2.0 / 3.0) + std::pow(ki, -2.0 / 3.0), -1.5);
    auto thrust = [&](double a) {
      return k * std::pow(kA, 1.5) * std::sin(a) * std::pow(std::cos(a0) / std::cos(a) - 1.0, 1.5) -
             fa / z;
    };
    double lo = a0 + 1e-9, hi = 80.0 * kPi / 180.0;
    for (int n = 0; n < 200; ++n) {
      const double m = 0.5 * (lo + hi);
      (thrust(m) > 0.0 ? hi : lo) = m;
    }
    EXPECT_NEAR(alpha, 0.5 * (lo + hi), 5e-3 * alpha);
    EXPECT_GT(alpha, last);
    last = alpha;
  }
}

// Pure thrust on the angular-contact bearing with its race free to tilt about y: no moment
// acts, so the race stays square and every ball carries fa / (Z sin(alpha)) at the angle of
// the race held square. One ball cannot stand for all here (their tilting moments about y
// cancel round the bearing, which one ball's moment times Z does not): solved by mirror
// halves, the balls carry the thrust as when each is solved on its own.
TEST_F(BallEquilibrium, ThrustWithTheRaceFreeToTiltKeepsItSquare) {
  const int z = 9;
  const double fa = 1500.0;
  bearing(z, 35.0, fa, 0.0);
  ASSERT_EQ(solve(), 0);
  const double held = solutions.conang(1, 1, 1);
  for (const bool paired : {true, false}) {
    SCOPED_TRACE(paired);
    bearing(z, 35.0, fa, 0.0, "0 1");
    if (!paired) {
      setupa4.ib = z;
      setupa4.sx.fill(1.0);
      setupa4.njb.fill(0);
    }
    ASSERT_EQ(solve(), 0);
    ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
    EXPECT_NEAR(opcond.appmis(1, 2), 0.0, 1e-9);
    const double qa = fa / (z * std::sin(held));
    for (int i = 1; i <= z; ++i) {
      EXPECT_NEAR(q(1, i), qa, 5e-3 * qa) << i;
      EXPECT_NEAR(solutions.conang(1, 1, i), held, 1e-3 * held) << i;
    }
  }
}

// From the no-load configuration the radial and the thrust cases converge in a few passes
// (7 and 9 here): the first steps, far from the solution, hold the balls where they are, as
// the race sees twice their stiffness then; near it the race steps with the balls settled
// converge quadratically (the held steps alone closed in by a factor of about 2: 14 and 17).
TEST_F(BallEquilibrium, ConvergesInFewPasses) {
  bearing(9, 0.0, 0.0, 1000.0);
  ASSERT_EQ(solve(), 0);
  EXPECT_LE(kela4::passes(), 9);
  bearing(9, 35.0, 1500.0, 0.0);
  ASSERT_EQ(solve(), 0);
  EXPECT_LE(kela4::passes(), 11);
}

}  // namespace
