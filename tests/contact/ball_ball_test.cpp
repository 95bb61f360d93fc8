// Contact of neighbouring balls without cage: Hertz load and its strain-limit cap, equal and
// opposite forces along the line of centres, traction from the spins, pairing of the balls.
#include <gtest/gtest.h>

#include <cmath>

#include "contact/ball_ball_contact.h"
#include "services/mat3.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/tracprop.h"
#include "state/vecmats.h"
#include "support/fixture.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double pitch = 10.0;  // pitch radius
constexpr double film = 1e-3;   // critical film of the pair
constexpr double kq = 2000.0;   // Hertz constant of two balls: Q = kq delta^1.5

class BallBallTest : public kt::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    constants.pi = kPi;
    brggeom.kbrg = 1;
    constants.qrere(1) = kq;
    constants.srere = 1e9;  // no cap unless a case lowers it
    tracprop.rerefilm = film;
    for (int i = 1; i <= parameters::maxRE; ++i) {
      brggeom.rerad(i) = 1.0;
      m3::identity(vecmats.inerttore.at(1, 1, i));
    }
  }
  // Ball i on the pitch circle at azimuth th, its azimuth frame R1(th).
  static void place(int i, double th) {
    vecmats.regci(1, i) = 0.0;
    vecmats.regci(2, i) = -pitch * std::sin(th);
    vecmats.regci(3, i) = pitch * std::cos(th);
    m3::r1(std::sin(th), std::cos(th), vecmats.inerttoiaz.at(1, 1, i));
  }
  // Azimuth of ball 2 so that balls 1 (at 0) and 2 are gap apart.
  static double azimuth_for_gap(double gap) { return 2.0 * std::asin((2.0 + gap) / (2.0 * pitch)); }
  // Force of the element-sum components (axial, radial, negative tangential) in the bearing frame.
  static void inertial(int i, const kel::FArray<double, 3>& f, double* out) {
    const double az[3] = {f(1), f(3), f(2)};
    m3::mtv(vecmats.inerttoiaz.at(1, 1, i), az, out);
  }

  struct Result {
    int code = -1;
    double gap = 0, load = 0, stiffness = 0, wear = 0, slip = 0, power = 0;
    kel::FArray<double, 3> f1, f2, g1, g2;
  };
  static Result pair(int i) {
    Result r;
    kelc8(i, r.code, r.gap, r.load, r.stiffness, r.wear, r.slip, r.power, r.f1, r.f2, r.g1, r.g2);
    return r;
  }
};

TEST_F(BallBallTest, NormalLoadByTheHertzLawCappedAtTheStrainLimit) {
  struct Case {
    double gap;    // centre distance minus the two diameters
    double srere;  // strain-limit stress
    double load;   // expected
    double stiffness;
    int code;
  };
  const double d1 = film + 0.004, d2 = film + 0.02;
  const double q1 = kq * std::pow(d1, 1.5), q2 = kq * std::pow(d2, 1.5);
  const double area2 = kPi * d2 / 2.0;
  const double cap = 0.5 * q2 / area2;  // half the Hertz mean stress at d2
  const Case cases[] = {
      {0.3, 1e9, 0.0, 0.0, 0},                         // apart
      {film, 1e9, 0.0, 0.0, 0},                        // exactly the film apart: not yet touching
      {-0.004, 1e9, q1, 1.5 * q1 / d1, 0},             // Hertz
      {-0.02, cap, cap * area2, cap * area2 / d2, 1},  // capped: linear law
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("gap = " + std::to_string(c.gap));
    constants.srere = c.srere;
    brggeom.nre = 2;
    place(1, 0.0);
    place(2, azimuth_for_gap(c.gap));
    const Result r = pair(1);
    EXPECT_NEAR(r.gap, c.gap, 1e-12);
    EXPECT_NEAR(r.load, c.load, 1e-10 * (1 + c.load));
    EXPECT_NEAR(r.stiffness, c.stiffness, 1e-8 * (1 + c.stiffness));
    EXPECT_EQ(r.code, c.code);
    // Equal and opposite, along the line of centres, pushing ball 1 away from ball 2.
    double a[3], b[3], u[3];
    inertial(1, r.f1, a);
    inertial(2, r.f2, b);
    double dist = 0;
    for (int k = 0; k < 3; ++k) {
      u[k] = vecmats.regci(k + 1, 2) - vecmats.regci(k + 1, 1);
      dist += u[k] * u[k];
    }
    dist = std::sqrt(dist);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(a[k] + b[k], 0.0, 1e-12 * (1 + c.load));
      EXPECT_NEAR(a[k], -c.load * u[k] / dist, 1e-10 * (1 + c.load));
    }
    for (int k = 1; k <= 3; ++k) {
      EXPECT_NEAR(r.g1(k), 0.0, 1e-14 * (1 + c.load));  // no spin, no traction: a central force
      EXPECT_NEAR(r.g2(k), 0.0, 1e-14 * (1 + c.load));
    }
    EXPECT_EQ(r.slip, 0.0);
    EXPECT_EQ(r.power, 0.0);
  }
}

