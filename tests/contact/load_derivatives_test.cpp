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
      mr -= solutions.conloaddis(n, k, 1) * revecs.crsl(1, n, k) * revecs.wgl(n) *
            solutions.conwidtha(k, 1);
    return {solutions.conload(k, 1), loadder.bm(k), mr};
  }
  // Tilt derivatives of the element and race frames by differences, and the request flag.
  static void tiltframes(int k, double h) {
    kt::dframe(el(1) + 8, vecmats.inerttore.at(1, 1, 1), loadder.tib2.data(), h);
    kt::dframe(race(k) + 8, vecmats.inerttorace.at(1, 1, k), loadder.inerttorace2.at(1, 1, k), h);
    kt::dframe(race(k) + 9, vecmats.inerttorace.at(1, 1, k), loadder.inerttorace3.at(1, 1, k), h);
    loadder.ider = 1;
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
  tiltframes(k, h);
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
  const Term terms[] = {{"x", el(1) + 1, l.dqx(k), l.dmx(k), false},
                        {"r", el(1) + 2, l.dqr(k), l.dmr(k), false},
                        {"t", el(1) + 8, l.dqt(k), l.dmt(k), false},
                        {"xx", race(k) + 1, l.dqxx(k), l.dmxx(k), true},
                        {"yy", race(k) + 2, l.dqyy(k), l.dmyy(k), true},
                        {"zz", race(k) + 3, l.dqzz(k), l.dmzz(k), true},
                        {"t2", race(k) + 8, l.dqt2(k), l.dmt2(k), true},
                        {"t3", race(k) + 9, l.dqt3(k), l.dmt3(k), true}};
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

// On a conical raceway the race radius under the roller changes along the axis: an axial move
// of the roller or the race changes every slice's interference by the taper. Every load and
// moment term against differences, for the taper alone and with a tilted roller.
TEST_F(LoadDerivatives, LineContactTermsOnAConicalRaceway) {
  struct Case {
    double taper, gam;
  };
  for (const Case c : {Case{2e-3, 0.0}, Case{2e-3, 1e-3}, Case{-3e-3, 2e-3}}) {
    SCOPED_TRACE(c.taper);
    reset_state();
    rollerbearing(1);
    brggeom.racetantaper(1) = c.taper;
    const double x0 = 0.4;
    place(1, x0, rp + 1e-3 + c.taper * x0, 0.3);
    genvecs.x(el(1) + 8) = c.gam;
    const int k = 1;
    const double h = 1e-6;
    tiltframes(k, h);
    ASSERT_GT(eval(k).q, 0.0);
    const auto& l = loadder;
    const double dq[8] = {l.dqx(k),  l.dqr(k),  l.dqt(k),  l.dqxx(k),
                          l.dqyy(k), l.dqzz(k), l.dqt2(k), l.dqt3(k)};
    const double dm[8] = {l.dmx(k),  l.dmr(k),  l.dmt(k),  l.dmxx(k),
                          l.dmyy(k), l.dmzz(k), l.dmt2(k), l.dmt3(k)};
    const int entry[8] = {el(1) + 1,   el(1) + 2,   el(1) + 8,   race(k) + 1,
                          race(k) + 2, race(k) + 3, race(k) + 8, race(k) + 9};
    double qscale = 0, mscale = 0;
    for (int n = 0; n < 8; ++n) {
      qscale = std::max(qscale, std::fabs(dq[n]));
      mscale = std::max(mscale, std::fabs(dm[n]));
    }
    // The axial terms are the taper's: without it they vanish for an untilted roller.
    EXPECT_GT(std::fabs(dq[0]), 1e-4 * qscale);
    for (int n = 0; n < 8; ++n) {
      const Out d = diff(k, entry[n], h);
      EXPECT_NEAR(dq[n], d.q, 2e-3 * qscale) << "load term " << n;
      EXPECT_NEAR(dm[n], n < 3 ? d.bm : d.mr, 2e-3 * mscale) << "moment term " << n;
    }
  }
}

// A ball at a contact angle of about 35 degrees (centre off the groove centre axially): the
// load grows along the line of the curvature centres, so the axial terms are those of the
// angle (dQ/dx = sin(35 deg) dQ/ddelta), not of the straight raceway's cone (0). The terms hold the
// Hertz curvatures, which the angle changes slightly (5e-5 of the stiffness here).
TEST_F(LoadDerivatives, PointContactTermsAtTheContactAngle) {
  ballbearing(1, 0.52);
  const double e = 0.0402, a = 35.0 * constants.pi / 180.0;
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    // Outer contact: centre outward of the outer groove centre; inner: inward of the inner one.
    const double rc = brggeom.racecurcen(2, k), s = constants.sig(k);
    place(1, s * e * std::sin(a), rc + s * e * std::cos(a), 0.4);
    const Out base = eval(k);
    ASSERT_GT(base.q, 0.0);
    EXPECT_NEAR(std::fabs(std::sin(solutions.conang(k, 1, 1))), std::sin(a), 1e-3);
    const double dqn = loadder.dqn(k);
    const double terms[5] = {loadder.dqx(k), loadder.dqr(k), loadder.dqxx(k), loadder.dqyy(k),
                             loadder.dqzz(k)};
    const int entry[5] = {el(1) + 1, el(1) + 2, race(k) + 1, race(k) + 2, race(k) + 3};
    EXPECT_GT(std::fabs(terms[0]), 0.5 * dqn);
    const double h = 1e-7;
    for (int n = 0; n < 5; ++n) EXPECT_NEAR(terms[n], diff(k, entry[n], h).q, 1e-4 * dqn) << n;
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
  const double dqn = loadder.dqn(k), dqr = loadder.dqr(k), dqyy = loadder.dqyy(k),
               dqzz = loadder.dqzz(k);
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
