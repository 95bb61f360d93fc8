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
    const int status = kt::run_program();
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
// the quasi-static state and takes no time step. Rigid rings and Hertz contacts without
// clearance: ball i at azimuth psi_i is pressed by delta cos(psi_i) (delta the race
// displacement) and carries Q_i = Qmax cos^1.5(psi_i), with Qmax = Fr / sum cos^2.5. Along the
// load the stiffness is 1.5 Fr / delta; across it 1.5 (Qmax / delta) sum cos^0.5 sin^2; axially
// (the race centred, held there) each ball's contact line turns by x / (A + delta_i), A the
// distance of the groove centres, so K_xx = sum Q_i / (A + delta cos(psi_i)).
TEST_F(StartRuns, QuasiStaticRunPrintsTheStiffnessTable) {
  const double fr = 1000.0;
  Lines data = kti::sample("ball");
  kti::set(data, "REC1", "REC1 -1 0 0 0 0 0 5 1 0 1 0 10 1 5");
  kti::set(data, "REC3.3", "REC3.3 1 1 0 1 1 1 0 0 100 100 100 111 111 0");
  kti::set(data, "GEOM5A",
           "GEOM5A 7.938E-3 38.5E-3 0.0 0.0 0.52 0.52 45.0E-3 32.0E-3 0.0 0.0 0.1E-6 0.1E-6");
  kti::set(data, "LOAD9.1", "LOAD9.1 0.0 0.0 " + std::to_string(fr) + " 0.0 0.0 0.0");
  kti::set(data, "MOM9.1", "MOM9.1 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
  kti::set(data, "TEMPS", "TEMPS 293.15 293.15 293.15 293.15 293.15 293.15");
  kti::set(data, "GRAVITY", "GRAVITY 0.0 0.0 0.0");
  ASSERT_EQ(run(data), 0) << screen_;
  EXPECT_EQ(screen_.find(" Step #"), std::string::npos) << screen_;
  const Lines print = kt::read_lines("PRINT.txt");
  std::size_t h = 0;
  while (h < print.size() && print[h] != std::string(20, ' ') + "BEARING STIFFNESS COMPUTATIONS" +
                                             std::string(12, ' ') + "(KELTO 9.00)")
    ++h;
  ASSERT_LT(h + 12, print.size());
  EXPECT_EQ(print[h - 2], "\f");
  EXPECT_EQ(print[h + 3],
            std::string(20, ' ') +
                "Displacement Increment/IR Contact Deflection at RE #1  =  1.00000E-02");
  EXPECT_EQ(print[h + 6],
            "        Race Angular Velocities         Relative Race Displacements   Stiffness   "
            "Stiffness   Stiffness");
  EXPECT_EQ(print[h + 7],
            "              Outer       Inner           X           Y           Z          XX       "
            "   YY          ZZ");
  EXPECT_EQ(print[h + 8],
            "              (rpm)       (rpm)         (m)         (m)         (m)       (N/m)       "
            "(N/m)       (N/m)");
  const int z = 9;
  const double pi = 3.141592653589793, a = (0.52 + 0.52 - 1.0) * 7.938e-3;
  double c25 = 0.0, across = 0.0;
  for (int i = 0; i < z; ++i) {
    const double c = std::cos(2.0 * pi * i / z), s = std::sin(2.0 * pi * i / z);
    if (c <= 0.0) continue;
    c25 += std::pow(c, 2.5);
    across += std::sqrt(c) * s * s;
  }
  for (int p = 1; p <= 2; ++p) {
    const std::string& row = print[h + 9 + p];
    ASSERT_EQ(row.substr(0, 7), "    " + std::to_string(p) + ". ") << row;
    double v[8];
    for (int m = 0; m < 8; ++m) v[m] = std::stod(row.substr(7 + 12 * m, 12));
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v[1], 0.0);
    EXPECT_EQ(v[2], 0.0);  // axially centred
    const double delta = v[4];
    ASSERT_GT(delta, 0.0);
    double axial = 0.0;
    for (int i = 0; i < z; ++i) {
      const double c = std::cos(2.0 * pi * i / z);
      if (c > 0.0) axial += fr / c25 * std::pow(c, 1.5) / (a + delta * c);
    }
    // Three printed digits; the secant over a displacement of 1 % of ball 1's deflection,
    // about 0.5 % of the race displacement, exceeds the tangent along the load by 3/8 of that
    // fraction, and the displacements across the load and axially are symmetric to first order.
    EXPECT_NEAR(v[5] / axial, 1.0, 0.005) << row;
    EXPECT_NEAR(v[6] / (1.5 * fr / c25 / delta * across), 1.0, 0.005) << row;
    EXPECT_NEAR(v[7] * delta / fr, 1.5, 0.005) << row;
  }
}

