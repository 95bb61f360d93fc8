// The program as a user runs it: the example input from a clean directory, a continued
// restart from the "FINAL" it wrote, and the exit status of a failed start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "io/format.h"
#include "support/fixture.h"

namespace {

class Program : public kt::DirTest {
 protected:
  int run() { return kt::run_program(); }
  int final_step() { return std::stoi(kt::read_lines("FINAL").at(0).substr(2, 6)); }
};

TEST_F(Program, ExampleRunsAndASecondRunContinuesFromItsRestartFile) {
  std::filesystem::copy_file(std::string(KEL_SOURCE_DIR) + "/examples/ball/DATA.txt", "DATA.txt");
  ASSERT_EQ(run(), 0) << kt::read_file("screen.txt");
  const int first = final_step();
  EXPECT_GT(first, 0);
  // The last step line on the screen shows the step, time and step size reached.
  std::string last;
  for (const auto& line : kt::read_lines("screen.txt"))
    if (line.rfind(" Step #", 0) == 0) last = line;
  ASSERT_FALSE(last.empty());

  // Record 1's fourth value is the initial-conditions option: continue from "FINAL".
  std::string data = kt::read_file("DATA.txt");
  const std::string rec1 = "REC1      0  1  0  0";
  ASSERT_EQ(data.rfind(rec1, 0), 0u);
  data.replace(0, rec1.size(), "REC1      0  1  0  1");
  kt::write_file("DATA.txt", data);
  const double next = std::stod(kt::read_lines("FINAL").at(0).substr(8));
  ASSERT_EQ(run(), 0) << kt::read_file("screen.txt");
  EXPECT_GT(final_step(), first);
  const auto screen = kt::read_lines("screen.txt");
  ASSERT_FALSE(screen.empty());
  // " Step #    10 Time= 2.056E-01": the run starts where the first ended, with the step
  // the first run's integrator had chosen next.
  EXPECT_EQ(screen[0].substr(0, 29), last.substr(0, 29));
  EXPECT_EQ(screen[0].substr(29, 16), " Step=" + fmt::es(next, 10, 3));
}

TEST_F(Program, MissingInputEndsWithStatusOne) {
  EXPECT_EQ(run(), 1);
  EXPECT_FALSE(std::filesystem::exists("FINAL"));
}

}  // namespace
