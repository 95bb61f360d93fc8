// Output quantities: the vector-to-angles rule, the cylindrical motion of cage and races
// against motions given in polar form, the velocity ratios, their running averages, and the
// element quantities (loaded races, excursion).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/kelto.h"
#include "results/results.h"
#include "results_support.h"
#include "state/solutions.h"
#include "state/subx.h"
#include "state/vecmats.h"

namespace {

using ktr::block;

class OutputQuantities : public ktr::ResultsTest {};

// Vectors in every octant and on every axis, with the reference polar angle (atan2 of the
// radial and axial parts) and azimuth (from +z towards -y) computed here, and the cases that
// the tolerance of 1e-10 turns into exact zeros.
TEST_F(OutputQuantities, CartesianToAxisAngles) {
  const double pi = M_PI, r3 = std::sqrt(3.0);
  struct Case {
    double v[3];
    double a[3];  // magnitude, polar angle, azimuth expected
    const char* what;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}, "zero vector"},
      {{2, 0, 0}, {2, 0, 0}, "along +x"},
      {{-2, 0, 0}, {2, pi, 0}, "along -x: polar pi, azimuth of (0, 0) is 0"},
      {{0, 0, 3}, {3, pi / 2, 0}, "along +z"},
      {{0, -3, 0}, {3, pi / 2, pi / 2}, "along -y"},
      {{0, 0, -3}, {3, pi / 2, pi}, "along -z"},
      {{0, 3, 0}, {3, pi / 2, 1.5 * pi}, "along +y"},
      {{1, -1, 1}, {r3, std::acos(1 / r3), pi / 4}, "first octant"},
      {{-1, 1, -1}, {r3, std::acos(-1 / r3), 1.25 * pi}, "opposite octant"},
      {{2, 1, -2}, {3, std::acos(2.0 / 3.0), ktr::azimuth(1, -2)}, "general"},
      {{-2, -2, 1},
       {3, std::acos(-2.0 / 3.0), ktr::azimuth(-2, 1)},
       "general, axial part negative"},
      {{1, 1e-11, 0}, {1, 0, 0}, "polar angle within 1e-10 of 0"},
      {{0, 1e-12, 1}, {std::hypot(1e-12, 1.0), pi / 2, 0}, "azimuth within 1e-10 of 2 pi"},
      {{0, -1e-12, 1}, {std::hypot(1e-12, 1.0), pi / 2, 0}, "azimuth within 1e-10 of 0"},
      {{0, 5e-10, 1}, {1, pi / 2, 2 * pi - 5e-10}, "azimuth just outside the tolerance"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double a[3] = {-1, -1, -1};
    kelto::cartoaxis(c.v, a);
    EXPECT_NEAR(a[0], c.a[0], 1e-15 * c.a[0]);
    EXPECT_NEAR(a[1], c.a[1], 1e-14);
    EXPECT_NEAR(a[2], c.a[2], 1e-14);
  }
  // A vector normal to the axis has a polar angle of exactly pi/2.
  double a[3];
  kelto::cartoaxis(std::array<double, 3>{0.0, 0.3, -0.7}.data(), a);
  EXPECT_EQ(a[1], constants.pi2);
}

// Sets the cage segment (or race) mass-centre motion from polar coordinates r(t), theta(t)
// and their first and second rates, through the chain rule written out here.
struct Polar {
  double r, rd, rdd, th, thd, thdd;
};
void set_motion(int b, double* vel, const Polar& p, double ax, double axd, double axdd) {
  const double s = std::sin(p.th), c = std::cos(p.th);
  genvecs.x(b + 1) = ax;
  genvecs.x(b + 2) = -p.r * s;
  genvecs.x(b + 3) = p.r * c;
  vel[0] = axd;
  vel[1] = -p.rd * s - p.r * p.thd * c;
  vel[2] = p.rd * c - p.r * p.thd * s;
  genvecs.y(b + 4) = axdd;
  genvecs.y(b + 5) = -p.rdd * s - 2 * p.rd * p.thd * c - p.r * p.thdd * c + p.r * p.thd * p.thd * s;
  genvecs.y(b + 6) = p.rdd * c - 2 * p.rd * p.thd * s - p.r * p.thdd * s - p.r * p.thd * p.thd * c;
}