// The sample spherical bearing with 60 um of diametral clearance solved only: the default
// table's first point, at rest, has no solution (rollers on the edge of the loaded zone left
// unconverged), and its row says so; the point at the operating speeds follows, and the run
// prints the equilibrium at its loads and speeds and ends normally.
TEST_F(StartRuns, QuasiStaticRunWithAnUnsolvedTablePointPrintsTheEquilibrium) {
  Lines data = kti::sample("spherical");
  kti::set(data, "REC1", "REC1 -1 0 0 0 0 0 1 1 0 1 0 5 1 5");
  kti::set(data, "GEOM",
           "GEOM 11.0E-3 37.8E-3 10.0E-3 0.5E-3 0.5E-3 65.0E-3 60.0E-6 0.51 0.51 10.0 0.1E-6 "
           "0.1E-6");
  ASSERT_EQ(run(data), 0) << screen_;
  const Lines print = kt::read_lines("PRINT.txt");
  std::size_t h = 0;
  while (h < print.size() && print[h].find("BEARING STIFFNESS COMPUTATIONS") == std::string::npos)
    ++h;
  ASSERT_LT(h + 12, print.size());
  const std::string unsolved = "    1.    0.000E+00   0.000E+00  Not solved, error code ";
  EXPECT_EQ(print[h + 10].substr(0, unsolved.size()), unsolved) << print[h + 10];
  const std::string& row = print[h + 11];
  ASSERT_EQ(row.substr(0, 7), "    2. ") << row;
  EXPECT_EQ(std::stod(row.substr(19, 12)), 3000.0) << row;
  for (int m = 6; m <= 8; ++m) EXPECT_GT(std::stod(row.substr(7 + 12 * (m - 1), 12)), 0.0) << row;
  std::size_t r = h;
  while (r < print.size() && print[r] != "     2. Race and Cage Parameters") ++r;
  EXPECT_LT(r, print.size());
  for (const auto& l : print) EXPECT_EQ(l.find("Encountered error code"), std::string::npos) << l;
}

