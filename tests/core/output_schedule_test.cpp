// Output scheduling over small runs: which steps compute lives, write plot and graphics
// records and print the report; the window of periodic variables; the thermal windows.
#include <gtest/gtest.h>

#include <vector>

#include "state/setuph1.h"
#include "state/solutions.h"
#include "support/fake_run.h"

namespace {

using kt::model;
using kt::rec;

// Kept at file scope because the hook lambdas capture nothing. SetUp empties it, but run() does
// not, so a second run() in the same test appends to the first run's steps.
std::vector<int> lives;
// One call of the kelh1 hook: the step it came at and the averaging time that setuph1 held at that
// moment.
struct Update {
  int istp;
  double window;
};
std::vector<Update> updates;

class Schedule : public kt::FakeRun {
 protected:
  void SetUp() override {
    kt::FakeRun::SetUp();
    lives.clear();
    updates.clear();
  }
  // Settings in model must be made before this call. The two recording hooks are assigned after
  // install() so that they stay in force whatever it sets, and screen_ holds the output of the
  // latest run only.
  int run() {
    reset_state();
    kelto::reset_flags();
    install();
    hooks::kelf1 = [] { lives.push_back(genvecs.istp); };
    hooks::kelh1 = [] { updates.push_back({genvecs.istp, setuph1.curravetime}); };
    testing::internal::CaptureStdout();
    const int status = kelto::run_program();
    screen_ = testing::internal::GetCapturedStdout();
    return status;
  }
};

std::vector<int> report_steps() {
  std::vector<int> s;
  for (auto& r : rec.reports) s.push_back(r.istp);
  return s;
}

TEST_F(Schedule, IntervalsOfLivesPlotsGraphicsAndReports) {
  // Twelve is a multiple of 2, 3 and 4 but not of 5, so only the graphics list needs an extra
  // record for the last step.
  model.maxstps = 12;
  model.klifefreq = 2;
  model.kpltfreq = 3;
  model.kvgraf = 5;
  model.kprtfreq = 4;
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(lives, (std::vector<int>{0, 2, 4, 6, 8, 10, 12}));
  EXPECT_EQ(rec.stores, (std::vector<int>{0, 3, 6, 9, 12}));
  // Graphics at the initial state, by the interval, and once more at the end of the run.
  EXPECT_EQ(rec.graphics, (std::vector<int>{0, 5, 10, 12}));
  EXPECT_EQ(report_steps(), (std::vector<int>{0, 4, 8, 12}));
  EXPECT_EQ(rec.reports.back().jcall, 1);
  // Report 1 is step 4, a multiple of the life interval, hence 1 here; a final report on a step
  // without lives carries 2.
  EXPECT_EQ(rec.reports[1].ifc, 1);
}

TEST_F(Schedule, NegativeGraphicsIntervalWritesOnlyTheFirstAndLastRecords) {
  model.maxstps = 6;
  // If the sign were dropped, step 3 would appear in the list as well.
  model.kvgraf = -3;
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(rec.graphics, (std::vector<int>{0, 6}));
}

TEST_F(Schedule, LastStepOffTheReportIntervalGetsTheFinalReport) {
  model.maxstps = 5;
  model.kprtfreq = 2;
  model.klifefreq = 2;
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(report_steps(), (std::vector<int>{0, 2, 4, 5}));
  EXPECT_EQ(rec.reports.back().jcall, 1);
  EXPECT_EQ(rec.reports.back().ifc, 2);  // step 5 computed no lives
}

TEST_F(Schedule, ScreenLineWithAndWithoutCage) {
  model.maxstps = 1;
  ASSERT_EQ(run(), 0);
  EXPECT_NE(
      screen_.find(" Step #     1 Time= 1.000E-03 Step= 1.000E-03 Revs= 1.000E-02 cWhirl= 0.000E+00"
                   " cAngV= 0.000E+00 chrnFrac= 0.000E+00 powerLoss= 0.000E+00\n"),
      std::string::npos)
      << screen_;
  // The second run keeps maxstps at 1 and changes only the cage count, which swaps the cage
  // columns for the orbit and axis ones.
  model.ncseg = 0;
  ASSERT_EQ(run(), 0);
  EXPECT_NE(screen_.find(" Revs= 1.000E-02 OrbVelR= 0.000E+00 AxIncl= 0.000E+00 chrnFrac="),
            std::string::npos)
      << screen_;
}

TEST_F(Schedule, WindowOfPeriodicVariablesKeepsTheLast200Steps) {
  model.maxstps = 250;
  model.kprtfreq = 1000;
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(solutions.kstore, 200);
  // The oldest entry kept is step 250 - 200 + 1 = 51, at 1 ms a step.
  EXPECT_NEAR(solutions.currtime(1), 51 * 1.0e-3, 1e-12);
  EXPECT_NEAR(solutions.currtime(200), 250 * 1.0e-3, 1e-12);
}

TEST_F(Schedule, ThermalWindowsCloseAfterTheirTimeAndCoverIt) {
  model.maxstps = 10;
  model.ktherm = 1;
  model.avetime = 3.0e-3;  // three output steps
  model.kprtfreq = 1000;
  ASSERT_EQ(run(), 0);
  ASSERT_EQ(updates.size(), 3u);
  // Neighbouring windows share their boundary step: 4 to 7 and 7 to 10 are three steps of 1 ms
  // each. The first closes at step 4, not 3, and still has the full length.
  const int closing[] = {4, 7, 10};
  for (int u = 0; u < 3; ++u) {
    EXPECT_EQ(updates[u].istp, closing[u]);
    EXPECT_NEAR(updates[u].window, 3.0e-3, 1e-15);
  }
  EXPECT_EQ(solutions.itherstart, 7);
  EXPECT_EQ(solutions.itherend, 10);
  // Every update re-reports: three reports besides the initial one and the final one.
  EXPECT_EQ(rec.reports.size(), 5u);
}

TEST_F(Schedule, WindowOfOneStepNeverHandsAZeroLengthWindowToTheHeatBalance) {
  model.intmet = 15;  // the starter steps come first
  model.maxstps = 12;
  model.ktherm = 1;
  model.avetime = 0.0;
  model.kprtfreq = 1000;
  ASSERT_EQ(run(), 0);
  // Without an update the loop below would pass without checking anything, and back() would have
  // no element to return.
  ASSERT_FALSE(updates.empty());
  for (const auto& u : updates) EXPECT_GT(u.window, 0.0) << "step " << u.istp;
  EXPECT_NEAR(updates.back().window, 1.0e-3, 1e-15);
  EXPECT_EQ(updates.back().istp, 12);
}

TEST_F(Schedule, NoThermalUpdateBeforeTheSkipTime) {
  model.maxstps = 6;
  model.ktherm = 1;
  // The small excess puts step 4 clearly before the skip time, so rounding of the summed time
  // cannot decide the case; steps 5 and 6 remain.
  model.skiptime = 4.0e-3 + 1e-12;
  ASSERT_EQ(run(), 0);
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates[0].istp, 5);
}

}  // namespace

