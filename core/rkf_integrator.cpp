// Runge-Kutta-Fehlberg integrator: embedded pairs 1(2) to 7(8), step control from the
// pair's error estimate, answers to contact step requests and the truncation-limit error.
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/derivatives.h"
#include "core/integrators.h"
#include "core/step_requests.h"
#include "services/error_report.h"
#include "state/errors.h"
#include "state/genvecs.h"

namespace kelg1 {

namespace {

// Fehlberg's embedded pairs: coupling coefficients a(j, l) row by row (rows 2 .. s), the
// weights of the higher-order solution and the error weights (lower minus higher).
struct Pair {
  int stages;
  double exponent;  // 1 / lower order
  const double* a;
  int na;
  const double* higher;
  const double* error;
};

constexpr double a12[] = {1.0 / 2.0, 1.0 / 256.0, 255.0 / 256.0};
constexpr double h12[] = {1.0 / 512.0, 255.0 / 256.0, 1.0 / 512.0};
constexpr double e12[] = {1.0 / 512.0, 0.0, -1.0 / 512.0};

constexpr double a23[] = {1.0 / 4.0,                                      //
                          -189.0 / 800.0, 729.0 / 800.0,                  //
                          214.0 / 891.0,  1.0 / 33.0,    650.0 / 891.0};  //
constexpr double h23[] = {533.0 / 2106.0, 0.0, 800.0 / 1053.0, -1.0 / 78.0};
constexpr double e23[] = {-23.0 / 1782.0, 1.0 / 33.0, -350.0 / 11583.0, 1.0 / 78.0};

constexpr double a34[] = {2.0 / 7.0,                         //
                          77.0 / 900.0,      343.0 / 900.0,  //
                          805.0 / 1444.0,    -77175.0 / 54872.0,
                          97125.0 / 54872.0,  //
                          79.0 / 490.0,      0.0,
                          2175.0 / 3626.0,   2166.0 / 9065.0};  //
constexpr double h34[] = {229.0 / 1470.0, 0.0, 1125.0 / 1813.0, 13718.0 / 81585.0, 1.0 / 18.0};
constexpr double e34[] = {4.0 / 735.0, 0.0, -75.0 / 3626.0, 5776.0 / 81585.0, -1.0 / 18.0};

constexpr double a45[] = {1.0 / 4.0,                     //
                          3.0 / 32.0,       9.0 / 32.0,  //
                          1932.0 / 2197.0,  -7200.0 / 2197.0,
                          7296.0 / 2197.0,  //
                          439.0 / 216.0,    -8.0,
                          3680.0 / 513.0,   -845.0 / 4104.0,  //
                          -8.0 / 27.0,      2.0,
                          -3544.0 / 2565.0, 1859.0 / 4104.0,
                          -11.0 / 40.0};  //
constexpr double h45[] = {16.0 / 135.0,      0.0,         6656.0 / 12825.0,
                          28561.0 / 56430.0, -9.0 / 50.0, 2.0 / 55.0};
constexpr double e45[] = {-1.0 / 360.0,     0.0,         128.0 / 4275.0,
                          2197.0 / 75240.0, -1.0 / 50.0, -2.0 / 55.0};

constexpr double a56[] = {
    1.0 / 6.0,                                                                     //
    4.0 / 75.0,    16.0 / 75.0,                                                    //
    5.0 / 6.0,     -8.0 / 3.0,   5.0 / 2.0,                                        //
    -8.0 / 5.0,    144.0 / 25.0, -4.0,          16.0 / 25.0,                       //
    361.0 / 320.0, -18.0 / 5.0,  407.0 / 128.0, -11.0 / 80.0,  55.0 / 128.0,       //
    -11.0 / 640.0, 0.0,          11.0 / 256.0,  -11.0 / 160.0, 11.0 / 256.0, 0.0,  //
    93.0 / 640.0,  -18.0 / 5.0,  803.0 / 256.0, -11.0 / 160.0, 99.0 / 256.0, 0.0, 1.0};
constexpr double h56[] = {7.0 / 1408.0,  0.0, 1125.0 / 2816.0, 9.0 / 32.0,
                          125.0 / 768.0, 0.0, 5.0 / 66.0,      5.0 / 66.0};
constexpr double e56[] = {5.0 / 66.0, 0.0, 0.0, 0.0, 0.0, 5.0 / 66.0, -5.0 / 66.0, -5.0 / 66.0};

constexpr double a67[] = {2.0 / 33.0,  //
                          0.0,
                          4.0 / 33.0,  //
                          1.0 / 22.0,
                          0.0,
                          3.0 / 22.0,  //
                          43.0 / 64.0,
                          0.0,
                          -165.0 / 64.0,
                          77.0 / 32.0,  //
                          -2383.0 / 486.0,
                          0.0,
                          1067.0 / 54.0,
                          -26312.0 / 1701.0,
                          2176.0 / 1701.0,  //
                          10077.0 / 4802.0,
                          0.0,
                          -5643.0 / 686.0,
                          116259.0 / 16807.0,
                          -6240.0 / 16807.0,
                          1053.0 / 2401.0,  //
                          -733.0 / 176.0,
                          0.0,
                          141.0 / 8.0,
                          -335763.0 / 23296.0,
                          216.0 / 77.0,
                          -4617.0 / 2816.0,
                          7203.0 / 9152.0,  //
                          15.0 / 352.0,
                          0.0,
                          0.0,
                          -5445.0 / 46592.0,
                          18.0 / 77.0,
                          -1215.0 / 5632.0,
                          1029.0 / 18304.0,
                          0.0,  //
                          -1833.0 / 352.0,
                          0.0,
                          141.0 / 8.0,
                          -51237.0 / 3584.0,
                          18.0 / 7.0,
                          -729.0 / 512.0,
                          1029.0 / 1408.0,
                          0.0,
                          1.0};
constexpr double h67[] = {
    11.0 / 864.0,      0.0, 0.0,          1771561.0 / 6289920.0, 32.0 / 105.0, 243.0 / 2560.0,
    16807.0 / 74880.0, 0.0, 11.0 / 270.0, 11.0 / 270.0};
constexpr double e67[] = {11.0 / 270.0, 0.0, 0.0,          0.0,           0.0,
                          0.0,          0.0, 11.0 / 270.0, -11.0 / 270.0, -11.0 / 270.0};

constexpr double a78[] = {2.0 / 27.0,  //
                          1.0 / 36.0,
                          1.0 / 12.0,  //
                          1.0 / 24.0,
                          0.0,
                          1.0 / 8.0,  //
                          5.0 / 12.0,
                          0.0,
                          -25.0 / 16.0,
                          25.0 / 16.0,  //
                          1.0 / 20.0,
                          0.0,
                          0.0,
                          1.0 / 4.0,
                          1.0 / 5.0,  //
                          -25.0 / 108.0,
                          0.0,
                          0.0,
                          125.0 / 108.0,
                          -65.0 / 27.0,
                          125.0 / 54.0,  //
                          31.0 / 300.0,
                          0.0,
                          0.0,
                          0.0,
                          61.0 / 225.0,
                          -2.0 / 9.0,
                          13.0 / 900.0,  //
                          2.0,
                          0.0,
                          0.0,
                          -53.0 / 6.0,
                          704.0 / 45.0,
                          -107.0 / 9.0,
                          67.0 / 90.0,
                          3.0,  //
                          -91.0 / 108.0,
                          0.0,
                          0.0,
                          23.0 / 108.0,
                          -976.0 / 135.0,
                          311.0 / 54.0,
                          -19.0 / 60.0,
                          17.0 / 6.0,
                          -1.0 / 12.0,  //
                          2383.0 / 4100.0,
                          0.0,
                          0.0,
                          -341.0 / 164.0,
                          4496.0 / 1025.0,
                          -301.0 / 82.0,
                          2133.0 / 4100.0,
                          45.0 / 82.0,
                          45.0 / 164.0,
                          18.0 / 41.0,  //
                          3.0 / 205.0,
                          0.0,
                          0.0,
                          0.0,
                          0.0,
                          -6.0 / 41.0,
                          -3.0 / 205.0,
                          -3.0 / 41.0,
                          3.0 / 41.0,
                          6.0 / 41.0,
                          0.0,  //
                          -1777.0 / 4100.0,
                          0.0,
                          0.0,
                          -341.0 / 164.0,
                          4496.0 / 1025.0,
                          -289.0 / 82.0,
                          2193.0 / 4100.0,
                          51.0 / 82.0,
                          33.0 / 164.0,
                          12.0 / 41.0,
                          0.0,
                          1.0};
constexpr double h78[] = {0.0,          0.0,          0.0,         0.0,         0.0,
                          34.0 / 105.0, 9.0 / 35.0,   9.0 / 35.0,  9.0 / 280.0, 9.0 / 280.0,
                          0.0,          41.0 / 840.0, 41.0 / 840.0};
constexpr double e78[] = {41.0 / 840.0, 0.0, 0.0, 0.0,          0.0,           0.0,          0.0,
                          0.0,          0.0, 0.0, 41.0 / 840.0, -41.0 / 840.0, -41.0 / 840.0};

#define KEL_PAIR(s, p, a, h, e) \
  Pair { s, 1.0 / p, a, int(sizeof(a) / sizeof(double)), h, e }
const Pair pairs[7] = {KEL_PAIR(3, 1.0, a12, h12, e12), KEL_PAIR(4, 2.0, a23, h23, e23),
                       KEL_PAIR(5, 3.0, a34, h34, e34), KEL_PAIR(6, 4.0, a45, h45, e45),
                       KEL_PAIR(8, 5.0, a56, h56, e56), KEL_PAIR(10, 6.0, a67, h67, e67),
                       KEL_PAIR(13, 7.0, a78, h78, e78)};
#undef KEL_PAIR

int itrunc = 0;  // truncation flag of the last trial step

// Per-equation sums of one trial step (stage state, solution, error).
double acc[parameters::maxEqns];
double err[parameters::maxEqns];

using steprequests::fatal;
using steprequests::restore_start;

// Method table entry and step-control constants, fixed at the first call.
void setup() {
  int m = genvecs.intmet;
  if (m < 1) m = 1;
  if (m > 7) m = 7;
  const Pair& p = pairs[m - 1];
  genvecs.km = p.stages;
  genvecs.xkm = p.exponent;
  genvecs.brk.fill(0.0);
  genvecs.crk.fill(0.0);
  genvecs.te.fill(0.0);
  for (int k = 0; k < p.na; ++k) genvecs.brk(k + 1) = p.a[k];
  for (int j = 0; j < p.stages; ++j) {
    genvecs.crk(j + 1) = p.higher[j];
    genvecs.te(j + 1) = p.error[j];
  }
  genvecs.stpfac = 0.8;
  genvecs.stpratiomax = 3.0;
  genvecs.stpratiomin = 1.0 / 0.8;
  genvecs.mtruncstps = 5;
  genvecs.im = genvecs.intmet;
  genvecs.initg1 = 1;
}

}  // namespace

int truncation_flag() { return itrunc; }

double sigdigits(double v) {
  if (!std::isfinite(v)) return v;
  // Five significant digits, rounded (as printf's %.4e writes them); then d.dd and the
  // exponent are read back.
  char text[40];
  const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 4);
  const char* e = r.ptr - 1;
  while (e > text && *e != 'e') --e;
  if (*e != 'e') return v;
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exponent);
  const bool negative = text[0] == '-';
  const char* d = negative ? text + 1 : text;
  const double mantissa = (d[0] - '0') + (d[2] - '0') / 10.0 + (d[3] - '0') / 100.0;
  char back[40];
  char* p = back;
  if (negative) *p++ = '-';
  p = std::to_chars(p, back + sizeof back, mantissa, std::chars_format::fixed, 2).ptr;
  *p++ = 'e';
  p = std::to_chars(p, back + sizeof back, exponent).ptr;
  *p = '\0';
  double out = 0.0;
  if (std::from_chars(back, p, out).ec != std::errc()) return std::strtod(back, nullptr);
  return out;
}

