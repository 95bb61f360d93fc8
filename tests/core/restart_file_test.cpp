// The restart file: its exact layout, reading back what was written, and clear stops on a
// short, malformed or foreign file.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/restart_file.h"
#include "io/file_units.h"
#include "io/stop.h"
#include "state/devices.h"
#include "state/genvecs.h"
#include "support/fixture.h"

namespace {

class RestartFile : public kt::DirTest {
 protected:
  void SetUp() override {
    kt::DirTest::SetUp();
    fio::open(3, "PRINT.txt", fio::Status::replace);
  }
  // Writes a restart file of n state values x(k) = k * 1.5e-3 - 0.1 (x(2) also huge).
  void write(int n) {
    genvecs.neqns = n;
    genvecs.istp = 123;
    genvecs.currstp = 1.0e-4 / 3.0;
    for (int k = 1; k <= n; ++k) genvecs.x(k) = k * 1.5e-3 - 0.1;
    genvecs.x(2) = -6.02e123;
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
      read_restart_file();
      testing::internal::GetCapturedStdout();
      return "";
    } catch (const RunStop& stop) {
      testing::internal::GetCapturedStdout();
      EXPECT_EQ(stop.status, 1);
      fio::close(3);
      auto lines = kt::read_lines("PRINT.txt");
      return lines.size() >= 3 ? lines[1] + "|" + lines[2] : "?";
    }
  }
};

TEST_F(RestartFile, LayoutOfStepLineAndShortLastLine) {
  write(157);  // ten elements and one cage segment
  auto lines = kt::read_lines("FINAL");
  ASSERT_EQ(lines.size(), 1u + 32u);
  EXPECT_EQ(lines[0], "     123  3.333333333333333E-05");
  EXPECT_EQ(lines[1],
            "   -9.850000000000000E-02 -6.019999999999999+123 -9.550000000000000E-02"
            " -9.400000000000000E-02 -9.250000000000000E-02");
  EXPECT_EQ(lines[32], "    1.340000000000000E-01  1.355000000000000E-01");
}

// Sixteen significant digits bring every value back to within one unit in the last place.
TEST_F(RestartFile, ReadsBackWhatWasWritten) {
  write(145);
  Genvecs written = genvecs;
  EXPECT_EQ(read(145), "");
  EXPECT_EQ(genvecs.istp, 123);
  EXPECT_DOUBLE_EQ(genvecs.currstp, written.currstp);
  for (int k = 1; k <= 145; ++k) EXPECT_DOUBLE_EQ(genvecs.x(k), written.x(k)) << k;
}

// Step numbers of more than six digits widen their field instead of filling it with
// asterisks, and read back with the step size that follows them.
TEST_F(RestartFile, StepNumbersBeyondSixDigitsReadBack) {
  struct Case {
    int istp;
    const char* line1;
  } cases[] = {
      {999999, "  999999  3.333333333333333E-05"},
      {1000000, "  1000000  3.333333333333333E-05"},
      {123456789, "  123456789  3.333333333333333E-05"},
      {2147483647, "  2147483647  3.333333333333333E-05"},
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
    EXPECT_DOUBLE_EQ(genvecs.currstp, written.currstp);
    for (int k = 1; k <= 145; ++k) EXPECT_DOUBLE_EQ(genvecs.x(k), written.x(k)) << k;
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
    EXPECT_NE(screen.find("     Execution terminating due to a restart file that could not be written: "
                          "\"FINAL\" (I/O status 21)\n     Any previous restart file is unchanged.\n"),
              std::string::npos)
        << screen;
  }
  EXPECT_EQ(kt::read_file("FINAL"), before);
}

// Replaces n characters at column pos of line `line` (0-based) of FINAL by text.
void spoil_line(std::size_t line, std::size_t pos, std::size_t n, const char* text) {
  auto l = kt::read_lines("FINAL");
  l[line].replace(pos, n, text);
  std::string t;
  for (auto& s : l) t += s + "\n";
  kt::write_file("FINAL", t);
}

TEST_F(RestartFile, BadFilesStopWithTheFileLineAndValue) {
  struct Case {
    const char* name;
    int written, read;
    void (*spoil)();
    const char* message;
  } cases[] = {
      {"truncated", 145, 157, nullptr,
       "     Execution terminating due to an unreadable restart file \"FINAL\":|"
       "     the file ends after 145 of the 157 state values of this bearing"},
      {"foreign", 157, 145, nullptr,
       "     Execution terminating due to an unreadable restart file \"FINAL\":|"
       "     line 31 holds more than the 145 state values of this bearing: the file belongs "
       "to a bearing with other numbers of rolling elements or cage segments"},
      {"malformed", 145, 145,
       [] { spoil_line(3, 30, 3, "x.y"); },
       "     Execution terminating due to an unreadable restart file \"FINAL\":|"
       "     line 4, state value 12 \"-8.2x.y00000000000E-02\" is not a number"},
      {"empty", 145, 145, [] { kt::write_file("FINAL", ""); },
       "     Execution terminating due to an unreadable restart file \"FINAL\":|"
       "     line 1 (step number and step size) is missing"},
      {"bad step", 145, 145, [] { kt::write_file("FINAL", "    12a  1.0E-03\n"); },
       "     Execution terminating due to an unreadable restart file \"FINAL\":|"
       "     line 1, step number \"12a\" is not an integer"},
      {"step beyond the integers", 145, 145, [] { kt::write_file("FINAL", "  2147483648  1.0E-03\n"); },
       "     Execution terminating due to an unreadable restart file \"FINAL\":|"
       "     line 1, step number \"2147483648\" is not an integer"},
      {"infinite step size", 145, 145, [] { kt::write_file("FINAL", "     123  1.0E+999\n"); },
       "     Execution terminating due to an unreadable restart file \"FINAL\":|"
       "     line 1, step size \"1.0E+999\" is not a number"},
      {"overflowing state value", 145, 145,
       [] { spoil_line(2, 2, 23, " -9.850000000000000+999"); },
       "     Execution terminating due to an unreadable restart file \"FINAL\":|"
       "     line 3, state value 6 \"-9.850000000000000+999\" is not a number"},
  };
  for (const auto& c : cases) {
    fio::open(3, "PRINT.txt", fio::Status::replace);
    write(c.written);
    if (c.spoil) c.spoil();
    EXPECT_EQ(read(c.read), c.message) << c.name;
  }
}

}  // namespace