namespace {

std::vector<int> geometry_updates;
// Carries the interval of the current case into the kela1 lambda, which cannot capture it.
int geomod = 0;

// Operating-geometry updates happen every kgeomod thermal cycles; zero or a negative
// interval means never.
TEST_F(Schedule, GeometryUpdatesOnlyForAPositiveInterval) {
  struct Case {
    int kgeomod;
    // With a zero averaging time each step is a thermal cycle, so an interval of 2 gives steps 2,
    // 4 and 6. The case -2 matters because 2 % -2 is also 0: a bare remainder test would accept
    // it.
    std::vector<int> steps;
  } cases[] = {{2, {2, 4, 6}}, {0, {}}, {-1, {}}, {-2, {}}};
  // The cases share one SetUp, so the record, the step list, the state and the hooks are all
  // renewed in each pass.
  for (const auto& c : cases) {
    rec = kt::Record{};
    model.maxstps = 6;
    model.ktherm = 1;
    model.avetime = 0.0;
    model.kprtfreq = 1000;
    geomod = c.kgeomod;
    geometry_updates.clear();
    reset_state();
    kelto::reset_flags();
    install();
    hooks::kela1 = [] {
      kt::fake_kela1();
      // Set after the fake has run, so that this value is the one that stands.
      options.kgeomod = geomod;
    };
    hooks::kelh1 = [] {};
    hooks::kelf1 = [] {};
    hooks::kelc2 = [] { geometry_updates.push_back(genvecs.istp); };
    testing::internal::CaptureStdout();
    ASSERT_EQ(kelto::run_program(), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(geometry_updates, c.steps) << "kgeomod " << c.kgeomod;
  }
}

}  // namespace

namespace {

int calls_at_balance = 0;

// The re-evaluation after a thermal update hands a fatal error to the report at once.
TEST_F(Schedule, FatalErrorOfTheReevaluationAfterAThermalUpdateEndsTheRun) {
  model.maxstps = 3;
  model.ktherm = 1;
  model.avetime = 0.0;
  model.kprtfreq = 1000;
  // A first run finds the evaluation that follows the first heat balance.
  calls_at_balance = 0;
  reset_state();
  kelto::reset_flags();
  install();
  hooks::kelf1 = [] {};
  hooks::kelh1 = [] {
    // Zero means that no balance has been seen yet, so later balances leave the first count alone.
    if (calls_at_balance == 0) calls_at_balance = rec.derivative_calls;
  };
  rec = kt::Record{};
  testing::internal::CaptureStdout();
  ASSERT_EQ(kelto::run_program(), 0);
  testing::internal::GetCapturedStdout();
  const int reevaluation = calls_at_balance + 1;

  // Clearing the record restarts its call count, so the same model reaches the evaluation found
  // above under the same number.
  rec = kt::Record{};
  rec.fail_at_call = reevaluation;
  rec.fail_code = 123;
  rec.fail_terminate = 1;
  reset_state();
  kelto::reset_flags();
  install();
  hooks::kelf1 = [] {};
  hooks::kelh1 = [] {};
  testing::internal::CaptureStdout();
  EXPECT_EQ(kelto::run_program(), 1);
  testing::internal::GetCapturedStdout();
  // An equal count shows that nothing was evaluated after the failing call.
  EXPECT_EQ(rec.derivative_calls, reevaluation);
  auto lines = kt::read_lines("PRINT.txt");
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[lines.size() - 4], "     Execution terminated due to error count.");
}

}  // namespace
