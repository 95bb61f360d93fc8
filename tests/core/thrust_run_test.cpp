// The ball example under a pure thrust at a moderate speed: nine identical balls in one
// symmetric state, whose first trial step of a millisecond reaches states far out of the
// contacts' range. The run must shorten that step and go on to the end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fixture.h"

namespace {

class ThrustRun : public kt::DirTest {};

void replace(std::string& data, const std::string& from, const std::string& to) {
  const std::size_t at = data.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  data.replace(at, from.size(), to);
}

struct ThrustCase {
  const char* name;
  const char* rec33;  // radial direction free or held
};

TEST_F(ThrustRun, PureThrustAtFiveThousandRpmRunsToTheEnd) {
  const ThrustCase cases[] = {{"radial free", "REC3.3    0  1  0  1  1"},
                              {"radial held", "REC3.3    0  1  1  1  1"}};
  const std::string base = kt::read_file(std::string(KEL_SOURCE_DIR) + "/examples/ball/DATA.txt");
  for (const ThrustCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string data = base;
    replace(data, "LOAD9.1   500.0  0.0  1000.0", "LOAD9.1   1000.0  0.0  0.0");
    replace(data, "0.0  10000.0  appmoment", "0.0  5000.0  appmoment");
    replace(data, "REC3.3    0  1  0  1  1", c.rec33);
    kt::write_file("DATA.txt", data);
    std::filesystem::remove("FINAL");
    ASSERT_EQ(kt::run_program(), 0) << kt::read_file("screen.txt");
    const std::vector<double> x = kt::restart_state();
    ASSERT_FALSE(x.empty());
    for (double v : x) EXPECT_TRUE(std::isfinite(v));
  }
}

}  // namespace
