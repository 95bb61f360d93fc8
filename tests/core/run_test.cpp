// The run sequence over a small fixed model with a plain ODE as the derivative: step limits,
// quasi-static-only runs, the starter steps, restarts, the cage stop, the integrator error
// paths, the restart file and the exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/kelto.h"
#include "core/restart_file.h"
#include "io/file_units.h"
#include "io/format.h"
#include "results/results.h"
#include "services/error_report.h"
#include "state/brggeom.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/solutions.h"
#include "support/fake_run.h"

namespace {

using kt::model;
using kt::rec;
class Run : public kt::FakeRun {
 protected:
  // A restart file of a run that had reached step istp at time 0.5 with the step 2.5e-3, from
  // a run that took no time step.
  void restart_file_at_step(int istp) {
    model.maxstps = 0;
    ASSERT_EQ(run(), 0);
    genvecs.istp = istp;
    genvecs.x(1) = 0.5;
    genvecs.currstp = 2.5e-3;
    fio::open(devices.final, "FINAL", fio::Status::replace_on_close);
    write_restart_file();
  }
};

std::vector<int> report_steps_of(const kt::Record& r) {
  std::vector<int> s;
  for (auto& c : r.reports) s.push_back(c.istp);
  return s;
}

TEST_F(Run, NoStepsMakesTheInitialReportTheLastOne) {
  model.maxstps = 0;
  ASSERT_EQ(run(), 0);
  ASSERT_EQ(rec.reports.size(), 1u);
  EXPECT_EQ(rec.reports[0].icall, 0);
  EXPECT_EQ(rec.reports[0].jcall, 1);
  EXPECT_EQ(rec.reports[0].ifc, 1);
  EXPECT_EQ(rec.stores, std::vector<int>{0});
  EXPECT_EQ(final_step(), 0);
  // The screen line of the initial state, then the lines of the step limit that ended the
  // run before its final time.
  EXPECT_EQ(screen_.substr(0, screen_.find('\n') + 1),
            " Step #     0 Time= 0.000E+00 Step= 1.000E-03 Revs= 0.000E+00\n");
  EXPECT_NE(screen_.find("\n\n     The run ended on its step limit before its final time"),
            std::string::npos)
      << screen_;
}

TEST_F(Run, StepLimitRunsThatManyOutputSteps) {
  model.maxstps = 3;
  model.kprtfreq = 2;
  ASSERT_EQ(run(), 0);
  // Initial report, step 2 from the schedule, the final report at step 3.
  ASSERT_EQ(rec.reports.size(), 3u);
  EXPECT_EQ(rec.reports[1].istp, 2);
  EXPECT_EQ(rec.reports[1].jcall, 0);
  EXPECT_EQ(rec.reports[2].istp, 3);
  EXPECT_EQ(rec.reports[2].jcall, 1);
  EXPECT_EQ(rec.stores, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(final_step(), 3);
}

TEST_F(Run, QuasiStaticOnlyRunsHaveNoScreenLineAndOneReport) {
  model.mode = -1;
  ASSERT_EQ(run(), 0);
  // No step line: the screen shows the quasi-static solution alone.
  EXPECT_EQ(screen_.find("Step #"), std::string::npos) << screen_;
  EXPECT_EQ(screen_.rfind("\n  Quasi-static solution (run mode -1", 0), 0u) << screen_;
  ASSERT_EQ(rec.reports.size(), 1u);
  EXPECT_EQ(rec.reports[0].jcall, 0);
  EXPECT_EQ(final_step(), 0);
}

TEST_F(Run, StarterStepsRunInFullWhateverTheStepLimit) {
  struct Case {
    int mode, maxstps, final;
  } cases[] = {{-1, 100, 10}, {2, 5, 10}, {2, 10, 10}, {2, 12, 12}};
  for (const auto& c : cases) {
    rec = kt::Record{};
    model.intmet = 15;
    model.mode = c.mode;
    model.maxstps = c.maxstps;
    model.kprtfreq = 100;
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(final_step(), c.final) << "mode " << c.mode << " maxstps " << c.maxstps;
    EXPECT_EQ(genvecs.intmet, 15);
    // The last starter step's output is complete: the final report follows with jcall 1.
    ASSERT_FALSE(rec.reports.empty());
    EXPECT_EQ(rec.reports.back().jcall, 1);
    EXPECT_EQ(rec.reports.back().istp, c.final);
    EXPECT_EQ(rec.stores.back(), c.final);
  }
}

TEST_F(Run, InvalidMethodStopsWithItsMessageAndKeepsThePreviousRestartFile) {
  kt::write_file("FINAL", "previous contents\n");
  model.intmet = 9;
  EXPECT_EQ(run(), 1);
  auto lines = report_lines();
  std::vector<std::string> tail(lines.end() - 5, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "", "     Execution terminating due to incorrect integration method.",
                      "     Variable intMet on Input Record #1 =   9", "", ""}));
  EXPECT_EQ(kt::read_file("FINAL"), "previous contents\n");
  EXPECT_FALSE(std::filesystem::exists("FINAL.new"));
}

