// Rolling-element kinematics of the quasi-static solution against the textbook results: the
// epicyclic orbital speed of rollers, race control of balls (no spin on the controlling race,
// Jones' attitude), and the least-heat attitude, whose friction power is not above race
// control's.
#include "initial/ball_kinematics.h"

#include <cmath>

#include "qs_fixture.h"
#include "state/setupa5.h"

namespace {

using ktq::kPi;

class ElementKinematics : public ktq::QuasiStatic {
 public:
  // Sample speeds in rpm, outer and inner race.
  static std::string speeds(double no, double ni) {
    return "MOM9.1 0.0 0.0 0.0 0.0 0.0 0.0 " + std::to_string(no) + " " + std::to_string(ni);
  }
  static double orbit(int i) { return genvecs.x(el(i) + 6); }
  // The sample ball bearing under 1000 N of thrust, inner race at 10000 rpm, its balls solved
  // for least heat generation with the element/race traction curve `rerace`.
  static void leastheatsolution(const std::string& rerace) {
    setup("ball", {{"REC3.3", "REC3.3 0 1 1 1 1 0 0 0 100 100 100 111 111 0"},
                   {"LOAD9.1", "LOAD9.1 1000.0 0.0 0.0 0.0 0.0 0.0"},
                   {"RERACE", rerace},
                   {"MOM9.1", speeds(0.0, 10000.0)}});
    setupa4.kangvel = 0;
    EXPECT_EQ(solve(), 0);
  }
};

// Rollers roll on both raceways at the centres of their contacts: the cage frequency
// (w_i (1 - g) + w_o (1 + g)) / 2 with g = D cos(alpha) / dm (alpha = 0 here), for inner,
// outer and counter-rotating races. The contact radii differ from (dm -+ D)/2 by the
// deflections and the clearance, a few parts in ten thousand.
TEST_F(ElementKinematics, RollerOrbitsAtTheEpicyclicSpeed) {
  struct Case {
    double no, ni;
  };
  for (const Case c : {Case{0.0, 6000.0}, Case{6000.0, 0.0}, Case{-2000.0, 4000.0}}) {
    SCOPED_TRACE(c.ni);
    setup("cylindrical", {{"REC3.3", "REC3.3 1 0 0 1 1 0 0 0 100 100 100 111 111 0"},
                          {"MOM9.1", speeds(c.no, c.ni)}});
    ASSERT_EQ(solve(), 0);
    ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
    const double g = 2.0 * brggeom.rerad(1) / brggeom.pitchdia;
    const double wo = c.no / constants.cangvel, wi = c.ni / constants.cangvel;
    const double expected = 0.5 * (wi * (1.0 - g) + wo * (1.0 + g));
    int loaded = 0;
    for (int i = 1; i <= brggeom.nre; ++i) {
      if (!(solutions.conload(2, i) > 0.0)) continue;
      ++loaded;
      EXPECT_NEAR(orbit(i), expected, 1e-3 * (std::fabs(wi) + std::fabs(wo))) << i;
    }
    EXPECT_GT(loaded, 0);
  }
}

// Tapered rollers roll on both raceway cones about lines through their common apex: in the
// frame that orbits with a roller, the roller's spin w (about its axis, towards the small end)
// less the race's speed relative to that frame lies along the contact line of each race, which
// gives the cage speed (wi sin ai + wo sin ao) / (sin ai + sin ao) and w = (wo - wc) sin ao /
// sin b (ai, ao the cone angles of cone and cup, b the roller's half angle): the quasi-static
// rolling speed against which a tapered cage's lead is measured. Under thrust alone every
// roller carries the same; inner, outer and counter-rotating races.
TEST_F(ElementKinematics, TaperedRollerOrbitsAboutTheApex) {
  struct Case {
    double no, ni;
  };
  for (const Case c : {Case{0.0, 4000.0}, Case{4000.0, 0.0}, Case{-1000.0, 3000.0}}) {
    SCOPED_TRACE(c.ni);
    setup("tapered", {{"REC3.3", "REC3.3 0 1 1 1 1 0 0 0 100 100 100 111 111 0"},
                      {"LOAD9.1", "LOAD9.1 1000.0 0.0 0.0 0.0 0.0 0.0"},
                      {"MOM9.1", speeds(c.no, c.ni)}});
    ASSERT_EQ(solve(), 0);
    ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
    const double ao = brggeom.racetaper(1), ai = brggeom.racetaper(2), b = (ao - ai) / 2.0;
    const double wo = c.no / constants.cangvel, wi = c.ni / constants.cangvel;
    const double wc = (wi * std::sin(ai) + wo * std::sin(ao)) / (std::sin(ai) + std::sin(ao));
    const double spin = (wo - wc) * std::sin(ao) / std::sin(b);
    const double tol = 1e-5 * (std::fabs(wi) + std::fabs(wo));
    for (int i = 1; i <= brggeom.nre; ++i) {
      ASSERT_GT(solutions.conload(2, i), 0.0) << i;
      EXPECT_NEAR(orbit(i), wc, tol) << i;
      EXPECT_NEAR(vecmats.reangvel(1, i), spin, tol * std::sin(ao) / std::sin(b)) << i;
    }
  }
}

// Ball under race control with aligned races (no misalignment): the controlling race, found
// here from Jones' criterion Q a E(e) cos(alpha_i - alpha_o) with the elliptic integral of
// the standard library, sees no spin; the ball axis stands at Jones' attitude
// tan(beta) = sin(alpha) / (cos(alpha) +- D/dm) within the offset of the rolling point
// (0.35 a) from the contact centre.
TEST_F(ElementKinematics, RaceControlRollsWithoutSpinOnTheControllingRace) {
  struct Case {
    double fx, fz;
  };
  for (const Case c : {Case{500.0, 0.0}, Case{1500.0, 0.0}, Case{500.0, 1000.0}}) {
    SCOPED_TRACE(c.fx + c.fz);
    setup("ball", {{"REC3.3", std::string("REC3.3 0 ") + (c.fz == 0.0 ? "1 1" : "0 0") +
                                  " 1 1 1 0 0 100 100 100 111 111 0"},
                   {"LOAD9.1", "LOAD9.1 " + std::to_string(c.fx) + " 0.0 " + std::to_string(c.fz) +
                                   " 0.0 0.0 0.0"},
                   {"MOM9.1", speeds(0.0, 10000.0)}});
    setupa4.kangvel = 1;
    ASSERT_EQ(solve(), 0);
    ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
    const double gamma = brggeom.bredia / brggeom.pitchdia;
    for (int i = 1; i <= brggeom.nre; ++i) {
      if (!(solutions.conload(2, i) > 0.0)) continue;
      double p[2];
      for (int k = 1; k <= 2; ++k) {
        const double a = solutions.conwidtha(k, i), b = solutions.conwidthb(k, i);
        p[k - 1] = solutions.conload(k, i) * a *
                   std::comp_ellint_2(std::sqrt(1.0 - (b / a) * (b / a)));
      }
      const double ao = solutions.conang(1, 1, i), ai = solutions.conang(2, 1, i) - kPi;
      const int m = p[1] * std::cos(ai - ao) >= p[0] ? 2 : 1;
      EXPECT_NEAR(solutions.spintoroll(m, i), 0.0, 1e-9) << i;
      EXPECT_GT(std::fabs(solutions.spintoroll(3 - m, i)), 1e-3) << i;
      const double al = m == 1 ? ao : ai;
      const double jones = std::atan(std::sin(al) / (std::cos(al) + (m == 1 ? gamma : -gamma)));
      // The element axis is tilted to its angular velocity, which then lies along that axis.
      EXPECT_NEAR(std::fabs(opcond.remis(1, i)), std::fabs(jones), 0.02) << i;
      EXPECT_LT(vecmats.reangvel(1, i), 0.0);
      EXPECT_EQ(vecmats.reangvel(2, i), 0.0);
      EXPECT_EQ(vecmats.reangvel(3, i), 0.0);
    }
  }
}

// Both races at rest: no motion at all, and the search is not entered.
TEST_F(ElementKinematics, RacesAtRestLeaveTheBallsAtRest) {
  for (int model : {0, 1, 2}) {
    setup("ball", {{"MOM9.1", speeds(0.0, 0.0)}});
    setupa4.kangvel = model;
    ASSERT_EQ(solve(), 0);
    for (int i = 1; i <= brggeom.nre; ++i) {
      EXPECT_EQ(orbit(i), 0.0);
      for (int c = 1; c <= 3; ++c) EXPECT_EQ(vecmats.reangvel(c, i), 0.0);
      EXPECT_EQ(solutions.spintoroll(1, i), 0.0);
    }
  }
}

// An angular-velocity model outside 0..2 stops with the input record named.
TEST_F(ElementKinematics, UnknownModelIsAnError) {
  setup("ball", {{"MOM9.1", speeds(0.0, 10000.0)}});
  setupa4.kangvel = 3;
  solve();
  EXPECT_EQ(errors.ierind, errorcodes::kinitangvel);
  EXPECT_EQ(errors.iterminate, 1);
  EXPECT_EQ(errors.imess(3), "kAngVel, on Input Record 3.3");
  EXPECT_EQ(errors.iarray(1), 3);
}

// Least heat generation: the attitude and rolling points found give a friction power of the
// two contacts not above that of the race-control kinematics at the same contacts, and the
// search is bracketed.
TEST_F(ElementKinematics, LeastHeatIsNotAboveRaceControl) {
  leastheatsolution("RERACE 0.0 50.0 0.0 1.0E-3");
  ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
  EXPECT_EQ(setupa5.iwarn, 0);
  const int i = 1;
  revecs.ire = i;
  double wmin[3] = {vecmats.reangveli(1, i), 0.0, vecmats.reangveli(3, i)};
  const double omin = vecmats.revel(3, i);
  const double hmin = kela5::heatgeneration(wmin, omin);
  setupa4.kangvel = 1;
  kela4::angvelocities();
  ASSERT_EQ(errors.ierind, 0);
  double wrc[3] = {vecmats.reangveli(1, i), 0.0, vecmats.reangveli(3, i)};
  const double hrc = kela5::heatgeneration(wrc, vecmats.revel(3, i));
  EXPECT_GT(hmin, 0.0);
  EXPECT_LE(hmin, hrc * (1.0 + 1e-9));
  // The least-heat attitude is not the race-control one.
  EXPECT_GT(std::fabs(std::atan2(wmin[2], wmin[0]) - std::atan2(wrc[2], wrc[0])), 1e-6);
}

// The first least-heat search of a ball runs over 21 attitudes 3 alpha / 20 apart from
// pi - 1.5 alpha (alpha the outer contact angle) and refines the first rise by the parabola
// through its last three attitudes: the attitude found lies between two attitudes of the row
// and generates less heat than either of them, each evaluated by the full rolling-point
// search at that given attitude.
TEST_F(ElementKinematics, LeastHeatAttitudeIsRefinedBetweenTheSearchedAttitudes) {
  leastheatsolution("RERACE 0.0 50.0 0.0 1.0E-3");
  ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
  const int i = 1;
  revecs.ire = i;
  auto fresh = [i] {
    for (int j = 1; j <= 21; ++j) setupa5.mingrid(j, i, 1) = setupa5.mingrid(j, i, 2) = 0;
  };
  fresh();
  solutions.betaminenergy(i) = 0.0;
  kela4::angvelocities();
  ASSERT_EQ(errors.ierind, 0);
  ASSERT_EQ(setupa5.iwarn, 0);
  const double beta = solutions.betaminenergy(i);
  const double alpha = solutions.conang(1, 1, i), h = 3.0 * alpha / 20.0, start = kPi - 1.5 * alpha;
  const double t = (beta - start) / h;
  const double n = std::floor(t);
  EXPECT_GT(t - n, 1e-3) << t;
  EXPECT_LT(t - n, 1.0 - 1e-3) << t;
  // Heat generation at a given attitude.
  auto heat = [&](double b) {
    fresh();
    setupa4.kangvel = 2;
    opcond.angvelorient = b;
    kela4::angvelocities();
    EXPECT_EQ(errors.ierind, 0);
    return solutions.resv(1, i) + solutions.resv(2, i);
  };
  const double hb = heat(beta), lo = heat(start + n * h), hi = heat(start + (n + 1.0) * h);
  EXPECT_GT(hb, 0.0);
  EXPECT_LT(hb, lo);
  EXPECT_LT(hb, hi);
}

// A later search starts from the ball's last optimum: five attitudes around it. Started far
// below the optimum, the heat falls over all five: the search warns and keeps the last one.
TEST_F(ElementKinematics, SearchWithoutARiseWarnsAndKeepsTheLastAttitude) {
  leastheatsolution("RERACE 0.0 5.0 0.0 1.0E-2");
  ASSERT_EQ(setupa5.iwarn, 0);
  const int i = 1;
  const double best = solutions.betaminenergy(i);
  const double h = 3.0 * solutions.conang(1, 1, i) / 20.0;
  revecs.ire = i;
  solutions.betaminenergy(i) = best - 10.0 * h;
  kela4::angvelocities();
  ASSERT_EQ(errors.ierind, 0);
  EXPECT_EQ(setupa5.iwarn, 1);
  EXPECT_NEAR(solutions.betaminenergy(i), best - 8.0 * h, 1e-12);
  // The next call goes on from there, towards the optimum.
  kela4::angvelocities();
  EXPECT_NEAR(solutions.betaminenergy(i), best - 6.0 * h, 1e-12);
}

}  // namespace
