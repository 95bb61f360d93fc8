// The bracketed root finder kelg3 over any callable f(double&) -> double: kelg3 is this search
// over a function pointer, so a caller with a function object of its own (the zero-slip
// search over its slip) has the same iterates, results and error record.
#pragma once

#include <cmath>

#include "state/constants.h"
#include "state/errors.h"
#include "state/tmparea.h"

namespace rootfinder {

constexpr int max_count = 100;  // outer passes plus bisection steps
constexpr int newton_steps = 11;

// Replaces the end of the bracket on the side of the sign change; false when fm has the
// sign of both ends.
inline bool keep_sign_change(double x, double fm, double& a, double& b, double& fa, double& fb) {
  if (fm * fa < 0.0) {
    b = x;
    fb = fm;
  } else if (fm * fb < 0.0) {
    a = x;
    fa = fm;
  } else {
    return false;
  }
  return true;
}

// Newton steps with a forward-difference slope, and bisection that keeps the sign change
// whenever Newton fails or leaves the bracket; f(double&) -> double, which may leave an event
// code in tmparea.itmp(1).
template <class F>
void find(double& x, double& a, double& b, F&& f, int& ier) {
  const double tol_f = constants.tolr(1);
  const double tol_x = constants.tolr(2);
  auto count_failure = [&](int code, int count) {
    ier = code;
    errors.numi = 1;
    errors.iarray(1) = count;
  };

  ier = 0;
  tmparea.itmp(1) = 0;
  if (std::fabs(f(x)) <= tol_f) return;
  double fa = f(a);
  if (tmparea.itmp(1) != 0) {
    ier = tmparea.itmp(1);
    return;
  }
  double fb = f(b);
  if (tmparea.itmp(1) != 0) {
    ier = tmparea.itmp(1);
    return;
  }

  int c = 0;
  for (;;) {
    // Outer pass: Newton phase.
    c += 1;
    ier = 0;
    for (int step = 1; step <= newton_steps; ++step) {
      const double fx = f(x);
      if (tmparea.itmp(1) != 0) {
        ier = tmparea.itmp(1);
        break;
      }
      if (std::fabs(fx) <= tol_f) return;
      double xd = x + tol_x;
      const double f1 = f(xd);
      if (tmparea.itmp(1) != 0) {
        ier = tmparea.itmp(1);
        break;
      }
      const double d = f1 - fx;
      if (std::fabs(d) <= tol_f) {
        ier = 1;
        break;
      }
      const double dx = fx * tol_x / d;
      if (x != 0.0 ? std::fabs(dx / x) <= tol_x : std::fabs(dx) <= tol_x) return;
      x -= dx;
      if (x < a || x > b) {
        ier = 1;
        break;
      }
    }
    if (ier == 0) return;  // eleven Newton steps without an event: the last iterate

    // Bisection phase.
    const double w0 = b - a;
    x = 0.5 * (a + b);
    double fm = f(x);
    // A midpoint on the root ends the search (it has no sign against either end).
    if (tmparea.itmp(1) == 0 && std::fabs(fm) <= tol_f) {
      ier = 0;
      return;
    }
    if (!keep_sign_change(x, fm, a, b, fa, fb)) {
      count_failure(2, c);
      return;
    }
    if (w0 / (b - a) >= 10.0) {
      if (c <= max_count) continue;
      ier = 0;
      return;
    }
    bool new_pass = false;
    for (;;) {
      c += 1;
      if (!keep_sign_change(x, fm, a, b, fa, fb)) {
        count_failure(2, c);
        return;
      }
      ier = 0;
      if (b - a <= tol_x) return;
      x = 0.5 * (a + b);
      fm = f(x);
      if (tmparea.itmp(1) != 0) {
        ier = tmparea.itmp(1);
        return;
      }
      if (std::fabs(fm) <= tol_f) return;
      if (c > max_count) {
        count_failure(1, c);
        return;
      }
      if (w0 / (b - a) >= 10.0) {
        new_pass = true;
        break;
      }
    }
    if (!new_pass) return;
  }
}

}  // namespace rootfinder
