// EHL film of a ball/race and a roller/race contact against the Hamrock-Dowson and
// Dowson-Higginson formulas evaluated here, inlet starvation, the thermal reduction factor,
// and the flash-temperature factor against the closed-form mean of the moving source.
#include <gtest/gtest.h>

#include <cmath>

#include "lubrication/lubrication.h"
#include "state/options.h"
#include "state/tracprop.h"
#include "support/fixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class Film : public kt::StateTest {
 protected:
  void SetUp() override {
    kt::StateTest::SetUp();
    options.kunit = 1;
    tracprop.ktrac = 1;       // Mobil DTE, SI
    tracprop.strparam = 1e6;  // fully flooded
  }
  // Steel on steel: E = 208 GPa, nu = 0.3 on both bodies.
  const double ce = 2.0 * (1.0 - 0.09) / 2.08e11;
  const double ep = 2.0 / ce;
  const double temp = 343.15;
};

// Hamrock-Dowson central film of an elliptical contact:
// Hc/R = 2.69 U^0.67 G^0.53 W^-0.067 (1 - 0.61 exp(-0.73 k)), W = Q/(E' R^2), k = a/b.
TEST_F(Film, BallRaceFilmIsTheHamrockDowsonCentralFilm) {
  tracprop.kfilm = 2;
  struct Case {
    double r, a, b, pmax, u;
  };
  const Case cases[] = {{0.005, 1.5e-3, 0.3e-3, 1.5e9, 10.0},
                        {0.004, 0.8e-3, 0.25e-3, 2.0e9, 25.0},
                        {0.010, 0.5e-3, 0.5e-3, 1.0e9, 2.0}};
  for (const Case& c : cases) {
    double h = -1, phi = -1;
    keld8(c.r, c.pmax, c.a, c.b, ce, temp, c.u, 0.0, h, phi);
    const double q = 2.0 * kPi * c.a * c.b * c.pmax / 3.0;  // Hertz load of the ellipse
    const double w = q / (ep * c.r * c.r);
    const double u = tracprop.vislub * c.u / (ep * c.r);
    const double g = tracprop.viscoeff(1) * ep;
    const double hc = 2.69 * c.r * std::pow(u, 0.67) * std::pow(g, 0.53) * std::pow(w, -0.067) *
                      (1.0 - 0.61 * std::exp(-0.73 * c.a / c.b));
    EXPECT_NEAR(h / hc, 1.0, 1e-12) << c.a;
    EXPECT_GT(h, 1e-8);  // tens to hundreds of nanometres
    EXPECT_LT(h, 2e-6);
    EXPECT_EQ(tracprop.currtemp, temp);
    EXPECT_EQ(tracprop.currpres, 0.0);
  }
}

// Dowson-Higginson film of a line contact: H/R = 2 G^0.6 U^0.7 W^-0.13, W = w/(E' R) with w
// the load per unit length Q/(2a) of a contact of half length a.
TEST_F(Film, RollerLineFilmIsTheDowsonHigginsonFilm) {
  tracprop.kfilm = 1;
  struct Case {
    double r, a, b, pmax, u;
  };
  const Case cases[] = {{0.006, 5e-3, 0.2e-3, 1.0e9, 10.0}, {0.012, 8e-3, 0.15e-3, 0.6e9, 30.0}};
  for (const Case& c : cases) {
    double h = -1, phi = -1;
    keld8(c.r, c.pmax, c.a, c.b, ce, temp, c.u, 0.0, h, phi);
    const double q = kPi * c.a * c.b * c.pmax;  // line-contact load, pmax = Q/(pi a b)
    const double w = q / (2.0 * c.a) / (ep * c.r);
    const double u = tracprop.vislub * c.u / (ep * c.r);
    const double g = tracprop.viscoeff(1) * ep;
    EXPECT_NEAR(h / (2.0 * c.r * std::pow(g, 0.6) * std::pow(u, 0.7) * std::pow(w, -0.13)), 1.0,
                1e-12);
  }
}

