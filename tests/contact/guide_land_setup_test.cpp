// A caged ball bearing set up through the real set-up: the land contact of the outer-race
// guided cage uses the cage/race constants of the material set-up and the scaled land radii.
#include <cmath>

#include "contact/guide_land_contact.h"
#include "input/setup_support.h"
#include "services/mat3.h"
#include "state/setupe2.h"
#include "state/solutions.h"
#include "state/vecmats.h"

namespace {

class GuideLandSetup : public kt::DirTest {};

TEST_F(GuideLandSetup, OuterGuidedCageOfTheSetUpBallBearing) {
  kts::ball(kts::si());
  kts::cage(kts::si(), 0);
  kts::load(0, 1, 1, 2000.0, 0.0, 0.0);
  matprop.cageesl = 0.01;
  kts::run_setup();
  for (int k = 1; k <= 2; ++k) m3::identity(vecmats.inerttorace.at(1, 1, k));
  m3::identity(vecmats.inerttocage.at(1, 1, 1));
  const double rc = brggeom.cagegsrad(1, 1), rr = brggeom.racegsrad(1, 1);
  ASSERT_NEAR((rr - rc) * constants.slen, 0.002 * brggeom.bredia * constants.slen, 1e-15);
  const double delta = 1.0e-3 * (rr - rc);
  vecmats.cagegc(2, 1) = -(rr - rc + delta);  // towards the bearing angle of 90 degrees

  int l = 1, k = 1, s = 1;
  kel::FArray<double, 3> cf, cm, rm;
  double stiffness = 0.0;
  setupe2.inite2 = 0;
  kele2::kele2(l, k, s, cf, cm, rm, stiffness);

  // The land constants are those the material set-up gives land 1 of segment 1.
  EXPECT_NEAR(setupe2.qland(1) / constants.qcagerace(1, 1), 1.0, 1e-14);
  EXPECT_NEAR(setupe2.qland(2) / constants.qcagerace(2, 1), 1.0, 1e-14);
  EXPECT_NEAR(setupe2.sland / constants.scagerace(1), 1.0, 1e-14);
  const double len = brggeom.cagegswidth(1, 1);
  const double q = std::pow(std::pow(len, 0.8) * delta / constants.qcagerace(1, 1), 10.0 / 9.0);
  ASSERT_EQ(solutions.nlandpts(1, 1), 1);
  EXPECT_EQ(solutions.iland(1, 1, 1), 0);
  EXPECT_NEAR(solutions.clandconang(1, 1, 1), kts::kPi / 2.0, 1e-9);
  EXPECT_NEAR(solutions.clandforce(1, 1, 1) / q, 1.0, 1e-5);
  EXPECT_NEAR(cf(2) / q, 1.0, 1e-5);  // back towards the centre
  EXPECT_NEAR(cf(3) / q, 0.0, 1e-9);
}

}  // namespace
