// Loads between elements, cage and races gathered by the derivative routine: neighbouring
// balls without cage, cage pockets, their step requests, and the shortened step of the
// integrator.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "contact/ball_ball_contact.h"
#include "contact/pocket_contact.h"
#include "core/derivatives.h"
#include "core/initial_conditions.h"
#include "core/integrators.h"
#include "core/kelto.h"
#include "dynamics_fixture.h"
#include "input/input_reader.h"
#include "input/input_support.h"
#include "input/setup.h"
#include "services/hooks.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/setupe1.h"
#include "state/solutions.h"
#include "state/subx.h"
#include "state/tracprop.h"
#include "state/vecmats.h"

namespace {

using kelb1::work;

constexpr double pitch = 10.0;

// One integrator step from the current state; the time it advanced.
double one_step() {
  errors.ierind = 0;
  const double t0 = genvecs.x(1);
  kelg1::kelg1();
  return genvecs.x(1) - t0;
}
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

TEST_F(CageLoads, PairResultsAreThoseOfTheContact) {
  // Ball 1 spins and is capped at the strain limit against ball 2; ball 3 stays apart.
  const double d = 0.01;
  balls(3, 2, -d);
  constants.srere = 0.5 * kq * std::pow(d, 1.5) / (constants.pi * d / 2.0);
  tracprop.rerecoeff = kel::FArray<double, 5>{{0.07, 0.0, 0.0, 0.0, 1.0}};
  genvecs.x(el(1) + 10) = 2.0;
  genvecs.currstp = 1e-9;
  kelb1::kelb1();
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE("pair " + std::to_string(i));
    int ie = i, code = -1;
    double gap = 0, load = 0, stiff = 0, wear = 0, slip = 0, power = 0;
    kel::FArray<double, 3> f1, f2, g1, g2;
    kelc8(ie, code, gap, load, stiff, wear, slip, power, f1, f2, g1, g2);
    EXPECT_EQ(solutions.idrere(i), code);
    EXPECT_EQ(solutions.rereint(i), gap);
    EXPECT_EQ(solutions.rereload(i), load);
    EXPECT_EQ(solutions.rereslip(i), slip);
    EXPECT_EQ(solutions.reresv(i), power);
  }
  EXPECT_EQ(solutions.idrere(1), 1);
  EXPECT_GT(solutions.reresv(1), 0.0);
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
  const double taken = one_step();
  EXPECT_GT(taken, 0.0);
  EXPECT_LE(taken, h);
  EXPECT_GT(taken, 0.5 * h);
  EXPECT_EQ(errors.ierind, 0);
}

// The example caged ball bearing set up from its input, every ball held, the cage turned
// about the bearing axis against the balls: only the pockets load the balls.
class CagePockets : public kt::DirTest {
 protected:
  void SetUp() override {
    DirTest::SetUp();
    kt::write_file("DATA.txt", kti::join(kti::sample("ball")));
    kela1::kela1();
    kela2::kela2();
    hooks::quasistaticstart = [] {};  // the no-load state of the set-up
    kelto::initialconditions();
    subx.kredof.fill(1);
    errors.ierind = 0;
    genvecs.currstp = 1e-12;  // no step request while setting up
    kelb1::kelb1();
    ASSERT_EQ(setupb1.kreeq, 1);
    ASSERT_EQ(brggeom.ncseg, 1);
    cage_ = 1 + 12 * brggeom.nre;
  }
  // Half the pocket clearance over the pitch radius is about 5.2e-3 rad.
  void turn(double angle) { genvecs.x(cage_ + 7) += angle; }
  int cage_ = 0;
};

TEST_F(CagePockets, PocketForcesOnBallsAndCageBalance) {
  turn(8e-3);
  kelb1::kelb1();
  int loaded = 0;
  double sum[3] = {0, 0, 0};
  for (int i = 1; i <= brggeom.nre; ++i) {
    // The element sums hold only the pocket forces: back into the bearing frame.
    const double az[3] = {work.reforce(1, i), work.reforce(3, i), work.reforce(2, i)};
    double f[3];
    m3::mtv(vecmats.inerttoiaz.at(1, 1, i), az, f);
    for (int c = 0; c < 3; ++c) sum[c] += f[c];
  }
  for (int p = 1; p <= brggeom.npoc(1); ++p) {
    EXPECT_TRUE(std::isfinite(solutions.pocforce(1, p, 1)));
    if (solutions.pocforce(1, p, 1) > 0.0) ++loaded;
  }
  EXPECT_EQ(loaded, brggeom.nre);  // every pocket pushes its ball
  double size = 0;
  for (int c = 1; c <= 3; ++c) size = std::fmax(size, std::fabs(solutions.cageforce(c, 1)));
  for (int c = 1; c <= 3; ++c)
    EXPECT_NEAR(sum[c - 1], -solutions.cageforce(c, 1), 1e-9 * (1 + size)) << c;
}

