// Small numerical helpers: linear and bilinear table interpolation, 10-point
// Gauss-Legendre quadrature, complete elliptic integrals and a significance test.
#include "services/numerics.h"

#include <cmath>

// Interpolates in tables, integrates, evaluates elliptic integrals and compares magnitudes. The
// two-way lookups kelg51 and kelg52 share bilinear, which calls kelg5 once per axis to find the
// bracket; the other routines stand alone. Bracket indices are 1-based, and a table needs at least
// two entries with distinct neighbouring abscissae, since their difference is a divisor.
double kelg5(double x, const double* xt, const double* yt, int n, int& i1, int& i2) {
  if (x <= xt[0]) {
    i2 = 2;
  } else {
    int i = 1;
    // Stops at the first entry not below x, or at n, so x past the end uses the last pair. For xt
    // = 1, 2, 4 and x = 3, i2 is 3 and i1 is 2.
    while (i < n) {
      i += 1;
      if (x <= xt[i - 1]) break;
    }
    i2 = i;
  }
  i1 = i2 - 1;
  const double x1 = xt[i1 - 1], y1 = yt[i1 - 1];
  return y1 + (yt[i2 - 1] - y1) * (x - x1) / (xt[i2 - 1] - x1);
}

namespace {

template <class Value>
double bilinear(int nx, int ny, const double* xt, const double* yt, const double* z, double x,
                double y, Value value) {
  int i1, i2, j1, j2;
  // Only the indices are wanted here; the interpolated value is dropped.
  kelg5(x, xt, xt, nx, i1, i2);
  kelg5(y, yt, yt, ny, j1, j2);
  auto zz = [&](int i, int j) { return value(z[(i - 1) + std::size_t(j - 1) * nx]); };
  const double ty = (y - yt[j1 - 1]) / (yt[j2 - 1] - yt[j1 - 1]);
  const double f1 = zz(i1, j1) + (zz(i1, j2) - zz(i1, j1)) * ty;
  const double f2 = zz(i2, j1) + (zz(i2, j2) - zz(i2, j1)) * ty;
  return f1 + (f2 - f1) * (x - xt[i1 - 1]) / (xt[i2 - 1] - xt[i1 - 1]);
}

}  // namespace

double kelg51(int nx, int ny, const double* xt, const double* yt, const double* z, double x,
              double y) {
  return bilinear(nx, ny, xt, yt, z, x, y, [](double v) { return v; });
}

double kelg52(int nx, int ny, const double* xt, const double* yt, const double* z, double x,
              double y) {
  // Logarithms are taken at the corners before interpolating: midway between 1 and 100 the result
  // is 10, not 50.5.
  return std::exp(bilinear(nx, ny, xt, yt, z, x, y, [](double v) { return std::log(v); }));
}

void kelg6(double a, double b, RealFunction f, double& s) {
  // Half nodes and half weights of the 10-point rule, seven significant digits.
  static constexpr double xi[5] = {0.4869533, 0.4325317, 0.3397048, 0.2166977, 0.07443717};
  static constexpr double wk[5] = {0.03333567, 0.07472567, 0.1095432, 0.1346334, 0.1477621};
  const double c = 0.5 * (a + b);
  const double length = b - a;
  double sum = 0.0;
  for (int k = 0; k < 5; ++k) {
    double xp = c + xi[k] * length;
    double xm = c - xi[k] * length;
    // The upper point first, in that order on every compiler (callbacks may keep state).
    const double fp = f(xp);
    const double fm = f(xm);
    sum += wk[k] * (fp + fm);
  }
  // The half weights add up to about 0.5 and each serves two points, so f = 1 gives b - a,
  // negative when b < a.
  s = length * sum;
}

void kelg7(double k, double& ek, double& ee, int& ier) {
  const double k2 = k * k;
  if (1.0 - k2 < 0.0) {
    ek = 0.0;
    ee = 1.0;
    ier = 1;
    return;
  }
  double a = 1.0;
  double g = std::sqrt(1.0 - k2);
  // Gathers k^2 + 2 c1^2 + 4 c2^2 + ..., the sum that turns K into E at the end.
  double s = k2;
  double p = 1.0;
  double abar = 1.0;
  int n = 0;
  if (std::fabs((1.0 - g) / 2.0) > 1.0e-6) {
    for (;;) {
      n += 1;
      abar = (a + g) / 2.0;
      const double c = (a - g) / 2.0;
      p = 2.0 * p;
      s += p * c * c;
      if (n > 100) {
        ek = 0.0;
        ee = 1.0;
        ier = 2;
        return;
      }
      // Must come before a is overwritten, as the geometric mean needs the old a.
      g = std::sqrt(a * g);
      a = abar;
      if (!(std::fabs(c) > 1.0e-6)) break;
    }
  }
  ier = 0;
  ek = 3.14159265358979323846 / (2.0 * abar);
  ee = (1.0 - s / 2.0) * ek;
}

// The ratio must exceed 1e-6: p = 0.001 is significant against 100 but not against 10000. A zero q
// switches to an absolute limit.
bool kelg9(double p, double q) {
  if (p == 0.0) return false;
  if (q == 0.0) return std::fabs(p) > 1.0e-10;
  return std::fabs(p / q) > 1.0e-6;
}
