// Derivative routine and equations of motion: first-evaluation set-up, element, cage and race
// equations against closed forms, held and prescribed motions, loads, frames, step requests.
#include <gtest/gtest.h>

#include <cmath>

#include "core/derivatives.h"
#include "dynamics_fixture.h"
#include "services/transformations.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/opcond.h"
#include "state/revecs.h"
#include "state/setupa4.h"
#include "state/solutions.h"
#include "state/subx.h"

namespace {

constexpr double kPi = 3.141592653589793;
using kelb1::work;

class Dynamics : public kt::DynamicsTest {};

TEST_F(Dynamics, FirstEvaluationClearsDerivativesAndSetsTimeRate) {
  model(1, 2, 1);
  genvecs.y.fill(7.0);
  kelb1::kelb1();
  EXPECT_EQ(genvecs.y(1), 1.0);
  EXPECT_EQ(genvecs.y(parameters::maxEqns), 0.0);
  EXPECT_EQ(setupb1.initb1, 1);
  EXPECT_DOUBLE_EQ(setupb1.stpcoeff, 2 * kPi / 8);
  EXPECT_EQ(setupa4.mde, 1);
  EXPECT_EQ(setupa4.ib, 2);
  EXPECT_EQ(setupa4.sx(40), 1.0);
  genvecs.y(parameters::maxEqns) = 3.0;
  kelb1::kelb1();
  EXPECT_EQ(genvecs.y(1), 1.0);
  EXPECT_EQ(genvecs.y(parameters::maxEqns), 3.0);  // cleared only once
}

TEST_F(Dynamics, ElementTranslationClosedForms) {
  // Free element at rest; constant orbit; orbit with radial speed; gravity at the top and at
  // 90 degrees. Gravity g along -z.
  struct Case {
    double r, th, thd, rd, g;
    double ax, ar, ath;  // expected accelerations: axial, radial, orbital
  };
  const double g = 0.3;
  const Case cases[] = {{10, 0.4, 0, 0, 0, 0, 0, 0},
                        {10, 0.4, 0.5, 0, 0, 0, 10 * 0.25, 0},
                        {10, 0.4, 0.5, 0.2, 0, 0, 10 * 0.25, -2 * 0.2 * 0.5 / 10},
                        {10, 0.0, 0, 0, g, 0, -g, 0},
                        {10, kPi / 2, 0, 0, g, 0, 0, g / 10}};
  for (const auto& c : cases) {
    reset_state();
    model(1, 1, 0);
    place(1, 0.0, c.r, c.th, c.thd);
    genvecs.x(el(1) + 5) = c.rd;
    opcond.gravityvec(3) = -c.g;
    kelb1::kelb1();
    const int k = el(1);
    EXPECT_NEAR(genvecs.y(k + 4), c.ax, 1e-15);
    EXPECT_NEAR(genvecs.y(k + 5), c.ar, 1e-14);
    EXPECT_NEAR(genvecs.y(k + 6), c.ath, 1e-15);
    EXPECT_EQ(genvecs.y(k + 3), c.thd);
    EXPECT_EQ(genvecs.y(k + 2), c.rd);
  }
}

TEST_F(Dynamics, SymmetricBodiesHaveNoGyroscopicTerms) {
  model(1, 1, 1);
  for (int c = 1; c <= 3; ++c) {
    brggeom.racemi(c, 1) = 300.0;
    brggeom.cagemi(c, 1) = 40.0;
  }
  const int r = race(1), s = cage(1);
  genvecs.x(r + 10) = 1.5, genvecs.x(r + 11) = -0.4, genvecs.x(r + 12) = 0.9;
  genvecs.x(s + 10) = 0.7, genvecs.x(s + 11) = 0.3, genvecs.x(s + 12) = -0.2;
  kelb1::kelb1();
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(subx.raceangacc(c, 1), 0.0);
    EXPECT_EQ(subx.cageangacc(c, 1), 0.0);
  }
}

