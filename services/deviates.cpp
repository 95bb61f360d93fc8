// Standard-normal deviates for the random imperfections: a table of the 99 percentiles of
// the normal distribution, picked through a fixed index list, the same on every machine.
#include <cmath>

#include "services/numerics.h"
#include "state/constants.h"

namespace {

// Normal distribution function, Abramowitz and Stegun 26.2.17.
constexpr double cnorm = 0.3989423;
constexpr double pnorm = 0.2316419;
constexpr double b1 = 0.31938153, b2 = -0.356563782, b3 = 1.781477937, b4 = -1.821255978,
                 b5 = 1.330274429;

constexpr int picks[40] = {98, 58, 74, 3,  92, 14, 71, 53, 40, 3,  11, 96, 56, 40,
                           76, 60, 97, 66, 27, 67, 65, 94, 30, 64, 39, 85, 1,  71,
                           55, 94, 59, 87, 37, 50, 71, 65, 40, 99, 29, 48};

void build_table() {
  static double xs[301], fs[301], ys[50], zs[50];
  xs[0] = 0.0;
  for (int i = 1; i < 301; ++i) xs[i] = xs[i - 1] + 0.01;
  fs[0] = 0.5;
  for (int i = 1; i < 301; ++i) {
    const double t = 1.0 / (1.0 + pnorm * xs[i]);
    fs[i] = 1.0 - cnorm * std::exp(-xs[i] * xs[i] / 2.0) * t *
                      (b1 + t * (b2 + t * (b3 + t * (b4 + t * b5))));
  }
  ys[0] = 0.5;
  zs[0] = 0.0;
  for (int j = 1; j < 50; ++j) {
    ys[j] = ys[j - 1] + 0.01;
    int i1, i2;
    zs[j] = kelg5(ys[j], fs, xs, 301, i1, i2);  // inverse distribution function
  }
  for (int i = 1; i <= 50; ++i) constants.gpop(i) = -zs[50 - i];
  for (int j = 1; j <= 49; ++j) constants.gpop(50 + j) = zs[j];
}

}  // namespace

void kelg8(int& k, int n, double* v) {
  if (k == 0) {
    build_table();
    k = 1;
    return;
  }
  int pos = k;
  for (int m = 0; m < n; ++m) {
    if (pos > 40 || pos < 1) pos = 1;  // wraps to the start of the list
    v[m] = constants.gpop(picks[pos - 1]);
    pos += 1;
  }
}