TEST_F(Run, ContinuedRestartCountsItsStepLimitFromTheStoredStep) {
  // Make the stored state a run that had reached step 500.
  ASSERT_NO_FATAL_FAILURE(restart_file_at_step(500));
  const double x7 = genvecs.x(7);

  rec = kt::Record{};
  model.kicopt = 1;
  model.maxstps = 100;
  model.kprtfreq = 1000;
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(final_step(), 600);
  EXPECT_EQ(genvecs.x(7), x7);
  EXPECT_NEAR(genvecs.x(1), 0.5 + 100 * 2.5e-3, 1e-12);
  // A continued restart writes no records at its initial state.
  EXPECT_EQ(rec.stores.front(), 501);
  EXPECT_EQ(screen_.substr(0, 64),
            " Step #   500 Time= 5.000E-01 Step= 2.500E-03 Revs= 5.000E+00\n S");
}

// Step numbers of a million and more widen their fields on the screen and in the report
// instead of filling them with asterisks; smaller ones keep their six digits.
TEST_F(Run, StepNumbersOfAMillionWidenTheirFields) {
  ASSERT_NO_FATAL_FAILURE(restart_file_at_step(999998));

  rec = kt::Record{};
  model.kicopt = 1;
  model.maxstps = 3;
  ASSERT_EQ(run(), 0);
  for (const char* line : {"\n Step #999999 Time= 5.025E-01 Step= 2.500E-03",
                           "\n Step #1000000 Time= 5.050E-01 Step= 2.500E-03",
                           "\n Step #1000001 Time= 5.075E-01 Step= 2.500E-03"})
    EXPECT_NE(screen_.find(line), std::string::npos) << line << "\n" << screen_;
  EXPECT_EQ(screen_.find('*'), std::string::npos) << screen_;
}

// A quasi-static-only run takes no time step, also when it starts from a restart file of a
// run that had reached a later step.
TEST_F(Run, QuasiStaticOnlyRunFromAContinuedRestartTakesNoStep) {
  ASSERT_NO_FATAL_FAILURE(restart_file_at_step(500));

  rec = kt::Record{};
  model.kicopt = 1;
  model.mode = -1;
  model.maxstps = 100;
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(final_step(), 0);
  EXPECT_DOUBLE_EQ(genvecs.x(1), 0.5);
  EXPECT_EQ(screen_.find("Step #"), std::string::npos) << screen_;
  EXPECT_EQ(screen_.rfind("\n  Quasi-static solution (run mode -1", 0), 0u) << screen_;
  ASSERT_EQ(rec.reports.size(), 1u);
}

TEST_F(Run, RestartFromTimeZeroTakesTheStateButNotTheClock) {
  ASSERT_NO_FATAL_FAILURE(restart_file_at_step(500));

  rec = kt::Record{};
  model.kicopt = -1;
  model.maxstps = 2;
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(final_step(), 2);
  EXPECT_NEAR(genvecs.x(1), 2 * model.stpinit, 1e-15);
  EXPECT_EQ(rec.stores.front(), 0);
}

