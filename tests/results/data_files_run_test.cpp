// Whole runs of the sample bearings: every data file reads back with the counts its control
// line announces and holds the run's final state; a restart whose data file cannot be opened
// and a data file on a full disk stop the run.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/kelto.h"
#include "data_file_reader.h"
#include "input/input_reader.h"
#include "input/input_support.h"
#include "io/format.h"
#include "services/hooks.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/devices.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "support/fixture.h"
#include "support/full_disk.h"

namespace {

class DataFileRuns : public kt::DirTest {
 protected:
  int run(const std::vector<std::string>& lines) { return kti::run_program(lines, screen_); }
  std::string screen_;
};

// The integers of a record after its label.
std::vector<int> record_integers(const std::vector<std::string>& lines, const std::string& label) {
  std::istringstream in(lines[kti::find(lines, label)]);
  std::string t;
  in >> t;
  std::vector<int> out;
  for (int v; in >> v;) out.push_back(v);
  return out;
}

// A sample run of `steps` steps with a plot record every step, graphics every step, and body
// files following element 1, the last element, the races and (with a cage) the cage.
std::vector<std::string> sample_run(const std::string& name, int steps, std::vector<int>& bodies) {
  auto lines = kti::sample(name);
  kti::set(lines, "REC1",
           "REC1      0  0  0  0  0  0  100  1  1  1  0  " + std::to_string(steps) + "  1  5");
  const auto rec32 = record_integers(lines, "REC3.2");
  const int nre = rec32[2], ncseg = rec32[3];
  bodies = {1, nre, nre + ncseg + 1, nre + ncseg + 2};
  if (ncseg > 0) bodies.push_back(nre + 1);
  std::string v = "VARIATION 0  0  0  0  0  0  " + std::to_string(bodies.size());
  for (int k = 0; k < 6; ++k) v += "  " + std::to_string(k < int(bodies.size()) ? bodies[k] : 0);
  kti::set(lines, "VARIATION", v);
  return lines;
}

void expect_written(double read, double value, const std::string& what) {
  EXPECT_NEAR(read, value, 5.0e-4 * std::fabs(value) + 1e-290) << what;
}

TEST_F(DataFileRuns, EverySampleWritesEveryFileInItsLayoutAndItsFinalState) {
  struct Case {
    std::string sample;
    int element, cage;  // values per element and cage record
    int steps;
    bool finite;  // the sample's initial state has finite accelerations
  };
  const Case cases[] = {
      {"ball", 33, 24 + 9 * 4, 3, true},          // caged ball bearing
      {"cylindrical", 45, 24 + 14 * 6, 3, true},  // flanged outer race, one pair of guide surfaces
      {"spherical", 33 + 3, 0, 3, true},          // no cage: the neighbour contact follows
      {"tapered", 45, 24 + 17 * 18, 3, true},  // flanged inner race, three pairs of guide surfaces
      // Inch-pound units, cylindrical pockets. Without a guide flange this bearing has no
      // quasi-static solution, so it starts from the no-load state of the set-up, far from
      // equilibrium (its accelerations are not finite numbers): only the layout is read back.
      {"sphtapered", 33, 24 + 15 * 6, 0, false},
  };
  for (const Case& k : cases) {
    const int steps = k.steps;
    SCOPED_TRACE(k.sample);
    std::vector<int> bodies;
    if (!k.finite) hooks::quasistaticstart = [] {};
    auto lines = sample_run(k.sample, steps, bodies);
    // A cylindrical bearing with flanges solves its rollers' axial equilibrium only with the
    // inner race held axially.
    if (k.sample == "cylindrical")
      kti::set(lines, "REC3.3", "REC3.3    1  0  0  1  1  0  0  0  100  100  100  111  111  0");
    const int status = run(lines);
    hooks::quasistaticstart = nullptr;
    EXPECT_EQ(status, 0) << screen_;
    if (status != 0) continue;
    const auto& c = constants;
    const auto& s = solutions;
    const int nre = brggeom.nre;

    const auto sol7 = ktd::read_data_file("SOL7");
    ASSERT_EQ(sol7.records.size(), std::size_t(steps + 1));
    for (int n = 0; n <= steps; ++n) EXPECT_EQ(sol7.records[n].step, n);
    const auto& last7 = sol7.records.back();
    ASSERT_EQ(last7.values.size(), 23u);
    expect_written(last7.head[0], s.racerot(kelto::krot), "revolutions");
    expect_written(last7.head[3], s.ctime, "time");
    if (k.finite) expect_written(last7.values[0], s.powerloss * c.cqv, "power loss");

    std::vector<int> counts = {k.element, k.element, 24, 24};
    if (k.cage > 0) counts.push_back(k.cage);
    for (std::size_t n = 0; n < bodies.size(); ++n) {
      SCOPED_TRACE("SOL" + std::to_string(n + 1));
      const auto d = ktd::read_data_file("SOL" + std::to_string(n + 1));
      EXPECT_EQ(d.count, counts[n]);
      EXPECT_EQ(d.control[1], nre);
      EXPECT_EQ(d.control[4], bodies[n]);
      ASSERT_EQ(d.records.size(), std::size_t(steps + 1));
      for (const auto& r : d.records) {
        ASSERT_EQ(int(r.values.size()), counts[n]);
        for (double v : r.values) ASSERT_TRUE(std::isfinite(v) || !k.finite);
      }
      if (!k.finite) continue;
      const auto& v = d.records.back().values;
      const int b = bodies[n];
      const int kb = statevec::start(b);
      if (b <= nre) {
        expect_written(v[8], genvecs.x(kb + 1) * c.slen, "element axial position");
        expect_written(v[7], genvecs.x(kb + 2) * c.slen, "element radius");
        expect_written(v[15], s.conload(1, b) * c.sforce, "outer contact load");
        expect_written(v[16], s.conload(2, b) * c.sforce, "inner contact load");
      } else if (b > nre + brggeom.ncseg) {
        const int r = b - nre - brggeom.ncseg;
        for (int j = 1; j <= 3; ++j)
          expect_written(v[2 + j], s.raceforce(j, r) * c.sforce, "race force");
      } else {
        expect_written(v[0], s.cagewhirlr(1), "cage whirl ratio");
        expect_written(v[21], s.cageangvels(1, 1) * c.cangvel, "cage speed");
      }
    }

    const auto g = ktd::read_data_file("SOL8", true);
    EXPECT_EQ(g.count, 33 * nre + 28);
    EXPECT_EQ(int(g.params.size()), brggeom.kbrg == 2 || brggeom.kbrg == 4 ? 41 : 19);
    ASSERT_EQ(g.records.size(), std::size_t(steps + 1));
    const auto& gv = g.records.back().values;
    ASSERT_EQ(int(gv.size()), 33 * nre + 28);
    if (k.finite) expect_written(gv[1], genvecs.x(3) * c.slen, "element 1 radius");
    expect_written(gv[33 * (nre - 1) + 12], s.conload(1, nre) * c.sforce,
                   "last element outer load");
    expect_written(g.params[8], brggeom.pitchdia * c.slen, "pitch diameter");

    // The user's file exists and the default hook writes nothing to it.
    EXPECT_TRUE(std::filesystem::exists("SOL9"));
    EXPECT_EQ(kt::read_file("SOL9"), "");
    for (int n = 1; n <= 9; ++n) std::filesystem::remove("SOL" + std::to_string(n));
  }
}

TEST_F(DataFileRuns, ThermalRunRecordsTemperaturesAndHeatFluxesOfEachHeatBalance) {
  // The ball sample with the thermal option: a given coolant, given heat-transfer coefficients
  // and a heat balance after every output step (no averaging window).
  std::vector<int> bodies;
  auto lines = sample_run("ball", 12, bodies);
  kti::set(lines, "REC1", "REC1      0  0  0  0  0  0  100  1  0  1  1  12  1  5");
  kti::insert_after(lines, "VARIATION", "REC2.4    2  0  1  0  0");
  kti::insert_after(lines, "CAGE1", "THERMAL   323.15  1.0E-6  0.0  50.0  50.0  0.0  0.0");
  kti::insert_after(lines, "THERMAL", "COOLANT   870.0  0.03  1900.0  0.14");
  ASSERT_EQ(run(lines), 0) << screen_;
  const auto& c = constants;
  const auto& s = solutions;
  ASSERT_GT(s.totavepowerloss, 0.0);
  const auto d = ktd::read_data_file("SOL7");
  // One record per step: the record of a step whose heat balance closed its window comes
  // after the balance and holds the temperatures and heat fluxes it found.
  ASSERT_EQ(d.records.size(), 13u);
  for (int n = 0; n <= 12; ++n) EXPECT_EQ(d.records[n].step, n);
  const auto& last = d.records.back();
  const std::vector<double> expected = {opcond.ctempin,
                                        opcond.ctempex,
                                        opcond.hsngt(2),
                                        opcond.shftt(1),
                                        opcond.hsngt(1),
                                        s.totavepowerloss * c.cqv,
                                        s.heatfluxcoolant * c.cqv,
                                        s.heatfluxrace(1) * c.cqv,
                                        s.heatfluxrace(2) * c.cqv};
  for (std::size_t n = 0; n < expected.size(); ++n)
    expect_written(last.values[14 + n], expected[n], "value " + std::to_string(15 + n));
  EXPECT_GT(last.values[19], 0.0);
  EXPECT_EQ(ktd::read_data_file("SOL1").records.size(), d.records.size());
}

// Plot records every second step and graphics at the first and last state only: the end of
// the run adds the last state to both, each once.
TEST_F(DataFileRuns, TheLastStateIsStoredOnceWhenItsStepWroteNoRecord) {
  struct Case {
    int kpltfreq, kvgraf;
    std::vector<long> plot, graphics;
  };
  const Case cases[] = {
      {2, -1, {0, 2, 3}, {0, 3}},
      {3, 3, {0, 3}, {0, 3}},
      {1, 2, {0, 1, 2, 3}, {0, 2, 3}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("kpltfreq " + std::to_string(k.kpltfreq) + ", kvgraf " + std::to_string(k.kvgraf));
    std::vector<int> bodies;
    auto lines = sample_run("ball", 3, bodies);
    kti::set(lines, "REC1",
             "REC1      0  0  0  0  0  0  100  " + std::to_string(k.kpltfreq) + "  " +
                 std::to_string(k.kvgraf) + "  1  0  3  1  5");
    ASSERT_EQ(run(lines), 0) << screen_;
    auto steps = [](const ktd::DataFile& d) {
      std::vector<long> out;
      for (const auto& r : d.records) out.push_back(r.step);
      return out;
    };
    EXPECT_EQ(steps(ktd::read_data_file("SOL7")), k.plot);
    EXPECT_EQ(steps(ktd::read_data_file("SOL1")), k.plot);
    EXPECT_EQ(steps(ktd::read_data_file("SOL8", true)), k.graphics);
  }
}

TEST_F(DataFileRuns, ARestartWhoseDataFileCannotBeOpenedStopsBeforeAnyStep) {
  std::vector<int> bodies;
  auto lines = sample_run("ball", 2, bodies);
  ASSERT_EQ(run(lines), 0) << screen_;
  const std::string final_of_first = kt::read_file("FINAL");
  ASSERT_FALSE(final_of_first.empty());

  for (int n = 1; n <= 9; ++n) std::filesystem::remove("SOL" + std::to_string(n));
  std::filesystem::create_directory("SOL3");  // cannot be opened as a file
  kti::set(lines, "REC1", "REC1      0  0  0  1  0  0  100  1  1  1  0  2  1  5");  // restart
  EXPECT_EQ(run(lines), 1);
  const auto report = kt::read_lines("PRINT.txt");
  EXPECT_TRUE(kti::contains(report, fmt::pad("          File open error for file SOL3", 137)));
  EXPECT_TRUE(kti::contains(report, "     Execution terminated due to error count."));
  EXPECT_EQ(screen_.find("Step #"), std::string::npos) << screen_;
  // The files opened before the failure hold their headers only; the previous restart file stays.
  EXPECT_EQ(kt::read_lines("SOL7").size(), 4u);
  EXPECT_EQ(kt::read_lines("SOL1").size(), 4u);
  EXPECT_FALSE(std::filesystem::exists("SOL4"));
  EXPECT_EQ(kt::read_file("FINAL"), final_of_first);
}

TEST_F(DataFileRuns, ADataFileOnAFullDiskStopsTheRun) {
  std::vector<int> bodies;
  const auto lines = sample_run("ball", 2, bodies);
  // The disk of data file 2 fills once the set-up has opened it and written its header.
  static void (*const setup_then_full)() = [] {
    hooks::kela2 = nullptr;
    kela2::kela2();
    hooks::kela2 = setup_then_full;
    ASSERT_TRUE(kt::fill_disk_of("SOL2"));
  };
  hooks::kela2 = setup_then_full;
  EXPECT_EQ(run(lines), 1);
  const std::string message = "     Execution terminating due to a failed write to file SOL2";
  EXPECT_NE(screen_.find("\n" + message + "\n     I/O status =     28\n"), std::string::npos)
      << screen_;
  EXPECT_TRUE(kti::contains(kt::read_lines("PRINT.txt"), message));
}

}  // namespace