TEST_F(Dynamics, RigidBodiesUnderConstantLoadAndGravity) {
  // Races under the applied load (the outer race carries minus the load) and a cage under
  // gravity follow x = v0 t + a t^2 / 2, which the fourth-order steps integrate exactly.
  model(1, 1, 1);
  place(1, 0.0, 10.0, 0.0);
  opcond.appload(1) = 2.0, opcond.appload(3) = -1.0;
  opcond.appmoment(1) = 3.0;
  opcond.gravityvec(2) = -0.5;
  subx.kredof.fill(1);
  genvecs.x(cage(1) + 6) = 0.25;  // vz
  const double t = 0.8;
  rk4(16, t / 16);
  const double m1 = brggeom.racemass(1), m2 = brggeom.racemass(2), mc = brggeom.cagemass(1);
  EXPECT_NEAR(genvecs.x(race(1) + 1), -2.0 / m1 * t * t / 2, 1e-14);
  EXPECT_NEAR(genvecs.x(race(2) + 1), 2.0 / m2 * t * t / 2, 1e-14);
  EXPECT_NEAR(genvecs.x(race(2) + 2), -0.5 * t * t / 2, 1e-14);
  EXPECT_NEAR(genvecs.x(race(1) + 3), 1.0 / m1 * t * t / 2, 1e-14);
  EXPECT_NEAR(genvecs.x(cage(1) + 2), -0.5 * t * t / 2, 1e-14);
  EXPECT_NEAR(genvecs.x(cage(1) + 3), 0.25 * t, 1e-14);
  EXPECT_NEAR(genvecs.x(cage(1) + 5), -0.5 * t, 1e-14);
  EXPECT_NEAR(genvecs.x(1), t, 1e-14);
  // The applied moment about y turns the inner race about its second axis.
  const double i2 = brggeom.racemi(2, 2);
  EXPECT_NEAR(genvecs.x(race(2) + 8), 3.0 / i2 * t * t / 2, 1e-12);
  EXPECT_NEAR(genvecs.x(race(1) + 8), -3.0 / brggeom.racemi(2, 1) * t * t / 2, 1e-12);
  EXPECT_DOUBLE_EQ(solutions.raceappforce(3, 1), 1.0);
  EXPECT_DOUBLE_EQ(solutions.raceappmoment(2, 2), 3.0);
  EXPECT_EQ(solutions.raceappmoment(1, 1), 0.0);
  (void)mc;
}

TEST_F(Dynamics, ElementFlagsHoldTheirComponents) {
  for (int held = 1; held <= 6; ++held) {
    reset_state();
    model(3, 1, 0);
    place(1, 0.0, 10.0, 0.3, 0.4);
    const int k = el(1);
    genvecs.x(k + 10) = 2.0, genvecs.x(k + 11) = 0.1;
    brggeom.remi(1, 1) = 0.2;  // a roller: axis 1 differs from the transverse axes
    subx.refx(1, 1) = 1.0, subx.refx(2, 1) = 0.5, subx.refx(3, 1) = -2.0;
    subx.remx(1, 1) = 0.3, subx.remx(2, 1) = -0.2, subx.remx(3, 1) = 0.1;
    kelb1::kelb1();
    double free[12];
    for (int n = 0; n < 12; ++n) free[n] = genvecs.y(k + 1 + n);
    subx.kredof(held) = 1;
    setupb1.initb1 = 0;
    genvecs.y.fill(0.0);
    kelb1::kelb1();
    if (held <= 3) {
      EXPECT_EQ(genvecs.y(k + 3 + held), 0.0) << held;
      EXPECT_NE(free[2 + held], 0.0) << held;
    } else {
      // A held rotation has zero body angular acceleration about that axis; the Euler
      // second derivatives keep their rate terms: at zero angles with rates (2, 0.1, 0)
      // these are 0, 0 and -2 * 0.1.
      const double rateterm[3] = {0.0, 0.0, -0.2};
      EXPECT_NE(free[8 + held - 3], rateterm[held - 4]);
      EXPECT_NEAR(genvecs.y(k + 9 + held - 3), rateterm[held - 4], 1e-15) << held;
    }
  }
}

TEST_F(Dynamics, AllSixElementFlagsSkipTheElementLoop) {
  model(1, 2, 0);
  place(1, 0.0, 10.0, 0.0, 0.2);
  place(2, 0.0, 10.0, kPi, 0.2);
  subx.kredof.fill(1);
  subx.refx(1, 1) = 5.0;
  kelb1::kelb1();
  EXPECT_EQ(setupb1.kreeq, 1);
  revecs.ire = 0;
  kelb1::kelb1();
  EXPECT_EQ(revecs.ire, 0);  // no element visited
  EXPECT_EQ(work.reforce(1, 1), 0.0);
  for (int e = 4; e <= 6; ++e) EXPECT_EQ(genvecs.y(el(1) + e), 0.0);
  subx.kredof(6) = 0;
  setupb1.initb1 = 0;
  kelb1::kelb1();
  EXPECT_EQ(revecs.ire, 2);
  EXPECT_EQ(work.reforce(1, 1), 5.0);
}