// The screen's step lines of a run.
std::vector<std::string> step_lines(const std::string& screen) {
  std::vector<std::string> s;
  std::size_t p = 0;
  while (p < screen.size()) {
    const std::size_t e = screen.find('\n', p);
    const std::string l = screen.substr(p, e == std::string::npos ? std::string::npos : e - p);
    if (l.rfind(" Step #", 0) == 0) s.push_back(l);
    if (e == std::string::npos) break;
    p = e + 1;
  }
  return s;
}

// A run continued from "FINAL" takes the steps the uninterrupted run takes, at an adapted
// step: the file holds the step the integrator would take next, so the continued run's first
// step is the uninterrupted run's step 7, not a repeat of step 6.
TEST_F(Run, ContinuedRunTakesTheStepsOfTheUninterruptedRun) {
  model.omega = 40.0;
  model.kprtfreq = 100;
  model.maxstps = 12;
  ASSERT_EQ(run(), 0);
  const std::vector<std::string> whole = step_lines(screen_);
  const std::vector<double> xwhole = kt::restart_state();
  const std::string stepwhole = kt::read_lines("FINAL").at(0);
  ASSERT_EQ(whole.size(), 13u);
  // The step adapts: the steps of the uninterrupted run are not all the same.
  EXPECT_NE(whole[6].substr(29, 16), whole[7].substr(29, 16));

  model.maxstps = 6;
  ASSERT_EQ(run(), 0);
  model.kicopt = 1;
  ASSERT_EQ(run(), 0);
  const std::vector<std::string> continued = step_lines(screen_);
  ASSERT_EQ(continued.size(), 7u);
  // Its first line is the state it starts from, with the step it takes next.
  EXPECT_EQ(continued[0].substr(0, 29), whole[6].substr(0, 29));
  EXPECT_EQ(continued[0].substr(29, 16), whole[7].substr(29, 16));
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(continued[n], whole[6 + n]) << n;
  EXPECT_EQ(kt::read_lines("FINAL").at(0), stepwhole);
  const std::vector<double> x = kt::restart_state();
  ASSERT_EQ(x.size(), xwhole.size());
  for (std::size_t n = 0; n < x.size(); ++n)
    EXPECT_NEAR(x[n], xwhole[n], 1e-14 * std::fabs(xwhole[n])) << n;
}

// A step request of the first evaluation of a continued run is left to the stages of its
// first step, as the uninterrupted run leaves the one of the evaluation that closes each
// step: the run goes on with the step "FINAL" holds, not with 0.8 times the request.
TEST_F(Run, ContinuedRunLeavesAStepRequestOfItsFirstEvaluationToTheIntegrator) {
  model.omega = 40.0;
  model.kprtfreq = 100;
  model.maxstps = 6;
  ASSERT_EQ(run(), 0);
  const std::string next = kt::read_lines("FINAL").at(0).substr(8);
  const double t6 = kt::restart_state().at(0);
  rec = kt::Record{};
  rec.fail_at_call = 1;
  rec.fail_code = errorcodes::kstpchk;
  rec.fail_suggest = 1.0e-6;
  model.kicopt = 1;
  model.maxstps = 1;
  ASSERT_EQ(run(), 0);
  const std::vector<std::string> lines = step_lines(screen_);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(29, 16), " Step=" + fmt::es(std::stod(next), 10, 3));
  EXPECT_EQ(rec.derivative_calls, 1 + 8);  // the first evaluation and one step of the 5(6) pair
  EXPECT_NEAR(genvecs.x(1), t6 + std::stod(next), 1e-15);
}

