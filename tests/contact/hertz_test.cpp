// Hertz coefficients: the limits, every table row against the exact ellipticity from the
// complete elliptic integrals, and the accuracy of the table between its rows.
#include "contact/hertz.h"

#include <gtest/gtest.h>

#include <cmath>

#include "state/constants.h"
#include "state/errors.h"
#include "support/fixture.h"

namespace {

class Hertz : public kt::StateTest {};

// Axis ratio kappa = b/a and elliptic integral E from the coefficients: a*^3 = 2E/(pi k^2),
// b*^3 = 2E k/pi.
void ratio(double as, double bs, double& kappa, double& e) {
  kappa = bs / as;
  e = constants.pi * bs * bs * bs / (2.0 * kappa);
}

TEST_F(Hertz, LimitsAndErrorReset) {
  struct Case {
    double f, a, b, d;
  };
  const Case cases[] = {{0.0, 1, 1, 1}, {-0.3, 1, 1, 1}, {1.0, 1.0e10, 0, 0}, {1.7, 1.0e10, 0, 0}};
  for (const auto& c : cases) {
    errors.ierind = 113;
    errors.jerind = 2;
    double a = -1, b = -1, d = -1;
    kelc4(c.f, a, b, d, 0);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(errors.ierind, 0);
    EXPECT_EQ(errors.jerind, 0);
  }
}

// Rows of the table after its first (F = 0, kappa = 1): F, kappa, E - 1.
const double rows[][3] = {
    {0.05, 0.93545783, 0.52052763},      {0.1, 0.87480387, 0.47410951},
    {0.15, 0.81755618, 0.43110337},      {0.2, 0.76329879, 0.39113752},
    {0.25, 0.71166825, 0.35389475},      {0.3, 0.66234275, 0.31910272},
    {0.35, 0.61503298, 0.28652637},      {0.4, 0.5694741, 0.25596181},
    {0.45, 0.52541838, 0.22723154},      {0.5, 0.48262778, 0.20018053},
    {0.55, 0.44086571, 0.17467313},      {0.6, 0.39988702, 0.15059059},
    {0.65, 0.35942408, 0.12782919},      {0.7, 0.31916567, 0.10629891},
    {0.75, 0.27872082, 0.085922764},     {0.8, 0.23754984, 0.066637016},
    {0.81, 0.22916287, 0.062906132},     {0.82, 0.22070637, 0.059216553},
    {0.83, 0.21217034, 0.055568009},     {0.84, 0.20354341, 0.051960268},
    {0.85, 0.19481251, 0.048393137},     {0.86, 0.18596247, 0.044866476},
    {0.87, 0.17697549, 0.041380196},     {0.88, 0.16783045, 0.037934275},
    {0.89, 0.15850186, 0.034528768},     {0.9, 0.1489585, 0.031163823},
    {0.91, 0.13916138, 0.027839705},     {0.92, 0.12906059, 0.024556829},
    {0.93, 0.11859049, 0.021315804},     {0.94, 0.10766148, 0.018117513},
    {0.945, 0.10198702, 0.016534769},    {0.95, 0.096145575, 0.014963225},
    {0.955, 0.090110567, 0.013403133},   {0.96, 0.083847936, 0.011854806},
    {0.965, 0.077312806, 0.010318634},   {0.97, 0.070443915, 0.0087951187},
    {0.975, 0.063153679, 0.0072849193},  {0.98, 0.055308785, 0.0057889405},
    {0.985, 0.046687105, 0.0043084998},  {0.99, 0.036861304, 0.0028457099},
    {0.991, 0.034680884, 0.0025555642},  {0.992, 0.032401925, 0.0022663177},
    {0.993, 0.030005847, 0.0019780286},  {0.994, 0.02746729, 0.0016907691},
    {0.995, 0.02475, 0.0014046328},      {0.996, 0.021798796, 0.0011197458},
    {0.997, 0.018521717, 0.00083628995}, {0.998, 0.014741779, 0.00055455462},
    {0.999, 0.010010638, 0.00027509663}, {0.9999, 0.0028273958, 2.698209e-05}};

// The table rows are exact Hertz values: the exact mode, which solves the ellipticity from
// K and E, must give them back at every row.
TEST_F(Hertz, EveryTableRowIsExactHertz) {
  for (const auto& r : rows) {
    double a, b, d, kt, et, kx, ex;
    kelc4(r[0], a, b, d, 0);
    ratio(a, b, kt, et);
    EXPECT_NEAR(kt, r[1], 1e-12 * r[1]) << r[0];  // the table itself at its rows
    kelc4(r[0], a, b, d, 1);
    ASSERT_EQ(errors.ierind, 0) << r[0];
    ratio(a, b, kx, ex);
    EXPECT_NEAR(kx, r[1], 2e-6 * r[1]) << r[0];
    EXPECT_NEAR(ex - 1.0, r[2], 2e-6 * r[2] + 2e-8) << r[0];
  }
}

// Between rows the linear interpolation stays close to exact Hertz: semi-axes and approach
// within 0.2 % up to F = 0.99 and within 1 % up to F = 0.998.
TEST_F(Hertz, TableBetweenRowsAgainstExact) {
  double worst_low = 0, worst_high = 0;
  for (double f = 0.013; f <= 0.998; f += 0.0071) {
    double at, bt, dt, ax, bx, dx;
    kelc4(f, at, bt, dt, 0);
    kelc4(f, ax, bx, dx, 1);
    ASSERT_EQ(errors.ierind, 0);
    const double err = std::max(
        {std::fabs(at / ax - 1), std::fabs(bt / bx - 1), std::fabs(dt / dx - 1)});
    (f <= 0.99 ? worst_low : worst_high) = std::max(f <= 0.99 ? worst_low : worst_high, err);
  }
  EXPECT_LT(worst_low, 2e-3);
  EXPECT_LT(worst_high, 1e-2);
}

// Between two rows the table mode is the straight line through them, whichever pair holds
// f (at a row itself, the pair that ends there): a neighbouring pair extrapolated gives an
// axis ratio off by its curvature, far above rounding.
TEST_F(Hertz, TableInterpolatesBetweenTheBracketingRows) {
  double f1 = 0.0, k1 = 1.0;
  for (const auto& r : rows) {
    const double f2 = r[0], k2 = r[1];
    for (const double t : {1.0e-9, 0.3, 0.7, 1.0}) {
      const double f = f1 + t * (f2 - f1);
      double a, b, d, kappa, e;
      kelc4(f, a, b, d, 0);
      ratio(a, b, kappa, e);
      const double line = k1 + (k2 - k1) * (f - f1) / (f2 - f1);
      EXPECT_NEAR(kappa, line, 1e-13 * line) << f;
    }
    f1 = f2;
    k1 = k2;
  }
}

}  // namespace