void changestep() {
  const double e = sigdigits(genvecs.currmaxerr);
  const double r = std::pow(genvecs.tol / e, genvecs.xkm);
  if (r - 1.0 > 0.1 && r <= genvecs.stpratiomin) return;
  const double factor = r > genvecs.stpratiomax ? genvecs.stpratiomax : sigdigits(r);
  const double h = factor * genvecs.stpfac * genvecs.currstp;
  if (h < genvecs.stpmin)
    genvecs.currstp = genvecs.stpmin;
  else
    genvecs.currstp = std::fmin(genvecs.stpmax, h);
}

// The elementary rule above sets the next step from the last error alone. Where the step is
// held by the stability of the explicit pair rather than by its accuracy (a ball's spin under
// a steep traction curve), the error estimate rises steeply with the step and that rule
// overshoots in turn: a step that grew is rejected, the next one shrinks, and a fifth of the
// trials (seven evaluations each) are thrown away. The proportional-integral rule of
// Gustafsson (weights 0.3 and 0.4 of the exponent) also follows the change of the error from
// one accepted step to the next, which damps that cycle. It holds the error at rho tol, where
// the elementary rule's factor stpfac r is one (the lower edge of the band in which that rule
// keeps its step), and grows no step that had to be retried for its error.
void nextstep() {
  if (genvecs.errprev <= 0.0) {
    changestep();
    return;
  }
  const double p = genvecs.xkm;  // 1 / order of the error per unit time
  const double rho = std::pow(genvecs.stpfac, 1.0 / p);
  const double en = genvecs.currmaxerr / genvecs.tol;
  // An error far below the tolerance says little about the next one (Hairer's floor).
  const double ep = std::fmax(genvecs.errprev / genvecs.tol, 1.0e-4);
  double ratio = std::pow(rho / en, 0.7 * p) * std::pow(ep / rho, 0.4 * p);
  ratio = std::fmin(ratio, genvecs.kretry != 0 ? 1.0 : genvecs.stpfac * genvecs.stpratiomax);
  const double h = ratio * genvecs.currstp;
  genvecs.currstp = h < genvecs.stpmin ? genvecs.stpmin : std::fmin(genvecs.stpmax, h);
}