// A uniform circular whirl has its whirl rate, no radial rate and no radial or angular
// acceleration (the radial one is the cylindrical second rate of r, not the centripetal one);
// a spiralling, accelerating motion has every rate it was built with.
TEST_F(OutputQuantities, CageAndRaceMotionInCylindricalForm) {
  const double pi = M_PI;
  const Polar cases[] = {
      {2.0e-3, 0, 0, 0.3, 1.5, 0},                // uniform whirl, first quadrant
      {2.0e-3, 0, 0, 0.5 * pi + 0.2, 1.5, 0},     // on the -y side
      {5.0e-2, 0, 0, pi + 0.4, -0.8, 0},          // backward whirl, third quadrant
      {1.0, 0, 0, 1.9 * pi, 40.0, 0},             // fast, just short of a full turn
      {3.0e-3, 2.0e-2, 0, 2.0, 1.5, 0},           // drifting outward
      {3.0e-3, -1.0e-2, 4.0e-1, 4.0, -2.0, 7.0},  // moving in, speeding up
  };
  vecmats.raceangvel(1, 1) = 0.5;
  vecmats.raceangvel(1, 2) = 2.5;  // reference speed 2
  for (const auto& p : cases) {
    SCOPED_TRACE("r " + std::to_string(p.r) + " theta " + std::to_string(p.th));
    const int bc = block(brggeom.nre + 1), br = block(brggeom.nre + brggeom.ncseg + 2);
    set_motion(bc, vecmats.cagevel.at(1, 1), p, 0.25, -0.5, 0.125);
    set_motion(br, vecmats.racevel.at(1, 2), p, -0.25, 0.5, -0.125);
    kelto::setupoutputdata();
    const double tol = 1e-12;
    struct Body {
      const double *pos, *vel, *acc, ax;
    } bodies[] = {{solutions.cagepos.at(1, 1), solutions.cagevels.at(1, 1),
                   solutions.cageaccs.at(1, 1), 0.25},
                  {solutions.racepos.at(1, 2), solutions.racevels.at(1, 2),
                   solutions.raceaccs.at(1, 2), -0.25}};
    for (const auto& b : bodies) {
      EXPECT_EQ(b.pos[0], b.ax);
      EXPECT_NEAR(b.pos[1], p.r, tol * p.r);
      EXPECT_NEAR(b.pos[2], std::fmod(p.th, 2 * pi), 1e-12);
      EXPECT_EQ(b.vel[0], -2.0 * b.ax);
      EXPECT_NEAR(b.vel[1], p.rd, tol * std::fabs(p.r * p.thd));
      EXPECT_NEAR(b.vel[2], p.thd, tol * std::fabs(p.thd));
      EXPECT_EQ(b.acc[0], 0.5 * b.ax);
      const double scale = std::fabs(p.r * p.thd * p.thd) + std::fabs(p.rdd);
      EXPECT_NEAR(b.acc[1], p.rdd, tol * scale);
      EXPECT_NEAR(b.acc[2], p.thdd,
                  tol * (p.thd * p.thd + std::fabs(p.thdd) + std::fabs(p.rd * p.thd / p.r)));
    }
    EXPECT_NEAR(solutions.cagewhirlr(1), p.thd / 2.0, tol * std::fabs(p.thd));
  }
}

// A cage centred on the axis (within 1e-10) has no radial or angular rate and no whirl; its
// position keeps y and z as they stand.
TEST_F(OutputQuantities, CentredCageHasNoWhirl) {
  const int b = block(brggeom.nre + 1);
  genvecs.x(b + 1) = 0.1;
  genvecs.x(b + 2) = 6e-11;
  genvecs.x(b + 3) = -8e-11;  // r = 1e-10
  for (int c = 1; c <= 3; ++c) vecmats.cagevel(c, 1) = 0.3 * c;
  for (int c = 4; c <= 6; ++c) genvecs.y(b + c) = 0.7 * c;
  vecmats.cageangvel(1, 1) = 3.0;
  kelto::setupoutputdata();
  EXPECT_EQ(solutions.cagepos(1, 1), 0.1);
  EXPECT_EQ(solutions.cagepos(2, 1), 6e-11);
  EXPECT_EQ(solutions.cagepos(3, 1), -8e-11);
  EXPECT_EQ(solutions.cagevels(1, 1), 0.3);
  EXPECT_EQ(solutions.cageaccs(1, 1), 0.7 * 4);
  for (int c = 2; c <= 3; ++c) {
    EXPECT_EQ(solutions.cagevels(c, 1), 0.0);
    EXPECT_EQ(solutions.cageaccs(c, 1), 0.0);
  }
  EXPECT_EQ(solutions.cagewhirlr(1), 0.0);
  // Equal race spins: the reference speed is 1, so the spin ratio is the spin itself.
  EXPECT_EQ(solutions.bangvel, 1.0);
  EXPECT_EQ(solutions.cageangvelr(1), 3.0);
}