TEST_F(CagePockets, StiffPocketAsksForAShorterStepAndTheIntegratorTakesIt) {
  turn(5.3e-3);
  genvecs.currstp = 1e-12;
  kelb1::kelb1();
  // Each loaded pocket's stiffness: the slope of the Hertz law of a ball in a cylindrical
  // pocket at the deflection measured from the critical film (the stress limit caps the
  // force, not the stiffness).
  ASSERT_EQ(brggeom.kpoccontype, 1);
  double h = 1e300;
  for (int p = 1; p <= brggeom.npoc(1); ++p) {
    if (!(solutions.pocforce(1, p, 1) > 0.0)) continue;
    const double delta = tracprop.recagefilm - solutions.pocdef(1, p, 1);
    const double k = 1.5 * setupe1.econp(1, 1) * std::sqrt(delta);
    h = std::fmin(h, setupb1.stpcoeff * std::sqrt(brggeom.remass(brggeom.ipocre(p, 1)) / k));
  }
  ASSERT_LT(h, 1e300);
  EXPECT_DOUBLE_EQ(setupb1.stpcoeff, 2.0 * constants.pi / 8.0);
  genvecs.currstp = 10.0 * h;
  genvecs.stpmin = 1e-6 * h;
  genvecs.stpmax = 1e3 * h;
  errors.ierind = 0;
  kelb1::kelb1();
  EXPECT_EQ(errors.ierind, errorcodes::kstpchk);
  EXPECT_NEAR(errors.rarray(1), h, 1e-9 * h);

  genvecs.tol = 1e30;
  const double taken = one_step();
  EXPECT_GT(taken, 0.0);
  EXPECT_LE(taken, h);
}

TEST_F(CagePockets, PocketResultsAreThoseOfTheContact) {
  turn(8e-3);
  genvecs.x(cage_ + 10) += 0.05;  // the cage spins against the balls: the pockets slide
  kelb1::kelb1();
  bool sliding_seen = false;
  for (int p = 1; p <= brggeom.npoc(1); ++p) {
    SCOPED_TRACE("pocket " + std::to_string(p));
    int s = 1, pp = p, j = 1, nsur = brggeom.npocsur(p, 1), ktype = brggeom.kpoccontype;
    kel::FArray<double, 3> cf, rm, cm, conpos;
    double a = 0, b = 0, stiff = 0, force = 0, friction = 0, theta = 0, phi = 0, gap = 0,
           sliding = 0;
    int ipoc = -1, kpoc = -1;
    kele1::kele1(s, pp, j, nsur, ktype, cf, rm, cm, conpos, a, b, stiff, force, friction, theta,
                 phi, gap, sliding, ipoc, kpoc);
    EXPECT_EQ(solutions.ipoc(1, p, 1), ipoc);
    EXPECT_EQ(solutions.kpoc(p, 1), kpoc);
    EXPECT_EQ(solutions.pocforce(1, p, 1), force);
    EXPECT_EQ(solutions.pocdef(1, p, 1), gap);
    EXPECT_DOUBLE_EQ(solutions.pocsv(1, p, 1), std::fabs(friction * sliding));
    EXPECT_DOUBLE_EQ(solutions.pocwr(1, p, 1), std::fabs(sliding * force) * constants.ccagewr);
    EXPECT_EQ(solutions.pocconang(1, 1, p, 1), theta);
    EXPECT_EQ(solutions.pocconang(2, 1, p, 1), phi);
    EXPECT_EQ(solutions.pocconpos(1, 1, p, 1), conpos(1));
    EXPECT_EQ(solutions.pocconpos(2, 1, p, 1), conpos(3));
    EXPECT_EQ(solutions.pocconwidth(1, 1, p, 1), a);
    EXPECT_EQ(solutions.pocconwidth(2, 1, p, 1), b);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(solutions.rrepocps(c, p, 1), setupe1.rrepocp(c));
    if (friction * sliding * force > 0.0) sliding_seen = true;
  }
  EXPECT_TRUE(sliding_seen);
  EXPECT_GT(constants.ccagewr, 0.0);
}

TEST_F(CagePockets, FatalPocketErrorEndsTheEvaluationAtOnce) {
  // An invalid pocket type is fatal at the first pocket: nothing after it is evaluated, not
  // the results of that pocket, nor the guide land, nor the equations of motion.
  ASSERT_GE(brggeom.ngl, 1);
  brggeom.kpoccontype = 7;
  genvecs.y.fill(-3.0);
  solutions.pocforce(1, 1, 1) = -5.0;
  solutions.nlandpts(1, 1) = -6;
  errors.ierind = 0;
  kelb1::kelb1();
  EXPECT_EQ(errors.ierind, errorcodes::kinvcagegeom);
  EXPECT_EQ(errors.iterminate, 1);
  EXPECT_EQ(solutions.pocforce(1, 1, 1), -5.0);
  EXPECT_EQ(solutions.nlandpts(1, 1), -6);
  for (int n = 1; n <= genvecs.neqns; ++n) EXPECT_EQ(genvecs.y(n), -3.0) << n;
}

}  // namespace
