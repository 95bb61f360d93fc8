// Whole runs that start from the quasi-static equilibrium or from a restart file: the
// quasi-static-only run with its stiffness table, a restart that continues a run exactly,
// a truncated restart file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "input/input_support.h"
#include "support/fixture.h"

namespace {

using Lines = std::vector<std::string>;

class StartRuns : public kt::DirTest {
 protected:
  int run(const Lines& data) {
    kt::write_file("DATA.txt", kti::join(data));
    const int status = WEXITSTATUS(std::system((std::string(KEL_EXE) + " > screen.txt 2>&1").c_str()));
    screen_ = kt::read_file("screen.txt");
    return status;
  }
  // State values of "FINAL".
  static std::vector<double> final_state() { return kt::restart_state(); }
  std::string screen_;
};

// A radially loaded deep-groove ball bearing without clearance, at rest, solved only
// (negative run mode, no stiffness record: two speed points of the input speeds, 1 percent
// of the inner contact deflection of ball 1): the run ends with status 0 after the report of
// the quasi-static state and takes no time step. Hertz contacts of a bearing without
// clearance give F = K delta^1.5 whatever the load, so the radial stiffness is 1.5 Fr / delta.
// The race is centred axially, so only the radial stiffness is computed.
TEST_F(StartRuns, QuasiStaticRunPrintsTheStiffnessTable) {
  const double fr = 1000.0;
  Lines data = kti::sample("ball");
  kti::set(data, "REC1", "REC1 -1 0 0 0 0 0 5 1 0 1 0 10 1 5");
  kti::set(data, "REC3.3", "REC3.3 1 1 0 1 1 1 0 0 100 100 100 111 111 0");
  kti::set(data, "GEOM5A", "GEOM5A 7.938E-3 38.5E-3 0.0 0.0 0.52 0.52 45.0E-3 32.0E-3 0.0 0.0 0.1E-6 0.1E-6");
  kti::set(data, "LOAD9.1", "LOAD9.1 0.0 0.0 " + std::to_string(fr) + " 0.0 0.0 0.0");
  kti::set(data, "MOM9.1", "MOM9.1 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
  kti::set(data, "TEMPS", "TEMPS 293.15 293.15 293.15 293.15 293.15 293.15");
  kti::set(data, "GRAVITY", "GRAVITY 0.0 0.0 0.0");
  ASSERT_EQ(run(data), 0) << screen_;
  EXPECT_EQ(screen_.find(" Step #"), std::string::npos) << screen_;
  const Lines print = kt::read_lines("PRINT.txt");
  std::size_t h = 0;
  while (h < print.size() && print[h] != std::string(20, ' ') + "BEARING STIFFNESS COMPUTATIONS" + std::string(12, ' ') + "(KELTO 9.00)") ++h;
  ASSERT_LT(h + 12, print.size());
  EXPECT_EQ(print[h - 2], "\f");
  EXPECT_EQ(print[h + 3], std::string(20, ' ') + "Displacement Increment/IR Contact Deflection at RE #1  =  1.00000E-02");
  EXPECT_EQ(print[h + 6], "        Race Angular Velocities         Relative Race Displacements   Stiffness   Stiffness   Stiffness");
  EXPECT_EQ(print[h + 7], "              Outer       Inner           X           Y           Z          XX          YY          ZZ");
  EXPECT_EQ(print[h + 8], "              (rpm)       (rpm)         (m)         (m)         (m)       (N/m)       (N/m)       (N/m)");
  for (int p = 1; p <= 2; ++p) {
    const std::string& row = print[h + 9 + p];
    ASSERT_EQ(row.substr(0, 7), "    " + std::to_string(p) + ". ") << row;
    double v[8];
    for (int m = 0; m < 8; ++m) v[m] = std::stod(row.substr(7 + 12 * m, 12));
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v[1], 0.0);
    EXPECT_EQ(v[2], 0.0);  // axially centred
    EXPECT_EQ(v[5], 0.0);
    EXPECT_EQ(v[6], 0.0);
    ASSERT_GT(v[4], 0.0);
    // The secant over a displacement of 1 % of ball 1's deflection, about 0.5 % of the race
    // displacement, exceeds the tangent by 3/8 of that fraction.
    EXPECT_NEAR(v[7] * v[4] / fr, 1.5, 0.005) << row;
  }
}

// Run A, then run B continuing from A's "FINAL", at a fixed step: the state at the end equals
// that of one run of the combined length to the digits the file keeps. A cylindrical roller
// bearing: the equilibrium solver places its unloaded rollers during the run, with the race
// constraints of the input.
TEST_F(StartRuns, RestartContinuesARunExactly) {
  auto data = [](int kicopt, int steps) {
    Lines d = kti::sample("cylindrical");
    kti::set(d, "REC1", "REC1 0 0 0 " + std::to_string(kicopt) + " 0 0 5 1 0 1 0 " + std::to_string(steps) + " 1 5");
    kti::set(d, "REC2", "REC2 1.0E-7 1.0E-7 1.0E-7 1.0E10 1.0 0.0");
    kti::set(d, "REC3.3", "REC3.3 1 0 0 1 1 0 0 0 100 100 100 111 111 0");
    return d;
  };
  ASSERT_EQ(run(data(0, 12)), 0) << screen_;
  const std::vector<double> one = final_state();
  ASSERT_EQ(run(data(0, 6)), 0) << screen_;
  ASSERT_EQ(run(data(1, 6)), 0) << screen_;
  const std::vector<double> two = final_state();
  EXPECT_EQ(kt::read_lines("FINAL").at(0).substr(0, 8), "      12");
  ASSERT_EQ(one.size(), two.size());
  double scale = 0.0, diff = 0.0;
  for (std::size_t n = 0; n < one.size(); ++n) {
    scale = std::fmax(scale, std::fabs(one[n]));
    diff = std::fmax(diff, std::fabs(one[n] - two[n]));
  }
  EXPECT_GT(one[0], 0.0);
  EXPECT_LE(diff, 1e-14 * scale);
}

// A "FINAL" cut short stops a continued run with a message naming the file.
TEST_F(StartRuns, TruncatedRestartFileStops) {
  Lines d = kti::sample("ball");
  ASSERT_EQ(run(d), 0) << screen_;
  Lines f = kt::read_lines("FINAL");
  f.resize(3);
  kt::write_file("FINAL", kti::join(f));
  kti::set(d, "REC1", "REC1 0 0 0 1 0 0 5 1 0 1 0 10 1 5");
  EXPECT_EQ(run(d), 1);
  EXPECT_NE(screen_.find("restart file \"FINAL\""), std::string::npos) << screen_;
  EXPECT_NE(screen_.find("the file ends after 10 of the"), std::string::npos) << screen_;
}

}  // namespace

