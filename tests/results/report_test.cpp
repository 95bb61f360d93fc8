// Results report driver: the page header, which sections and headings each report-detail
// option prints with and without user output, the time-step row, the termination lines on the
// report and the screen, and the statistics of the run with and without window averages.
// Whole lines are compared exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/kelto.h"
#include "io/file_units.h"
#include "results/results.h"
#include "results_support.h"
#include "state/devices.h"
#include "state/options.h"
#include "state/setupb1.h"
#include "state/solutions.h"
#include "state/subx.h"
#include "state/units.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kHeader2 =
    "     step          tau            Time       Outer Race Rot  Inner Race Rot     (KELTO 9.00)";
const std::string kHeader3 =
    "      no                           (s)            (rev)           (rev)";
const std::string kHeader5 =
    "    =====      ==========      ==========      ==========      ==========       "
    "====================================";
const Lines kHeading = {
    "",
    "",
    "     4. Time Step Summary",
    "     --------------------",
    "",
    "                                         .....................Time Average "
    "Parameters.....................",
    "   Step       Time Outer Race Inner Race      Power RE Orbital Cage Omega Cage Whirl       "
    "Cage Average RE",
    "     no              Rotation   Rotation       Loss  Vel Ratio      Ratio      Ratio  Wear "
    "Rate  Excursion",
    "               (s)      (rev)      (rev)       (W)                                    "
    "(m**3/s)        (m)",
    "",
};

class Report : public kt::DirTest {
 protected:
  void SetUp() override {
    kt::DirTest::SetUp();
    ktr::reader_constants();
    constants.stime = 2.0e-3;
    constants.cqv = 10.0;
    constants.slen = 4.0e-3;
    units.upower = "       (W)";
    units.uvolrate = "  (m**3/s)";
    units.ulen = " (m)";
    brggeom.runid = "Test bearing 7205";
    brggeom.nre = 7;
    brggeom.ncseg = 1;
    genvecs.istp = 123;
    genvecs.x(1) = 1.5;
    solutions.racerot(1) = -0.25;
    solutions.racerot(2) = 12.75;
    options.kprtopt = -3;
    subx.icm(1) = 1;
  }
  // One report into a fresh "PRINT.txt"; returns its lines and keeps the screen.
  Lines report(int icall, int jcall, int itc = 0) {
    fio::open(devices.output, "PRINT.txt", fio::Status::replace);
    int ifc = 2;
    testing::internal::CaptureStdout();
    kela3::kela3(icall, jcall, ifc, itc);
    screen_ = testing::internal::GetCapturedStdout();
    fio::close(devices.output);
    return kt::read_lines("PRINT.txt");
  }
  static int count(const Lines& lines, const std::string& text) {
    int n = 0;
    for (const auto& l : lines) n += l == text;
    return n;
  }
  static long find(const Lines& lines, const std::string& text) {
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (lines[k] == text) return long(k);
    return -1;
  }
  std::string screen_;
};

// The page header of every section, and its user-output variant with a 5-digit step field;
// a step number too long for its field widens it.
TEST_F(Report, PageHeader) {
  fio::open(devices.output, "PRINT.txt", fio::Status::replace);
  solutions.ctime = 3.0e-3;
  kela3::pageheader();
  kela3::pageheader(true);
  genvecs.istp = 100000;
  kela3::pageheader();
  kela3::pageheader(true);
  genvecs.istp = 1000000;
  kela3::pageheader();
  fio::close(devices.output);
  const std::string values =
      "       1.500E+00       3.000E-03      -2.500E-01       1.275E+01       Test bearing 7205    "
      "               ";
  const Lines one = {"\f", kHeader2, kHeader3, "      123" + values, kHeader5, ""};
  const Lines user = {"\f", kHeader2, kHeader3, "      123" + values, kHeader5, ""};
  const Lines big = {"\f", kHeader2, kHeader3, "   100000" + values, kHeader5, ""};
  const Lines bigu = {"\f", kHeader2, kHeader3, "    100000" + values, kHeader5, ""};
  const Lines million = {"\f", kHeader2, kHeader3, "   1000000" + values, kHeader5, ""};
  Lines expected;
  for (const Lines* part : {&one, &user, &big, &bigu, &million})
    expected.insert(expected.end(), part->begin(), part->end());
  EXPECT_EQ(kt::read_lines("PRINT.txt"), expected);
}

