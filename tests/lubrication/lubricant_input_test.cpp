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

// The user lubricant's traction-fit record may end with its limiting shear stress over
// pressure; a record of three values, with or without the words after them, keeps 0.1 and
// the records after it read as before.
TEST_F(LubricantInput, UserLubricantLimitingShearIsAnOptionalFourthValue) {
  const struct {
    const char* record;
    double limit;
  } cases[] = {
      {"LUBTRAC   0.05  1.5E-8  0.03     reftracvis tracviscoeff(1) tracviscoeff(4)", 0.1},
      {"LUBTRAC   0.05  1.5E-8  0.03", 0.1},
      {"LUBTRAC   0.05  1.5E-8  0.03 /  0.5", 0.1},
      {"LUBTRAC   0.05  1.5E-8  0.03  0.06     reftracvis ... limShearCoeff", 0.06},
      {"LUBTRAC   0.05, 1.5E-8, 0.03, 6.0E-2", 0.06},
  };
  for (const auto& c : cases) {
    auto lines = kti::sample("tapered-user-lub");
    kti::set(lines, "LUBTRAC", c.record);
    tracprop.limshearcoeff = -1.0;
    ASSERT_EQ(kti::run(lines), 0) << c.record;
    EXPECT_EQ(tracprop.limshearcoeff, c.limit) << c.record;
    EXPECT_EQ(tracprop.tracviscoeff(4), 0.03) << c.record;
    EXPECT_EQ(tracprop.recagefilm, 1.0e-6) << c.record;  // the pocket record that follows
    // The echo of the record shows the values read: the limit only where the record gives it.
    const std::string text = report();
    const std::string echo = std::string("   LUBTRAC      5.0000E-02 1.5000E-08 3.0000E-02") +
                             (c.limit == 0.1 ? "\n" : " 6.0000E-02\n");
    EXPECT_NE(text.find(echo), std::string::npos) << c.record << "\n" << text;
  }
}

TEST_F(LubricantInput, UnphysicalLimitingShearStopsNamingRecordAndValue) {
  const struct {
    const char* value;
    const char* shown;
  } cases[] = {{"-0.1", "limShearCoeff = -1.00000E-01"},
               {"0.0", "limShearCoeff =  0.00000E+00"},
               {"5.0", "limShearCoeff =  5.00000E+00"},
               {"1.0E30", "limShearCoeff =  1.00000E+30"},
               {"NaN", "Value number 4 of the record, \"NaN\", is not a real number"},
               {"-Infinity", "\"-Infinity\", is not a real number"}};
  for (const auto& c : cases) {
    auto lines = kti::sample("tapered-user-lub");
    kti::set(lines, "LUBTRAC", std::string("LUBTRAC   0.05  1.5E-8  0.03  ") + c.value);
    EXPECT_EQ(kti::run(lines), 1) << c.value;
    const std::string text = report();
    EXPECT_NE(text.find("in the input file \"DATA.txt\""), std::string::npos) << text;
    EXPECT_NE(text.find("Record: lubricant traction-fit record, label 'LUBTRAC'"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(c.shown), std::string::npos) << text;
  }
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
