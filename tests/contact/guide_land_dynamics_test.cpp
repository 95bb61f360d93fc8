// The derivative routine guides the cage on the race land: the land force accelerates the
// cage, its reaction loads the guiding race, and a stiff land contact asks for a shorter step.
#include <cmath>

#include "contact/guide_land_fixture.h"
#include "core/dynamics_fixture.h"
#include "state/errors.h"
#include "state/setupb1.h"
#include "state/subx.h"

namespace {

using Land = kt::GuideLandTest;

class GuideLandDynamics : public kt::DynamicsTest {};

TEST_F(GuideLandDynamics, CageOnTheOuterLandIsPushedBackAndLoadsTheRace) {
  model(1, 1, 1);
  subx.kredof.fill(1);  // elements held: only the cage and the races move
  brggeom.ngl = 1;
  Land::land(1, 1, 1);
  constants.sforce = constants.slen = constants.stime = 1.0;
  matprop.cageem = 3.0e3, matprop.cagepr = 0.3, matprop.cageesl = 1.0e6;
  matprop.raceem(1) = 2.0e4, matprop.racepr(1) = 0.3;
  matprop.raceem(2) = 1.0e4, matprop.racepr(2) = 0.25;
  const double delta = 0.01;
  genvecs.x(cage(1) + 3) = Land::cl + delta;  // cage centre moved up into the race land
  genvecs.currstp = 1.0;

  kelb1::kelb1();
  const double q = Land::lineload(1, delta, Land::w);
  const double m = brggeom.cagemass(1), xc = Land::x0 - Land::w / 2.0;
  EXPECT_NEAR(solutions.cageforce(3, 1), -q, 1e-6 * q);
  EXPECT_NEAR(solutions.raceforce(3, 1), q, 1e-6 * q);
  EXPECT_NEAR(genvecs.y(cage(1) + 6), -q / m, 1e-6 * q / m);
  // The load acts at the land's mid-width, off the cage centre plane: it tilts cage and race.
  EXPECT_NEAR(solutions.cagemoment(2, 1), xc * q, 1e-6 * q);
  EXPECT_NEAR(solutions.racemoment(2, 1), -xc * q, 1e-6 * q);
  EXPECT_EQ(solutions.raceforce(3, 2), 0.0);
  // Step request from the land stiffness and the segment mass.
  const double k = 10.0 / 9.0 * q / delta;
  ASSERT_EQ(errors.ierind, 99);
  EXPECT_NEAR(errors.rarray(1) / (2.0 * Land::pi / 8.0 * std::sqrt(m / k)), 1.0, 1e-6);
}

// Every segment of a three-part cage runs on its own land of the outer race: each evaluation
// gives each segment the load of its own position, the race carries their sum, and the stiffest
// land contact sets the step request.
TEST_F(GuideLandDynamics, EverySegmentIsGuidedByItsOwnLand) {
  model(1, 1, 3);
  subx.kredof.fill(1);
  brggeom.ngl = 1;
  for (int s = 1; s <= 3; ++s) Land::land(1, s, 1);
  constants.sforce = constants.slen = constants.stime = 1.0;
  matprop.cageem = 3.0e3, matprop.cagepr = 0.3, matprop.cageesl = 1.0e6;
  matprop.raceem(1) = 2.0e4, matprop.racepr(1) = 0.3;
  const double d[3] = {0.01, 0.004, 0.0};       // segment 3 stays clear of its land
  genvecs.x(cage(1) + 3) = Land::cl + d[0];     // up into the land at 0 degrees
  genvecs.x(cage(2) + 2) = -(Land::cl + d[1]);  // sideways into the land at 90 degrees
  genvecs.x(cage(3) + 3) = -0.5 * Land::cl;
  genvecs.currstp = 1.0;

  kelb1::kelb1();
  const double q1 = Land::lineload(1, d[0], Land::w), q2 = Land::lineload(1, d[1], Land::w);
  EXPECT_NEAR(solutions.cageforce(3, 1), -q1, 1e-6 * q1);
  EXPECT_NEAR(solutions.cageforce(2, 1), 0.0, 1e-6 * q1);
  EXPECT_NEAR(solutions.cageforce(2, 2), q2, 1e-6 * q2);
  EXPECT_NEAR(solutions.cageforce(3, 2), 0.0, 1e-6 * q2);
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(solutions.cageforce(c, 3), 0.0) << c;
  EXPECT_NEAR(solutions.raceforce(3, 1), q1, 1e-6 * q1);
  EXPECT_NEAR(solutions.raceforce(2, 1), -q2, 1e-6 * q2);
  EXPECT_NEAR(solutions.clandconang(1, 1, 2), Land::pi / 2.0, 1e-9);
  EXPECT_EQ(solutions.nlandpts(1, 3), 1);
  EXPECT_EQ(solutions.clandforce(1, 1, 3), 0.0);
  const double k1 = 10.0 / 9.0 * q1 / d[0];
  ASSERT_EQ(errors.ierind, 99);
  EXPECT_NEAR(errors.rarray(1) / (2.0 * Land::pi / 8.0 * std::sqrt(brggeom.cagemass(1) / k1)), 1.0,
              1e-6);
}

}  // namespace
