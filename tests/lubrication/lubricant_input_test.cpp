// Lubricant inputs from DATA.txt: the starvation parameter of the film record must be
// positive, and the lubricant selected on record 10.0 is loaded at the element temperature.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/input_support.h"
#include "state/opcond.h"
#include "state/tracprop.h"

namespace {

class LubricantInput : public kt::DirTest {
 protected:
  int run(const std::string& film) {
    auto lines = kti::sample("ball");
    kti::set(lines, "REC10.0", "REC10.0 1 0 0 0 0 0 0 0 0 0 0");
    kti::insert_after(lines, "RERACE", film);
    ::testing::internal::CaptureStdout();
    const int status = kti::run(lines);
    screen_ = ::testing::internal::GetCapturedStdout();
    return status;
  }
  std::string report() {
    std::string text;
    for (const auto& l : kti::print()) text += l + "\n";
    return text;
  }
  std::string screen_;
};

// Zero starvation would give no film anywhere and a negative one no real film.
TEST_F(LubricantInput, NonPositiveStarvationParameterStopsNamingTheRecord) {
  struct Case {
    const char* film;
    const char* shown;
  };
  for (const Case& c :
       {Case{"FILM 1.0E-7 0.0", " 0.00000E+00"}, Case{"FILM 1.0E-7 -0.5", "-5.00000E-01"}}) {
    EXPECT_EQ(run(c.film), 1) << c.film;
    const std::string text = report();
    EXPECT_NE(text.find("due to an invalid value in the input file \"DATA.txt\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Record: film record, label 'FILM'"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("strParam = ") + c.shown +
                        ": the inlet-starvation parameter must be positive"),
              std::string::npos)
        << text;
  }
}

TEST_F(LubricantInput, LubricantIsLoadedAtTheElementTemperature) {
  ASSERT_EQ(run("FILM 1.0E-7 0.8"), 0);
  EXPECT_EQ(tracprop.strparam, 0.8);
  EXPECT_EQ(tracprop.initprop, 1);
  EXPECT_EQ(tracprop.lubname, "Mobil DTE (SAE 30)");
  // betalub = T^2 (-dmu/dT)/mu at the element temperature: the law's 4104.3 K.
  EXPECT_NEAR(tracprop.betalub, 4104.3, 1e-9);
  EXPECT_EQ(tracprop.currtemp, opcond.retemp(1));
}

// A coolant taken from the lubricant while record 10.0 selects none cannot be evaluated.
TEST_F(LubricantInput, LubricantCoolantWithoutALubricantStops) {
  auto lines = kti::sample("ball");
  kti::set(lines, "REC1", "REC1 0 0 0 0 0 0 5 1 0 1 1 10 1 5");
  kti::insert_after(lines, "VARIATION", "REC2.4 1 0 0 0 0");
  kti::insert_after(lines, "CAGE1", "THERMAL 323.0 1.0E-6 1.0E5 0.0 0.0 0.1 0.2");
  EXPECT_EQ(kti::run(lines), 1);
  const auto print = kti::print();
  EXPECT_TRUE(kti::contains(
      print, "     Execution terminating in Keld7 due to invalid traction code, kTrac =  0"));
  EXPECT_TRUE(kti::contains(print, "     Check value of kTrac on input Record 10.0"));
}

}  // namespace
