// Fatigue lives against the classical Lundberg-Palmgren capacities and equivalent loads, the
// Weibull combination of race and element lives, the load-life and speed-life laws.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "results/life_fixture.h"

namespace {

using ktl::kPi;

class FatigueLife : public ktl::LifeTest {};

constexpr double kRpm = 10000.0;  // inner race speed of the samples
constexpr double kSlope = 10.0 / 9.0;

// Classical race-contact capacity of one ball or roller contact (no Z factor), in newtons,
// from ball diameter, pitch diameter, contact angle and, for rollers, the effective length (mm).
double classical_ball(int race, double dmm, double dpmm, double f, double alpha) {
  const double g = dmm * std::cos(alpha) / dpmm;
  const double s = race == 1 ? 1.0 : -1.0;
  return 98.1 * std::pow(2.0 * f / (2.0 * f - 1.0), 0.41) * std::pow(1.0 + s * g, 1.39) /
         std::cbrt(1.0 - s * g) * std::pow(g / std::cos(alpha), 0.3) * std::pow(dmm, 1.8);
}
double classical_roller(int race, double dmm, double dpmm, double lmm) {
  const double g = dmm / dpmm;
  const double s = race == 1 ? 1.0 : -1.0;
  return 552.0 * std::pow(1.0 + s * g, 29.0 / 27.0) / std::pow(1.0 - s * g, 0.25) *
         std::pow(g, 2.0 / 9.0) * std::pow(dmm, 29.0 / 27.0) * std::pow(lmm, 7.0 / 9.0);
}

// The built-in SI constants over the classical ones in N and mm: 24640060 N/m^1.8 is 98.09,
// 198063000 N/m^(50/27) is 551.1 against 552.
const double kBallConst = 24640060.0 / std::pow(1000.0, 1.8) / 98.1;
const double kLineConst = 198063000.0 / std::pow(1000.0, 50.0 / 27.0) / 552.0;

double mm(double x) { return x * constants.slen * 1000.0; }

TEST_F(FatigueLife, OriginalCapacityIsTheClassicalRaceContactCapacity) {
  struct Case {
    const char* sample;
    double alpha;  // contact angle (deg)
    double fco;    // adjustment factor of the capacity constant
  };
  for (const Case c : {Case{"ball", 0.0, 1.0}, Case{"ball", 25.0, 1.0}, Case{"ball", 40.0, 1.25},
                       Case{"cylindrical", 0.0, 1.0}, Case{"cylindrical", 0.0, 1.25}}) {
    reset_state();
    load(c.sample);
    auto& f = fatiguecons;
    for (int k = 1; k <= 2; ++k) {
      f.fco(k) = c.fco;
      f.fcon(k) *= c.fco;  // as the life constants build it from an input factor
    }
    const bool isball = brggeom.kbrg == 1;
    const double a = c.alpha * kPi / 180.0;
    speeds(0.0, kRpm, a);
    for (int k = 1; k <= 2; ++k) {
      if (isball)
        ball(k, 1, 1000.0, a);
      else
        roller(k, 1, 1000.0);
    }
    lives();
    for (int k = 1; k <= 2; ++k) {
      const double want = c.fco * (isball ? classical_ball(k, mm(dia()), mm(brggeom.pitchdia),
                                                           brggeom.racecurfac(k), a)
                                          : classical_roller(k, mm(dia()), mm(brggeom.pitchdia),
                                                             mm(solutions.acl(k, 1))));
      // The line form rounds its exponents to 1.074 and 0.778 (a 1e-4 effect here).
      EXPECT_NEAR(solutions.qcap(k, 1) * constants.sforce / want, isball ? kBallConst : kLineConst,
                  2.0e-4)
          << c.sample << " alpha " << c.alpha << " fco " << c.fco << " race " << k;
      EXPECT_EQ(solutions.qcapacity(k), solutions.qcap(k, 1));
    }
  }
}

// Rotating inner race under a radial load: (Qc / Qe)^m with the mean-power equivalent load of
// the same contact loads, Qc the race capacity of all Z contacts (Z^(-1/m) times one contact's).
TEST_F(FatigueLife, RotatingRaceLifeUsesTheMeanPowerEquivalentLoad) {
  for (const char* sample : {"ball", "cylindrical"}) {
    reset_state();
    load(sample);
    const bool isball = brggeom.kbrg == 1;
    speeds(0.0, kRpm);
    radial(1500.0, !isball);
    lives();
    const int n = brggeom.nre;
    const double m = isball ? 3.0 : 4.0;
    double sum = 0.0;
    for (int i = 1; i <= n; ++i) sum += std::pow(solutions.conload(2, i) * constants.sforce, m);
    const double qe = std::pow(sum / n, 1.0 / m);
    const double qc1 = isball ? classical_ball(2, mm(dia()), mm(brggeom.pitchdia),
                                               brggeom.racecurfac(2), 0.0)
                              : classical_roller(2, mm(dia()), mm(brggeom.pitchdia),
                                                 mm(solutions.acl(2, 1)));
    const double qc = qc1 * std::pow(double(n), -1.0 / m);
    const double want = std::pow(qc / qe, m) * 1.0e6 * hours(kRpm);
    EXPECT_NEAR(solutions.racelife(2, 1) / want,
                isball ? std::pow(kBallConst, 3.0) : std::pow(kLineConst, 4.0), 1.0e-3)
        << sample;
  }
}

// The original line-contact life takes the equivalent load (integral of q^4)^(1/4) L^(3/4) of
// the slice loads: a load per length rising linearly from 0 to 2Q/L along the roller gives
// Q (16/5)^(1/4), so a rotating race lives 16/5 times shorter than under the same load spread
// evenly.
TEST_F(FatigueLife, UnevenLineContactLivesAsItsEquivalentLoad) {
  load("cylindrical");
  ASSERT_GE(brggeom.kcontype(2, 1), 1);
  speeds(0.0, kRpm);
  roller(2, 1, 1000.0);
  lives();
  const double even = solutions.racelife(2, 1);
  auto& s = solutions;
  const double c = s.conload(2, 1) / s.acl(2, 1);
  for (int n = 1; n <= revecs.ngrid; ++n) s.conloaddis(n, 2, 1) = c * (1.0 + revecs.xgl(n));
  lives();
  EXPECT_NEAR(s.qcl(2, 1) / s.conload(2, 1), std::pow(3.2, 0.25), 1e-12);
  EXPECT_NEAR(even / s.racelife(2, 1), 3.2, 1e-11);
}

// A stationary race sums its contacts as a Weibull sum over the Z contact positions. The
// classical stationary-race life takes the equivalent load (mean over all Z positions of
// Q^(10/3))^(3/10) into the race capacity of Z contacts: z equally loaded elements of Z give
// the same life by both forms, and Z equal loads the same life as a rotating race.
TEST_F(FatigueLife, StationaryRaceWeibullSumAgainstTheEquivalentLoadForm) {
  load("ball");
  const int n = brggeom.nre;
  for (int z : {1, 4, n}) {
    for (int i = 1; i <= n; ++i)
      for (int k = 1; k <= 2; ++k) ball(k, i, i <= z ? 1200.0 : 0.0);
    speeds(0.0, kRpm);
    lives();
    const double qc1 = classical_ball(1, mm(dia()), mm(brggeom.pitchdia), brggeom.racecurfac(1),
                                      0.0);
    double sum = 0.0;
    for (int i = 1; i <= z; ++i) sum += std::pow(1200.0, 10.0 / 3.0);
    const double qe = std::pow(sum / n, 0.3);
    const double textbook = std::pow(qc1 * std::pow(double(n), -1.0 / 3.0) / qe, 3.0) * 1.0e6 *
                            hours(kRpm);
    EXPECT_NEAR(solutions.racelife(1, 1) / textbook, 1.0, 1.0e-3) << "Z = " << z;
  }
}

// Bearing lives combine the race lives (and for the stress models the element lives) with the
// Weibull slope 10/9: L = (sum L_j^-e)^(-1/e).
TEST_F(FatigueLife, BearingLifeCombinesRaceAndElementLivesWithTheWeibullSlope) {
  for (const char* sample : {"ball", "cylindrical"}) {
    reset_state();
    load(sample);
    auto& f = fatiguecons;
    for (int k = 1; k <= 4; ++k) f.shearlmtih(k) = 0.0;  // every life finite
    f.shearlmtihre = 0.0;
    mirror();
    speeds(0.0, kRpm);
    radial(1500.0, brggeom.kbrg != 1);
    lives();
    const auto& s = solutions;
    const int n = brggeom.nre;
    auto combine = [&](const kel::FArray<double, 4, 3>& race,
                       const kel::FArray<double, 40, 3>* el) {
      double sum = std::pow(race(1, 1), -kSlope) + std::pow(race(2, 1), -kSlope);
      if (el)
        for (int i = 1; i <= n; ++i) sum += std::pow((*el)(i, 1), -kSlope);
      return std::pow(sum, -1.0 / kSlope);
    };
    EXPECT_NEAR(s.brglife(1) / combine(s.racelife, nullptr), 1.0, 1e-12) << sample;
    EXPECT_NEAR(s.brglifelp(1) / combine(s.racelifelp, &s.relifelp), 1.0, 1e-12) << sample;
    EXPECT_NEAR(s.brglifesm(1) / combine(s.racelifesm, &s.relifesm), 1.0, 1e-12) << sample;
    EXPECT_NEAR(s.brglifeih(1) / combine(s.racelifeih, &s.relifeih), 1.0, 1e-12) << sample;
    EXPECT_LT(s.brglifelp(1), std::fmin(s.racelifelp(2, 1), s.relifelp(1, 1)));
  }
}

// The independent half of a mirror-symmetric bearing, weighted, gives the lives of the whole.
TEST_F(FatigueLife, MirrorSymmetryGivesTheLivesOfTheWholeBearing) {
  for (const char* sample : {"ball", "cylindrical"}) {
    reset_state();
    load(sample);
    speeds(0.0, kRpm);
    radial(1500.0, brggeom.kbrg != 1);
    lives();
    const auto full = std::make_unique<Solutions>(solutions);
    mirror();
    lives();
    const auto& s = solutions;
    for (int j = 1; j <= 3; ++j) {
      for (int k = 1; k <= 2; ++k) {
        EXPECT_NEAR(s.racelife(k, j) / full->racelife(k, j), 1.0, 1e-12) << sample;
        EXPECT_NEAR(s.racelifelp(k, j) / full->racelifelp(k, j), 1.0, 1e-12) << sample;
        EXPECT_NEAR(s.racelifesm(k, j) / full->racelifesm(k, j), 1.0, 1e-12) << sample;
        EXPECT_NEAR(s.racelifeih(k, j) / full->racelifeih(k, j), 1.0, 1e-12) << sample;
      }
      for (int i = 1; i <= brggeom.nre; ++i)
        EXPECT_NEAR(s.relifelp(i, j) / full->relifelp(i, j), 1.0, 1e-12) << i;
      EXPECT_NEAR(s.brglifelp(j) / full->brglifelp(j), 1.0, 1e-12) << sample;
      EXPECT_NEAR(s.brglifesm(j) / full->brglifesm(j), 1.0, 1e-12) << sample;
    }
  }
}

// Lives in hours go as 1/speed at the same rolling kinematics; contact lives in revolutions stay.
TEST_F(FatigueLife, LifeInHoursIsInverselyProportionalToSpeed) {
  load("ball");
  radial(1500.0);
  speeds(0.0, kRpm);
  lives();
  const auto slow = std::make_unique<Solutions>(solutions);
  speeds(0.0, 2.0 * kRpm);
  lives();
  const auto& s = solutions;
  for (int j = 1; j <= 3; ++j) {
    for (int k = 1; k <= 2; ++k) {
      EXPECT_NEAR(s.racelife(k, j) / slow->racelife(k, j), 0.5, 1e-12);
      EXPECT_NEAR(s.racelifelp(k, j) / slow->racelifelp(k, j), 0.5, 1e-12);
      EXPECT_NEAR(s.racelifesm(k, j) / slow->racelifesm(k, j), 0.5, 1e-12);
      EXPECT_NEAR(s.racelifeih(k, j) / slow->racelifeih(k, j), 0.5, 1e-12);
    }
    EXPECT_NEAR(s.relifeih(1, j) / slow->relifeih(1, j), 0.5, 1e-12);
    EXPECT_NEAR(s.brglife(j) / slow->brglife(j), 0.5, 1e-12);
    EXPECT_NEAR(s.brglifelp(j) / slow->brglifelp(j), 0.5, 1e-12);
  }
  EXPECT_NEAR(s.conllps(2, 1) / slow->conllps(2, 1), 1.0, 1e-12);
  EXPECT_NEAR(s.conlihres(1, 1) / slow->conlihres(1, 1), 1.0, 1e-12);
}

// Doubling every load of a bearing without clearance divides each life by 2^m, m the load-life
// exponent: 3 for ball contacts (original LP, and LP and IH from p^-9 with p ~ Q^(1/3)), 4 for
// the original line contact, (c - h + 1)/(2e) for the LP line contact, (ce + 2)/(3e) for SM balls.
TEST_F(FatigueLife, DoublingTheLoadDividesTheLifeByTheLoadLifeExponent) {
  const double c = 31.0 / 3.0, h = 7.0 / 3.0, e = kSlope;
  struct Case {
    const char* sample;
    const char* life;
    double exponent;
  };
  for (const Case t :
       {Case{"ball", "original", 3.0}, Case{"ball", "LP", 3.0}, Case{"ball", "IH", 3.0},
        Case{"ball", "SM", (c * e + 2.0) / (3.0 * e)}, Case{"cylindrical", "original", 4.0},
        Case{"cylindrical", "LP", (c - h + 1.0) / (2.0 * e)}}) {
    reset_state();
    load(t.sample);
    auto& f = fatiguecons;
    for (int k = 1; k <= 4; ++k) f.tauhsm(k) = f.tauhih(k) = f.shearlmtih(k) = 0.0;
    f.shearlmtihre = 0.0;
    const bool line = brggeom.kbrg != 1;
    speeds(0.0, kRpm);
    auto value = [&] {
      const auto& s = solutions;
      const std::string l = t.life;
      if (l == "original") return s.brglife(1);
      if (l == "LP") return s.brglifelp(1);
      if (l == "SM") return s.brglifesm(1);
      return s.brglifeih(1);
    };
    radial(1000.0, line);
    lives();
    const double single = value();
    radial(2000.0, line);
    lives();
    EXPECT_NEAR(single / value(), std::pow(2.0, t.exponent), 1e-9 * std::pow(2.0, t.exponent))
        << t.sample << " " << t.life;
  }
}

// The load capacity of a ball contact is the Hertz load at which its maximum pressure reaches
// the stress capacity.
TEST_F(FatigueLife, LoadCapacityIsTheHertzLoadOfTheStressCapacity) {
  load("ball");
  speeds(0.0, kRpm);
  radial(1500.0);
  lives();
  const auto sp = std::make_unique<Solutions>(solutions);
  const auto& s = *sp;
  struct Pair {
    double q, p;
  };
  for (int k = 1; k <= 2; ++k)
    for (const Pair pr :
         {Pair{s.qcaplp(k, 1), s.pcaplp(k, 1)}, Pair{s.qcapsm(k, 1), s.pcapsm(k, 1)},
          Pair{s.qcapih(k, 1), s.pcapih(k, 1)}, Pair{s.qcaplpre(k, 1), s.pcaplpre(k, 1)},
          Pair{s.qcapihre(k, 1), s.pcapihre(k, 1)}}) {
      set_hertz(k, 1, pr.q);
      EXPECT_NEAR(solutions.conpress(k, 1) / pr.p, 1.0, 1e-12) << k;
    }
}

}  // namespace