TEST_F(Dynamics, PrescribedRaceTranslationComputesBackItsLoad) {
  // The orbiting frame gives the races an internal load; a prescribed race translation with
  // zero acceleration and no gravity needs the opposite external force.
  model(1, 1, 0);
  place(1, 0.0, 10.0, 0.0);
  options.krotframe = 1;
  opcond.brgangvel = 0.3;
  opcond.brgorbitrad = 50.0;
  opcond.brgloadfrac(1) = 0.4, opcond.brgloadfrac(2) = 0.6;
  options.kfd.fill(1);
  kelb1::kelb1();
  for (int k = 1; k <= 2; ++k)
    for (int c = 1; c <= 3; ++c) {
      EXPECT_DOUBLE_EQ(solutions.raceappforce(c, k), -solutions.raceforce(c, k));
      EXPECT_EQ(genvecs.y(race(k) + 3 + c), 0.0);
    }
  EXPECT_NE(solutions.raceforce(3, 2), 0.0);
  // With gravity and a prescribed acceleration: F = M (a - g) - internal force.
  opcond.gravityvec(3) = -0.2;
  subx.raceacc(3, 2) = 0.05;
  kelb1::kelb1();
  const double m2 = brggeom.racemass(2);
  const double ca = std::cos(opcond.brgangpos);
  EXPECT_NEAR(solutions.raceappforce(3, 2), m2 * (0.05 - ca * -0.2) - solutions.raceforce(3, 2),
              1e-13);
  EXPECT_EQ(genvecs.y(race(2) + 6), 0.05);
}

TEST_F(Dynamics, PrescribedRaceRotationComputesBackItsMoment) {
  model(1, 1, 0);
  place(1, 0.0, 10.0, 0.0);
  options.kmd.fill(1);
  const int r = race(2);
  genvecs.x(r + 10) = 1.5, genvecs.x(r + 11) = -0.4, genvecs.x(r + 12) = 0.9;
  subx.raceangacc(1, 2) = 0.1, subx.raceangacc(2, 2) = -0.3, subx.raceangacc(3, 2) = 0.2;
  kelb1::kelb1();
  const double w[3] = {1.5, -0.4, 0.9};
  const double* mi = brggeom.racemi.at(1, 2);
  const double g[3] = {(mi[1] - mi[2]) * w[1] * w[2], (mi[2] - mi[0]) * w[2] * w[0],
                       (mi[0] - mi[1]) * w[0] * w[1]};
  for (int c = 1; c <= 3; ++c)
    EXPECT_NEAR(solutions.raceappmoment(c, 2), mi[c - 1] * subx.raceangacc(c, 2) - g[c - 1], 1e-11);
  // At zero angles the Euler second derivatives are the angular accelerations plus rate terms.
  EXPECT_NEAR(genvecs.y(r + 10), 0.1 - w[1] * w[2], 1e-14);
  EXPECT_NEAR(genvecs.y(r + 11), -0.3 + w[2] * w[0], 1e-14);
  EXPECT_NEAR(genvecs.y(r + 12), 0.2 - w[0] * w[1], 1e-14);
}

TEST_F(Dynamics, HeldRaceComponentsStayZero) {
  model(1, 1, 0);
  place(1, 0.0, 10.0, 0.0);
  opcond.appload.fill(4.0);
  opcond.appmoment.fill(2.0);
  for (int c = 1; c <= 6; ++c) subx.kracedof(c, 2) = 1;
  kelb1::kelb1();
  kelb1::kelb1();
  for (int n = 4; n <= 6; ++n) EXPECT_EQ(genvecs.y(race(2) + n), 0.0);
  for (int n = 10; n <= 12; ++n) EXPECT_EQ(genvecs.y(race(2) + n), 0.0);
  EXPECT_NE(genvecs.y(race(1) + 4), 0.0);
}

TEST_F(Dynamics, ModeTwoPrescribesEveryRaceComponent) {
  model(1, 1, 0);
  place(1, 0.0, 10.0, 0.0);
  options.mode = 2;
  kelb1::kelb1();
  for (int c = 1; c <= 6; ++c) {
    EXPECT_EQ(work.kfdi(c), 1);
    EXPECT_EQ(work.kmdi(c), 1);
  }
  EXPECT_EQ(setupa4.kfq, 0);
  options.mode = 0;
  options.kfd(2) = 1;
  kelb1::kelb1();
  EXPECT_EQ(work.kfdi(2), 1);
  EXPECT_EQ(work.kfdi(1), 0);
  EXPECT_EQ(setupa4.kfq, 1);
}

TEST_F(Dynamics, ModeTwoCountsTheUserRaceLoadOnce) {
  model(1, 1, 0);
  place(1, 0.0, 10.0, 0.0);
  options.mode = 2;
  subx.jcm(1) = 1;
  subx.racefx(1, 2) = 5.0;
  subx.kracedof(1, 2) = 1;  // held: the external force stays as gathered
  opcond.appload(1) = 10.0;
  for (int call = 1; call <= 3; ++call) {
    kelb1::kelb1();
    EXPECT_EQ(opcond.appload(1), 10.0);
    EXPECT_EQ(solutions.raceappforce(1, 2), 15.0) << call;
  }
}