// Starvation: the film falls with the meniscus parameter psi = (b^2/(2 H R))^(2/3) strparam
// below 8 by 1 - exp(-1.68005 psi^0.8315 + 0.260137 psi^1.558 - 0.016146 psi^2.296).
TEST_F(Film, StarvationLowersTheFilmBelowTheFloodedInlet) {
  tracprop.kfilm = 2;
  const double r = 0.005, a = 1.5e-3, b = 0.3e-3, pmax = 1.5e9, u = 10.0;
  double hf = 0, phi = 0;
  keld8(r, pmax, a, b, ce, temp, u, 0.0, hf, phi);
  const double psi1 = std::pow(b * b / (2.0 * hf * r), 2.0 / 3.0);  // psi per unit strparam
  double previous = 0.0;
  for (double psi : {0.05, 0.5, 2.0, 5.0, 7.99, 8.0, 20.0}) {
    tracprop.strparam = psi / psi1;
    double h = 0;
    keld8(r, pmax, a, b, ce, temp, u, 0.0, h, phi);
    const double expected = psi < 8.0 ? 1.0 - std::exp(-1.68005 * std::pow(psi, 0.8315) +
                                                       0.260137 * std::pow(psi, 1.558) -
                                                       0.016146 * std::pow(psi, 2.296))
                                      : 1.0;
    EXPECT_NEAR(h / hf, expected, 1e-9) << psi;
    EXPECT_GE(h, previous) << psi;  // less oil at the inlet, thinner film
    if (psi < 5.0) {
      EXPECT_LT(h, 0.99 * hf) << psi;
    }
    previous = h;
  }
}

// Thermal reduction: phi = (1 - 13.2 (pmax/E') L^0.42) / (1 + 0.213 (1 + 2.23 S^0.83) L^0.62)
// with the thermal load L = beta u^2 / k and the slide-to-roll ratio S; at least 0.01.
TEST_F(Film, ThermalReductionFactor) {
  tracprop.kfilm = 2;
  const double r = 0.005, a = 1.5e-3, b = 0.3e-3, pmax = 1.5e9;
  struct Case {
    double u, s;
  };
  for (const Case& c : {Case{10.0, 0.0}, Case{10.0, 2.0}, Case{10.0, -2.0}, Case{40.0, 8.0}}) {
    double h = 0, phi = 0;
    keld8(r, pmax, a, b, ce, temp, c.u, c.s, h, phi);
    const double l = tracprop.dvislub * c.u * c.u / tracprop.thercondlub;
    const double sr = std::fabs(c.s) / c.u;
    const double expected = (1.0 - 13.2 * (pmax / ep) * std::pow(l, 0.42)) /
                            (1.0 + 0.213 * (1.0 + 2.23 * std::pow(sr, 0.83)) * std::pow(l, 0.62));
    EXPECT_NEAR(phi, expected, 1e-14) << c.u << " " << c.s;
    EXPECT_GT(phi, 0.01);
    EXPECT_LT(phi, 1.0);
  }
  // Sliding either way heats the inlet alike.
  double h1, p1, h2, p2;
  keld8(r, pmax, a, b, ce, temp, 10.0, 3.0, h1, p1);
  keld8(r, pmax, a, b, ce, temp, 10.0, -3.0, h2, p2);
  EXPECT_EQ(p1, p2);
  EXPECT_EQ(h1, h2);
  // A thermal load the formula takes below 0.01 (here negative) is held at 0.01.
  double h = 0, phi = 0;
  keld8(r, 6.0e10, a, b, ce, temp, 3000.0, 0.0, h, phi);
  EXPECT_EQ(phi, 0.01);
}

TEST_F(Film, NoRollingNoFilmAndNoLubricantCall) {
  tracprop.kfilm = 2;
  for (double u : {0.0, -5.0}) {
    tracprop.currtemp = 123.0;
    double h = -1, phi = -1;
    keld8(0.005, 1.5e9, 1.5e-3, 0.3e-3, ce, temp, u, 1.0, h, phi);
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(phi, 0.0);
    EXPECT_EQ(tracprop.currtemp, 123.0);
    EXPECT_EQ(tracprop.initprop, 0);
  }
}

// Mean over the source of the temperature of a fast semi-elliptical heat source, the surface
// temperature being the passed flux weighted by 1/sqrt(distance):
// (1/2) int_-1^1 int_-1^g sqrt(1 - t^2)/sqrt(g - t) dt dg = int_-1^1 (1 - t) sqrt(1 + t) dt
// = 16 sqrt(2)/15. The piecewise-linear flux on 100 intervals lies just under the ellipse.
TEST(FlashFactor, MeanRiseOfTheMovingSemiEllipticalSource) {
  reset_state();
  kelh2();
  const double exact = 16.0 * std::sqrt(2.0) / 15.0;
  EXPECT_LT(tracprop.dimlessdt, exact);
  EXPECT_NEAR(tracprop.dimlessdt / exact, 1.0, 1.5e-3);
  // The factor depends on nothing of the run.
  const double first = tracprop.dimlessdt;
  reset_state();
  options.kunit = 2;
  tracprop.ktrac = 5;
  kelh2();
  EXPECT_EQ(tracprop.dimlessdt, first);
}

}  // namespace
