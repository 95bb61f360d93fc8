// Churning-medium record: a medium without density or viscosity (or with zero ratios) would
// divide by zero in the drag; it stops the input with the record and the values named. A
// database medium reaches the set-up with its properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "input_support.h"
#include "state/brggeom.h"
#include "state/options.h"
#include "state/setupf2.h"
#include "state/setupf3.h"

namespace {

using Lines = std::vector<std::string>;

struct Bad {
  const char* name;
  int kchrn;
  const char* record;
  const char* reason;
};

void PrintTo(const Bad& b, std::ostream* os) { *os << b.name; }

class ChurningRecord : public kt::DirTest, public ::testing::WithParamInterface<Bad> {};

Lines with_churning(int kchrn, const std::string& record) {
  Lines l = kti::sample("ball");
  kti::set(l, "REC3.3", "REC3.3 0 0 0 1 1 1 0 " + std::to_string(kchrn) + " 100 100 100 111 111 0");
  kti::insert_after(l, "CAGERACE", record);
  return l;
}

const Bad bad_cases[] = {
    {"zero viscosity", 2, "CHURN 800.0 0.0",
     "     chrnDen =  8.00000E+02, chrnVis =  0.00000E+00: the density and viscosity of the "
     "churning medium must be positive"},
    {"zero density", 2, "CHURN 0.0 0.005",
     "     chrnDen =  0.00000E+00, chrnVis =  5.00000E-03: the density and viscosity of the "
     "churning medium must be positive"},
    {"negative viscosity", 2, "CHURN 800.0 -0.005",
     "     chrnDen =  8.00000E+02, chrnVis = -5.00000E-03: the density and viscosity of the "
     "churning medium must be positive"},
    {"zero viscosity ratio", 13, "CHURN 1.0 0.0 0.0 300.0",
     "     denRatio =  1.00000E+00, visRatio =  0.00000E+00: the density and viscosity ratios of "
     "the churning medium must be positive"},
    {"zero density ratio", 13, "CHURN 0.0 1.0 0.0 300.0",
     "     denRatio =  0.00000E+00, visRatio =  1.00000E+00: the density and viscosity ratios of "
     "the churning medium must be positive"},
    // Ratios far beyond a mist or a bath made the drag overflow at the first step.
    {"viscosity ratio of no medium", 13, "CHURN 1.0 1.0E30 0.0 300.0",
     "     visRatio =  1.00000E+30: no churning medium is this far from its fluid; the ratio must "
     "lie between 1.0E-06 and 1.0E+03"},
    {"density ratio below every mist", 1, "CHURN 1.0E-7 0.03 0.0 300.0",
     "     denRatio =  1.00000E-07: no churning medium is this far from its fluid; the ratio must "
     "lie between 1.0E-06 and 1.0E+03"},
    // The medium's properties are evaluated at its temperature, within those of every body.
    {"temperature below every medium", 13, "CHURN 1.0 1.0 0.0 9.0",
     "     chrnTemp =  9.00000E+00 (K): no bearing runs at this absolute temperature; it must lie "
     "between 1.00000E+01 and 2.00000E+03 (K)"},
    {"temperature above every medium", 13, "CHURN 1.0 1.0 0.0 3000.0",
     "     chrnTemp =  3.00000E+03 (K): no bearing runs at this absolute temperature; it must lie "
     "between 1.00000E+01 and 2.00000E+03 (K)"},
};

TEST_P(ChurningRecord, StopsWithTheValues) {
  const Bad& b = GetParam();
  testing::internal::CaptureStdout();
  const int status = kti::run(with_churning(b.kchrn, b.record));
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(status, 1);
  const Lines expected{
      "",
      "     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: churning-medium record, label 'CHURN'", b.reason, ""};
  const Lines p = kti::print();
  ASSERT_GE(p.size(), expected.size());
  EXPECT_EQ(Lines(p.end() - long(expected.size()), p.end()), expected);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ChurningRecord, ::testing::ValuesIn(bad_cases),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (auto& c : n)
                             if (c == ' ') c = '_';
                           return n;
                         });

class ChurningMedium : public kt::DirTest {};

// The churning drag in the gap between cage and race grows as one over the gap: a gap of
// zero (or below the smallest length) stops a churning run at record 7.1, before the drag
// overflows; without churning the gap is not used and zero is read.
TEST_F(ChurningMedium, CageTouchingItsRaceStopsAChurningRun) {
  const char* rec71 = "REC7.1 44.0E-3 33.0E-3 10.0E-3 0.5E-3 0.0 0.2E-3 0.2E-3 0.0 0.0";
  Lines l = with_churning(13, "CHURN 1.0 1.0 0.0 300.0");
  kti::set(l, "REC7.1", rec71);
  testing::internal::CaptureStdout();
  ASSERT_EQ(kti::run(l), 1);
  testing::internal::GetCapturedStdout();
  const Lines expected{
      "",
      "     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: record 7.1, label 'REC7.1'",
      "     cageCls(2) =  0.00000E+00: the gap between cage and race of a churning run must be "
      "positive",
      ""};
  const Lines p = kti::print();
  ASSERT_GE(p.size(), expected.size());
  EXPECT_EQ(Lines(p.end() - long(expected.size()), p.end()), expected);

  Lines dry = kti::sample("ball");
  kti::set(dry, "REC7.1", rec71);
  testing::internal::CaptureStdout();
  EXPECT_EQ(kti::run(dry), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(brggeom.cagecls(2, 1), 0.0);
}

// The lubricant as the medium at a temperature within the bounds but beyond its property
// table, whose density extrapolates below zero: the input stops with the temperature, the
// record and the properties, before the drag of a medium of negative mass.
TEST_F(ChurningMedium, LubricantBeyondItsPropertyTableStops) {
  Lines l = kt::read_lines(std::string(KEL_SOURCE_DIR) + "/examples/ball/DATA.txt");
  kti::set(l, "CHURN", "CHURN 0.03 0.03 0.0 1999.0");
  testing::internal::CaptureStdout();
  const int status = kti::run(l);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(status, 1);
  const Lines p = kti::print();
  const Lines want = {
      "     Churning medium without a positive density and viscosity at the churning",
      "",
      "     temperature chrnTemp = 1.99900E+03 (K) of the churning-medium record:",
  };
  bool found = false;
  for (std::size_t k = 0; !found && k + want.size() <= p.size(); ++k)
    found = std::equal(want.begin(), want.end(), p.begin() + long(k));
  EXPECT_TRUE(found) << p.back();
  EXPECT_LT(setupf2.chrnden, 0.0);
}

// Dry air as churning medium reaches the set-up with its properties times the ratios (the
// density also divided by the mass factor, 1 in SI) and its bubble point.
TEST_F(ChurningMedium, DatabaseMediumReachesTheSetUp) {
  testing::internal::CaptureStdout();
  const int status = kti::run(with_churning(13, "CHURN 2.0 0.5 0.0 300.0"));
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(status, 0);
  EXPECT_EQ(setupf3.cname, "        Dry Air");
  EXPECT_NEAR(setupf2.chrnden, 2.0 * 1.17732, 2e-5);
  EXPECT_NEAR(setupf2.chrnvis, 0.5 * 18.5373e-6, 1e-10);
  EXPECT_NEAR(setupf2.satpt, 78.905, 1e-3);  // bubble point of air at one atmosphere
}

}  // namespace
