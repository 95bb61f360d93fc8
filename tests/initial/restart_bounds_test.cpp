// Values of a restart file bounded by what a run can reach: the restart files of the answer
// runs continue, and a file whose checksum was made again after a value was set beyond reach
// (a tilt past a quarter turn, a body outside the bearing, a speed or an angle of 1e300, a
// step outside the step bounds, a last step error of 1e300) is refused, naming block and line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "input/input_support.h"
#include "support/fixture.h"

namespace {

using Lines = std::vector<std::string>;

class RestartBounds : public kt::DirTest {
 protected:
  // Input `path` (below the source folder) continued from "FINAL" (kICOpt 1) for `steps`.
  static Lines input(const std::string& path, int kicopt, int steps) {
    Lines d = kt::read_lines(std::string(KEL_SOURCE_DIR) + "/" + path);
    std::istringstream in(d.at(kti::find(d, "REC1")));
    std::vector<std::string> f;
    for (std::string v; in >> v && f.size() < 15;) f.push_back(v);
    f.at(4) = std::to_string(kicopt);
    f.at(12) = std::to_string(steps);
    std::string rec1;
    for (const auto& v : f) rec1 += v + " ";
    kti::set(d, "REC1", rec1);
    return d;
  }
  // Runs the program on `data`; the screen goes to screen_.
  int run(const Lines& data) {
    kt::write_file("DATA.txt", kti::join(data));
    const int status = kt::run_program();
    screen_ = kt::read_file("screen.txt");
    return status;
  }
  std::string screen_;
};

// Every answer run's restart file continues (a step from it), whatever its angles have grown
// to: spins and orbital angles of several revolutions, ball attitudes of 0.55 rad.
TEST_F(RestartBounds, RestartFilesOfTheAnswerRunsContinue) {
  const char* cases[][2] = {
      {"ball", "examples/ball/DATA.txt"},
      {"cylindrical", "examples/cylindrical/DATA.txt"},
      {"tapered", "examples/tapered/DATA.txt"},
      {"spherical-tapered", "examples/spherical-tapered/DATA.txt"},
      {"spherical", "examples/spherical/DATA.txt"},
      {"thermal", "examples/thermal/DATA.txt"},
      {"new-7206", "docs/new-bearing/7206.txt"},
      {"new-6310", "docs/new-bearing/6310.txt"},
      {"new-nu210", "docs/new-bearing/nu210.txt"},
      {"sample-ball", "tests/input/data/ball.txt"},
      {"sample-spherical", "tests/input/data/spherical.txt"},
      {"sample-tapered", "tests/input/data/tapered.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    kt::write_file(
        "FINAL", kt::read_file(std::string(KEL_SOURCE_DIR) + "/tests/answers/" + c[0] + "/FINAL"));
    EXPECT_EQ(run(input(c[1], 1, 1)), 0) << screen_;
    EXPECT_EQ(screen_.find("no run can reach"), std::string::npos) << screen_;
  }
}

// The ball example cut to 3 steps writes "FINAL"; one value is set and the checksum made
// again, as the program itself computes it for the changed values. The continued run stops
// with status 1, naming the block, the line and the value.
TEST_F(RestartBounds, ResignedValuesBeyondReachAreRefused) {
  const Lines first = input("examples/ball/DATA.txt", 0, 3);
  ASSERT_EQ(run(first), 0) << screen_;
  const Lines written = kt::read_lines("FINAL");
  auto label = [&](const std::string& l) {
    for (std::size_t k = 0; k < written.size(); ++k)
      if (written[k] == "  " + l) return k;
    ADD_FAILURE() << l;
    return std::size_t(0);
  };
  struct Case {
    const char* block;  // label of the block, "" the state, "step" line 1
    int value;          // 1, 2, ... in the block
    const char* set;
    const char* says;  // the line that names it, after "line N, "
  } cases[] = {
      {"ELEMENT TILTS", 1, "1e300", "tilt 1 of rolling element 1 ="},
      {"ELEMENT TILTS", 4, "-1.6", "tilt 2 of rolling element 2 ="},
      {"RACE ORBIT CENTRES", 5, "1e300", "component 2 of the orbit centre of race 2 ="},
      {"LAST STEP ERROR", 1, "1e300", "the error of the last step ="},
      {"GEOMETRY SPEEDS", 3, "1e300", "the speed of the cage ="},
      {"LINE CONTACT ENDS", 2, "1e300", "end 2 of the contact of rolling element 1 with race 1 ="},
      {"step", 2, "1e300", "the step size (s) ="},
      {"step", 2, "1e-300", "the step size (s) ="},
      {"", 1, "1e300", "x(1), the time ="},
      {"", 9, "2.0", "x(9), the Euler angle 2 of rolling element 1 ="},
      {"", 3, "1e300", "x(3), the radial position of rolling element 1 ="},
      {"", 3, "-1.0", "x(3), the radial position of rolling element 1 ="},
      {"", 2, "-1e300", "x(2), the axial position of rolling element 1 ="},
      {"", 4, "1e300", "x(4), the azimuth of rolling element 1 ="},
      {"", 8, "1e300", "x(8), the Euler angle 1 of rolling element 1 ="},
      {"", 13, "1e300", "x(13), the Euler angle 3 rate of rolling element 1 ="},
      {"", 111, "1e300", "x(111), the y position of cage segment 1 ="},
      {"", 118, "1e300", "x(118), the Euler angle 3 of cage segment 1 ="},
      {"", 125, "1e300", "x(125), the axial velocity of outer race ="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.block) + " " + std::to_string(c.value) + " " + c.set);
    Lines f = written;
    std::size_t line = 0;
    std::string where;
    if (std::string(c.block) == "step") {
      where = "line 1, ";
    } else if (*c.block) {
      line = label(c.block) + 1 + (c.value - 1) / 5;
      where = std::string("block ") + c.block + ", line " + std::to_string(line + 1) + ", ";
    } else {
      line = 1 + (c.value - 1) / 5;
      where = "the state, line " + std::to_string(line + 1) + ", ";
    }
    std::istringstream in(f[line]);
    std::vector<std::string> v;
    for (std::string t; in >> t;) v.push_back(t);
    const int field = line == 0 ? c.value - 1 : (c.value - 1) % 5;
    ASSERT_LT(field, int(v.size()));
    v[field] = c.set;
    f[line] = " ";
    for (const auto& t : v) f[line] += " " + t;
    // The checksum of the changed values, from the program's refusal of the old one.
    kt::write_file("FINAL", kti::join(f));
    ASSERT_EQ(run(input("examples/ball/DATA.txt", 1, 3)), 1);
    const std::string mark = "does not match the values of the file (";
    const std::size_t at = screen_.find(mark);
    ASSERT_NE(at, std::string::npos) << screen_;
    f[label("CHECKSUM") + 1] = "  " + screen_.substr(at + mark.size(), 16);
    kt::write_file("FINAL", kti::join(f));

    EXPECT_EQ(run(input("examples/ball/DATA.txt", 1, 3)), 1);
    EXPECT_NE(screen_.find("     Execution terminating due to a value no run can reach in the "
                           "restart file \"FINAL\":\n     " +
                           where + c.says),
              std::string::npos)
        << screen_;
    EXPECT_NE(screen_.find("The checksum of the file guards against accidents, not edits"),
              std::string::npos);
  }
}

}  // namespace
