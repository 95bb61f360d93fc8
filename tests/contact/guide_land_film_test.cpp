// Guide-land film: a cage running eccentric in its land clearance carries the forces and the
// shear torque of a short journal bearing; touching lands never give a film singularity.
#include <cmath>

#include "contact/guide_land_fixture.h"

namespace {

using kt::GuideLandTest;

class GuideLandFilm : public GuideLandTest {
 public:
  static constexpr double slen = 0.01, stime = 0.002, sforce = 50.0, visc = 0.04;
  void SetUp() override {
    GuideLandTest::SetUp();
    constants.slen = slen;
    constants.stime = stime;
    constants.sforce = sforce;
    options.kgshydro = 1;
    tracprop.gsvis = visc;
  }
};

// Short (Ocvirk) journal bearing of width L, radial clearance c and surface speed U at
// eccentricity ratio eps, dimensional: W = mu U L^3 / c^2 times the eccentricity functions.
struct Journal {
  double fr, ft, torque;
};
Journal shortbearing(double mu, double u, double len, double c, double r, double eps) {
  const double pi = GuideLandTest::pi;
  const double s = 1.0 - eps * eps;
  const double w = mu * u * len * len * len / (c * c);
  return {w * eps * eps / (s * s), w * pi * eps / (4.0 * std::pow(s, 1.5)),
          2.0 * pi * mu * u * len * r * r / (c * std::sqrt(s))};
}

TEST_F(GuideLandFilm, EccentricCageCarriesTheShortJournalBearingForces) {
  land(1, 1, 1);
  const double wc = 3.0;
  double last = 0.0;
  for (double eps : {0.2, 0.5, 0.8, 0.95}) {
    SCOPED_TRACE(eps);
    displace(1, eps * cl, 0.0);
    vecmats.cageangvel(1, 1) = wc;
    const Out o = call(1, 1, 1);
    const double u = wc * rc * slen / stime;
    const Journal j = shortbearing(visc, u, w * slen, cl * slen, rc * slen, eps);
    ASSERT_EQ(solutions.nlandpts(1, 1), 1);
    // On the line of centres the film pushes the cage back in; across it, the tangential force.
    EXPECT_NEAR(o.cf(3) * sforce / -j.fr, 1.0, 1e-9);
    EXPECT_NEAR(o.cf(2) * sforce / -j.ft, 1.0, 1e-9);
    EXPECT_EQ(o.cf(1), 0.0);
    const double f = std::hypot(j.fr, j.ft) / sforce;
    EXPECT_NEAR(solutions.clandforce(1, 1, 1) / f, 1.0, 1e-9);
    EXPECT_GT(f, last);  // stiffer as the film thins
    last = f;
    // Attitude of the journal-bearing law: tan(phi) = pi sqrt(1 - eps^2) / (4 eps).
    const double phi = std::atan(pi * std::sqrt(1.0 - eps * eps) / (4.0 * eps));
    EXPECT_NEAR(solutions.clandattang(1, 1, 1), pi - phi, 1e-12);
    // Viscous shear brakes the cage and drives the race.
    const double t = j.torque / (sforce * slen);
    EXPECT_NEAR(o.cm(1) / -t, 1.0, 1e-9);
    EXPECT_NEAR(o.rm(1) / t, 1.0, 1e-9);
    EXPECT_EQ(o.cm(2), 0.0);
    EXPECT_EQ(o.cm(3), 0.0);
    EXPECT_EQ(o.stiffness, 0.0);
    EXPECT_NEAR(solutions.clandsv(1, 1) / (t / rc * wc * rc), 1.0, 1e-9);
  }
}

TEST_F(GuideLandFilm, InnerRaceFilmPushesTheCageOutwards) {
  land(1, 1, 2);
  const double wc = 3.0, wr = 8.0, eps = 0.5;
  displace(1, eps * cl, 0.0);  // closest to the inner race land at the bottom of the cage
  vecmats.cageangvel(1, 1) = wc;
  vecmats.raceangvel(1, 2) = wr;
  const Out o = call(1, 2, 1);
  // The film is sheared by the lands' difference of angular velocity at the cage land radius.
  const double u = std::fabs(wc - wr) * rc * slen / stime;
  const Journal j = shortbearing(visc, u, w * slen, cl * slen, rc * slen, eps);
  EXPECT_NEAR(std::remainder(solutions.clandconang(1, 1, 1) - pi, 2 * pi), 0.0, 1e-9);
  EXPECT_NEAR(o.cf(3) * sforce / -j.fr, 1.0, 1e-9);  // away from the race land: -z
  const double t = j.torque / (sforce * slen);
  EXPECT_NEAR(o.cm(1) / t, 1.0, 1e-9);  // the faster inner race drags the cage along
  EXPECT_NEAR(o.rm(1) / -t, 1.0, 1e-9);
}

// The shear torque follows the sliding of the two surfaces: an outer race turning faster than
// the cage drives it instead of braking it.
TEST_F(GuideLandFilm, ShearTorqueOpposesTheSlidingWhicheverSurfaceIsFaster) {
  struct Case {
    double wc, wr, sign;  // expected sign of the torque on the cage
  };
  const Case cases[] = {{3.0, 0.0, -1.0}, {3.0, 8.0, 1.0}, {-3.0, 0.0, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wr);
    land(1, 1, 1);
    displace(1, 0.5 * cl, 0.0);
    vecmats.cageangvel(1, 1) = c.wc;
    vecmats.raceangvel(1, 1) = c.wr;
    const Out o = call(1, 1, 1);
    const double u = std::fabs(c.wc - c.wr) * rc * slen / stime;
    const double t = shortbearing(visc, u, w * slen, cl * slen, rc * slen, 0.5).torque /
                     (sforce * slen);
    EXPECT_NEAR(o.cm(1) / (c.sign * t), 1.0, 1e-9);
    EXPECT_NEAR(o.rm(1) / (-c.sign * t), 1.0, 1e-9);
    EXPECT_GT(solutions.clandsv(1, 1), 0.0);
  }
}

// A cage turning with its guiding race, as in a bearing turned as one rigid body, shears no
// film: no torque, no film force, no friction power, whatever the two land radii.
TEST_F(GuideLandFilm, LandsTurningTogetherShearNothing) {
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    reset_state();
    SetUp();
    land(1, 1, k);
    displace(1, 0.5 * cl, 0.0);
    vecmats.cageangvel(1, 1) = 3.0;
    vecmats.raceangvel(1, k) = 3.0;
    const Out o = call(1, k, 1);
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(o.cf(n), 0.0) << n;
      EXPECT_EQ(o.cm(n), 0.0) << n;
      EXPECT_EQ(o.rm(n), 0.0) << n;
    }
    EXPECT_EQ(solutions.clandsv(1, 1), 0.0);
  }
}

