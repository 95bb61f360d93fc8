// Race force sums of the derivative routine over real race contacts: the element's contact
// forces, given in its azimuth frame, reach the races in the bearing frame.
#include <gtest/gtest.h>

#include <cmath>

#include "../contact/contact_fixture.h"
#include "state/options.h"
#include "state/setupb1.h"

namespace {

class RaceSums : public kt::ContactTest {};

// One ball at azimuth pi/2, that is on the -y side; the inner race moved towards it along -y.
// Both contacts are radial, so the inner race is pushed back along +y by its contact load and
// the outer race out along -y by its own, whatever the azimuth frame of the ball.
TEST_F(RaceSums, RacesArePushedBackAlongTheLoadLine) {
  ballbearing(1, 0.52);
  setupb1.initb1 = 1;  // the first-call set-up is not under test
  options.mode = 0;
  const double u = 2e-3;
  place(1, 0.0, rp + 0.5 * u, constants.pi / 2);
  genvecs.x(race(2) + 2) = -u;
  kelb1::kelb1();
  const double q1 = solutions.conload(1, 1), q2 = solutions.conload(2, 1);
  ASSERT_GT(q1, 0.0);
  ASSERT_GT(q2, 0.0);
  EXPECT_NEAR(solutions.raceforce(2, 2), q2, 1e-12 * q2);
  EXPECT_NEAR(solutions.raceforce(2, 1), -q1, 1e-12 * q1);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_NEAR(solutions.raceforce(1, k), 0.0, 1e-12 * q1) << k;
    EXPECT_NEAR(solutions.raceforce(3, k), 0.0, 1e-12 * q1) << k;
  }
}

}  // namespace
