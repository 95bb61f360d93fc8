// The restart file: its exact layout, reading back what was written, and clear stops on a
// short, malformed or foreign file.
#include "core/restart_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "io/file_units.h"
#include "io/format.h"
#include "io/stop.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupc2.h"
#include "state/solutions.h"
#include "support/fixture.h"

namespace {

class RestartFile : public kt::DirTest {
 protected:
  void SetUp() override {
    kt::DirTest::SetUp();
    fio::open(3, "PRINT.txt", fio::Status::replace);
  }
  // Writes a restart file of ten elements and n state values: the time x(1) = 0.25, then
  // x(k) = k * 1.5e-3 - 0.1 (x(2) huge); element tilts (0.01 i, -0.002 i); contact ends
  // -+(0.1 k + 0.01 i) on race k; orbit centres 0.1 c + k; geometry speeds 0.5, -1.5, 0.25;
  // three truncation-limit steps; a last step error of 2.5e-5 at a constant step; a ball
  // bearing of pitch diameter 40 mm and balls of 10 mm at a contact angle of 15 degrees.
  void write(int n) {
    genvecs.neqns = n;
    brggeom.nre = 10;
    brggeom.kbrg = 1;
    brggeom.ncseg = n == 157 ? 1 : 0;
    options.kunit = 1;
    constants.slen = 5.0e-3;  // the length scale, half the ball diameter
    constants.cang = 180.0 / constants.pi;
    brggeom.pitchdia = 8.0;
    brggeom.bredia = 2.0;
    brggeom.brelen = 0.0;
    brggeom.freeconang = 15.0 / constants.cang;
    genvecs.istp = 123;
    genvecs.currstp = 1.0e-4 / 3.0;
    for (int k = 1; k <= n; ++k) genvecs.x(k) = k * 1.5e-3 - 0.1;
    genvecs.x(1) = 0.25;
    genvecs.x(2) = -6.02e123;
    for (int i = 1; i <= brggeom.nre; ++i) {
      opcond.remis(1, i) = 0.01 * i;
      opcond.remis(2, i) = -0.002 * i;
    }
    for (int i = 1; i <= brggeom.nre; ++i)
      for (int k = 1; k <= 4; ++k)
        for (int e = 1; e <= 2; ++e)
          solutions.conlmts(e, k, i) = (e == 1 ? -1.0 : 1.0) * (0.1 * k + 0.01 * i);
    for (int k = 1; k <= 2; ++k)
      for (int c = 1; c <= 3; ++c) opcond.statpos(c, k) = 0.1 * c + k;
    setupc2.speeds(1) = 0.5;
    setupc2.speeds(2) = -1.5;
    setupc2.speeds(3) = 0.25;
    genvecs.kstpcnt = 3;
    genvecs.currmaxerr = 2.5e-5;
    genvecs.isc = 1;  // a constant step: line 1 holds it as it is
    ASSERT_EQ(fio::open(devices.final, "FINAL", fio::Status::replace_on_close), 0);
    write_restart_file();
  }
  // Reads FINAL back with `n` equations; returns the stop message ("" when it read).
  std::string read(int n) {
    genvecs = Genvecs{};
    genvecs.neqns = n;
    EXPECT_EQ(fio::open(devices.final, "FINAL", fio::Status::old), 0);
    try {
      testing::internal::CaptureStdout();
      extras_ = read_restart_file();
      screen_ = testing::internal::GetCapturedStdout();
      return "";
    } catch (const RunStop& stop) {
      testing::internal::GetCapturedStdout();
      EXPECT_EQ(stop.status, 1);
      fio::close(3);
      auto lines = kt::read_lines("PRINT.txt");
      return lines.size() >= 3 ? lines[1] + "|" + lines[2] : "?";
    }
  }
  // Every value written by write() came back.
  void expect_read_back(const Genvecs& written, const Opcond& o, const Solutions& ends) {
    EXPECT_EQ(genvecs.istp, written.istp);
    EXPECT_EQ(genvecs.currstp, written.currstp);
    for (int k = 1; k <= written.neqns; ++k) EXPECT_EQ(genvecs.x(k), written.x(k)) << k;
    ASSERT_TRUE(extras_.present);
    for (int i = 1; i <= brggeom.nre; ++i) {
      for (int c = 1; c <= 2; ++c) EXPECT_EQ(extras_.tilts(c, i), o.remis(c, i)) << c << " " << i;
      for (int k = 1; k <= 2; ++k)
        for (int e = 1; e <= 2; ++e) EXPECT_EQ(extras_.ends(e, k, i), ends.conlmts(e, k, i));
    }
    for (int k = 1; k <= 2; ++k)
      for (int c = 1; c <= 3; ++c) EXPECT_EQ(extras_.centres(c, k), o.statpos(c, k));
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(extras_.speeds(c), setupc2.speeds(c));
    EXPECT_EQ(extras_.truncsteps, written.kstpcnt);
    EXPECT_EQ(extras_.lasterr, written.currmaxerr);
  }
  RestartExtras extras_;
  std::string screen_;  // of the last read that did not stop
};

TEST_F(RestartFile, LayoutOfStepLineAndShortLastLine) {
  write(157);  // ten elements and one cage segment
  auto lines = kt::read_lines("FINAL");
  ASSERT_EQ(lines.size(),
            1u + 32u + 1u + 4u + 1u + 8u + 1u + 2u + 1u + 1u + 1u + 1u + 1u + 1u + 3u + 2u + 1u);
  EXPECT_EQ(lines[0], "     123  3.3333333333333335E-05  VERSION 4");
  EXPECT_EQ(lines[1],
            "    2.5000000000000000E-01 -6.0199999999999995+123 -9.5500000000000002E-02"
            " -9.4000000000000000E-02 -9.2499999999999999E-02");
  EXPECT_EQ(lines[32], "    1.3400000000000001E-01  1.3550000000000001E-01");
  // The two tilts of each element, the two ends of its contacts with races 1 and 2, the
  // orbit centres of races 1 and 2, the geometry speeds, five a line; the truncation count.
  EXPECT_EQ(lines[33], "  ELEMENT TILTS");
  EXPECT_EQ(lines[34],
            "    1.0000000000000000E-02 -2.0000000000000000E-03  2.0000000000000000E-02"
            " -4.0000000000000001E-03  2.9999999999999999E-02");
  EXPECT_EQ(lines[37],
            "   -1.6000000000000000E-02  8.9999999999999997E-02 -1.8000000000000002E-02"
            "  1.0000000000000001E-01 -2.0000000000000000E-02");
  EXPECT_EQ(lines[38], "  LINE CONTACT ENDS");
  EXPECT_EQ(lines[39],
            "   -1.1000000000000000E-01  1.1000000000000000E-01 -2.1000000000000002E-01"
            "  2.1000000000000002E-01 -1.2000000000000001E-01");
  EXPECT_EQ(lines[47], "  RACE ORBIT CENTRES");
  EXPECT_EQ(lines[48],
            "    1.1000000000000001E+00  1.2000000000000000E+00  1.3000000000000000E+00"
            "  2.1000000000000001E+00  2.2000000000000002E+00");
  EXPECT_EQ(lines[49], "    2.2999999999999998E+00");
  EXPECT_EQ(lines[50], "  GEOMETRY SPEEDS");
  EXPECT_EQ(lines[51],
            "    5.0000000000000000E-01 -1.5000000000000000E+00  2.5000000000000000E-01");
  EXPECT_EQ(lines[52], "  TRUNCATION LIMIT STEPS");
  EXPECT_EQ(lines[53], "       3");
  EXPECT_EQ(lines[54], "  LAST STEP ERROR");
  EXPECT_EQ(lines[55], "    2.5000000000000001E-05");
  // The bearing that wrote the file: type, elements, cage segments; pitch diameter, element
  // diameter and length in metres, free contact angle in degrees. Then the checksum of every
  // value and the line that ends the file.
  EXPECT_EQ(lines[56], "  BEARING");
  EXPECT_EQ(lines[57], "       1    10     1");
  EXPECT_EQ(lines[58],
            "    4.0000000000000001E-02  1.0000000000000000E-02  0.0000000000000000E+00"
            "  1.4999999999999998E+01");  // 15 deg, to radians and back
  EXPECT_EQ(lines[59], "  CHECKSUM");
  EXPECT_EQ(lines[60].size(), 18u);
  EXPECT_EQ(lines[60].find_first_not_of("0123456789abcdef", 2), std::string::npos) << lines[60];
  EXPECT_EQ(lines[61], "  END");
}

// Seventeen significant digits bring every value back unchanged.
TEST_F(RestartFile, ReadsBackWhatWasWritten) {
  write(145);
  const Genvecs written = genvecs;
  const Opcond o = opcond;
  const Solutions ends = solutions;
  EXPECT_EQ(read(145), "");
  expect_read_back(written, o, ends);
}

// A file of the version before the last step error was kept ends after the truncation count:
// it reads as it stands, and the step control starts without an earlier error.
TEST_F(RestartFile, FileWithoutTheLastStepErrorReads) {
  write(145);
  auto l = kt::read_lines("FINAL");
  ASSERT_EQ(l[l.size() - 8], "  LAST STEP ERROR");
  l.resize(l.size() - 8);
  l[0].resize(32);  // no version on line 1
  std::string text;
  for (const auto& line : l) text += line + "\n";
  kt::write_file("FINAL", text);
  EXPECT_EQ(read(145), "");
  EXPECT_TRUE(extras_.present);
  EXPECT_EQ(extras_.truncsteps, 3);
  EXPECT_EQ(extras_.lasterr, 0.0);
  EXPECT_EQ(errors.nwarnings, 1);
  EXPECT_NE(
      screen_.find("     Warning: the restart file \"FINAL\" holds no error of the last step"),
      std::string::npos)
      << screen_;
}

// The values are numbers wherever they stand on their line: a file re-spaced by hand or by
// another program (blanks of any count, tabs, a value moved along its line, line ends of
// another system) reads the same values as the file written.
TEST_F(RestartFile, ValuesAreReadWhereverTheyStandOnTheirLine) {
  write(157);
  const Genvecs written = genvecs;
  const Opcond o = opcond;
  const Solutions ends = solutions;
  const char* gaps[] = {" ", "\t", "   ", " \t ", "       "};
  std::string respaced;
  int n = 0;
  for (const auto& line : kt::read_lines("FINAL")) {
    std::istringstream in(line);
    std::string out = n % 2 ? "\t" : "";
    int m = 0;
    for (std::string v; in >> v; ++m) out += (m ? gaps[(n + m) % 5] : "") + v;
    respaced += out + (n % 3 ? "\r\n" : "\n");
    ++n;
  }
  kt::write_file("FINAL", respaced);
  EXPECT_EQ(read(157), "");
  expect_read_back(written, o, ends);
  // A value typed by hand in its shortest form, the rest of its line moved left to meet it:
  // the same value, which the checksum finds unchanged.
  write(157);
  genvecs.x(12) = -8.2e-2;
  ASSERT_EQ(fio::open(devices.final, "FINAL", fio::Status::replace_on_close), 0);
  write_restart_file();
  auto lines = kt::read_lines("FINAL");
  ASSERT_EQ(lines[3].substr(26, 24), " -8.2000000000000003E-02");
  lines[3] = lines[3].substr(0, 26) + " -8.2E-2" + lines[3].substr(50);  // state value 12
  std::string edited;
  for (const auto& l : lines) edited += l + "\n";
  kt::write_file("FINAL", edited);
  EXPECT_EQ(read(157), "");
  EXPECT_EQ(genvecs.x(12), -8.2e-2);
  EXPECT_DOUBLE_EQ(genvecs.x(13), written.x(13));
}

// A file of an earlier version holds the step line and the state only, in fields of 23 with
// 16 significant digits: it reads as before, to within a unit in the last place, and says
// that it holds nothing more.
TEST_F(RestartFile, FileOfAnEarlierVersionReadsItsState) {
  write(145);
  const Genvecs written = genvecs;
  std::string old = "  " + fmt::i(written.istp, 6) + fmt::es(written.currstp, 23, 15) + "\n";
  for (int k = 1; k <= 145; ++k)
    old += (k % 5 == 1 ? "  " : "") + fmt::es(written.x(k), 23, 15) + (k % 5 == 0 ? "\n" : "");
  kt::write_file("FINAL", old + "\n");  // a blank line after the state is no value
  EXPECT_EQ(read(145), "");
  EXPECT_FALSE(extras_.present);
  // The warning goes to the screen as well as the report, and counts as one.
  EXPECT_EQ(errors.nwarnings, 1);
  EXPECT_NE(screen_.find("     Warning: the restart file \"FINAL\" holds the state only"),
            std::string::npos)
      << screen_;
  EXPECT_EQ(genvecs.istp, 123);
  EXPECT_DOUBLE_EQ(genvecs.currstp, written.currstp);
  for (int k = 1; k <= 145; ++k) EXPECT_DOUBLE_EQ(genvecs.x(k), written.x(k)) << k;
}

// A file written for another bearing reads, with a warning on the screen and in the report
// that lists what differs; the same bearing given in inch-pound units is the same bearing.
TEST_F(RestartFile, AnotherBearingsFileWarns) {
  struct Case {
    const char* name;
    void (*change)();
    const char* rows;  // the warning's rows ("" no warning)
  } cases[] = {
      {"same bearing", [] {}, ""},
      {"in inches",
       [] {
         options.kunit = 2;
         constants.slen = 5.0e-3 / 0.0254;
       },
       ""},
      {"pitch diameter", [] { brggeom.pitchdia = 8.2; },
       "       pitch diameter (m)           4.00000E-02   4.10000E-02\n"},
      {"type and contact angle",
       [] {
         brggeom.kbrg = 4;
         brggeom.freeconang = 12.0 / constants.cang;
       },
       "       bearing type                           1             4\n"
       "       free contact angle (deg)     1.50000E+01   1.20000E+01\n"},
  };
  for (const auto& c : cases) {
    reset_state();
    fio::open(3, "PRINT.txt", fio::Status::replace);
    write(145);
    c.change();
    EXPECT_EQ(read(145), "") << c.name;
    fio::close(3);
    const std::string print = kt::read_file("PRINT.txt");
    const std::string warning =
        std::string(
            "\n     Warning: the restart file \"FINAL\" was written for another bearing; "
            "this\n     run starts from that bearing's state.\n"
            "                                    in the file  in the input\n") +
        c.rows + "\n";
    if (*c.rows) {
      EXPECT_NE(screen_.find(warning), std::string::npos) << c.name << "\n" << screen_;
      EXPECT_NE(print.find(warning), std::string::npos) << c.name << "\n" << print;
      EXPECT_EQ(errors.nwarnings, 1) << c.name;
    } else {
      EXPECT_EQ(screen_, "") << c.name;
      EXPECT_EQ(errors.nwarnings, 0) << c.name;
    }
  }
}

// The step line holds the step the integrator would take next: the last step changed by the
// rule of its error estimate, as the next step of an uninterrupted run would begin.
TEST_F(RestartFile, StepLineHoldsTheNextStep) {
  struct Case {
    const char* name;
    int intmet, initg2, isc;
    double currmaxerr;
    double next;  // expected step, from a last step of 1e-3
  } cases[] = {
      // 5(6) pair, tol 1e-4: r = (1e-4 / 3.20e-6)^(1/5) = 1.99 -> 0.8 x 1.99 = 1.592
      {"Runge-Kutta-Fehlberg", 5, 0, 0, 3.2e-6, 1.592e-3},
      {"constant step", 5, 0, 1, 3.2e-6, 1.0e-3},
      {"no step taken", 5, 0, 0, 0.0, 1.0e-3},
      // order 2, tol 1e-4: r = (1e-4 / 1.6e-3)^(1/2) = 0.25 -> 0.8 x 0.25 = 0.2
      {"Adams", 12, 1, 0, 1.6e-3, 2.0e-4},
      // only the starter steps ran: the Runge-Kutta-Fehlberg rule of the last step
      {"Adams starter", 12, 0, 0, 3.2e-6, 1.592e-3},
  };
  for (const auto& c : cases) {
    reset_state();
    genvecs.intmet = c.intmet;
    genvecs.initg1 = 0;
    genvecs.tol = 1.0e-4;
    genvecs.stpmin = 1.0e-9;
    genvecs.stpmax = 1.0;
    genvecs.stpfac = 0.8;
    genvecs.stpratiomin = 1.25;
    genvecs.stpratiomax = c.initg2 ? 4.0 : 3.0;
    genvecs.xkm = 1.0 / 5.0;
    genvecs.xncr = 1.0 / 2.0;
    genvecs.initg2 = c.initg2;
    genvecs.isc = c.isc;
    genvecs.currmaxerr = c.currmaxerr;
    genvecs.currstp = 1.0e-3;
    EXPECT_NEAR(next_step(), c.next, 1e-15) << c.name;
    EXPECT_EQ(genvecs.currstp, 1.0e-3) << c.name << ": the last step stays";
  }
}

// Step numbers of more than six digits widen their field instead of filling it with
// asterisks, and read back with the step size that follows them.
TEST_F(RestartFile, StepNumbersBeyondSixDigitsReadBack) {
  struct Case {
    int istp;
    const char* line1;
  } cases[] = {
      {999999, "  999999  3.3333333333333335E-05  VERSION 4"},
      {1000000, "  1000000  3.3333333333333335E-05  VERSION 4"},
      {123456789, "  123456789  3.3333333333333335E-05  VERSION 4"},
      {2147483647, "  2147483647  3.3333333333333335E-05  VERSION 4"},
  };
  for (const auto& c : cases) {
    write(145);
    genvecs.istp = c.istp;
    ASSERT_EQ(fio::open(devices.final, "FINAL", fio::Status::replace_on_close), 0);
    write_restart_file();
    Genvecs written = genvecs;
    EXPECT_EQ(kt::read_lines("FINAL").at(0), c.line1);
    EXPECT_EQ(read(145), "") << c.istp;
    EXPECT_EQ(genvecs.istp, c.istp);
    EXPECT_EQ(genvecs.currstp, written.currstp);
    for (int k = 1; k <= 145; ++k) EXPECT_EQ(genvecs.x(k), written.x(k)) << k;
  }
}

TEST_F(RestartFile, PreviousFileStaysUntilTheNewOneIsClosed) {
  kt::write_file("FINAL", "old\n");
  ASSERT_EQ(fio::open(devices.final, "FINAL", fio::Status::replace_on_close), 0);
  fio::write(devices.final, "new");
  EXPECT_EQ(kt::read_file("FINAL"), "old\n");
  fio::close_all(true);  // an abnormal end discards the new contents
  EXPECT_EQ(kt::read_file("FINAL"), "old\n");
  EXPECT_FALSE(std::filesystem::exists("FINAL.new"));
}

// A restart run whose new restart file cannot be written stops with a message and keeps the
// file it started from, instead of ending normally without one.
TEST_F(RestartFile, UnwritableReplacementStopsAndKeepsTheOldFile) {
  write(145);
  const std::string before = kt::read_file("FINAL");
  std::filesystem::create_directory("FINAL.new");  // the replacement cannot be created
  EXPECT_EQ(read(145), "");
  fio::rewind(devices.final);
  testing::internal::CaptureStdout();
  try {
    write_restart_file();
    testing::internal::GetCapturedStdout();
    FAIL() << "the run must stop";
  } catch (const RunStop& stop) {
    const std::string screen = testing::internal::GetCapturedStdout();
    EXPECT_EQ(stop.status, 1);
    EXPECT_NE(
        screen.find("     Execution terminating due to a restart file that could not be written: "
                    "\"FINAL\" (I/O status 21)\n     Any previous restart file is unchanged.\n"),
        std::string::npos)
        << screen;
  }
  EXPECT_EQ(kt::read_file("FINAL"), before);
}

void write_lines(const std::vector<std::string>& l, const std::string& more = "") {
  std::string t;
  for (auto& s : l) t += s + "\n";
  kt::write_file("FINAL", t + more);
}

// Replaces n characters at column pos of line `line` (0-based) of FINAL by text.
void spoil_line(std::size_t line, std::size_t pos, std::size_t n, const char* text) {
  auto l = kt::read_lines("FINAL");
  l[line].replace(pos, n, text);
  write_lines(l);
}

// Keeps the first n lines of FINAL, or removes line -n - 1 (0-based) when n is negative, and
// appends `more`.
void cut_lines(int n, const char* more = "") {
  auto l = kt::read_lines("FINAL");
  if (n >= 0)
    l.resize(std::size_t(n));
  else
    l.erase(l.begin() + (-n - 1));
  write_lines(l, more);
}

// Exchanges lines a and b (0-based) of FINAL.
void swap_lines(std::size_t a, std::size_t b) {
  auto l = kt::read_lines("FINAL");
  std::swap(l[a], l[b]);
  write_lines(l);
}

TEST_F(RestartFile, BadFilesStopWithTheFileLineAndValue) {
  const std::string head =
      "     Execution terminating due to an unreadable restart file \"FINAL\":|     ";
  struct Case {
    const char* name;
    int written, read;
    void (*spoil)();
    const char* message;
  } cases[] = {
      {"truncated", 145, 145, [] { cut_lines(20); },
       "the file ends after 95 of the 145 state values of this bearing"},
      {"fewer elements", 145, 157, nullptr,
       "line 31 \"ELEMENT TILTS\" follows 145 of the 157 state values of this bearing: the file "
       "belongs to a bearing with other numbers of rolling elements or cage segments"},
      {"foreign", 157, 145, nullptr,
       "line 31 holds more than the 145 state values of this bearing: the file belongs "
       "to a bearing with other numbers of rolling elements or cage segments"},
      {"malformed", 145, 145, [] { spoil_line(3, 30, 3, "x.y"); },
       "line 4, state value 12 \"-8.x.y0000000000003E-02\" is not a number"},
      {"empty", 145, 145, [] { kt::write_file("FINAL", ""); },
       "line 1 (step number and step size) is missing"},
      {"bad step", 145, 145, [] { kt::write_file("FINAL", "    12a  1.0E-03\n"); },
       "line 1, step number \"12a\" is not an integer"},
      {"step beyond the integers", 145, 145,
       [] { kt::write_file("FINAL", "  99999999999  1.0E-03\n"); },
       "line 1, step number \"99999999999\" is beyond the largest step number, 2147483647"},
      {"negative step", 145, 145, [] { kt::write_file("FINAL", "    -5  1.0E-03\n"); },
       "line 1, step number \"-5\" is negative"},
      {"three values on line 1", 145, 145,
       [] { kt::write_file("FINAL", "     123  1.0E-03  5\n"); },
       "line 1 holds 3 values, not 2 (step number and step size)"},
      {"step size alone", 145, 145, [] { kt::write_file("FINAL", "  1.0E-03\n"); },
       "line 1 holds 1 value, not 2 (step number and step size)"},
      {"infinite step size", 145, 145, [] { kt::write_file("FINAL", "     123  1.0E+999\n"); },
       "line 1, step size \"1.0E+999\" is not a number"},
      {"zero step size", 145, 145, [] { spoil_line(0, 8, 24, "  0.0000000000000000E+00"); },
       "line 1, step size \"0.0000000000000000E+00\" is not positive"},
      {"overflowing state value", 145, 145,
       [] { spoil_line(2, 2, 24, "  -9.850000000000000+999"); },
       "line 3, state value 6 \"-9.850000000000000+999\" is not a number"},
      {"negative time", 145, 145, [] { spoil_line(1, 2, 24, " -2.5000000000000000E-01"); },
       "line 2, time \"-2.5000000000000000E-01\" is negative"},
      // A digit split off a value: one value too many on its line.
      {"split value", 145, 145, [] { spoil_line(2, 45, 0, " "); },
       "line 3 holds 6 values, not 5 (state values 6 to 10)"},
      {"lost value", 145, 145, [] { spoil_line(4, 2, 24, ""); },
       "line 5 holds 4 values, not 5 (state values 16 to 20)"},
      {"empty state line", 145, 145, [] { spoil_line(4, 0, 122, ""); },
       "line 5 holds 0 values, not 5 (state values 16 to 20)"},
      {"misspelt label", 145, 145, [] { spoil_line(30, 2, 13, "ELEMENT TILT"); },
       "line 31 \"ELEMENT TILT\" is not the label \"ELEMENT TILTS\""},
      {"tilts cut short", 145, 145, [] { cut_lines(-33); },
       "line 35 \"LINE CONTACT ENDS\" follows 15 of the 20 element tilts of this bearing: the "
       "file belongs to a bearing with another number of rolling elements"},
      {"more tilts", 145, 145, [] { spoil_line(34, 122, 0, "  1.0E-02"); },
       "line 35 holds more than the 20 element tilts of this bearing: the file belongs to a "
       "bearing with another number of rolling elements"},
      {"no contact ends", 145, 145, [] { cut_lines(35); },
       "the file ends before the label \"LINE CONTACT ENDS\""},
      {"contact ends cut short", 145, 145, [] { cut_lines(40); },
       "the file ends after 20 of the 40 contact ends of this bearing"},
      {"no orbit centres", 145, 145, [] { cut_lines(44); },
       "the file ends before the label \"RACE ORBIT CENTRES\""},
      {"orbit centres cut short", 145, 145, [] { cut_lines(46); },
       "the file ends after 5 of the 6 orbit centre values of this bearing"},
      {"more orbit centres", 145, 145, [] { spoil_line(46, 26, 0, "  1.0E+00"); },
       "line 47 holds 2 values, not 1 (orbit centre value 6)"},
      {"no geometry speeds", 145, 145, [] { cut_lines(47); },
       "the file ends before the label \"GEOMETRY SPEEDS\""},
      {"speeds of two races only", 145, 145, [] { spoil_line(48, 50, 24, ""); },
       "line 49 holds 2 values, not 3 (geometry speeds 1 to 3)"},
      {"no truncation count", 145, 145, [] { cut_lines(50); },
       "the file ends before the count of truncation limit steps"},
      {"truncation count of a stopped run", 145, 145, [] { spoil_line(50, 2, 6, "     5"); },
       "line 51, truncation limit steps \"5\" is not a count from 0 to 4"},
      {"truncation count not an integer", 145, 145, [] { spoil_line(50, 2, 6, "   1.5"); },
       "line 51, truncation limit steps \"1.5\" is not a count from 0 to 4"},
      {"misspelt error label", 145, 145, [] { spoil_line(51, 2, 15, "LAST STEP ERRORS"); },
       "line 52 \"LAST STEP ERRORS\" is not the label \"LAST STEP ERROR\""},
      {"no last step error", 145, 145, [] { cut_lines(52); },
       "the file ends before the last step error"},
      {"two last step errors", 145, 145, [] { spoil_line(52, 26, 0, "  1.0E-05"); },
       "line 53 holds 2 values, not 1 (last step error)"},
      {"negative last step error", 145, 145,
       [] { spoil_line(52, 2, 24, " -2.5000000000000001E-05"); },
       "line 53, last step error \"-2.5000000000000001E-05\" is not a finite number of at least 0"},
      {"text after the end", 145, 145, [] { cut_lines(59, "  more\n"); },
       "line 60 \"more\" follows the end of the restart file"},
      // A file that says it is of the present version holds every block: cut at any of
      // them, it is refused, not taken for a file of an earlier version.
      {"cut after the state", 145, 145, [] { cut_lines(30); },
       "the file ends before the label \"ELEMENT TILTS\""},
      {"cut before the last step error", 145, 145, [] { cut_lines(51); },
       "the file ends before the label \"LAST STEP ERROR\""},
      {"cut before the bearing", 145, 145, [] { cut_lines(53); },
       "the file ends before the label \"BEARING\""},
      {"cut in the bearing", 145, 145, [] { cut_lines(55); },
       "the file ends after 0 of the 4 bearing geometry values of this bearing"},
      {"cut before the checksum", 145, 145, [] { cut_lines(56); },
       "the file ends before the label \"CHECKSUM\""},
      {"cut before the end", 145, 145, [] { cut_lines(58); },
       "the file ends before its last line \"END\": it was cut short"},
      {"no end line", 145, 145, [] { spoil_line(58, 2, 3, "ENDS"); },
       "line 59 \"ENDS\" is not the last line \"END\""},
      {"later version", 145, 145, [] { spoil_line(0, 42, 1, "5"); },
       "line 1, version \"5\" is not the version 4 this program writes and reads"},
      {"bearing counts cut short", 145, 145, [] { spoil_line(54, 14, 6, ""); },
       "line 55 holds 2 values, not 3 (bearing type, rolling elements, cage segments)"},
      {"bearing count not an integer", 145, 145, [] { spoil_line(54, 14, 6, "   1.5"); },
       "line 55, cage segments \"1.5\" is not a count"},
      // Values that read but are not those written: the checksum (its two values follow).
      {"state lines swapped", 145, 145, [] { swap_lines(3, 4); }, "line 58, checksum \"*"},
      {"tilt lines swapped", 145, 145, [] { swap_lines(31, 32); }, "line 58, checksum \"*"},
      {"a digit changed", 145, 145, [] { spoil_line(5, 20, 1, "7"); }, "line 58, checksum \"*"},
      {"truncation count changed", 145, 145, [] { spoil_line(50, 7, 1, "2"); },
       "line 58, checksum \"*"},
      {"step number changed", 145, 145, [] { spoil_line(0, 7, 1, "4"); }, "line 58, checksum \"*"},
      {"bearing changed", 145, 145, [] { spoil_line(54, 13, 1, "2"); }, "line 58, checksum \"*"},
      {"checksum changed", 145, 145, [] { spoil_line(57, 2, 1, "g"); }, "line 58, checksum \"*"},
  };
  for (const auto& c : cases) {
    fio::open(3, "PRINT.txt", fio::Status::replace);
    write(c.written);
    if (c.spoil) c.spoil();
    const std::string m = read(c.read), want = head + c.message;
    if (want.back() == '*')  // the message begins so
      EXPECT_EQ(m.substr(0, want.size() - 1), want.substr(0, want.size() - 1)) << c.name;
    else
      EXPECT_EQ(m, want) << c.name;
  }
  // The checksum message gives the checksum of the file and the one of its values, and says
  // what it means.
  write(145);
  swap_lines(3, 4);
  const std::string m = read(145);
  EXPECT_NE(m.find("\" does not match the values of the file ("), std::string::npos) << m;
  EXPECT_NE(m.find("): a value was changed or lines were moved after the file was written"),
            std::string::npos)
      << m;
}

// A continued run whose step number leaves no room for its steps below the largest step
// number stops before its counter could overflow.
TEST_F(RestartFile, StepNumberMustLeaveRoomForTheStepsOfTheRun) {
  write(145);
  genvecs.istp = 2147483600;
  ASSERT_EQ(fio::open(devices.final, "FINAL", fio::Status::replace_on_close), 0);
  write_restart_file();
  options.kicopt = 1;
  genvecs = Genvecs{};
  genvecs.neqns = 145;
  genvecs.maxstps = 40;
  genvecs.intmet = 12;  // ten starter steps first
  EXPECT_EQ(fio::open(devices.final, "FINAL", fio::Status::old), 0);
  testing::internal::CaptureStdout();
  EXPECT_THROW(read_restart_file(), RunStop);
  const std::string screen = testing::internal::GetCapturedStdout();
  EXPECT_NE(
      screen.find("     line 1, step number \"2147483600\" leaves no room for the 50 steps of "
                  "this run below the largest step number, 2147483647\n"),
      std::string::npos)
      << screen;
  // 47 steps fit.
  genvecs.maxstps = 37;
  fio::rewind(devices.final);
  testing::internal::CaptureStdout();
  EXPECT_NO_THROW(read_restart_file());
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(genvecs.istp, 2147483600);
}

}  // namespace