void integrate(bool requests_dropped) {
  const int n = genvecs.neqns;
  const int km = genvecs.km;
  const double h = genvecs.currstp;
  for (int i = 1; i <= n; ++i) {
    genvecs.z(i) = 0.0;
    genvecs.zs(i, 1) = h * genvecs.ys(i);
  }
  int remembered = 0;
  int row = 1;  // packed position of a(j, 1)
  for (int j = 2; j <= km; ++j) {
    // Column by column over the earlier stages (the same sums, in the same order, as
    // entry by entry, but over contiguous memory).
    const double* a = genvecs.brk.at(row);
    for (int i = 0; i < n; ++i) acc[i] = 0.0;
    for (int l = 1; l < j; ++l) {
      const double al = a[l - 1];
      const double* zl = genvecs.zs.at(1, l);
      for (int i = 0; i < n; ++i) acc[i] += al * zl[i];
    }
    double* x = genvecs.x.data();
    const double* xs = genvecs.xs.data();
    for (int i = 0; i < n; ++i) x[i] = xs[i] + acc[i];
    row += j - 1;
    steprequests::trialderivatives(requests_dropped);
    if (steprequests::stage_interrupted(remembered, requests_dropped)) return;
    for (int i = 1; i <= n; ++i) genvecs.zs(i, j) = h * genvecs.y(i);
  }
  errors.ierind = remembered;

  for (int i = 0; i < n; ++i) {
    acc[i] = 0.0;
    err[i] = 0.0;
  }
  for (int l = 1; l <= km; ++l) {
    const double cl = genvecs.crk(l);
    const double tl = genvecs.te(l);
    const double* zl = genvecs.zs.at(1, l);
    for (int i = 0; i < n; ++i) {
      acc[i] += cl * zl[i];
      err[i] += tl * zl[i];
    }
  }
  double emax = 0.0;
  int imax = 0;
  for (int i = 1; i <= n; ++i) {
    genvecs.x(i) = genvecs.xs(i) + acc[i - 1];
    // Error per unit of dimensionless time; a zero step has no error to scale. A stage that
    // left the range of the model (a trial state so far out that a force overflowed) gives an
    // estimate that is not a number: it is an error above any tolerance, so the step is
    // retried shorter rather than taken.
    double zi = h != 0.0 ? std::fabs(err[i - 1]) / std::fabs(h) : 0.0;
    if (std::isnan(zi)) zi = HUGE_VAL;
    genvecs.z(i) = zi;
    if (zi > emax) {
      emax = zi;
      imax = i;
    }
  }
  genvecs.currmaxerr = emax;
  if (imax != 0) genvecs.eqnid = imax;
  itrunc = genvecs.currmaxerr > genvecs.tol ? 1 : 0;
}

