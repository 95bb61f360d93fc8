// The table of values the line-contact end searches have met: a point is found with the value
// entered for it, in the call that entered it only; a zero of the other sign is another point;
// a point given twice to a batch is formed once; a batch that forms nothing leaves its points
// unmet; a point whose slot a later point took is not found.
#include "contact/probe_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(ProbeTable, FindsAPointInItsCallOnly) {
  ProbeTable t;
  double g = 0.0;
  EXPECT_FALSE(t.find(0.25, g));
  t.put(0.25, -3.5);
  ASSERT_TRUE(t.find(0.25, g));
  EXPECT_EQ(g, -3.5);
  EXPECT_FALSE(t.find(-0.25, g));
  t.put(0.0, 1.0);
  EXPECT_FALSE(t.find(-0.0, g));  // the same number, another point
  t.newcall();
  EXPECT_FALSE(t.find(0.25, g));
  EXPECT_FALSE(t.find(0.0, g));
}

TEST(ProbeTable, BatchFormsEachPointNotYetMetOnce) {
  ProbeTable t;
  t.put(0.5, 7.0);
  std::vector<double> asked;
  const double x[5] = {0.5, -0.1, 0.3, -0.1, 0.9};
  t.fill<8>(5, x, [&](int m, const double* xv, double* gv) {
    for (int q = 0; q < m; ++q) {
      asked.push_back(xv[q]);
      gv[q] = 10.0 * xv[q];
    }
    return true;
  });
  EXPECT_EQ(asked, (std::vector<double>{-0.1, 0.3, 0.9}));
  double g = 0.0;
  ASSERT_TRUE(t.find(0.5, g));
  EXPECT_EQ(g, 7.0);  // met before the batch: kept
  for (double v : {-0.1, 0.3, 0.9}) {
    ASSERT_TRUE(t.find(v, g)) << v;
    EXPECT_EQ(g, 10.0 * v) << v;
  }
}

TEST(ProbeTable, BatchThatFormsNothingLeavesItsPointsUnmet) {
  ProbeTable t;
  const double x[2] = {0.1, 0.2};
  t.fill<4>(2, x, [](int, const double*, double*) { return false; });
  double g = 0.0;
  EXPECT_FALSE(t.find(0.1, g));
  EXPECT_FALSE(t.find(0.2, g));
}

// Two points of one slot: the later entry takes the slot, the earlier one is not found (and
// is formed again by its caller), in a plain entry as in a batch.
TEST(ProbeTable, APointWhoseSlotIsTakenIsNotFound) {
  // The first point after a whose entry takes a's slot.
  const double a = 0.125;
  double b = a, g = 0.0;
  for (int n = 0; n < 100000; ++n) {
    b = std::nextafter(b, 1.0);
    ProbeTable probe;
    probe.put(a, 1.0);
    probe.put(b, 2.0);
    if (!probe.find(a, g)) break;
  }
  ProbeTable t;
  t.put(a, 1.0);
  t.put(b, 2.0);
  ASSERT_FALSE(t.find(a, g));
  ASSERT_TRUE(t.find(b, g));
  EXPECT_EQ(g, 2.0);
  t.newcall();
  const double x[2] = {a, b};
  t.fill<2>(2, x, [](int m, const double* xv, double* gv) {
    for (int q = 0; q < m; ++q) gv[q] = xv[q];
    return true;
  });
  EXPECT_FALSE(t.find(a, g));
  ASSERT_TRUE(t.find(b, g));
  EXPECT_EQ(g, b);
}

}  // namespace