// Run A, then run B continuing from A's "FINAL", at a fixed step: the state at the end equals
// that of one run of the combined length to the digits the file keeps. A cylindrical roller
// bearing: the equilibrium solver places its unloaded rollers during the run, with the race
// constraints of the input.
TEST_F(StartRuns, RestartContinuesARunExactly) {
  auto data = [](int kicopt, int steps) {
    Lines d = kti::sample("cylindrical");
    kti::set(d, "REC1",
             "REC1 0 0 0 " + std::to_string(kicopt) + " 0 0 5 1 0 1 0 " + std::to_string(steps) +
                 " 1 5");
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

// A "FINAL" cut at a block boundary, or with two state lines swapped, stops a continued run
// with a message naming the file: a cut file is not taken for one of an earlier version
// (cut before its last step error, the run went on with other steps, in silence).
TEST_F(StartRuns, CutOrSwappedRestartFileStops) {
  Lines d = kti::sample("ball");
  ASSERT_EQ(run(d), 0) << screen_;
  const Lines written = kt::read_lines("FINAL");
  auto at = [&written](const char* label) {
    std::size_t k = 0;
    while (k < written.size() && written[k] != label) ++k;
    return k;
  };
  struct Case {
    const char* name;
    std::size_t keep;  // lines kept (0: all, lines 3 and 4 swapped)
    const char* message;
  } cases[] = {
      {"cut after the state", at("  ELEMENT TILTS"),
       "the file ends before the label \"ELEMENT TILTS\""},
      {"cut before the last step error", at("  LAST STEP ERROR"),
       "the file ends before the label \"LAST STEP ERROR\""},
      {"cut before the end", at("  END"), "the file ends before its last line \"END\""},
      {"state lines swapped", 0, "does not match the values of the file"},
  };
  kti::set(d, "REC1", "REC1 0 0 0 1 0 0 5 1 0 1 0 10 1 5");
  for (const auto& c : cases) {
    Lines f = written;
    if (c.keep > 0)
      f.resize(c.keep);
    else
      std::swap(f[2], f[3]);
    kt::write_file("FINAL", kti::join(f));
    EXPECT_EQ(run(d), 1) << c.name << screen_;
    EXPECT_NE(screen_.find("restart file \"FINAL\""), std::string::npos) << c.name << screen_;
    EXPECT_NE(screen_.find(c.message), std::string::npos) << c.name << screen_;
    EXPECT_EQ(screen_.find(" Step #"), std::string::npos) << c.name << screen_;
  }
}

// The "FINAL" of another bearing with the same numbers of elements and cage segments, here
// a larger pitch diameter: the run starts from its state, as it may be meant to, with a
// warning on the screen and in the report, counted on the screen.
TEST_F(StartRuns, AnotherBearingsRestartFileWarns) {
  Lines d = kti::sample("ball");
  ASSERT_EQ(run(d), 0) << screen_;
  kti::set(d, "REC1", "REC1 0 0 0 1 0 0 5 1 0 1 0 3 1 5");
  kti::set(d, "GEOM5A",
           "GEOM5A 7.938E-3 39.0E-3 0.0 15.0E-6 0.52 0.52 45.0E-3 32.0E-3 0.0 0.0 0.1E-6 0.1E-6");
  ASSERT_EQ(run(d), 0) << screen_;
  const std::string warning =
      "     Warning: the restart file \"FINAL\" was written for another bearing; this\n"
      "     run starts from that bearing's state.\n"
      "                                    in the file  in the input\n"
      "       pitch diameter (m)           3.85000E-02   3.90000E-02\n\n";
  EXPECT_NE(screen_.find(warning), std::string::npos) << screen_;
  EXPECT_NE(kt::read_file("PRINT.txt").find(warning), std::string::npos);
  auto warnings = [this] {
    const std::string wrote = "The run wrote ";
    const std::size_t w = screen_.find(wrote);
    return w == std::string::npos ? 0 : std::stoi(screen_.substr(w + wrote.size()));
  };
  const int counted = warnings();
  // The new file identifies the bearing of this input: continued again, no such warning.
  ASSERT_EQ(run(d), 0) << screen_;
  EXPECT_EQ(screen_.find("another bearing"), std::string::npos) << screen_;
  EXPECT_EQ(counted, warnings() + 1) << screen_;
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

namespace {

// A radial load given along a held direction (kFS = 1) with the races held in the time steps
// (no constraint record): the warning says that nothing in the run carries it, and the run is
// the unloaded one to the last digit, its restart state and bearing history alike. The
// quasi-static start moved the race along the held direction by its guess from that load and
// held it there (1901 W of average loss against 56.7 W at 5000 N in the spherical sample); a
// held load above the carried one set the force scale, and with it the time scale of the
// steps; a ball bearing under thrust in run mode 1 solved every ball on its own, not one for
// all.
TEST_F(StartRuns, LoadAlongAHeldDirectionLeavesTheRunUnloaded) {
  const struct {
    const char* sample;
    const char* rec1;
    const char* rec33;
    const char* unloaded;
    std::vector<const char*> held;
  } cases[] = {
      {"spherical-dte",
       "REC1 1 0 0 0 0 1 100 5 0 20 0 100 1 5",
       "REC3.3 1 1 0 1 1 0 0 0 100 100 100 111 111 0",
       "LOAD9.1 0.0 0.0 5000.0 0.0 0.0 0.0",
       {"LOAD9.1 0.0 5000.0 5000.0 0.0 0.0 0.0", "LOAD9.1 0.0 1.0E6 5000.0 0.0 0.0 0.0"}},
      {"ball",
       "REC1 1 0 0 0 0 0 5 1 0 1 0 10 1 5",
       "REC3.3 0 1 1 1 1 1 0 0 100 100 100 111 111 0",
       "LOAD9.1 500.0 0.0 0.0 0.0 0.0 0.0",
       {"LOAD9.1 500.0 0.0 1000.0 0.0 0.0 0.0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    Lines d = kti::sample(c.sample);
    kti::set(d, "REC1", c.rec1);
    kti::set(d, "REC3.3", c.rec33);
    kti::set(d, "LOAD9.1", c.unloaded);
    ASSERT_EQ(run(d), 0) << screen_;
    const std::string final = kt::read_file("FINAL"), sol7 = kt::read_file("SOL7");
    for (const char* load : c.held) {
      SCOPED_TRACE(load);
      kti::set(d, "LOAD9.1", load);
      ASSERT_EQ(run(d), 0) << screen_;
      EXPECT_NE(screen_.find("carries none of this load, nor does the rest of the run."),
                std::string::npos)
          << screen_;
      EXPECT_EQ(kt::read_file("FINAL"), final);
      EXPECT_EQ(kt::read_file("SOL7"), sol7);
    }
  }
}

}  // namespace