// Steps accepted at the smallest step with the error above the tolerance end the run at the
// fifth in a row, counted across a restart: a run that stopped after three such steps and is
// continued ends at the same step as the uninterrupted run, not five steps after the restart.
TEST_F(Run, TruncationLimitStepsInARowAreCountedAcrossARestart) {
  model.omega = 40.0;
  model.stpinit = model.stpmin = model.stpmax = 0.1;  // a constant step far too long
  model.ncseg = 0;  // no cage whose growing excursion would end the run first
  model.kprtfreq = 100;
  model.maxstps = 10;
  EXPECT_EQ(run(), 1);
  EXPECT_NE(
      screen_.find("  Step #     5     Sub Step #     1\n  Terminating due to Error Code: 101"),
      std::string::npos)
      << screen_;
  model.maxstps = 3;
  ASSERT_EQ(run(), 0);
  const auto final = kt::read_lines("FINAL");
  const auto label = std::find(final.begin(), final.end(), "  TRUNCATION LIMIT STEPS");
  ASSERT_TRUE(label != final.end() && label + 1 != final.end());
  EXPECT_EQ(label[1], "       3");
  model.kicopt = 1;
  model.maxstps = 10;
  EXPECT_EQ(run(), 1);
  EXPECT_NE(
      screen_.find("  Step #     5     Sub Step #     1\n  Terminating due to Error Code: 101"),
      std::string::npos)
      << screen_;
}

TEST_F(Run, CageStopsJustAboveTenHalfClearances) {
  model.maxstps = 4;
  model.kprtfreq = 100;
  model.cagepos = 10.0;
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(final_step(), 4);
  EXPECT_EQ(rec.reports.back().itc, 0);

  // Above the limit the run ends in order (restart file, last report) but with status 1,
  // the screen giving the reason before the termination lines.
  rec = kt::Record{};
  model.cagepos = 10.000001;
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(final_step(), 1);
  EXPECT_NE(
      screen_.find("\n     Execution will terminate due to excessive cage mass center motion....\n"
                   "     Cage mass center normalized radial position =   1.000E+01\n"),
      std::string::npos);
  ASSERT_EQ(rec.reports.size(), 2u);
  EXPECT_EQ(rec.reports[1].jcall, 1);
  EXPECT_EQ(rec.reports[1].itc, 1);
  auto lines = report_lines();
  auto it = std::find(lines.begin(), lines.end(), "     **************************");
  ASSERT_NE(it, lines.end());
  std::vector<std::string> block(it - 2, it + 8);
  EXPECT_EQ(block, (std::vector<std::string>{
                       "", "", "     **************************",
                       "     Execution will terminate due to excessive cage mass center motion....",
                       "", "     Cage mass center normalized radial position =   1.000E+01",
                       "     ************************", "", "", " REPORT 1"}));
}

// A cage thrown out beyond what its squared distance can hold still reports its distance,
// never an overflowed "Infinity".
TEST_F(Run, CageFarOutReportsAFiniteDistance) {
  model.maxstps = 4;
  model.kprtfreq = 100;
  model.cagepos = 1.0e200;
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(final_step(), 1);
  const auto lines = report_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "     Cage mass center normalized radial position =   1.000+200"),
            lines.end());
}

TEST_F(Run, CageStopAtAReportedStepAddsNoFinalReport) {
  model.maxstps = 4;
  model.kprtfreq = 1;
  model.cagepos = 11.0;
  ASSERT_EQ(run(), 1);
  ASSERT_EQ(rec.reports.size(), 2u);
  EXPECT_EQ(rec.reports[1].itc, 0);
  // No termination line follows: the reason on the screen is all the screen says.
  EXPECT_NE(screen_.find("Execution will terminate due to excessive cage mass center motion"),
            std::string::npos);
}

TEST_F(Run, FinalTimeEndsTheLoopAfterTheWholeOutputStep) {
  model.nstps = 4;
  model.maxstps = 100;
  model.ftime = 5.0e-3;
  model.kprtfreq = 100;
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(final_step(), 2);
  EXPECT_NEAR(genvecs.x(1), 8.0e-3, 1e-15);
  EXPECT_EQ(rec.reports.back().jcall, 1);
}

TEST_F(Run, NonPositiveSubStepCountBehavesAsOne) {
  model.nstps = -3;
  model.maxstps = 2;
  ASSERT_EQ(run(), 0);
  EXPECT_NEAR(genvecs.x(1), 2.0e-3, 1e-15);
}