namespace {

// Step requests of the contacts answered by shorter trials.
bool answer_requests() {
  return steprequests::answer([](bool dropped) { integrate(dropped); });
}

}  // namespace

void kelg1() {
  if (genvecs.initg1 == 0) setup();

  if (genvecs.stpmin == genvecs.stpmax || std::fabs(genvecs.stpmax - genvecs.stpmin) <= 1.0e-10) {
    genvecs.isc = 1;
    genvecs.currstp = genvecs.stpmax;
    genvecs.actminstp = genvecs.stpmax;
    genvecs.actmaxstp = genvecs.stpmax;
  } else {
    genvecs.isc = 0;
  }

  genvecs.xs = genvecs.x;
  genvecs.ys = genvecs.y;
  if (genvecs.currmaxerr != 0.0 && genvecs.isc == 0) {
    nextstep();
    genvecs.errprev = genvecs.currmaxerr;
  }
  genvecs.kretry = 0;

  integrate();
  if (!answer_requests()) return;
  if (fatal()) return;

  // Truncation retries with shorter steps, down to the minimum step; a constant step
  // cannot be shortened.
  if (itrunc != 0 && genvecs.isc == 0) {
    for (int retry = 1; retry <= 101 && itrunc != 0 && genvecs.currstp > genvecs.stpmin; ++retry) {
      genvecs.kretry = 1;
      changestep();
      restore_start();
      const steprequests::Pending held = steprequests::hold_pending();
      integrate();
      if (fatal()) return;
      // A contact may ask for a shorter step on a retry too: answered as on the first trial.
      if (!answer_requests()) return;
      steprequests::release_pending(held);
    }
  }

  // Derivative at the new state for the next step; a request here has nothing to answer.
  const steprequests::Pending held = steprequests::hold_pending();
  kelb1::kelb1();
  if (fatal()) return;
  steprequests::release_pending(held);

  genvecs.actmaxerr = std::fmax(genvecs.actmaxerr, genvecs.currmaxerr);
  genvecs.actlaststp = genvecs.currstp;
  genvecs.actminstp = std::fmin(genvecs.actminstp, genvecs.currstp);
  genvecs.actmaxstp = std::fmax(genvecs.actmaxstp, genvecs.currstp);

  if (itrunc == 0) {
    genvecs.kstpcnt = 0;
    return;
  }
  // A state that is still not a number at the minimum step is the run's to report: its state
  // check stops on it, where a truncation report would carry no number.
  if (std::isinf(genvecs.currmaxerr))
    for (int i = 1; i <= genvecs.neqns; ++i)
      if (!std::isfinite(genvecs.x(i))) return;

  // Accepted at the minimum step with the error above the tolerance.
  // The code left by the stages stays as the supplementary code.
  auto& e = raiseerror(errorcodes::ktruncerror, errors.ierind, -1, 1);
  e.imess(1) = "Truncation limit encountered";
  e.numi = 3;
  e.iname = "Step, subStep numbers and Equation ID are:";
  e.iarray(1) = genvecs.istp;
  e.iarray(2) = genvecs.jstp;
  e.iarray(3) = genvecs.eqnid;
  e.numr = 2;
  e.rname = "Current Step Size and Truncation Error are:";
  e.rarray(1) = genvecs.currstp;
  e.rarray(2) = genvecs.currmaxerr;
  genvecs.kstpcnt += 1;
  if (genvecs.kstpcnt >= genvecs.mtruncstps) errors.iterminate = 1;
}

}  // namespace kelg1