TEST_F(BallBallTest, TractionFromTheSpinsTurnsTheBallsLikeGears) {
  // Ball 1 spins about the bearing axis, ball 2 is at rest: the contact slides at w r.
  const double mu = 0.08, w = 3.0, d = film + 0.003;
  tracprop.rerecoeff = kel::FArray<double, 5>{{mu, 0.0, 0.0, 0.0, 1.0}};
  brggeom.nre = 2;
  place(1, 0.0);
  const double th2 = azimuth_for_gap(film - d);
  place(2, th2);
  const double spin[3] = {w, 0.0, 0.0};
  m3::mv(vecmats.inerttoiaz.at(1, 1, 1), spin, vecmats.reangveli.at(1, 1));
  const Result r = pair(1);
  const double q = kq * std::pow(d, 1.5);
  EXPECT_NEAR(r.load, q, 1e-10 * q);
  EXPECT_NEAR(r.slip, w, 1e-12);
  EXPECT_NEAR(r.wear, w * q, 1e-10 * q);
  EXPECT_NEAR(r.power, mu * w * q, 1e-10 * q);
  // Friction opposes ball 1's spin and turns ball 2 the other way, each by mu Q r.
  EXPECT_NEAR(r.g1(1), -mu * q, 1e-10 * q);
  EXPECT_NEAR(r.g2(1), -mu * q, 1e-10 * q);
  for (int k = 2; k <= 3; ++k) {
    EXPECT_NEAR(r.g1(k), 0.0, 1e-12 * q);
    EXPECT_NEAR(r.g2(k), 0.0, 1e-12 * q);
  }
  // The friction force on ball 1 points against its surface motion, normal to the centre line.
  double a[3], b[3];
  inertial(1, r.f1, a);
  inertial(2, r.f2, b);
  const double u[3] = {0.0, -std::sin(th2 / 2 + kPi / 2), std::cos(th2 / 2 + kPi / 2)};
  const double surface[3] = {0.0, -u[2], u[1]};  // x cross u
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(a[k], q * (-mu * surface[k] - u[k]), 1e-9 * q);
    EXPECT_NEAR(a[k] + b[k], 0.0, 1e-12 * q);
  }
}

TEST_F(BallBallTest, UserTractionLawReplacesTheCurve) {
  // The same sliding pair as above with the user law selected: the default law gives no
  // friction, whatever the coefficient curve holds.
  tracprop.rerecoeff = kel::FArray<double, 5>{{0.08, 0.0, 0.0, 0.0, 1.0}};
  tracprop.krrtrac = 1;
  brggeom.nre = 2;
  place(1, 0.0);
  place(2, azimuth_for_gap(-0.003));
  const double spin[3] = {3.0, 0.0, 0.0};
  m3::mv(vecmats.inerttoiaz.at(1, 1, 1), spin, vecmats.reangveli.at(1, 1));
  const Result r = pair(1);
  EXPECT_GT(r.load, 0.0);
  EXPECT_NEAR(r.slip, 3.0, 1e-12);
  EXPECT_EQ(r.power, 0.0);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(r.g1(k), 0.0);
    EXPECT_EQ(r.g2(k), 0.0);
  }
}

TEST_F(BallBallTest, EqualSpinsAboutTheCentreLineGiveNoTraction) {
  tracprop.rerecoeff = kel::FArray<double, 5>{{0.1, 0.0, 0.0, 0.0, 1.0}};
  brggeom.nre = 2;
  // Centres on a line along the second bearing axis, frames aligned with the bearing frame,
  // both balls spinning at 2 about that line: the surfaces do not slide.
  for (int i = 1; i <= 2; ++i) {
    m3::identity(vecmats.inerttoiaz.at(1, 1, i));
    vecmats.regci(1, i) = 0.0;
    vecmats.regci(3, i) = pitch;
    vecmats.reangveli(2, i) = 2.0;
  }
  vecmats.regci(2, 1) = 1.0;
  vecmats.regci(2, 2) = 1.0 - 1.998;
  const Result r = pair(1);
  EXPECT_NEAR(r.load, kq * std::pow(film + 0.002, 1.5), 1e-10);
  EXPECT_EQ(r.slip, 0.0);
  EXPECT_EQ(r.power, 0.0);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(r.g1(k), 0.0);
    EXPECT_EQ(r.g2(k), 0.0);
  }
  // Normal force only, along the centre line (axis 2 of the frame, the last component).
  EXPECT_EQ(r.f1(1), 0.0);
  EXPECT_EQ(r.f1(2), 0.0);
  EXPECT_NEAR(r.f1(3), r.load, 1e-15);
}