TEST_F(Run, StepRequestAtTheFirstEvaluationShortensTheInitialStep) {
  struct Case {
    double currstp, suggested, expected;
  } cases[] = {{1.0e-3, 1.0e-5, 8.0e-6}, {1.0e-3, 2.0e-3, 1.0e-3}, {1.0e-3, 1.0e-9, 1.0e-8}};
  for (const auto& c : cases) {
    rec = kt::Record{};
    model.maxstps = 0;
    model.stpinit = c.currstp;
    reset_state();
    kelto::reset_flags();
    install();
    // The suggested step travels through the error record.
    static double suggested;
    suggested = c.suggested;
    hooks::kelb1 = [] {
      kt::fake_kelb1();
      if (rec.derivative_calls == 1) {
        errors.ierind = 99;
        errors.rarray(1) = suggested;
      }
    };
    testing::internal::CaptureStdout();
    ASSERT_EQ(kelto::run_program(), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_DOUBLE_EQ(genvecs.currstp, c.expected) << c.suggested;
    EXPECT_EQ(errors.ierind, 0);
  }
}

// A step request of the evaluation at the state a starter step reached shortens the next step
// like the one at the initial state; it never reaches the error report.
TEST_F(Run, StepRequestAfterAStarterStepIsAnsweredWithoutAReport) {
  model.intmet = 15;
  model.maxstps = 10;
  ASSERT_EQ(run(), 0);
  ASSERT_GE(rec.calls_at_store.size(), 2u);
  const int after_step1 = rec.calls_at_store[1];
  const double h_free = genvecs.currstp;

  rec = kt::Record{};
  rec.fail_at_call = after_step1;
  rec.fail_code = 99;
  rec.fail_suggest = 1.0e-5;
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(errors.ierind, 0);
  for (const auto& line : report_lines())
    EXPECT_EQ(line.find("Encountered error code"), std::string::npos) << line;
  EXPECT_LT(genvecs.currstp, h_free);
}

// Any other error of that evaluation is reported at once: a fatal one ends the run before a
// further step is integrated from a derivative the evaluation left unfinished.
TEST_F(Run, FatalErrorOfTheEvaluationAfterAStarterStepEndsTheRunAtOnce) {
  model.intmet = 15;
  model.maxstps = 10;
  ASSERT_EQ(run(), 0);
  const int after_step1 = rec.calls_at_store[1];

  rec = kt::Record{};
  rec.fail_at_call = after_step1;
  rec.fail_code = 124;
  rec.fail_terminate = 1;
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(rec.derivative_calls, after_step1);
  auto lines = report_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "     Encountered error code:  124     Supplementary code:    7"),
            lines.end());
  EXPECT_EQ(lines[lines.size() - 4], "     Execution terminated due to error count.");
}

TEST_F(Run, NonFatalErrorInTheStepLoopIsReportedBeforeTheBanner) {
  model.maxstps = 3;
  model.kprtfreq = 100;
  // Initial evaluation, step 1 (seven stages of the 5(6) pair and the new state), then the
  // first stage of step 2.
  rec.fail_at_call = 10;
  rec.fail_code = 115;
  ASSERT_EQ(run(), 0);
  auto lines = report_lines();
  auto code = std::find(lines.begin(), lines.end(),
                        "     Encountered error code:  115     Supplementary code:    7");
  auto banner = std::find(lines.begin(), lines.end(), "     Output generated due to Error Code");
  ASSERT_NE(code, lines.end());
  ASSERT_NE(banner, lines.end());
  EXPECT_LT(code, banner);
  EXPECT_EQ(*(banner + 4), " REPORT 2");
  EXPECT_EQ(rec.reports[1].ifc, 2);
  EXPECT_EQ(final_step(), 3);
}

TEST_F(Run, NonFatalErrorInAStarterStepPrintsTheBannerFirst) {
  model.intmet = 12;
  model.maxstps = 10;
  model.kprtfreq = 100;
  // A stage of the first starter step (calls 2 to 9 are its stages and new state).
  rec.fail_at_call = 4;
  rec.fail_code = 115;
  ASSERT_EQ(run(), 0);
  auto lines = report_lines();
  auto code = std::find(lines.begin(), lines.end(),
                        "     Encountered error code:  115     Supplementary code:    7");
  auto banner = std::find(lines.begin(), lines.end(), "     Output generated due to Error Code");
  ASSERT_NE(code, lines.end());
  ASSERT_NE(banner, lines.end());
  EXPECT_LT(banner, code);
}

