// A pocket guide-surface record gives one face of a pair; the set-up makes the other its mirror
// image across the middle plane of the pocket (pocket axis 2 reversed), whatever the three
// angles that lean, turn and tilt the face.
#include <gtest/gtest.h>

#include <string>

#include "input_support.h"
#include "state/brggeom.h"

namespace {

class PocketFacePairs : public kt::DirTest {};

double el(const double* m, int i, int j) { return m[(j - 1) * 3 + (i - 1)]; }

TEST_F(PocketFacePairs, SecondFaceIsTheMirrorImageOfTheFirst) {
  // Angles of the tapered sample's second pair (deg): leaned about the roller axis, turned in
  // the face's own plane, tilted towards the roller axis, and all three.
  const char* angles[] = {"25.0  0.0  0.0", "25.0  10.0  0.0", "0.0  10.0  0.0", "25.0  0.0  -3.0",
                          "-20.0  6.0  2.0"};
  for (const char* a : angles) {
    SCOPED_TRACE(a);
    fio::close_all(true);
    reset_state();
    kelto::reset_flags();
    auto lines = kti::sample("tapered");
    kti::set(lines, "POCGS2",
             std::string("POCGS2    ") + a + "  0.0  3.498E-3  0.490E-3  8.0E-3  1.0E-3");
    ASSERT_EQ(kti::read_and_set_up(kti::join(lines)), 0);
    const auto& g = brggeom;
    const double* p = g.poctogs.at(1, 1, 3, 1, 1);
    const double* q = g.poctogs.at(1, 1, 4, 1, 1);
    // Mirror of a row (a direction in pocket coordinates): its axis-2 component reversed. The
    // face's axis 1 and its normal are mirrored; its axis 3 runs the other way as well, which
    // keeps the mirrored frame right-handed.
    const double sign[3] = {1.0, 1.0, -1.0};
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        EXPECT_NEAR(el(q, i, j), sign[i - 1] * (j == 2 ? -1.0 : 1.0) * el(p, i, j), 1e-12)
            << i << j;
    EXPECT_EQ(g.pocgscen(1, 4, 1, 1), g.pocgscen(1, 3, 1, 1));
    EXPECT_EQ(g.pocgscen(2, 4, 1, 1), -g.pocgscen(2, 3, 1, 1));
    EXPECT_EQ(g.pocgscen(3, 4, 1, 1), g.pocgscen(3, 3, 1, 1));
  }
}

}  // namespace
