// Thermal runs of the example bearing: the heat balance after every output step converges in
// a few updates, balances the heat generated against the heat carried away, feeds the new
// temperatures to the geometry and the churning medium, re-evaluates the derivatives with the
// inner race and the balls in quasi-static balance, and gives the same temperatures in
// inch-pound units; a ball bearing run up from rest settles to the steady rise of rolling.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/kelto.h"
#include "input/input_support.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupf2.h"
#include "state/setuph1.h"
#include "state/solutions.h"
#include "state/vecmats.h"
#include "support/fixture.h"

namespace {

using Lines = std::vector<std::string>;

struct Update {
  int mstpth;
  double coolant, race1, race2, total, tol, te, th, ts, tc, tin, tex;
  double race[3];  // applied load plus the contact forces on the inner race (N)
  double element;  // largest axial force left on a ball by its two contacts (N)
};

// Balance of the inner race and of every ball after the re-evaluation of the derivatives,
// which solves them quasi-statically: the applied load against the contact forces of the balls
// on the race (normal load Q along the contact angle, at the ball's azimuth), and for every
// ball the axial components of its two contact loads.
void balances(Update& u) {
  const auto& s = solutions;
  const int k = options.kraceeq;
  for (int c = 0; c < 3; ++c) u.race[c] = opcond.appload(c + 1);
  u.element = 0.0;
  for (int i = 1; i <= brggeom.nre; ++i) {
    const double th = vecmats.regc(3, i), q = s.conload(k, i), a = s.conang(k, 1, i);
    u.race[0] += q * std::sin(a);
    u.race[1] -= std::sin(th) * q * std::cos(a);
    u.race[2] += std::cos(th) * q * std::cos(a);
    const double ax = s.conload(1, i) * std::sin(s.conang(1, 1, i)) + q * std::sin(a);
    u.element = std::fmax(u.element, std::fabs(ax) * constants.sforce);
  }
  for (double& f : u.race) f *= constants.sforce;
}
std::vector<Update> updates;
bool placed = false;  // the balances of the state the next step starts from

class ThermalRun : public kt::DirTest {
 protected:
  int run(const Lines& data) {
    updates.clear();
    hooks::kela3 = [](int&, int&, int&, int&) {
      const auto& s = solutions;
      const auto& o = opcond;
      if (setuph1.mstpth > (updates.empty() ? 0 : updates.back().mstpth)) {
        if (placed) kelto::thermalrestart();
        updates.push_back({setuph1.mstpth,
                           s.heatfluxcoolant,
                           s.heatfluxrace(1),
                           s.heatfluxrace(2),
                           s.totavepowerloss,
                           s.tolheatfluxcoolant,
                           o.retemp(1),
                           o.hsngtemp,
                           o.shfttemp,
                           o.cagetemp(1),
                           o.ctempin,
                           o.ctempex,
                           {0.0, 0.0, 0.0},
                           0.0});
        balances(updates.back());
      }
    };
    return kti::run_program(data, screen_);
  }
  // ball-curve.txt with the thermal option: water coolant, computed coefficients, base node
  // kbasetemp at 323.15 K, geometry and materials updated after every heat balance, oil
  // churning the elements and cage.
  static Lines thermal(int maxstps, int kbasetemp, const std::string& flow = "1.0E-5") {
    Lines data = kti::sample("ball-curve");
    kti::set(data, "REC1",
             "REC1      0  1  0  0  0  0  100  1  0  1  1  " + std::to_string(maxstps) + "  1  5");
    kti::insert_after(data, "VARIATION",
                      "REC2.4    14  " + std::to_string(kbasetemp) + "  0  1  1");
    kti::insert_after(data, "CAGE1", "THERMAL   323.15  " + flow + "  0.0  0.0  0.0  0.0  0.0");
    kti::set(data, "REC3.3", "REC3.3    0  0  0  1  1  1  0  2  100  100  100  111  111  0");
    kti::insert_after(data, "CAGERACE", "CHURN     870.0  0.02");
    return data;
  }
  std::string screen_;
};

// Every output step closes a window and makes a heat balance. The first analysis reports a
// relative change of 1; the second follows the losses at the temperatures of the first (the
// whole window runs at them: a change of a few percent); from the third on the heat carried
// by the coolant changes by less than 0.1 % per update, and at every update the heat generated over
// the window leaves through the coolant and the races (the churning share is that of the last
// evaluation, the total the window mean: 1e-3 covers the difference over one step).
TEST_F(ThermalRun, ExampleConvergesAndBalancesItsHeat) {
  ASSERT_EQ(run(thermal(20, 0)), 0) << screen_;
  ASSERT_EQ(updates.size(), 20u);
  EXPECT_EQ(updates[0].tol, 1.0);
  EXPECT_LT(updates[1].tol, 5e-2);
  for (std::size_t n = 2; n < updates.size(); ++n) EXPECT_LT(updates[n].tol, 1e-3) << n;
  for (const auto& u : updates) {
    ASSERT_GT(u.total, 0.0);
    EXPECT_NEAR(u.coolant + u.race1 + u.race2, u.total, 1e-3 * u.total) << u.mstpth;
    for (double t : {u.te, u.th, u.ts, u.tc, u.tin, u.tex}) EXPECT_TRUE(std::isfinite(t));
    // The housing is the base node; the coolant warms on its way through.
    EXPECT_NEAR(u.th, 323.15, 1e-9);
    EXPECT_GT(u.tex, u.tin);
  }
}

// After every heat balance the step that follows starts from the state evaluated with the
// inner race placed by the quasi-static solution under the run's element speeds (the balls
// orbit as in the run, so their centrifugal loads hold them against the outer race). The race
// comes to rest under the applied 500 N axial and 1000 N radial load, and every ball to rest
// between its two contacts, with the new temperatures and operating geometry of each update.
// (The report after the balance describes the state the run reached; the balance of the placed
// state is taken here, at once after that report.)
TEST_F(ThermalRun, ReevaluationBalancesRaceAndBalls) {
  placed = true;
  const int status = run(thermal(6, 3, "1.0E-4"));
  placed = false;
  ASSERT_EQ(status, 0) << screen_;
  ASSERT_EQ(updates.size(), 6u);
  for (const auto& u : updates) {
    for (double f : u.race) EXPECT_NEAR(f, 0.0, 0.05) << u.mstpth;
    EXPECT_LT(u.element, 0.01) << u.mstpth;
  }
}

// With the coolant inlet as the base node the bearing warms above it; the new temperatures
// reach the elements, their contacts, the churning medium and, through the geometry update,
// the operating clearance, which a run without geometry updates keeps at its set-up value.
TEST_F(ThermalRun, NewTemperaturesReachGeometryAndMedium) {
  ASSERT_EQ(run(thermal(2, 3, "1.0E-4")), 0) << screen_;
  ASSERT_EQ(updates.size(), 2u);
  const Update& u = updates.back();
  EXPECT_NEAR(u.tin, 323.15, 1e-9);
  EXPECT_GT(u.te, u.tin + 0.1);
  EXPECT_EQ(opcond.retemp(9), u.te);
  EXPECT_EQ(solutions.contemp(2, 1, 1), u.te);
  EXPECT_EQ(setupf2.chrntemp, u.te);
  const double warm = opcond.opintcls;

  Lines fixed = thermal(2, 3, "1.0E-4");
  kti::set(fixed, "REC2.4", "REC2.4    14  3  0  0  1");
  ASSERT_EQ(run(fixed), 0) << screen_;
  const double cold = opcond.opintcls;
  EXPECT_NE(warm, cold);
}

// The example and its thermal records written in inch-pound units (lengths in inches, forces in
// lbf, temperatures in R, the curve's speed terms per in/s, the churning oil in lbm/in^3 and
// psi s, the coolant flow in in^3/s) heats up exactly as in SI: over two heat balances whose
// coolant properties differ between inlet and exit, every temperature is 1.8 times the SI one
// and the coolant carries the same heat.
TEST_F(ThermalRun, SameTemperaturesInSIAndInchPound) {
  const double L = 1.0 / 0.0254, F = 1.0 / 4.4482216152605, T = 1.8;
  auto rec = [](const std::string& label, std::vector<double> v) {
    std::string line = label;
    char buf[40];
    for (double x : v) {
      std::snprintf(buf, sizeof buf, "  %.17g", x);
      line += buf;
    }
    return line;
  };
  Lines ip = thermal(2, 0);
  kti::set(ip, "REC3.2", "REC3.2    2  1  9  1  0  0  0  0  0  0  0  0");
  kti::set(ip, "BRGDIM",
           rec("BRGDIM", {0.025 * L, 0.052 * L, 0.0, 0.080 * L, 0.015 * L, 0.015 * L}));
  kti::set(ip, "GEOM5A",
           rec("GEOM5A", {7.938e-3 * L, 38.5e-3 * L, 0.0, 15.0e-6 * L, 0.52, 0.52, 45.0e-3 * L,
                          32.0e-3 * L, 0.0, 0.0, 0.1e-6 * L, 0.1e-6 * L}));
  kti::set(ip, "REC7.1",
           rec("REC7.1", {44.0e-3 * L, 33.0e-3 * L, 10.0e-3 * L, 0.5e-3 * L, 0.5e-3 * L, 0.2e-3 * L,
                          0.2e-3 * L, 0.0, 0.0}));
  kti::set(ip, "REC7.2.1", rec("REC7.2.1", {44.5e-3 * L, 4.0e-3 * L, 0.0, 0.4e-3 * L}));
  kti::set(ip, "AMBIENT", rec("AMBIENT", {293.15 * T, 0.0, 0.0, 180.0, 0.0, 0.0, 1.0}));
  kti::set(ip, "LOAD9.1", rec("LOAD9.1", {500.0 * F, 0.0, 1000.0 * F, 0.0, 0.0, 0.0}));
  kti::set(ip, "TEMPS", rec("TEMPS", std::vector<double>(6, 323.15 * T)));
  kti::set(ip, "CAGE1", rec("CAGE1", {1.0e-6 * L, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}));
  kti::set(ip, "THERMAL",
           rec("THERMAL", {323.15 * T, 1.0e-5 * L * L * L, 0.0, 0.0, 0.0, 0.0, 0.0}));
  kti::set(ip, "RERACE", rec("RERACE", {0.0, 5.0 / L, 0.0, 1.0e-2 * L}));
  kti::set(ip, "REPOCKET", rec("REPOCKET", {0.0, 10.0 / L, 0.0, 1.0e-2 * L, 1.0e-6 * L}));
  kti::set(ip, "CAGERACE", rec("CAGERACE", {0.0, 10.0 / L, 0.0, 1.0e-2 * L, 1.0e-6 * L}));
  kti::set(ip, "CHURN", rec("CHURN", {870.0 / 27679.9047102, 0.02 * 1.4503773773e-4}));
  kti::set(ip, "GRAVITY", rec("GRAVITY", {0.0, -9.80665 * L, 0.0}));

  ASSERT_EQ(run(thermal(2, 0)), 0) << screen_;
  const std::vector<Update> si = updates;
  const double wsi = constants.cqv;
  ASSERT_EQ(run(ip), 0) << screen_;
  const double wip = constants.cqv;
  ASSERT_EQ(updates.size(), 2u);
  ASSERT_EQ(si.size(), 2u);
  // Both runs start from the quasi-static equilibrium, whose Newton iterations stop at their
  // tolerances: the round-off of the unit conversions may end one a step earlier or later,
  // which leaves the two states a few parts in 1e9 apart.
  for (std::size_t n = 0; n < 2; ++n) {
    const Update &a = si[n], &b = updates[n];
    for (auto m : {&Update::te, &Update::th, &Update::ts, &Update::tc, &Update::tin, &Update::tex})
      EXPECT_NEAR(b.*m / T, a.*m, 1e-5) << n;
    // Watts to lbf in/s.
    EXPECT_NEAR(b.coolant * wip, a.coolant * wsi * 8.850745791327183,
                1e-6 * a.coolant * wsi * 8.850745791327183)
        << n;
  }
  EXPECT_GT(si[1].tex - si[1].tin, 1.0);
}

// A deep-groove ball bearing brought up from rest to 10000 rpm under a light thrust load, with
// water entering at 323.15 K and a heat balance every 2 ms: the slip of the run-up heats the
// elements by several kelvins, then the balance settles to the small steady rise of rolling
// (what remains is the ripple of the pocket impacts). Without churning every watt generated
// over a window leaves through the coolant and the two races.
TEST_F(ThermalRun, BallBearingFromRestSettles) {
  auto lines = kti::sample("ball");
  kti::set(lines, "REC1", "REC1      0  1  0  0  0  0  1000  2  0  1000  1  400  20  5");
  kti::set(lines, "REC2", "REC2      1.0E-7  1.0E-7  1.0E-4  1.0E10  1.0E-4  0.0");
  kti::insert_after(lines, "REC2", "CONSTR    1  1  1  0  0  0  1  1  1  1  1  1");
  kti::set(lines, "RERACE", "RERACE    0.0  0.5  0.0  0.1");
  kti::set(lines, "REPOCKET", "REPOCKET  0.0  0.5  0.0  0.2  1.0E-6");
  kti::set(lines, "CAGERACE", "CAGERACE  0.0  0.5  0.0  0.2  1.0E-6");
  kti::set(lines, "LOAD9.1", "LOAD9.1   200.0  0.0  0.0  0.0  0.0  0.0");
  kti::insert_after(lines, "VARIATION", "REC2.4    14  3  0  1  1");
  kti::insert_after(lines, "CAGE1", "THERMAL   323.15  1.0E-5  0.0  0.0  0.0  2.0E-3  2.0E-3");
  hooks::quasistaticstart = [] {};  // from rest: the no-load state of the set-up
  ASSERT_EQ(run(lines), 0) << screen_;
  const std::size_t n = updates.size();
  ASSERT_GE(n, 8u);
  for (const auto& u : updates) {
    EXPECT_NEAR(u.coolant + u.race1 + u.race2, u.total, 1e-9 * u.total) << u.mstpth;
    EXPECT_NEAR(u.tin, 323.15, 1e-9);
    EXPECT_GT(u.te, u.tex);
    EXPECT_GT(u.tex, u.tin);
  }
  EXPECT_GT(updates[0].te - updates[0].tin, 5.0);
  double lo = 1e300, hi = 0.0;
  for (std::size_t k = n - 4; k < n; ++k) {
    lo = std::fmin(lo, updates[k].te - updates[k].tin);
    hi = std::fmax(hi, updates[k].te - updates[k].tin);
  }
  EXPECT_GT(lo, 0.05);
  EXPECT_LT(hi, 1.0);
  EXPECT_LT(hi - lo, 0.1);
}

}  // namespace
