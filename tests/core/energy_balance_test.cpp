// Energy balance of the derivative routine on the examples: every interaction load is internal
// to the bearing, so the power it delivers to the bodies is the power its contacts and the
// medium dissipate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "state/brggeom.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/options.h"
#include "state/revecs.h"
#include "state/setupd1.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/tracprop.h"
#include "state/vecmats.h"
#include "support/energy_account.h"
#include "support/fixture.h"
#include "support/started_bearing.h"

namespace {

class EnergyBalance : public kt::DirTest {
 protected:
  // An example by its name, or an input by its path in the source tree.
  void start(const std::string& name) {
    const std::string path = name.find('/') == std::string::npos ? "/examples/" + name + "/DATA.txt"
                                                                 : "/" + name;
    kt::write_file("DATA.txt", kt::read_file(std::string(KEL_SOURCE_DIR) + path));
    kt::start_bearing();
  }
  // The start state disturbed: the cage pushed along y by push pocket clearances and moving
  // along z, every element moving axially and radially, tilted, skewed and whirling.
  static void perturb(double push, double tilt, double skew) {
    const int cg = statevec::cage(1);
    genvecs.x(cg + 2) += push * brggeom.bpoccls(1, 1);
    if (push != 0.0) genvecs.x(cg + 5) += 2e-3;
    for (int i = 1; i <= brggeom.nre; ++i) {
      const int k = statevec::element(i);
      genvecs.x(k + 4) += 1e-3 * std::sin(1.0 * i);
      genvecs.x(k + 5) += 1e-3 * std::cos(2.0 * i);
      genvecs.x(k + 8) += tilt * std::sin(3.0 * i);
      genvecs.x(k + 9) += skew * std::cos(5.0 * i);
      genvecs.x(k + 11) += 0.05 * std::sin(7.0 * i);
      genvecs.x(k + 12) += 0.05 * std::cos(7.0 * i);
    }
  }
  // Churning off, its powers of the last evaluation cleared.
  static void nochurning() {
    options.kchrn = 0;
    solutions.recdloss.fill(0.0);
    solutions.cagecdloss.fill(0.0);
  }
  enum Kind { none = -1, race, pocket, land, flange };
  // Every traction law but the one of contacts of kind only set to a zero coefficient.
  static void frictiononly(int only) {
    if (only != race) {
      tracprop.ktrac = 0;
      tracprop.reracecoeff.fill(0.0);
    }
    if (only != pocket) tracprop.recagecoeff.fill(0.0);
    if (only != land) tracprop.cageracecoeff.fill(0.0);
    if (only != flange) tracprop.reflngcoeff.fill(0.0);
    tracprop.rerecoeff.fill(0.0);
    setupd1.initd1 = 0;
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
// from them the power they add to the loss. (What is left: the spin moments are taken at the
// spin relative to the element's orbit, and react on a cage that turns at its own speed.)
// Without a cage each roller's medium goes round with the roller's own orbit.
TEST_F(EnergyBalance, ChurningTakesThePowerItDissipates) {
  for (std::string name : {"ball", "cylindrical", "spherical", "tapered", "spherical-tapered",
                           "tests/input/data/spherical-churn.txt"}) {
    reset_state();
    kelto::reset_flags();
    start(name);
    ASSERT_GT(options.kchrn, 0) << name;
    const auto on = kt::energy_account();
    nochurning();
    kelb1::kelb1();
    const auto off = kt::energy_account();
    const double loss = on.loss() - off.loss(), taken = on.bodies() - off.bodies();
    EXPECT_NEAR(-taken, loss, 1e-5 * loss) << name;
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

// Each kind of friction on its own, at a perturbed start state (cage pushed into its pockets,
// elements moving, tilting, skewing and whirling): what it adds to the power the loads deliver
// to all bodies is minus what it adds to the power loss.
TEST_F(EnergyBalance, EachFrictionTakesThePowerItDissipates) {
  const struct {
    std::string name;
    double push;  // cage displacement, in pocket clearances
    double tilt;  // element tilt and skew
  } cases[] = {{"ball", 1.2, 0.02},
               {"cylindrical", 1.2, 0.02},
               {"spherical", 1.2, 0.02},
               {"tapered", 1.2, 0.02},
               {"spherical-tapered", 1.2, 0.002}};
  for (const auto& c : cases) {
    reset_state();
    kelto::reset_flags();
    start(c.name);
    perturb(c.push, c.tilt, c.tilt);
    nochurning();
    const auto lubricated = tracprop;
    // Unloaded rollers are placed by the first evaluation: the accounts start from there.
    kelb1::kelb1();
    errors.ierind = 0;
    const auto placed = genvecs.x;
    // The account with the friction of one kind only, or of none.
    auto account = [&](int only) {
      genvecs.x = placed;
      tracprop = lubricated;
      frictiononly(only);
      kelb1::kelb1();
      errors.ierind = 0;
      return kt::energy_account();
    };
    const auto dry = account(none);
    ASSERT_EQ(dry.loss(), 0.0) << c.name;
    int kinds = 0;
    for (int only : {race, pocket, land, flange}) {
      const auto a = account(only);
      const double loss = a.loss() - dry.loss(), taken = a.bodies() - dry.bodies();
      if (loss == 0.0) continue;
      ++kinds;
      EXPECT_NEAR(-taken, loss, 1e-6 * loss) << c.name << ", kind " << only;
    }
    EXPECT_GE(kinds, 2) << c.name;
  }
}

// Without friction and churning the loads can only store elastic energy: at a perturbed
// state (elements moving, skewing and whirling; for the ball also tilted and its cage pushed
// into the pockets) the power the loads deliver to all bodies is minus the sum over the
// contacts of load x rate of interference, the rate taken along the motion by central
// differences. A normal load whose line of action is not the one its interference implies
// would turn a body and break it.
TEST_F(EnergyBalance, FrictionlessLoadsWorkOnlyThroughTheirInterference) {
  const struct {
    std::string name;
    bool pockets;  // cage pushed into the pockets, elements tilted
  } cases[] = {{"ball", true},
               {"cylindrical", false},
               {"spherical", false},
               {"tapered", false},
               {"spherical-tapered", false}};
  for (const auto& c : cases) {
    reset_state();
    kelto::reset_flags();
    start(c.name);
    nochurning();
    frictiononly(none);
    perturb(c.pockets ? 0.9 : 0.0, c.pockets ? 0.01 : 0.0, 0.01);
    kelb1::kelb1();
    errors.ierind = 0;
    const auto a = kt::energy_account();
    ASSERT_EQ(a.loss(), 0.0) << c.name;
    const auto s0 = solutions;
    const int n = genvecs.neqns;
    std::vector<double> x0(n + 1), y0(n + 1);
    for (int j = 1; j <= n; ++j) x0[j] = genvecs.x(j), y0[j] = genvecs.y(j);
    const double eps = 1e-6;
    auto at = [&](double t) {
      for (int j = 1; j <= n; ++j) genvecs.x(j) = x0[j] + t * y0[j];
      kelb1::kelb1();
      errors.ierind = 0;
      return solutions;
    };
    const auto sp = at(eps);
    const auto sm = at(-eps);
    // Load x rate of interference of every contact, and the sum of their magnitudes.
    double rate = 0.0, size = 0.0;
    auto add = [&](double load, double plus, double minus) {
      const double r = load * (plus - minus) / (2.0 * eps);
      rate += r;
      size += std::fabs(r);
    };
    for (int i = 1; i <= brggeom.nre; ++i) {
      for (int k = 1; k <= brggeom.nrace; ++k) {
        if (brggeom.kcontype(k, i) < 1) {
          if (s0.conload(k, i) > 0.0) add(s0.conload(k, i), sp.condef(k, i), sm.condef(k, i));
        } else {
          for (int g = 1; g <= revecs.ngrid; ++g)
            add(revecs.wgl(g) * s0.conwidtha(k, i) * s0.conloaddis(g, k, i), sp.condefdis(g, k, i),
                sm.condefdis(g, k, i));
        }
      }
      if (brggeom.kbrg > 1)
        for (int f = 1; f <= 4; ++f)
          if (s0.flngforce(f, i) > 0.0)
            add(s0.flngforce(f, i), -sp.flngdef(f, i), -sm.flngdef(f, i));
    }
    for (int p = 1; p <= brggeom.npoc(1); ++p)
      for (int j = 1; j <= brggeom.npocsur(p, 1); ++j)
        if (s0.pocforce(j, p, 1) > 0.0)
          add(s0.pocforce(j, p, 1), -sp.pocdef(j, p, 1), -sm.pocdef(j, p, 1));
    ASSERT_GT(size, 0.0) << c.name;
    EXPECT_NEAR(a.bodies(), -rate, 1e-4 * size) << c.name;
  }
}

}  // namespace
