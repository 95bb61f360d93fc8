// Energy balance of the derivative routine on the examples: every interaction load is internal
// to the bearing, so the power it delivers to the bodies is the power its contacts and the
// medium dissipate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "state/errors.h"
#include "state/genvecs.h"
#include "state/options.h"
#include "state/solutions.h"
#include "support/energy_account.h"
#include "support/fixture.h"
#include "support/started_bearing.h"

namespace {

class EnergyBalance : public kt::DirTest {
 protected:
  void start(const std::string& name) {
    kt::write_file("DATA.txt",
                   kt::read_file(std::string(KEL_SOURCE_DIR) + "/examples/" + name + "/DATA.txt"));
    kt::start_bearing();
  }
};

// The kinetic energy of the rolling elements and the cage grows by the work of the loads on
// them: integrated with the steps of the state, to the order of the integration.
TEST_F(EnergyBalance, KineticEnergyGrowsByTheWorkOfTheLoads) {
  for (std::string name : {"ball", "cylindrical", "spherical", "tapered", "spherical-tapered"}) {
    reset_state();
    kelto::reset_flags();
    start(name);
    const int n = genvecs.neqns;
    const double h = 5e-4;  // well inside the contact periods of every example
    std::vector<double> x0(n + 1), acc(n + 1);
    const double e0 = kt::energy_account().kinetic;
    double work = 0.0, scale = 0.0;
    for (int step = 0; step < 40; ++step) {
      for (int e = 1; e <= n; ++e) x0[e] = genvecs.x(e), acc[e] = 0.0;
      const double w[4] = {1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 6};
      const double c[4] = {0.0, 0.5, 0.5, 1.0};
      for (int stage = 0; stage < 4; ++stage) {
        kelb1::kelb1();
        errors.ierind = 0;
        const auto a = kt::energy_account();
        work += w[stage] * h * (a.elements + a.cage + a.gravity);
        scale += w[stage] * h * (std::fabs(a.elements) + std::fabs(a.cage));
        for (int e = 1; e <= n; ++e) acc[e] += w[stage] * genvecs.y(e);
        if (stage < 3)
          for (int e = 1; e <= n; ++e) genvecs.x(e) = x0[e] + c[stage + 1] * h * genvecs.y(e);
      }
      for (int e = 1; e <= n; ++e) genvecs.x(e) = x0[e] + h * acc[e];
    }
    kelb1::kelb1();
    const double e1 = kt::energy_account().kinetic;
    EXPECT_NEAR(e1 - e0, work, 1e-6 * scale) << name;
  }
}

// The churning and drag of the medium, on their own: the loads they add to the bodies take
// from them the power they add to the loss. (What is left is the orbital drag taken at the
// pitch radius and the spin moments at the spin relative to the orbit, not to the cage.)
TEST_F(EnergyBalance, ChurningTakesThePowerItDissipates) {
  for (std::string name : {"ball", "cylindrical", "spherical", "tapered", "spherical-tapered"}) {
    reset_state();
    kelto::reset_flags();
    start(name);
    ASSERT_GT(options.kchrn, 0) << name;
    const auto on = kt::energy_account();
    options.kchrn = 0;
    solutions.recdloss.fill(0.0);
    solutions.cagecdloss.fill(0.0);
    kelb1::kelb1();
    const auto off = kt::energy_account();
    const double loss = on.loss() - off.loss(), taken = on.bodies() - off.bodies();
    EXPECT_NEAR(-taken, loss, 1e-3 * loss) << name;
  }
}

// Every interaction at the quasi-static start, where no contact closes or opens: the power the
// loads deliver to all bodies is minus the power loss.
TEST_F(EnergyBalance, LoadsDeliverWhatTheBearingDissipates) {
  for (std::string name : {"ball", "cylindrical", "spherical", "tapered", "spherical-tapered"}) {
    reset_state();
    kelto::reset_flags();
    start(name);
    const auto a = kt::energy_account();
    EXPECT_NEAR(-a.bodies(), a.loss(), 5e-3 * a.loss()) << name;
  }
}

}  // namespace
