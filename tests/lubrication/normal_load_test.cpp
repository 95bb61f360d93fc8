// Contact forces handed to the equations of motion without traction: each loaded race
// contact pushes the element along its contact normal and the race the opposite way.
#include <gtest/gtest.h>

#include <cmath>

#include "lubrication/lubrication.h"
#include "services/mat3.h"
#include "state/brggeom.h"
#include "state/revecs.h"
#include "state/setupb1.h"
#include "state/solutions.h"
#include "state/vecmats.h"
#include "support/fixture.h"

namespace {

class NormalLoads : public kt::StateTest {};

// Contact frame of slot k turned by angle a about the azimuth frame's first axis.
void frame(int k, int i, double a) {
  m3::r1(std::sin(a), std::cos(a), vecmats.tacs.at(1, 1, k, i));
}

TEST_F(NormalLoads, LoadsOfEverySlotActAlongTheirNormals) {
  brggeom.nre = 3;
  brggeom.nrace = 4;
  revecs.ire = 2;
  const double q[5] = {0, 2.0, 3.0, 1.0, 0.0};  // slot 4 unloaded
  const double ang[5] = {0, 0.0, 3.141592653589793, 0.5, 0.2};
  for (int k = 1; k <= 4; ++k) {
    solutions.conload(k, 2) = q[k];
    frame(k, 2, ang[k]);
  }
  kel::FArray<double, 3> bfor, bmom;
  kel::FArray<double, 3, 2> rfor, rmom;
  keld1(bfor, bmom, rfor, rmom);
  // Axis 3 of a frame turned by a about axis 1 is (0, -sin a, cos a) in the azimuth frame.
  auto normal = [&](int k, int c) {
    return c == 1 ? 0.0 : c == 2 ? -std::sin(ang[k]) : std::cos(ang[k]);
  };
  for (int c = 1; c <= 3; ++c) {
    const double f1 = -q[1] * normal(1, c) - q[3] * normal(3, c);
    const double f2 = -q[2] * normal(2, c);
    EXPECT_NEAR(bfor(c), f1 + f2, 1e-15) << c;
    EXPECT_NEAR(rfor(c, 1), -f1, 1e-15) << c;
    EXPECT_NEAR(rfor(c, 2), -f2, 1e-15) << c;
    EXPECT_EQ(bmom(c), 0.0);
    EXPECT_EQ(setupb1.bfors(c, 2), bfor(c));
    EXPECT_EQ(setupb1.rfors(c, 1, 2), rfor(c, 1));
  }
  // A ball squeezed between an outer race above and an inner race below is pushed inwards
  // by the outer race (-radial) and outwards by the inner one.
  EXPECT_NEAR(bfor(3), -2.0 - std::cos(0.5) * 1.0 + 3.0, 1e-15);
}

// The force at the contact centre turns the race about its mass centre (arm x force on the
// race) and leaves a ball, whose normal passes through its centre, without a moment.
TEST_F(NormalLoads, MomentsOfTheNormalLoadAboutBothMassCentres) {
  brggeom.nre = 1;
  brggeom.nrace = 2;
  revecs.ire = 1;
  solutions.conload(1, 1) = 2.0;
  frame(1, 1, 0.3);
  const double cb[3] = {0.0, 0.0, 1.0}, cr[3] = {0.5, 0.25, 2.0};
  for (int c = 1; c <= 3; ++c) {
    vecmats.cbs(c, 1, 1) = cb[c - 1];
    vecmats.crs(c, 1, 1) = cr[c - 1];
  }
  kel::FArray<double, 3> bfor, bmom;
  kel::FArray<double, 3, 2> rfor, rmom;
  keld1(bfor, bmom, rfor, rmom);
  // In the contact frame the race takes (0, 0, 2) at cr: moment cr x (0, 0, 2) = (0.5, -1, 0).
  const double mc[3] = {0.5, -1.0, 0.0};
  double expect[3];
  m3::mtv(vecmats.tacs.at(1, 1, 1, 1), mc, expect);
  for (int c = 1; c <= 3; ++c) {
    EXPECT_NEAR(rmom(c, 1), expect[c - 1], 1e-15) << c;
    EXPECT_NEAR(bmom(c), 0.0, 1e-15) << c;
    EXPECT_EQ(rmom(c, 2), 0.0);
    EXPECT_EQ(setupb1.rmoms(c, 1, 1), rmom(c, 1));
  }
}

}  // namespace