// Lands that touch in the film regime (no critical film, or a land without clearance under a
// negative critical film) have no journal-bearing solution: the elastic law takes the point,
// which at zero deflection carries nothing. No quantity turns infinite or undefined.
TEST_F(GuideLandFilm, TouchingLandsFallBackToTheElasticLaw) {
  struct Case {
    double clearance, e, film;
  };
  const Case cases[] = {{cl, cl, 0.0}, {0.0, 0.005, -0.01}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clearance);
    land(1, 1, 1, c.clearance);
    tracprop.cageracefilm = c.film;
    displace(1, c.e, 0.0);
    vecmats.cageangvel(1, 1) = 3.0;
    const Out o = call(1, 1, 1);
    ASSERT_EQ(solutions.nlandpts(1, 1), 1);
    EXPECT_NEAR(solutions.clanddef(1, 1, 1), c.clearance - c.e, 1e-12);
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(o.cf(n), 0.0);
      EXPECT_EQ(o.cm(n), 0.0);
      EXPECT_EQ(o.rm(n), 0.0);
    }
    EXPECT_EQ(o.stiffness, 0.0);
    EXPECT_EQ(solutions.clandforce(1, 1, 1), 0.0);
    EXPECT_EQ(solutions.clandattang(1, 1, 1), 0.0);
    EXPECT_TRUE(std::isfinite(solutions.clandconwidth(2, 1, 1, 1)));
    EXPECT_EQ(solutions.clandsv(1, 1), 0.0);
  }
}

