// A lubricant law that a trial state of a time step takes outside its range: the step is
// retried shorter, by either integrator, and the run stops with the law's report only where
// the step cannot be shortened, so that the state the run keeps is itself outside the range.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/integrators.h"
#include "io/file_units.h"
#include "io/stop.h"
#include "lubrication/lubrication.h"
#include "ode_support.h"
#include "services/hooks.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/options.h"
#include "state/tracprop.h"
#include "support/fixture.h"

namespace {

// PAO-600 by its Yasutomi-Bair law at zero pressure, which holds above its singular temperature
// ytg0 - yc2 = 273.15 - 93.21 - 55.47 K, about 124.5 K.
constexpr double singular = 273.1499938964844 - 93.21 - 55.47;

// The smooth test equations, with the lubricant evaluated at a temperature that falls with
// the time: 400 - 1000 t K, below the singular temperature after t = 0.2755.
void lubricated_rhs() {
  odet::smooth_rhs();
  tracprop.currtemp = 400.0 - 1000.0 * genvecs.x(1);
  tracprop.currpres = 0.0;
  keld7();
}
constexpr double t_limit = (400.0 - singular) / 1000.0;

class TrialStates : public kt::DirTest {
 protected:
  void SetUp() override {
    kt::DirTest::SetUp();
    options.kunit = 1;
    tracprop.ktrac = 15;
    tracprop.initprop = 0;
    tracprop.currtemp = 400.0;
    keld7();
    hooks::kelb1 = lubricated_rhs;
    fio::open(3, "PRINT.txt", fio::Status::replace);
  }
  // History at t = -9h .. 0 from the exact solution (for the Adams method) and the state at t0.
  static void start(double t0, double h) {
    for (int k = 1; k <= 10; ++k) {
      const double t = t0 + (k - 10) * h;
      odet::set_exact(t);
      genvecs.ts(k) = t;
      for (int i = 1; i <= 3; ++i) genvecs.yt(i, k) = genvecs.y(i);
    }
    odet::set_exact(t0);
    tracprop.currtemp = 400.0;
  }
  static std::vector<std::string> report() {
    fio::close(3);
    return kt::read_lines("PRINT.txt");
  }
};

struct Method {
  const char* name;
  int intmet;
  void (*step)();
};
const Method methods[] = {{"Runge-Kutta-Fehlberg 4(5)", 4, kelg1::kelg1},
                          {"Adams order 4", 14, kelg2::kelg2}};

// A long first step whose stages pass the singular temperature: retried shorter until every
// stage is inside the law's range, without a report; the step taken is a whole one.
TEST_F(TrialStates, StepIntoTheSingularTemperatureIsRetriedShorter) {
  for (const Method& m : methods) {
    genvecs.intmet = m.intmet;
    genvecs.stpmin = 1e-9;
    genvecs.stpmax = 1.0;
    genvecs.currstp = 1.0;
    genvecs.tol = 1e-4;
    genvecs.initg1 = genvecs.initg2 = 0;
    genvecs.currmaxerr = 0.0;
    start(0.0, 0.01);
    m.step();
    EXPECT_EQ(errors.ierind, 0) << m.name;
    EXPECT_LT(genvecs.currstp, t_limit) << m.name;
    EXPECT_NEAR(genvecs.x(1), genvecs.currstp, 1e-15) << m.name;
    EXPECT_NEAR(genvecs.x(2), odet::exact2(genvecs.x(1)), 1e-3) << m.name;
    EXPECT_NEAR(genvecs.x(3), odet::exact3(genvecs.x(1)), 1e-3) << m.name;
  }
  EXPECT_TRUE(report().empty());
}

// Where the step cannot be shortened enough (its smallest step reaches past the singular
// temperature), the law stops the run with its report: lubricant, temperature and pressure.
TEST_F(TrialStates, StateThatCannotAvoidTheSingularTemperatureStops) {
  for (const Method& m : methods) {
    fio::open(3, "PRINT.txt", fio::Status::replace);
    genvecs.intmet = m.intmet;
    genvecs.stpmin = 0.02;
    genvecs.stpmax = 1.0;
    genvecs.currstp = 0.05;
    genvecs.tol = 1.0;
    genvecs.initg1 = genvecs.initg2 = 0;
    genvecs.currmaxerr = 0.0;
    start(0.27, 0.02);
    int status = 0;
    try {
      m.step();
    } catch (const RunStop& s) {
      status = s.status;
    }
    EXPECT_EQ(status, 1) << m.name;
    const auto lines = report();
    ASSERT_GE(lines.size(), 6u) << m.name;
    EXPECT_EQ(lines[1], "     Execution terminating in Keld7: lubricant viscosity law is singular");
    EXPECT_EQ(lines[2], "     Lubricant kTrac = 15, PAO-600, Yasutomi-Bair Model");
    EXPECT_EQ(lines[3].substr(0, 19), "     Temperature (K");
    EXPECT_EQ(lines[5], "     at the pressure (Pa) = 0.00000E+00");
  }
}

}  // namespace
