// Adams predictor-corrector integrator of orders 1 to 8 in divided-difference form over a
// ten-point derivative history, so the step size may change from step to step.
#include <cmath>

#include "core/derivatives.h"
#include "core/integrators.h"
#include "core/step_requests.h"
#include "state/errors.h"
#include "state/genvecs.h"

namespace kelg2 {

namespace {

int itrunc = 0;  // truncation flag of the last step

using steprequests::fatal;
using steprequests::restore_start;

// One divided-difference quotient; two history points at the same time (a zero step) give
// no slope rather than a division by zero.
double quotient(double num, double dt) { return dt != 0.0 ? num / dt : 0.0; }

// Divided differences of the starter derivatives, newest first.
void build_history() {
  double c[parameters::maxHist];
  double t[parameters::maxHist];
  for (int m = 0; m < parameters::maxHist; ++m) t[m] = genvecs.ts(10 - m);
  for (int i = 1; i <= genvecs.neqns; ++i) {
    for (int m = 0; m < parameters::maxHist; ++m) c[m] = genvecs.yt(i, 10 - m);
    genvecs.ddiff(i, 10) = c[0];
    for (int k = 1; k <= 9; ++k) {
      for (int m = 9; m >= k; --m) c[m] = quotient(c[m - 1] - c[m], t[m - k] - t[m]);
      genvecs.ddiff(i, 10 - k) = c[k];
    }
  }
}

void setup() {
  build_history();
  int order = genvecs.intmet - 10;
  if (order < 1) order = 1;
  if (order > 8) order = 8;
  genvecs.npr = order;
  genvecs.ncr = order;
  genvecs.ncrit = 5;
  genvecs.xncr = 1.0 / order;
  genvecs.stpfac = 0.8;
  genvecs.stpratiomin = 1.0 / 0.8;
  genvecs.stpratiomax = 4.0;
  genvecs.initg2 = 1;
}

// Step requests of the contacts answered by shorter trials.
bool answer_requests() {
  return steprequests::answer([](bool dropped) { stepintegrator(dropped); });
}

// The newest derivative y at ts(11) enters the history; the times move down by one.
void update_history() {
  if (genvecs.ts(11) == genvecs.ts(10)) return;  // a zero step adds no history point
  for (int i = 1; i <= genvecs.neqns; ++i) {
    double d = genvecs.y(i);
    for (int k = 1; k <= 9; ++k) {
      const double next = quotient(d - genvecs.ddiff(i, 11 - k),
                                   genvecs.ts(11) - genvecs.ts(11 - k));
      genvecs.ddiff(i, 11 - k) = d;
      d = next;
    }
    genvecs.ddiff(i, 1) = d;
  }
  for (int k = 1; k <= 10; ++k) genvecs.ts(k) = genvecs.ts(k + 1);
}

}  // namespace

int truncation_flag() { return itrunc; }

void changestep() {
  const double r = std::pow(genvecs.tol / genvecs.currmaxerr, genvecs.xncr);
  if (r > 1.0 && r < genvecs.stpratiomin) return;
  const double factor = r > 1.0 ? std::fmin(genvecs.stpratiomax, r) : r;
  const double h = factor * genvecs.stpfac * genvecs.currstp;
  if (h < genvecs.stpmin)
    genvecs.currstp = genvecs.stpmin;
  else
    genvecs.currstp = std::fmin(genvecs.stpmax, h);
}

double polycoeff(int p, int q, const double* tau) {
  // Coefficients of prod (s - tau) in increasing powers of s.
  double poly[12] = {1.0};
  int degree = 0;
  for (int m = 0; m <= q; ++m) {
    const double root = tau[p - m - 1];
    poly[degree + 1] = 0.0;
    for (int d = degree + 1; d >= 1; --d) poly[d] = poly[d - 1] - root * poly[d];
    poly[0] = -root * poly[0];
    ++degree;
  }
  double c = 0.0;
  for (int d = 0; d <= degree; ++d) c += poly[d] / (d + 1);
  return c;
}

void stepintegrator(bool requests_dropped) {
  const int n = genvecs.neqns;
  const double h = genvecs.currstp;
  genvecs.ts(11) = genvecs.ts(10) + h;
  if (h == 0.0) {
    // No step to take: the state stays, with no error.
    restore_start();
    for (int i = 1; i <= n; ++i) genvecs.z(i) = 0.0;
    genvecs.currmaxerr = 0.0;
    itrunc = 0;
    return;
  }
  double tau[11];
  for (int k = 1; k <= 9; ++k) tau[k - 1] = (genvecs.ts(k) - genvecs.ts(10)) / h;
  tau[9] = 0.0;
  tau[10] = 1.0;

  // Predictor: Adams-Bashforth over f_n and its divided differences.
  const int npr = genvecs.npr;
  const int ncr = genvecs.ncr;
  double pc[10];  // h^j c_j
  double hj = 1.0;
  pc[0] = 1.0;
  for (int j = 1; j <= npr; ++j) {
    hj *= h;
    pc[j] = hj * polycoeff(10, j - 1, tau);
  }
  for (int i = 1; i <= n; ++i) {
    double s = 0.0;
    for (int j = 0; j <= npr; ++j) s += pc[j] * genvecs.ddiff(i, 10 - j);
    genvecs.x(i) = genvecs.xs(i) + h * s;
  }

  // Corrector: Adams-Moulton through the new point; its first omitted term is the error.
  double cc[11];  // h^k C_k
  hj = 1.0;
  cc[0] = 1.0;
  for (int k = 1; k <= ncr + 1; ++k) {
    hj *= h;
    cc[k] = hj * (k == 1 ? -0.5 : polycoeff(11, k - 1, tau));
  }
  double dt[11];
  for (int k = 1; k <= ncr + 1; ++k) dt[k] = genvecs.ts(11) - genvecs.ts(11 - k);

  int remembered = 0;
  for (int it = 1; it <= genvecs.ncrit; ++it) {
    steprequests::trialderivatives(requests_dropped);
    if (steprequests::stage_interrupted(remembered, requests_dropped)) return;
    bool changed = false;
    double emax = -1.0;
    int imax = 1;
    for (int i = 1; i <= n; ++i) {
      double g = genvecs.y(i);
      double s = g;
      for (int k = 1; k <= ncr; ++k) {
        g = quotient(g - genvecs.ddiff(i, 11 - k), dt[k]);
        s += cc[k] * g;
      }
      g = quotient(g - genvecs.ddiff(i, 10 - ncr), dt[ncr + 1]);
      const double xn = genvecs.xs(i) + h * s;
      // An error that is not a number (a trial state out of the model's range) is above any
      // tolerance: the step is retried shorter.
      double zi = h * cc[ncr + 1] * g;
      if (std::isnan(zi)) zi = HUGE_VAL;
      if (xn != genvecs.x(i)) changed = true;
      genvecs.x(i) = xn;
      genvecs.z(i) = zi;
      if (std::fabs(zi) > emax) {
        emax = std::fabs(zi);
        imax = i;
      }
    }
    genvecs.currmaxerr = n > 0 ? emax : 0.0;
    genvecs.eqnid = imax;
    if (!changed) break;
  }
  errors.ierind = remembered;
  itrunc = genvecs.currmaxerr > genvecs.tol ? 1 : 0;
}

void kelg2() {
  if (genvecs.initg2 == 0) kelg2::setup();
  genvecs.xs = genvecs.x;
  genvecs.ys = genvecs.y;
  if (genvecs.currmaxerr != 0.0) kelg2::changestep();

  kelg2::stepintegrator();
  if (!kelg2::answer_requests()) return;

  for (int retry = 1; retry <= 101 && kelg2::itrunc != 0 && genvecs.currstp > genvecs.stpmin;
       ++retry) {
    kelg2::changestep();
    kelg2::restore_start();
    const steprequests::Pending held = steprequests::hold_pending();
    kelg2::stepintegrator();
    if (kelg2::fatal()) return;
    // A contact may ask for a shorter step on a retry too: answered as on the first trial.
    if (!kelg2::answer_requests()) return;
    steprequests::release_pending(held);
  }

  kelg2::update_history();
}

}  // namespace kelg2