// A race land with two deep lobes: the cage pressed into one lobe, its far lobe without local
// clearance but with an open gap above the critical film. The far point has no film and no
// deflection, and it must not hide the stiffness of the loaded point from the step-size check.
TEST_F(GuideLandFilm, OpenPointWithoutClearanceKeepsTheStiffnessOfTheLoadedPoint) {
  land(1, 1, 1);
  options.kracegsimp = 2;
  brggeom.racegsradvar(1, 1, 1) = 0.1;  // deeper than the clearance: no local clearance at
  brggeom.racegsradvar(2, 1, 1) = 2.0;  // the lobes at 135 and 315 degrees
  tracprop.cageracefilm = 0.03;
  vecmats.cageangvel(1, 1) = 3.0;
  displace(1, 0.08, 135.0 * pi / 180.0);
  const Out o = call(1, 1, 1);
  ASSERT_EQ(solutions.nlandpts(1, 1), 2);
  EXPECT_NEAR(solutions.clanddef(1, 1, 1), cl - 0.1 - 0.08, 1e-9);  // pressed in
  EXPECT_NEAR(solutions.clanddef(2, 1, 1), cl - 0.1 + 0.08, 1e-9);  // open, above the film
  EXPECT_EQ(solutions.clandforce(2, 1, 1), 0.0);
  const double q = solutions.clandforce(1, 1, 1);
  ASSERT_GT(q, 0.0);
  ASSERT_EQ(solutions.iland(1, 1, 1), 0);
  const double delta = 0.03 - solutions.clanddef(1, 1, 1);
  EXPECT_NEAR(o.stiffness / (10.0 / 9.0 * q / delta), 1.0, 1e-6);  // exponent to 8 digits
}

// A centred cage in a lobed race land touches the film at each lobe without eccentricity: no
// film force, only the Petroff shear torque 2 pi mu U w R^2 / c of each point's local clearance.
TEST_F(GuideLandFilm, CentredCageInLobedLandFeelsOnlyPetroffShear) {
  land(1, 1, 1);
  options.kracegsimp = 2;
  const double amp = 0.02, wc = 3.0;
  brggeom.racegsradvar(1, 1, 1) = amp;
  brggeom.racegsradvar(2, 1, 1) = 3.0;  // lobes closest to the cage at 90, 210 and 330 degrees
  vecmats.cageangvel(1, 1) = wc;
  const Out o = call(1, 1, 1);
  ASSERT_EQ(solutions.nlandpts(1, 1), 3);
  const double c = cl - amp;
  const double u = wc * rc * slen / stime;
  const double t = 2.0 * pi * visc * u * (w * slen) * (rc * slen) * (rc * slen) / (c * slen) /
                   (sforce * slen);
  for (int j = 1; j <= 3; ++j) {
    EXPECT_NEAR(solutions.clanddef(j, 1, 1), c, 1e-12) << j;
    EXPECT_EQ(solutions.clandforce(j, 1, 1), 0.0) << j;
    EXPECT_NEAR(solutions.clandattang(j, 1, 1), -pi / 2.0, 1e-15) << j;
  }
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(o.cf(n), 0.0);
  EXPECT_NEAR(o.cm(1) / (-3.0 * t), 1.0, 1e-9);
  EXPECT_NEAR(o.rm(1) / (3.0 * t), 1.0, 1e-9);
}

TEST_F(GuideLandFilm, NoRelativeSurfaceSpeedNoFilmLoad) {
  land(1, 1, 1);
  displace(1, 0.5 * cl, 0.0);
  const Out o = call(1, 1, 1);
  EXPECT_EQ(o.cf(3), 0.0);
  EXPECT_EQ(o.cm(1), 0.0);
  EXPECT_EQ(solutions.clandforce(1, 1, 1), 0.0);
  EXPECT_EQ(solutions.clandattang(1, 1, 1), 0.0);
  EXPECT_NEAR(solutions.clanddef(1, 1, 1), 0.5 * cl, 1e-15);
}

}  // namespace
