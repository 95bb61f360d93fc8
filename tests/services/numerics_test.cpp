// Numerical helpers: reduced linear solver, bracketed root finder, cross product, table
// interpolation, Gauss quadrature, elliptic integrals, significance test, normal deviates.
#include "services/numerics.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "state/constants.h"
#include "state/errors.h"
#include "state/tmparea.h"
#include "support/fixture.h"

namespace {

class NumericsTest : public kt::StateTest {};

// ---- kelg0 ------------------------------------------------------------------------------

// Column-major 5 x 5 test matrix, diagonally dominant so every reduced system is regular.
std::vector<double> matrix5() {
  std::vector<double> a(25);
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) a[i + 5 * j] = (i == j) ? 10.0 + i : 1.0 / (1.0 + i + 2.0 * j);
  return a;
}

// Reference: Gaussian elimination with partial pivoting of the reduced system.
std::vector<double> direct_solve(int n, const int* ifix, const std::vector<double>& a,
                                 const std::vector<double>& b) {
  std::vector<int> act;
  for (int i = 0; i < n; ++i)
    if (ifix[i] == 0) act.push_back(i);
  const int m = static_cast<int>(act.size());
  std::vector<std::vector<double>> r(m, std::vector<double>(m + 1));
  for (int k = 0; k < m; ++k) {
    for (int l = 0; l < m; ++l) r[k][l] = a[act[k] + n * act[l]];
    r[k][m] = b[act[k]];
  }
  for (int k = 0; k < m; ++k) {
    int p = k;
    for (int i = k + 1; i < m; ++i)
      if (std::fabs(r[i][k]) > std::fabs(r[p][k])) p = i;
    std::swap(r[k], r[p]);
    for (int i = k + 1; i < m; ++i) {
      const double f = r[i][k] / r[k][k];
      for (int l = k; l <= m; ++l) r[i][l] -= f * r[k][l];
    }
  }
  std::vector<double> xr(m);
  for (int k = m - 1; k >= 0; --k) {
    double s = r[k][m];
    for (int l = k + 1; l < m; ++l) s -= r[k][l] * xr[l];
    xr[k] = s / r[k][k];
  }
  std::vector<double> x(n, 0.0);
  for (int k = 0; k < m; ++k) x[act[k]] = xr[k];
  return x;
}

