// Traction-coefficient curves: evaluation of a five-value curve record at a slip speed, and
// construction of a record from an input model type and four coefficients.
#pragma once

#include <cmath>

#include "io/farray.h"

// Traction coefficient of curve record c = (A, B, C, D, E) at slip speed s (inline: the
// traction takes it at every point of every contact).
inline double keld3(const double& s, const kel::FArray<double, 5>& c) {
  const double a = c(1), b = c(2), cc = c(3), d = c(4), e = c(5);
  if (e >= 0.0) {
    const double r = (s <= d) ? a + b * s : a + b * d + cc * (s - d);
    // The cap of the curve; a NaN ramp gives the cap, as fmin would (a plain compare is
    // inlined, the library call is not).
    return r < e ? r : e;
  }
  const double q = cc * s;
  if (std::fabs(q) <= 0.001) {
    // Series of exp(-q): avoids the cancellation of the exponential near zero.
    return d + (a + b * s) * (1.0 - q + q * q / 2.0 - q * q * q / 6.0 + q * q * q * q / 24.0);
  }
  if (q >= 36.0) return d;
  return d + (a + b * s) * std::exp(-q);
}

// Coefficient of a flange, pocket, land or element-pair contact at slip speed s: curve c, or,
// when kuser != 0, the user's traction law for contact kind icon at rolling speed roll.
double contacttraction(int kuser, const kel::FArray<double, 5>& c, int icon, double s, double roll);

// Builds curve record c from model type `type` and coefficients cin (type -1 rewrites cin
// into peak form for the echo); failures go to the error record (codes 11, 12, 13).
void keld4(int type, kel::FArray<double, 4>& cin, kel::FArray<double, 5>& c);

// Root function of the peak-form fit; reads c1..c4 from tmparea.rtmp(1..4).
double keld41(double& x);