// Time, step, revolutions of element 1 and of the races, and the values handed to the user
// routines.
TEST_F(OutputQuantities, TimeStepAndRevolutions) {
  constants.stime = 2.0e-4;
  genvecs.x(1) = 12.5;
  genvecs.currstp = 0.25;
  genvecs.istp = 40;
  kelto::istrtstp = 40;
  genvecs.x(4) = 5.0 * M_PI;  // element 1 azimuth, unreduced
  genvecs.x(block(brggeom.nre + 2) + 7) = 3.0 * M_PI;
  genvecs.x(block(brggeom.nre + 3) + 7) = -7.0 * M_PI;
  kelto::setupoutputdata();
  EXPECT_DOUBLE_EQ(solutions.ctime, 2.5e-3);
  EXPECT_DOUBLE_EQ(solutions.cstp, 5.0e-5);
  EXPECT_DOUBLE_EQ(solutions.angp1, 2.5);
  EXPECT_DOUBLE_EQ(kelto::reangp, 2.5);
  EXPECT_DOUBLE_EQ(solutions.racerot(1), 1.5);
  EXPECT_DOUBLE_EQ(solutions.racerot(2), -3.5);
  EXPECT_EQ(subx.dimlesstime, 12.5);
  EXPECT_DOUBLE_EQ(subx.dimtime, 2.5e-3);
  EXPECT_EQ(subx.numstep, 40);
}

