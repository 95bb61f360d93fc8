// Hertz point-contact coefficients: the 51-row table of axis ratio and elliptic integral
// against the curvature-difference function, and the exact ellipticity from K and E.
#include "contact/hertz.h"

#include <cmath>

#include "services/error_report.h"
#include "services/numerics.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/tmparea.h"

namespace {

constexpr int nrow = 51;

// Curvature-difference function F, axis ratio kappa = b/a, and E - 1 (E the complete
// elliptic integral of the second kind of the contact ellipse).
constexpr double tf[nrow] = {
    0.0,   0.05, 0.1,   0.15,  0.2,   0.25,  0.3,   0.35,  0.4,   0.45,  0.5,   0.55,  0.6,
    0.65,  0.7,  0.75,  0.8,   0.81,  0.82,  0.83,  0.84,  0.85,  0.86,  0.87,  0.88,  0.89,
    0.9,   0.91, 0.92,  0.93,  0.94,  0.945, 0.95,  0.955, 0.96,  0.965, 0.97,  0.975, 0.98,
    0.985, 0.99, 0.991, 0.992, 0.993, 0.994, 0.995, 0.996, 0.997, 0.998, 0.999, 0.9999};
constexpr double tk[nrow] = {
    1.0,         0.93545783,  0.87480387,  0.81755618,  0.76329879,  0.71166825,  0.66234275,
    0.61503298,  0.5694741,   0.52541838,  0.48262778,  0.44086571,  0.39988702,  0.35942408,
    0.31916567,  0.27872082,  0.23754984,  0.22916287,  0.22070637,  0.21217034,  0.20354341,
    0.19481251,  0.18596247,  0.17697549,  0.16783045,  0.15850186,  0.1489585,   0.13916138,
    0.12906059,  0.11859049,  0.10766148,  0.10198702,  0.096145575, 0.090110567, 0.083847936,
    0.077312806, 0.070443915, 0.063153679, 0.055308785, 0.046687105, 0.036861304, 0.034680884,
    0.032401925, 0.030005847, 0.02746729,  0.02475,     0.021798796, 0.018521717, 0.014741779,
    0.010010638, 0.0028273958};
constexpr double te[nrow] = {
    0.57079633,    0.52052763,    0.47410951,   0.43110337,   0.39113752,   0.35389475,
    0.31910272,    0.28652637,    0.25596181,   0.22723154,   0.20018053,   0.17467313,
    0.15059059,    0.12782919,    0.10629891,   0.085922764,  0.066637016,  0.062906132,
    0.059216553,   0.055568009,   0.051960268,  0.048393137,  0.044866476,  0.041380196,
    0.037934275,   0.034528768,   0.031163823,  0.027839705,  0.024556829,  0.021315804,
    0.018117513,   0.016534769,   0.014963225,  0.013403133,  0.011854806,  0.010318634,
    0.0087951187,  0.0072849193,  0.0057889405, 0.0043084998, 0.0028457099, 0.0025555642,
    0.0022663177,  0.0019780286,  0.0016907691, 0.0014046328, 0.0011197458, 0.00083628995,
    0.00055455462, 0.00027509663, 2.698209e-05};

// Bracket of the exact ellipticity search.
constexpr double kappa_min = 1.0e-6;

void coefficients(double f, double kappa, double e, double& astar, double& bstar, double& dstar) {
  const double pi = constants.pi;
  const double k2 = kappa * kappa;
  const double ek = ((1.0 + k2) - f * (1.0 - k2)) * e / (2.0 * k2);
  // a* = cbrt(2E / (pi k^2)); b* = cbrt(2E k / pi) = k a*; delta* = (2 ek / pi) cbrt(pi k^2 / (2E))
  // = (2 ek / pi) / a*: one cube root serves all three.
  astar = cube_root(2.0 * e / (pi * k2));
  bstar = kappa * astar;
  dstar = (2.0 * ek / pi) / astar;
}

// Axis ratio at f, interpolated in the table between the rows i1, i2 (1-based) that bracket
// it: the first row at or above f, found by bisection of the ascending column.
double table_kappa(double f, int& i1, int& i2) {
  int lo = 1, hi = nrow - 1;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (f <= tf[mid])
      hi = mid;
    else
      lo = mid + 1;
  }
  const double kappa = kelg5(f, tf + lo - 1, tk + lo - 1, 2, i1, i2);
  i1 += lo - 1;
  i2 += lo - 1;
  return kappa;
}

}  // namespace

double kelc41(double& kappa) {
  const double f = tmparea.rtmp(1);
  if (kappa >= 1.0) return -f;
  const double k2 = kappa * kappa;
  double ek = 0.0, ee = 0.0;
  int ier = 0;
  kelg7(std::sqrt(1.0 - k2), ek, ee, ier);
  return ((1.0 + k2) * ee - 2.0 * k2 * ek) / ((1.0 - k2) * ee) - f;
}

void kelc4(double f, double& astar, double& bstar, double& dstar, int mode) {
  errors.ierind = 0;
  errors.jerind = 0;
  if (f <= 0.0) {
    astar = bstar = dstar = 1.0;
    return;
  }
  if (f >= 1.0) {
    astar = 1.0e10;
    bstar = 0.0;
    dstar = 0.0;
    return;
  }
  double kappa = 0.0, e = 0.0;
  if (mode == 0) {
    int i1 = 0, i2 = 0;
    kappa = table_kappa(f, i1, i2);
    const int j1 = i1 - 1, j2 = i2 - 1;
    e = 1.0 + te[j1] + (te[j2] - te[j1]) * (f - tf[j1]) / (tf[j2] - tf[j1]);
  } else {
    // Exact ellipticity: root of F(kappa) = f with K and E of modulus sqrt(1 - kappa^2).
    int i1 = 0, i2 = 0;
    kappa = table_kappa(f, i1, i2);
    if (kappa <= kappa_min || kappa >= 1.0) kappa = 0.5;
    double a = kappa_min, b = 1.0;
    tmparea.rtmp(1) = f;
    int ier = 0;
    kelg3(kappa, a, b, kelc41, ier);
    if (ier != 0) {
      auto& e = raisesearcherror(errorcodes::krootc4, ier, 0, 1);
      e.imess(1) = "Error in Kelc4: no ellipticity found for the curvature difference";
      e.numr = 1;
      e.rname = "curvature-difference function";
      e.rarray(1) = f;
      astar = bstar = dstar = 1.0;
      return;
    }
    double ek = 0.0;
    kelg7(std::sqrt(1.0 - kappa * kappa), ek, e, ier);
  }
  coefficients(f, kappa, e, astar, bstar, dstar);
}

void kelc4keep(double f, double& astar, double& bstar, double& dstar, int mode) {
  const int ierind = errors.ierind, jerind = errors.jerind;
  kelc4(f, astar, bstar, dstar, mode);
  if (ierind != 0) {
    errors.ierind = ierind;
    errors.jerind = jerind;
  }
}
