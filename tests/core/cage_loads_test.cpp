// Loads between elements, cage and races gathered by the derivative routine: neighbouring
// balls without cage, their step requests, and the shortened step of the integrator.
#include <gtest/gtest.h>

#include <cmath>

#include "core/derivatives.h"
#include "core/integrators.h"
#include "dynamics_fixture.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/solutions.h"
#include "state/tracprop.h"

namespace {

using kelb1::work;

constexpr double pitch = 10.0;
constexpr double kq = 500.0;  // Hertz constant of two balls

class CageLoads : public kt::DynamicsTest {
 protected:
  // nre balls without cage on the pitch circle; ball i + 1 follows ball i at the azimuth step
  // that leaves the pair with the given gap; the rest spread over the circle.
  void balls(int nre, int ntouching, double gap) {
    model(1, nre, 0);
    constants.qrere(1) = kq;
    constants.srere = 1e12;
    tracprop.rerefilm = 0.0;
    for (int i = 1; i <= parameters::maxRE; ++i) brggeom.rerad(i) = 1.0;
    step_ = 2.0 * std::asin((2.0 + gap) / (2.0 * pitch));
    for (int i = 1; i <= nre; ++i) {
      const double th = i <= ntouching ? (i - 1) * step_ : 2.5 * i;
      place(i, 0.0, pitch, th);
    }
  }
  double step_ = 0.0;
};

TEST_F(CageLoads, NeighbouringBallsPushEachOtherApart) {
  // Balls 1-2 and 2-3 touch with interference d; ball 3 and ball 1 are far apart.
  const double d = 0.01;
  balls(3, 3, -d);
  genvecs.currstp = 1e-9;  // no step request in this test
  kelb1::kelb1();
  const double q = kq * std::pow(d, 1.5);
  EXPECT_NEAR(solutions.rereload(1), q, 1e-9 * q);
  EXPECT_NEAR(solutions.rereload(2), q, 1e-9 * q);
  EXPECT_EQ(solutions.rereload(3), 0.0);
  EXPECT_NEAR(solutions.rereint(1), -d, 1e-12);
  EXPECT_GT(solutions.rereint(3), 1.0);
  // Along the chords: each end ball gets Q sin(step/2) outwards and Q cos(step/2) along the
  // circle away from the middle ball; the middle ball gets both radial parts and no
  // tangential force.
  const double radial = q * std::sin(step_ / 2), tangential = q * std::cos(step_ / 2);
  EXPECT_NEAR(work.reforce(2, 1), radial, 1e-9 * q);
  EXPECT_NEAR(work.reforce(3, 1), tangential, 1e-9 * q);  // negative tangential: backwards
  EXPECT_NEAR(work.reforce(2, 2), 2 * radial, 1e-9 * q);
  EXPECT_NEAR(work.reforce(3, 2), 0.0, 1e-9 * q);
  EXPECT_NEAR(work.reforce(2, 3), radial, 1e-9 * q);
  EXPECT_NEAR(work.reforce(3, 3), -tangential, 1e-9 * q);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(work.reforce(1, i), 0.0, 1e-12);
  // And the equations of motion see them: the middle ball accelerates outwards.
  EXPECT_GT(genvecs.y(el(2) + 5), 0.0);
  // Apart, nothing.
  balls(3, 0, 0.0);
  kelb1::kelb1();
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(solutions.rereload(i), 0.0);
    EXPECT_EQ(work.reforce(2, i), 0.0);
  }
}

TEST_F(CageLoads, WearOfEachBallSumsBothNeighbours) {
  // Ball 1 spins about the bearing axis and slides on both neighbours: 2 (after it) and 3
  // (before it, the pair (3, 1)).
  balls(3, 0, 0.0);
  const double d = 0.01, w = 2.0;
  place(1, 0.0, pitch, 0.0);
  place(2, 0.0, pitch, 2.0 * std::asin((2.0 - d) / (2.0 * pitch)));
  place(3, 0.0, pitch, -2.0 * std::asin((2.0 - d) / (2.0 * pitch)));
  genvecs.x(el(1) + 10) = w;  // rate of the first Euler angle: spin about the element axis
  genvecs.currstp = 1e-9;
  kelb1::kelb1();
  const double q = kq * std::pow(d, 1.5);
  EXPECT_NEAR(solutions.rereslip(1), w, 1e-9);
  EXPECT_NEAR(solutions.rereslip(3), w, 1e-9);
  EXPECT_EQ(solutions.rereload(2), 0.0);
  EXPECT_NEAR(solutions.rerewr(1), 2 * w * q, 1e-8 * q);
  EXPECT_NEAR(solutions.rerewr(2), w * q, 1e-8 * q);
  EXPECT_NEAR(solutions.rerewr(3), w * q, 1e-8 * q);
}

TEST_F(CageLoads, TwoBallsTouchOnceNotTwice) {
  const double d = 0.01;
  balls(2, 2, -d);
  genvecs.currstp = 1e-9;
  kelb1::kelb1();
  const double q = kq * std::pow(d, 1.5);
  EXPECT_NEAR(solutions.rereload(1), q, 1e-9 * q);
  EXPECT_EQ(solutions.rereload(2), 0.0);  // the same contact is not applied a second time
  EXPECT_NEAR(std::hypot(work.reforce(2, 1), work.reforce(3, 1)), q, 1e-9 * q);
  EXPECT_NEAR(std::hypot(work.reforce(2, 2), work.reforce(3, 2)), q, 1e-9 * q);
}

TEST_F(CageLoads, StiffPairAsksForAShorterStep) {
  const double d = 0.01;
  balls(3, 2, -d);
  brggeom.remass(1) = 2.0;
  const double stiffness = 1.5 * kq * std::pow(d, 1.5) / d;
  const double h = 2.0 * constants.pi / 8.0 * std::sqrt(2.0 / stiffness);
  genvecs.currstp = 10.0 * h;
  kelb1::kelb1();
  EXPECT_EQ(errors.ierind, errorcodes::kstpchk);
  EXPECT_NEAR(errors.rarray(1), h, 1e-12 * h);
  // Not when the step is already short enough.
  errors.ierind = 0;
  genvecs.currstp = h;
  kelb1::kelb1();
  EXPECT_EQ(errors.ierind, 0);
}

TEST_F(CageLoads, IntegratorTakesTheShorterStepThePairAsksFor) {
  const double d = 0.01;
  balls(3, 2, -d);
  const double stiffness = 1.5 * kq * std::pow(d, 1.5) / d;
  const double h = 2.0 * constants.pi / 8.0 * std::sqrt(brggeom.remass(1) / stiffness);
  genvecs.intmet = 4;
  genvecs.tol = 1.0e30;  // no truncation retries: only the request shortens the step
  genvecs.stpmin = 1e-9;
  genvecs.stpmax = 1.0;
  genvecs.currstp = 20.0 * h;
  kelb1::kelb1();
  errors.ierind = 0;
  const double t0 = genvecs.x(1);
  kelg1::kelg1();
  const double taken = genvecs.x(1) - t0;
  EXPECT_GT(taken, 0.0);
  EXPECT_LE(taken, h);
  EXPECT_GT(taken, 0.5 * h);
  EXPECT_EQ(errors.ierind, 0);
}

}  // namespace
