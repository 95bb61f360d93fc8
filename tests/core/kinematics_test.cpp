// Body kinematics from the state vector: element azimuth and element frames, velocities,
// angular velocities, centre offsets, race frames and split-race copies, for every bearing type.
#include <gtest/gtest.h>

#include <cmath>

#include "core/derivatives.h"
#include "dynamics_fixture.h"
#include "services/transformations.h"
#include "state/fatiguecons.h"
#include "state/solutions.h"
#include "state/tmparea.h"

namespace {

constexpr double kPi = 3.141592653589793;

class Kinematics : public kt::DynamicsTest {};

double mat(const double* a, int i, int j) { return a[(i - 1) + 3 * (j - 1)]; }

TEST_F(Kinematics, ElementFramesPositionsAndVelocities) {
  model(1, 2, 0);
  place(1, 0.5, 20.0, 0.0, 0.3);
  place(2, -0.5, 20.0, kPi / 2, 0.3);
  genvecs.x(el(2) + 5) = 0.2;  // dr/dt
  genvecs.x(el(2) + 4) = 0.1;  // dx/dt
  kelb1::posandvels();
  const auto& v = vecmats;
  for (int i = 1; i <= 2; ++i)
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c) {
        EXPECT_DOUBLE_EQ(mat(v.inerttore.at(1, 1, i), r, c), mat(v.inerttoiaz.at(1, 1, i), r, c));
        EXPECT_DOUBLE_EQ(mat(v.retoiaz.at(1, 1, i), r, c), r == c ? 1.0 : 0.0);
      }
  // At theta = 0 the azimuth frame is the bearing frame; at pi/2 the radial axis is -y.
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) EXPECT_NEAR(mat(v.inerttoiaz.at(1, 1, 1), r, c), r == c, 1e-15);
  EXPECT_NEAR(mat(v.inerttoiaz.at(1, 1, 2), 3, 2), -1.0, 1e-15);
  EXPECT_NEAR(mat(v.inerttoiaz.at(1, 1, 2), 3, 3), 0.0, 1e-15);
  EXPECT_NEAR(v.remci(2, 2), -20.0, 1e-13);
  EXPECT_NEAR(v.remci(3, 2), 0.0, 1e-13);
  // Velocity in the bearing frame: radial 0.2 along -y, orbital 20 * 0.3 along -z.
  EXPECT_DOUBLE_EQ(v.reveli(1, 2), 0.1);
  EXPECT_NEAR(v.reveli(2, 2), -0.2, 1e-15);
  EXPECT_NEAR(v.reveli(3, 2), -6.0, 1e-13);
  EXPECT_DOUBLE_EQ(solutions.cenforce(1), 20.0 * 0.09);
}

TEST_F(Kinematics, RatesToAngularVelocity) {
  double w1 = 0.0, w2 = 0.0, w3 = 0.0;
  kelb1::ratetoangvel(w1, w2, w3, 0.7, -1.2);
  EXPECT_EQ(w1, 0.0);
  EXPECT_EQ(w2, 0.0);
  EXPECT_EQ(w3, 0.0);
  w1 = 1.0, w2 = 2.0, w3 = 3.0;
  kelb1::ratetoangvel(w1, w2, w3, 0.0, 0.0);
  EXPECT_EQ(w1, 1.0);
  EXPECT_EQ(w2, 2.0);
  EXPECT_EQ(w3, 3.0);
  // The body angular velocity is the one of the rotating 1-2-3 frame: dT/dt = -[w x] T.
  const double t[3] = {0.4, -0.6, 1.3}, rate[3] = {0.7, -0.2, 0.5}, h = 1e-6;
  double tp[9], tm[9], t0[9];
  kelb2(t[0] + h * rate[0], t[1] + h * rate[1], t[2] + h * rate[2], tp);
  kelb2(t[0] - h * rate[0], t[1] - h * rate[1], t[2] - h * rate[2], tm);
  kelb2(t[0], t[1], t[2], t0);
  // W = -dT/dt T^T is the skew matrix of w.
  double wm[9] = {};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= 3; ++k)
        wm[(i - 1) + 3 * (j - 1)] -= (mat(tp, i, k) - mat(tm, i, k)) / (2 * h) * mat(t0, j, k);
  w1 = rate[0], w2 = rate[1], w3 = rate[2];
  kelb1::ratetoangvel(w1, w2, w3, t[1], t[2]);
  EXPECT_NEAR(w1, mat(wm, 3, 2), 1e-8);
  EXPECT_NEAR(w2, mat(wm, 1, 3), 1e-8);
  EXPECT_NEAR(w3, mat(wm, 2, 1), 1e-8);
}