TEST_F(Dynamics, UserLoadsOnRacesAndCage) {
  model(1, 1, 1);
  place(1, 0.0, 10.0, 0.0);
  constants.stime = 2.0e-4;
  genvecs.x(1) = 3.0;
  subx.jcm(1) = 1;
  genvecs.x(race(1) + 7) = 0.5;  // race 1 turned about the axis by 0.5
  subx.racefx(2, 1) = 1.0;
  subx.racemx(2, 1) = 1.0;  // bearing-frame moment about y
  subx.cagefx(3, 1) = -2.0;
  kelb1::kelb1();
  EXPECT_DOUBLE_EQ(subx.dimlesstime, 3.0);
  EXPECT_DOUBLE_EQ(subx.dimtime, 6.0e-4);
  EXPECT_DOUBLE_EQ(solutions.raceappforce(2, 1), 1.0);
  EXPECT_NEAR(solutions.raceappmoment(2, 1), std::cos(0.5), 1e-15);
  EXPECT_NEAR(solutions.raceappmoment(3, 1), -std::sin(0.5), 1e-15);
  EXPECT_DOUBLE_EQ(genvecs.y(cage(1) + 6), -2.0 / brggeom.cagemass(1));
  EXPECT_EQ(setupb1.kload, 0);
}

TEST_F(Dynamics, AppliedLoadSigns) {
  model(1, 1, 0);
  place(1, 0.0, 10.0, 0.0);
  opcond.appload(3) = 1.0;
  opcond.appmoment(1) = 1.0;
  genvecs.x(1) = 2.0;
  kelb1::kelb1();
  EXPECT_EQ(subx.dimlesstime, 0.0);  // an inactive user routine is not called
  EXPECT_EQ(solutions.raceappforce(3, 1), -1.0);
  EXPECT_EQ(solutions.raceappforce(3, 2), 1.0);
  EXPECT_EQ(solutions.raceappmoment(2, 1), -1.0);
  EXPECT_EQ(solutions.raceappmoment(2, 2), 1.0);
}

TEST_F(Dynamics, SimpleLoadFlag) {
  struct Case {
    int kbrg, mode;
    double radial;
    int kvarload, expect;
  };
  const Case cases[] = {{1, 1, 0.0, 0, 1},
                        {1, 1, 0.5, 0, 0},
                        {2, 1, 0.0, 0, 0},
                        {1, 0, 0.0, 0, 0},
                        {1, 1, 0.0, 2, 0}};
  for (const auto& c : cases) {
    reset_state();
    model(c.kbrg, 1, 0);
    place(1, 0.0, 10.0, 0.0);
    options.mode = c.mode;
    opcond.appload(1) = 3.0;
    opcond.appload(2) = c.radial;
    options.kvarload = c.kvarload;
    kelb1::kelb1();
    EXPECT_EQ(setupb1.kload, c.expect) << c.kbrg << c.mode << c.radial << c.kvarload;
  }
}

TEST_F(Dynamics, OrbitingFrameAccelerations) {
  model(1, 1, 1);
  const double th = 0.7, r = 12.0, thd = 0.4, rd = 0.1;
  place(1, 0.0, r, th, thd);
  genvecs.x(el(1) + 5) = rd;
  genvecs.x(cage(1) + 2) = 0.3, genvecs.x(cage(1) + 3) = -0.2;
  genvecs.x(cage(1) + 5) = 0.05, genvecs.x(cage(1) + 6) = 0.02;
  genvecs.x(race(2) + 3) = 0.1;
  genvecs.x(1) = 2.0;
  options.krotframe = 1;
  const double w = 0.3, R = 40.0, phi0 = 0.2;
  opcond.brgangvel = w;
  opcond.brgorbitrad = R;
  opcond.brgangposi = phi0;
  opcond.brgloadfrac(1) = 0.25, opcond.brgloadfrac(2) = 0.75;
  opcond.gravityvec(3) = -1.0;
  kelb1::kelb1();
  const double phi = 2.0 * w + phi0;
  EXPECT_DOUBLE_EQ(opcond.brgangpos, phi);
  EXPECT_NEAR(work.gacc(2), -std::sin(phi), 1e-15);
  EXPECT_NEAR(work.gacc(3), -std::cos(phi), 1e-15);
  // Element: a = w^2 (y, z + R) + 2 w (vz, -vy), turned into radial and tangential parts.
  const double y = -r * std::sin(th), z = r * std::cos(th);
  const double vy = -std::sin(th) * rd - std::cos(th) * r * thd;
  const double vz = std::cos(th) * rd - std::sin(th) * r * thd;
  const double ay = w * w * y + 2 * w * vz, az = w * w * (z + R) - 2 * w * vy;
  const double radial = -std::sin(th) * ay + std::cos(th) * az;
  const double tangential = -std::cos(th) * ay - std::sin(th) * az;
  EXPECT_EQ(solutions.remff(1, 1), 0.0);
  EXPECT_NEAR(solutions.remff(2, 1), radial, 1e-13);
  EXPECT_NEAR(solutions.remff(3, 1), tangential, 1e-13);
  const double mc = brggeom.cagemass(1);
  EXPECT_NEAR(solutions.cagemff(2, 1), mc * (w * w * 0.3 + 2 * w * 0.02), 1e-14);
  EXPECT_NEAR(solutions.cagemff(3, 1), mc * (w * w * (-0.2 + R) - 2 * w * 0.05), 1e-13);
  EXPECT_NEAR(solutions.cageforce(3, 1), solutions.cagemff(3, 1), 1e-13);
  const double fz = 0.75 * brggeom.racemass(2) * w * w * (0.1 + R) -
                    0.25 * brggeom.racemass(1) * w * w * R;
  EXPECT_NEAR(solutions.racemff(3, 2), fz, 1e-12);
  EXPECT_NEAR(solutions.racemff(3, 1), -fz, 1e-12);
  // Without orbital speed no frame load, gravity turned by the initial orbit angle.
  opcond.brgangvel = 0.0;
  kelb1::kelb1();
  EXPECT_EQ(solutions.remff(2, 1), 0.0);
  EXPECT_EQ(solutions.cagemff(3, 1), 0.0);
  EXPECT_EQ(solutions.racemff(3, 2), 0.0);
  EXPECT_NEAR(work.gacc(3), -std::cos(phi0), 1e-15);
}

