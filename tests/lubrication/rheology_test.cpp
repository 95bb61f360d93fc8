// Point traction of a lubricated contact: the embedded Runge-Kutta pair of the film
// integrals, the closed-form thermal Newtonian law, the Couette film with shear thinning,
// creep and limiting traction, and the visco-elastic contact integral.
#include "lubrication/rheology.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "io/stop.h"
#include "lubrication/lubrication.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/options.h"
#include "state/revecs.h"
#include "state/tracprop.h"
#include "support/fixture.h"

namespace {

// --- The embedded pair -------------------------------------------------------------------

// u' = 1 - 2x + 3x^2 - 4x^3, so u(x) = x - x^2 + x^3 - x^4 + const.
int cubic(const double* y, double* f) {
  const double x = y[0];
  f[0] = 1.0;
  f[1] = 1.0 - 2.0 * x + 3.0 * x * x - 4.0 * x * x * x;
  return 0;
}
double cubicint(double x) { return x - x * x + x * x * x - x * x * x * x; }

int growth(const double* y, double* f) {
  f[0] = 1.0;
  f[1] = y[1];
  return 0;
}

class RungeKuttaPair : public kt::StateTest {
 protected:
  void SetUp() override {
    kt::StateTest::SetUp();
    keld6::setup();
  }
  // u' = u from x = 0, u = 1 to x = 1 in n equal steps.
  static double growthend(int n) {
    double y[2] = {0.0, 1.0}, f[2], yn[2], err[2];
    const double d = 1.0 / n;
    for (int s = 0; s < n; ++s) {
      growth(y, f);
      keld6::integrationstep(2, y, f, d, growth, yn, err);
      y[0] = yn[0];
      y[1] = yn[1];
    }
    return y[1];
  }
};

TEST_F(RungeKuttaPair, IntegratesACubicRightHandSideExactlyInOneStep) {
  const struct { double x0, d; } cases[] = {{0.0, 1.0}, {-1.0, 0.35}, {0.3, -0.7}, {2.0, 1.5}};
  for (const auto& c : cases) {
    double y[2] = {c.x0, 0.25}, f[2], yn[2], err[2];
    cubic(y, f);
    ASSERT_EQ(keld6::integrationstep(2, y, f, c.d, cubic, yn, err), 0);
    const double exact = 0.25 + cubicint(c.x0 + c.d) - cubicint(c.x0);
    EXPECT_NEAR(yn[0], c.x0 + c.d, 1e-15);
    EXPECT_NEAR(yn[1], exact, 1e-13 * (1.0 + std::fabs(exact))) << c.x0 << " " << c.d;
  }
}

TEST_F(RungeKuttaPair, PropagatedSolutionConvergesAtFourthOrderOnExponentialGrowth) {
  double prev = std::fabs(growthend(4) - std::exp(1.0));
  for (int n = 8; n <= 64; n *= 2) {
    const double e = std::fabs(growthend(n) - std::exp(1.0));
    const double order = std::log2(prev / e);
    EXPECT_GT(order, 3.8) << n;
    EXPECT_LT(order, 4.3) << n;
    prev = e;
  }
}

// The error estimate is the difference to the embedded third-order solution: one step's
// estimate shrinks with the fourth power of the step and matches the actual local error of
// that solution to leading order.
TEST_F(RungeKuttaPair, ErrorEstimateShrinksWithTheFourthPowerOfTheStep) {
  double prev = 0.0;
  for (double d = 0.2; d > 0.01; d /= 2.0) {
    double y[2] = {0.0, 1.0}, f[2], yn[2], err[2];
    growth(y, f);
    keld6::integrationstep(2, y, f, d, growth, yn, err);
    const double e = std::fabs(err[1]);
    EXPECT_GT(e, 0.0);
    // The propagated solution is accurate to d^5, so yn - err is the embedded solution and
    // its local error is about -err.
    EXPECT_NEAR((std::exp(d) - (yn[1] - err[1])) / err[1], 1.0, 2.0 * d) << d;
    if (prev > 0.0) {
      EXPECT_NEAR(std::log2(prev / e), 4.0, 0.25) << d;
    }
    prev = e;
  }
}

// A stage that reports an event ends the step at once with its code.
TEST_F(RungeKuttaPair, EventOfAStageEndsTheStep) {
  static int calls;
  calls = 0;
  auto fn = [](const double* y, double* f) {
    ++calls;
    f[0] = 1.0;
    f[1] = 0.0;
    return y[0] > 0.1 ? 2 : 0;
  };
  double y[2] = {0.0, 0.0}, f[2] = {1.0, 0.0}, yn[2], err[2];
  EXPECT_EQ(keld6::integrationstep(2, y, f, 0.3, fn, yn, err), 2);
  EXPECT_EQ(calls, 2);  // stages at 2/7 and 7/15 of the step: the second one is past 0.1
}

// --- Lubricant with a constant viscosity ------------------------------------------------

// A user-defined lubricant whose viscosity does not vary: viscosity eta, conductivity k.
class ConstantViscosity : public kt::StateTest {
 protected:
  static constexpr double eta = 0.01, k = 0.12, t0 = 330.0;
  void SetUp() override {
    kt::StateTest::SetUp();
    options.kunit = 1;
    auto& tp = tracprop;
    tp.ktrac = 9;
    tp.refvis = eta;
    tp.reftv = 313.0;
    tp.thercondlub = k;
    tp.denlub = 870.0;
    tp.spheatlub = 2000.0;
    tp.currtemp = t0;
    tp.currpres = 0.0;
    keld7();
    tp.vislub = eta;
    tp.thercondlub = k;
    tp.kmtype = 0;
    tp.kshthtype = 0;
    tp.tcl = 1.0;
    tp.gshearmod = 1e30;
    tp.initkeld6 = 0;
    tp.dimlessdt = 0.5;
    revecs.irace = 1;
    constants.rock(1) = 1e4;
  }
  struct Result {
    double mux, muy, f, dtf, tf;
  };
  static Result point(double p, double w, double uroll, double h, double usx, double usy) {
    Result r{};
    double t = t0;
    keld6::keld6(p, w, t, uroll, h, usx, usy, r.mux, r.muy, r.f, r.dtf, r.tf);
    return r;
  }
};

// Plane Couette flow between walls at t0: the mid-plane rises by eta us^2 / (8 k) and the
// film stress is eta us / h.
TEST_F(ConstantViscosity, CouetteFilmTemperatureAndStress) {
  const struct {
    double usx, usy, p, h;
  } cases[] = {
      {30.0, 40.0, 1.0e9, 1.0e-6}, {-12.0, 5.0, 2.0e9, 0.3e-6}, {0.0, -60.0, 0.5e9, 2.0e-6}};
  for (const auto& c : cases) {
    const double us = std::hypot(c.usx, c.usy);
    const Result r = point(c.p, 1e-4, 10.0, c.h, c.usx, c.usy);
    const double mu = eta * us / (c.h * M_PI / 4.0 * c.p);
    EXPECT_NEAR(r.tf, t0 + eta * us * us / (8.0 * k), 1e-9 * t0);
    EXPECT_NEAR(r.mux, mu * c.usx / us, 1e-12 * mu);
    EXPECT_NEAR(r.muy, mu * c.usy / us, 1e-12 * mu);
    EXPECT_EQ(r.f, 1.0);
    // Flash temperature of a strip of half width w moving at the rolling speed.
    EXPECT_NEAR(r.dtf, 0.5 * us * mu * c.p * std::sqrt(1e-4 / 10.0) / 1e4, 1e-9 * r.dtf);
  }
}

TEST_F(ConstantViscosity, NoSlidingNoTraction) {
  const Result r = point(1e9, 1e-4, 10.0, 1e-6, 0.0, 0.0);
  EXPECT_EQ(r.mux, 0.0);
  EXPECT_EQ(r.muy, 0.0);
  EXPECT_EQ(r.f, 1.0);
  EXPECT_EQ(r.dtf, 0.0);
  EXPECT_EQ(r.tf, t0);
}

// Below the slide-to-roll ratio that the elastic film shear takes up the coefficient is
// G s0 / p; the limiting coefficient caps it.
TEST_F(ConstantViscosity, CreepAndLimitingTraction) {
  const double p = 1e9, pm = M_PI / 4.0 * p, h = 1e-6, uroll = 10.0, us = 20.0;
  const double viscous = eta * us / (h * pm);
  tracprop.gshearmod = 0.5 * viscous * pm / (us / uroll);  // elastic value half the viscous
  Result r = point(p, 1e-4, uroll, h, us, 0.0);
  EXPECT_NEAR(r.mux, tracprop.gshearmod * (us / uroll) / pm, 1e-12 * viscous);
  tracprop.gshearmod = 1e30;
  tracprop.tcl = 0.2 * viscous;
  r = point(p, 1e-4, uroll, h, us, 0.0);
  EXPECT_DOUBLE_EQ(r.mux, 0.2 * viscous);
}

// Viscosity ratio of the Carreau-Yasuda law written in the actual stress ratio t/tc.
double carreau(double ratio, double n, double a) {
  return std::pow(1.0 + std::pow(ratio, a), (n - 1.0) / (a * n));
}

// Single-term table: the factor follows the Carreau-Yasuda law inside the table and holds
// its last row beyond it, where extrapolation would give a negative viscosity.
TEST_F(ConstantViscosity, SingleTermTableHeldAtItsEnd) {
  auto& tp = tracprop;
  const double n = 0.6, a = 2.0, tc = 5e6;
  tp.kshthtype = 1;
  tp.cshearmod = tc;
  for (int i = 2; i <= tp.nstf; ++i)
    tp.slamda(i) = std::pow(std::pow(tp.stfac(i), a * n / (n - 1.0)) - 1.0, 1.0 / a) / tp.stfac(i);
  // Inside the table: phi with phi = Q(phi tau/tc), against the Newtonian stress tau.
  for (double phi : {0.97, 0.7, 0.3, 0.05}) {
    double lo = 0.0, hi = 1e6;  // solve carreau(phi r) = phi for the Newtonian ratio r
    for (int it = 0; it < 200; ++it) {
      const double r = 0.5 * (lo + hi);
      (carreau(phi * r, n, a) > phi ? lo : hi) = r;
    }
    EXPECT_NEAR(keld6::thinningfactor(0.5 * (lo + hi) * tc), phi, 0.01 * phi) << phi;
  }
  const double last = tp.slamda(tp.nstf) * tc;
  for (double tau : {last, 2.0 * last, 1e3 * last}) EXPECT_EQ(keld6::thinningfactor(tau), 0.01);
  // A point far beyond the table: positive traction along the slip, below the Newtonian one.
  const double p = 1e9, h = 1e-7, us = 5.0;
  tp.refvis = tp.vislub = 2e3 * last * h / us;  // Newtonian stress 2000 times the last row
  const Result r = point(p, 1e-4, 10.0, h, us, 0.0);
  EXPECT_EQ(r.f, 0.01);
  EXPECT_GT(r.mux, 0.0);
  EXPECT_TRUE(std::isfinite(r.mux));
}

// Two-term law: phi solves phi = Q(phi); at very high stress the root lies below 0.01 and the
// bracket reaches down to it instead of stopping the run.
TEST_F(ConstantViscosity, TwoTermRootAtEveryStress) {
  auto& tp = tracprop;
  const double n = 0.5, a = 2.0, tc = 1e6, tc1 = 1e7;
  tp.kshthtype = 2;
  tp.cshearmod = tc;
  tp.cshearmod1 = tc1;
  tp.cexp = tp.cexp1 = (n - 1.0) / (a * n);
  auto q = [&](double phi, double tau) {
    return std::pow(1.0 + std::pow(phi * tau / tc, 2), tp.cexp) *
           std::pow(1.0 + std::pow(phi * tau / tc1, 2), tp.cexp1);
  };
  EXPECT_EQ(keld6::thinningfactor(1.0), 1.0);  // far below both critical stresses
  for (double tau : {3e5, 2e6, 3e7, 1e9, 1e12, 1e15}) {
    double lo = 0.0, hi = 1.0;  // independent root of phi - Q(phi)
    for (int it = 0; it < 200; ++it) {
      const double m = 0.5 * (lo + hi);
      (m - q(m, tau) < 0.0 ? lo : hi) = m;
    }
    const double root = 0.5 * (lo + hi);
    const double f = keld6::thinningfactor(tau);
    EXPECT_NEAR(f, root, 2e-3 * root + 1e-4 * (root > 0.01)) << tau;
    EXPECT_GT(f, 0.0);
  }
}

// The two-term ratio meets the iteration's test on g(phi) = phi - Q(phi) with Q by the powers,
// |g| <= gtol (1e-4, scaled down where the bracket is lowered by decades), and lies within that
// tolerance of the root the bisection of the powers finds, over stresses from below the first
// critical stress to far above the second and for thinning and thickening exponents (where the
// decisions come closest to the tolerance, a cheaper form of Q must not change a decision).
TEST_F(ConstantViscosity, TwoTermRatioMeetsTheTestOfThePowers) {
  auto& tp = tracprop;
  tp.kshthtype = 2;
  auto g = [&](double tau, double phi) {
    const double u0 = phi * tau / tp.cshearmod, u1 = phi * tau / tp.cshearmod1;
    return phi - std::pow(1.0 + u0 * u0, tp.cexp) * std::pow(1.0 + u1 * u1, tp.cexp1);
  };
  // The bisection of the powers; gtol the tolerance its bracket leaves.
  auto plain = [&](double tau, double& gtol) {
    gtol = 1e-4;
    double gu = g(tau, 1.0);
    if (std::fabs(gu) <= 1e-4) return 1.0;
    double lo = 0.01, hi = 1.0, gl = g(tau, lo);
    while (gl > 0.0 && gu > 0.0 && lo > 1e-30) {
      lo *= 0.1;
      gtol *= 0.1;
      gl = g(tau, lo);
    }
    for (int trial = 1; trial <= 100; ++trial) {
      const double phi = (lo + hi) / 2.0, gp = g(tau, phi);
      if (std::fabs(gp) <= gtol) return phi;
      if (gu * gp < 0.0) {
        lo = phi;
        gl = gp;
      } else {
        hi = phi;
        gu = gp;
      }
    }
    return -1.0;
  };
  const struct {
    double tc, tc1, e, e1;
  } laws[] = {{22000.0, 5.08e6, (0.89 - 1.0) / (2.0 * 0.89), (0.52 - 1.0) / (2.0 * 0.52)},
              {1e6, 1e7, -0.5, -0.5},
              {1e6, 3e6, -0.9, 0.05}};
  for (const auto& l : laws) {
    tp.cshearmod = l.tc;
    tp.cshearmod1 = l.tc1;
    tp.cexp = l.e;
    tp.cexp1 = l.e1;
    int differ = 0;
    for (int k = 0; k <= 3000; ++k) {
      const double tau = l.tc * std::pow(10.0, -2.0 + 12.0 * k / 3000.0);
      const double f = keld6::thinningfactor(tau);
      double gtol = 0.0;
      const double root = plain(tau, gtol);
      // g rises through its root at a slope of at least 0.9 for these exponents: two points
      // that pass the test lie within 2 gtol / 0.9 of each other.
      const bool ok = (f == 1.0) == (root == 1.0) && std::fabs(g(tau, f)) <= gtol &&
                      std::fabs(f - root) <= 2.3 * gtol;
      if (!ok && ++differ < 5) ADD_FAILURE() << tau << " " << f << " " << root << " " << gtol;
    }
    EXPECT_EQ(differ, 0) << l.tc;
  }
}

// A film that carries less than its Newtonian stress (limited, creeping or thinned) is heated
// by the stress it carries: with a constant viscosity the heat sigma us / h per unit volume is
// uniform across the film and the mid-plane rises by sigma us h / (8 k) (Couette flow), however
// viscous the film. A highly viscous film heated by its Newtonian stress eta us / h instead
// would rise by eta us^2 / (8 k): a million kelvin here.
TEST_F(ConstantViscosity, FilmIsHeatedByTheStressItCarries) {
  auto& tp = tracprop;
  const double p = 1.2e9, pm = M_PI / 4.0 * p, uroll = 10.0, h = 2e-7;
  const double n = 0.6, a = 2.0, tc = 5e6;
  for (int i = 2; i <= tp.nstf; ++i)
    tp.slamda(i) = std::pow(std::pow(tp.stfac(i), a * n / (n - 1.0)) - 1.0, 1.0 / a) / tp.stfac(i);
  enum Carried { limit, creep, thinned };
  struct Case {
    const char* what;
    double eta, us, tcl, g;
    int thinning;
    Carried carried;
  };
  const Case cases[] = {
      {"limiting stress", 1e5, 1.0, 0.05, 1e30, 0, limit},
      {"creep", 1e5, 0.002, 1.0, 8e10, 0, creep},
      {"limit on a thinned film", 1e5, 2.0, 0.03, 1e30, 1, limit},
      {"thinned film", 0.2, 1.0, 1.0, 1e30, 1, thinned},
  };
  for (const Case& c : cases) {
    tp.refvis = tp.vislub = c.eta;
    tp.tcl = c.tcl;
    tp.gshearmod = c.g;
    tp.kshthtype = c.thinning;
    tp.cshearmod = tc;
    const double tau = c.eta * c.us / h;
    double sigma = 0.0;
    if (c.carried == limit) sigma = c.tcl * pm;
    if (c.carried == creep) sigma = c.g * c.us / uroll;
    if (c.carried == thinned) {
      // The Newtonian stress ratio whose viscosity ratio phi satisfies phi = Q(phi tau / tc).
      const double r = tau / tc;
      double lo = 0.0, hi = 1.0;
      for (int it = 0; it < 200; ++it) {
        const double m = 0.5 * (lo + hi);
        (carreau(m * r, n, a) > m ? lo : hi) = m;
      }
      sigma = 0.5 * (lo + hi) * tau;
    }
    ASSERT_LT(sigma, tau) << c.what;
    const Result r = point(p, 1e-4, uroll, h, c.us, 0.0);
    EXPECT_NEAR(r.mux, sigma / pm, (c.thinning ? 0.01 : 1e-12) * sigma / pm) << c.what;
    EXPECT_NEAR(r.tf - t0, r.mux * pm * c.us * h / (8.0 * k), 1e-9 * t0) << c.what;
    EXPECT_LT(r.tf - t0, 200.0) << c.what;
  }
}

// At a Newtonian stress so high that the two-term factor lies below any bracket the
// thinning term has underflowed: the film carries its limiting stress (or, at slow sliding,
// the creep stress), where the run used to stop on invalid bisection bounds.
TEST_F(ConstantViscosity, TwoTermUnderflowCarriesTheLimitingStress) {
  auto& tp = tracprop;
  tp.kshthtype = 2;
  tp.cshearmod = 22000.0;
  tp.cshearmod1 = 5.08e6;
  tp.cexp = (0.89 - 1.0) / (2.0 * 0.89);
  tp.cexp1 = (0.52 - 1.0) / (2.0 * 0.52);
  tp.tcl = 0.2;
  tp.gshearmod = 8e10;
  tp.refvis = tp.vislub = 1e250;
  EXPECT_EQ(keld6::thinningfactor(1e250 / 1e-7), 0.0);
  const double p = 2e9, pm = M_PI / 4.0 * p, uroll = 10.0, h = 1e-7;
  for (double us : {0.5, 0.001}) {
    const Result r = point(p, 1e-4, uroll, h, us, 0.0);
    const double mu = std::min(0.2, 8e10 * us / uroll / pm);
    EXPECT_NEAR(r.mux, mu, 1e-12 * mu) << us;
    EXPECT_EQ(r.f, 0.0);
    EXPECT_NEAR(r.tf - t0, mu * pm * us * h / (8.0 * k), 1e-9 * t0) << us;
  }
}

// --- Closed-form thermal Newtonian law ---------------------------------------------------

class NewtonianTraction : public ConstantViscosity {
 protected:
  void SetUp() override {
    ConstantViscosity::SetUp();
    tracprop.tracvis = 0.02;
    tracprop.tracalfa = 2e-9;
    tracprop.tracbeta = 1800.0;
  }
};

// For slow sliding every node term is about weight z^2, so mu = 4 eta us M / (pi p h) with M
// the mean of exp(alpha p sqrt(1 - y^2)) over the half width.
TEST_F(NewtonianTraction, SlowSlidingIsTheIsothermalNewtonianFilm) {
  const auto& tp = tracprop;
  for (double p : {0.5e9, 1.0e9, 1.5e9}) {
    double m = 0.0;  // Simpson's rule in the angle y = sin(t), which smooths the end
    const int nn = 2000;
    for (int j = 0; j <= nn; ++j) {
      const double t = M_PI / 2.0 * j / nn, wt = (j == 0 || j == nn) ? 1 : (j % 2 ? 4 : 2);
      m += wt * std::exp(tp.tracalfa * p * std::cos(t)) * std::cos(t);
    }
    m *= M_PI / 2.0 / nn / 3.0;
    double pp = p, w = 1e-4, t = t0, ur = 10.0, h = 1e-7, us = 1e-4, mu = 0, dt = -1, tf = -1;
    keld5(pp, w, t, ur, h, us, mu, dt, tf);
    const double expect = 4.0 * tp.tracvis * us * m / (M_PI * p * h);
    // The 4-point rule is the only approximation of size: about 1e-3 for this profile.
    EXPECT_NEAR(mu / expect, 1.0, 3e-3) << p;
    EXPECT_NEAR(tf, t0 + M_PI * mu * p * us * h / (16.0 * k), 1e-12 * t0);
  }
}

// A viscosity that does not fall with temperature leaves the isothermal film at any speed.
TEST_F(NewtonianTraction, WithoutThermalSofteningTheFilmIsIsothermal) {
  tracprop.tracbeta = 0.0;
  const double p = 1e9;
  double m = 0.0;
  const int nn = 2000;
  for (int j = 0; j <= nn; ++j) {
    const double t = M_PI / 2.0 * j / nn, wt = (j == 0 || j == nn) ? 1 : (j % 2 ? 4 : 2);
    m += wt * std::exp(tracprop.tracalfa * p * std::cos(t)) * std::cos(t);
  }
  m *= M_PI / 2.0 / nn / 3.0;
  for (double v : {1e-3, 1.0, 30.0}) {
    double pp = p, w = 1e-4, t = t0, ur = 10.0, h = 1e-7, us = v, mu = 0, dt = 0, tf = 0;
    keld5(pp, w, t, ur, h, us, mu, dt, tf);
    EXPECT_NEAR(mu / (4.0 * tracprop.tracvis * v * m / (M_PI * p * h)), 1.0, 3e-3) << v;
  }
}

// Fast sliding heats the film: mu = 32 k S / (pi us p beta h), S the mean over the half width
// of z asinh(z) / sqrt(1 + z^2), z = us sqrt(eta beta / (8 k)) exp(alpha p sqrt(1 - y^2) / 2);
// S by Simpson's rule in the angle, against which the law's 4-point rule is within 3e-3.
TEST_F(NewtonianTraction, FastSlidingIsTheHeatedFilm) {
  const auto& tp = tracprop;
  const double p = 1.2e9, h = 1e-7;
  for (double v : {0.01, 0.3, 3.0, 30.0}) {
    const double z0 = v * std::sqrt(tp.tracvis * tp.tracbeta / (8.0 * k));
    double m = 0.0;
    const int nn = 2000;
    for (int j = 0; j <= nn; ++j) {
      const double t = M_PI / 2.0 * j / nn, wt = (j == 0 || j == nn) ? 1 : (j % 2 ? 4 : 2);
      const double z = z0 * std::exp(tp.tracalfa * p * std::cos(t) / 2.0);
      m += wt * z * std::asinh(z) / std::hypot(1.0, z) * std::cos(t);
    }
    m *= M_PI / 2.0 / nn / 3.0;
    for (double us : {v, -v}) {
      double pp = p, w = 1e-4, t = t0, ur = 10.0, hh = h, u = us, mu = 0, dt = 0, tf = 0;
      keld5(pp, w, t, ur, hh, u, mu, dt, tf);
      const double expect = 32.0 * k * m / (M_PI * us * p * tp.tracbeta * h);
      EXPECT_NEAR(mu / expect, 1.0, 3e-3) << us;
    }
  }
}

TEST_F(NewtonianTraction, SignOfSlipAndZeroSlip) {
  double p = 1e9, w = 1e-4, t = t0, ur = 10.0, h = 1e-7;
  double us = 3.0, mu1, dt1, tf1, mu2, dt2, tf2;
  keld5(p, w, t, ur, h, us, mu1, dt1, tf1);
  us = -3.0;
  keld5(p, w, t, ur, h, us, mu2, dt2, tf2);
  EXPECT_GT(mu1, 0.0);
  EXPECT_EQ(mu2, -mu1);
  EXPECT_EQ(dt2, dt1);
  EXPECT_EQ(tf2, tf1);
  // Fast sliding: the coefficient grows only logarithmically.
  us = 30.0;
  double mu3, dt3, tf3;
  keld5(p, w, t, ur, h, us, mu3, dt3, tf3);
  EXPECT_LT(mu3, 2.0 * mu1);
  us = 0.0;
  double mu0 = 9.0, dt0 = 7.0, tf0 = 5.0;
  keld5(p, w, t, ur, h, us, mu0, dt0, tf0);
  EXPECT_EQ(mu0, 0.0);
  EXPECT_EQ(dt0, 7.0);
  EXPECT_EQ(tf0, 5.0);
}

// The limiting shear stress holds each point across the width at lambda p sqrt(1 - y^2), the
// local pressure there, before the stress is averaged. In these films the stress of the law
// passes that limit at the centre nodes (up to 9 times) and stays below it at the edge nodes
// (down to 0.3 % of it): the coefficient is the node-held mean over the mean pressure pi P / 4,
// well below lambda. Holding only the mean at lambda gives lambda itself, or, in the first film
// (the law's mean 0.0598 < lambda), the law's unheld 0.0598 against 0.0393. The nodes and
// weights are those of the 4-point Gauss-Legendre rule on [-1, 1], mapped to the half width.
TEST_F(NewtonianTraction, LimitingStressHoldsEachPointAcrossTheWidth) {
  const double p = 1.2e9, h = 0.5e-6, eta = 0.05, alpha = 1e-8, lam = 0.06;
  const double ga = std::sqrt(3.0 / 7.0 - 2.0 / 7.0 * std::sqrt(1.2));
  const double gb = std::sqrt(3.0 / 7.0 + 2.0 / 7.0 * std::sqrt(1.2));
  const double wa = (18.0 + std::sqrt(30.0)) / 36.0, wb = (18.0 - std::sqrt(30.0)) / 36.0;
  const struct {
    double y, w;
  } nodes[] = {{(1.0 - gb) / 2.0, wb / 2.0},
               {(1.0 - ga) / 2.0, wa / 2.0},
               {(1.0 + ga) / 2.0, wa / 2.0},
               {(1.0 + gb) / 2.0, wb / 2.0}};
  const struct {
    double beta, us, held;  // temperature coefficient, slip, the held coefficient
  } cases[] = {{0.03, 0.01, 0.0393}, {0.03, 0.1, 0.0554}, {0.0, 0.01, 0.0393}};
  for (const auto& c : cases) {
    SCOPED_TRACE("beta " + std::to_string(c.beta) + ", us " + std::to_string(c.us));
    tracprop.tracvis = eta;
    tracprop.tracalfa = alpha;
    tracprop.tracbeta = c.beta;
    tracprop.limshearcoeff = lam;
    double mean = 0.0;
    int held = 0;
    for (const auto& n : nodes) {
      const double sy = std::sqrt(1.0 - n.y * n.y);
      const double e = std::exp(alpha * p * sy / 2.0);
      // Newtonian film stress at the node: isothermal eta e^2 us / h, or that of the film
      // heated by its own shearing, 8 k z asinh(z) / (us beta h sqrt(1 + z^2)).
      double tau = eta * e * e * c.us / h;
      if (c.beta > 0.0) {
        const double z = c.us * std::sqrt(eta * c.beta / (8.0 * k)) * e;
        tau = 8.0 * k * z * std::asinh(z) / (c.us * c.beta * h * std::hypot(1.0, z));
      }
      const double limit = lam * p * sy;
      if (tau > limit) ++held;
      mean += n.w * std::min(tau, limit);
    }
    ASSERT_GT(held, 0);
    ASSERT_LT(held, 4);
    const double expect = mean / (M_PI / 4.0 * p);
    EXPECT_NEAR(expect, c.held, 5e-4);
    double pp = p, w = 1e-4, t = t0, ur = 10.0, hh = h, us = c.us, mu = 0, dt = 0, tf = 0;
    keld5(pp, w, t, ur, hh, us, mu, dt, tf);
    EXPECT_NEAR(mu, expect, 1e-6 * expect);
    EXPECT_NEAR(tf, t0 + M_PI * mu * p * c.us * h / (16.0 * k), 1e-12 * t0);
  }
}

// --- Visco-elastic integral -------------------------------------------------------------

class ViscoElastic : public ConstantViscosity {
 protected:
  void SetUp() override {
    ConstantViscosity::SetUp();
    tracprop.kmtype = 2;
    tracprop.smod = gs;
    tracprop.cshear = tc;
  }
  static constexpr double gs = 1e9, tc = 1e7, p = 1e9, w = 1e-4, uroll = 10.0, h = 1e-6;
  static double slip(double us) { return us * gs * w / (uroll * h * tc); }
  static double deborah() { return tracprop.vislub * uroll / (gs * w); }
};

// A short relaxation length: the stress reaches the steady value tc asinh(De S) at once.
TEST_F(ViscoElastic, SmallDeborahNumberGivesTheSteadyStress) {
  for (double us : {0.5, 1.0, -4.0}) {
    const Result r = point(p, w, uroll, h, us, 0.0);
    const double steady = tc * std::asinh(deborah() * slip(std::fabs(us))) / (M_PI / 4.0 * p);
    EXPECT_NEAR(r.mux / (us > 0 ? steady : -steady), 1.0, 0.01) << us;
    EXPECT_EQ(r.muy, 0.0);
    EXPECT_EQ(r.f, 1.0);
    EXPECT_EQ(r.tf, t0);
  }
}

// A long relaxation length: the stress grows elastically; with sinh(t) ~ t the Maxwell
// equation t' = S - t/De gives the mean S De (1 - De/2 (1 - exp(-2/De))).
TEST_F(ViscoElastic, LargeDeborahNumberIsElastic) {
  tracprop.refvis = tracprop.vislub = 1e6;
  const double us = 1e-5;
  const double s = slip(us), de = deborah();
  ASSERT_GT(de, 50.0);
  const Result r = point(p, w, uroll, h, us, 0.0);
  const double mean = s * de * (1.0 - de / 2.0 * (1.0 - std::exp(-2.0 / de)));
  EXPECT_NEAR(r.mux / (tc * mean / (M_PI / 4.0 * p)), 1.0, 1e-3);
  EXPECT_NEAR(mean / s, 1.0, 0.02);  // about S itself
}

TEST_F(ViscoElastic, ReversingOneSlipComponentReversesOnlyItsCoefficient) {
  const Result a = point(p, w, uroll, h, 0.6, 0.8);
  const Result b = point(p, w, uroll, h, -0.6, 0.8);
  EXPECT_GT(a.mux, 0.0);
  EXPECT_GT(a.muy, 0.0);
  EXPECT_EQ(b.mux, -a.mux);
  EXPECT_EQ(b.muy, a.muy);
  const Result z = point(p, w, uroll, h, 0.0, 0.0);
  EXPECT_EQ(z.mux, 0.0);
  EXPECT_EQ(z.muy, 0.0);
}

// Extreme states of a point: no film, no pressure, a contact at rest. Each gives a finite
// result without traction (the contact routine then uses the coefficient curve).
TEST_F(ConstantViscosity, PointsWithoutFilmPressureOrRollingCarryNoTraction) {
  const struct {
    double p, uroll, h;
  } cases[] = {{1e9, 10.0, 0.0}, {0.0, 10.0, 1e-6}, {1e9, 0.0, 1e-6}};
  for (int model : {0, 2}) {
    tracprop.kmtype = model;
    tracprop.initkeld6 = 0;
    tracprop.smod = 1e9;
    tracprop.cshear = 1e7;
    for (const auto& c : cases) {
      const Result r = point(c.p, 1e-4, c.uroll, c.h, 3.0, 4.0);
      EXPECT_EQ(r.mux, 0.0);
      EXPECT_EQ(r.muy, 0.0);
      EXPECT_EQ(r.dtf, 0.0);
      EXPECT_EQ(r.tf, t0);
    }
  }
  tracprop.tracvis = 0.02;
  tracprop.tracbeta = 1800.0;
  for (const auto& c : cases) {
    double pp = c.p, w = 1e-4, t = t0, ur = c.uroll, h = c.h, us = 3.0, mu = 1, dt = 1, tf = 1;
    keld5(pp, w, t, ur, h, us, mu, dt, tf);
    EXPECT_TRUE(std::isfinite(mu) && std::isfinite(dt) && std::isfinite(tf));
    if (c.h == 0.0 || c.p == 0.0) {
      EXPECT_EQ(mu, 0.0);
    }
    if (c.uroll == 0.0) {
      EXPECT_EQ(dt, 0.0);
    }
  }
}

// --- Two points side by side ---------------------------------------------------------

class PointPair : public kt::DirTest {
 protected:
  void SetUp() override {
    kt::DirTest::SetUp();
    options.kunit = 1;
    revecs.irace = 1;
    constants.rock(1) = 1e4;
    tracprop.dimlessdt = 0.5;
  }
  // The lubricant of `code` loaded at 340 K.
  static void lubricant(int code) {
    tracprop.ktrac = code;
    tracprop.initprop = 0;
    tracprop.initkeld6 = 0;
    tracprop.currtemp = 340.0;
    tracprop.currpres = 0.0;
    keld7();
  }
  // The outputs of both points and what the evaluator leaves in the state.
  static std::vector<double> record(const keld6::Point& a, const keld6::Point& b) {
    const auto& t = tracprop;
    return {a.mux,         a.muy,      a.f,
            a.dtf,         a.tf,       b.mux,
            b.muy,         b.f,        b.dtf,
            b.tf,          t.vislub,   t.viscoeff(1),
            t.dvislub,     t.denlub,   t.spheatlub,
            t.thercondlub, t.currtemp, t.currpres,
            t.smod,        t.cshear,   double(errors.numm)};
  }
  static keld6::Point point(double p, double t0, double usx, double usy, double h = 2e-7) {
    keld6::Point pt;
    pt.p = p;
    pt.w = 1e-4;
    pt.t0 = t0;
    pt.uroll = 10.0;
    pt.h = h;
    pt.usx = usx;
    pt.usy = usy;
    return pt;
  }
  // The pair's report and status, and those of the two points one by one.
  static std::vector<std::string> stopped(bool pair, keld6::Point a, keld6::Point b, int& status,
                                          keld6::Point* ra = nullptr, keld6::Point* rb = nullptr) {
    fio::open(3, "PRINT.txt", fio::Status::replace);
    status = 0;
    try {
      if (pair) {
        keld6::keld6pair(a, b);
      } else {
        keld6::keld6(a);
        keld6::keld6(b);
      }
      if (ra) *ra = a;
      if (rb) *rb = b;
    } catch (const RunStop& s) {
      status = s.status;
    }
    fio::close(3);
    return kt::read_lines("PRINT.txt");
  }
};

// Two film integrals stepped side by side give each point the values of its own integral to
// the last bit, and leave the state as the two calls one after the other: for the WLF laws
// (stepped together), the other film laws and the visco-elastic one (one by one), points
// without film or slip, shear thinning by table and by two terms, and creep. Where the
// points one by one stop at a law's limit, the pair stops with the same report.
TEST_F(PointPair, SideBySideIsOneAfterTheOther) {
  const keld6::Point pairs[][2] = {
      {point(0.9e9, 340.0, 3.0, 1.0), point(1.3e9, 352.0, -0.4, 6.0)},
      {point(1.6e9, 345.0, 0.02, 0.0), point(0.5e9, 345.0, 12.0, -2.0)},
      {point(1.1e9, 350.0, 0.0, 0.0), point(1.1e9, 350.0, 2.0, 2.0)},       // a does not slip
      {point(1.1e9, 350.0, 2.0, 2.0), point(1.1e9, 350.0, 2.0, 2.0, 0.0)},  // b has no film
      {point(2.0e9, 330.0, 25.0, 0.0), point(2.0e9, 330.0, 0.0, 25.0)},
  };
  int compared = 0;
  for (int code : {10, 11, 12, 13, 15, 17, 20, 14, 18, 8, 3}) {
    for (const auto& pr : pairs) {
      int s1 = 0, s2 = 0;
      lubricant(code);
      keld6::Point a = pr[0], b = pr[1];
      const auto r1 = stopped(false, a, b, s1, &a, &b);
      const std::vector<double> one = record(a, b);
      lubricant(code);  // another state in between
      keld6::Point c = pr[0], d = pr[1];
      const auto r2 = stopped(true, c, d, s2, &c, &d);
      EXPECT_EQ(s2, s1) << "code " << code << " p " << pr[0].p << " " << pr[1].p;
      EXPECT_EQ(r2, r1) << "code " << code << " p " << pr[0].p << " " << pr[1].p;
      if (s1 == 0) {
        EXPECT_EQ(record(c, d), one) << "code " << code << " p " << pr[0].p << " " << pr[1].p;
        ++compared;
      }
    }
  }
  EXPECT_GE(compared, 50);
}

// A point the law cannot evaluate stops the run with the report the points one by one give.
TEST_F(PointPair, StopIsThatOfThePointsOneByOne) {
  // At 5.1 GPa peak (4 GPa mean) the updated MIL-L-23699 has no viscosity at 310 K.
  const keld6::Point a = point(1.0e9, 340.0, 3.0, 1.0), b = point(5.1e9, 310.0, 3.0, 1.0);
  lubricant(10);
  int one = 0, two = 0;
  const auto byone = stopped(false, a, b, one);
  lubricant(10);
  const auto bypair = stopped(true, a, b, two);
  EXPECT_EQ(one, 1);
  EXPECT_EQ(two, 1);
  EXPECT_EQ(bypair, byone);
  EXPECT_FALSE(byone.empty());
}

}  // namespace

