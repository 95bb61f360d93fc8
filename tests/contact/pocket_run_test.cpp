// A caged deep-groove ball bearing set up from the example input, its cage turned against the
// balls: every pocket pushes the cage back, and the integrated motion turns it back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/derivatives.h"
#include "core/integrators.h"
#include "initial/initial_conditions.h"
#include "input/input.h"
#include "input/setup.h"
#include "state/brggeom.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/solutions.h"
#include "support/fixture.h"

namespace {

class PocketRun : public kt::DirTest {
 protected:
  // The example bearing at its initial state, the cage turned by `turn` about the bearing axis.
  void start(double turn) {
    kt::write_file("DATA.txt", kt::read_file(std::string(KEL_SOURCE_DIR) + "/examples/ball/DATA.txt"));
    kela1::kela1();
    kela2::kela2();
    kelto::initialconditions();
    ASSERT_EQ(brggeom.kpoccontype, 1);
    ASSERT_EQ(brggeom.ncseg, 1);
    cage = 1 + 12 * brggeom.nre;
    genvecs.x(cage + 7) += turn;
    errors.ierind = 0;
  }
  int cage = 0;  // state entry before the cage segment's twelve
};

TEST_F(PocketRun, TurnedCageIsPushedBackByEveryPocket) {
  // Half the pocket clearance over the pitch radius is about 0.0052 rad.
  const double turn = 0.008;
  start(turn);
  kelb1::kelb1();
  ASSERT_TRUE(errors.ierind == 0 || errors.ierind == 99) << errors.ierind;
  const int n = brggeom.npoc(1);
  double sum = 0.0, lo = 1e300, hi = 0.0;
  for (int p = 1; p <= n; ++p) {
    const double f = solutions.pocforce(1, p, 1);
    EXPECT_LT(solutions.pocdef(1, p, 1), 0.0) << p;
    lo = std::fmin(lo, f);
    hi = std::fmax(hi, f);
    sum += f;
  }
  ASSERT_GT(lo, 0.0);
  // Balls held near their places: the pocket loads are alike and the cage is pushed round, not
  // sideways; its moment about the axis opposes the turn.
  EXPECT_LT(hi - lo, 0.2 * hi);
  const double fr = std::hypot(solutions.cageforce(2, 1), solutions.cageforce(3, 1));
  EXPECT_LT(fr, 0.1 * sum);
  EXPECT_LT(solutions.cagemoment(1, 1) * turn, 0.0);
  for (int c = 1; c <= 3; ++c) {
    EXPECT_TRUE(std::isfinite(solutions.cageforce(c, 1)));
    EXPECT_TRUE(std::isfinite(solutions.cagemoment(c, 1)));
  }
}

TEST_F(PocketRun, IntegratedCageTurnsBackFromThePockets) {
  start(0.008);
  kelb1::kelb1();
  errors.ierind = 0;
  const double a0 = genvecs.x(cage + 7);
  for (int step = 0; step < 20; ++step) {
    kelg1::kelg1();
    ASSERT_TRUE(errors.ierind == 0 || errors.ierind == 101) << errors.ierind;
    errors.ierind = 0;
  }
  for (int k = 1; k <= genvecs.neqns; ++k) ASSERT_TRUE(std::isfinite(genvecs.x(k))) << k;
  EXPECT_GT(genvecs.x(1), 0.0);
  // The cage spins back against the turn.
  EXPECT_LT(genvecs.x(cage + 10), 0.0);
  EXPECT_LT(genvecs.x(cage + 7), a0);
}

}  // namespace
