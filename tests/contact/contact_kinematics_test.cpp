// Sliding and rolling velocity at a contact, and the pocket-to-contact frame: pure sliding,
// rolling without slip, and the order of the two rotations.
#include "contact/contact_kinematics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "services/transformations.h"

namespace {

using V = kel::FArray<double, 3>;
using M = kel::FArray<double, 3, 3>;

TEST(ContactKinematics, BodiesWithoutRotationOnlySlide) {
  V ra{{0.1, -0.2, 0.3}}, rb{{-0.4, 0.5, 0.6}};
  V va{{1.0, 2.0, 3.0}}, vb{{0.5, -1.0, 4.0}}, w0;
  V s, r;
  kele6(ra, va, w0, rb, vb, w0, s, r);
  for (int c = 1; c <= 3; ++c) {
    EXPECT_DOUBLE_EQ(s(c), va(c) - vb(c));
    EXPECT_DOUBLE_EQ(r(c), 0.0);
  }
}

TEST(ContactKinematics, RollingWithoutSlipOnABodyAtRest) {
  // Element of radius 0.5 spinning about axis 3, contact point below its centre; the centre
  // moves at -w x r so the surface point is at rest on the race.
  V ra{{0.0, -0.5, 0.0}}, wa{{0.0, 0.0, 2.0}}, va{{-1.0, 0.0, 0.0}}, z;
  V s, r;
  kele6(ra, va, wa, z, z, z, s, r);
  for (int c = 1; c <= 3; ++c) EXPECT_NEAR(s(c), 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(r(1), 0.5);  // (w x r) / 2 = (1, 0, 0) / 2
  EXPECT_DOUBLE_EQ(r(2), 0.0);
  EXPECT_DOUBLE_EQ(r(3), 0.0);
}

TEST(ContactKinematics, RollingVelocityAddsBothSurfaceSpeeds) {
  // Two bodies turning the same way at the contact: the mean carries the plus sign.
  V ra{{0.0, 1.0, 0.0}}, rb{{0.0, -2.0, 0.0}}, wa{{0.0, 0.0, 1.0}}, wb{{0.0, 0.0, -0.5}}, z;
  V s, r;
  kele6(ra, z, wa, rb, z, wb, s, r);
  EXPECT_DOUBLE_EQ(r(1), -1.0);  // ((-1) + (-1)) / 2
  EXPECT_DOUBLE_EQ(s(1), 0.0);
}

TEST(ContactKinematics, ContactFrameTurnsAboutAxisThreeThenTheNewAxisOne) {
  const double p = 0.7, q = -0.4;
  M t, r1, r3, expect, mixed;
  kele9(p, 0.0, t);
  kelb2(0.0, 0.0, p, r3);
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(t.data()[k - 1], r3.data()[k - 1]);
  kele9(0.0, q, t);
  kelb2(q, 0.0, 0.0, r1);
  for (int k = 1; k <= 9; ++k) EXPECT_NEAR(t.data()[k - 1], r1.data()[k - 1], 1e-15);
  kele9(p, q, t);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      expect(i, j) = 0.0;
      for (int k = 1; k <= 3; ++k) expect(i, j) += r1(i, k) * r3(k, j);
    }
  kelb2(q, 0.0, p, mixed);
  double differs = 0.0;
  for (int k = 1; k <= 9; ++k) {
    EXPECT_NEAR(t.data()[k - 1], expect.data()[k - 1], 1e-15);
    differs = std::fmax(differs, std::fabs(t.data()[k - 1] - mixed.data()[k - 1]));
  }
  EXPECT_GT(differs, 0.1);  // not the single 1-2-3 matrix of the same angles
}

}  // namespace