namespace {

// The example bearing at work, its inner race free in the loaded directions, runs a whole
// shaft revolution from its equilibrium without the step falling to its minimum.
TEST_F(StartRuns, ExampleRunsAShaftRevolution) {
  Lines d = kt::read_lines(std::string(KEL_SOURCE_DIR) + "/examples/ball/DATA.txt");
  // 10000 rpm: one revolution in 6 ms; reports only at the end.
  kti::set(d, "REC1", "REC1 0 1 0 0 0 0 100000 1000 0 1000 0 100000 1 5");
  kti::set(d, "REC2", "REC2 1.0E-3 1.0E-9 1.0E-2 6.0E-3 1.0E-4 0.0");
  ASSERT_EQ(run(d), 0) << screen_.substr(screen_.size() > 2000 ? screen_.size() - 2000 : 0);
  EXPECT_NE(screen_.find("Normal termination"), std::string::npos);
  EXPECT_EQ(screen_.find("Error Code"), std::string::npos);
  EXPECT_EQ(kt::read_file("PRINT.txt").find("Truncation limit"), std::string::npos);
}

}  // namespace

namespace {

// Every sample of the tests that can start from its equilibrium does so and runs its steps
// without any error report: the spherical sample's roller next to the load line sits at a
// contact angle near 1e-6 rad, where a contact angle rounded to zero kept its equilibrium from
// converging. The cylindrical sample leaves its race free axially, which the solver refuses
// with its message, and the spherical tapered sample has no guide flange: both stop by design.
TEST_F(StartRuns, SamplesStartFromTheirEquilibriumWithoutErrorReports) {
  for (const char* s : {"ball", "spherical", "tapered"}) {
    ASSERT_EQ(run(kti::sample(s)), 0) << s << screen_;
    const std::string print = kt::read_file("PRINT.txt");
    EXPECT_EQ(print.find("Encountered error code"), std::string::npos) << s;
    EXPECT_NE(screen_.find("Normal termination"), std::string::npos) << s;
    std::remove("FINAL");
  }
}

}  // namespace