// Sections, user output and the time-step heading by report-detail option, user-output flag
// and initial or later report. Reports without sections (-2) head their rows once, and again
// only after user output of flag 2; every other option heads every report.
TEST_F(Report, SectionsUserOutputAndTimeStepHeading) {
  struct Case {
    int kprtopt, jcm, icall;
    int pages;  // page headers: sections plus the user-output header
    bool user, heading;
  } cases[] = {
      {-3, 0, 1, 0, false, true}, {-3, 3, 1, 1, true, true},   {-7, 0, 1, 0, false, true},
      {-2, 0, 0, 0, false, true}, {-2, 0, 1, 0, false, false}, {-2, 1, 1, 0, false, false},
      {-2, 3, 1, 1, true, false}, {-2, 2, 1, 1, true, true},   {-2, 3, 0, 1, true, true},
      {-1, 0, 1, 1, false, true}, {0, 0, 1, 2, false, true},   {1, 0, 1, 3, false, true},
      {1, 2, 1, 4, true, true},   {1, 3, 0, 4, true, true},    {3, 0, 1, 3, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("kprtopt " + std::to_string(c.kprtopt) + " jcm " + std::to_string(c.jcm) +
                 " icall " + std::to_string(c.icall));
    options.kprtopt = c.kprtopt;
    subx.jcm(1) = c.jcm;
    const Lines lines = report(c.icall, 0);
    EXPECT_EQ(count(lines, "\f"), c.pages);
    EXPECT_EQ(count(lines, "     Output From Optional Subroutines"), c.user ? 1 : 0);
    EXPECT_EQ(count(lines, "     4. Time Step Summary"), c.heading ? 1 : 0);
    EXPECT_EQ(subx.icm(1), 1);  // the print mode is undone
    EXPECT_TRUE(screen_.empty());
    // The row ends every report, after the heading when there is one.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().substr(0, 7), "    123");
    if (c.heading) {
      const long h = find(lines, "     4. Time Step Summary");
      EXPECT_EQ(Lines(lines.begin() + h - 2, lines.end() - 1), kHeading);
    }
    if (c.user) {
      // The user block follows the sections under its own header.
      const long u = find(lines, "     Output From Optional Subroutines");
      EXPECT_EQ(lines[u - 8], "\f");
      EXPECT_EQ(lines[u - 5].substr(0, 9), "      123");
      EXPECT_EQ(Lines(lines.begin() + u - 2, lines.begin() + u + 3),
                (Lines{"", "", "     Output From Optional Subroutines",
                       "     --------------------------------", ""}));
    }
  }
}

// The heading and one row of a report without sections: values in their units.
TEST_F(Report, TimeStepRow) {
  genvecs.istp = 42;
  genvecs.x(1) = 2.5;  // 5 ms
  solutions.plt = 0.125;
  solutions.reovt = 0.4375;
  solutions.cavt = 0.40624;
  solutions.cwvt = -0.039062;
  solutions.cwrt = 1.5e-15;
  solutions.avereex = 0.25;
  Lines expected = kHeading;
  expected.push_back(
      "     42  5.000E-03 -2.500E-01  1.275E+01  1.250E+00  4.375E-01  4.062E-01 -3.906E-02  "
      "1.500E-15  1.000E-03");
  EXPECT_EQ(report(0, 0), expected);
  EXPECT_EQ(solutions.ctime, 5.0e-3);
}

// The last report: termination on the report and the screen, normal and abnormal, then the
// statistics; with fewer than two stored steps there is no averages block.
TEST_F(Report, TerminationAndStatisticsWithoutAverages) {
  genvecs.istp = 57;
  genvecs.x(1) = 12.34567;
  genvecs.actminstp = 1.25e-3;
  genvecs.actmaxstp = 0.5;
  genvecs.actlaststp = 0.0078125;
  genvecs.actmaxerr = 9.87654321e-6;
  genvecs.ndercalls = 1234;
  const Lines stats = {
      "",
      "          Statistics of this Run",
      "          ----------------------",
      "",
      "          Minimum Step Size      =  1.25000E-03",
      "          Maximum Step Size      =  5.00000E-01",
      "          Last Step Size         =  7.81250E-03",
      "          Max Truncation         =  9.87654E-06",
      "          Total Derivative Calls =         1234",
  };
  struct Case {
    int itc, kstore;
    const char* report;
    const char* screen;
  } cases[] = {
      {0, 0,
       "          Normal termination: Last Step Number =         57     Final Time =   1.2346E+01",
       "\n\n  Normal termination: Last Step Number =         57\n                            Final "
       "Time =   1.2346E+01\n\n"},
      {1, 1,
       "          Abnormal termination: Last Step Number =         57     Final Time =   "
       "1.2346E+01",
       "\n\n  Abnormal termination: Last Step Number =         57\n                              "
       "Final Time =   1.2346E+01\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.itc);
    solutions.kstore = c.kstore;
    const Lines lines = report(1, 1, c.itc);
    const long t = find(lines, c.report);
    ASSERT_GE(t, 1);
    EXPECT_EQ(lines[t - 1], "");
    EXPECT_EQ(lines[t - 2].substr(0, 7), "     57");  // the row comes first
    EXPECT_EQ(Lines(lines.begin() + t + 1, lines.end()), stats);
    EXPECT_EQ(screen_, c.screen);
  }
  // A report that is not the last has none of it.
  const Lines plain = report(1, 0);
  EXPECT_EQ(find(plain, "          Statistics of this Run"), -1);
  EXPECT_TRUE(screen_.empty());
}

// The window averages: the trapezoid over uneven stored times of variables that vary linearly
// in time equals their value at the middle of the span; the power is shown in its unit. Without
// a cage the block has six lines.
TEST_F(Report, WindowAveragesOverTheStoredSteps) {
  auto& s = solutions;
  const double t[] = {1.0, 1.5, 2.25, 5.0};  // middle of the span 3.0
  s.kstore = 4;
  for (int j = 1; j <= 4; ++j) {
    s.currtime(j) = t[j - 1];
    for (int v = 1; v <= 9; ++v) s.pervar(v, j) = 0.125 * v + 0.0625 * v * (t[j - 1] - 3.0);
    s.pervar(10, j) = 1.0e6;  // not a variable of the window
  }
  const Lines cage = {
      "",
      "          Average Performance Variables over the last   4 Steps: ",
      "          Average Power Loss                                (W) =   1.250E+00",
      "          Churning Fraction                                     =   2.500E-01",
      "          Rolling Element #1 Orbital Velocity Ratio             =   3.750E-01",
      "          Rolling Element #1 Time-Averaged Wear Rate   (m**3/s) =   5.000E-01",
      "          Outer Race Time-Averaged Wear Rate           (m**3/s) =   6.250E-01",
      "          Inner Race Time-Averaged Wear Rate           (m**3/s) =   7.500E-01",
      "          Cage Segment #1 Time-Averaged Wear Rate      (m**3/s) =   8.750E-01",
      "          Cage Segment #1 Angular Velocity Ratio                =   1.000E+00",
      "          Cage Segment #1 Whirl Velocity Ratio                  =   1.125E+00",
  };
  for (int mvars : {9, 6}) {
    SCOPED_TRACE(mvars);
    s.mvars = mvars;
    const Lines lines = report(1, 1);
    const long a = find(lines, cage[1]);
    ASSERT_GE(a, 1);
    const Lines expected(cage.begin(), cage.begin() + 2 + mvars);
    EXPECT_EQ(Lines(lines.begin() + a - 1, lines.begin() + a + 1 + mvars), expected);
    EXPECT_EQ(lines[a + 1 + mvars], "");
    EXPECT_EQ(lines[a + 2 + mvars], "          Minimum Step Size      =  0.00000E+00");
    EXPECT_NEAR(s.apervar(1), 1.25, 1e-15);
    EXPECT_NEAR(s.apervar(6), 0.75, 1e-15);
  }
}

// The report's traction-curve pass leaves the element it drives at imposed slips; restoring
// what was saved before it brings back the dynamic contact results, so that the plot records
// and averages after the report see the dynamics.
TEST_F(Report, ContactResultsOfTheCurvePassElementAreRestored) {
  auto& s = solutions;
  auto fill = [&](double base) {
    for (int k = 1; k <= 4; ++k) {
      s.resv(k, 3) = base + k;
      s.rewr(k, 3) = base + 2 * k;
      s.filmthk(k, 3) = base + 3 * k;
      s.filmmodfac(k, 3) = base + 4 * k;
      s.reracemaxslip(k, 3) = base + 5 * k;
      s.rollvel(k, 3) = base + 6 * k;
      s.repvx(2, k, 3) = base + 7 * k;
      s.xcoord(12, k, 3) = base + 8 * k;
      s.contracdis(30, k, 3) = base + 9 * k;
      s.conslipdis(1, k, 3) = base + 10 * k;
      s.npoints(k, 3) = int(base) + k;
    }
    setupb1.bfors(2, 3) = base;
    setupb1.rmoms(3, 2, 3) = -base;
    s.resv(1, 4) = base;  // another element
  };
  fill(1.0);
  kela3::savedynamiccontacts(3);
  fill(50.0);  // the pass
  kela3::restoredynamiccontacts(3);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(s.resv(k, 3), 1.0 + k);
    EXPECT_EQ(s.rewr(k, 3), 1.0 + 2 * k);
    EXPECT_EQ(s.filmthk(k, 3), 1.0 + 3 * k);
    EXPECT_EQ(s.filmmodfac(k, 3), 1.0 + 4 * k);
    EXPECT_EQ(s.reracemaxslip(k, 3), 1.0 + 5 * k);
    EXPECT_EQ(s.rollvel(k, 3), 1.0 + 6 * k);
    EXPECT_EQ(s.repvx(2, k, 3), 1.0 + 7 * k);
    EXPECT_EQ(s.xcoord(12, k, 3), 1.0 + 8 * k);
    EXPECT_EQ(s.contracdis(30, k, 3), 1.0 + 9 * k);
    EXPECT_EQ(s.conslipdis(1, k, 3), 1.0 + 10 * k);
    EXPECT_EQ(s.npoints(k, 3), 1 + k);
  }
  EXPECT_EQ(setupb1.bfors(2, 3), 1.0);
  EXPECT_EQ(setupb1.rmoms(3, 2, 3), -1.0);
  EXPECT_EQ(s.resv(1, 4), 50.0);  // only the saved element is restored
}

}  // namespace
