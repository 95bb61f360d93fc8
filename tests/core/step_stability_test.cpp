// Stability of the explicit step at the minimum step size: the growth factor and stability
// limit of the Runge-Kutta-Fehlberg pairs, the rate of the fastest motion of a state, and the
// end of a run whose minimum step is too long for that motion.
#include "core/step_stability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/integrators.h"
#include "input/input_support.h"
#include "ode_support.h"
#include "services/hooks.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/setupa4.h"
#include "support/fake_run.h"
#include "support/fixture.h"

namespace {

// The tableau of a pair, as the integrator sets it up on its first step.
void pair(int intmet) {
  reset_state();
  hooks::kelb1 = odet::smooth_rhs;
  genvecs.intmet = intmet;
  genvecs.stpmin = genvecs.stpmax = genvecs.currstp = 1.0e-3;
  genvecs.tol = 1.0e30;
  odet::set_exact(0.0);
  kelg1::kelg1();
}

class StepStability : public kt::StateTest {};

// One step of a pair whose solution is of order q is exp(z) up to the terms of z^q.
TEST_F(StepStability, GrowthFactorIsTheExponentialToTheOrderOfThePair) {
  for (int m = 1; m <= 7; ++m) {
    pair(m);
    const int q = m + 1;  // order of the solution the pair advances with
    double fact = 1.0;
    for (int k = 2; k <= q + 1; ++k) fact *= k;
    for (double z : {-0.3, 0.3, -0.1}) {
      const double d = std::fabs(stepstability::amplification(z) - std::exp(z));
      EXPECT_LT(d, 3.0 * std::pow(std::fabs(z), q + 1) / fact + 4e-16) << m << " " << z;
    }
  }
}

// The 1(2) pair advances with R(z) = 1 + z + z^2/2 + 255 z^3/262144 (its three stages by
// hand); its stability limit is where that cubic reaches -1 on the negative axis, just past
// the limit 2 of the second-order Taylor polynomial.
TEST_F(StepStability, StabilityLimitOfTheFirstPair) {
  pair(1);
  auto r = [](double z) { return 1.0 + z + z * z / 2.0 + 255.0 * z * z * z / 262144.0; };
  for (double z : {-0.5, -2.0, -3.0}) EXPECT_NEAR(stepstability::amplification(z), r(z), 1e-14);
  double lo = 1.0, hi = 3.0;  // r(-1) = 0.5, r(-3) = 2.47
  for (int n = 0; n < 100; ++n) {
    const double m = 0.5 * (lo + hi);
    (std::fabs(r(-m)) > 1.0 ? hi : lo) = m;
  }
  EXPECT_NEAR(stepstability::limit(), lo, 1e-9);
  EXPECT_GT(lo, 2.0);
  EXPECT_LT(lo, 2.01);
}

// Every pair: stable just inside its limit, unstable just past it.
TEST_F(StepStability, StabilityLimitOfEveryPairIsTheEdgeOfItsGrowthFactor) {
  for (int m = 1; m <= 7; ++m) {
    pair(m);
    const double s = stepstability::limit();
    EXPECT_GT(s, 1.9) << m;
    EXPECT_LT(s, 7.0) << m;
    for (double f : {0.1, 0.5, 0.9, 0.999})
      EXPECT_LE(std::fabs(stepstability::amplification(-f * s)), 1.0) << m;
    EXPECT_GT(std::fabs(stepstability::amplification(-1.001 * s)), 1.0) << m;
  }
}

// A linear system x' = A (x - c) of two coupled entries whose fast motion involves both: the
// rate found from entry 2 is A's eigenvalue of largest size, not A's entry (2, 2); the state,
// its derivatives and the pairing are as before.
double a11 = 0, a12 = 0, a21 = 0, a22 = 0;
void linear_rhs() {
  auto& x = genvecs.x;
  auto& y = genvecs.y;
  y(1) = 1.0;
  y(2) = a11 * (x(2) - 1.0) + a12 * (x(3) - 2.0);
  y(3) = a21 * (x(2) - 1.0) + a22 * (x(3) - 2.0);
  y(4) = -1.0;
}

TEST_F(StepStability, RateOfTheFastestMotionByPowerIteration) {
  hooks::kelb1 = linear_rhs;
  a11 = -2.0e5;
  a12 = 1.5e5;
  a21 = 1.0e5;
  a22 = -3.0e5;
  const double tr = a11 + a22, det = a11 * a22 - a12 * a21;
  const double fastest = 0.5 * (tr - std::sqrt(tr * tr - 4.0 * det));  // -3.8e5
  genvecs.neqns = 4;
  genvecs.x(1) = 0.5;
  genvecs.x(2) = 1.001;
  genvecs.x(3) = 1.999;
  genvecs.x(4) = 7.0;
  genvecs.xs = genvecs.x;
  linear_rhs();
  setupa4.njb(3) = 1;
  const auto x0 = genvecs.x, y0 = genvecs.y;
  double lambda = 0.0;
  ASSERT_TRUE(stepstability::rate(2, lambda));
  EXPECT_NEAR(lambda / fastest, 1.0, 2e-3);
  EXPECT_GT(std::fabs(lambda), 1.2 * std::fabs(a11));
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(genvecs.x(n), x0(n)) << n;
    EXPECT_EQ(genvecs.y(n), y0(n)) << n;
  }
  EXPECT_EQ(setupa4.njb(3), 1);
}