TEST_F(Kinematics, EulerSecondDerivativesFromBodyAngularAcceleration) {
  // Along a path with rates tdot and second derivatives tddot the body angular velocity
  // changes at the rate angacctorate was given.
  struct Case {
    double t[3], rate[3], alpha[3];
  };
  const Case cases[] = {{{0, 0, 0}, {0, 0, 0}, {1, -2, 3}},
                        {{0.3, -0.5, 1.1}, {2.0, 0.4, -1.5}, {0.2, 0.7, -0.3}},
                        {{-2.0, 1.2, 0.4}, {-0.3, 1.1, 0.8}, {0, 0, 0}}};
  for (const auto& c : cases) {
    double w[3] = {c.rate[0], c.rate[1], c.rate[2]};
    kelb1::ratetoangvel(w[0], w[1], w[2], c.t[1], c.t[2]);
    double a[3] = {c.alpha[0], c.alpha[1], c.alpha[2]};
    kelb1::angacctorate(a, w, c.rate, c.t[1], c.t[2]);
    const double h = 1e-5;
    double wp[3], wm[3];
    for (int sgn = -1; sgn <= 1; sgn += 2) {
      const double tt2 = c.t[1] + sgn * h * c.rate[1] + 0.5 * h * h * a[1];
      const double tt3 = c.t[2] + sgn * h * c.rate[2] + 0.5 * h * h * a[2];
      double r1 = c.rate[0] + sgn * h * a[0], r2 = c.rate[1] + sgn * h * a[1],
             r3 = c.rate[2] + sgn * h * a[2];
      kelb1::ratetoangvel(r1, r2, r3, tt2, tt3);
      double* out = sgn > 0 ? wp : wm;
      out[0] = r1, out[1] = r2, out[2] = r3;
    }
    for (int n = 0; n < 3; ++n) EXPECT_NEAR((wp[n] - wm[n]) / (2 * h), c.alpha[n], 1e-8) << n;
  }
}

TEST_F(Kinematics, GeometricCentreOffsetAndIntegratedAzimuth) {
  model(2, 2, 0);
  place(1, 0.0, 10.0, 7.0);  // azimuth beyond 2 pi
  place(2, 0.0, 10.0, 7.0);
  brggeom.regeocen(3, 2) = 0.5;  // mass centre 0.5 inside the geometric centre, radially
  setupb1.kregc(2) = 1;
  kelb1::posandvels();
  EXPECT_EQ(vecmats.regc(3, 1), 7.0);  // no offset: azimuth as integrated
  EXPECT_NEAR(vecmats.regc(2, 2), 10.5, 1e-13);
  EXPECT_NEAR(vecmats.regc(3, 2), 7.0 - 2 * kPi, 1e-13);
}

TEST_F(Kinematics, RaceRotationFlagsAndSplitRaceCopies) {
  model(1, 3, 1);
  genvecs.x(race(1) + 10) = 0.0;
  genvecs.x(race(2) + 10) = -0.5;
  vecmats.racegc(1, 3) = 99.0;
  kelb1::posandvels();
  EXPECT_EQ(fatiguecons.iracerot(1), 1);
  EXPECT_EQ(fatiguecons.iracerot(2), 2);
  EXPECT_EQ(vecmats.racegc(1, 3), 99.0);  // two race slots: 3 and 4 untouched
  brggeom.nrace = 4;
  genvecs.x(race(2) + 1) = 0.25;
  place(3, 0.0, 10.0, 1.0);
  kelb1::posandvels();
  EXPECT_EQ(vecmats.racegc(1, 4), 0.25);
  EXPECT_EQ(vecmats.raceangvel(1, 4), -0.5);
  EXPECT_EQ(fatiguecons.iracerot(4), 2);
  EXPECT_EQ(fatiguecons.iracerot(3), 1);
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(vecmats.racetoiaz(n, 2, 4, 3), vecmats.racetoiaz(n, 2, 2, 3));
}

