// Pocket film integrals: the closed-form integrands against direct quadrature of the
// pressure integrals across the pocket width, and their quadrature along the film.
#include "contact/pocket_film.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "io/stop.h"
#include "state/hydro.h"
#include "support/fixture.h"

namespace {

class PocketFilmTest : public kt::StateTest {};

// Composite Simpson rule with n (even) parts: an independent quadrature for the checks.
template <class F>
double simpson(F f, double a, double b, int n) {
  const double h = (b - a) / n;
  double sum = f(a) + f(b);
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4.0 : 2.0) * f(a + i * h);
  return sum * h / 3.0;
}

constexpr int nwidth = 20000;  // Simpson parts across the pocket width

double film_s(double z, double xll) { return z * z + 1.0 / (xll * xll); }

// The film-end condition as an integral across the wetted width [-eta, 1].
double end_condition(double eta, double z, double xll) {
  const double s = film_s(z, xll);
  auto f = [&](double y) { return (y * y - eta * eta) / std::pow(s + y * y, 3); };
  return s * s * std::sqrt(s) * simpson(f, -eta, 1.0, nwidth);
}

// Film end by bisection of the integral form (positive at 0, negative at 1).
double film_end(double z, double xll) {
  double lo = 0.0, hi = 1.0;
  for (int k = 0; k < 60; ++k) {
    const double mid = 0.5 * (lo + hi);
    (end_condition(mid, z, xll) > 0.0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

struct Point {
  double z, xll;
};

const Point points[] = {{0.0, 0.5}, {0.05, 2.0}, {0.3, 2.0}, {0.2, 10.0}, {1.5, 0.1}, {0.01, 40.0}};

TEST_F(PocketFilmTest, IntegrandsMatchThePressureIntegralsAcrossThePocket) {
  for (const Point& pt : points) {
    SCOPED_TRACE("z = " + std::to_string(pt.z) + ", xll = " + std::to_string(pt.xll));
    const double s = film_s(pt.z, pt.xll);
    double z = pt.z;
    hydro.xll = pt.xll;

    hydro.itype = 1;
    const double w1 = (pt.z / pt.xll) *
                      simpson([&](double y) { return y * y / std::pow(s + y * y, 3); }, -1.0, 1.0,
                              nwidth);
    EXPECT_NEAR(kele4(z), w1, 1e-9 * std::abs(w1) + 1e-14);
    hydro.itype = 2;
    const double w2 = simpson([&](double y) { return 1.0 / (s + y * y); }, -1.0, 1.0, nwidth);
    EXPECT_NEAR(kele4(z), w2, 1e-9 * w2);

    const double eta = film_end(pt.z, pt.xll);
    hydro.itype = 1;
    const double w3 = (2.0 / pt.xll) * simpson(
                                           [&](double y) {
                                             return (y + eta) * (y * y - eta * eta) /
                                                    std::pow(s + y * y, 3);
                                           },
                                           -eta, 1.0, nwidth);
    // The root finder stops once its step is below 1e-6 of the film end.
    EXPECT_NEAR(kele5(z), w3, 1e-5 * std::abs(w3));
    EXPECT_EQ(hydro.zeta, pt.z);
    hydro.itype = 2;
    const double w4 = 2.0 * simpson([&](double y) { return 1.0 / (s + y * y); }, -eta, 1.0, nwidth);
    EXPECT_NEAR(kele5(z), w4, 1e-6 * w4);

    for (double e : {0.0, 0.37, 1.0}) {
      double ee = e;
      const double c = end_condition(e, pt.z, pt.xll);
      EXPECT_NEAR(kele51(ee), c, 1e-9 * std::abs(c) + 1e-14) << "eta = " << e;
    }
  }
}

TEST_F(PocketFilmTest, IntegrandsAtTheFilmCentre) {
  for (double xll : {0.1, 1.0, 7.5}) {
    double z = 0.0;
    hydro.xll = xll;
    hydro.itype = 1;
    EXPECT_EQ(kele4(z), 0.0);
    hydro.itype = 2;
    EXPECT_NEAR(kele4(z), 2.0 * xll * std::atan(xll), 1e-13 * xll * xll);
  }
}

TEST_F(PocketFilmTest, FilmEndConditionChangesSignAcrossThePocketOverTheTable) {
  const double table[] = {0.01, 0.02, 0.04, 0.06, 0.08, 0.1,  0.2, 0.3,  0.4, 0.5,
                          0.6,  0.7,  0.8,  0.9,  1.0,  1.25, 1.5, 1.75, 2.0, 2.5,
                          3.0,  3.5,  4.0,  4.5,  5.0,  6.0,  7.0, 8.0,  9.0, 10.0};
  for (double xll : table) {
    for (double zeta : {0.0, 0.01, 0.1, 0.5, 2.0}) {
      hydro.xll = xll;
      hydro.zeta = zeta;
      double zero = 0.0, one = 1.0;
      EXPECT_GT(kele51(zero), 0.0) << "xll = " << xll << ", z = " << zeta;
      EXPECT_LT(kele51(one), 0.0) << "xll = " << xll << ", z = " << zeta;
    }
  }
}

TEST_F(PocketFilmTest, EverySearchRestartsFromTheFullPocket) {
  hydro.xll = 3.0;
  hydro.itype = 2;
  double z = 0.4;
  const double first = kele5(z);
  double other = 0.02;
  kele5(other);  // a different film end in between
  EXPECT_EQ(kele5(z), first);
}

// W against a fine Simpson quadrature of the integrands along the film.
struct FilmCase {
  double xll;
  int nz;
  double zi;
};

const FilmCase film_cases[] = {
    {0.5, 5, 0.8},    // plain partition
    {10.0, 5, 0.6},   // xll = 10 still uses the plain partition
    {25.0, 5, 0.7},   // three fine parts near z = 0, then two equal parts
    {25.0, 2, 0.4},   // fewer than four parts asked: one part beyond 0.1
    {30.0, 5, 0.05},  // film shorter than the fine parts: they end at zi
};

TEST_F(PocketFilmTest, FilmIntegralsMatchDirectQuadrature) {
  for (const FilmCase& c : film_cases) {
    SCOPED_TRACE("xll = " + std::to_string(c.xll) + ", zi = " + std::to_string(c.zi));
    kel::FArray<double, 4> w;
    kele3(c.xll, c.nz, c.zi, w);
    EXPECT_EQ(hydro.xll, c.xll);
    EXPECT_EQ(hydro.itype, 2);
    for (int k = 1; k <= 4; ++k) {
      hydro.itype = (k - 1) % 2 + 1;
      auto integrand = [&](double z) { return k <= 2 ? kele4(z) : kele5(z); };
      const double direct = simpson(integrand, 0.0, c.zi, 2000);
      EXPECT_NEAR(w(k), direct, 2e-6 * std::abs(direct)) << "W(" << k << ")";
    }
  }
}

TEST_F(PocketFilmTest, NoPartsNoIntegrals) {
  kel::FArray<double, 4> w;
  w.fill(7.0);
  hydro.itype = 1;
  kele3(2.0, 0, 0.5, w);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(w(k), 0.0);
  EXPECT_EQ(hydro.itype, 1);  // nothing integrated
  EXPECT_EQ(hydro.xll, 2.0);
}

TEST_F(PocketFilmTest, FilmEndNotFoundStopsWithItsScreenMessage) {
  // A zero film length parameter leaves the film-end condition not a number everywhere.
  hydro.xll = 0.0;
  hydro.itype = 2;
  double z = 0.0;
  testing::internal::CaptureStdout();
  EXPECT_THROW(kele5(z), RunStop);
  const std::string screen = testing::internal::GetCapturedStdout();
  EXPECT_EQ(screen, "  Error in Kele5, ier,eta,xLL =   1 0.00000E+00 0.00000E+00\n\n\n");
}

}  // namespace
