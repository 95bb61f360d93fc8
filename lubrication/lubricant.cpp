// Lubricant property evaluator: viscosity with its pressure and temperature coefficients,
// density, specific heat, conductivity and rheology constants of the loaded lubricant at the
// temperature and pressure the caller sets, in the run's units.
#include <cmath>
#include <string>

#include "io/format.h"
#include "io/stop.h"
#include "lubrication/lubricant_data.h"
#include "lubrication/lubrication.h"
#include "services/error_report.h"
#include "services/numerics.h"
#include "services/trial_state.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/options.h"
#include "state/tracprop.h"

namespace lubricant {

namespace {

// Property tables over four temperatures (K): density, specific heat, conductivity.
constexpr double t7808[4] = {311.0, 367.0, 422.0, 478.0};
constexpr double den7808[4] = {954.0, 914.0, 870.0, 826.0};
constexpr double cp7808[4] = {1800.2178, 1967.6798, 2177.0074, 2344.4696};
constexpr double k7808[4] = {0.1448548, 0.133952, 0.1326534, 0.1313558};
constexpr double t23699[4] = {233.0, 300.0, 367.0, 422.0};
constexpr double den23699[4] = {1016.0, 966.0, 922.0, 884.0};

constexpr double kSingle3111 = 311.11111450195312;  // 311.1111 of the Santotrac conductivities

std::string trimmed(const std::string& s) {
  const auto e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

[[noreturn]] void invalid_code(int code) {
  report("");
  report("");
  report("     Execution terminating in Keld7 due to invalid traction code, kTrac = " +
         fmt::iw(code, 2));
  report("");
  report("     Check value of kTrac on input Record 10.0");
  report("");
  stop_run(1);
}

// The lubricant whose law failed, as the stop reports name it.
std::string lubricantline() {
  return "     Lubricant kTrac =" + fmt::iw(tracprop.ktrac, 3) + ", " + trimmed(tracprop.lubname) +
         ", " + tracprop.vismodname;
}

// A temperature in K as a report prints it in the run's units ("Temperature (K) = ...").
std::string temperatureline(const std::string& what, double temp) {
  const bool si = options.kunit == 1;
  const std::string lab = what + (si ? " (K)" : " (R)");
  if (!std::isfinite(temp)) return "     " + lab + " is not a finite number";
  return "     " + lab + " =" + fmt::es(temp * (si ? 1.0 : constants.tempc), 12, 5);
}

// A law evaluated at or below its singular temperature: no finite viscosity exists there.
// temp and limit in K; printed in the run's units. At a trial state of a time step the step is
// retried shorter instead.
[[noreturn]] void singular(double temp, double limit, const char* what) {
  trialstate::reject();
  const bool si = options.kunit == 1;
  report("");
  report("     Execution terminating in Keld7: lubricant viscosity law is singular");
  report(lubricantline());
  report(temperatureline("Temperature", temp) + "   " + what);
  if (std::isfinite(limit))
    report(temperatureline("Singular temperature", limit) + "; the law holds only above it.");
  report("     at the pressure" + std::string(si ? " (Pa) =" : " (psi) =") +
         fmt::es(tracprop.currpres, 12, 5));
  report("");
  stop_run(1);
}

void check_above(double temp, double limit) {
  if (!(temp > limit)) singular(temp, limit, "is at or below the singular temperature.");
}

// Density, specific heat and conductivity from a four-temperature table at T (K); specific
// heat and conductivity over the density's bracket, extrapolated alike.
void table_properties(double temp, const double* tt, const double* den, const double* cp,
                      const double* k) {
  const Factors& u = factors;
  int i1 = 0, i2 = 0;
  tracprop.denlub = kelg5(temp, tt, den, 4, i1, i2) * u.dencon;
  if (cp == nullptr) return;
  const double w = (temp - tt[i1 - 1]) / (tt[i2 - 1] - tt[i1 - 1]);
  tracprop.spheatlub = (cp[i1 - 1] + (cp[i2 - 1] - cp[i1 - 1]) * w) * u.sphtcon;
  tracprop.thercondlub = (k[i1 - 1] + (k[i2 - 1] - k[i1 - 1]) * w) * u.tccon;
}

// Traction fit of the thermal Newtonian model at T (K).
void traction_fit(double temp) {
  tracprop.tracvis = law.v0 * std::exp(law.c1 * (313.0 - temp));
  tracprop.tracbeta = factors.ss1[1] * law.c2 * std::pow(temp / 313.0, law.c3);
}

// Viscosity mu (SI), pressure coefficient alfa (1/Pa), temperature coefficient beta (K) and
// -dmu/dT (Pa s/K) into tracprop in the run's units.
void put(double mu, double alfa, double beta, double dvis) {
  const Factors& u = factors;
  tracprop.vislub = u.viscon * mu;
  tracprop.viscoeff(1) = alfa * u.ss2[0];
  tracprop.viscoeff(4) = beta * u.ss2[1];
  tracprop.dvislub = dvis * u.dviscon;
}

// Exponential law in the run's units (codes 1, 2, 8, 9):
// ln(mu/refvis) = v1 p + v2 p^2 + v4 x + v5 x^2 + v7 p x + v8 (p x)^2, x = 1/T - 1/Tref.
// The user lubricant's law has the terms v1, v4 and v7 only (its slots 2 and 3 keep the
// values as read).
void exponential(double temp, double p, bool user) {
  Tracprop& t = tracprop;
  const auto& v = t.viscoeff;
  const double x = (t.reftv - temp) / (t.reftv * temp);
  const double px = p * x;
  const double v2 = user ? 0.0 : v(2), v5 = user ? 0.0 : v(5), v8 = user ? 0.0 : v(8);
  const double ln = v(1) * p + v2 * p * p + v(4) * x + v5 * x * x + v(7) * px + v8 * px * px;
  t.vislub = t.refvis * std::exp(ln);
  const double dlndx = v(4) + 2.0 * v5 * x + v(7) * p + 2.0 * v8 * p * px;
  t.dvislub = t.vislub * dlndx / (temp * temp);
}

// The evaluator's bookkeeping of the error record: with no error pending, its counters as the
// evaluator leaves them (one message line, supplementary code 0, an empty real list). An error
// raised just before (with its supplementary code and values) is still to be reported: the
// record is left alone while one is pending.
void evaluatorcounters() {
  if (errors.ierind != 0) return;
  errors.numm = 1;
  errors.jerind = 0;
  errors.numr = 0;
}

}  // namespace

// MIL-L-7808 (code 3): logarithmic Walther-type temperature law, exponential in pressure.
void mill7808(double temp, double p) {
  check_above(temp, 215.56);
  const double w = std::exp(22.216 - 3.7048 * std::log(temp));
  const double ew = std::exp(w);
  const double mu0 = 9.997e-4 * (ew - 0.87);
  const double alfa = 1.0742e-6 / (temp - 215.56) + 7.5808e-10;
  const double beta = 3.7048 * w * ew * temp / (ew - 0.87);
  const double mu = mu0 * std::exp(alfa * p);
  put(mu, alfa, beta, beta * mu / (temp * temp));
  table_properties(temp, t7808, den7808, cp7808, k7808);
}

// MIL-L-23699 and MIL-L-27502 (codes 4, 5): exponential-quadratic in inverse temperature.
void mill23699(double temp, double p) {
  check_above(temp, 0.0);
  constexpr double tr = 311.11111111;
  const double x = (tr - temp) / (tr * temp);
  const double mu0 = 0.0276 * std::exp((law.g * x + law.h) * x);
  const double alfa = std::exp(1.15607 * std::log(mu0) - 17.496) / mu0;
  const double beta = law.h + 2.0 * law.g * x;
  const double mu = p > 0.0 ? mu0 * std::exp(alfa * p) : mu0;
  put(mu, alfa, beta, beta * mu0 / (temp * temp));
  tracprop.thercondlub = (0.14868 - 2.2275e-4 * (temp - 366.67)) * factors.tccon;
  if (tracprop.ktrac == 4) table_properties(temp, t23699, den23699, nullptr, nullptr);
}

namespace {

// Santotrac viscosity at zero pressure (Pa s), T in K.
double santotrac_mu0(double temp) {
  return 0.001 * (std::pow(10.0, std::pow(10.0, law.a - law.b * std::log10(temp))) - 0.8) *
         (law.d + law.e * (422.2222 - temp));
}

// Santotrac 30 and 50: temperature coefficient by a central difference over +-1 K.
void santotrac(double temp, double p) {
  check_above(temp, 1.0);
  const double mu0 = santotrac_mu0(temp);
  const double beta = std::log(santotrac_mu0(temp - 1.0) / santotrac_mu0(temp + 1.0)) *
                      (temp - 1.0) * (temp + 1.0) / 2.0;
  const double alfa = law.f * std::exp(-0.0083178 * (temp - 277.78));
  const double mu = p > 0.0 ? mu0 * std::exp(alfa * p) : mu0;
  put(mu, alfa, beta, beta * mu0 / (temp * temp));
}

}  // namespace

void santotrac30(double temp, double p) {
  santotrac(temp, p);
  tracprop.thercondlub = (0.10904 - 1.7091e-5 * std::pow(std::fabs(temp - kSingle3111), 1.322)) *
                         factors.tccon;
}

void santotrac50(double temp, double p) {
  santotrac(temp, p);
  const double d = temp - kSingle3111;
  tracprop.thercondlub = (0.10385 - 5.6078e-7 * d * d) * factors.tccon;
}

// MIL-L-7808 visco-elastic (code 8): the exponential law in run units, the 7808 tables.
void mill7808ve(double temp, double p) {
  check_above(temp, 0.0);
  exponential(temp, p, false);
  table_properties(temp / factors.tempcon, t7808, den7808, cp7808, k7808);
}

namespace {

// Stop of the free-volume law where no viscosity exists: the condition it needs, the state
// and the model parameters that break it.
[[noreturn]] void hybridlimit(const std::string& condition, double temp, double p,
                              const std::string& parameters) {
  trialstate::reject();
  report("");
  report("     Execution terminating in Keld7 (HybridFormulation) ***");
  report("     Current traction model limitation ***");
  report("     Lubricant viscosity cannot be computed with Hybrid Formulation");
  report("     under conditions encountered. " + condition);
  report("");
  report("     Current Temperature (K) =" + fmt::es(temp, 12, 5) +
         "   Current Pressure, P (GPa) =" + fmt::es(p * 1e-9, 12, 5));
  report("     Model parameters:, " + parameters);
  report(lubricantline());
  report("");
  stop_run(1);
}

}  // namespace

namespace {

// The free-volume law's last evaluation: the film integral evaluates its mid-plane temperature
// again in full after its last step (a sixth of all evaluations), and the traction driver its
// base temperature; the law's constants identify the lubricant.
struct HybridValue {
  double temp = NAN, p = NAN;
  double muinf = 0, cf = 0, tinf = 0, a0 = 0, a1 = 0, a2 = 0, b0 = 0, b1 = 0, c0 = 0, c1 = 0;
  double a = 0, s = 0, c = 0, dt = 0, mu = 0;
  bool holds(double temp_, double p_, const Tracprop& t) const {
    return temp_ == temp && p_ == p && t.hmuinf == muinf && t.hcf == cf && t.htinf == tinf &&
           t.ha0 == a0 && t.ha1 == a1 && t.ha2 == a2 && t.hb0 == b0 && t.hb1 == b1 && t.hc0 == c0 &&
           t.hc1 == c1;
  }
};
HybridValue hybridlast;

}  // namespace

// Free-volume (hybrid) law of codes 14, 16, 19; the viscosity alone unless full.
void hybridformulation(double temp, double p, bool full) {
  const Tracprop& t = tracprop;
  HybridValue& v = hybridlast;
  if (!v.holds(temp, p, t)) {
    check_above(temp, t.htinf);
    const double a = t.ha0 - t.ha1 / temp + t.ha2 / (temp * temp);
    const double q = t.hb1 / temp + t.hb0;
    const double c = t.hc1 / temp + t.hc0;
    const double s = 1.0 + p * a / q;
    if (!(s > 0.0)) {
      hybridlimit("The term (1 + alfa0*P/q) must be positive.", temp, p,
                  "alfa0 (1/GPa) =" + fmt::es(a * 1e9, 12, 5) + "   q =" + fmt::es(q, 13, 5));
    }
    const double dt = temp - t.htinf;
    // The three factors exp(tinf cf / dt), s^q and exp(p cf / (c - p)) as one exponential: a
    // film integral evaluates this at every stage, and one exp and one log cost half of two
    // exps and a pow (the exponent's rounding, some 1e-15 relative, is all that differs).
    const double mu = t.hmuinf *
                      std::exp(t.htinf * t.hcf / dt + q * std::log(s) + p * t.hcf / (c - p));
    // At the pressure c the free volume is gone and the law diverges; above it
    // exp(p hcf/(c - p)) would make the oil thinner the harder it is pressed; close below it
    // the viscosity overflows. No viscosity exists there.
    if (!(p < c) || !std::isfinite(mu)) {
      hybridlimit("The pressure P must stay below c.", temp, p,
                  "c (GPa) =" + fmt::es(c * 1e-9, 12, 5));
    }
    v = {temp,  p,     t.hmuinf, t.hcf, t.htinf, t.ha0, t.ha1, t.ha2, t.hb0,
         t.hb1, t.hc0, t.hc1,    a,     s,       c,     dt,    mu};
  }
  const Factors& u = factors;
  tracprop.vislub = u.viscon * v.mu;
  if (!full) return;
  const double alfa = v.a / v.s + v.c * t.hcf / ((v.c - p) * (v.c - p));
  tracprop.viscoeff(1) = alfa * u.ss1[0];
  tracprop.dvislub = v.mu * t.hcf * t.htinf / (v.dt * v.dt) * u.dviscon;
}

// Shell T9 (code 18): Vogel-like law in thermodynamic scaling, Tait-type compression; the
// viscosity alone unless full.
void shellt9(double temp, double p, bool full) {
  check_above(temp, 0.0);
  const double k0 = 9.234e9 * std::exp(-0.00609 * temp);
  const double s = 1.0 + 10.545 * p / k0;
  const double expansion = 1.0 + 7.734e-4 * (temp - 298.15);
  const double r = expansion / std::pow(s, 1.0 / 10.545);
  if (!(r > 0.0)) {
    trialstate::reject();
    report("");
    report("     Execution terminating in Keld7(ShellT9) ---");
    report("     Lubricant viscosity model limitation: ");
    report("     Viscosity extrapolation to operating pressure is unrealistic");
    report("     Reduce operating load and/or speed on the bearing...");
    report(lubricantline());
    report(temperatureline("Temperature", temp) +
           "   at the pressure (GPa) =" + fmt::es(p * 1e-9, 12, 5));
    report("");
    stop_run(1);
  }
  const double tr = temp / 298.15;
  const double r4 = std::pow(r, 5.0348 - 1.0);
  const double phi = tr * r4 * r - 0.26844;
  if (!(phi > 0.0))
    singular(temp, NAN, "leaves no free volume (scaled temperature at or below the Vogel limit).");
  const double mu = 1.489e-4 * std::exp(3.46233912 / phi);
  if (!full) {
    tracprop.vislub = factors.viscon * mu;
    return;
  }
  const double alfa = 17.432185001376 * expansion * r4 * tr /
                      (k0 * std::pow(s, (1.0 + 10.545) / 10.545) * phi * phi);
  const double dphi = r4 * r / 298.15 + 5.0348 * 7.734e-4 * r4 * tr;
  const Factors& u = factors;
  Tracprop& t = tracprop;
  t.vislub = u.viscon * mu;
  t.viscoeff(1) = alfa * u.ss1[0];
  t.dvislub = mu * 3.46233912 * dphi / (phi * phi) * u.dviscon;
  const double den = 875.0 / r;
  t.denlub = den * u.dencon;
  // The law's heat capacity is per unit volume (about 1.6e6 J/(m3 K)); per unit mass it is
  // divided by the density.
  t.spheatlub = (390000.0 * tr / (r * r * r * r) + 1170000.0) / den * u.sphtcon;
  t.thercondlub = (0.053 + 0.026 / std::pow(r * (1.0 - 0.101 * r * r * r * tr), 7.6)) * u.tccon;
}

namespace {

// Pressure terms of the Yasutomi-Bair law: glass temperature tg, its scaling factor f, the
// pressure derivative factor fd of f and the tg-term ga of dD/dp, and the singular
// temperature tlim. A film integral evaluates the lubricant at one pressure and many
// temperatures: the terms are kept for the last pressure and law constants.
YBPressureTerms ybp;

const YBPressureTerms& yb_pressure_terms(double p) {
  const Tracprop& t = tracprop;
  YBPressureTerms& c = ybp;
  if (p == c.p && t.ytg0 == c.ytg0 && t.ya1 == c.ya1 && t.ya2 == c.ya2 && t.yb1 == c.yb1 &&
      t.yb2 == c.yb2 && t.yc2 == c.yc2)
    return c;
  c.p = p;
  c.ytg0 = t.ytg0;
  c.ya1 = t.ya1;
  c.ya2 = t.ya2;
  c.yb1 = t.yb1;
  c.yb2 = t.yb2;
  c.yc2 = t.yc2;
  c.tg = t.ytg0 + t.ya1 * std::log(1.0 + t.ya2 * p);
  c.f = std::pow(1.0 + t.yb1 * p, t.yb2);
  c.fd = std::pow(1.0 + t.yb1 * p, t.yb2 - 1.0);
  c.ga = c.f * t.ya1 * t.ya2 / (1.0 + t.ya2 * p);
  c.tlim = c.tg - t.yc2 / c.f;
  return c;
}

// Yasutomi-Bair law (codes 10 to 13, 15, 17, 20), T in K, p in Pa; the viscosity alone
// unless full. Returns the viscosity in the run's unit.
// The WLF form at the pressure terms pt: the viscosity in Pa s and its denominator yc2 + D.
inline double wlflaw(double temp, const YBPressureTerms& pt, double& den) {
  const Tracprop& t = tracprop;
  const double d = (temp - pt.tg) * pt.f;
  den = t.yc2 + d;
  return t.yxmug * std::exp(-2.303 * t.yc1 * d / den);
}

double yasutomi_bair(double temp, double p, bool full) {
  const Tracprop& t = tracprop;
  const YBPressureTerms& pt = yb_pressure_terms(p);
  const double tg = pt.tg;
  const double f = pt.f;
  // The WLF form diverges where yc2 + D = 0, yc2/F below the glass temperature.
  check_above(temp, pt.tlim);
  double den;
  const double mu = wlflaw(temp, pt, den);
  // Just above the singular temperature the viscosity exceeds every floating-point number.
  if (!std::isfinite(mu))
    singular(temp, pt.tlim, "gives no finite viscosity (too close to the singular temperature).");
  if (!full) {
    // (an SI run's factor 1 is left out: exact)
    const double v = factors.viscon == 1.0 ? mu : factors.viscon * mu;
    tracprop.vislub = v;
    return v;
  }
  const double dd = (temp - tg) * t.yb1 * t.yb2 * pt.fd - pt.ga;
  const double alfa = -2.303 * t.yc1 * t.yc2 * dd / (den * den);
  const Factors& u = factors;
  tracprop.vislub = u.viscon * mu;
  tracprop.viscoeff(1) = alfa * u.ss1[0];
  tracprop.dvislub = mu * 2.303 * t.yc1 * t.yc2 * f / (den * den) * u.dviscon;
  return tracprop.vislub;
}

// Conductivity of the updated MIL-L-23699 under pressure (p in Pa).
void pressure_conductivity(double p) {
  constexpr double kp = 1.0 + 10.826;
  const double v = 1.0 - std::log(1.0 + kp * p / 1627234184.5089467) / kp;
  tracprop.thercondlub = 0.139 / (v * v * v) * factors.tccon;
}

// The user lubricant's exponential law needs a positive reference temperature (it divides by
// it) and a positive reference viscosity.
void check_user_lubricant() {
  const Tracprop& t = tracprop;
  if (t.reftv > 0.0 && t.refvis > 0.0) return;
  report("");
  report("     Execution terminating in Keld7: the user-defined lubricant, kTrac =  9,");
  report("     needs a positive reference temperature and reference viscosity.");
  report("     Reference temperature =" + fmt::es(t.reftv, 12, 5) +
         "   Reference viscosity =" + fmt::es(t.refvis, 12, 5));
  report("     Check the lubricant property record of input Record 10.0");
  report("");
  stop_run(1);
}

// First-call defaults of the identity and the shear thinning.
void defaults() {
  Tracprop& t = tracprop;
  t.cn = t.cn1 = t.cshearmod = t.cshearmod1 = 0.0;
  t.kvtype = 0;
  t.vismodname = "Exp variation with pressure & inverse temperature";
  t.kmtype = 1;
  t.tracmodname = "Rheological coefficients fitted to traction data";
  t.kshthtype = 0;
  t.shthmodname = "No shear thinning";
  // The film-temperature iteration stays off: the traction integrals run at the inlet
  // temperature with the flash-temperature rise.
  t.itherm = 0;
}

// The evaluator at the temperature currtemp (tracprop.currtemp) in the run's unit; with full
// false the laws of the measured rheologies (codes 10 to 20) give the viscosity alone.
// Returns the viscosity.
double evaluate(bool full, double currtemp) {
  Tracprop& t = tracprop;
  if (t.initprop == 0) {
    defaults();
    set_factors();
  }
  const Factors& u = factors;
  const int code = t.ktrac;
  evaluatorcounters();
  if (code < 1 || code > 20) invalid_code(code);
  if (t.initprop == 0) {
    if (code == 9) check_user_lubricant();
    load(code);
    t.initprop = 1;
  }
  // SI temperature and pressure; the exponential laws work in the run's units. An SI run
  // divides by 1 (exact): the division is left out of the film integrals' chain of stages.
  const double temp = u.tempcon == 1.0 ? currtemp : currtemp / u.tempcon;
  const double p = t.currpres / u.prcon;
  switch (code) {
    case 1:
      check_above(temp, 0.0);
      exponential(currtemp, t.currpres, false);
      traction_fit(temp);
      break;
    case 2:
    case 9:
      check_above(temp, 0.0);
      exponential(currtemp, t.currpres, code == 9);
      break;
    case 3:
      mill7808(temp, p);
      traction_fit(temp);
      break;
    case 4:
    case 5:
      mill23699(temp, p);
      traction_fit(temp);
      break;
    case 6:
      santotrac30(temp, p);
      traction_fit(temp);
      break;
    case 7:
      santotrac50(temp, p);
      traction_fit(temp);
      break;
    case 8:
      mill7808ve(currtemp, t.currpres);
      break;
    case 10:
    case 11:
    case 12: {
      yasutomi_bair(temp, p, full);
      if (!full) return t.vislub;
      const double ak = temp - constants.abst(1);
      t.denlub = 1000.0 * (1.009 - 7.296e-4 * ak) * u.dencon;
      t.spheatlub = (1763.2 + 2.4170999526977539 * ak) * u.sphtcon;
      pressure_conductivity(p);
      if (code == 12) {
        t.smod = 1e7 * std::exp(1.2e-9 * p) * u.prcon;
        t.cshear = 1.5e6 * std::exp(1.4e-9 * p) * u.prcon;
      }
      break;
    }
    case 13:
    case 15:
    case 17:
    case 20:
      return yasutomi_bair(temp, p, full);
    case 14:
    case 16:
    case 19:
      hybridformulation(temp, p, full);
      break;
    case 18:
      shellt9(temp, p, full);
      break;
    default:
      break;
  }
  return t.vislub;
}

}  // namespace

double viscosity(double temp) {
  tracprop.currtemp = temp;
  return evaluate(false, temp);
}

// A film integral evaluates the lubricant at one pressure and a few thousand temperatures.
// For the Yasutomi-Bair laws that is the WLF exponential at fixed pressure terms, taken here
// once; every other law (and a lubricant not yet loaded) goes through the evaluator.
FilmViscosity::FilmViscosity() {
  const Tracprop& t = tracprop;
  const int code = t.ktrac;
  wlf_ = t.initprop != 0 && (code == 10 || code == 11 || code == 12 || code == 13 || code == 15 ||
                             code == 17 || code == 20);
  if (wlf_) terms_ = yb_pressure_terms(t.currpres / factors.prcon);
}

double FilmViscosity::wlfvalue(double temp) const {
  const Factors& u = factors;
  const double tk = u.tempcon == 1.0 ? temp : temp / u.tempcon;
  if (!(tk > terms_.tlim)) return -1.0;
  double den;
  const double mu = wlflaw(tk, terms_, den);
  if (!std::isfinite(mu)) return -1.0;
  return u.viscon == 1.0 ? mu : u.viscon * mu;
}

double FilmViscosity::operator()(double temp) const {
  const double v = wlf_ ? wlfvalue(temp) : -1.0;
  // Another law, or a temperature at or below the singular one (the evaluator stops there
  // with its message).
  if (!(v >= 0.0)) return viscosity(temp);
  // The evaluator's bookkeeping: the error record's counters and the state's temperature.
  evaluatorcounters();
  tracprop.currtemp = temp;
  tracprop.vislub = v;
  return v;
}

}  // namespace lubricant

void keld7() { lubricant::evaluate(true, tracprop.currtemp); }