TEST_F(Dynamics, LoadAndSpeedVariations) {
  model(1, 1, 0);
  place(1, 0.0, 10.0, 0.0);
  options.kfd.fill(1);
  // Rotating load: pulled back to the reference centre.
  options.kvarload = 1;
  opcond.rotloadrpm(2) = 0.5;
  opcond.statpos(2, 2) = 0.1;
  genvecs.x(race(2) + 2) = 0.1;
  genvecs.x(race(2) + 3) = 0.04;
  kelb1::kelb1();
  EXPECT_DOUBLE_EQ(subx.raceacc(2, 2), 0.0);
  EXPECT_DOUBLE_EQ(subx.raceacc(3, 2), -0.25 * 0.04);
  EXPECT_DOUBLE_EQ(genvecs.y(race(2) + 6), -0.25 * 0.04);
  // Vibration.
  options.kvarload = 2;
  genvecs.x(1) = 0.3;
  opcond.racevibfreq(1) = 2.0;
  opcond.raceaccamp(1, 1) = 0.7;
  kelb1::kelb1();
  EXPECT_DOUBLE_EQ(subx.raceacc(1, 1), std::sin(0.6) * 0.7);
  // Constant angular acceleration inside its window, ends included.
  options.kvarload = 0;
  options.kvarspeed = 1;
  options.kmd.fill(1);
  opcond.raceangaccx(2) = 0.02;
  opcond.starttime(2) = 1.0, opcond.endtime(2) = 2.0;
  const double times[] = {0.99, 1.0, 1.5, 2.0, 2.01};
  const double expect[] = {0.0, 0.02, 0.02, 0.02, 0.0};
  for (int n = 0; n < 5; ++n) {
    genvecs.x(1) = times[n];
    kelb1::kelb1();
    EXPECT_EQ(subx.raceangacc(1, 2), expect[n]) << times[n];
    EXPECT_EQ(genvecs.y(race(2) + 10), expect[n]);
  }
  // Sinusoidal speed.
  options.kvarspeed = 2;
  opcond.racespeedamp(1) = 0.5, opcond.racespeedfreq(1) = 3.0;
  genvecs.x(1) = 0.2;
  kelb1::kelb1();
  EXPECT_DOUBLE_EQ(subx.raceangacc(1, 1), 0.5 * 3.0 * std::cos(0.6));
  // A variation does nothing to an integrated component: the computed value replaces it.
  options.kvarspeed = 0;
  options.kvarload = 1;
  options.kfd.fill(0);
  kelb1::kelb1();
  EXPECT_EQ(subx.raceacc(3, 2), 0.0);
  EXPECT_EQ(genvecs.y(race(2) + 6), 0.0);
}

