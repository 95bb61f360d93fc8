// Runge-Kutta-Fehlberg integrator: orders of the seven embedded pairs, the error estimate,
// the step rules, step requests of the contacts and the truncation-limit error.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/integrators.h"
#include "io/file_units.h"
#include "io/format.h"
#include "io/stop.h"
#include "ode_support.h"
#include "services/error_report.h"
#include "services/hooks.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "support/fixture.h"

namespace {

class RkfTest : public kt::StateTest {
 protected:
  void SetUp() override {
    kt::StateTest::SetUp();
    hooks::kelb1 = odet::smooth_rhs;
    genvecs.actminstp = 1.0e8;
    genvecs.actmaxstp = -1.0e8;
  }
  // Constant step h, no truncation control.
  void constant_step(int intmet, double h) {
    genvecs.intmet = intmet;
    genvecs.stpmin = genvecs.stpmax = genvecs.currstp = h;
    genvecs.tol = 1.0e30;
  }
};

// Constant steps of size h over t in [0, 2] from the exact state at 0, advancing with the
// higher-order weights (as the integrator does) or with the lower-order ones (the higher
// solution plus the error weights). Returns the largest errors over the grid of both
// equations and the largest local error estimate |sum te(j) zs(i, j)| = h z(i).
struct GridErrors {
  double eq2, eq3, estimate;
};

GridErrors run_fixed(int intmet, double h, bool lower) {
  reset_state();
  hooks::kelb1 = odet::smooth_rhs;
  genvecs.intmet = intmet;
  genvecs.stpmin = genvecs.stpmax = genvecs.currstp = h;
  genvecs.tol = 1.0e30;
  odet::set_exact(0.0);
  GridErrors e{0.0, 0.0, 0.0};
  const int steps = static_cast<int>(std::lround(2.0 / h));
  for (int s = 0; s < steps; ++s) {
    kelg1::kelg1();
    for (int i = 2; i <= 3; ++i) {
      double se = 0.0;
      for (int j = 1; j <= genvecs.km; ++j) se += genvecs.te(j) * genvecs.zs(i, j);
      e.estimate = std::fmax(e.estimate, std::fabs(se));
      EXPECT_NEAR(std::fabs(se), genvecs.z(i) * h, 1.0e-14 * std::fabs(se));
      if (lower) genvecs.x(i) += se;
    }
    if (lower) odet::smooth_rhs();
    const double t = genvecs.x(1);
    e.eq2 = std::fmax(e.eq2, std::fabs(genvecs.x(2) - odet::exact2(t)));
    e.eq3 = std::fmax(e.eq3, std::fabs(genvecs.x(3) - odet::exact3(t)));
  }
  EXPECT_NEAR(genvecs.x(1), 2.0, 1.0e-12);
  return e;
}

// Observed order from steps h and h/2.
double order(double coarse, double fine) { return std::log2(coarse / fine); }

struct OrderCase {
  int intmet;
  int p;     // lower order; the higher is p + 1
  double h;  // coarse step, in the asymptotic range and well above rounding
  double tol;
};

TEST_F(RkfTest, HigherOrderSolutionConvergesWithOrderPPlusOne) {
  const OrderCase cases[] = {{1, 1, 0.025, 0.1}, {2, 2, 0.025, 0.1}, {3, 3, 0.025, 0.1},
                             {4, 4, 0.05, 0.2},  {5, 5, 0.1, 0.2},   {6, 6, 0.1, 0.3},
                             {7, 7, 0.2, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE("intmet " + std::to_string(c.intmet));
    const GridErrors e1 = run_fixed(c.intmet, c.h, false);
    const GridErrors e2 = run_fixed(c.intmet, c.h / 2, false);
    EXPECT_NEAR(order(e1.eq2, e2.eq2), c.p + 1, c.tol);
    EXPECT_NEAR(order(e1.eq3, e2.eq3), c.p + 1, c.tol);
  }
}

TEST_F(RkfTest, LowerOrderSolutionConvergesWithOrderP) {
  const OrderCase cases[] = {{1, 1, 0.00078125, 0.1}, {2, 2, 0.00078125, 0.1}, {3, 3, 0.00625, 0.1},
                             {4, 4, 0.025, 0.1},      {5, 5, 0.025, 0.1},      {6, 6, 0.05, 0.1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("intmet " + std::to_string(c.intmet));
    const GridErrors e1 = run_fixed(c.intmet, c.h, true);
    const GridErrors e2 = run_fixed(c.intmet, c.h / 2, true);
    EXPECT_NEAR(order(e1.eq2, e2.eq2), c.p, c.tol);
    EXPECT_NEAR(order(e1.eq3, e2.eq3), c.p, c.tol);
  }
  // 7(8): the lower solution reaches rounding early; the rational equation still shows it.
  const GridErrors e1 = run_fixed(7, 0.2, true);
  const GridErrors e2 = run_fixed(7, 0.1, true);
  EXPECT_NEAR(order(e1.eq3, e2.eq3), 7, 0.6);
}

TEST_F(RkfTest, ErrorEstimateScalesAsTheLowerOrdersLocalError) {
  const OrderCase cases[] = {{1, 1, 0.025, 0.05}, {2, 2, 0.025, 0.1}, {3, 3, 0.05, 0.1},
                             {4, 4, 0.05, 0.1},   {5, 5, 0.1, 0.1},   {6, 6, 0.1, 0.1},
                             {7, 7, 0.05, 0.3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("intmet " + std::to_string(c.intmet));
    const GridErrors e1 = run_fixed(c.intmet, c.h, false);
    const GridErrors e2 = run_fixed(c.intmet, c.h / 2, false);
    EXPECT_NEAR(order(e1.estimate, e2.estimate), c.p + 1, c.tol);
  }
}

TEST_F(RkfTest, PairTablesAsSetUpForThe45And56Pairs) {
  genvecs.intmet = 4;
  genvecs.stpmin = genvecs.stpmax = genvecs.currstp = 0.1;
  genvecs.tol = 1.0;
  odet::set_exact(0.0);
  kelg1::kelg1();
  EXPECT_EQ(genvecs.km, 6);
  EXPECT_DOUBLE_EQ(genvecs.xkm, 0.25);
  const double crk[] = {16.0 / 135, 0, 6656.0 / 12825, 28561.0 / 56430, -9.0 / 50, 2.0 / 55};
  const double te[] = {1.0 / 360, 0, -128.0 / 4275, -2197.0 / 75240, 1.0 / 50, 2.0 / 55};
  for (int j = 1; j <= 6; ++j) {
    EXPECT_DOUBLE_EQ(genvecs.crk(j), crk[j - 1]);
    EXPECT_DOUBLE_EQ(std::fabs(genvecs.te(j)), std::fabs(te[j - 1]));
  }
  EXPECT_EQ(genvecs.brk(16), 0.0);  // slots beyond the last row
  EXPECT_EQ(genvecs.im, 4);
  EXPECT_DOUBLE_EQ(genvecs.stpratiomax, 3.0);
  EXPECT_DOUBLE_EQ(genvecs.stpratiomin, 1.25);

  reset_state();
  genvecs.intmet = 5;
  genvecs.stpmin = genvecs.stpmax = genvecs.currstp = 0.1;
  odet::set_exact(0.0);
  kelg1::kelg1();
  EXPECT_EQ(genvecs.km, 8);
  const double w56[] = {1, 0, 0, 0, 0, 1, -1, -1};
  for (int j = 1; j <= 8; ++j) EXPECT_DOUBLE_EQ(genvecs.te(j), 5.0 / 66 * w56[j - 1]);
}

TEST_F(RkfTest, MethodCodesBelowOneAndAboveSevenTakeTheEndPairs) {
  for (auto [intmet, km] : std::vector<std::pair<int, int>>{{0, 3}, {-3, 3}, {8, 13}, {12, 13}}) {
    reset_state();
    constant_step(intmet, 0.1);
    odet::set_exact(0.0);
    kelg1::kelg1();
    EXPECT_EQ(genvecs.km, km) << intmet;
  }
}

TEST_F(RkfTest, SigdigitsKeepsThreeDigitsOfTheFiveDigitRounding) {
  const std::pair<double, double> cases[] = {
      {0.0123456, 1.23e-2}, {9.99996, 1.00e1},         {1.23999, 1.24},
      {1.2399, 1.23},       {-0.0123456, -1.23e-2},    {0.0, 0.0},
      {7.95e-1, 7.95e-1},   {3.14159e-120, 3.14e-120}, {2.5e150, 2.5e150}};
  for (auto [v, want] : cases) EXPECT_EQ(kelg1::sigdigits(v), want) << v;
}

struct StepRule {
  double xkm, tol, err, currstp, stpmin, stpmax, expected;
};

TEST_F(RkfTest, StepChangeRuleFromTheErrorRatio) {
  const StepRule cases[] = {
      {1.0, 1.2e-4, 1.0e-4, 1.0e-3, 1.0e-8, 1.0, 1.0e-3},              // r = 1.2: kept
      {1.0, 1.25e-4, 1.0e-4, 1.0e-3, 1.0e-8, 1.0, 1.0e-3},             // r = 1.25: kept
      {1.0, 1.05e-4, 1.0e-4, 1.0e-3, 1.0e-8, 1.0, 0.84e-3},            // r = 1.05: 0.8 x 1.05
      {1.0, 1.3e-4, 1.0e-4, 1.0e-3, 1.0e-8, 1.0, 1.04e-3},             // r = 1.3: 0.8 x 1.3
      {1.0, 1.0e-3, 1.0e-4, 1.0e-3, 1.0e-8, 1.0, 2.4e-3},              // r = 10: growth cap 3.0
      {1.0, 1.0e-3, 1.0e-4, 1.0e-3, 1.0e-8, 2.0e-3, 2.0e-3},           // ... limited by stpmax
      {0.25, 1.0e-4, 2.5e-4, 1.0e-3, 1.0e-8, 1.0, 0.636e-3},           // 4(5): r = 0.795
      {1.0, 1.0e-4, 1.23456e-4, 1.0e-3, 1.0e-8, 1.0, 0.8 * 0.813e-3},  // error read as 1.23e-4
      {1.0, 1.0e-4, 1.0e-2, 1.0e-3, 1.0e-5, 1.0, 1.0e-5},              // below stpmin
  };
  for (const auto& c : cases) {
    genvecs.stpfac = 0.8;
    genvecs.stpratiomax = 3.0;
    genvecs.stpratiomin = 1.25;
    genvecs.xkm = c.xkm;
    genvecs.tol = c.tol;
    genvecs.currmaxerr = c.err;
    genvecs.currstp = c.currstp;
    genvecs.stpmin = c.stpmin;
    genvecs.stpmax = c.stpmax;
    kelg1::changestep();
    EXPECT_NEAR(genvecs.currstp, c.expected, 1.0e-15) << c.tol << " " << c.err;
  }
}

TEST_F(RkfTest, AdaptiveStepsFollowTheToleranceAndKeepTheStatistics) {
  genvecs.intmet = 4;
  genvecs.stpmin = 1.0e-8;
  genvecs.stpmax = 1.0;
  genvecs.currstp = 1.0e-3;
  genvecs.tol = 1.0e-7;
  odet::set_exact(0.0);
  int steps = 0;
  while (genvecs.x(1) < 2.0 && steps < 10000) {
    kelg1::kelg1();
    ASSERT_EQ(errors.ierind, 0);
    ++steps;
  }
  EXPECT_LT(steps, 200);
  EXPECT_LT(std::fabs(genvecs.x(2) - odet::exact2(genvecs.x(1))), 1.0e-6);
  EXPECT_LT(std::fabs(genvecs.x(3) - odet::exact3(genvecs.x(1))), 1.0e-6);
  EXPECT_LE(genvecs.actmaxerr, genvecs.tol);
  EXPECT_GT(genvecs.actmaxstp, genvecs.actminstp);
  EXPECT_EQ(genvecs.actlaststp, genvecs.currstp);
  EXPECT_GT(genvecs.actminstp, 0.0);
  // y is the derivative at the accepted state.
  const double y2 = genvecs.y(2);
  odet::smooth_rhs();
  EXPECT_EQ(genvecs.y(2), y2);
}

// Adapted steps over t in [0, 20] on the smooth ODEs: with the error per unit time held at a
// fixed fraction of the tolerance, a pair of lower order p takes steps h ~ tol^(1/p), and its
// global error, that of the higher-order solution, goes as h^(p+1) ~ tol^((p+1)/p). Both
// slopes by least squares over tolerances 1e-6 to 1e-10.
struct AdaptedRun {
  int steps;
  double error;  // largest error over the accepted states
};

AdaptedRun run_adapted(int intmet, double tol) {
  reset_state();
  hooks::kelb1 = odet::smooth_rhs;
  genvecs.intmet = intmet;
  genvecs.stpmin = 1.0e-12;
  genvecs.stpmax = 1.0;
  genvecs.currstp = 1.0e-3;
  genvecs.tol = tol;
  odet::set_exact(0.0);
  AdaptedRun r{0, 0.0};
  while (genvecs.x(1) < 20.0 && r.steps < 100000) {
    kelg1::kelg1();
    ++r.steps;
    const double t = genvecs.x(1);
    r.error = std::fmax(r.error, std::fabs(genvecs.x(2) - odet::exact2(t)));
    r.error = std::fmax(r.error, std::fabs(genvecs.x(3) - odet::exact3(t)));
  }
  return r;
}

// Least-squares slope of log y against log x.
double loglog_slope(const std::vector<double>& x, const std::vector<double>& y) {
  double mx = 0, my = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    mx += std::log(x[i]) / x.size();
    my += std::log(y[i]) / x.size();
  }
  double sxy = 0, sxx = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sxy += (std::log(x[i]) - mx) * (std::log(y[i]) - my);
    sxx += (std::log(x[i]) - mx) * (std::log(x[i]) - mx);
  }
  return sxy / sxx;
}

TEST_F(RkfTest, AdaptedStepsConvergeWithTheOrderOfThePair) {
  for (int p : {3, 4, 5, 6}) {
    SCOPED_TRACE("intmet " + std::to_string(p));
    std::vector<double> tols, steps, errors;
    for (double tol = 1.0e-6; tol > 0.5e-10; tol /= 10.0) {
      const AdaptedRun r = run_adapted(p, tol);
      tols.push_back(tol);
      steps.push_back(r.steps);
      errors.push_back(r.error);
    }
    EXPECT_NEAR(-loglog_slope(tols, steps), 1.0 / p, 0.03);
    EXPECT_NEAR(loglog_slope(tols, errors), (p + 1.0) / p, 0.15);
  }
}

// y' = -lambda (y - cos t) - sin t, y(0) = 1 (y = cos t): at a loose tolerance the step of the
// 5(6) pair is held by its stability, h lambda near the end of the stability interval, not by
// its accuracy (its error there rises steeply with the step, as a ball's spin does under a
// steep traction curve). Steps that grow from the error of the last step alone overshoot and
// are rejected in turn (40 % and 7 % of the steps at 1e-3 and 1e-4, seven evaluations each);
// following the change of the error from step to step damps that.
double lambda_stiff = 1.0e4;
void stiff_rhs() {
  const double t = genvecs.x(1);
  genvecs.y(1) = 1.0;
  genvecs.y(2) = -lambda_stiff * (genvecs.x(2) - std::cos(t)) - std::sin(t);
}

TEST_F(RkfTest, StepHeldByStabilityIsSeldomRejected) {
  for (double tol : {1.0e-3, 1.0e-4}) {
    SCOPED_TRACE("tol " + std::to_string(tol));
    reset_state();
    hooks::kelb1 = stiff_rhs;
    genvecs.intmet = 5;
    genvecs.stpmin = 1.0e-12;
    genvecs.stpmax = 1.0;
    genvecs.currstp = 1.0e-4;
    genvecs.tol = tol;
    genvecs.neqns = 2;
    genvecs.x(1) = 0.0;
    genvecs.x(2) = 1.0;
    stiff_rhs();
    int steps = 0;
    double error = 0.0;
    while (genvecs.x(1) < 10.0 && steps < 100000) {
      kelg1::kelg1();
      ASSERT_EQ(errors.ierind, 0);
      ++steps;
      error = std::fmax(error, std::fabs(genvecs.x(2) - std::cos(genvecs.x(1))));
    }
    const double hlambda = genvecs.x(1) / steps * lambda_stiff;
    EXPECT_GT(hlambda, 3.0);
    EXPECT_LT(hlambda, 4.5);
    // Seven evaluations for every trial and one at each new state.
    const int rejected = (genvecs.ndercalls - 8 * steps) / 7;
    EXPECT_EQ((genvecs.ndercalls - 8 * steps) % 7, 0);
    EXPECT_LT(rejected, 0.05 * steps) << steps << " steps";
    EXPECT_LT(error, tol);
  }
}

// The rule of an accepted step with the error of the step before: twice the error rho tol at
// which the elementary rule keeps its step keeps it too; a falling error lets it grow, a
// rising one shrinks it, more than the last error alone would; no growth after a step retried
// for its error; without an error before, the elementary rule.
TEST_F(RkfTest, StepAfterAnAcceptedStepFollowsTheChangeOfTheError) {
  const double rho = std::pow(0.8, 5.0);  // 5(6) pair: stpfac r = 1 at e = 0.8^5 tol
  struct Case {
    double err, prev;  // in units of tol
    int retried;
    double low, high;  // bounds of the new step over the old
  } cases[] = {
      {rho, rho, 0, 1.0 - 1e-12, 1.0 + 1e-12},
      {0.5 * rho, rho, 0, 1.0 + 1e-12,
       std::pow(2.0, 0.2)},  // slower than the last error alone: 2^(1/5)
      {rho, 0.5 * rho, 0, std::pow(0.5, 0.2), 1.0 - 1e-12},   // error rising: shorter
      {0.01 * rho, 0.01 * rho, 1, 1.0 - 1e-12, 1.0 + 1e-12},  // retried: kept, not grown
      {1e-9, 1e-9, 0, 2.4 - 1e-12, 2.4 + 1e-12},              // growth cap of one change
  };
  for (const auto& c : cases) {
    genvecs.stpfac = 0.8;
    genvecs.stpratiomax = 3.0;
    genvecs.stpratiomin = 1.25;
    genvecs.xkm = 0.2;
    genvecs.tol = 1.0e-4;
    genvecs.currmaxerr = c.err * genvecs.tol;
    genvecs.errprev = c.prev * genvecs.tol;
    genvecs.kretry = c.retried;
    genvecs.currstp = 1.0e-3;
    genvecs.stpmin = 1.0e-8;
    genvecs.stpmax = 1.0;
    kelg1::nextstep();
    EXPECT_GE(genvecs.currstp / 1.0e-3, c.low) << c.err << " " << c.prev;
    EXPECT_LE(genvecs.currstp / 1.0e-3, c.high) << c.err << " " << c.prev;
  }
  // No earlier error: the elementary rule (r = 1.2 keeps the step).
  genvecs.errprev = 0.0;
  genvecs.kretry = 0;
  genvecs.tol = 1.2e-4;
  genvecs.currmaxerr = 1.0e-4;
  genvecs.xkm = 1.0;
  genvecs.currstp = 1.0e-3;
  kelg1::nextstep();
  EXPECT_EQ(genvecs.currstp, 1.0e-3);
}

TEST_F(RkfTest, StepAboveToleranceIsRetriedShorter) {
  genvecs.intmet = 4;
  genvecs.stpmin = 1.0e-8;
  genvecs.stpmax = 1.0;
  genvecs.currstp = 0.5;
  genvecs.tol = 1.0e-8;
  odet::set_exact(0.0);
  kelg1::kelg1();
  EXPECT_EQ(errors.ierind, 0);
  EXPECT_LT(genvecs.currstp, 0.5);
  EXPECT_LE(genvecs.currmaxerr, genvecs.tol);
  EXPECT_NEAR(genvecs.x(1), genvecs.currstp, 1.0e-15);
  EXPECT_EQ(kelg1::truncation_flag(), 0);
}

// A trial step that reaches states where the forces are not numbers (here past t = 0.3) has
// an error estimate that is not a number in those equations: it is a step above tolerance,
// retried shorter, never taken with the other equations' error alone.
TEST_F(RkfTest, TrialThatIsNotANumberIsRetriedShorter) {
  hooks::kelb1 = [] {
    odet::smooth_rhs();
    if (genvecs.x(1) > 0.3) genvecs.y(2) = std::nan("");
  };
  genvecs.intmet = 4;
  genvecs.stpmin = 1.0e-3;
  genvecs.stpmax = 1.0;
  genvecs.currstp = 0.5;
  genvecs.tol = 1.0e-3;
  odet::set_exact(0.0);
  kelg1::kelg1();
  EXPECT_LT(genvecs.x(1), 0.3);
  EXPECT_NEAR(genvecs.x(2), odet::exact2(genvecs.x(1)), 1.0e-6);
  EXPECT_LE(genvecs.currmaxerr, genvecs.tol);
  EXPECT_EQ(kelg1::truncation_flag(), 0);
}

TEST_F(RkfTest, EqualLargestErrorsNameTheLowerEquation) {
  genvecs.intmet = 4;
  constant_step(4, 0.1);
  genvecs.neqns = 3;
  hooks::kelb1 = [] {
    genvecs.y(1) = 1.0;
    genvecs.y(2) = genvecs.x(2);
    genvecs.y(3) = genvecs.x(3);
  };
  genvecs.x(1) = 0.0;
  genvecs.x(2) = genvecs.x(3) = 1.0;
  genvecs.y(1) = 1.0;
  genvecs.y(2) = genvecs.y(3) = 1.0;
  kelg1::kelg1();
  EXPECT_GT(genvecs.currmaxerr, 0.0);
  EXPECT_EQ(genvecs.z(2), genvecs.z(3));
  EXPECT_EQ(genvecs.eqnid, 2);
}

// Constant-step mode: every step uses stpmax, also when the limits differ by 5e-11.
TEST_F(RkfTest, ConstantStepModeUsesTheLargestStep) {
  for (double gap : {0.0, 5.0e-11}) {
    reset_state();
    genvecs.intmet = 4;
    genvecs.stpmax = 0.1;
    genvecs.stpmin = 0.1 - gap;
    genvecs.currstp = 0.01;
    genvecs.tol = 1.0e-30;  // every step above tolerance
    odet::set_exact(0.0);
    kelg1::kelg1();
    EXPECT_EQ(genvecs.isc, 1);
    EXPECT_EQ(genvecs.currstp, 0.1);
    EXPECT_EQ(genvecs.actminstp, 0.1);
    EXPECT_EQ(genvecs.actmaxstp, 0.1);
    EXPECT_NEAR(genvecs.x(1), 0.1, 1.0e-15);
    EXPECT_EQ(errors.ierind, errorcodes::ktruncerror);  // at once: no retry possible
    EXPECT_EQ(genvecs.ndercalls, 6);                    // five stages and the new state
  }
}

// A contact asking for a shorter step: the step is redone with 0.8 x the suggestion.
int request_calls = 0;
double requested = 0.0;
void requesting_rhs() {
  ++request_calls;
  odet::smooth_rhs();
  if (genvecs.currstp > requested && requested > genvecs.stpmin) {
    errors.ierind = errorcodes::kstpchk;
    errors.rarray(1) = requested;
  }
}

TEST_F(RkfTest, StepRequestGivesPointEightOfTheSuggestion) {
  genvecs.intmet = 4;
  genvecs.stpmin = 1.0e-9;
  genvecs.stpmax = 1.0;
  genvecs.currstp = 1.0e-3;
  genvecs.tol = 1.0;
  requested = 1.0e-5;
  hooks::kelb1 = requesting_rhs;
  odet::set_exact(0.0);
  kelg1::kelg1();
  EXPECT_EQ(errors.ierind, 0);
  EXPECT_DOUBLE_EQ(genvecs.currstp, 8.0e-6);
  EXPECT_NEAR(genvecs.x(1), 8.0e-6, 1.0e-18);
  EXPECT_NEAR(genvecs.x(2), odet::exact2(genvecs.x(1)), 1.0e-14);
}

TEST_F(RkfTest, StepRequestNeverGoesBelowTheMinimumStep) {
  genvecs.intmet = 4;
  genvecs.stpmin = 5.0e-6;
  genvecs.stpmax = 1.0;
  genvecs.currstp = 1.0e-3;
  genvecs.tol = 1.0;
  requested = 5.5e-6;
  hooks::kelb1 = requesting_rhs;
  odet::set_exact(0.0);
  kelg1::kelg1();
  EXPECT_EQ(errors.ierind, 0);
  EXPECT_DOUBLE_EQ(genvecs.currstp, 5.0e-6);
}

// A request raised on a truncation retry is answered like the first one: the step that
// is accepted is complete, and no code 99 is left for the error report.
int retry_calls = 0;
void request_on_retry_rhs() {
  ++retry_calls;
  odet::smooth_rhs();
  // Stages 2..6 of the first trial are calls 1..5; the retry's first stage asks.
  if (retry_calls == 6) {
    errors.ierind = errorcodes::kstpchk;
    errors.rarray(1) = 0.5 * genvecs.currstp;
  }
}

TEST_F(RkfTest, StepRequestDuringATruncationRetryIsAnswered) {
  genvecs.intmet = 4;
  genvecs.stpmin = 1.0e-9;
  genvecs.stpmax = 1.0;
  genvecs.currstp = 0.5;
  genvecs.tol = 1.0e-7;
  retry_calls = 0;
  hooks::kelb1 = request_on_retry_rhs;
  odet::set_exact(0.0);
  kelg1::kelg1();
  EXPECT_EQ(errors.ierind, 0);
  EXPECT_LE(genvecs.currmaxerr, genvecs.tol);
  EXPECT_EQ(kelg1::truncation_flag(), 0);
  // A whole step of the size reported, not a stage state.
  EXPECT_NEAR(genvecs.x(1), genvecs.currstp, 1.0e-15);
  EXPECT_NEAR(genvecs.x(2), odet::exact2(genvecs.x(1)), 1.0e-6);
  EXPECT_NEAR(genvecs.x(3), odet::exact3(genvecs.x(1)), 1.0e-6);
}

// At the derivative evaluation of the accepted state a request is dropped, and a
// non-fatal code of the stages still reaches the caller.
int closing_calls = 0;
int code_on_entry = -1;
void request_at_new_state_rhs() {
  ++closing_calls;
  odet::smooth_rhs();
  if (closing_calls == 2) {
    errors.ierind = 111;  // non-fatal code of a stage
    errors.jerind = 7;
    errors.rarray(1) = 3.5;
  }
  if (closing_calls == 6) {
    code_on_entry = errors.ierind;
    errors.ierind = errorcodes::kstpchk;
    errors.rarray(1) = 1.0e-6;
  }
}

TEST_F(RkfTest, StepRequestAtTheNewStateIsDropped) {
  constant_step(4, 0.01);
  genvecs.stpmin = 1.0e-9;
  closing_calls = 0;
  hooks::kelb1 = request_at_new_state_rhs;
  odet::set_exact(0.0);
  kelg1::kelg1();
  EXPECT_EQ(closing_calls, 6);
  EXPECT_EQ(code_on_entry, 0);  // the stage's code is not handed to that evaluation
  EXPECT_EQ(errors.ierind, 111);
  EXPECT_EQ(errors.jerind, 7);
  EXPECT_EQ(errors.rarray(1), 3.5);
  EXPECT_DOUBLE_EQ(genvecs.currstp, 0.01);
}

// A non-fatal code of a rejected trial is held back while the step is retried: no stage of
// the retry or the new state's evaluation finds it pending, and it reaches the caller unless
// the retry raised a code of its own. A request on the retry cannot overwrite it.
TEST_F(RkfTest, CodeOfARejectedTrialIsHeldBackDuringTheRetry) {
  for (const odet::HeldCase& c : odet::held_cases) {
    reset_state();
    genvecs.intmet = 4;
    genvecs.stpmin = 1.0e-9;
    genvecs.stpmax = 1.0;
    genvecs.currstp = 0.5;
    genvecs.tol = 1.0e-7;
    odet::start_held(c, 0.5);
    hooks::kelb1 = odet::held_rhs;
    odet::set_exact(0.0);
    kelg1::kelg1();
    EXPECT_TRUE(odet::held.retry_raised) << c.name;
    EXPECT_EQ(odet::held.pending_seen, 0) << c.name;
    EXPECT_EQ(errors.ierind, c.code) << c.name;
    EXPECT_EQ(errors.jerind, c.sup) << c.name;
    EXPECT_EQ(errors.rarray(1), c.r1) << c.name;
    EXPECT_EQ(kelg1::truncation_flag(), 0) << c.name;
    EXPECT_NEAR(genvecs.x(1), genvecs.currstp, 1.0e-15) << c.name;
    EXPECT_NEAR(genvecs.x(2), odet::exact2(genvecs.x(1)), 1.0e-6) << c.name;
  }
}

// A derivative routine that keeps asking even at the minimum step: the last trial at the
// minimum step completes and no code 99 is returned.
void always_requesting_rhs() {
  odet::smooth_rhs();
  errors.ierind = errorcodes::kstpchk;
  errors.rarray(1) = 1.0e-12;
}

TEST_F(RkfTest, PersistentStepRequestEndsAtTheMinimumStepWithoutCode99) {
  genvecs.intmet = 4;
  genvecs.stpmin = 1.0e-6;
  genvecs.stpmax = 1.0;
  genvecs.currstp = 1.0e-3;
  genvecs.tol = 1.0;
  hooks::kelb1 = always_requesting_rhs;
  odet::set_exact(0.0);
  kelg1::kelg1();
  EXPECT_EQ(errors.ierind, 0);
  EXPECT_EQ(genvecs.currstp, 1.0e-6);
  EXPECT_NEAR(genvecs.x(1), 1.0e-6, 1.0e-20);
}

void fatal_rhs() {
  odet::smooth_rhs();
  errors.ierind = 125;
  errors.iterminate = 1;
}

TEST_F(RkfTest, FatalErrorOfAStageReturnsAtOnce) {
  constant_step(4, 0.01);
  hooks::kelb1 = fatal_rhs;
  odet::set_exact(0.0);
  kelg1::kelg1();
  EXPECT_EQ(errors.ierind, 125);
  EXPECT_EQ(genvecs.ndercalls, 1);
}

// Zero or inverted step limits must neither divide by zero nor loop without end.
TEST_F(RkfTest, DegenerateStepLimitsDoNotBreakTheIntegrator) {
  struct Limits {
    double stpmin, stpmax, currstp;
  };
  for (const Limits& l : {Limits{0.0, 0.0, 0.0}, Limits{0.0, 1.0, 0.5},
                          Limits{1.0e-3, 1.0e-4, 1.0e-3}, Limits{-1.0e-3, 1.0, 0.5}}) {
    reset_state();
    genvecs.intmet = 4;
    genvecs.stpmin = l.stpmin;
    genvecs.stpmax = l.stpmax;
    genvecs.currstp = l.currstp;
    genvecs.tol = 1.0e-30;
    requested = 0.0;
    hooks::kelb1 = odet::smooth_rhs;
    odet::set_exact(0.0);
    for (int s = 0; s < 3; ++s) {
      kelg1::kelg1();
      errors.ierind = 0;
      errors.iterminate = 0;
      EXPECT_TRUE(std::isfinite(genvecs.x(2))) << l.stpmin << " " << l.stpmax;
      EXPECT_FALSE(std::isnan(genvecs.currmaxerr));
    }
  }
}

// Error 101 through the error reporter: four reports, the fifth ends the run.
class RkfReportTest : public kt::DirTest {};

TEST_F(RkfReportTest, FifthConsecutiveTruncationErrorTerminates) {
  ASSERT_EQ(fio::open(3, "PRINT.txt", fio::Status::replace), 0);
  hooks::kelb1 = odet::smooth_rhs;
  genvecs.intmet = 4;
  genvecs.stpmin = genvecs.stpmax = 0.1;
  genvecs.currstp = 0.1;
  genvecs.tol = 1.0e-12;
  genvecs.istp = 7;
  genvecs.jstp = 2;
  odet::set_exact(0.0);
  std::vector<std::string> expected;
  bool stopped = false;
  for (int step = 1; step <= 5; ++step) {
    kelg1::kelg1();
    ASSERT_EQ(errors.ierind, errorcodes::ktruncerror);
    EXPECT_EQ(genvecs.kstpcnt, step);
    EXPECT_EQ(errors.iterminate, step == 5 ? 1 : 0);
    const std::string err = fmt::es(genvecs.currmaxerr, 12, 4);
    expected.insert(expected.end(),
                    {"", "", "     Encountered error code:  101     Supplementary code:    0", "",
                     "     Truncation limit encountered" + std::string(132 - 28, ' '), "",
                     "     Step, subStep numbers and Equation ID are:" + std::string(72 - 42, ' '),
                     "          7     2" + fmt::i(genvecs.eqnid, 6), "",
                     "     Current Step Size and Truncation Error are:" + std::string(72 - 43, ' '),
                     "       1.0000E-01" + err});
    try {
      kela9();
    } catch (const RunStop& s) {
      stopped = true;
      EXPECT_EQ(s.status, 1);
    }
  }
  EXPECT_TRUE(stopped);
  expected.insert(expected.end(),
                  {"", "     Execution terminated due to error count.", "", "", ""});
  fio::close(3);
  EXPECT_EQ(kt::read_lines("PRINT.txt"), expected);
}

TEST_F(RkfReportTest, StepWithinToleranceResetsTheTruncationCount) {
  hooks::kelb1 = odet::smooth_rhs;
  genvecs.intmet = 4;
  genvecs.stpmin = genvecs.stpmax = genvecs.currstp = 0.1;
  genvecs.tol = 1.0e-12;
  odet::set_exact(0.0);
  for (int s = 0; s < 4; ++s) {
    kelg1::kelg1();
    errors.ierind = 0;
  }
  EXPECT_EQ(genvecs.kstpcnt, 4);
  genvecs.tol = 1.0;
  kelg1::kelg1();
  EXPECT_EQ(errors.ierind, 0);
  EXPECT_EQ(genvecs.kstpcnt, 0);
  EXPECT_EQ(errors.iterminate, 0);
}

}  // namespace
