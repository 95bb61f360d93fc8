// The set-up after the input reader on the sample input of every bearing type: the run goes
// on, the model is dimensionless and finite, and the equation count fits the bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "input/input.h"
#include "input/input_support.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/genvecs.h"
#include "state/vecmats.h"

namespace {

class SetupSamples : public kt::DirTest {};

TEST_F(SetupSamples, EveryBearingTypeSetsUpAFiniteModel) {
  for (const std::string name : {"ball", "cylindrical", "spherical", "tapered", "sphtapered"}) {
    reset_state();
    const int status = kti::read_and_set_up(kti::join(kti::sample(name)));
    ASSERT_EQ(status, 0) << name << "\n" << kt::read_file("PRINT.txt");
    const auto& g = brggeom;
    EXPECT_EQ(g.bredia, 2.0) << name;
    EXPECT_EQ(genvecs.neqns, 12 * (g.nre + g.ncseg) + 25) << name;
    for (int i = 1; i <= g.nre; ++i) {
      for (int m = 1; m <= 3; ++m)
        EXPECT_TRUE(std::isfinite(vecmats.regc(m, i))) << name << " " << i;
      EXPECT_TRUE(std::isfinite(g.rerad(i)) && g.rerad(i) > 0.5 && g.rerad(i) < 1.5) << name;
    }
    for (int m = 1; m <= 3; ++m) EXPECT_TRUE(std::isfinite(vecmats.racegc(m, 2))) << name;
    for (int n = 0; n < 8; ++n) EXPECT_TRUE(std::isfinite(g.racerad.data()[n])) << name;
    const auto text = kt::read_file("PRINT.txt");
    EXPECT_NE(text.find("RACE REFERENCE POSITION:"), std::string::npos) << name;
  }
}

}  // namespace