// The fake run with entry 2 settling at a given rate (per unit of dimensionless time; the
// time scale 1e-4 s): every other entry at rest.
double settle = 0.0, target = 0.0;
void settling_kelb1() {
  kt::fake_kelb1();
  genvecs.y(2) = -settle * (genvecs.x(2) - target);
}

class StepStabilityRun : public kt::FakeRun {
 protected:
  // Entry 2 starts at 0.002 (the fake set-up) and settles to 0.002 + offset.
  int run_settling(double rate, double step, double offset) {
    settle = rate;
    target = 0.002 + offset;
    kt::model.stpinit = kt::model.stpmin = step;
    kt::model.stpmax = 1.0;
    kt::model.ncseg = 0;
    kt::model.kprtfreq = 100;
    kt::model.maxstps = 20;
    reset_state();
    kelto::reset_flags();
    install();
    hooks::kela1 = [] {
      kt::fake_kela1();
      constants.stime = 1.0e-4;
    };
    hooks::kelb1 = settling_kelb1;
    testing::internal::CaptureStdout();
    const int status = kelto::run_program();
    screen_ = testing::internal::GetCapturedStdout();
    return status;
  }
};

// A motion settling in 1/rate that the minimum step cannot follow stably: the first step
// taken at the minimum step above the tolerance ends the run, with what it met and what to
// change, and no restart file.
TEST_F(StepStabilityRun, MinimumStepBeyondTheStabilityLimitEndsTheRun) {
  const double step = 1.0e-3,
               rate = 6.0 / step;  // the 5(6) pair is stable to about 4 time constants
  EXPECT_EQ(run_settling(rate, step, 0.5), 1);
  const auto print = kt::read_file("PRINT.txt");
  EXPECT_EQ(print.find("Encountered error code:  101"), std::string::npos) << print;
  for (const std::string& s :
       {std::string("Execution terminating: the run cannot go on at the minimum step size"),
        std::string("Step #     1: the minimum step (stpmin on input record 2) of 1.000E-07 s"),
        std::string("largest in x(  2), the axial position of rolling element 1, in a motion that "
                    "settles with a time constant of about 1.67E-08 s."),
        std::string("Lower stpmin below")}) {
    EXPECT_NE(print.find(s), std::string::npos) << s << "\n" << print;
    EXPECT_NE(screen_.find(s), std::string::npos) << s << "\n" << screen_;
  }
  EXPECT_FALSE(std::filesystem::exists("FINAL"));
}

// The same kind of motion at a minimum step it follows stably, the first step's error above
// the tolerance: error 101 as before, and the run goes on as the motion settles.
TEST_F(StepStabilityRun, StableStepAboveTheToleranceKeepsTheTruncationReports) {
  const double step = 1.0e-3, rate = 2.0 / step;
  EXPECT_EQ(run_settling(rate, step, 3e-6), 0) << screen_;
  const auto print = kt::read_file("PRINT.txt");
  EXPECT_NE(print.find("Encountered error code:  101"), std::string::npos);
  EXPECT_EQ(print.find("cannot go on"), std::string::npos);
}

}  // namespace

namespace {

// The ball example on the user lubricant of the tapered example: at the ball's 2 GPa its
// thermal Newtonian traction, held at its limiting shear stress, still turns the balls' spin
// into a motion that settles in about 2.5e-7 s (without the limit, in 1.5e-10 s), under a
// minimum step of 1e-6 s. The run ends at its first step taken at the minimum step above the
// tolerance, naming the traction, instead of accepting unstable steps until five truncation
// reports end it.
class StiffTractionRun : public kt::DirTest {};

TEST_F(StiffTractionRun, BallOnTheTaperedExamplesLubricant) {
  auto lines = kti::sample("ball-curve");
  kti::set(lines, "REC1", "REC1      0  1  0  0  0  1  1000000  200  0  1000000  0  200  1  5");
  kti::set(lines, "REC10.0", "REC10.0   9  0  0  0  0  0  0  0  0  0  0");
  kti::set(lines, "REC2", "REC2      1.0E-3  1.0E-6  1.0E-2  1.0E10  1.0E-4  0.0");
  // The film record, then the three user-lubricant records of tapered-user-lub.txt after it.
  kti::insert_after(lines, "RERACE", "FILM      1.0E-8  1.0E3");
  const auto tapered = kti::sample("tapered-user-lub");
  for (const char* label : {"LUBTRAC", "LUBPROP", "LUBNAME"})
    kti::insert_after(lines, "FILM", tapered[kti::find(tapered, label)]);
  std::string screen;
  EXPECT_EQ(kti::run_program(lines, screen), 1);
  const auto print = kt::read_file("PRINT.txt");
  EXPECT_EQ(print.find("Encountered error code:  101"), std::string::npos);
  EXPECT_NE(screen.find("Execution terminating: the run cannot go on at the minimum step size"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("of rolling element"), std::string::npos) << screen;
  EXPECT_NE(
      screen.find("kTrac = 9 on input record 10.0, Mineral oil ISO VG 68, user-defined properties"),
      std::string::npos);
  EXPECT_LT(genvecs.istp, 200);
}

}  // namespace