// --- The film integral of a real oil ----------------------------------------------------

// A film heated by its Newtonian stress under the viscosity law of a real oil (code 19, the
// hybrid law point by point; code 13, the WLF law): the half-film integral w of the viscosity
// ratio and the mid-plane temperature against the same film equation, theta' = -Na x r(theta),
// w' = r(theta) from the surface to the mid-plane, integrated independently by the classical
// fourth-order Runge-Kutta rule in 4000 equal steps (the lubricant's own viscosity at each
// stage). With neither thinning, creep nor limit the coefficient is eta0 us w / (h p) with p
// the mean pressure, so w is read from it. The viscosity falls by up to two decades across
// these films, which a trapezoid over the film steps missed by 1 to 30 %.
class RealOilFilm : public PointPair {
 protected:
  static double viscosity(double pm, double t) {
    tracprop.currpres = pm;
    tracprop.currtemp = t;
    keld7();
    return tracprop.vislub;
  }
};

TEST_F(RealOilFilm, HalfFilmIntegralOfTheHeatedFilm) {
  const struct {
    int code;
    double p, us;
  } cases[] = {
      {19, 0.8e9, 0.3}, {19, 0.8e9, 1.0}, {19, 1.2e9, 0.1}, {13, 0.8e9, 0.3},
      {13, 1.2e9, 0.3}, {13, 1.2e9, 1.0}, {13, 1.6e9, 0.1},
  };
  const double t0 = 330.0, h = 1.5e-7;
  for (const auto& c : cases) {
    lubricant(c.code);
    tracprop.kshthtype = 0;
    tracprop.tcl = 1e3;
    tracprop.gshearmod = 1e30;
    keld6::Point pt = point(c.p, t0, c.us, 0.0, h);
    keld6::keld6(pt);
    const double pm = M_PI / 4.0 * c.p;
    const double eta0 = viscosity(pm, t0), k = tracprop.thercondlub;
    const double na = c.us * c.us * eta0 / (4.0 * k * t0);
    const auto ratio = [&](double theta) { return viscosity(pm, theta * t0) / eta0; };
    const int n = 4000;
    const double d = 1.0 / n;
    double x = -1.0, theta = 1.0, w = 0.0;
    for (int i = 0; i < n; ++i) {
      const double r1 = ratio(theta), k1 = -na * x * r1;
      const double r2 = ratio(theta + d / 2.0 * k1), k2 = -na * (x + d / 2.0) * r2;
      const double r3 = ratio(theta + d / 2.0 * k2), k3 = -na * (x + d / 2.0) * r3;
      const double r4 = ratio(theta + d * k3), k4 = -na * (x + d) * r4;
      theta += d / 6.0 * (k1 + 2.0 * k2 + 2.0 * k3 + k4);
      w += d / 6.0 * (r1 + 2.0 * r2 + 2.0 * r3 + r4);
      x += d;
    }
    const std::string what = "code " + std::to_string(c.code) + " p " + std::to_string(c.p) +
                             " us " + std::to_string(c.us);
    ASSERT_LT(w, 0.5) << what;  // a film heated well beyond the isothermal one
    EXPECT_EQ(pt.f, 1.0) << what;
    EXPECT_NEAR(pt.mux * h * pm / (eta0 * c.us) / w, 1.0, 1e-3) << what;
    EXPECT_NEAR(pt.tf, theta * t0, 0.05) << what;
  }
}