TEST_F(Run, FatalIntegratorErrorEndsTheRunWithScreenLinesAndNoRestartFile) {
  model.maxstps = 3;
  rec.fail_at_call = 10;  // the first stage of step 2
  rec.fail_code = 101;
  rec.fail_terminate = 1;
  EXPECT_EQ(run(), 1);
  EXPECT_NE(
      screen_.find(
          "\n\n  Step #     2     Sub Step #     1\n  Terminating due to Error Code: 101\n\n"),
      std::string::npos)
      << screen_;
  auto lines = report_lines();
  EXPECT_EQ(lines[lines.size() - 4], "     Execution terminated due to error count.");
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "     Output generated due to Error Code"),
            lines.end());
  EXPECT_FALSE(std::filesystem::exists("FINAL"));
}

TEST_F(Run, FatalErrorInAStarterStepShowsSubStepZeroAndPrintsTheBannerFirst) {
  model.intmet = 12;
  model.maxstps = 10;
  rec.fail_at_call = 4;  // a stage of the first starter step
  rec.fail_code = 101;
  rec.fail_terminate = 1;
  EXPECT_EQ(run(), 1);
  EXPECT_NE(
      screen_.find(
          "\n\n  Step #     1     Sub Step #     0\n  Terminating due to Error Code: 101\n\n"),
      std::string::npos)
      << screen_;
  auto lines = report_lines();
  auto banner = std::find(lines.begin(), lines.end(), "     Output generated due to Error Code");
  ASSERT_NE(banner, lines.end());
  EXPECT_EQ(std::vector<std::string>(banner - 3, banner + 4),
            (std::vector<std::string>{"", "     " + std::string(34, '*'), "     ",
                                      "     Output generated due to Error Code", "     ",
                                      "     " + std::string(34, '*'), ""}));
  EXPECT_EQ(lines[lines.size() - 4], "     Execution terminated due to error count.");
}

// The derivative is not a number at every state past the first step, so even the shortest
// retry of the second step reaches it: the step is taken at the minimum step and stops the run.
TEST_F(Run, StateThatIsNotANumberStopsTheRunBeforeItIsReportedOrStored) {
  kt::write_file("FINAL", "previous\n");
  model.maxstps = 5;
  model.kprtfreq = 1;
  hooks::kelb1 = [] {
    kt::fake_kelb1();
    if (genvecs.x(1) > 1.000001e-3) genvecs.y(17) = std::nan("");
  };
  testing::internal::CaptureStdout();
  EXPECT_EQ(kelto::run_program(), 1);
  const std::string screen = testing::internal::GetCapturedStdout();
  EXPECT_NE(
      screen.find(
          "\n     Execution terminating due to a state value that is not a finite number\n"
          "     at step #     2: x( 17) =         NaN, the axial velocity of rolling element 2\n"),
      std::string::npos)
      << screen;
  EXPECT_EQ(report_steps_of(rec), (std::vector<int>{0, 1}));
  EXPECT_EQ(kt::read_file("FINAL"), "previous\n");
}

// A derivative that is not finite at an accepted state (the state itself still finite, so
// only the forces overflowed) stops the run too, before the step is reported.
TEST_F(Run, DerivativeThatIsNotANumberStopsTheRunBeforeItIsReported) {
  model.maxstps = 5;
  model.kprtfreq = 1;
  static int closing_of_step_2 = 0;
  // One evaluation at the start, then per step seven stages of the 5(6) pair and the
  // evaluation at the new state.
  closing_of_step_2 = 1 + 2 * 8;
  hooks::kelb1 = [] {
    kt::fake_kelb1();
    if (kt::rec.derivative_calls == closing_of_step_2) genvecs.y(17) = std::nan("");
  };
  testing::internal::CaptureStdout();
  EXPECT_EQ(kelto::run_program(), 1);
  const std::string screen = testing::internal::GetCapturedStdout();
  EXPECT_NE(screen.find("\n     Execution terminating due to a result that is not a finite number\n"
                        "     at step #     2: derivative y( 17) =         NaN, the rate of the "
                        "axial velocity of rolling "
                        "element 2\n"),
            std::string::npos)
      << screen;
  EXPECT_EQ(report_steps_of(rec), (std::vector<int>{0, 1}));
}