TEST_F(NumericsTest, LinearSolverWithFixedUnknownsMatchesADirectSolve) {
  struct Case {
    int n;
    int ifix[5];
  };
  const Case cases[] = {
      {5, {0, 0, 0, 0, 0}},  // elimination, 5 unknowns
      {5, {0, 1, 0, 0, 0}},  // 4 x 4 elimination, unknown 2 fixed
      {5, {0, 1, 0, 2, 0}},  // Cramer 3 x 3
      {5, {1, 0, 1, 0, 1}},  // Cramer 2 x 2
      {5, {1, 1, 1, 0, 1}},  // one unknown
      {3, {0, 0, 0}},        // the element equations
      {3, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    std::vector<double> a = matrix5();
    if (c.n == 3) a = {4.0, 1.0, 0.5, 2.0, 5.0, 1.5, -1.0, 0.25, 3.0};
    const std::vector<double> a0 = a;
    std::vector<double> b(c.n);
    for (int i = 0; i < c.n; ++i) b[i] = 1.0 - 0.7 * i;
    const std::vector<double> want = direct_solve(c.n, c.ifix, a, b);
    int ier = -1;
    kelg0(c.n, c.ifix, a.data(), b.data(), ier);
    EXPECT_EQ(ier, 0);
    for (int i = 0; i < c.n; ++i) {
      EXPECT_NEAR(b[i], want[i], 1.0e-14) << "n " << c.n << " entry " << i + 1;
      if (c.ifix[i] != 0) {
        EXPECT_EQ(b[i], 0.0);
      }
    }
    EXPECT_EQ(a, a0);  // the matrix is not modified
  }
}

TEST_F(NumericsTest, LinearSolverAllFixedGivesZeros) {
  const int ifix[3] = {1, 1, 1};
  double a[9] = {0};
  double b[3] = {1, 2, 3};
  int ier = -1;
  kelg0(3, ifix, a, b, ier);
  EXPECT_EQ(ier, 0);
  for (double v : b) EXPECT_EQ(v, 0.0);
}

TEST_F(NumericsTest, LinearSolverZeroPivotWithoutRowExchangeIsSingular) {
  // Regular under a row exchange, but the first pivot is 0.
  const int ifix[4] = {0, 0, 0, 0};
  double a[16] = {0, 1, 0, 0,   // column 1
                  1, 0, 0, 0,   // column 2
                  0, 0, 2, 0,   // column 3
                  0, 0, 0, 3};  // column 4
  double b[4] = {1, 2, 3, 4};
  int ier = 0;
  kelg0(4, ifix, a, b, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(b[0], 1.0);  // b left as given
  EXPECT_EQ(b[3], 4.0);
}

TEST_F(NumericsTest, LinearSolverZeroDeterminantIsSingular) {
  const int ifix[2] = {0, 0};
  double a[4] = {1, 2, 2, 4};
  double b[2] = {1, 1};
  int ier = 0;
  kelg0(2, ifix, a, b, ier);
  EXPECT_EQ(ier, 1);
  const int ifix1[1] = {0};
  double a1[1] = {0.0};
  double b1[1] = {2.0};
  kelg0(1, ifix1, a1, b1, ier);
  EXPECT_EQ(ier, 1);
}

// With one to three unknowns and a zero determinant the reduced right-hand side comes back
// in place of a solution, the fixed unknowns zeroed.
TEST_F(NumericsTest, LinearSolverSingularCramerScattersTheRightHandSide) {
  const int ifix[3] = {0, 1, 0};
  const double a[9] = {1.0, 9.0, 2.0,   // column 1
                       9.0, 9.0, 9.0,   // column 2 (fixed unknown)
                       2.0, 9.0, 4.0};  // column 3: rows 1 and 3 of the reduced system
  double b[3] = {1.0, 5.0, 2.0};        // are proportional
  int ier = 0;
  kelg0(3, ifix, a, b, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(b[0], 1.0);
  EXPECT_EQ(b[1], 0.0);
  EXPECT_EQ(b[2], 2.0);
}

TEST_F(NumericsTest, CramerAndEliminationAgreeOnA3x3System) {
  const double a3[9] = {4.0, 1.0, 0.5, 2.0, 5.0, 1.5, -1.0, 0.25, 3.0};
  const int ifix3[3] = {0, 0, 0};
  double b3[3] = {1.0, -2.0, 0.5};
  int ier = -1;
  kelg0(3, ifix3, a3, b3, ier);
  ASSERT_EQ(ier, 0);
  // The same system with a decoupled fourth unknown goes through the elimination.
  double a4[16] = {0};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) a4[i + 4 * j] = a3[i + 3 * j];
  a4[15] = 1.0;
  const int ifix4[4] = {0, 0, 0, 0};
  double b4[4] = {1.0, -2.0, 0.5, 7.0};
  kelg0(4, ifix4, a4, b4, ier);
  ASSERT_EQ(ier, 0);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(b3[i], b4[i], 1.0e-15);
  EXPECT_EQ(b4[3], 7.0);
}

// ---- kelg3 ------------------------------------------------------------------------------

int evaluations = 0;

double linear(double& x) {
  ++evaluations;
  return 2.0 * x - 1.0;
}

TEST_F(NumericsTest, RootFinderGuessAlreadyARootEvaluatesOnce) {
  evaluations = 0;
  double x = 0.5, a = -1.0, b = 3.0;
  int ier = -1;
  kelg3(x, a, b, linear, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(x, 0.5);
  EXPECT_EQ(evaluations, 1);
}

TEST_F(NumericsTest, RootFinderLinearFunctionInOneNewtonStep) {
  evaluations = 0;
  double x = 0.0, a = -1.0, b = 3.0;
  int ier = -1;
  kelg3(x, a, b, linear, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(x, 0.5, 1.0e-10);
  // guess, both ends, one Newton step (value and difference), the value at the new x
  EXPECT_EQ(evaluations, 6);
  EXPECT_EQ(a, -1.0);
  EXPECT_EQ(b, 3.0);
}

double root_shift = 0.0;
double arctan_shifted(double& x) {
  ++evaluations;
  return std::atan(x - root_shift);
}

TEST_F(NumericsTest, RootFinderNewtonLeavingTheBracketFallsBackToBisection) {
  evaluations = 0;
  root_shift = 1.2;
  double x = 3.5, a = -1.0, b = 4.0;  // the first Newton step lands at about -3.8
  int ier = -1;
  kelg3(x, a, b, arctan_shifted, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(x, 1.2, 2.0e-6);
  // Bisection narrowed the bracket tenfold (5 -> 0.3125), then Newton converged inside it.
  EXPECT_DOUBLE_EQ(b - a, 0.3125);
  EXPECT_LE(a, 1.2);
  EXPECT_GE(b, 1.2);
}

// A bisection midpoint that is the root itself is the answer, not a lost sign change.
TEST_F(NumericsTest, RootFinderMidpointOnTheRootIsFound) {
  root_shift = 1.0;
  double x = 3.0, a = -2.0, b = 4.0;  // Newton leaves the bracket; the midpoint is 1
  int ier = -1;
  kelg3(x, a, b, arctan_shifted, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(x, 1.0);
}

double no_root(double& x) { return x * x + 1.0; }

TEST_F(NumericsTest, RootFinderWithoutSignChangeReportsTwo) {
  double x = 0.1, a = -1.0, b = 2.0;  // Newton goes to -4.95, outside
  int ier = -1;
  kelg3(x, a, b, no_root, ier);
  EXPECT_EQ(ier, 2);
  EXPECT_EQ(errors.numi, 1);
  EXPECT_EQ(errors.iarray(1), 1);
}

// Newton on x^3 - 2x + 2 from 0 cycles between 0 and 1 inside the bracket.
double cycling(double& x) {
  ++evaluations;
  return x * x * x - 2.0 * x + 2.0;
}

TEST_F(NumericsTest, RootFinderOscillatingNewtonReturnsTheEleventhIterate) {
  evaluations = 0;
  double x = 0.0, a = -3.0, b = 3.0;
  int ier = -1;
  kelg3(x, a, b, cycling, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(x, 1.0, 1.0e-3);  // odd iterates lie near 1; f(1) = 1, not a root
  EXPECT_EQ(evaluations, 1 + 2 + 11 * 2);
}

double failing_end(double& x) {
  if (x < -0.5) tmparea.itmp(1) = 37;
  return x - 0.2;
}

TEST_F(NumericsTest, RootFinderReturnsTheCallbacksCode) {
  tmparea.itmp(1) = 5;  // cleared at entry
  double x = 0.9, a = -1.0, b = 1.0;
  int ier = 0;
  kelg3(x, a, b, failing_end, ier);
  EXPECT_EQ(ier, 37);
}

// A callback error in the Newton phase hands over to bisection; the first midpoint is not
// checked, so the code comes back from the next midpoint.
int flaky_calls = 0;
double flaky_newton(double& x) {
  if (++flaky_calls == 4) tmparea.itmp(1) = 9;  // the first Newton evaluation
  return std::atan(x - 1.2);
}

TEST_F(NumericsTest, RootFinderCallbackErrorInNewtonReturnsAtTheNextCheckedMidpoint) {
  flaky_calls = 0;
  double x = 1.5, a = -1.0, b = 4.0;
  int ier = 0;
  kelg3(x, a, b, flaky_newton, ier);
  EXPECT_EQ(ier, 9);
  EXPECT_EQ(flaky_calls, 6);  // guess, both ends, Newton, unchecked midpoint, next midpoint
  EXPECT_EQ(b, 1.5);          // the unchecked midpoint still narrowed the bracket
  EXPECT_EQ(x, 0.25);
}

// A step function: every Newton slope is flat, so each pass bisects the bracket sixteen
// times narrower; from a width of 2e30 the count passes 100 before the bracket closes.
double step_function(double& x) { return x > 0.3 ? 1.0 : -1.0; }

TEST_F(NumericsTest, RootFinderIterationLimitReportsOneWithTheCount) {
  double x = 1.0, a = -1.0e30, b = 1.0e30;
  int ier = 0;
  kelg3(x, a, b, step_function, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(errors.numi, 1);
  EXPECT_EQ(errors.iarray(1), 102);  // 25 passes of 4 counts, then a pass and one bisection
  EXPECT_LE(a, 0.3);
  EXPECT_GE(b, 0.3);
}

double sqrt_minus_two(double& x) { return x * x - 2.0; }

TEST_F(NumericsTest, RootFinderConvergesOnASmoothFunction) {
  double x = 1.9, a = 0.0, b = 2.0;
  int ier = -1;
  kelg3(x, a, b, sqrt_minus_two, ier);
  EXPECT_EQ(ier, 0);
  // Converged when the Newton correction is below 1e-6 of x (the correction is not applied).
  EXPECT_NEAR(x, std::sqrt(2.0), 1.0e-6 * std::sqrt(2.0));
}

// ---- kelg4, kelg5, kelg51, kelg52 -------------------------------------------------------

TEST_F(NumericsTest, CrossProduct) {
  const double e1[3] = {1, 0, 0}, e2[3] = {0, 1, 0};
  double w[3];
  kelg4(e1, e2, w);
  EXPECT_EQ(w[0], 0.0);
  EXPECT_EQ(w[1], 0.0);
  EXPECT_EQ(w[2], 1.0);
  double u[3] = {1.0, 2.0, 3.0};
  const double v[3] = {-2.0, 0.5, 4.0};
  kelg4(u, v, u);  // the result may overwrite an argument
  EXPECT_EQ(u[0], 2.0 * 4.0 - 3.0 * 0.5);
  EXPECT_EQ(u[1], 3.0 * -2.0 - 4.0 * 1.0);
  EXPECT_EQ(u[2], 1.0 * 0.5 - 2.0 * -2.0);
}

TEST_F(NumericsTest, LinearInterpolationBracketsAndExtrapolates) {
  const double xt[4] = {0.0, 1.0, 2.0, 4.0};
  const double yt[4] = {1.0, 3.0, 2.0, 6.0};
  struct Case {
    double x, y;
    int i1, i2;
  };
  const Case cases[] = {
      {0.5, 2.0, 1, 2}, {1.0, 3.0, 1, 2},  // interior abscissa: bracket (i - 1, i)
      {2.0, 2.0, 2, 3}, {3.0, 4.0, 3, 4},  {-1.0, -1.0, 1, 2},  // below: first pair
      {0.0, 1.0, 1, 2}, {6.0, 10.0, 3, 4},                      // above: last pair
  };
  for (const auto& c : cases) {
    int i1 = 0, i2 = 0;
    EXPECT_DOUBLE_EQ(kelg5(c.x, xt, yt, 4, i1, i2), c.y) << c.x;
    EXPECT_EQ(i1, c.i1) << c.x;
    EXPECT_EQ(i2, c.i2) << c.x;
  }
}

TEST_F(NumericsTest, BilinearInterpolationIsExactOnBilinearFunctions) {
  const double xt[3] = {0.0, 1.0, 3.0};
  const double yt[4] = {-1.0, 0.0, 2.0, 5.0};
  auto f = [](double x, double y) { return 1.0 + 2.0 * x - 0.5 * y + 0.25 * x * y; };
  double z[12], lz[12];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 3; ++i) {
      z[i + 3 * j] = f(xt[i], yt[j]);
      lz[i + 3 * j] = std::exp(f(xt[i], yt[j]));
    }
  const double pts[][2] = {{0.5, 1.0}, {2.0, 3.5}, {3.0, 5.0}, {-1.0, -2.0}, {4.0, 6.0}};
  for (const auto& p : pts) {
    EXPECT_NEAR(kelg51(3, 4, xt, yt, z, p[0], p[1]), f(p[0], p[1]), 1.0e-13);
    EXPECT_NEAR(kelg52(3, 4, xt, yt, lz, p[0], p[1]), std::exp(f(p[0], p[1])),
                1.0e-12 * std::exp(f(p[0], p[1])));
  }
}

// ---- kelg6 ------------------------------------------------------------------------------

int power = 0;
double monomial(double& x) { return std::pow(x, power); }

TEST_F(NumericsTest, GaussQuadratureIsExactOnPolynomialsUpToDegree19) {
  double s = 0.0;
  power = 0;
  kelg6(0.0, 1.0, monomial, s);
  EXPECT_NEAR(s, 1.00000008, 1.0e-12);  // twice the sum of the seven-digit weights
  for (power = 0; power <= 19; ++power) {
    kelg6(-1.0, 2.0, monomial, s);
    const double exact = (std::pow(2.0, power + 1) - std::pow(-1.0, power + 1)) / (power + 1);
    EXPECT_NEAR(s / exact, 1.0, 1.0e-6) << "degree " << power;
  }
}

// ---- kelg7 ------------------------------------------------------------------------------

TEST_F(NumericsTest, EllipticIntegralsAgainstKnownValues) {
  struct Case {
    double m, k, e;
  };
  const Case cases[] = {
      {0.0, 1.5707963267948966, 1.5707963267948966},  {0.1, 1.6124413487202194, 1.5307576368977632},
      {0.5, 1.8540746773013719, 1.3506438810476755},  {0.9, 2.5780921133481733, 1.1047747327040733},
      {0.99, 3.6956373629898742, 1.0159935450252239},
  };
  for (const auto& c : cases) {
    double ek = 0, ee = 0;
    int ier = -1;
    kelg7(std::sqrt(c.m), ek, ee, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_NEAR(ek, c.k, 1.0e-10) << c.m;
    EXPECT_NEAR(ee, c.e, 1.0e-10) << c.m;
  }
  // A very small modulus: K = pi/2, E = (1 - k^2/2) pi/2 without iterating.
  double ek = 0, ee = 0;
  int ier = -1;
  kelg7(1.0e-4, ek, ee, ier);
  EXPECT_DOUBLE_EQ(ek, M_PI / 2);
  EXPECT_DOUBLE_EQ(ee, (1.0 - 0.5e-8) * M_PI / 2);
}

TEST_F(NumericsTest, EllipticIntegralsModulusAboveOne) {
  double ek = 5, ee = 5;
  int ier = 0;
  kelg7(1.01, ek, ee, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(ek, 0.0);
  EXPECT_EQ(ee, 1.0);
}

// ---- kelg9 ------------------------------------------------------------------------------

TEST_F(NumericsTest, SignificanceTest) {
  EXPECT_FALSE(kelg9(0.0, 1.0));
  EXPECT_FALSE(kelg9(0.0, 0.0));
  EXPECT_FALSE(kelg9(1.0e-11, 0.0));
  EXPECT_TRUE(kelg9(2.0e-10, 0.0));
  EXPECT_TRUE(kelg9(2.0e-6, 1.0));
  EXPECT_FALSE(kelg9(0.5e-6, 1.0));
  EXPECT_TRUE(kelg9(-2.0e-6, 1.0));
}

// ---- cube root --------------------------------------------------------------------------

// The Hertz semi-axes and loads take their cube roots here: they must be the library's values
// bit for bit (whole runs stay identical) across magnitudes, signs and the special arguments.
TEST_F(NumericsTest, CubeRootIsTheLibraryValueBitForBit) {
  auto same = [](double x) {
    const double a = cube_root(x), b = std::cbrt(x);
    if (std::isnan(b)) return std::isnan(a);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  };
  long differ = 0;
  for (double x = 1.0e-300; x < 1.0e300; x *= 1.0137) {
    differ += !same(x);
    differ += !same(-x);
  }
  // Every residue of the exponent modulo 3 and a dense sweep of mantissas.
  for (int e = -7; e <= 7; ++e)
    for (int j = 0; j < 20000; ++j) differ += !same(std::ldexp(0.5 + j / 40000.0, e));
  EXPECT_EQ(differ, 0);
  const double specials[] = {
      0.0,      -0.0,      4.9e-324, -2.2e-310, 2.2250738585072014e-308, 1.7976931348623157e308,
      INFINITY, -INFINITY, NAN};
  for (const double x : specials) EXPECT_TRUE(same(x)) << x;
  EXPECT_TRUE(std::signbit(cube_root(-0.0)));
  // Within a unit in the last place of the true root, here of the cubes of powers of two.
  for (int e = -300; e <= 300; e += 3)
    EXPECT_NEAR(cube_root(std::ldexp(1.0, e)), std::ldexp(1.0, e / 3),
                2.3e-16 * std::ldexp(1.0, e / 3))
        << e;
}

// ---- kelg8 ------------------------------------------------------------------------------

TEST_F(NumericsTest, DeviateTableHoldsTheNormalQuantiles) {
  int k = 0;
  kelg8(k, 0, nullptr);
  EXPECT_EQ(k, 1);
  const std::pair<int, double> quantiles[] = {
      {51, 0.0250689082}, {60, 0.2533471031}, {75, 0.6744897502}, {84, 0.9944578832},
      {90, 1.2815515655}, {95, 1.6448536270}, {99, 2.3263478740}};
  for (auto [i, q] : quantiles) {
    EXPECT_NEAR(constants.gpop(i), q, 2.0e-4) << i;
    EXPECT_NEAR(constants.gpop(100 - i), -q, 2.0e-4) << i;
  }
  EXPECT_EQ(constants.gpop(50), 0.0);
  EXPECT_TRUE(std::signbit(constants.gpop(50)));
  // Symmetric table: mean 0; the variance of the 99 percentiles of a unit normal is 0.922.
  double sum = 0.0, sum2 = 0.0;
  for (int i = 1; i <= 99; ++i) {
    EXPECT_EQ(constants.gpop(i), -constants.gpop(100 - i));
    if (i > 1) {
      EXPECT_GT(constants.gpop(i), constants.gpop(i - 1));
    }
    sum += constants.gpop(i);
    sum2 += constants.gpop(i) * constants.gpop(i);
  }
  EXPECT_NEAR(sum / 99, 0.0, 1.0e-15);
  EXPECT_NEAR(sum2 / 99, 0.92216, 1.0e-3);
}

TEST_F(NumericsTest, DeviatesAreReproducibleFromTheirListPosition) {
  double before[3] = {1, 1, 1};
  int k = 1;
  kelg8(k, 3, before);  // table not built yet: zeros
  for (double v : before) EXPECT_EQ(v, 0.0);

  k = 0;
  kelg8(k, 0, nullptr);
  double v[45], w[45];
  k = 1;
  kelg8(k, 45, v);
  EXPECT_EQ(k, 1);  // not advanced
  kelg8(k, 45, w);
  for (int m = 0; m < 45; ++m) EXPECT_EQ(v[m], w[m]);
  for (int m = 0; m < 5; ++m) EXPECT_EQ(v[40 + m], v[m]);  // wraps after 40
  EXPECT_EQ(v[0], constants.gpop(98));
  EXPECT_EQ(v[3], constants.gpop(3));
  int k41 = 41;
  double u[2];
  kelg8(k41, 2, u);
  EXPECT_EQ(u[0], v[0]);
  EXPECT_EQ(u[1], v[1]);
  int k27 = 27, k38 = 38;
  double d27, d38;
  kelg8(k27, 1, &d27);
  kelg8(k38, 1, &d38);
  EXPECT_NEAR(d27, -2.326, 1.0e-3);
  EXPECT_NEAR(d38, 2.326, 1.0e-3);
  // The fixed picks over the list: their mean and variance (0.230, 1.092 exactly for the
  // unit-normal percentiles) are a property of the list, the same on every machine.
  double sum = 0.0, sum2 = 0.0;
  for (int m = 0; m < 40; ++m) sum += v[m];
  const double mean = sum / 40;
  for (int m = 0; m < 40; ++m) sum2 += (v[m] - mean) * (v[m] - mean);
  EXPECT_NEAR(mean, 0.2302, 1.0e-3);
  EXPECT_NEAR(sum2 / 39, 1.0919, 2.0e-3);
}

TEST_F(NumericsTest, ArcDrop) {
  EXPECT_EQ(kelc9(0.0, 3.0), 0.0);
  for (double q : {0.01, 0.1, std::sqrt(0.05), 0.3, 0.9}) {
    const double r = 2.0, x = q * r;
    EXPECT_NEAR(kelc9(x, r), r * (std::sqrt(1 - q * q) - 1), 2e-6 * r) << q;
  }
  // The series holds up to u = 0.05 (its sixth term is the error) and the closed form above.
  const double x = std::sqrt(0.05) * 2.0;
  const double err = kelc9(x, 2.0) - 2.0 * (std::sqrt(0.95) - 1),
               sixth = 2.0 * 21.0 / 1024 * std::pow(0.05, 6);
  EXPECT_GT(err, sixth);
  EXPECT_LT(err, 1.1 * sixth);
  EXPECT_EQ(kelc9(0.6, 2.0), 2.0 * (std::sqrt(1 - 0.09) - 1));
}

// At and beyond a quarter circle, where the arc has no point at the distance, the drop is held
// at the quarter point, -R, on either side and for either sign of the radius; a NaN distance
// stays NaN. Just inside the quarter the closed form holds.
TEST_F(NumericsTest, ArcDropIsHeldAtTheQuarterCircle) {
  for (double r : {2.0, -2.0})
    for (double x : {2.0, -2.0, 2.5, -7.0, 1.0e300}) EXPECT_EQ(kelc9(x, r), -r) << x << " " << r;
  const double x = std::nextafter(2.0, 0.0);
  EXPECT_EQ(kelc9(x, 2.0), 2.0 * (std::sqrt(1.0 - (x / 2.0) * (x / 2.0)) - 1.0));
  EXPECT_GT(kelc9(x, 2.0), -2.0);
  EXPECT_TRUE(std::isnan(kelc9(std::nan(""), 2.0)));
}

}  // namespace
