// Thermophysical properties of churning media and coolants: bilinear interpolation in the
// built-in temperature x pressure tables (viscosity in logarithms) and the saturation curve.
#include <cmath>
#include <string>

#include "io/format.h"
#include "io/stop.h"
#include "lubrication/fluid_tables.h"
#include "lubrication/lubrication.h"
#include "services/error_report.h"
#include "services/numerics.h"
#include "state/constants.h"
#include "state/options.h"
#include "state/setupf3.h"
#include "state/units.h"

namespace {

// Single-precision unit factors of the tables: Pa to MPa and back, mW to W.
constexpr double mega_inv = 9.999999974752427e-07;
constexpr double milli = 0.0010000000474974513;

[[noreturn]] void invalid_code(int code) {
  report("");
  report("     Execution terminating in Kelf3 due to invalid input media code....");
  report("     kChrn/kcoolant =" + fmt::iw(code, 3));
  report("");
  report("");
  stop_run(1);
}

[[noreturn]] void out_of_range(const Fluidslot& s, double t, double p) {
  const std::string ut = fmt::pad(units.utemp, 4), up = fmt::pad(units.upres, 6);
  auto line = [&](const char* tcap, double tv, const char* pcap, double pv) {
    report("     " + std::string(tcap) + ut + fmt::es(tv, 12, 4) + "     " + pcap + up +
           fmt::es(pv, 12, 4));
  };
  report("");
  report(
      "     Execution terminating in Kelf3 due to out of bound churning media property data....");
  line("Input temperature      ", t, "Input pressure      ", p);
  line("Lower temperature limit", s.tlower, "Lower pressure limit", s.plower);
  line("Upper temperature limit", s.tupper, "Upper pressure limit", s.pupper);
  report("");
  report("");
  stop_run(1);
}

// Gauge pressure in the user's unit of an absolute table pressure in MPa.
double gauge(double mpa) { return (mpa * 1000000.0 - setupf3.atmpres(1)) * setupf3.pconv; }

// Copies the built-in tables of `code` into slot s, widened to double, with their limits.
void load(Fluidslot& s, int code) {
  const FluidTable* t = fluid_table(code);
  if (t == nullptr) invalid_code(code);
  auto& f3 = setupf3;
  s.kcode = code;
  s.cname = t->name;
  s.ntf = t->ntf;
  s.npf = t->npf;
  s.nsf = t->nsf;
  for (int j = 1; j <= s.ntf; ++j) s.tempfluid(j) = t->temp[j - 1];
  for (int m = 1; m <= s.npf; ++m) s.prfluid(m) = t->pres[m - 1];
  for (int n = 1; n <= s.ntf * s.npf; ++n) {
    s.visfluid(n) = t->vis[n - 1];
    s.denfluid(n) = t->den[n - 1];
    s.sphtfluid(n) = t->cp[n - 1];
    s.thcondfluid(n) = t->k[n - 1];
  }
  for (int n = 1; n <= s.nsf; ++n) {
    s.sprfluid(n) = t->satp[n - 1];
    s.stmfluid(n) = t->satt[n - 1];
  }
  f3.tconv = options.kunit == 1 ? 1.0 : constants.tempc;
  f3.pconv = options.kunit == 1 ? 1.0 : constants.pressc;
  s.tlower = f3.tconv * s.tempfluid(1);
  s.tupper = f3.tconv * s.tempfluid(s.ntf);
  s.plower = gauge(s.prfluid(1));
  s.pupper = gauge(s.prfluid(s.npf));
  s.stmlower = f3.tconv * s.stmfluid(1);
  s.stmupper = f3.tconv * s.stmfluid(s.nsf);
  s.sprlower = gauge(s.sprfluid(1));
  s.sprupper = gauge(s.sprfluid(s.nsf));
  f3.cname = s.cname;
}

// The slot holding `code`, loading it on its first request. The churning medium and the
// coolant each keep their own tables; a third fluid (never asked for in a run) reuses slot 2.
Fluidslot& slot(int code) {
  auto& f3 = setupf3;
  if (f3.initf3 == 0) {
    f3.nfluid = 0;
    f3.initf3 = 1;
  }
  for (int k = 1; k <= f3.nfluid; ++k)
    if (f3.fluid(k).kcode == code) return f3.fluid(k);
  const int k = f3.nfluid < 2 ? f3.nfluid + 1 : 2;
  Fluidslot& s = f3.fluid(k);
  load(s, code);
  f3.nfluid = k;
  if (k == 1) {
    f3.tlower = s.tlower;
    f3.tupper = s.tupper;
    f3.plower = s.plower;
    f3.pupper = s.pupper;
    f3.stmlower = s.stmlower;
    f3.stmupper = s.stmupper;
    f3.sprlower = s.sprlower;
    f3.sprupper = s.sprupper;
  }
  return s;
}

// Within [lo, hi], an end itself passing by up to a relative tolr(2).
bool inrange(double v, double lo, double hi) {
  const double tol = constants.tolr(2);
  if (std::fabs(v - lo) / lo <= tol) return true;
  if (!(lo <= v)) return false;
  return std::fabs(v - hi) / hi <= tol || v <= hi;
}

}  // namespace

void kelf3(int code, double temp, double pres, double& den, double& vis, double& cp, double& k,
           double& satpt) {
  const Fluidslot& s = slot(code);
  const bool si = options.kunit == 1;
  const double pa = si ? pres + setupf3.atmpres(1) : (pres + setupf3.atmpres(2)) / constants.pressc;
  const double tk = si ? temp : temp / constants.tempc;
  const double p = pa * mega_inv;
  if (!inrange(tk, s.tempfluid(1), s.tempfluid(s.ntf)) ||
      !inrange(p, s.prfluid(1), s.prfluid(s.npf)))
    out_of_range(s, temp, pres);

  const double* tt = s.tempfluid.data();
  const double* pt = s.prfluid.data();
  vis = kelg52(s.ntf, s.npf, tt, pt, s.visfluid.data(), tk, p) * mega_inv;
  den = kelg51(s.ntf, s.npf, tt, pt, s.denfluid.data(), tk, p);
  cp = kelg51(s.ntf, s.npf, tt, pt, s.sphtfluid.data(), tk, p) * 1000.0;
  k = kelg51(s.ntf, s.npf, tt, pt, s.thcondfluid.data(), tk, p) * milli;
  if (p > s.sprfluid(s.nsf)) {
    satpt = 0.0;
  } else {
    int i1, i2;
    satpt = kelg5(p, s.sprfluid.data(), s.stmfluid.data(), s.nsf, i1, i2);
  }
  if (!si) {
    den *= constants.denc;
    vis *= constants.visc;
    cp *= constants.spheatc;
    k *= constants.thercondc;
    satpt *= constants.tempc;
  }
}

std::string medianame(int code) {
  if (code == 1) return "      Lubricant";
  if (code == 2) return "Arbitrary Input";
  const FluidTable* t = fluid_table(code);
  return t ? t->name : std::string(15, ' ');
}
