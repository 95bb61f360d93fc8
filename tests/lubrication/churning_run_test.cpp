// The example bearing run by the program with a churning medium: the run ends normally and
// the medium's moments change the cage rotation it reaches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/fixture.h"

namespace {

class ChurningRun : public kt::DirTest {
 protected:
  int run(const std::string& data) {
    kt::write_file("DATA.txt", data);
    std::filesystem::remove("FINAL");
    return kt::run_program();
  }
  // The state vector of the restart file.
  std::vector<double> state() { return kt::restart_state(); }
};

TEST_F(ChurningRun, MediumReachesTheCageInARun) {
  const std::string base = kt::read_file(std::string(KEL_SOURCE_DIR) +
                                         "/tests/input/data/ball-curve.txt");
  ASSERT_EQ(run(base), 0) << kt::read_file("screen.txt");
  const std::vector<double> dry = state();

  // Churning option 2 on record 3.3, and an oil-like medium given by its density and viscosity.
  std::string data = base;
  const std::string rec = "REC3.3    0  0  0  1  1  1  0  0";
  ASSERT_NE(data.find(rec), std::string::npos);
  data.replace(data.find(rec), rec.size(), "REC3.3    0  0  0  1  1  1  0  2");
  const std::string after =
      "CAGERACE  0.0  10.0  0.0  1.0E-2  1.0E-6           guide-land curve A B C D and critical "
      "film: rises to 0.1 at slip 1.0E-2\n";
  ASSERT_NE(data.find(after), std::string::npos);
  data.insert(data.find(after) + after.size(), "CHURN     870.0  0.02\n");
  ASSERT_EQ(run(data), 0) << kt::read_file("screen.txt") << kt::read_file("PRINT.txt");
  const std::vector<double> wet = state();
  ASSERT_EQ(wet.size(), dry.size());

  // Elements 1 to 9, then the cage and the races: entry 10 of a cage or race block is the
  // rate of its rotation about the bearing axis. The example's cage runs between a
  // standing outer race and a turning inner race; the medium's moments on the cage surfaces
  // change the rotation it reaches.
  const int cage = 1 + 12 * 9 + 9, inner = 1 + 12 * 11 + 9;
  ASSERT_GT(dry[inner], 0.0);
  EXPECT_NE(wet[cage], dry[cage]);
}

// The sample bearing without cage, with churning by the lubricant (MIL-L-7808, its film
// record added) or by a medium given by its density and viscosity: the rollers turn in no
// pocket, and the run ends normally.
TEST_F(ChurningRun, BearingWithoutCageRunsWithChurning) {
  const std::string base = kt::read_file(std::string(KEL_SOURCE_DIR) +
                                         "/tests/input/data/spherical.txt");
  const std::string rec = "REC3.3    0  0  0  1  1  0  0  0", trac = "REC10.0   0";
  for (const std::string& s : {rec, trac, std::string("RERE"), std::string("GRAVITY")})
    ASSERT_NE(base.find(s), std::string::npos) << s;
  for (const char kchrn : {'1', '2'}) {
    std::string data = base;
    data.replace(data.find(rec), rec.size(), rec.substr(0, rec.size() - 1) + kchrn);
    if (kchrn == '1') {
      data.replace(data.find(trac), trac.size(), "REC10.0   3");
      data.insert(data.find("RERE"), "FILM      1.0E-8  1.0E3\n");
    }
    data.insert(data.find("GRAVITY"),
                kchrn == '1' ? "CHURN     0.05  0.05  0  313.15\n" : "CHURN     870.0  0.02\n");
    EXPECT_EQ(run(data), 0) << "kChrn " << kchrn << "\n" << kt::read_file("PRINT.txt");
  }
}

}  // namespace
