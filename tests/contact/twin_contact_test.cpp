// Symmetric twin elements in the derivative routine with real race contacts: a ball bearing
// under axial load computes element 1 and copies it to the others until a state differs.
#include <gtest/gtest.h>

#include "contact_fixture.h"
#include "state/options.h"
#include "state/setupa4.h"
#include "state/setupb1.h"

namespace {

class TwinContacts : public kt::ContactTest {
 public:
  // Nine balls at the same axial offset, the inner race pushed axially: every ball carries
  // the same angular contact. Balls 2..9 are twins of ball 1 and, to tell a copy from a
  // computation, have a slightly different curvature that the twin test does not compare.
  void axialbearing() {
    ballbearing(9, 0.52);
    for (int i = 1; i <= 9; ++i) place(i, sh, rp, constants.tpi * (i - 1) / 9);
    genvecs.x(race(2) + 1) = 2.0 * sh;
    for (int i = 2; i <= 9; ++i) brggeom.recur(1, i) = brggeom.recur(2, i) = 1.01;
    setupa4.ib = 1;
    setupa4.sx(1) = 9.0;
    for (int i = 2; i <= 9; ++i) setupa4.njb(i) = 1;
    setupb1.initb1 = 1;  // the first-call set-up is not under test
    options.mode = 0;
  }
  static constexpr double sh = 1e-3;
};

TEST_F(TwinContacts, OneElementComputedOthersCopied) {
  axialbearing();
  kelb1::kelb1();
  const double q1 = solutions.conload(1, 1), q2 = solutions.conload(2, 1);
  ASSERT_GT(q1, 0.0);
  ASSERT_GT(q2, 0.0);
  for (int i = 2; i <= 9; ++i) {
    for (int k = 1; k <= 2; ++k) {
      EXPECT_EQ(solutions.conload(k, i), solutions.conload(k, 1)) << i;
      EXPECT_EQ(solutions.condef(k, i), solutions.condef(k, 1)) << i;
      EXPECT_EQ(solutions.conwidtha(k, i), solutions.conwidtha(k, 1)) << i;
      EXPECT_EQ(solutions.conang(k, 1, i), solutions.conang(k, 1, 1)) << i;
      EXPECT_EQ(solutions.cursum(k, i), solutions.cursum(k, 1)) << i;
      for (int c = 1; c <= 3; ++c) EXPECT_EQ(vecmats.cbs(c, k, i), vecmats.cbs(c, k, 1)) << i;
    }
    EXPECT_EQ(setupa4.njb(i), 1);
  }
}

TEST_F(TwinContacts, CopyStopsForGoodOnceStatesDiffer) {
  axialbearing();
  kelb1::kelb1();
  // Ball 5 moves out by a relative 2e-6: the pairing ends in this evaluation; balls 2..4 are
  // still copied, balls 5..9 computed with their own curvature.
  place(5, sh, rp * (1 + 2e-6), constants.tpi * 4 / 9);
  kelb1::kelb1();
  EXPECT_EQ(setupa4.ib, 9);
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(setupa4.njb(i), 0);
    EXPECT_EQ(setupa4.sx(i), 1.0);
  }
  EXPECT_EQ(solutions.conload(1, 2), solutions.conload(1, 1));
  EXPECT_EQ(solutions.conload(1, 4), solutions.conload(1, 1));
  EXPECT_NE(solutions.conload(1, 6), solutions.conload(1, 1));
  // Back to equal states: every ball stays computed.
  place(5, sh, rp, constants.tpi * 4 / 9);
  kelb1::kelb1();
  for (int i = 2; i <= 9; ++i) EXPECT_NE(solutions.conload(1, i), solutions.conload(1, 1)) << i;
  EXPECT_NEAR(solutions.conload(1, 2), solutions.conload(1, 9), 1e-9 * solutions.conload(1, 2));
}

}  // namespace

namespace {

// A derivative evaluation of a radially loaded ball bearing: the balls of the load zone
// carry load on both races, the balls opposite to it none.
TEST_F(TwinContacts, RadialLoadZone) {
  ballbearing(9, 0.52);
  setupb1.initb1 = 1;
  const double u = 2e-3;
  for (int i = 1; i <= 9; ++i) {
    const double th = constants.tpi * (i - 1) / 9;
    place(i, 0.0, rp + 0.5 * u * std::cos(th), th);
  }
  genvecs.x(race(2) + 3) = u;  // inner race towards ball 1 (azimuth 0 lies along +z)
  kelb1::kelb1();
  for (int i = 1; i <= 9; ++i) {
    const double c = std::cos(constants.tpi * (i - 1) / 9);
    for (int k = 1; k <= 2; ++k) {
      if (c > 0.05) {
        EXPECT_GT(solutions.conload(k, i), 0.0) << i << " " << k;
        EXPECT_NEAR(solutions.condef(k, i), 0.5 * u * c, 2e-3 * u) << i << " " << k;
      } else {
        EXPECT_EQ(solutions.conload(k, i), 0.0) << i << " " << k;
      }
    }
  }
  EXPECT_GT(solutions.conload(1, 1), solutions.conload(1, 2));  // heaviest at the load line
}

}  // namespace
