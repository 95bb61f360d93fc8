// Traction at one point of a lubricated element/race contact: closed-form thermal Newtonian
// law, Newtonian/shear-thinning film integral and visco-elastic (Maxwell) contact integral.
#include "lubrication/rheology.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "io/format.h"
#include "io/stop.h"
#include "lubrication/lubrication.h"
#include "services/error_report.h"
#include "services/numerics.h"
#include "services/trial_state.h"
#include "state/constants.h"
#include "state/revecs.h"
#include "state/tracprop.h"

// The heat is shared between the bodies by the race slot's partition constant. The formula is
// that of a fast moving source: a source at rest (or a slot without heat-partition data) gets
// no rise from it.
double flashrise(double p, double w, double uroll, double us, double mu) {
  const double rock = constants.rock(revecs.irace);
  if (!(uroll > 0.0) || !(rock > 0.0)) return 0.0;
  return tracprop.dimlessdt * std::fabs(us * mu) * p * std::sqrt(w / uroll) / rock;
}

namespace {

// z asinh(z) / sqrt(1 + z^2), the heated film's share at one node, an even function of z: its
// inverse hyperbolic sine from the same square root, asinh a = log1p(a + a^2 / (1 + sqrt(1 +
// a^2))), which keeps full precision at small a; the library forms where a^2 would overflow.
double heatedshare(double z) {
  const double a = std::fabs(z);
  if (!(a < 1e150)) return a * std::asinh(a) / std::hypot(1.0, a);
  const double q = std::sqrt(1.0 + a * a);
  return a * std::log1p(a + a * a / (1.0 + q)) / q;
}

}  // namespace

void keld5(double& p, double& w, double& t0, double& uroll, double& h, double& us, double& mu,
           double& dtf, double& tf) {
  if (us == 0.0) {
    mu = 0.0;
    return;
  }
  const auto& tp = tracprop;
  const auto& cn = constants;
  const double k = tp.thercondlub;
  // Without a film or a pressure there is no sheared film to carry traction.
  if (!(h > 0.0) || !(p > 0.0)) {
    mu = 0.0;
    dtf = 0.0;
    tf = t0;
    return;
  }
  const double beta = tp.tracbeta;
  const double z0 = us * std::sqrt(tp.tracvis * beta / (8.0 * k));
  // No film carries a shear stress above its limiting stress tau_L = lambda p_local: the
  // node stress, 8 k z asinh(z) / (|us| beta h sqrt(1 + z^2)) (isothermal: eta e^2 |us| / h),
  // is held there. cap is that limit at unit local pressure ratio, in the units of the node
  // term; a film below it everywhere is the law unchanged.
  const double lam = tp.limshearcoeff, aus = std::fabs(us);
  const double cap = beta == 0.0 ? lam * p * h / (tp.tracvis * aus)
                                 : lam * p * aus * beta * h / (8.0 * k);
  // Four Gauss nodes on the half width [0, 1]; the viscosity grows with half the local
  // pressure of the semi-elliptical profile. A viscosity that does not fall with temperature
  // (beta = 0) is the isothermal film: each term is then weight z^2 exactly.
  double s = 0.0;
  for (int j = 1; j <= 2; ++j) {
    const double wt = cn.gqw(j) / 2.0;
    const double ys[2] = {(1.0 - cn.gqx(j)) / 2.0, (1.0 + cn.gqx(j)) / 2.0};
    for (double y : ys) {
      const double sy = std::sqrt(1.0 - y * y);
      const double e = std::exp(tp.tracalfa * p * sy / 2.0);
      const double z = z0 * e;
      s += std::min(beta == 0.0 ? wt * e * e : wt * heatedshare(z), wt * (cap * sy));
    }
  }
  mu = beta == 0.0 ? 4.0 * tp.tracvis * us * s / (cn.pi * p * h)
                   : 32.0 * k * s / (cn.pi * us * p * beta * h);
  // The four-node rule integrates the pressure profile 0.2 % above its exact mean, pi/4 of
  // the peak: a film held at its limit at every node is lambda, not that much more.
  if (std::fabs(mu) > lam) mu = std::copysign(lam, mu);
  dtf = flashrise(p, w, uroll, us, mu);
  tf = t0 + cn.pi * mu * p * us * h / (16.0 * k);
}