// Orbital ratios, the flags of races that no element touches, and the excursion
// 1/2 sum(r) (max w - min w) / sum(w).
TEST_F(OutputQuantities, ElementRatiosLoadedRacesAndExcursion) {
  vecmats.raceangvel(1, 1) = 1.0;
  vecmats.raceangvel(1, 2) = -3.0;  // reference speed 4
  const double w[] = {0.4, 0.5, 0.3}, r[] = {1.0, 1.2, 0.8};
  for (int i = 1; i <= 3; ++i) {
    vecmats.revel(3, i) = w[i - 1];
    genvecs.x(block(i) + 2) = r[i - 1];
  }
  struct Case {
    double outer[3], inner[3];
    int k1, k2;
  } cases[] = {{{1, 1, 1}, {1, 0, 0}, 0, 0},
               {{0, 0, 0}, {0, 2, 0}, 1, 0},
               {{0, 0.5, 0}, {0, 0, 0}, 0, 1},
               {{-1, 0, 0}, {0, 0, -2}, 1, 1}};
  for (const auto& c : cases) {
    for (int i = 1; i <= 3; ++i) {
      solutions.conload(1, i) = c.outer[i - 1];
      solutions.conload(2, i) = c.inner[i - 1];
      solutions.conload(3, i) = solutions.conload(4,
                                                  i) = 5.0;  // split-race slots are not looked at
    }
    kelto::setupoutputdata();
    EXPECT_EQ(solutions.kconload(1), c.k1);
    EXPECT_EQ(solutions.kconload(2), c.k2);
  }
  for (int i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(solutions.reorbvelr(i), w[i - 1] / 4.0);
  EXPECT_DOUBLE_EQ(solutions.reovt, (0.4 + 0.5 + 0.3) / 3 / 4.0);
  EXPECT_DOUBLE_EQ(solutions.avereex, 0.5 * 3.0 * 0.2 / 1.2);
  // Elements that do not orbit have no excursion.
  for (int i = 1; i <= 3; ++i) vecmats.revel(3, i) = 0.0;
  kelto::setupoutputdata();
  EXPECT_EQ(solutions.avereex, 0.0);
}

// The running average of a velocity ratio over uneven output steps: a constant stays itself,
// a ratio rising linearly in time averages to its value at half the time.
TEST_F(OutputQuantities, RunningAverageOfTheRatiosOverUnevenSteps) {
  const double dts[] = {0.1, 0.3, 0.05, 0.45, 0.2, 0.7};
  auto orbit = [](double t) { return 0.3 + 0.2 * t; };
  auto spin = [](double) { return 0.45; };
  double t = 0.0;
  genvecs.istp = 0;
  kelto::sstp = 0.0;
  for (int step = 0; step <= 6; ++step) {
    if (step > 0) {
      kelto::sstp = dts[step - 1];
      t += kelto::sstp;
      genvecs.istp = step;
    }
    genvecs.x(1) = t;
    for (int i = 1; i <= 3; ++i) vecmats.revel(3, i) = orbit(t);
    vecmats.cageangvel(1, 1) = spin(t);
    kelto::setupoutputdata();
    EXPECT_NEAR(solutions.reorbvelrt(1), step == 0 ? orbit(0) : orbit(t / 2), 1e-15);
    EXPECT_NEAR(solutions.reovt, solutions.reorbvelrt(1), 1e-15);
    EXPECT_NEAR(solutions.cavt, 0.45, 1e-15);
    EXPECT_EQ(solutions.reorbvelrp(1), orbit(t));
  }
  // An output with no time integrated (the thermal cycle) moves no average.
  const double before = solutions.reorbvelrt(2);
  kelto::sstp = 0.0;
  for (int i = 1; i <= 3; ++i) vecmats.revel(3, i) = 9.0;
  kelto::setupoutputdata();
  EXPECT_EQ(solutions.reorbvelrt(2), before);
  EXPECT_EQ(solutions.reorbvelrp(2), 9.0);
}

// The first output of a continued run starts the averages at the current values: the
// earlier run's averages are not in the restart file, and the averages of this run run over
// the time since its restart.
TEST_F(OutputQuantities, FirstOutputOfAContinuedRunStartsTheAverages) {
  genvecs.istp = kelto::istrtstp = 120;
  genvecs.x(1) = kelto::strttime = 30.0;
  kelto::sstp = 0.0;
  vecmats.raceangvel(1, 2) = 2.0;
  for (int i = 1; i <= 3; ++i) vecmats.revel(3, i) = 0.8;
  vecmats.cageangvel(1, 1) = 0.9;
  const int b = block(brggeom.nre + 1);
  genvecs.x(b + 3) = 1e-3;
  vecmats.cagevel(2, 1) = -1e-3;  // whirl rate 1
  kelto::setupoutputdata();
  EXPECT_EQ(solutions.reorbvelr(1), 0.4);
  EXPECT_EQ(solutions.cagewhirlr(1), 0.5);
  EXPECT_DOUBLE_EQ(solutions.reovt, 0.4);
  EXPECT_DOUBLE_EQ(solutions.cavt, 0.45);
  EXPECT_EQ(solutions.cwvt, 0.5);
  EXPECT_EQ(solutions.reorbvelrp(1), 0.4);
  // One step of 0.5 later the orbital ratio is 0.6: the trapezoid over the half unit since
  // the restart, not over the 30.5 units since the earlier run's start.
  genvecs.istp = 121;
  genvecs.x(1) = 30.5;
  kelto::sstp = 0.5;
  for (int i = 1; i <= 3; ++i) vecmats.revel(3, i) = 1.2;
  kelto::setupoutputdata();
  EXPECT_DOUBLE_EQ(solutions.reorbvelrt(1), 0.5);
  EXPECT_DOUBLE_EQ(solutions.reovt, 0.5);
}

// Axis angles of every body from the first column of its frame matrix; a bearing without
// cage has zero cage averages.
TEST_F(OutputQuantities, AxisAnglesAndNoCage) {
  bearing(2, 0);
  const double a = 0.2;  // tilt of element 2's axis towards -y
  vecmats.retoiaz(1, 1, 2) = std::cos(a);
  vecmats.retoiaz(2, 1, 2) = -std::sin(a);
  vecmats.inerttorace(1, 1, 1) = -1.0;
  kelto::setupoutputdata();
  EXPECT_NEAR(solutions.reaxis(1, 2), a, 1e-15);
  EXPECT_NEAR(solutions.reaxis(2, 2), M_PI / 2, 1e-15);
  EXPECT_EQ(solutions.reaxis(1, 1), 0.0);  // a zero column
  EXPECT_DOUBLE_EQ(solutions.raceaxis(1, 1), M_PI);
  EXPECT_EQ(solutions.cavt, 0.0);
  EXPECT_EQ(solutions.cwvt, 0.0);
}

}  // namespace
