// Symmetric twin elements in the derivative routine: the significance limits of the state
// comparison, the copy of the partner's traction results, and the permanent switch-off.
#include <gtest/gtest.h>

#include "core/derivatives.h"
#include "dynamics_fixture.h"
#include "state/setupa4.h"

namespace {

using kelb1::work;

class TwinElements : public kt::DynamicsTest {
 protected:
  // Elements 1 and 2 at the same state, element 2 the twin of element 1. Element 2's stored
  // contact force holds a mark that only its own contact evaluation would overwrite.
  void pair(int kbrg) {
    model(kbrg, 2, 0);
    place(1, 0.1, 10.0, 0.0, 0.3);
    place(2, 0.1, 10.0, 3.0, 0.3);
    setupa4.njb(2) = 1;
    setupa4.ib = 1;
    setupa4.sx(1) = 2.0;
    setupb1.kload = 1;  // keeps the pairing through the first-call set-up
    for (int c = 1; c <= 3; ++c) setupb1.bfors(c, 2) = 7.0;
  }
  // Element 2 took the partner's force (azimuth-frame order axial, -tangential, radial into
  // axial, radial, -tangential) without evaluating its own contacts.
  bool copied() {
    return setupb1.bfors(1, 2) == 7.0 && work.reforce(1, 2) == setupb1.bfors(1, 1) &&
           work.reforce(2, 2) == setupb1.bfors(3, 1) && work.reforce(3, 2) == setupb1.bfors(2, 1);
  }
};

TEST_F(TwinElements, EqualStatesCopyThePartnersResults) {
  pair(1);
  kelb1::kelb1();
  EXPECT_TRUE(copied());
  EXPECT_EQ(work.reforce(1, 1), 0.0);  // the partner itself is computed
  EXPECT_EQ(setupa4.njb(2), 1);
}

TEST_F(TwinElements, SignificanceLimits) {
  struct Case {
    int kbrg;
    int entry;       // state entry compared
    double own;      // value of the dependent element 2
    double partner;  // value of its partner, element 1
    bool same;
  };
  const Case cases[] = {
      {1, 2, 10.0 * (1 + 0.99e-6), 10.0, true},  // radius within the relative limit
      {1, 2, 10.0 * (1 + 1.1e-6), 10.0, false},  // radius beyond it
      {1, 1, 0.0, 0.9e-10, true},                // own value 0: absolute limit 1e-10
      {1, 1, 0.0, 1.1e-10, false},
      {1, 1, 0.9e-10, 0.0, false},  // partner 0: relative to the own value
      {1, 8, 0.01, 0.0, true},      // ball: tilt angles not compared
      {3, 8, 0.01, 0.0, false},     // roller: they are
      {1, 12, 0.5, 0.0, false},     // angular velocity
      {1, 4, 0.5, 0.0, false},      // axial velocity
  };
  for (const auto& c : cases) {
    reset_state();
    pair(c.kbrg);
    genvecs.x(el(2) + c.entry) = c.own;
    genvecs.x(el(1) + c.entry) = c.partner;
    kelb1::kelb1();
    EXPECT_EQ(copied(), c.same) << c.kbrg << " " << c.entry << " " << c.own;
    if (!c.same) {
      // Switched off for the rest of the run: every element independent with weight 1.
      EXPECT_EQ(setupa4.njb(2), 0);
      EXPECT_EQ(setupa4.ib, 2);
      EXPECT_EQ(setupa4.sx(1), 1.0);
      genvecs.x(el(2) + c.entry) = c.partner;
      kelb1::kelb1();
      EXPECT_FALSE(copied());
    }
  }
}

}  // namespace
