// Life-modification factors and the edge cases of the fatigue lives: the STLE lubrication factor
// table, the film term of the defect model against the normal tail, the Tallian modification in
// closed form, the element modification over its contacts, and unloaded or resting bearings.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "results/fatigue_life.h"
#include "results/life_fixture.h"

namespace {

class LifeFactors : public ktl::LifeTest {
 protected:
  // The same film parameter on every contact: film thickness over the composite roughness.
  void film(double lamda, int k0 = 1, int k1 = 4) {
    for (int k = k0; k <= k1; ++k)
      for (int i = 1; i <= brggeom.nre; ++i) {
        solutions.filmthk(k, i) = lamda * fatiguecons.rmsaspht(k);
        solutions.filmmodfac(k, i) = 1.0;
      }
  }
};

constexpr double kRpm = 10000.0;

// The remembered power is pow of each call's own arguments: a change in either argument, even
// of the sign bit of a zero base alone (-0^-1 is -inf, +0^-1 is +inf), gives the new value.
TEST(RepeatedPow, IsThePowerOfEachCallsArguments) {
  const double calls[][2] = {{0.98, -0.0333}, {0.98, -0.0333}, {0.98, 0.148}, {0.97, 0.148},
                             {0.0, -1.0},     {-0.0, -1.0},    {-0.0, -1.0},  {2.0, 0.5}};
  kelf1::RepeatedPow p;
  for (const auto& c : calls) {
    const double want = std::pow(c[0], c[1]);
    const double got = p(c[0], c[1]);
    EXPECT_EQ(got, want) << c[0] << "^" << c[1];
    EXPECT_EQ(std::signbit(got), std::signbit(want)) << c[0] << "^" << c[1];
  }
}

// Exponentials of one contact's log sums: repeated, new and more distinct arguments than it
// keeps, each the exponential of its own argument.
TEST(ExpMemo, IsTheExponentialOfEachArgument) {
  const double args[] = {1.6, 1.6, -0.1, 1.6, 0.333, -1.667,   -0.111,
                         2.0, 0.5, -0.1, 0.5, 1.6,   -HUGE_VAL};
  kelf1::ExpMemo e;
  for (double l : args) EXPECT_EQ(e(l), std::exp(l)) << l;
}

// x^y through exp(y log x) stays within the rounding of its exponent of pow, and keeps pow's
// values at a zero base and a zero exponent.
TEST(LogPow, AgreesWithPow) {
  for (double x : {1.0e-300, 3.7e-21, 0.0123, 0.9999, 1.0, 2.5, 1.0e7, 4.4e150})
    for (double y : {-3.1, -1.0 / 9.0, 1.0 / 3.0, 0.9, 10.0 / 9.0, 1.6, 11.73, 7.33 * 1.6}) {
      const double want = std::pow(x, y);
      if (want == 0.0 || !std::isfinite(want)) continue;
      EXPECT_NEAR(kelf1::logpow(x, y) / want, 1.0, 3.0e-16 * (1.0 + std::fabs(y * std::log(x))))
          << x << "^" << y;
    }
  EXPECT_EQ(kelf1::logpow(0.0, 10.0 / 9.0), 0.0);
  EXPECT_EQ(kelf1::logpow(0.0, 0.0), 1.0);
  EXPECT_EQ(kelf1::logpow(5.0, 0.0), 1.0);
}

TEST(FilmTerm, IsTheNormalTailProbability) {
  EXPECT_EQ(kelf1::filmterm(0.0), 0.5);
  EXPECT_EQ(kelf1::filmterm(5.01), 0.0);
  for (double x : {0.05, 0.2, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0}) {
    const double tail = 0.5 * std::erfc(x / std::sqrt(2.0));
    EXPECT_NEAR(kelf1::filmterm(x), tail, 4.0e-5) << x;
    if (x <= 3.0) {
      EXPECT_NEAR(kelf1::filmterm(x) / tail, 1.0, 2.0e-3) << x;
    }
  }
}

TEST_F(LifeFactors, StleLubricationFactorTable) {
  load("ball");
  struct Case {
    double h;       // film thickness over the composite roughness
    double reduce;  // thermal film reduction factor
    double lamda, factor;
  };
  for (const Case c :
       {Case{0.0, 1.0, 0.0, 0.19}, Case{-1.0, 1.0, 0.0, 0.19}, Case{0.3, 1.0, 0.3, 0.19},
        Case{0.6, 1.0, 0.6, 0.19}, Case{1.05, 1.0, 1.05, 0.735}, Case{2.1, 0.5, 1.05, 0.735},
        Case{2.5, 1.0, 2.5, 2.295}, Case{7.0, 1.0, 7.0, 2.855}, Case{10.0, 1.0, 10.0, 3.03},
        Case{20.0, 1.0, 20.0, 3.03}}) {
    solutions.filmthk(2, 3) = c.h * fatiguecons.rmsaspht(2);
    solutions.filmmodfac(2, 3) = c.reduce;
    double lamda = -1.0, f = -1.0;
    kelf1::stlelubfactor(2, 3, lamda, f);
    EXPECT_NEAR(lamda, c.lamda, 1e-12) << c.h;
    EXPECT_NEAR(f, c.factor, 2e-7) << c.h;
  }
  // The table ends are the single-precision data.
  double lamda = 0.0, f = 0.0;
  solutions.filmthk(2, 3) = 0.0;
  kelf1::stlelubfactor(2, 3, lamda, f);
  EXPECT_EQ(f, double(0.19f));
  solutions.filmthk(2, 3) = 12.0 * fatiguecons.rmsaspht(2);
  solutions.filmmodfac(2, 3) = 1.0;
  kelf1::stlelubfactor(2, 3, lamda, f);
  EXPECT_EQ(f, double(3.03f));
}

// With one film parameter on every contact each STLE-modified life is the basic life times the
// product of the STLE factors and the lubrication factor.
TEST_F(LifeFactors, StleModifiedLifeIsBasicTimesFactorProduct) {
  load("ball");
  auto& f = fatiguecons;
  f.facprodre = 2.0 * f.facprod(1);  // the element's factors differ from the races'
  speeds(0.0, kRpm);
  radial(1500.0);
  film(2.5);
  lives();
  const auto& s = solutions;
  const double fr = f.facprod(1) * 2.295, fe = f.facprodre * 2.295;
  for (int k = 1; k <= 2; ++k) {
    EXPECT_NEAR(s.racelife(k, 3) / s.racelife(k, 1), fr, 1e-6) << k;
    EXPECT_NEAR(s.racelifelp(k, 3) / s.racelifelp(k, 1), fr, 1e-6) << k;
    EXPECT_NEAR(s.racelifesm(k, 3) / s.racelifesm(k, 1), fr, 1e-6) << k;
    EXPECT_NEAR(s.racelifeih(k, 3) / s.racelifeih(k, 1), fr, 1e-6) << k;
  }
  EXPECT_NEAR(s.relifelp(1, 3) / s.relifelp(1, 1), fe, 1e-6);
  EXPECT_NEAR(s.relifesm(2, 3) / s.relifesm(2, 1), fe, 1e-6);
  EXPECT_NEAR(s.brglife(3) / s.brglife(1), fr, 1e-6);
  EXPECT_NEAR(s.stlelubfac(2), 2.295, 1e-6);
  EXPECT_NEAR(s.stlelamda(1), 2.5, 1e-12);
  EXPECT_NEAR(s.stlelubfacre, 2.295, 1e-6);
}

// A film of six roughnesses covers the asperities (film term 0, no asperity traction): the
// defect sum is the processing and contamination terms alone, phi1b phi2b 0.39^(beta zeta) +
// phi1f phi2f (1.22 mu + 1.25 z)^(beta zeta), and with no fatigue limit the modified inverse
// life of a rotating race is (D / c)^(1/beta) R / am, c = phi2b phi3b of the clean baseline.
TEST_F(LifeFactors, TallianModificationOfAThickFilmInClosedForm) {
  load("ball");
  speeds(0.0, kRpm);
  radial(1500.0);
  film(6.0);
  lives();
  const auto& f = fatiguecons;
  const double beta = 1.6, bz = 1.6 * 7.33;
  const double p = std::pow(0.39, bz), tc = std::pow(0.1 * double(1.22f) + 1.25 * 0.027, bz);
  auto defects = [&](double proc, double cont) { return proc * p + 1.5 * cont * 600.0 * tc; };
  auto factor = [&](double facmat, double d) {
    return 12.0 * 0.23 / std::pow(facmat, 1.0 / beta) * std::pow(1.6e-5 / d, 1.0 / beta);
  };
  const double race = factor(f.facmat(2), defects(f.facproc(2), f.faccont(2)));
  const double element = factor(f.facmatre, defects(f.facprocre, f.faccontre));
  const auto& s = solutions;
  EXPECT_NEAR(s.racelife(2, 2) / s.racelife(2, 1), race, 1e-9 * race);
  EXPECT_NEAR(s.racelifelp(2, 2) / s.racelifelp(2, 1), race, 1e-9 * race);
  EXPECT_NEAR(s.racelifeih(2, 2) / s.racelifeih(2, 1), race, 1e-9 * race);
  EXPECT_NEAR(s.relifelp(3, 2) / s.relifelp(3, 1), element, 1e-9 * element);
  EXPECT_NEAR(s.relifesm(1, 2) / s.relifesm(1, 1), element, 1e-9 * element);
  // The stationary outer race takes the modification inside its Weibull sum, before the root.
  const double outer = factor(f.facmat(1), defects(f.facproc(1), f.faccont(1)));
  EXPECT_NEAR(s.racelife(1, 2) / s.racelife(1, 1), std::pow(outer, 0.9), 1e-9);
}

// The element modification combines the element's contacts on both races with one weight: the
// element weights of the defect model belong to elements, not to race slots.
TEST_F(LifeFactors, ElementModificationWeighsItsContactsAlike) {
  load("ball");
  speeds(0.0, kRpm);
  radial(1500.0);
  film(0.8, 1, 1);
  film(2.5, 2, 2);
  for (int i = 1; i <= brggeom.nre; ++i) {
    solutions.reracetrac(1, i) = 0.03;
    solutions.reracetrac(2, i) = 0.06;
  }
  lives();
  const auto& s = solutions;
  const auto& f = fatiguecons;
  for (int i : {1, 2}) {
    double s4 = 0.0, st = 0.0;
    for (int k = 1; k <= 2; ++k) {
      double d = 0.0, de = 0.0;
      kelf1::defectsums(k, i, d, de);
      const double phi4 = std::pow(1.0 / s.conllps(k, i), 1.6);
      s4 += phi4;
      st += phi4 * de;
    }
    const double want = s.relifelp(i, 1) * (12.0 * 0.23 / std::pow(f.facmatre, 1.0 / 1.6)) /
                        std::pow(st / s4 / 1.6e-5, 1.0 / 1.6);
    EXPECT_NEAR(s.relifelp(i, 2) / want, 1.0, 1e-12) << i;
  }
}

// Edge cases of the life routine, each from a loaded ball bearing with an inner race at speed.
TEST_F(LifeFactors, EdgeCases) {
  const double xinf = 9.999e99;
  auto all_race = [](int k, double v) {
    const auto& s = solutions;
    for (int j = 1; j <= 3; ++j)
      if (s.racelife(k, j) != v || s.racelifelp(k, j) != v || s.racelifesm(k, j) != v ||
          s.racelifeih(k, j) != v)
        return false;
    return true;
  };
  auto all_lives = [&](double v) {
    const auto& s = solutions;
    for (int j = 1; j <= 3; ++j) {
      if (s.brglife(j) != v || s.brglifelp(j) != v || s.brglifesm(j) != v || s.brglifeih(j) != v)
        return false;
      if (s.relifelpm(j) != v || s.relifesmm(j) != v || s.relifeihm(j) != v) return false;
      for (int i = 1; i <= 40; ++i)
        if (s.relifelp(i, j) != v || s.relifesm(i, j) != v || s.relifeih(i, j) != v) return false;
    }
    return all_race(1, v) && all_race(2, v);
  };
  auto bounded = [&](double v) { return std::isfinite(v) && v > 0.0 && v <= xinf; };
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"no element loaded: infinite lives, capacities and contact lives kept",
       [&] {
         for (int i = 1; i <= brggeom.nre; ++i)
           for (int k = 1; k <= 2; ++k) set_hertz(k, i, 0.0);
         solutions.qcapacity(1) = 123.0;
         solutions.conllps(2, 1) = 7.0;
       },
       [&] {
         EXPECT_TRUE(all_lives(xinf));
         EXPECT_EQ(solutions.qcapacity(1), 123.0);
         EXPECT_EQ(solutions.conllps(2, 1), 7.0);
       }},
      {"outer race unloaded: its lives infinite, the others computed",
       [&] {
         for (int i = 1; i <= brggeom.nre; ++i) set_hertz(1, i, 0.0);
       },
       [&] {
         EXPECT_TRUE(all_race(1, xinf));
         EXPECT_LT(solutions.racelife(2, 1), 1.0e6);
         EXPECT_LT(solutions.brglifelp(1), 1.0e6);
         EXPECT_EQ(solutions.conllps(1, 1), xinf);
       }},
      {"both races at rest: infinite lives", [&] { speeds(0.0, 0.0); },
       [&] { EXPECT_TRUE(all_lives(xinf)); }},
      // Its hours per revolution overflow: no load cycles in any time the lives can show.
      {"a race turning once in more hours than the largest life: infinite lives",
       [&] { speeds(0.0, 1.0e-300); }, [&] { EXPECT_TRUE(all_lives(xinf)); }},
      {"inner race stress below the IH limit: infinite IH life only",
       [&] { fatiguecons.shearlmtih(2) = 1.0e6; },
       [&] {
         for (int j = 1; j <= 3; ++j) EXPECT_EQ(solutions.racelifeih(2, j), xinf);
         EXPECT_LT(solutions.racelifelp(2, 1), 1.0e6);
         EXPECT_LT(solutions.racelifeih(1, 1), xinf);
       }},
      {"elements at rest on a resting outer race: no load cycles there, infinite capacity",
       [&] {
         for (int i = 1; i <= brggeom.nre; ++i) genvecs.x(12 * i - 5) = 0.0;
       },
       [&] {
         const auto& s = solutions;
         EXPECT_EQ(s.qcap(1, 1), xinf);
         EXPECT_EQ(s.qcapacity(1), xinf);
         EXPECT_EQ(s.pcapacitylp(1), xinf);
         EXPECT_EQ(s.qcapacitylp(1), xinf);
         EXPECT_EQ(s.qcapacitysm(1), xinf);
         EXPECT_EQ(s.qcapacityih(1), xinf);
         EXPECT_TRUE(all_race(1, xinf));
         EXPECT_TRUE(bounded(s.qcapacity(2)) && s.qcapacity(2) < xinf);
         for (int j = 1; j <= 3; ++j) {
           EXPECT_TRUE(bounded(s.brglife(j)) && bounded(s.brglifelp(j)) &&
                       bounded(s.brglifesm(j)) && bounded(s.brglifeih(j)));
           EXPECT_TRUE(bounded(s.relifelp(1, j)) && bounded(s.relifeih(1, j)));
         }
       }},
      {"all life-modification codes 0: modified lives are the basic ones",
       [&] {
         options.klifemod(1) = options.klifemod(2) = options.klifemodre = 0;
         film(2.0);
         solutions.stlelubfac(2) = 5.0;
       },
       [&] {
         const auto& s = solutions;
         for (int j = 2; j <= 3; ++j) {
           for (int k = 1; k <= 2; ++k) {
             EXPECT_EQ(s.racelife(k, j), s.racelife(k, 1));
             EXPECT_EQ(s.racelifesm(k, j), s.racelifesm(k, 1));
           }
           EXPECT_EQ(s.relifeih(2, j), s.relifeih(2, 1));
           EXPECT_EQ(s.brglifelp(j), s.brglifelp(1));
         }
         EXPECT_EQ(s.stlelubfac(2), 0.0);
         EXPECT_EQ(s.stlelamda(2), 0.0);
         EXPECT_EQ(s.stlelubfacre, 0.0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset_state();
    load("ball");
    speeds(0.0, kRpm);
    radial(1500.0);
    c.setup();
    lives();
    c.check();
  }
}

// A zero curvature factor of a point contact takes the conformity term as 1.
TEST_F(LifeFactors, ZeroCurvatureFactorTakesConformityOne) {
  load("ball");
  speeds(0.0, kRpm);
  radial(1500.0);
  lives();
  const double q = solutions.qcap(1, 1), f = brggeom.racecurfac(1);
  brggeom.racecurfac(1) = 0.0;
  fatiguecons.initf1 = 0;
  lives();
  EXPECT_NEAR(solutions.qcap(1, 1) / q, std::pow(2.0 * f / (2.0 * f - 1.0), -0.41), 1e-12);
}

// A race split by a shim carries two contacts per element; its life adds their inverse lives,
// in every kind, the second half with the constants of the first.
TEST_F(LifeFactors, SplitRaceAddsTheInverseLivesOfItsTwoHalves) {
  load("ball", [](std::vector<std::string>& lines) {
    lines[kti::find(lines, "GEOM5A")] =
        "GEOM5A    7.938E-3  38.5E-3  0.0  15.0E-6  0.52  0.52  45.0E-3  32.0E-3  0.2E-3  0.0  "
        "0.1E-6  0.1E-6";
  });
  ASSERT_EQ(brggeom.nrace, 4);
  speeds(0.0, kRpm);
  radial(1500.0);
  film(1.2);
  for (int i = 1; i <= brggeom.nre; ++i) ball(3, i, 0.0);
  lives();
  const auto one = std::make_unique<Solutions>(solutions);
  for (int i = 1; i <= brggeom.nre; ++i) ball(3, i, solutions.conload(1, i) * constants.sforce);
  lives();
  for (int j = 1; j <= 3; ++j) {
    EXPECT_NEAR(solutions.racelife(1, j) / one->racelife(1, j), 0.5, 1e-12) << j;
    EXPECT_NEAR(solutions.racelifelp(1, j) / one->racelifelp(1, j), 0.5, 1e-12) << j;
    EXPECT_NEAR(solutions.racelifeih(1, j) / one->racelifeih(1, j), 0.5, 1e-12) << j;
    EXPECT_NEAR(solutions.racelife(2, j) / one->racelife(2, j), 1.0, 1e-12) << j;
  }
}

}  // namespace