TEST_F(Dynamics, UnloadedRollerIsPlacedAndHeld) {
  struct Case {
    int kbrg;
    double load1, load2, flange;
    bool placed;
  };
  const Case cases[] = {{2, 0.0, 0.0, 0.0, true},  {2, 1.0, 1.0, 0.0, false},
                        {4, 1.0, 1.0, 0.0, true},  {4, 1.0, 1.0, 0.5, false},
                        {1, 0.0, 0.0, 0.0, false}, {4, 1.0, 0.001, 0.5, true}};
  for (const auto& c : cases) {
    reset_state();
    model(c.kbrg, 1, 0);
    place(1, 0.3, 10.0, 0.2, 0.1);
    const int k = el(1);
    genvecs.x(k + 4) = 0.01, genvecs.x(k + 5) = 0.02;
    genvecs.x(k + 8) = 0.001, genvecs.x(k + 9) = -0.002;
    genvecs.x(k + 11) = 0.5, genvecs.x(k + 12) = 0.6;
    genvecs.qfac = 0.01;
    subx.refx(1, 1) = 1.0;
    solutions.conload(1, 1) = c.load1;
    solutions.conload(2, 1) = c.load2;
    solutions.flngforce(1, 1) = c.flange;
    kelb1::kelb1();
    if (c.placed) {
      EXPECT_EQ(genvecs.x(k + 8), 0.0);
      EXPECT_EQ(genvecs.x(k + 9), 0.0);
      EXPECT_EQ(genvecs.x(k + 4), 0.0);
      EXPECT_EQ(genvecs.x(k + 12), 0.0);
      EXPECT_EQ(genvecs.y(k + 4), 0.0);  // held axially despite the user force
      EXPECT_EQ(work.kredof(1, 1) + work.kredof(2, 1) + work.kredof(5, 1) + work.kredof(6, 1), 4);
      EXPECT_EQ(work.kredof(3, 1) + work.kredof(4, 1), 0);
    } else {
      EXPECT_EQ(genvecs.x(k + 8), 0.001) << c.kbrg;
      EXPECT_EQ(genvecs.y(k + 4), 1.0);
    }
  }
}

TEST_F(Dynamics, StepRequestKeepsTheSmallestStep) {
  model(1, 1, 0);
  place(1, 0.0, 10.0, 0.0);
  kelb1::kelb1();
  const double h0 = genvecs.currstp, m = 2.0;
  auto stiffness = [&](double h) { return m * std::pow(setupb1.stpcoeff / h, 2); };
  for (int order = 0; order < 2; ++order) {
    errors.ierind = 0;
    const double a = order == 0 ? 0.4 : 0.3, b = order == 0 ? 0.3 : 0.4;
    kelb1::steprequest(m, stiffness(a * h0));
    kelb1::steprequest(m, stiffness(b * h0));
    EXPECT_EQ(errors.ierind, errorcodes::kstpchk);
    EXPECT_NEAR(errors.rarray(1), 0.3 * h0, 1e-15);
  }
  // A pending non-fatal code gives way to the request.
  errors.ierind = 115;
  kelb1::steprequest(m, stiffness(0.5 * h0));
  EXPECT_EQ(errors.ierind, errorcodes::kstpchk);
  EXPECT_NEAR(errors.rarray(1), 0.5 * h0, 1e-15);
  // No request: step not below currstp, not above stpmin, or no stiffness.
  errors.ierind = 0;
  errors.rarray(1) = -1.0;
  kelb1::steprequest(m, m * std::pow(setupb1.stpcoeff / h0, 2) * (1 - 1e-15));
  kelb1::steprequest(m, stiffness(genvecs.stpmin));
  kelb1::steprequest(m, stiffness(0.5 * genvecs.stpmin));
  kelb1::steprequest(m, 0.0);
  EXPECT_EQ(errors.ierind, 0);
  EXPECT_EQ(errors.rarray(1), -1.0);
}

// A ball spinning about its radial axis while it orbits: the azimuth frame that carries its
// Euler angles turns with the orbit, so keeping the spin radial takes the gyroscopic moment
// I w W about the negative tangential axis; without it the spin keeps its direction in space.
TEST_F(Dynamics, GyroscopicMomentOfAnOrbitingSpinningBall) {
  model(1, 1, 0);
  const double inertia = 0.4, spin = 30.0, orbit = 0.5;
  place(1, 0.0, 10.0, 0.0, orbit);
  genvecs.x(el(1) + 12) = spin;  // spin about the third (radial) axis
  subx.kredof(2) = 1;            // radius held: a steady orbit
  kelb1::kelb1();
  EXPECT_NEAR(solutions.gymoment(1), -inertia * spin * orbit, 1e-13);
  EXPECT_NEAR(genvecs.y(el(1) + 11), orbit * spin, 1e-12);  // relative precession
  EXPECT_NEAR(genvecs.y(el(1) + 10), 0.0, 1e-12);
  EXPECT_NEAR(genvecs.y(el(1) + 12), 0.0, 1e-12);
  subx.remx(2, 1) = -inertia * spin * orbit;
  kelb1::kelb1();
  for (int n = 10; n <= 12; ++n) EXPECT_NEAR(genvecs.y(el(1) + n), 0.0, 1e-12) << n;
}