// Two touching balls that orbit at different speeds, move radially and spin: the traction of
// the pair takes from the two balls (their forces times their centre velocities, their moments
// times their absolute angular velocities, the orbit included) the friction power it reports.
TEST_F(BallBallTest, TractionTakesTheFrictionPowerFromTheBalls) {
  const double mu = 0.07;
  tracprop.rerecoeff = kel::FArray<double, 5>{{mu, 0.0, 0.0, 0.0, 1.0}};
  const double th2 = azimuth_for_gap(-0.004);
  place(1, 0.0);
  place(2, th2);
  const double orbit[3] = {0.0, 0.31, 0.29}, radial[3] = {0.0, 0.02, -0.01};
  const double spin[3][3] = {{0, 0, 0}, {-1.1, 0.2, 0.05}, {-1.0, -0.1, 0.15}};
  for (int i = 1; i <= 2; ++i) {
    const double th = i == 1 ? 0.0 : th2;
    vecmats.revel(3, i) = orbit[i];
    // Orbit about the bearing axis plus a radial velocity, bearing frame.
    vecmats.reveli(1, i) = 0.0;
    vecmats.reveli(2, i) = -pitch * std::cos(th) * orbit[i] - std::sin(th) * radial[i];
    vecmats.reveli(3, i) = -pitch * std::sin(th) * orbit[i] + std::cos(th) * radial[i];
    for (int c = 1; c <= 3; ++c) vecmats.reangveli(c, i) = spin[i][c - 1];
  }
  // Power of the pair's loads on both balls (element frames are the bearing frame here).
  auto power = [&](const Result& r) {
    double p = 0.0;
    for (int i = 1; i <= 2; ++i) {
      double f[3], w[3];
      inertial(i, i == 1 ? r.f1 : r.f2, f);
      m3::mtv(vecmats.inerttoiaz.at(1, 1, i), vecmats.reangveli.at(1, i), w);
      w[0] += vecmats.revel(3, i);
      const auto& g = i == 1 ? r.g1 : r.g2;
      for (int c = 0; c < 3; ++c) p += f[c] * vecmats.reveli(c + 1, i) + g(c + 1) * w[c];
    }
    return p;
  };
  const Result with = pair(1);
  ASSERT_GT(with.load, 0.0);
  ASSERT_GT(with.power, 0.0);
  tracprop.rerecoeff = kel::FArray<double, 5>{{0.0, 0.0, 0.0, 0.0, 1.0}};
  const Result without = pair(1);
  EXPECT_EQ(without.load, with.load);
  EXPECT_NEAR(power(with) - power(without), -with.power, 1e-12 * with.power);
}

TEST_F(BallBallTest, PairingOfTheBalls) {
  // The last ball pairs with the first.
  brggeom.nre = 3;
  place(1, 0.0);
  place(2, 1.0);
  place(3, 2.0 * kPi - azimuth_for_gap(-0.002));
  Result r = pair(3);
  EXPECT_NEAR(r.gap, -0.002, 1e-12);
  EXPECT_GT(r.load, 0.0);

  // Rollers without cage never touch through this contact.
  brggeom.kbrg = 2;
  r = pair(3);
  EXPECT_EQ(r.gap, 0.0);
  EXPECT_EQ(r.load, 0.0);
  EXPECT_EQ(r.f1(3), 0.0);

  // A single ball has no neighbour: no contact and finite results instead of a pair with
  // itself and no line of centres.
  brggeom.kbrg = 1;
  brggeom.nre = 1;
  r = pair(1);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.gap, 0.0);
  EXPECT_EQ(r.load, 0.0);
  EXPECT_EQ(r.stiffness, 0.0);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(r.f1(k), 0.0);
    EXPECT_EQ(r.f2(k), 0.0);
    EXPECT_EQ(r.g1(k), 0.0);
  }
}

}  // namespace
