// The report of whole runs of the example: the last time-step row, the termination lines and
// the statistics of the run line by line, a run too short for window averages, and a bearing
// without cage whose report and screen show no number that is not finite.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/kelto.h"
#include "input/input_support.h"
#include "io/format.h"
#include "results_support.h"
#include "state/constants.h"
#include "state/genvecs.h"
#include "state/solutions.h"

namespace {

using Lines = std::vector<std::string>;

class ReportRun : public kt::DirTest {
 protected:
  int run(const Lines& data) {
    const int status = kti::run_program(data, screen_);
    print_ = kt::read_lines("PRINT.txt");
    return status;
  }
  static Lines example() { return kti::sample("ball-curve"); }
  // The 6205 of ball-curve.txt with another step limit and report interval.
  static Lines example(int maxstps, int kprtfreq) {
    Lines data = example();
    kti::set(data, "REC1",
             "REC1      0  1  0  0  0  0  " + std::to_string(kprtfreq) + "  1  0  1  0  " +
                 std::to_string(maxstps) + "  1  5");
    return data;
  }
  long find(const std::string& text) const {
    for (std::size_t k = 0; k < print_.size(); ++k)
      if (print_[k] == text) return long(k);
    return -1;
  }
  static std::string e(double v, int w, int d) { return fmt::es(v, w, d); }
  std::string screen_;
  Lines print_;
};

// The last report of the example: its row carries the state's time and revolutions, then the
// termination line, the averages of the first nine stored steps (the report of step 10 sees
// the window without that step) and the step statistics.
TEST_F(ReportRun, TerminationAndStatisticsOfTheExample) {
  ASSERT_EQ(run(example()), 0) << screen_;
  ASSERT_EQ(genvecs.istp, 10);
  const auto& s = solutions;
  const auto& c = constants;
  ASSERT_EQ(s.kstore, 10);
  ASSERT_EQ(s.mvars, 9);

  const std::string term =
      "          Normal termination: Last Step Number =         10     Final Time = " +
      e(genvecs.x(1), 12, 4);
  const long t = find(term);
  ASSERT_GT(t, 2) << kti::join(print_);

  // The row: time in seconds and race revolutions from the state's rotation angles.
  const int race1 = 1 + 12 * (brggeom.nre + brggeom.ncseg), race2 = race1 + 12;
  const std::string row = "     10" + e(genvecs.x(1) * c.stime, 11, 3) +
                          e(genvecs.x(race1 + 7) / (2 * M_PI), 11, 3) +
                          e(genvecs.x(race2 + 7) / (2 * M_PI), 11, 3) + e(s.plt * c.cqv, 11, 3) +
                          e(s.reovt, 11, 3) + e(s.cavt, 11, 3) + e(s.cwvt, 11, 3) +
                          e(s.cwrt, 11, 3) + e(s.avereex * c.slen, 11, 3);
  EXPECT_EQ(print_[t - 2], row);
  EXPECT_EQ(print_[t - 1], "");

  // Trapezoidal means over the stored times of steps 1 to 9.
  double mean[10] = {};
  for (int v = 1; v <= 9; ++v) {
    double area = 0.0;
    for (int j = 1; j < 9; ++j)
      area += 0.5 * (s.pervar(v, j) + s.pervar(v, j + 1)) * (s.currtime(j + 1) - s.currtime(j));
    mean[v] = area / (s.currtime(9) - s.currtime(1));
  }
  mean[1] *= c.cqv;
  const Lines expected = {
      "",
      "          Statistics of this Run",
      "          ----------------------",
      "",
      "          Average Performance Variables over the last   9 Steps: ",
      "          Average Power Loss                                (W) =" + e(mean[1], 12, 3),
      "          Churning Fraction                                     =" + e(mean[2], 12, 3),
      "          Rolling Element #1 Orbital Velocity Ratio             =" + e(mean[3], 12, 3),
      "          Rolling Element #1 Time-Averaged Wear Rate   (m**3/s) =" + e(mean[4], 12, 3),
      "          Outer Race Time-Averaged Wear Rate           (m**3/s) =" + e(mean[5], 12, 3),
      "          Inner Race Time-Averaged Wear Rate           (m**3/s) =" + e(mean[6], 12, 3),
      "          Cage Segment #1 Time-Averaged Wear Rate      (m**3/s) =" + e(mean[7], 12, 3),
      "          Cage Segment #1 Angular Velocity Ratio                =" + e(mean[8], 12, 3),
      "          Cage Segment #1 Whirl Velocity Ratio                  =" + e(mean[9], 12, 3),
      "",
      "          Minimum Step Size      = " + e(genvecs.actminstp, 12, 5),
      "          Maximum Step Size      = " + e(genvecs.actmaxstp, 12, 5),
      "          Last Step Size         = " + e(genvecs.actlaststp, 12, 5),
      "          Max Truncation         = " + e(genvecs.actmaxerr, 12, 5),
      "          Total Derivative Calls = " + fmt::i(genvecs.ndercalls, 12),
  };
  // The statistics, then the lines of the step limit that ended the run before its final time.
  ASSERT_GE(print_.end() - print_.begin(), t + 1 + long(expected.size()) + 2);
  EXPECT_EQ(Lines(print_.begin() + t + 1, print_.begin() + t + 1 + expected.size()), expected);
  EXPECT_EQ(print_[t + 1 + expected.size()], "");
  EXPECT_EQ(print_[t + 2 + expected.size()].substr(0, 47),
            "     The run ended on its step limit before its");
  EXPECT_GT(genvecs.actminstp, 0.0);
  EXPECT_GT(genvecs.ndercalls, 10);

  // The example's zero radial load along y with kFS(2) = 0 gives the one warning of its report.
  const std::string screen_end =
      "\n\n  Normal termination: Last Step Number =         10\n"
      "                            Final Time = " +
      e(genvecs.x(1), 12, 4) + "\n\n  The run wrote 1 warning to PRINT.txt.\n\n";
  const std::size_t end = screen_.find(screen_end);
  ASSERT_NE(end, std::string::npos) << screen_;
  EXPECT_EQ(screen_.substr(end + screen_end.size(), 48),
            "\n     The run ended on its step limit before its");
}

// Runs whose last report sees fewer than two stored steps print the statistics without the
// averages block; the end-of-run report of a run whose last step printed none sees two.
TEST_F(ReportRun, AveragesNeedTwoStoredSteps) {
  struct Case {
    int maxstps, kprtfreq;
    bool averages;
  } cases[] = {{0, 5, false}, {1, 1, false}, {2, 1, false}, {2, 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("maxstps " + std::to_string(c.maxstps) + " kprtfreq " +
                 std::to_string(c.kprtfreq));
    ASSERT_EQ(run(example(c.maxstps, c.kprtfreq)), 0) << screen_;
    const long st = find("          Statistics of this Run");
    ASSERT_GT(st, 0);
    const long av = find("          Average Performance Variables over the last   2 Steps: ");
    EXPECT_EQ(av == st + 3, c.averages);
    EXPECT_EQ(print_[st + (c.averages ? 14 : 3)],
              "          Minimum Step Size      = " + e(genvecs.actminstp, 12, 5));
    EXPECT_EQ(print_[st + (c.averages ? 18 : 7)].substr(0, 35),
              "          Total Derivative Calls = ");
  }
}

bool finite_text(const std::string& text) {
  for (const char* bad : {"NaN", "nan", "Inf", "inf"})
    if (text.find(bad) != std::string::npos) return false;
  return true;
}

// A bearing without cage: balls touching their neighbours, no cage segment to divide by.
// Its report and screen show zeros where cage values would be, never a NaN.
TEST_F(ReportRun, BearingWithoutCageShowsNoNaN) {
  Lines data = example(6, 3);
  kti::set(data, "REC2", "REC2      1.0E-7  1.0E-10  1.0E-5  1.0E10  1.0E-4  0.0");
  kti::set(data, "REC3.2", "REC3.2    1  1  15  0  0  0  0  0  0  0  0  0");
  for (const char* label : {"REC7.0", "REC7.1", "REC7.2.1", "CAGE1", "CAGERACE"})
    kti::remove(data, label);
  kti::set(data, "REPOCKET", "REBALL    0.0  50.0  0.0  1.0E-3  70.0E-6");
  ASSERT_EQ(run(data), 0) << screen_;
  ASSERT_EQ(brggeom.ncseg, 0);
  EXPECT_TRUE(finite_text(screen_)) << screen_;
  EXPECT_TRUE(finite_text(kti::join(print_))) << kti::join(print_);
  EXPECT_EQ(solutions.cwrt, 0.0);
  EXPECT_NE(screen_.find(" OrbVelR="), std::string::npos);
  // Six averages, no cage line, then the step statistics.
  const long av = find("          Average Performance Variables over the last   5 Steps: ");
  ASSERT_GT(av, 0);
  EXPECT_EQ(print_[av + 6].substr(0, 44), "          Inner Race Time-Averaged Wear Rate");
  EXPECT_EQ(print_[av + 7], "");
  // Every row shows a cage wear rate and cage ratios of 0.
  int rows = 0;
  for (const auto& line : print_)
    if (line.size() == 106 && line[14] == 'E' && line[25] == 'E') {
      ++rows;
      EXPECT_EQ(line.substr(62, 33), "  0.000E+00  0.000E+00  0.000E+00") << line;
    }
  EXPECT_EQ(rows, 3);  // steps 0, 3 and 6
}

}  // namespace