// Torque-free bodies keep their angular momentum in space and their kinetic energy: a race
// (Euler angles from the bearing frame) and an orbiting asymmetric roller (Euler angles from
// its turning azimuth frame). Fourth-order steps: the drift falls as h^4.
TEST_F(Dynamics, TorqueFreeBodiesConserveAngularMomentumAndEnergy) {
  auto momentum = [](const double* tofr, const double* mi, const double* w, double* h) {
    const double hb[3] = {mi[0] * w[0], mi[1] * w[1], mi[2] * w[2]};
    for (int i = 0; i < 3; ++i)
      h[i] = tofr[3 * i] * hb[0] + tofr[3 * i + 1] * hb[1] + tofr[3 * i + 2] * hb[2];
  };
  auto state = [&](double* h, double& e) {
    kelb1::posandvels();
    momentum(vecmats.inerttorace.at(1, 1, 2), brggeom.racemi.at(1, 2), vecmats.raceangvel.at(1, 2),
             h);
    const double* w = vecmats.raceangvel.at(1, 2);
    const double* mi = brggeom.racemi.at(1, 2);
    e = 0.5 * (mi[0] * w[0] * w[0] + mi[1] * w[1] * w[1] + mi[2] * w[2] * w[2]);
    // Roller: absolute angular velocity = relative + orbital rate about the bearing axis.
    const double* p = vecmats.inerttore.at(1, 1, 1);
    const double* wr = vecmats.reangvel.at(1, 1);
    const double thd = vecmats.revel(3, 1);
    const double wa[3] = {wr[0] + thd * p[0], wr[1] + thd * p[1], wr[2] + thd * p[2]};
    momentum(p, brggeom.remi.at(1, 1), wa, h + 3);
    const double* ri = brggeom.remi.at(1, 1);
    e += 0.5 * (ri[0] * wa[0] * wa[0] + ri[1] * wa[1] * wa[1] + ri[2] * wa[2] * wa[2]);
  };
  double drift[2];
  for (int run = 0; run < 2; ++run) {
    reset_state();
    model(3, 1, 0);
    brggeom.racemi(1, 2) = 1.0, brggeom.racemi(2, 2) = 2.0, brggeom.racemi(3, 2) = 3.0;
    brggeom.remi(1, 1) = 0.3, brggeom.remi(2, 1) = 0.5, brggeom.remi(3, 1) = 0.6;
    place(1, 0.0, 10.0, 0.0, 0.8);
    subx.kredof(2) = 1;
    const int r = race(2), k = el(1);
    genvecs.x(r + 10) = 1.0, genvecs.x(r + 11) = 0.2, genvecs.x(r + 12) = 0.1;
    genvecs.x(k + 10) = 3.0, genvecs.x(k + 11) = 0.3, genvecs.x(k + 12) = -0.2;
    double h0[6], e0;
    kelb1::kelb1();
    state(h0, e0);
    const int steps = run == 0 ? 400 : 800;
    rk4(steps, 4.0 / steps);
    double h1[6], e1;
    state(h1, e1);
    double d = std::fabs(e1 - e0) / e0;
    for (int n = 0; n < 6; ++n) d = std::max(d, std::fabs(h1[n] - h0[n]));
    EXPECT_LT(d, 1e-6) << run;
    EXPECT_GT(std::fabs(genvecs.x(k + 8)) + std::fabs(genvecs.x(k + 9)), 0.05);  // it tumbles
    drift[run] = d;
  }
  EXPECT_GT(drift[0] / drift[1], 10.0);  // fourth order: about 16
}

}  // namespace

namespace {

// The quasi-static placement (modes 1 and 2, and an unloaded roller) leaves the element's
// misalignment rotation without the base rotation; the frames of the next evaluation must
// still carry the base rotation exactly once.
TEST_F(Dynamics, PlacedElementsKeepTheirBaseRotationOnce) {
  for (int mode : {0, 1, 2}) {
    reset_state();
    model(mode == 0 ? 2 : 3, 1, 0);
    kelb2(0.0, 0.2, 0.0, brggeom.rebasetran);
    opcond.remis(1, 1) = 0.01, opcond.remis(2, 1) = -0.02;
    kelb2(0.0, 0.01, -0.02, vecmats.remistran.at(1, 1, 1));  // as the initial solution left it
    place(1, 0.0, 10.0, 0.0);
    options.mode = mode;
    double expect[9], m0[9];
    kelb2(0.0, 0.01, -0.02, m0);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        expect[i + 3 * j] = 0.0;
        for (int k = 0; k < 3; ++k)
          expect[i + 3 * j] += m0[i + 3 * k] * brggeom.rebasetran.v[k + 3 * j];
      }
    for (int call = 1; call <= 3; ++call) {
      kelb1::kelb1();
      for (int n = 0; n < 9; ++n)
        EXPECT_NEAR(vecmats.remistran.v[n], expect[n], 1e-15) << mode << " " << call << " " << n;
    }
  }
}

}  // namespace

