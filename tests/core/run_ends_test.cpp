// How a run ends, over the small fixed model: the final time reached at the first output step
// past it by either integrator, the lines of a run that its step limit ended before its final
// time, and the screen of a quasi-static run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/input_reader.h"
#include "state/constants.h"
#include "state/setupa4.h"
#include "state/units.h"
#include "state/vecmats.h"
#include "support/fake_run.h"

namespace {

using kt::model;
using kt::rec;

// Further set-up of the scales and of the output quantities of a test's model.
void (*more_scales)() = nullptr;
void (*more_output)() = nullptr;

class RunEnds : public kt::FakeRun {
 protected:
  void SetUp() override {
    kt::FakeRun::SetUp();
    more_scales = more_output = nullptr;
  }
  // The fake model with a time scale of 0.1 ms, the inner race at 10 revolutions per unit
  // of dimensionless time, and SI labels.
  int run_scaled() {
    reset_state();
    kelto::reset_flags();
    install();
    hooks::kela1 = [] {
      kt::fake_kela1();
      options.kunit = 1;
      kela1::setunits();
      constants.stime = 1.0e-4;
      opcond.rpm(2) = 10.0 * constants.tpi;
      if (more_scales) more_scales();
    };
    if (more_output)
      hooks::setupoutputdata = [] {
        kt::fake_output_data();
        more_output();
      };
    testing::internal::CaptureStdout();
    const int status = kelto::run_program();
    screen_ = testing::internal::GetCapturedStdout();
    return status;
  }
  std::vector<std::string> screen_lines() const {
    std::vector<std::string> out;
    std::string l;
    for (char ch : screen_) {
      if (ch == '\n') {
        out.push_back(l);
        l.clear();
      } else {
        l += ch;
      }
    }
    return out;
  }
};

// The last n lines of a text.
std::vector<std::string> tail(const std::vector<std::string>& lines, std::size_t n) {
  return {lines.end() - std::min(n, lines.size()), lines.end()};
}

TEST_F(RunEnds, BothIntegratorsEndAtTheFirstOutputStepPastTheFinalTime) {
  for (int intmet : {5, 15}) {
    SCOPED_TRACE("intMet " + std::to_string(intmet));
    rec = kt::Record{};
    model.intmet = intmet;
    model.nstps = 4;
    model.maxstps = 1000;
    model.ftime = 0.0305;
    model.kprtfreq = 1000;
    ASSERT_EQ(run_scaled(), 0) << screen_;
    // Whole output steps: the last one reaches the final time, the one before it did not.
    EXPECT_GE(genvecs.x(1), model.ftime);
    EXPECT_LT(genvecs.x(1) - kelto::sstp, model.ftime);
    EXPECT_GT(genvecs.istp, intmet > 10 ? 10 : 1);  // beyond the starter steps of Adams
    EXPECT_EQ(screen_.find("step limit"), std::string::npos) << screen_;
  }
}

TEST_F(RunEnds, StepLimitBeforeTheFinalTimeIsSaidOnTheReportAndTheScreen) {
  struct Case {
    int intmet, maxstps;
    double ftime;
    std::vector<std::string> lines;  // the closing lines of the report and the screen
  } cases[] = {
      // Three output steps of 1.0E-03 of a final time of 2.0: 0.3 us of 0.2 ms, 0.03 of 20
      // revolutions.
      {5,
       3,
       2.0,
       {"",
        "     The run ended on its step limit before its final time: maxStps =          3 output "
        "steps (input record 1).",
        "     Time reached 3.0000E-07 s of the 2.0000E-04 s asked for (fTime, input record 2),",
        "     inner race revolutions 3.0000E-02 of 2.0000E+01.",
        "     Raise maxStps to reach fTime.", ""}},
      // No step asked for: the initial state.
      {5,
       0,
       2.0,
       {"",
        "     The run ended on its step limit before its final time: maxStps =          0 output "
        "steps (input record 1).",
        "     Time reached 0.0000E+00 s of the 2.0000E-04 s asked for (fTime, input record 2),",
        "     inner race revolutions 0.0000E+00 of 2.0000E+01.",
        "     Raise maxStps to reach fTime.", ""}},
      // The ten starter steps of the multistep method run whatever the limit.
      {15,
       4,
       2.0,
       {"",
        "     The run ended on its step limit before its final time: maxStps =          4 output "
        "steps (input record 1).",
        "     Time reached 1.0000E-06 s of the 2.0000E-04 s asked for (fTime, input record 2),",
        "     inner race revolutions 1.0000E-01 of 2.0000E+01.",
        "     Raise maxStps to reach fTime.", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("intMet " + std::to_string(c.intmet) + ", maxStps " + std::to_string(c.maxstps));
    rec = kt::Record{};
    model.intmet = c.intmet;
    model.maxstps = c.maxstps;
    model.ftime = c.ftime;
    ASSERT_EQ(run_scaled(), 0) << screen_;
    EXPECT_EQ(tail(report_lines(), c.lines.size()), c.lines);
    EXPECT_EQ(tail(screen_lines(), c.lines.size()), c.lines);
  }
  // The final time reached first: nothing of the step limit.
  rec = kt::Record{};
  model.intmet = 5;
  model.maxstps = 3;
  model.ftime = 2.0e-3;
  ASSERT_EQ(run_scaled(), 0);
  EXPECT_EQ(genvecs.istp, 2);
  for (const auto& l : report_lines()) EXPECT_EQ(l.find("step limit"), std::string::npos) << l;
  EXPECT_EQ(screen_.find("step limit"), std::string::npos) << screen_;
}

TEST_F(RunEnds, QuasiStaticRunShowsItsSolutionOnTheScreen) {
  model.mode = -1;
  model.nre = 3;
  more_scales = [] {
    brggeom.nrace = 2;
    constants.slen = 4.0e-3;
    constants.sforce = 1.0e3;
    constants.cang = 180.0 / constants.pi;
    constants.cqv = 10.0;
    constants.cangvel = 100.0;
  };
  more_output = [] {
    vecmats.racegc(1, 1) = 0.0;
    vecmats.racegc(1, 2) = 0.01;  // 0.008 from the reference position
    setupa4.racerefpos(1) = 0.002;
    vecmats.racegc(2, 2) = -0.0005;
    vecmats.racegc(3, 2) = 0.002;
    solutions.conload(1, 2) = 0.3;
    solutions.conload(2, 3) = 0.5;  // the heaviest: 500 N at the inner race of element 3
    solutions.conang(2, 1, 3) = constants.pi + 0.3;
    solutions.cagecdloss(1) = 0.9;  // the power loss the time averaging sums
    solutions.cageangvels(1, 1) = 40.0;
  };
  ASSERT_EQ(run_scaled(), 0) << screen_;
  const std::vector<std::string> expected = {
      "",
      "  Quasi-static solution (run mode -1 on input record 1), no time step:",
      "  Inner race displacement from the race reference position (m):  axial  3.200E-05  y "
      "-2.000E-06  z  8.000E-06",
      "  Heaviest contact load (N):  5.000E+02 on rolling element  3, inner race, contact angle "
      "(deg):  1.719E+01",
      "  Power loss (W):  9.000E+00, cage speed (rpm):  4.000E+03",
      "  The solution is reported in PRINT.txt.",
      ""};
  EXPECT_EQ(screen_lines(), expected) << screen_;
}

}  // namespace
