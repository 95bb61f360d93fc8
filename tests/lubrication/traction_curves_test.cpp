// Traction-coefficient curves: both curve forms, the series near zero, the cut-off of the
// exponential, every model type of the record builder and its error-record entries.
#include "lubrication/traction_curves.h"

#include <gtest/gtest.h>

#include <cmath>

#include "state/errors.h"
#include "support/fixture.h"

namespace {

using Rec = kel::FArray<double, 5>;
using Cin = kel::FArray<double, 4>;

Rec rec(double a, double b, double c, double d, double e) { return Rec{{a, b, c, d, e}}; }
Cin cin(double a, double b, double c, double d) { return Cin{{a, b, c, d}}; }

class TractionCurves : public kt::StateTest {};

TEST_F(TractionCurves, PiecewiseLinearFormIsCappedAtE) {
  const Rec c = rec(0.05, 2.0, 0.5, 0.1, 0.3);
  struct {
    double s, mu;
  } cases[] = {{0.0, 0.05}, {0.05, 0.15}, {0.1, 0.25}, {0.15, 0.275}, {0.2, 0.3}, {5.0, 0.3}};
  for (auto k : cases) EXPECT_NEAR(keld3(k.s, c), k.mu, 1e-15) << "s = " << k.s;
}

TEST_F(TractionCurves, ExponentialFormSeriesAndCutOff) {
  const double a = 0.03, b = 0.4, d = 0.05;
  for (double cc : {2.0, -2.0}) {
    // |C s| = 0.0005: the series agrees with the exponential to rounding.
    const double s = 0.00025;
    const Rec c = rec(a, b, cc, d, -1.0);
    EXPECT_NEAR(keld3(s, c), d + (a + b * s) * std::exp(-cc * s), 1e-16);
    // Just above the series limit the exponential itself is used.
    const double s2 = 0.0011 / std::fabs(cc);
    EXPECT_NEAR(keld3(s2, c), d + (a + b * s2) * std::exp(-cc * s2), 1e-16);
  }
  const Rec c = rec(a, b, 2.0, d, -1.0);
  EXPECT_EQ(keld3(20.0, c), d);  // C s = 40
  EXPECT_EQ(keld3(18.0, c), d);  // C s = 36 exactly
  EXPECT_NE(keld3(17.9, c), d);  // below the cut-off
  EXPECT_NEAR(keld3(17.9, c), d + (a + b * 17.9) * std::exp(-35.8), 1e-18);
  // A negative C (growth) is never cut off.
  const Rec g = rec(a, b, -0.5, d, -1.0);
  EXPECT_NEAR(keld3(80.0, g), d + (a + b * 80.0) * std::exp(40.0), 1e-9 * std::exp(40.0));
}

TEST_F(TractionCurves, TypeZeroBuildsTheCappedLinearRecord) {
  Cin in = cin(0.05, 2.0, 0.0, 0.5);
  Rec c{};
  keld4(0, in, c);
  EXPECT_EQ(errors.ierind, 0);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(c(i), in(i));
  EXPECT_EQ(c(5), 1.0);
  EXPECT_DOUBLE_EQ(keld3(0.0, c), 0.05);
  EXPECT_DOUBLE_EQ(keld3(0.2, c), 0.45);
  EXPECT_DOUBLE_EQ(keld3(1.0, c), 1.0);
}

TEST_F(TractionCurves, TypeOneFitsStartPeakAndLimit) {
  Cin in = cin(0.02, 0.08, 0.05, 2.0);
  Rec c{};
  keld4(1, in, c);
  ASSERT_EQ(errors.ierind, 0);
  EXPECT_EQ(c(5), -1.0);
  EXPECT_DOUBLE_EQ(c(4), 0.05);
  EXPECT_NEAR(keld3(0.0, c), 0.02, 1e-15);
  EXPECT_NEAR(keld3(2.0, c), 0.08, 1e-9);
  // Peak at s = 2: the curve is lower on both sides.
  EXPECT_LT(keld3(1.9, c), keld3(2.0, c));
  EXPECT_LT(keld3(2.1, c), keld3(2.0, c));
  EXPECT_NEAR(keld3(1000.0, c), 0.05, 1e-12);
  // Slope zero at the peak: B - C (A + B s) = 0.
  EXPECT_NEAR(c(2) - c(3) * (c(1) + c(2) * 2.0), 0.0, 1e-9);
}

TEST_F(TractionCurves, TypeOneRejectsLimitAboveOrEqualToPeak) {
  for (double c3 : {0.09, 0.08}) {
    errors = Errors{};
    Cin in = cin(0.02, 0.08, c3, 2.0);
    Rec c = rec(9, 9, 9, 9, 9);
    keld4(1, in, c);
    EXPECT_EQ(errors.ierind, 11);
    EXPECT_EQ(errors.jerind, 0);
    EXPECT_EQ(errors.iterminate, 1);
    EXPECT_EQ(errors.numm, 1);
    EXPECT_EQ(errors.imess(1), "Keld4: Incorrect traction coefficients");
    EXPECT_EQ(errors.iname, "Model type");
    EXPECT_EQ(errors.rname, "Input coefficients");
    EXPECT_EQ(errors.numi, 1);
    EXPECT_EQ(errors.iarray(1), 1);
    EXPECT_EQ(errors.numr, 4);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(errors.rarray(i), in(i));
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(c(i), 9.0);  // record not written
  }
}

// A peak at zero slip speed has no exponential curve: its slope terms would divide by the
// peak speed and leave the record without a finite traction coefficient at zero slip.
TEST_F(TractionCurves, TypeOneRejectsAPeakAtZeroSlip) {
  Cin in = cin(0.02, 0.08, 0.05, 0.0);
  Rec c = rec(9, 9, 9, 9, 9);
  keld4(1, in, c);
  EXPECT_EQ(errors.ierind, 11);
  EXPECT_EQ(errors.iterminate, 1);
  EXPECT_EQ(errors.imess(1), "Keld4: Incorrect traction coefficients");
  EXPECT_EQ(errors.numr, 4);
  EXPECT_EQ(errors.rarray(4), 0.0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(c(i), 9.0);  // record not written
}

TEST_F(TractionCurves, TypeOneRootFailureGivesCode12) {
  // A peak too high for any exponential curve from this start: no root in [-1000, 1000].
  Cin in = cin(0.0, 1.0e6, 0.0, 1.0);
  Rec c = rec(9, 9, 9, 9, 9);
  keld4(1, in, c);
  EXPECT_EQ(errors.ierind, 12);
  EXPECT_NE(errors.jerind, 0);
  EXPECT_EQ(errors.iterminate, 0);
  EXPECT_EQ(errors.numm, 1);
  EXPECT_EQ(errors.imess(1), "Keld4/Keld41: Trac coeff convergence problems");
  EXPECT_EQ(errors.iname, "iteration count");
  EXPECT_EQ(errors.rname, "solution,function,limit1,limit2");
  EXPECT_EQ(errors.numi, 1);
  EXPECT_EQ(errors.numr, 4);
  double x = errors.rarray(1);
  EXPECT_EQ(errors.rarray(2), keld41(x));
  EXPECT_LE(errors.rarray(3), errors.rarray(4));
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(c(i), 9.0);
}

TEST_F(TractionCurves, TypeMinusOneRewritesTheInputInPeakTerms) {
  // A rising-then-decaying exponential curve, then the peak form rebuilt from the rewrite.
  const double a = 0.01, b = 0.05, cc = 0.8, d = 0.03;
  Cin in = cin(a, b, cc, d);
  Rec c{};
  keld4(-1, in, c);
  EXPECT_EQ(errors.ierind, 0);
  const Rec built = rec(a, b, cc, d, -1.0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(c(i), built(i));
  const double xpk = (b - cc * a) / (b * cc);
  EXPECT_DOUBLE_EQ(in(1), a + d);            // mu0
  EXPECT_NEAR(in(2), keld3(xpk, c), 1e-15);  // peak value
  EXPECT_DOUBLE_EQ(in(3), d);                // limit
  EXPECT_DOUBLE_EQ(in(4), xpk);              // peak speed
  Rec again{};
  keld4(1, in, again);
  ASSERT_EQ(errors.ierind, 0);
  for (double s : {0.0, 0.5, 1.0, 2.0, 5.0}) EXPECT_NEAR(keld3(s, again), keld3(s, c), 1e-8);
}

TEST_F(TractionCurves, TypeMinusOneWithoutPeakKeepsRecordAndReportsCode11) {
  errors.iterminate = 0;
  errors.iname = "kept";
  Cin in = cin(0.1, 0.0, 0.5, 0.02);
  Rec c{};
  keld4(-1, in, c);
  EXPECT_EQ(errors.ierind, 11);
  EXPECT_EQ(errors.jerind, 0);
  EXPECT_EQ(errors.iterminate, 0);
  EXPECT_EQ(errors.iname, "kept");
  EXPECT_EQ(errors.imess(1), "Keld4: Incorrect traction coefficients");
  EXPECT_EQ(errors.numi, 1);
  EXPECT_EQ(errors.iarray(1), -1);
  EXPECT_EQ(errors.numr, 4);
  EXPECT_EQ(c(1), 0.1);
  EXPECT_EQ(c(5), -1.0);
  EXPECT_EQ(in(1), 0.1);  // not rewritten
}

TEST_F(TractionCurves, TypeTwoStartsWithSlopeAndTendsToLimit) {
  Cin in = cin(0.02, 0.06, 0.01, 0.0);
  Rec c{};
  keld4(2, in, c);
  EXPECT_EQ(errors.ierind, 0);
  EXPECT_NEAR(keld3(0.0, c), 0.02, 1e-15);
  const double h = 1e-4;
  EXPECT_NEAR((keld3(h, c) - keld3(0.0, c)) / h, 0.01, 1e-5);
  EXPECT_NEAR(keld3(1.0e5, c), 0.06, 1e-12);
  Cin flat = cin(0.04, 0.04, 1.0, 7.0);
  keld4(2, flat, c);
  const Rec expect = rec(0.04, 0, 0, 0, -1.0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(c(i), expect(i));
}

TEST_F(TractionCurves, UnknownTypeGivesCode13AndLeavesTheRecord) {
  Cin in = cin(1, 2, 3, 4);
  Rec c = rec(9, 9, 9, 9, 9);
  keld4(3, in, c);
  EXPECT_EQ(errors.ierind, 13);
  EXPECT_EQ(errors.jerind, 0);
  EXPECT_EQ(errors.iterminate, 0);
  EXPECT_EQ(errors.imess(1), "Keld4: Incorrect traction model type");
  EXPECT_EQ(errors.iname, "Model type");
  EXPECT_EQ(errors.rname, "Input coefficients");
  EXPECT_EQ(errors.numi, 1);
  EXPECT_EQ(errors.iarray(1), 3);
  EXPECT_EQ(errors.numr, 0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(c(i), 9.0);
}

}  // namespace