namespace {

// Mode 1: every element is placed by the quasi-static solver on every evaluation, except for
// a ball bearing under a purely axial load, whose last placement stands.
TEST_F(Dynamics, ModeOnePlacesElementsUnlessTheLoadIsSimple) {
  for (double radial : {0.0, 0.5}) {
    reset_state();
    model(1, 2, 0);
    place(1, 0.0, 10.0, 0.0);
    place(2, 0.0, 10.0, kPi);
    options.mode = 1;
    opcond.appload(1) = 2.0;
    opcond.appload(2) = radial;
    kelb1::kelb1();
    opcond.remis(1, 2) = 0.03;  // a new misalignment the solver would build the frame from
    kelb1::kelb1();
    const bool placed = vecmats.remistran(3, 1, 2) != 0.0;
    EXPECT_EQ(placed, radial != 0.0);
    EXPECT_EQ(setupb1.kload, radial == 0.0 ? 1 : 0);
  }
}

}  // namespace

namespace {

// A torque-free ball whose orbit speeds up: its angular velocity in space stays what it was,
// so its spin relative to the turning azimuth frame falls by exactly the orbital speed gained.
// The ball swings about the bottom of a held orbit radius under gravity along -z.
TEST_F(Dynamics, OrbitalAccelerationLeavesTheAbsoluteSpinOfABallAlone) {
  model(1, 1, 0);
  const double g = 0.3, r = 10.0, spin = 2.0;
  place(1, 0.0, r, kPi / 2);
  const int k = el(1);
  genvecs.x(k + 10) = spin;  // spin about the bearing axis
  opcond.gravityvec(3) = -g;
  subx.kredof(2) = 1;
  kelb1::kelb1();
  EXPECT_NEAR(genvecs.y(k + 6), g / r, 1e-15);    // the orbit speeds up
  EXPECT_NEAR(genvecs.y(k + 10), -g / r, 1e-15);  // the relative spin slows down as much
  rk4(200, 0.05);
  EXPECT_GT(std::fabs(genvecs.x(k + 6)), 0.1);
  EXPECT_NEAR(genvecs.x(k + 10) + genvecs.x(k + 6), spin, 1e-12);
  EXPECT_NEAR(genvecs.x(k + 11), 0.0, 1e-15);
  EXPECT_NEAR(genvecs.x(k + 12), 0.0, 1e-15);
}

// The user moment on an element is given in its azimuth frame; Euler's equations take it in
// the element's principal axes. A roller turned by 0.5 about its own axis sees a moment along
// the azimuth frame's second axis as (0, cos 0.5, -sin 0.5).
TEST_F(Dynamics, UserElementMomentTurnedIntoElementAxes) {
  model(2, 1, 0);
  place(1, 0.0, 10.0, 1.1);
  genvecs.x(el(1) + 7) = 0.5;
  subx.remx(2, 1) = 1.0;
  kelb1::kelb1();
  EXPECT_NEAR(work.remoment(1, 1), 0.0, 1e-15);
  EXPECT_NEAR(work.remoment(2, 1), std::cos(0.5), 1e-15);
  EXPECT_NEAR(work.remoment(3, 1), -std::sin(0.5), 1e-15);
}

}  // namespace

namespace {

// The applied moments act about the bearing's y and z axes whatever angle a spinning race has
// turned through: turned back into the bearing frame, the external moment on the inner race
// is (0, My, Mz) and on the outer race its opposite, at every race angle and tilt.
TEST_F(Dynamics, AppliedMomentStaysFixedInTheBearingFrameWhileTheRaceTurns) {
  model(1, 1, 0);
  place(1, 0.0, 10.0, 0.0);
  opcond.appmoment(1) = 1.0;
  opcond.appmoment(2) = -0.5;
  for (double t1 : {0.0, 0.7, kPi / 2, 2.0}) {
    for (int k = 1; k <= 2; ++k) {
      genvecs.x(race(k) + 7) = t1;
      genvecs.x(race(k) + 8) = 0.01 * k;
      genvecs.x(race(k) + 10) = 3.0;  // spinning
    }
    kelb1::kelb1();
    for (int k = 1; k <= 2; ++k) {
      double m[3];
      m3::mtv(vecmats.inerttorace.at(1, 1, k), solutions.raceappmoment.at(1, k), m);
      const double sg = k == 1 ? -1.0 : 1.0;
      EXPECT_NEAR(m[0], 0.0, 1e-15) << t1 << " " << k;
      EXPECT_NEAR(m[1], sg * 1.0, 1e-15) << t1 << " " << k;
      EXPECT_NEAR(m[2], sg * -0.5, 1e-15) << t1 << " " << k;
    }
  }
}

}  // namespace