namespace keld6 {

namespace {

// Set-up values of the pair and its step control (first call).
int nq = 2;          // state components
double tol = 1e-4;   // error tolerance per step
double dmin = 1e-4;  // smallest step
double xm = 0.0;     // end of the integration interval (start -1)
double dm = 2.0;     // largest growth factor
double d0 = 0.005;   // first step of the film integral
double cc = 0.8;     // safety factor of the step-size formula
double b[10];        // stage coefficients, row by row
double c[5];         // weights of the propagated solution
double te[5];        // weights of the error estimate

// Values of the point shared with the Maxwell derivative function.
double sx_ = 0.0, sy_ = 0.0, de_ = 0.0,
       taulim_ = 0.0;  // visco-elastic slip parameters, Deborah number, steady stress

double sinhs(double t) {
  if (t < 0.001) return t + t * t * t / 6.0 + t * t * t * t * t / 120.0;
  return (std::exp(t) - std::exp(-t)) / 2.0;
}

// Maxwell equation of the two stress components with the sinh viscous law.
int maxwellderivative(const double* y, double* f) {
  f[0] = 1.0;
  const double tx = y[1], ty = y[2];
  const double tau = std::sqrt(tx * tx + ty * ty);
  if (tau <= constants.tolr(1)) {
    f[1] = sx_;
    f[2] = sy_;
    return 0;
  }
  f[1] = f[2] = 0.0;
  if (std::fabs((tau - taulim_) / taulim_) <= 0.001) return 1;
  if (tau > taulim_) return 2;
  const double r = sinhs(tau) / (de_ * tau);
  f[1] = sx_ - tx * r;
  f[2] = sy_ - ty * r;
  if (f[1] < 0.0 || f[2] < 0.0) {
    f[1] = f[2] = 0.0;
    return 1;
  }
  return 0;
}

double asinhs(double x) {
  if (x < 0.001) return x - x * x * x / 6.0 + 3.0 * std::pow(x, 5) / 40.0;
  if (x <= 10.0) return std::log(x + std::sqrt(x * x + 1.0));
  return std::log(2.0 * x) + 1.0 / (4.0 * x * x) - 3.0 / (32.0 * std::pow(x, 4));
}

std::string vals(const double* v, int n, int w, int d) {
  std::string s;
  for (int m = 0; m < n; ++m) s += fmt::es(v[m], w, d);
  return s;
}

[[noreturn]] void stopfilm(bool truncation, int nstep, double d, double e, const double* y,
                           const double* f) {
  const std::string in = fmt::x(5);
  report("");
  if (truncation) {
    report(in + "Execution terminating in NewtonianShear due to truncation check:");
    report(in + "Step Number                    =" + fmt::i(nstep, 13));
    report(in + "Step size and truncation error =" + fmt::es(d, 13, 4) + fmt::es(e, 13, 4));
  } else {
    report(in + "Execution terminating in NewtonianShear due to step count:");
    report(in + "Step number and size           =" + fmt::i(nstep, 13) + fmt::es(d, 13, 4));
  }
  report(in + "Solution vector                =" + vals(y, 2, 13, 4));
  report(in + "Derivative vector              =" + vals(f, 2, 13, 4));
  report("");
  stop_run(1);
}

[[noreturn]] void stopbisection(bool count, double a1, double a2, double a3, double a4) {
  const std::string in = fmt::x(5);
  report("");
  report(in + "Execution terminating in Keld6 (ShearThinningFactor)");
  if (count) {
    report(in + "Bisection iteration count encountered. Last solution and function values are -");
    report(in + fmt::es(a1, 13, 5) + fmt::es(a2, 13, 5));
    report("");
  } else {
    report(in + "Bisection bounds invalid.");
    report(in + "Bounding solutions and function values are -");
    report(in + fmt::es(a1, 13, 5) + fmt::es(a2, 13, 5) + fmt::es(a3, 13, 5) + fmt::es(a4, 13, 5));
  }
  stop_run(1);
}

// The properties and the state of the visco-elastic integral as its reports give them.
void maxwellstate(const double* y, const double* f) {
  const auto& tp = tracprop;
  const std::string in = fmt::x(5);
  const double pr[4] = {tp.vislub, tp.smod, tp.cshear, de_};
  report(in + "viscosity,shearModulus,critShear,dbNum = " + vals(pr, 4, 12, 4) + fmt::x(5) +
         "slipY = " + fmt::es(sx_, 12, 4));
  report("");
  report(in + "x,y =" + vals(y, 3, 12, 4) + vals(f, 3, 12, 4));
  report("");
}

[[noreturn]] void stopmaxwell(const double* y, const double* f) {
  const std::string in = fmt::x(5);
  report("");
  report("");
  report(in + "Execution terminating in -Keld6-");
  report("");
  report(in + "Excessive integration steps while computing Traction Integral");
  maxwellstate(y, f);
  report(in + "Check lubricant properties.");
  for (int m = 0; m < 3; ++m) report("");
  stop_run(1);
}

// Whether a step of the visco-elastic integral taken at its smallest step with the error above
// the tolerance has been reported in this run.
bool smallestreported = false;

// Such a step, once per run and only at a state the run keeps (a trial state of a time step
// may be far from it).
void reportsmallest(const double* y, const double* f, double d, double e) {
  if (smallestreported || trialstate::active) return;
  smallestreported = true;
  const std::string in = fmt::x(5);
  report("");
  report(in + "Keld6: a step of the visco-elastic Traction Integral was taken at its smallest");
  report(in + "step size with the truncation error above the tolerance (reported once).");
  maxwellstate(y, f);
  report(in + "Step Size, Truncation Error = " + fmt::es(d, 12, 4) + fmt::es(e, 12, 4));
  report("");
}

// Growth factor of the next step, min(gmax, safety cbrt(r)) for r = tol/e; an r beyond
// (gmax/safety)^3 by a margin gives the cap without taking the root.
inline double growth(double r, double gmax, double safety) {
  const double q = gmax / safety;
  return r > 1.01 * q * q * q ? gmax : std::min(gmax, safety * std::cbrt(r));
}

// One step of the pair; the film and Maxwell integrals instantiate it with their derivative
// function so that the stage loops run over a known number of components.
template <class Fn>
inline int pairstep(int n, const double* y, const double* f0, double d, Fn fn, double* ynew,
                    double* err) {
  double k[5][3];
  double ys[3], fs[3];
  for (int q = 0; q < n; ++q) k[0][q] = d * f0[q];
  const double* row = b;
  for (int s = 1; s < 5; ++s) {
    for (int q = 0; q < n; ++q) {
      double v = y[q];
      for (int j = 0; j < s; ++j) v += row[j] * k[j][q];
      ys[q] = v;
    }
    row += s;
    const int ev = fn(ys, fs);
    if (ev != 0) return ev;
    for (int q = 0; q < n; ++q) k[s][q] = d * fs[q];
  }
  for (int q = 0; q < n; ++q) {
    double v = y[q], e = 0.0;
    for (int s = 0; s < 5; ++s) {
      v += c[s] * k[s][q];
      e += te[s] * k[s][q];
    }
    ynew[q] = v;
    err[q] = e;
  }
  return 0;
}

}  // namespace

void setup() {
  const auto& cn = constants;
  const bool ve = tracprop.kmtype == 2;
  nq = ve ? 3 : 2;
  tol = 1e-4;
  dmin = ve ? 1e-5 : 1e-4;
  xm = ve ? 1.0 : 0.0;
  // The film integral takes its first step at a tenth of the half film and grows it up to ten
  // times a step: its heating is smooth, and the error of each step (temperature and film
  // integral alike) is held to the tolerance; a first step of 0.005 grown at most twice a step
  // took eight steps where two to seven keep it.
  dm = 10.0;
  d0 = 0.1;
  cc = 0.8;
  // Pair with nodes 0, 2/7, 7/15, 35/38, 1; the fifth stage is taken at the lower-order
  // solution, so the error estimate is that combination minus the propagated weights.
  const double bv[10] = {
      cn.two / cn.seven,   0.08555555555555555, 0.3811111111111111,  0.5574792243767313,
      -1.4064550225980463, 1.7700284298002624,  0.16122448979591836, 0.0,
      0.599834528405957,   0.23894098179812465};
  const double cv[5] = {0.15578231292517006, 0.0, 0.6205184776613348, 0.16814365385793958,
                        cn.one / 18.0};
  const double tv[5] = {cn.four / 735.0, 0.0, -0.020683949255377827, 0.07079732794018509,
                        -cn.one / 18.0};
  std::copy(bv, bv + 10, b);
  std::copy(cv, cv + 5, c);
  std::copy(tv, tv + 5, te);
  smallestreported = false;
  tracprop.initkeld6 = 1;
}

int integrationstep(int n, const double* y, const double* f0, double d, Derivative fn, double* ynew,
                    double* err) {
  return pairstep(n, y, f0, d, fn, ynew, err);
}

double thinningfactor(double tau) {
  const auto& tp = tracprop;
  if (tp.kshthtype == 1) {
    // Table of viscosity ratio against Newtonian stress ratio; beyond its last row the ratio
    // stays at the last entry (extrapolating the last pair would turn the viscosity negative).
    const double r = tau / tp.cshearmod;
    const int n = tp.nstf;
    if (r >= tp.slamda(n)) return tp.stfac(n);
    int i1 = 0, i2 = 0;
    return kelg5(r, tp.slamda.data(), tp.stfac.data(), n, i1, i2);
  }
  if (tp.kshthtype != 2) return 1.0;
  // Two-term Carreau-Yasuda: the ratio phi solves phi = Q(phi) in the actual stress phi tau.
  const double r0 = tau / tp.cshearmod, r1 = tau / tp.cshearmod1;
  auto g = [&](double phi) {
    const double u0 = phi * r0, u1 = phi * r1;
    return phi - std::pow(1.0 + u0 * u0, tp.cexp) * std::pow(1.0 + u1 * u1, tp.cexp1);
  };
  // The iteration needs only the sign of g and whether |g| <= gtol. Q as exp(x0 + x1),
  // x0 = cexp ln(1 + u0^2), x1 = cexp1 ln(1 + u1^2), agrees with the powers to a few units of
  // 1e-16 times 1 + |x0| + |x1| (relative); where that value settles both questions by a
  // margin a hundred times wider it serves, elsewhere g is evaluated by the powers. dg is
  // g'(phi) = 1 - Q (2 cexp u0 r0 / (1 + u0^2) + 2 cexp1 u1 r1 / (1 + u1^2)), for the Newton
  // step only.
  double xs = 0.0, dxs = 0.0;  // ln Q and d ln Q / d ln phi at the last phi evaluated
  auto gs = [&](double phi, double gtol, double* dg) {
    const double u0 = phi * r0, u1 = phi * r1;
    const double v0 = 1.0 + u0 * u0, v1 = 1.0 + u1 * u1;
    const double x0 = tp.cexp * std::log(v0), x1 = tp.cexp1 * std::log(v1);
    const double qa = std::exp(x0 + x1);
    xs = x0 + x1;
    dxs = 2.0 * (tp.cexp * u0 * u0 / v0 + tp.cexp1 * u1 * u1 / v1);
    if (dg) *dg = 1.0 - qa * dxs / phi;
    const double ga = phi - qa;
    const double a = std::fabs(ga);
    const double margin = 1e-13 * (4.0 + std::fabs(x0) + std::fabs(x1)) * (phi + qa);
    if (a > margin && a > 1e-150 && std::fabs(a - gtol) > margin) return ga;
    return g(phi);
  };
  double du = 0.0;  // a step never starts from the lower end: only the upper end's slope
  double gu = gs(1.0, 1e-4, &du);
  if (std::fabs(gu) <= 1e-4) return 1.0;
  // ln Q is nearly linear in ln phi (a power of the stress where a term thins): Newton's step
  // in ln phi from phi = 1 starts the iteration close to the root.
  const double start = std::exp(xs / (1.0 - dxs));
  double lo = 0.01, hi = 1.0;
  double gl = gs(lo, 1e-4, nullptr);
  // At very high stress the root lies below 0.01: g tends to -1 as phi goes to 0, so the
  // lower bound is lowered by decades until it brackets the root, and the tolerance on g
  // scales with it so that the ratio keeps the accuracy it has at 0.01.
  double gtol = 1e-4;
  while (gl > 0.0 && gu > 0.0 && lo > 1e-30) {
    lo *= 0.1;
    gtol *= 0.1;
    gl = gs(lo, gtol, nullptr);
  }
  // Still no bracket: the root lies below 1e-30, where Q(phi) < phi < 1e-30 means an actual
  // stress phi tau far above any critical or limiting stress. The thinning term has underflowed
  // and the limiting stress decides (a factor of 0 tells the caller so).
  if (gl > 0.0 && gu > 0.0) return 0.0;
  // Safeguarded Newton: the first trial at the start above, each later one Newton's step from
  // the trial before, the bracket's midpoint where a step would leave the bracket; every trial
  // narrows the bracket as a bisection step does, to the same test |g| <= gtol. g is smooth
  // and rises steeply through its root (for thinning exponents g' > 1): in a PAO-100 run the
  // ratio takes 4.2 residuals a call, both ends of the bracket included, where the bisection
  // took about fifteen.
  double phi = hi, gp = gu, dp = du;
  for (int trial = 1; trial <= 100; ++trial) {
    const double next = trial == 1 ? start : phi - gp / dp;
    phi = next > lo && next < hi ? next : (lo + hi) / 2.0;
    gp = gs(phi, gtol, &dp);
    if (std::fabs(gp) <= gtol) return phi;
    if (gu * gp < 0.0) {
      lo = phi;
      gl = gp;
    } else if (gp * gl < 0.0) {
      hi = phi;
      gu = gp;
    } else {
      stopbisection(false, hi, lo, g(hi), g(lo));  // the bounds' values by the powers
    }
  }
  stopbisection(true, phi, g(phi), 0.0, 0.0);
}

namespace {

// Traction coefficient mu and shear-thinning factor f of the film whose half-film integral of
// the viscosity ratio is w. Returns whether the film carries its Newtonian stress (neither
// shear thinning, creep nor the limiting stress took any of it away).
bool filmtraction(double p, double us, double uroll, double h, double eta0, double w, double& mu,
                  double& f) {
  const auto& tp = tracprop;
  const double tau = eta0 * us * w / h;
  f = thinningfactor(tau);
  const double pm = constants.pi / 4.0 * p;
  // A thinning factor that underflowed leaves the stress to the creep and the limit.
  mu = f > 0.0 ? tau * f / pm : HUGE_VAL;
  bool newtonian = f == 1.0;
  // Creep: below the slide-to-roll ratio that the elastic shear of the film takes up, the
  // contact sticks and the coefficient is the elastic one.
  const double s0 = us / uroll;
  const double gm = tp.gshearmod;
  if (s0 - mu * pm / gm <= 0.0) {
    mu = gm * s0 / pm;
    newtonian = false;
  }
  if (!(mu < tp.tcl)) {
    mu = tp.tcl;
    newtonian = false;
  }
  return newtonian;
}

}  // namespace

void viscoelastic(double p, double w, double uroll, double h, double usx, double usy, double tf,
                  double& mux, double& muy, double& mu) {
  auto& tp = tracprop;
  if (tp.currtemp != tf) {
    tp.currtemp = tf;
    keld7();
  }
  const double eta = tp.vislub, gs = tp.smod, tc = tp.cshear;
  de_ = eta * uroll / (gs * w);
  sx_ = std::fabs(usx) * gs * w / (uroll * h * tc);
  sy_ = std::fabs(usy) * gs * w / (uroll * h * tc);
  const double s = std::sqrt(sx_ * sx_ + sy_ * sy_);
  mux = muy = mu = 0.0;
  if (s == 0.0) return;
  taulim_ = asinhs(de_ * s);
  const double steady[2] = {taulim_ * sx_ / s, taulim_ * sy_ / s};
  double y[3] = {-1.0, 0.0, 0.0}, f0[3] = {1.0, sx_, sy_};
  double yn[3], fn[3], err[3];
  const auto maxwell = [](const double* q, double* dq) { return maxwellderivative(q, dq); };
  double d = 0.001, g = 1.0, ix = 0.0, iy = 0.0;
  int nstep = 0;
  bool ended = false;
  while (y[0] < 1.0 && !ended) {
    d *= g;
    bool clipped = false;
    if (y[0] + d >= 1.0) {
      d = 1.0 - y[0];
      clipped = true;
    }
    if (++nstep > 1000) stopmaxwell(y, f0);
    double e = 0.0;
    int ev = 0;
    bool forced = false;  // taken at the smallest step with the error above the tolerance
    for (;;) {
      ev = pairstep(3, y, f0, d, maxwell, yn, err);
      if (ev == 2 && d > 1e-5) {
        d *= 0.5;
        clipped = false;
        continue;
      }
      if (ev != 0) break;
      e = std::max({std::fabs(err[0]), std::fabs(err[1]), std::fabs(err[2])});
      if (e <= 1e-4) break;
      // A rejected step is retried smaller down to the smallest step, then taken as it is.
      if (!(d > 1e-5)) {
        forced = true;
        reportsmallest(y, f0, d, e);
        break;
      }
      d = std::max(1e-5, 0.8 * d * std::cbrt(1e-4 / e));
      clipped = false;
    }
    if (ev != 0) {
      // The stress has reached its steady value: it holds from here to the outlet.
      yn[0] = y[0] + d;
      yn[1] = steady[0];
      yn[2] = steady[1];
      ended = true;
    } else {
      if (clipped) yn[0] = 1.0;
      if (maxwellderivative(yn, fn) != 0) {
        yn[1] = steady[0];
        yn[2] = steady[1];
        ended = true;
      }
      if (!forced) g = e == 0.0 ? 2.0 : growth(1e-4 / e, 2.0, 0.8);
    }
    ix += (y[1] + yn[1]) * d / 2.0;
    iy += (y[2] + yn[2]) * d / 2.0;
    for (int q = 0; q < 3; ++q) {
      y[q] = yn[q];
      f0[q] = fn[q];
    }
  }
  if (ended && y[0] < 1.0) {
    ix += y[1] * (1.0 - y[0]);
    iy += y[2] * (1.0 - y[0]);
  }
  const double pm = constants.pi / 4.0 * p;
  mux = (usx < 0.0 ? -1.0 : 1.0) * tc * (ix / 2.0) / pm;
  muy = (usy < 0.0 ? -1.0 : 1.0) * tc * (iy / 2.0) / pm;
  mu = std::sqrt(mux * mux + muy * muy);
}

namespace {

// One point's film integral advanced side by side with another's: the state of the stepping
// of shearthinning, which this repeats operation for operation.
struct FilmLane {
  lubricant::FilmViscosity vis;
  double t0 = 0.0, eta0 = 0.0, na = 0.0;
  // Heating of the film (firstpass): dtheta/dx = -na x ratio, the heat of the Newtonian stress
  // eta us / h; capped, -nc x min(q ratio, 1), the local stress of the heat held at most at the
  // stress the film carries at its base temperature (nc its loading, q the Newtonian stress over
  // it). A trial Newtonian pass is kept where the heated film carries its Newtonian stress.
  bool capped = false, trial = false, final = false;
  double nc = 0.0, q = 0.0;
  // The point: pressure, slip and rolling speeds, film (for the trial's traction).
  double p = 0.0, us = 0.0, uroll = 0.0, h = 0.0;
  double y[2] = {-1.0, 1.0}, f0[2] = {1.0, 0.0}, yn[2] = {0.0, 0.0}, err[2] = {0.0, 0.0};
  double d = 0.005, g = 1.0, w = 0.0, rstart = 1.0, e = 0.0, ratio = 1.0;
  // The viscosity ratios at the stages of the attempted step (the first the ratio at its
  // start) and the film integral over that step by the pair's weights.
  double rs[5] = {1.0, 1.0, 1.0, 1.0, 1.0};
  double dw = 0.0;
  int nstep = 0, nbad = 0;
  bool clipped = false, done = false;
  // A lane alone takes the lubricant through the evaluator's form, lanes side by side the WLF
  // value; either way a stage outside the law's range makes the film step shorter.
  bool alone = false;
  // Why the stepping gave up: 1 the step count, 2 the truncation check, 3 the law's range at
  // the smallest step (at the film temperature thetafail).
  int failure = 0;
  bool outside = false;  // the attempt in progress left the law's range
  double thetafail = 0.0;
};

// dtheta/dx of the lane at x where the viscosity ratio is ratio.
inline double slope(const FilmLane& l, double x, double ratio) {
  if (!l.capped) return -l.na * x * ratio;
  return -l.nc * x * std::min(l.q * ratio, 1.0);
}

// A new pass of the lane's integral from the surface, capped or with the Newtonian heat.
void beginpass(FilmLane& l, bool capped) {
  l.capped = capped;
  l.y[0] = -1.0;
  l.y[1] = 1.0;
  l.f0[0] = 1.0;
  l.f0[1] = slope(l, -1.0, 1.0);
  l.d = d0;
  l.g = 1.0;
  l.w = 0.0;
  l.rstart = 1.0;
  l.e = 0.0;
  l.ratio = 1.0;
  l.nstep = l.nbad = 0;
  l.clipped = l.done = l.outside = false;
}

// The heat of a film is its stress times its shear rate, in total the stress it carries times
// the slip speed. A film that carries its Newtonian stress is heated by it, and so is one whose
// heated film does (the heat softens it below the stress that creep or the limit would leave).
// Where shear thinning, creep or the limiting stress take stress away, the Newtonian heat
// exceeds the work of the traction: a highly viscous film then runs to thousands of kelvin in
// the film integral while its traction stays limited. Its heat is then that of a local stress
// held at the stress the film carries at its base temperature, where it is coldest and
// carries most: uniform across a glassy film (the Couette heat of that stress), the Newtonian
// one where the hot film carries less.

// The first pass of the lane at pressure p, slip speed us, rolling speed uroll, film h and
// conductivity k (t0 and eta0 set).
void firstpass(FilmLane& l, double p, double us, double uroll, double h, double k) {
  l.p = p;
  l.us = us;
  l.uroll = uroll;
  l.h = h;
  l.na = us * us * l.eta0 / (4.0 * k * l.t0);
  double mu = 0.0, f = 1.0;
  const bool newtonian = filmtraction(p, us, uroll, h, l.eta0, 1.0, mu, f);
  l.final = newtonian;
  // Creep or the limit alone: the heated film may carry its Newtonian stress; thinned at the
  // base temperature, it is thinned at any temperature.
  l.trial = !newtonian && f == 1.0;
  if (!newtonian) {
    const double carried = mu * (constants.pi / 4.0 * p);
    l.nc = us * carried * h / (4.0 * k * l.t0);
    l.q = std::fmin(l.eta0 * us / h / carried, DBL_MAX);
  }
  beginpass(l, !newtonian && !l.trial);
}

// After a pass (or a trial pass that gave up): whether it is the film's; otherwise the capped
// pass is begun.
bool heating(FilmLane& l, bool gaveup = false) {
  if (l.final) return true;
  if (!l.capped && !gaveup) {
    double mu = 0.0, f = 1.0;
    if (filmtraction(l.p, l.us, l.uroll, l.h, l.eta0, l.w, mu, f)) return l.final = true;
  }
  if (l.capped) return l.final = true;
  l.trial = false;
  l.final = false;
  l.failure = 0;
  beginpass(l, true);
  return false;
}

// Starts the lane's next step; false where the step count is spent.
bool beginstep(FilmLane& l) {
  if (++l.nstep > 1000) {
    l.failure = 1;
    return false;
  }
  l.d *= l.g;
  l.clipped = false;
  if (l.y[0] + l.d >= xm) {
    l.d = xm - l.y[0];
    l.clipped = true;
  }
  return true;
}

// The viscosity ratio at the film temperature theta; false where the law gives no viscosity
// (the film step is then retried shorter).
inline bool laneratio(FilmLane& l, double theta, double& ratio) {
  if (l.alone) {
    trialstate::film = true;
    try {
      ratio = l.vis(theta * l.t0) / l.eta0;
    } catch (const trialstate::OutOfRange&) {
      trialstate::film = false;
      l.thetafail = theta;
      return false;
    }
    trialstate::film = false;
    return true;
  }
  const double v = l.vis.wlfvalue(theta * l.t0);
  if (!(v >= 0.0)) {
    l.thetafail = theta;
    return false;
  }
  ratio = v / l.eta0;
  return true;
}

// A step of the lane whose stage or end left the law's range: retried a quarter as long down
// to the smallest step; false there.
inline bool outsiderange(FilmLane& l) {
  l.outside = false;
  if (!(l.d > dmin)) {
    l.failure = 3;
    return false;
  }
  l.d = std::max(dmin, 0.25 * l.d);
  l.clipped = false;
  return true;
}

// One attempt of the embedded pair on n lanes, one or two (a lane with busy false is left
// alone), the stages of the lanes interleaved; a lane whose stage leaves the law's range is
// marked outside and takes no further stage.
void laneattempt(FilmLane* lanes, const bool* live, int n) {
  bool busy[2] = {live[0], n > 1 && live[1]};
  double k[2][5][2];
  for (int l = 0; l < n; ++l)
    if (busy[l])
      for (int q = 0; q < 2; ++q) k[l][0][q] = lanes[l].d * lanes[l].f0[q];
  const double* row = b;
  for (int s = 1; s < 5; ++s) {
    for (int l = 0; l < n; ++l) {
      if (!busy[l]) continue;
      FilmLane& ln = lanes[l];
      double ys[2];
      for (int q = 0; q < 2; ++q) {
        double v = ln.y[q];
        for (int j = 0; j < s; ++j) v += row[j] * k[l][j][q];
        ys[q] = v;
      }
      double ratio;
      if (!laneratio(ln, ys[1], ratio)) {
        ln.outside = true;
        busy[l] = false;
        continue;
      }
      ln.rs[s] = ratio;
      const double fs[2] = {1.0, slope(ln, ys[0], ratio)};
      for (int q = 0; q < 2; ++q) k[l][s][q] = ln.d * fs[q];
    }
    row += s;
  }
  for (int l = 0; l < n; ++l) {
    if (!busy[l]) continue;
    FilmLane& ln = lanes[l];
    for (int q = 0; q < 2; ++q) {
      double v = ln.y[q], e = 0.0;
      for (int s = 0; s < 5; ++s) {
        v += c[s] * k[l][s][q];
        e += te[s] * k[l][s][q];
      }
      ln.yn[q] = v;
      ln.err[q] = e;
    }
    // The film integral w of the ratio across the film is the third component of the state,
    // w' = ratio: its step and error estimate are the pair's weights over the stage ratios,
    // and the step is held to the tolerance on both components. (The trapezoid rule over the
    // step's ends is of second order: over the steps the temperature allows, it overstated the
    // w of a film whose viscosity falls by decades across it by 1 to 30 %.)
    ln.rs[0] = ln.rstart;
    double a = 0.0, t = 0.0;
    for (int s = 0; s < 5; ++s) {
      a += c[s] * ln.rs[s];
      t += te[s] * ln.rs[s];
    }
    ln.dw = ln.d * a;
    ln.e = std::max(std::fabs(ln.err[1]), std::fabs(ln.d * t));
  }
}

// The film integrals of n points (one or two) side by side, from the surface to the mid-plane:
// the half-film integrals w of their viscosity ratios and their mid-plane film temperatures
// theta y[1]; false where one gives up (the step count, the truncation check, the law's range
// at the smallest step), with the lane's failure set.
bool lanefilm(FilmLane* lanes, int n) {
  for (int l = 0; l < n; ++l)
    if (!lanes[l].done && !beginstep(lanes[l])) return false;
  for (;;) {
    bool busy[2] = {false, false}, any = false;
    for (int l = 0; l < n; ++l) any |= busy[l] = !lanes[l].done;
    if (!any) return true;
    laneattempt(lanes, busy, n);
    bool finish[2] = {false, false};
    double gs[2] = {0.0, 0.0};
    int nbads[2] = {0, 0};
    for (int l = 0; l < n; ++l) {
      if (!busy[l]) continue;
      FilmLane& ln = lanes[l];
      if (ln.outside) {
        if (!outsiderange(ln)) return false;
        continue;
      }
      gs[l] = ln.g;
      nbads[l] = ln.nbad;
      // A rejected step is retried smaller down to the smallest step, then taken as it is.
      if (ln.e > tol && ln.d > dmin) {
        ln.d = std::max(dmin, cc * ln.d * std::cbrt(tol / ln.e));
        ln.clipped = false;
        continue;
      }
      if (ln.e <= tol) {
        ln.g = ln.e == 0.0 ? dm : growth(tol / ln.e, dm, cc);
        ln.nbad = 0;
      } else if (++ln.nbad >= 5) {
        ln.failure = 2;
        return false;
      }
      if (ln.clipped) ln.yn[0] = xm;
      finish[l] = true;
    }
    // The ends of the steps taken, their viscosities side by side; an end outside the law's
    // range is a rejected step.
    for (int l = 0; l < n; ++l) {
      if (!finish[l]) continue;
      FilmLane& ln = lanes[l];
      if (laneratio(ln, ln.yn[1], ln.ratio)) continue;
      finish[l] = false;
      ln.g = gs[l];
      ln.nbad = nbads[l];
      if (!outsiderange(ln)) return false;
    }
    for (int l = 0; l < n; ++l) {
      if (!finish[l]) continue;
      FilmLane& ln = lanes[l];
      ln.w += ln.dw;
      ln.rstart = ln.ratio;
      ln.y[0] = ln.yn[0];
      ln.y[1] = ln.yn[1];
      ln.f0[0] = 1.0;
      ln.f0[1] = slope(ln, ln.yn[0], ln.ratio);
      if (!(ln.y[0] < xm))
        ln.done = true;
      else if (!beginstep(ln))
        return false;
    }
  }
}

// The film integrals of n lanes (one or two) with the heating of their carried stress: passes
// side by side until every lane's heating is settled; false as lanefilm (lanes side by side
// give up also where a trial pass does).
bool filmsolve(FilmLane* lanes, int n) {
  for (;;) {
    if (!lanefilm(lanes, n)) {
      if (n != 1 || !lanes[0].trial || lanes[0].capped) return false;
      heating(lanes[0], true);
      continue;
    }
    bool all = true;
    for (int l = 0; l < n; ++l) all &= heating(lanes[l]);
    if (all) return true;
  }
}

}  // namespace

void shearthinning(double p, double t0, double us, double uroll, double h, double eta0, double k,
                   double& mu, double& f, double& tf) {
  // From the surface (x = -1, theta = 1, the lubricant as evaluated by the caller) to the
  // mid-plane; w integrates the viscosity ratio across the half film.
  FilmLane ln;
  ln.vis = lubricant::FilmViscosity();
  ln.alone = true;
  ln.t0 = t0;
  ln.eta0 = eta0;
  firstpass(ln, p, us, uroll, h, k);
  if (!filmsolve(&ln, 1)) {
    if (ln.failure == 1) stopfilm(false, ln.nstep - 1, ln.d, 0.0, ln.y, ln.f0);
    // The film temperature the integral cannot avoid lies outside the law's range: the law
    // reports it (at a trial state of a time step the step is retried shorter).
    if (ln.failure == 3) lubricant::viscosity(ln.thetafail * t0);
    stopfilm(true, ln.nstep, ln.d, ln.e, ln.yn, ln.f0);
  }
  // The last point (the mid-plane) evaluated in full: its properties stay in tracprop.
  tracprop.currtemp = ln.y[1] * t0;
  keld7();
  tf = ln.y[1] * t0;
  filmtraction(p, us, uroll, h, eta0, ln.w, mu, f);
}

namespace {

// A sheared film carries traction: slip, film, pressure and rolling.
inline bool sheared(double us, double p, double uroll, double h) {
  return us != 0.0 && h > 0.0 && p > 0.0 && uroll > 0.0;
}

// The components of the coefficient mu along the slip (usx, usy) of speed us.
inline void alongslip(double usx, double usy, double us, double mu, double& mux, double& muy) {
  mux = usx * mu / us;
  muy = usy * mu / us;
}

}  // namespace

void keld6(double& p, double& w, double& t0, double& uroll, double& h, double& usx, double& usy,
           double& mux, double& muy, double& f, double& dtf, double& tf) {
  auto& tp = tracprop;
  if (tp.initkeld6 == 0) setup();
  const double us = std::sqrt(usx * usx + usy * usy);
  mux = muy = 0.0;
  f = 1.0;
  dtf = 0.0;
  tf = t0;
  // No slip, no film, no pressure or a contact at rest: no sheared film, no traction.
  if (!sheared(us, p, uroll, h)) return;
  tp.currpres = constants.pi / 4.0 * p;
  tp.currtemp = t0;
  keld7();
  const double eta0 = tp.vislub;
  double mu = 0.0;
  if (tp.kmtype == 2) {
    tf = t0;
    viscoelastic(p, w, uroll, h, usx, usy, tf, mux, muy, mu);
    f = 1.0;
  } else {
    shearthinning(p, t0, us, uroll, h, eta0, tp.thercondlub, mu, f, tf);
    alongslip(usx, usy, us, mu, mux, muy);
  }
  dtf = flashrise(p, w, uroll, us, mu);
}

void keld6(Point& pt) {
  keld6(pt.p, pt.w, pt.t0, pt.uroll, pt.h, pt.usx, pt.usy, pt.mux, pt.muy, pt.f, pt.dtf, pt.tf);
}

void keld6pair(Point& a, Point& b) {
  auto& tp = tracprop;
  if (tp.initkeld6 == 0) setup();
  Point* pts[2] = {&a, &b};
  auto onebyone = [&] {
    keld6(a);
    keld6(b);
  };
  // Both points with a sheared film under a loaded WLF law; otherwise one by one.
  if (tp.initprop == 0 || tp.kmtype == 2) return onebyone();
  FilmLane lanes[2];
  double us[2];
  for (int l = 0; l < 2; ++l) {
    const Point& pt = *pts[l];
    us[l] = std::sqrt(pt.usx * pt.usx + pt.usy * pt.usy);
    if (!sheared(us[l], pt.p, pt.uroll, pt.h)) return onebyone();
  }
  for (int l = 0; l < 2; ++l) {
    const Point& pt = *pts[l];
    tp.currpres = constants.pi / 4.0 * pt.p;
    FilmLane& ln = lanes[l];
    ln.vis = lubricant::FilmViscosity();
    // The lubricant at the base temperature is evaluated for both points before either
    // integral: where it would stop there, one by one lets the first point stop first.
    if (!ln.vis.wlf() || !(ln.vis.wlfvalue(pt.t0) >= 0.0)) return onebyone();
    tp.currtemp = pt.t0;
    keld7();
    ln.t0 = pt.t0;
    ln.eta0 = tp.vislub;
    firstpass(ln, pt.p, us[l], pt.uroll, pt.h, tp.thercondlub);
  }
  if (!filmsolve(lanes, 2)) return onebyone();
  // Point a, then point b, as one by one: the lubricant at the point's mid-plane film
  // temperature left in tracprop, the coefficient and the flash rise.
  for (int l = 0; l < 2; ++l) {
    Point& pt = *pts[l];
    const FilmLane& ln = lanes[l];
    tp.currpres = constants.pi / 4.0 * pt.p;
    tp.currtemp = ln.y[1] * ln.t0;
    keld7();
    pt.tf = ln.y[1] * ln.t0;
    double mu = 0.0;
    filmtraction(pt.p, us[l], pt.uroll, pt.h, ln.eta0, ln.w, mu, pt.f);
    alongslip(pt.usx, pt.usy, us[l], mu, pt.mux, pt.muy);
    pt.dtf = flashrise(pt.p, pt.w, pt.uroll, us[l], mu);
  }
}

}  // namespace keld6
