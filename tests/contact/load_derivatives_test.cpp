// Load derivatives of the race contacts against central differences of the contact routine:
// every term of a tilted roller's line contact and the stiffness terms of a ball contact.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "contact_fixture.h"
#include "frame_differences.h"

namespace {

class LoadDerivatives : public kt::ContactTest {
 public:
  // Load, roller tilting moment and race tilting moment of contact k of element 1.
  struct Out {
    double q, bm, mr;
  };
  static Out eval(int k) {
    contact(1);
    double mr = 0;
    for (int n = 1; n <= revecs.ngrid; ++n)
      mr -= solutions.conloaddis(n, k, 1) * revecs.crsl(1, n, k) * revecs.wgl(n) * solutions.conwidtha(k, 1);
    return {solutions.conload(k, 1), loadder.bm(k), mr};
  }
  // Central difference of the outputs by state entry e.
  static Out diff(int k, int e, double h) {
    const double x0 = genvecs.x(e);
    genvecs.x(e) = x0 + h;
    const Out p = eval(k);
    genvecs.x(e) = x0 - h;
    const Out m = eval(k);
    genvecs.x(e) = x0;
    return {(p.q - m.q) / (2 * h), (p.bm - m.bm) / (2 * h), (p.mr - m.mr) / (2 * h)};
  }
};

TEST_F(LoadDerivatives, LineContactTermsAgainstDifferences) {
  rollerbearing(1);
  const double gam = 2e-3, x0 = 0.6;
  place(1, 0.0, rp + 1.0 - std::cos(gam) + x0 * std::sin(gam), 0.3);
  genvecs.x(el(1) + 8) = gam;
  const int k = 1;
  const double h = 1e-6;
  kt::dframe(el(1) + 8, vecmats.inerttore.at(1, 1, 1), loadder.tib2.data(), h);
  kt::dframe(race(k) + 8, vecmats.inerttorace.at(1, 1, k), loadder.inerttorace2.at(1, 1, k), h);
  kt::dframe(race(k) + 9, vecmats.inerttorace.at(1, 1, k), loadder.inerttorace3.at(1, 1, k), h);
  loadder.ider = 1;
  const Out base = eval(k);
  ASSERT_GT(base.q, 0.0);
  // Copy the analytic terms before the differences overwrite them.
  const auto& l = loadder;
  struct Term {
    std::string name;
    int entry;
    double dq, dm;  // analytic load and moment derivative
    bool race;      // moment about the race (else the roller tilting moment)
  };
  const Term terms[] = {
      {"x", el(1) + 1, l.dqx(k), l.dmx(k), false},    {"r", el(1) + 2, l.dqr(k), l.dmr(k), false},
      {"t", el(1) + 8, l.dqt(k), l.dmt(k), false},    {"xx", race(k) + 1, l.dqxx(k), l.dmxx(k), true},
      {"yy", race(k) + 2, l.dqyy(k), l.dmyy(k), true}, {"zz", race(k) + 3, l.dqzz(k), l.dmzz(k), true},
      {"t2", race(k) + 8, l.dqt2(k), l.dmt2(k), true}, {"t3", race(k) + 9, l.dqt3(k), l.dmt3(k), true}};
  double qscale = 0, mscale = 0;
  for (const auto& t : terms) {
    qscale = std::max(qscale, std::fabs(t.dq));
    mscale = std::max(mscale, std::fabs(t.dm));
  }
  ASSERT_GT(qscale, 0.0);
  for (const auto& t : terms) {
    const Out d = diff(k, t.entry, h);
    EXPECT_NEAR(t.dq, d.q, 2e-3 * qscale) << "dq/d" << t.name;
    EXPECT_NEAR(t.dm, t.race ? d.mr : d.bm, 2e-3 * mscale) << "dm/d" << t.name;
  }
}

// Without the request flag the line contact still gives the tilting moment, but no terms.
TEST_F(LoadDerivatives, NoTermsWithoutRequest) {
  rollerbearing(1);
  place(1, 0.0, rp + 1.0 - std::cos(2e-3) + 0.6 * std::sin(2e-3), 0.3);
  genvecs.x(el(1) + 8) = 2e-3;
  loadder.ider = 0;
  contact(1);
  EXPECT_LT(loadder.bm(1), 0.0);
  for (double v : {loadder.dqx(1), loadder.dqr(1), loadder.dqt(1), loadder.dmt(1), loadder.dqzz(1),
                   loadder.dqt2(1), loadder.dmxx(1), loadder.dmt3(1)})
    EXPECT_EQ(v, 0.0);
}

// A ball at zero contact angle: radial and race-translation stiffness terms of the point
// contact against differences; the point contact writes no moment terms.
TEST_F(LoadDerivatives, PointContactStiffness) {
  ballbearing(1, 0.52);
  place(1, 0.0, rp + 2e-3, 0.4);
  const int k = 1;
  const Out base = eval(k);
  ASSERT_GT(base.q, 0.0);
  const double dqn = loadder.dqn(k), dqr = loadder.dqr(k), dqyy = loadder.dqyy(k), dqzz = loadder.dqzz(k);
  EXPECT_NEAR(dqn, 1.5 * base.q / solutions.condef(k, 1), 1e-12 * dqn);
  const double h = 1e-7;
  EXPECT_NEAR(dqr, diff(k, el(1) + 2, h).q, 1e-5 * dqn);
  EXPECT_NEAR(dqyy, diff(k, race(k) + 2, h).q, 1e-5 * dqn);
  EXPECT_NEAR(dqzz, diff(k, race(k) + 3, h).q, 1e-5 * dqn);
  EXPECT_EQ(loadder.dqx(k), 0.0);
  EXPECT_EQ(loadder.bm(k), 0.0);
  EXPECT_EQ(loadder.dqt2(k), 0.0);
  EXPECT_EQ(loadder.dmxx(k), 0.0);
}

}  // namespace
