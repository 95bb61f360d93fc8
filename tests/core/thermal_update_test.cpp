// Whole runs with the heat balance: the step after a thermal update, whose new temperatures,
// properties and operating geometry are a jump of the model, is taken within the tolerance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/input_support.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/setuph1.h"
#include "support/fixture.h"

namespace {

class ThermalUpdate : public kt::DirTest {};

// A 7206 angular-contact ball bearing (13 balls, 25 degrees) at 12000 rpm under 1500 N of
// thrust and 300 N radially, on a coefficient curve, with a heat balance every millisecond
// from the start (about 50 output steps each).
std::vector<std::string> acbb7206(int ktherm, int steps) {
  return {
      "REC1      0  1  0  0  0  1  250  2  0  4  " + std::to_string(ktherm) + "  " +
          std::to_string(steps) + "  3  5",
      "REC2      1.0E-6  1.0E-9  1.0E-4  0.010  1.0E-5  0.0",
      "CONSTR    1  1  1  0  1  0  1  1  1  1  1  1",
      "RUNID     '7206 angular contact, 25 deg'",
      "REC3.2    1  1  13  1  0  0  0  0  0  0  0  0",
      "REC3.3    0  1  0  1  1  0  0  1  100  100  100  111  111  0",
      "VARIATION 0  0  0  0  0  0  2  1  14  0  0  0  0",
      "REC2.4    1  0  0  1  1",
      "BRGDIM    0.030  0.062  0.0  0.100  0.016  0.016",
      "GEOM5A    9.525E-3  46.0E-3  25.0  0.0  0.53  0.52  54.0E-3  38.0E-3  0.0  0.0  0.1E-6  "
      "0.1E-6",
      "REC7.0    0  0  0  0  0  0  205  0  1  1",
      "REC7.1    53.6E-3  43.0E-3  13.0E-3  0.2E-3  2.5E-3  0.3E-3  0.3E-3  0.0  0.0",
      "REC7.2.1  53.6E-3  3.0E-3  6.5E-3  0.4E-3",
      "AMBIENT   293.15  0.0  0.0  180.0  0.0  0.0  1.0",
      "LOAD9.1   1500.0  0.0  300.0  0.0  0.0  0.0",
      "MOM9.1    0.0  0.0  0.0  0.0  0.0  0.0  0.0  12000.0",
      "TEMPS     343.15  343.15  343.15  343.15  343.15  343.15",
      "CAGE1     1.0E-6  0.0  1.0  0.0  0.0  0.0  0.0  0.0  0.0",
      "THERMAL   343.15  1.667E-5  0.0  0.0  0.0  1.0E-3  0.0",
      "REC10.0   1  0  0  0  0  0  0  0  0  0  0",
      "RERACE    0.0  50.0  0.0  1.0E-3",
      "FILM      1.0E-8  1.0E3",
      "REPOCKET  0.1  0.0  0.0  0.0  1.0E-6",
      "CAGERACE  0.1  0.0  0.0  0.0  1.0E-6",
      "CHURN     0.03  0.03  0.0  343.15",
      "GRAVITY   0.0  -9.80665  0.0",
  };
}

// kTherm 1 takes the derivatives after an update with the races held (run mode 2), kTherm 2
// with the elements placed (run mode 1); the run itself is in mode 0. The step after the
// update starts from the run's own derivatives at the new state: no step is held at the
// minimum step with its error above the tolerance ("Truncation limit encountered", error
// 101), which with kTherm 1 followed every update.
TEST_F(ThermalUpdate, StepAfterAHeatBalanceKeepsTheTolerance) {
  for (int ktherm : {1, 2}) {
    SCOPED_TRACE("kTherm " + std::to_string(ktherm));
    std::string screen;
    ASSERT_EQ(kti::run_program(acbb7206(ktherm, 60), screen), 0) << screen;
    ASSERT_GE(setuph1.mstpth, 1);               // a heat balance was made
    EXPECT_GT(opcond.retemp(1), 343.15 + 0.1);  // and it warmed the balls
    for (const auto& l : kti::print())
      EXPECT_EQ(l.find("Truncation limit encountered"), std::string::npos) << l;
    EXPECT_EQ(screen.find("error report"), std::string::npos) << screen;
    EXPECT_EQ(genvecs.kstpcnt, 0);
  }
}

}  // namespace
