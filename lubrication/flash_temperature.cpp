// Flash-temperature factor: mean surface temperature rise under a fast moving heat source of
// semi-elliptical intensity, from the exact integral of a piecewise-linear flux.
#include <cmath>

#include "lubrication/lubrication.h"
#include "state/tracprop.h"

namespace {

double meanfactor() {
  // Nodes on [-1, 1], step 0.02, the last one exactly +1; the flux shape sqrt(1 - x^2).
  constexpr int n = 101;
  double x[n + 1], y[n + 1];
  x[1] = -1.0;
  for (int m = 1; m < n - 1; ++m) x[m + 1] = x[m] + 0.02;
  x[n] = 1.0;
  for (int j = 1; j <= n; ++j) y[j] = (j == 1 || j == n) ? 0.0 : std::sqrt(1.0 - x[j] * x[j]);

  // Surface temperature at node m: the flux already passed, weighted by 1/sqrt(g - t),
  // integrated exactly over each linear piece.
  double f[n + 1];
  f[1] = 0.0;
  for (int m = 2; m <= n; ++m) {
    const double g = x[m];
    double sum = 0.0;
    for (int j = 1; j <= m - 1; ++j) {
      const double slope = (y[j + 1] - y[j]) / (x[j + 1] - x[j]);
      const double v = std::sqrt(g - x[j]);
      const double w = j == m - 1 ? 0.0 : std::sqrt(g - x[j + 1]);
      sum += 2.0 * (v - w) * (y[j] - slope * x[j]) +
             (2.0 / 3.0) * slope * ((2.0 * g + x[j]) * v - (2.0 * g + x[j + 1]) * w);
    }
    f[m] = sum;
  }

  // Half the trapezoidal integral over the source: its mean over the length 2.
  double mean = 0.0;
  for (int m = 1; m <= n - 1; ++m) mean += 0.01 * (f[m] + f[m + 1]);
  return 0.5 * mean;
}

}  // namespace

void kelh2() {
  // A pure number of the source shape: integrated once per process.
  static const double factor = meanfactor();
  tracprop.dimlessdt = factor;
}