// Every bearing type: the element axis leans by its base angle in the element's axial plane
// once the first evaluation has composed the base rotation, and only once.
TEST_F(Kinematics, BaseRotationOfEveryBearingType) {
  const double reax[] = {0.0, 0.0, 0.2, 0.15, -0.1};
  for (int kbrg = 1; kbrg <= 5; ++kbrg) {
    reset_state();
    model(kbrg, 1, 0);
    kelb2(0.0, reax[kbrg - 1], 0.0, brggeom.rebasetran);
    place(1, 0.0, 10.0, 0.8);
    for (int call = 1; call <= 2; ++call) {
      kelb1::kelb1();
      // Element axis (first row of inerttore) in the bearing frame.
      const double* p = vecmats.inerttore.at(1, 1, 1);
      const double ax[3] = {mat(p, 1, 1), mat(p, 1, 2), mat(p, 1, 3)};
      const double a = reax[kbrg - 1];
      EXPECT_NEAR(ax[0], std::cos(a), 1e-14) << kbrg;
      // The lean is along the radial direction (0, -sin 0.8, cos 0.8).
      EXPECT_NEAR(ax[1], std::sin(a) * std::sin(0.8), 1e-14) << kbrg;
      EXPECT_NEAR(ax[2], -std::sin(a) * std::cos(0.8), 1e-14) << kbrg;
    }
  }
}

}  // namespace

namespace {

// The Euler-angle second derivatives are taken at the angles of the state the equations of
// motion see, also when the angles moved after the kinematics of the evaluation.
TEST_F(Kinematics, EulerSecondDerivativesAtTheAnglesOfTheState) {
  model(1, 1, 1);
  place(1, 0.0, 10.0, 0.0);
  const int k = cage(1);
  for (int c = 1; c <= 3; ++c) brggeom.cagemi(c, 1) = 50.0;  // no gyroscopic terms
  const double rate[3] = {2.0, 0.5, -0.7}, moment[3] = {1.0, -2.0, 3.0};
  for (int c = 1; c <= 3; ++c) {
    genvecs.x(k + 9 + c) = rate[c - 1];
    solutions.cagemoment(c, 1) = moment[c - 1];
  }
  struct Case {
    double t2, t3;
  };
  for (const Case& moved : {Case{0.3, -0.4}, Case{0.5, 0.1}, Case{0.0, -0.0}}) {
    genvecs.x(k + 8) = 0.3;
    genvecs.x(k + 9) = -0.4;
    kelb1::posandvels();
    genvecs.x(k + 8) = moved.t2;
    genvecs.x(k + 9) = moved.t3;
    kelb1::equationsofmotion();
    const double* w = vecmats.cageangvel.at(1, 1);
    double a[3] = {moment[0] / 50.0, moment[1] / 50.0, moment[2] / 50.0};
    kelb1::angacctorate(a, w, rate, moved.t2, moved.t3);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(genvecs.y(k + 9 + c), a[c - 1]) << moved.t2 << " " << c;
  }
}

}  // namespace

namespace {

// Every body's frame is exactly the Euler transformation of its state angles, and the sines
// and cosines kept for the equations of motion are those of its own t2 and t3.
TEST_F(Kinematics, FramesAndKeptTiltAreThoseOfEachBodysAngles) {
  model(1, 2, 1);
  place(1, 0.0, 10.0, 0.4);
  place(2, 0.0, 10.0, 2.1);
  const double ang[5][3] = {
      {0.7, -0.2, 0.3}, {-1.4, 0.05, -0.6}, {0.2, 0.0, -0.9}, {2.2, -0.3, 0.0}, {0.0, 0.4, 1.3}};
  const int k[5] = {el(1), el(2), cage(1), race(1), race(2)};
  for (int b = 0; b < 5; ++b)
    for (int n = 0; n < 3; ++n) genvecs.x(k[b] + 7 + n) = ang[b][n];
  kelb1::posandvels();
  const double* frame[5] = {vecmats.rerottran.at(1, 1, 1), vecmats.rerottran.at(1, 1, 2), nullptr,
                            vecmats.racerottran.at(1, 1, 1), vecmats.racerottran.at(1, 1, 2)};
  for (int b = 0; b < 5; ++b) {
    double t[9];
    kelb2(ang[b][0], ang[b][1], ang[b][2], t);
    if (frame[b]) {
      for (int n = 0; n < 9; ++n) EXPECT_EQ(frame[b][n], t[n]) << b << " " << n;
    }
    const double* w = kelb1::work.tilt.at(1, b + 1);
    EXPECT_EQ(w[0], ang[b][1]) << b;
    EXPECT_EQ(w[1], ang[b][2]) << b;
    EXPECT_EQ(w[2], tmparea.rtmp(2)) << b;  // sin t2
    EXPECT_EQ(w[3], tmparea.rtmp(5)) << b;  // cos t2
    EXPECT_EQ(w[4], tmparea.rtmp(3)) << b;  // sin t3
    EXPECT_EQ(w[5], tmparea.rtmp(6)) << b;  // cos t3
  }
}

}  // namespace