// A stop on a value that is not a finite number asks to check the input data file, and first
// the restart file when the run's state was read from it: a bad value there carries on as
// well as one of the input. A fresh run that stops at its start, step 0 or 1, names the input
// values its quasi-static start rests on.
TEST_F(Run, NonFiniteStopNamesTheRestartFileOfAContinuedRun) {
  std::string start;
  for (const char* l :
       {"The run stopped at its start, the quasi-static solution of the input. It rests on the",
        "loads, displacements, moments and race speeds of record 9.1 (LOAD9.1, MOM9.1), the",
        "temperatures (TEMPS), the geometry and clearances (BRGDIM, GEOM...), the cage-segment",
        "states (CAGE1 ...) and the traction and churning models (REC3.3, REC10.0): please check",
        "them; a value far from those of a running bearing is the likely cause."})
    start += std::string("     ") + l + "\n";
  const std::string restart_file =
      "     Please check the restart file \"FINAL\" the run started from, and the input data "
      "file.\n";
  const std::string quantity =
      "     The quantity cannot be computed from this input: please check the input data file.\n";
  struct Case {
    const char* name;
    int kicopt;
    bool report_line;   // a report line that holds NaN, else a derivative that is NaN
    int calls;          // the derivative is NaN past this many evaluations
    std::string lines;  // the lines after the one naming the value
  };
  // One evaluation at the start, then eight per step.
  const Case cases[] = {
      {"fresh start, derivative at step 1", 0, false, 1, start + "\n"},
      {"fresh start, derivative at step 3", 0, false, 1 + 2 * 8, "\n"},
      {"continued, derivative", 1, false, 1, restart_file + "\n"},
      {"fresh start, report line", 0, true, 0, quantity + start + "\n"},
      {"continued, report line", 1, true, 0,
       "     The quantity cannot be computed from this input: please check the restart file "
       "\"FINAL\" the run started from, and the input data file.\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_state();
    kelto::reset_flags();
    rec = kt::Record{};
    model = kt::Model{};
    install();
    model.maxstps = 0;
    ASSERT_EQ(run(), 0);  // the restart file of a first run
    rec = kt::Record{};
    reset_state();
    kelto::reset_flags();
    model.kicopt = c.kicopt;
    model.maxstps = 5;
    static int calls = 0;
    calls = c.calls;
    if (c.report_line)
      hooks::kela3 = [](int&, int&, int&, int&) {
        report(fmt::x(5) + "Load =" + fmt::es(std::nan(""), 11, 3));
      };
    else
      hooks::kelb1 = [] {
        kt::fake_kelb1();
        if (kt::rec.derivative_calls > calls) genvecs.y(17) = std::nan("");
      };
    testing::internal::CaptureStdout();
    EXPECT_EQ(kelto::run_program(), 1);
    screen_ = testing::internal::GetCapturedStdout();
    const std::string named = c.report_line ? "     Load =        NaN\n"
                                            : "the axial velocity of rolling element 2\n";
    const std::size_t at = screen_.find(named);
    ASSERT_NE(at, std::string::npos) << screen_;
    EXPECT_EQ(screen_.substr(at + named.size(), c.lines.size()), c.lines) << screen_;
    hooks::clear();
  }
}

// The message names the body and the quantity of the entry: twelve per body, elements
// first (10 here), then the cage segment and the two races.
TEST_F(Run, NonFiniteStateEntryNamesItsBodyAndQuantity) {
  struct Case {
    int n;
    const char* what;
  } cases[] = {
      {4, "the azimuth of rolling element 1"},       {5, "the axial velocity of rolling element 1"},
      {122, "the axial position of cage segment 1"}, {127, "the z velocity of cage segment 1"},
      {140, "the Euler angle 1 of outer race"},      {157, "the Euler angle 3 rate of inner race"},
  };
  for (const Case& c : cases) {
    reset_state();
    kelto::reset_flags();
    rec = kt::Record{};
    model = kt::Model{};
    install();
    model.maxstps = 5;
    static int entry = 0;
    entry = c.n;
    hooks::kelb1 = [] {
      kt::fake_kelb1();
      if (genvecs.x(1) > 1.000001e-3) genvecs.y(entry) = std::nan("");
    };
    testing::internal::CaptureStdout();
    EXPECT_EQ(kelto::run_program(), 1);
    const std::string screen = testing::internal::GetCapturedStdout();
    EXPECT_NE(screen.find(" =         NaN, " + std::string(c.what) + "\n"), std::string::npos)
        << c.n << screen;
  }
}

// A line that holds NaN or an infinity, in any file or on the screen, stops the run at
// once: the quantity in it could not be computed, and the run must not look as if it had
// ended well. The message names the file and quotes the line.
TEST_F(Run, LineWithANonFiniteNumberStopsTheRun) {
  kt::write_file("FINAL", "previous\n");
  model.maxstps = 5;
  hooks::kelb1 = [] {
    kt::fake_kelb1();
    if (genvecs.x(1) > 1.5e-3) report("     FILM THICKNESS" + fmt::es(std::nan(""), 12, 4));
  };
  testing::internal::CaptureStdout();
  EXPECT_EQ(kelto::run_program(), 1);
  const std::string screen = testing::internal::GetCapturedStdout();
  EXPECT_NE(screen.find("\n     Execution terminating due to a result that is not a finite number "
                        "(NaN or Infinity)\n"
                        "     at step #     2, in this line written to \"PRINT.txt\":\n"
                        "     FILM THICKNESS         NaN\n"),
            std::string::npos)
      << screen;
  EXPECT_EQ(kt::read_file("FINAL"), "previous\n");
}

TEST_F(Run, DataFileOpenFailureOnARestartStopsTheRun) {
  model.maxstps = 0;
  ASSERT_EQ(run(), 0);
  std::filesystem::remove("SOL7");
  std::filesystem::create_directory("SOL7");  // cannot be opened as a file
  model.kicopt = 1;
  EXPECT_EQ(run(), 1);
  auto lines = report_lines();
  // The message: an empty line, then the name in its 10-character field.
  const auto at = std::find(lines.begin(), lines.end(),
                            fmt::pad("          File open error for file SOL7", 137));
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at - 1), fmt::x(137));
}

