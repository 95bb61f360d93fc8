// Adams predictor-corrector: integration coefficients, order of every method after the
// history, the trapezoidal case in closed form, the step rule, step requests and retries.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/integrators.h"
#include "ode_support.h"
#include "services/hooks.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "support/fixture.h"

namespace {

class AdamsTest : public kt::StateTest {
 protected:
  void SetUp() override {
    kt::StateTest::SetUp();
    hooks::kelb1 = odet::smooth_rhs;
  }
};

// History of the smooth ODE at t = -9h .. 0 taken from the exact solution, state at t = 0.
void exact_history(double h) {
  for (int k = 1; k <= 10; ++k) {
    const double t = (k - 10) * h;
    odet::set_exact(t);
    genvecs.ts(k) = t;
    for (int i = 1; i <= 3; ++i) genvecs.yt(i, k) = genvecs.y(i);
  }
  odet::set_exact(0.0);
}

struct GridErrors {
  double eq2, eq3;
};

// Constant steps h (stpmin = stpmax) of the Adams method of order p up to t = 2.
GridErrors run_adams(int p, double h) {
  reset_state();
  hooks::kelb1 = odet::smooth_rhs;
  genvecs.intmet = 10 + p;
  genvecs.stpmin = genvecs.stpmax = genvecs.currstp = h;
  genvecs.tol = 1.0e30;
  exact_history(h);
  GridErrors e{0.0, 0.0};
  const int steps = static_cast<int>(std::lround(2.0 / h));
  for (int s = 0; s < steps; ++s) {
    kelg2::kelg2();
    const double t = genvecs.x(1);
    e.eq2 = std::fmax(e.eq2, std::fabs(genvecs.x(2) - odet::exact2(t)));
    e.eq3 = std::fmax(e.eq3, std::fabs(genvecs.x(3) - odet::exact3(t)));
  }
  EXPECT_NEAR(genvecs.x(1), 2.0, 1.0e-12);
  return e;
}

struct OrderCase {
  int p;
  double h;
  double tol;
};

TEST_F(AdamsTest, EveryOrderConvergesWithOrderPPlusOne) {
  const OrderCase cases[] = {{1, 0.05, 0.05}, {2, 0.05, 0.1}, {3, 0.025, 0.1}, {4, 0.025, 0.2},
                             {5, 0.025, 0.2}, {6, 0.05, 0.3}, {7, 0.05, 0.6},  {8, 0.05, 0.2}};
  for (const auto& c : cases) {
    SCOPED_TRACE("order " + std::to_string(c.p));
    const GridErrors e1 = run_adams(c.p, c.h);
    const GridErrors e2 = run_adams(c.p, c.h / 2);
    EXPECT_NEAR(std::log2(e1.eq2 / e2.eq2), c.p + 1, c.tol);
    EXPECT_NEAR(std::log2(e1.eq3 / e2.eq3), c.p + 1, c.tol);
  }
}

// The history filled by ten Runge-Kutta-Fehlberg 5(6) starter steps, as the main program
// does, then the Adams method of order 4.
GridErrors run_with_starter(double h) {
  reset_state();
  hooks::kelb1 = odet::smooth_rhs;
  genvecs.stpmin = genvecs.stpmax = genvecs.currstp = h;
  genvecs.tol = 1.0e30;
  odet::set_exact(0.0);
  genvecs.intmet = 5;
  for (int step = 1; step <= 10; ++step) {
    kelg1::kelg1();
    for (int i = 1; i <= genvecs.neqns; ++i) genvecs.yt(i, step) = genvecs.y(i);
    genvecs.ts(step) = genvecs.x(1);
  }
  genvecs.intmet = 14;
  GridErrors e{0.0, 0.0};
  while (genvecs.x(1) < 3.0 - h / 2) {
    kelg2::kelg2();
    const double t = genvecs.x(1);
    e.eq2 = std::fmax(e.eq2, std::fabs(genvecs.x(2) - odet::exact2(t)));
    e.eq3 = std::fmax(e.eq3, std::fabs(genvecs.x(3) - odet::exact3(t)));
  }
  return e;
}

TEST_F(AdamsTest, ReachesItsOrderAfterTheRungeKuttaStarter) {
  const GridErrors e1 = run_with_starter(0.025);
  const GridErrors e2 = run_with_starter(0.0125);
  EXPECT_NEAR(std::log2(e1.eq2 / e2.eq2), 5.0, 0.3);
  EXPECT_NEAR(std::log2(e1.eq3 / e2.eq3), 5.0, 0.3);
  EXPECT_EQ(genvecs.npr, 4);
  EXPECT_EQ(genvecs.ncr, 4);
  EXPECT_DOUBLE_EQ(genvecs.xncr, 0.25);
  EXPECT_DOUBLE_EQ(genvecs.stpratiomax, 4.0);
}

// Steps that change every time (h x 1, 0.6, 1.4, repeated, over a history spaced the same
// way): the divided-difference form keeps the order p + 1 without any restart.
double uneven_step(int s, double h) {
  const double pattern[3] = {1.0, 0.6, 1.4};
  return h * pattern[s % 3];
}

GridErrors run_uneven(int p, double h) {
  reset_state();
  hooks::kelb1 = odet::smooth_rhs;
  genvecs.intmet = 10 + p;
  genvecs.tol = 1.0e30;
  double t = 0.0;
  for (int k = 10; k >= 1; --k) {
    odet::set_exact(t);
    genvecs.ts(k) = t;
    for (int i = 1; i <= 3; ++i) genvecs.yt(i, k) = genvecs.y(i);
    if (k > 1) t -= uneven_step(k - 2, h);
  }
  odet::set_exact(0.0);
  GridErrors e{0.0, 0.0};
  for (int s = 0; genvecs.x(1) < 2.0 - 1.0e-9; ++s) {
    // Equal limits force the step of the pattern.
    genvecs.stpmin = genvecs.stpmax = genvecs.currstp = uneven_step(s, h);
    kelg2::kelg2();
    EXPECT_EQ(genvecs.currstp, uneven_step(s, h));
    t = genvecs.x(1);
    e.eq2 = std::fmax(e.eq2, std::fabs(genvecs.x(2) - odet::exact2(t)));
    e.eq3 = std::fmax(e.eq3, std::fabs(genvecs.x(3) - odet::exact3(t)));
  }
  return e;
}

TEST_F(AdamsTest, UnevenStepsKeepTheOrder) {
  for (int p = 1; p <= 6; ++p) {
    SCOPED_TRACE("order " + std::to_string(p));
    const GridErrors e1 = run_uneven(p, 0.04);
    const GridErrors e2 = run_uneven(p, 0.02);
    EXPECT_NEAR(std::log2(e1.eq2 / e2.eq2), p + 1, 0.3);
    EXPECT_NEAR(std::log2(e1.eq3 / e2.eq3), p + 1, 0.3);
  }
}

// With equal steps the coefficients are those of the classical Adams formulas in
// backward-difference form: c_j / j! and C_k / k!.
TEST_F(AdamsTest, CoefficientsForEqualStepsAreTheClassicalOnes) {
  double tau[11];
  for (int k = 1; k <= 11; ++k) tau[k - 1] = k - 10;
  const double bashforth[] = {1.0 / 2,    5.0 / 12,        3.0 / 8,        251.0 / 720,
                              95.0 / 288, 19087.0 / 60480, 5257.0 / 17280, 1070017.0 / 3628800};
  const double moulton[] = {-1.0 / 2,       -1.0 / 12,          -1.0 / 24,
                            -19.0 / 720,    -3.0 / 160,         -863.0 / 60480,
                            -275.0 / 24192, -33953.0 / 3628800, -8183.0 / 1036800};
  double factorial = 1.0;
  for (int j = 1; j <= 8; ++j) {
    factorial *= j;
    EXPECT_NEAR(kelg2::polycoeff(10, j - 1, tau) / factorial, bashforth[j - 1], 1.0e-14) << j;
  }
  factorial = 1.0;
  for (int k = 1; k <= 9; ++k) {
    factorial *= k;
    EXPECT_NEAR(kelg2::polycoeff(11, k - 1, tau) / factorial, moulton[k - 1], 1.0e-14) << k;
  }
}

// Order 1 on y' = t^2 over an uneven history: the predictor x_n + h f_n + h^2/2 f[t_n,
// t_{n-1}], the trapezoidal corrector (exact after one correction, so two evaluations) and
// the error term h^3 (-1/6) f[t_{n+1}, t_n, t_{n-1}] = -h^3/6.
void square_rhs() {
  genvecs.y(1) = 1.0;
  genvecs.y(2) = genvecs.x(1) * genvecs.x(1);
}

TEST_F(AdamsTest, FirstOrderIsTheTrapezoidalRuleWithItsErrorTerm) {
  hooks::kelb1 = square_rhs;
  genvecs.neqns = 2;
  genvecs.intmet = 11;
  genvecs.stpmin = 1.0e-9;
  genvecs.stpmax = 1.0;
  genvecs.tol = 1.0;
  const double times[10] = {-2.0, -1.7, -1.5, -1.1, -1.0, -0.8, -0.5, -0.45, -0.2, 0.25};
  for (int k = 1; k <= 10; ++k) {
    genvecs.ts(k) = times[k - 1];
    genvecs.yt(1, k) = 1.0;
    genvecs.yt(2, k) = times[k - 1] * times[k - 1];
  }
  const double t0 = 0.25, h = 0.1;
  genvecs.x(1) = t0;
  genvecs.x(2) = 3.0;
  square_rhs();
  genvecs.currstp = h;
  kelg2::kelg2();
  EXPECT_EQ(genvecs.ndercalls, 2);
  const double t1 = t0 + h;
  EXPECT_NEAR(genvecs.x(2), 3.0 + h * (t0 * t0 + t1 * t1) / 2, 1.0e-15);
  EXPECT_NEAR(genvecs.z(2), -h * h * h / 6, 1.0e-16);
  EXPECT_NEAR(genvecs.currmaxerr, h * h * h / 6, 1.0e-16);
  EXPECT_EQ(genvecs.eqnid, 2);
  // History: newest derivative, then f[t_{n+1}, t_n] = t_{n+1} + t_n and f[.,.,.] = 1.
  EXPECT_EQ(genvecs.ts(10), t1);
  EXPECT_EQ(genvecs.ts(9), t0);
  EXPECT_DOUBLE_EQ(genvecs.ddiff(2, 10), t1 * t1);
  EXPECT_NEAR(genvecs.ddiff(2, 9), t1 + t0, 1.0e-14);
  EXPECT_NEAR(genvecs.ddiff(2, 8), 1.0, 1.0e-12);
  EXPECT_NEAR(genvecs.ddiff(2, 7), 0.0, 1.0e-10);
  // The predictor alone (no corrector iteration): x_n + h f_n + h^2/2 f[t_n, t_{n-1}].
  genvecs.ncrit = 0;
  genvecs.xs = genvecs.x;
  const double h2 = 0.2;
  genvecs.currstp = h2;
  kelg2::stepintegrator();
  EXPECT_NEAR(genvecs.x(2), genvecs.xs(2) + h2 * t1 * t1 + h2 * h2 / 2 * (t1 + t0), 1.0e-14);
  EXPECT_NEAR(genvecs.x(1), t1 + h2, 1.0e-15);
}

// y' = constant: the predictor is exact, the corrector stops after one evaluation.
void constant_rhs() {
  genvecs.y(1) = 1.0;
  genvecs.y(2) = 2.0;
}

void constant_history(int intmet) {
  hooks::kelb1 = constant_rhs;
  genvecs.neqns = 2;
  genvecs.intmet = intmet;
  for (int k = 1; k <= 10; ++k) {
    genvecs.ts(k) = 0.01 * (k - 10);
    genvecs.yt(1, k) = 1.0;
    genvecs.yt(2, k) = 2.0;
  }
  genvecs.x(1) = 0.0;
  genvecs.x(2) = 1.0;
  constant_rhs();
}

TEST_F(AdamsTest, ExactCorrectorStopsAfterOneEvaluation) {
  constant_history(18);
  genvecs.stpmin = 1.0e-9;
  genvecs.stpmax = 1.0;
  genvecs.tol = 1.0e-6;
  genvecs.currstp = 0.01;
  for (int s = 1; s <= 5; ++s) {
    kelg2::kelg2();
    EXPECT_EQ(genvecs.ndercalls, s);
  }
  EXPECT_NEAR(genvecs.x(2), 1.1, 1.0e-14);
  EXPECT_EQ(genvecs.currmaxerr, 0.0);
  // The run statistics belong to the Runge-Kutta integrator.
  EXPECT_EQ(genvecs.actlaststp, 0.0);
  EXPECT_EQ(genvecs.actmaxstp, 0.0);
}

struct RuleCase {
  int intmet;
  double r;  // (tol / currmaxerr)^(1/ncr)
  double stpmax;
  double stpmin;
  double factor;  // new step / old step
};

// Step change from the previous error with the Adams exponent 1/ncr, here at the first
// Adams step after the starter's last error.
TEST_F(AdamsTest, StepChangeRuleFromTheErrorRatio) {
  const RuleCase cases[] = {
      {11, 1.2, 1.0, 1.0e-9, 1.0},     // kept band
      {12, 1.2, 1.0, 1.0e-9, 1.0},     // kept band, exponent 1/2
      {11, 0.9, 1.0, 1.0e-9, 0.72},    // shrinks to 0.8 r
      {13, 0.9, 1.0, 1.0e-9, 0.72},    // exponent 1/3
      {11, 1.0, 1.0, 1.0e-9, 0.8},     // r = 1 is not in the kept band
      {11, 1.25, 1.0, 1.0e-9, 1.0},    // r = 1.25: growth by 0.8 x 1.25
      {11, 2.0, 1.0, 1.0e-9, 1.6},     // growth 0.8 r
      {11, 10.0, 1.0, 1.0e-9, 3.2},    // growth cap 4.0
      {11, 10.0, 0.025, 1.0e-9, 2.5},  // limited by stpmax
      {11, 0.01, 1.0, 5.0e-4, 0.05},   // below stpmin: stpmin
  };
  for (const auto& c : cases) {
    reset_state();
    constant_history(c.intmet);
    genvecs.stpmin = c.stpmin;
    genvecs.stpmax = c.stpmax;
    genvecs.tol = 1.0e-6;
    const int ncr = c.intmet - 10;
    genvecs.currmaxerr = genvecs.tol / std::pow(c.r, ncr);
    genvecs.currstp = 0.01;
    kelg2::kelg2();
    EXPECT_NEAR(genvecs.currstp, 0.01 * c.factor, 1.0e-14) << c.intmet << " r " << c.r;
  }
}

TEST_F(AdamsTest, StepAboveToleranceIsRetriedAndAcceptedSilentlyAtTheMinimum) {
  reset_state();
  hooks::kelb1 = odet::smooth_rhs;
  genvecs.intmet = 12;
  genvecs.stpmin = 1.0e-6;
  genvecs.stpmax = 1.0;
  genvecs.tol = 1.0e-12;
  exact_history(0.1);
  genvecs.currstp = 0.1;
  kelg2::kelg2();
  EXPECT_EQ(errors.ierind, 0);
  EXPECT_LT(genvecs.currstp, 0.1);
  EXPECT_NEAR(genvecs.x(1), genvecs.currstp, 1.0e-15);
  EXPECT_LE(genvecs.currmaxerr, genvecs.tol);

  genvecs.tol = 1.0e-40;  // nothing reaches it: accepted at the minimum step without error
  kelg2::kelg2();
  EXPECT_EQ(errors.ierind, 0);
  EXPECT_EQ(genvecs.currstp, 1.0e-6);
  EXPECT_EQ(kelg2::truncation_flag(), 1);
}

// A step whose trial reaches states where a derivative is not a number (past t = 0.05) has an
// error estimate that is not a number: it is retried shorter and taken short of that time.
TEST_F(AdamsTest, TrialThatIsNotANumberIsRetriedShorter) {
  reset_state();
  hooks::kelb1 = [] {
    odet::smooth_rhs();
    if (genvecs.x(1) > 0.05) genvecs.y(2) = std::nan("");
  };
  genvecs.intmet = 12;
  genvecs.stpmin = 1.0e-4;
  genvecs.stpmax = 1.0;
  genvecs.tol = 1.0;  // the finite errors alone pass it
  exact_history(0.1);
  genvecs.currstp = 0.1;
  kelg2::kelg2();
  EXPECT_EQ(errors.ierind, 0);
  EXPECT_LT(genvecs.x(1), 0.05);
  EXPECT_NEAR(genvecs.x(2), odet::exact2(genvecs.x(1)), 1.0e-6);
  EXPECT_LE(genvecs.currmaxerr, genvecs.tol);
}

double requested = 0.0;
int calls = 0;
int ask_at_call = 0;
void requesting_rhs() {
  ++calls;
  odet::smooth_rhs();
  if ((ask_at_call == 0 || calls == ask_at_call) && genvecs.currstp > requested &&
      requested > genvecs.stpmin) {
    errors.ierind = errorcodes::kstpchk;
    errors.rarray(1) = requested;
  }
}

TEST_F(AdamsTest, StepRequestGivesPointEightOfTheSuggestion) {
  genvecs.intmet = 13;
  genvecs.stpmin = 1.0e-9;
  genvecs.stpmax = 1.0;
  genvecs.tol = 1.0;
  exact_history(1.0e-3);
  genvecs.currstp = 1.0e-3;
  requested = 1.0e-5;
  ask_at_call = 0;
  hooks::kelb1 = requesting_rhs;
  kelg2::kelg2();
  EXPECT_EQ(errors.ierind, 0);
  EXPECT_DOUBLE_EQ(genvecs.currstp, 8.0e-6);
  EXPECT_NEAR(genvecs.x(1), 8.0e-6, 1.0e-18);
  EXPECT_NEAR(genvecs.x(2), odet::exact2(genvecs.x(1)), 1.0e-13);
}

// A request raised on a truncation retry is answered like the first one.
TEST_F(AdamsTest, StepRequestDuringATruncationRetryIsAnswered) {
  genvecs.intmet = 12;
  genvecs.stpmin = 1.0e-9;
  genvecs.stpmax = 1.0;
  genvecs.tol = 1.0e-12;
  exact_history(0.1);
  genvecs.currstp = 0.1;
  requested = 0.03;
  calls = 0;
  // The first trial takes at most five corrector evaluations; ask on the retry's first.
  hooks::kelb1 = [] {
    ++calls;
    odet::smooth_rhs();
    if (kelg2::truncation_flag() == 1 && genvecs.currstp < 0.1 && requested > 0.0) {
      errors.ierind = errorcodes::kstpchk;
      errors.rarray(1) = requested;
      requested = 0.0;
    }
  };
  kelg2::kelg2();
  EXPECT_EQ(errors.ierind, 0);
  EXPECT_EQ(requested, 0.0);  // the request was raised
  EXPECT_LE(genvecs.currmaxerr, genvecs.tol);
  EXPECT_NEAR(genvecs.x(1), genvecs.currstp, 1.0e-15);
  EXPECT_NEAR(genvecs.x(2), odet::exact2(genvecs.x(1)), 1.0e-10);
}

// A non-fatal code of a rejected trial is held back while the step is retried: no corrector
// evaluation of the retry finds it pending, and it reaches the caller unless the retry
// raised a code of its own. A request on the retry cannot overwrite it.
TEST_F(AdamsTest, CodeOfARejectedTrialIsHeldBackDuringTheRetry) {
  for (const odet::HeldCase& c : odet::held_cases) {
    reset_state();
    genvecs.intmet = 12;
    genvecs.stpmin = 1.0e-9;
    genvecs.stpmax = 1.0;
    genvecs.tol = 1.0e-12;
    exact_history(0.1);
    genvecs.currstp = 0.1;
    odet::start_held(c, 0.1);
    hooks::kelb1 = odet::held_rhs;
    kelg2::kelg2();
    EXPECT_TRUE(odet::held.retry_raised) << c.name;
    EXPECT_EQ(odet::held.pending_seen, 0) << c.name;
    EXPECT_EQ(errors.ierind, c.code) << c.name;
    EXPECT_EQ(errors.jerind, c.sup) << c.name;
    EXPECT_EQ(errors.rarray(1), c.r1) << c.name;
    EXPECT_LE(genvecs.currmaxerr, genvecs.tol) << c.name;
    EXPECT_NEAR(genvecs.x(1), genvecs.currstp, 1.0e-15) << c.name;
    EXPECT_NEAR(genvecs.x(2), odet::exact2(genvecs.x(1)), 1.0e-10) << c.name;
  }
}

void always_requesting_rhs() {
  odet::smooth_rhs();
  errors.ierind = errorcodes::kstpchk;
  errors.rarray(1) = 1.0e-12;
}

TEST_F(AdamsTest, PersistentStepRequestEndsAtTheMinimumStepWithoutCode99) {
  genvecs.intmet = 13;
  genvecs.stpmin = 1.0e-6;
  genvecs.stpmax = 1.0;
  genvecs.tol = 1.0;
  exact_history(1.0e-3);
  genvecs.currstp = 1.0e-3;
  hooks::kelb1 = always_requesting_rhs;
  kelg2::kelg2();
  EXPECT_EQ(errors.ierind, 0);
  EXPECT_EQ(genvecs.currstp, 1.0e-6);
  EXPECT_NEAR(genvecs.x(1), 1.0e-6, 1.0e-20);
  EXPECT_NEAR(genvecs.x(2), odet::exact2(1.0e-6), 1.0e-15);
}

TEST_F(AdamsTest, FatalErrorReturnsAtOnce) {
  genvecs.intmet = 13;
  genvecs.stpmin = 1.0e-6;
  genvecs.stpmax = 1.0;
  genvecs.tol = 1.0;
  exact_history(1.0e-3);
  genvecs.currstp = 1.0e-3;
  hooks::kelb1 = [] {
    odet::smooth_rhs();
    errors.ierind = 125;
    errors.iterminate = 1;
  };
  const double t10 = genvecs.ts(10);
  kelg2::kelg2();
  EXPECT_EQ(errors.ierind, 125);
  EXPECT_EQ(genvecs.ndercalls, 1);
  EXPECT_EQ(genvecs.ts(10), t10);  // no history update
}

// Zero steps (in the starter or from zero limits) must not fill the history with NaN.
TEST_F(AdamsTest, ZeroStepsLeaveAFiniteHistory) {
  genvecs.intmet = 14;
  genvecs.stpmin = genvecs.stpmax = genvecs.currstp = 0.0;
  genvecs.tol = 1.0e-6;
  odet::set_exact(0.0);
  for (int k = 1; k <= 10; ++k) {
    genvecs.ts(k) = 0.0;
    for (int i = 1; i <= 3; ++i) genvecs.yt(i, k) = genvecs.y(i);
  }
  for (int s = 0; s < 3; ++s) kelg2::kelg2();
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(genvecs.x(i), i == 1 ? 0.0 : (i == 2 ? 1.0 : 1.0));
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(std::isfinite(genvecs.ddiff(i, k)));
  }
  // A later positive step works from there.
  genvecs.stpmin = 1.0e-6;
  genvecs.stpmax = 1.0;
  genvecs.currstp = 1.0e-3;
  genvecs.currmaxerr = 0.0;
  kelg2::kelg2();
  EXPECT_TRUE(std::isfinite(genvecs.x(2)));
  EXPECT_NEAR(genvecs.x(2), odet::exact2(genvecs.x(1)), 1.0e-6);
}

}  // namespace
