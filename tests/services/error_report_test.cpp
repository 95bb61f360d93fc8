// The error reporter: the printed record, clearing after a non-fatal error, the stop after
// a fatal one.
#include "services/error_report.h"

#include <gtest/gtest.h>

#include "io/file_units.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/numerics.h"
#include "state/errors.h"
#include "support/fixture.h"

namespace {

class ErrorReport : public kt::DirTest {
 protected:
  void SetUp() override {
    kt::DirTest::SetUp();
    fio::open(3, "PRINT.txt", fio::Status::replace);
  }
  std::vector<std::string> lines() {
    fio::close(3);
    return kt::read_lines("PRINT.txt");
  }
};

TEST_F(ErrorReport, NothingPendingPrintsNothing) {
  errors.numm = 2;
  errors.imess(1) = "stale";
  errors.iterminate = 1;
  kela9();
  EXPECT_TRUE(lines().empty());
}

TEST_F(ErrorReport, BareRecordPrintsTheCodeLineOnly) {
  errors.ierind = 113;
  errors.jerind = -2;
  kela9();
  EXPECT_EQ(lines(),
            (std::vector<std::string>{
                "", "", "     Encountered error code:  113     Supplementary code:   -2", ""}));
  EXPECT_EQ(errors.ierind, 0);
  EXPECT_EQ(errors.jerind, 0);
}

TEST_F(ErrorReport, NonFatalRecordWithListsIsPrintedAndCleared) {
  errors.ierind = 11;
  errors.jerind = 0;
  errors.numm = 1;
  errors.imess(1) = "Keld4: Incorrect traction coefficients";
  errors.numi = 2;
  errors.iname = "Model type";
  errors.iarray(1) = 1;
  errors.iarray(2) = -12;
  errors.numr = 2;
  errors.rname = "Coefficients";
  errors.rarray(1) = 0.05;
  errors.rarray(2) = -1.25e-3;
  kela9();
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "", "", "     Encountered error code:   11     Supplementary code:    0",
                         "", "     " + fmt::pad("Keld4: Incorrect traction coefficients", 132), "",
                         "     " + fmt::pad("Model type", 72), "          1   -12", "",
                         "     " + fmt::pad("Coefficients", 72), "       5.0000E-02 -1.2500E-03"}));
  EXPECT_EQ(errors.ierind, 0);
  // A later error that fills only its code does not print these lists again.
  fio::open(3, "PRINT.txt", fio::Status::replace);
  errors.ierind = 12;
  kela9();
  EXPECT_EQ(lines().size(), 4u);
}

TEST_F(ErrorReport, FatalRecordEndsTheRunAfterItsLines) {
  errors.ierind = 90;
  errors.jerind = 2;
  errors.numm = 1;
  errors.imess(1) = "Cannot open file: " + fmt::a("FINAL     ", 12);
  errors.iterminate = 1;
  try {
    kela9();
    FAIL() << "a fatal error must stop the run";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.status, 1);
  }
  auto l = lines();
  std::vector<std::string> tail(l.end() - 5, l.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"", "     Execution terminated due to error count.", "",
                                            "", ""}));
  EXPECT_EQ(fmt::trimr(l[4]), "     Cannot open file:   FINAL");
}

// A failed root search raised as its error: the root finder's return code as supplementary
// code and the iteration count it left in the integer list kept; a real list an earlier
// raiser filled is not carried over, the terminate flag stays as it stands.
double no_sign_change(double& x) { return 1.0 + x * x; }

TEST_F(ErrorReport, SearchErrorKeepsTheRootFindersCount) {
  errors = Errors{};
  errors.numr = 2;
  errors.iterminate = 1;
  double x = 0.5, a = 0.0, b = 1.0;
  int ier = 0;
  kelg3(x, a, b, no_sign_change, ier);
  ASSERT_NE(ier, 0);
  ASSERT_EQ(errors.numi, 1);
  const int count = errors.iarray(1);
  auto& e = raisesearcherror(errorcodes::krootlc, ier, -1, 1);
  EXPECT_EQ(e.ierind, errorcodes::krootlc);
  EXPECT_EQ(e.jerind, ier);
  EXPECT_EQ(e.numm, 1);
  EXPECT_EQ(e.numi, 1);
  EXPECT_EQ(e.iarray(1), count);
  EXPECT_EQ(e.numr, 0);
  EXPECT_EQ(e.iterminate, 1);
  errors = Errors{};
}

}  // namespace