TEST_F(Run, MissingRestartFileIsReportedAsAnOpenFailure) {
  model.kicopt = 1;
  EXPECT_EQ(run(), 1);
  auto lines = report_lines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[2].substr(0, 29), "     Encountered error code: ");
  EXPECT_EQ(lines[2].substr(29, 4), "  90");
  // The name is the 10-character file-name text, right-aligned in 12 characters.
  EXPECT_EQ(lines[4], fmt::pad("     Cannot open file:   FINAL", 137));
}

// The report of the restart file that cannot be opened holds its own message only, not the
// iteration count an earlier search of the set-up left in the record.
TEST_F(Run, RestartOpenFailureReportsNothingTheSetUpLeft) {
  model.kicopt = 1;
  reset_state();
  kelto::reset_flags();
  install();
  hooks::kela2 = [] {
    kt::fake_kela2();
    errors.numi = 1;
    errors.iname = "Iterations left by an earlier search";
    errors.iarray(1) = 42;
  };
  testing::internal::CaptureStdout();
  EXPECT_EQ(kelto::run_program(), 1);
  testing::internal::GetCapturedStdout();
  for (const auto& line : report_lines())
    EXPECT_EQ(line.find("Iterations left by an earlier search"), std::string::npos) << line;
  EXPECT_EQ(kt::read_file("PRINT.txt").find("    42"), std::string::npos);
}

}  // namespace
