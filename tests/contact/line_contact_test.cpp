// Sliced line contacts of cylindrical rollers: a uniformly loaded roller against the law of
// the line contact, a tilted roller with its triangular interference, a roller with a gap,
// the restart of the end search from the previous ends, and the line-contact law itself.
#include "contact/line_contact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "contact_fixture.h"
#include "results/fatigue_life.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/flngdata.h"
#include "state/options.h"
#include "state/setupb1.h"
#include "state/subx.h"

namespace {

constexpr double pw = 1.1111111;  // exponent of the line-contact law

class LineContact : public kt::ContactTest {
 protected:
  // One roller crowned (radius 40) beyond a straight middle of -0.8 to 0.8.
  void crownedroller() {
    rollerbearing(1);
    brggeom.recrn(1) = 40.0;
    brggeom.recenlmt(1, 1) = -0.8;
    brggeom.recenlmt(2, 1) = 0.8;
  }
};

TEST_F(LineContact, LawOfTheLineContact) {
  const double c[2] = {ql1, ql2};
  double b = -1, s = -1, q = -1;
  kelc6(1, -1e-3, c, 2.0, 0.8, b, s, q);
  EXPECT_EQ(b, 0.0);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(q, 0.0);
  kelc6(1, 1e-3, c, 1.0, 0.8, b, s, q);
  EXPECT_DOUBLE_EQ(q, std::pow(1e-3 / ql1, pw));
  EXPECT_DOUBLE_EQ(b, std::sqrt(2.0 * ql2 * q / 0.8));
  EXPECT_DOUBLE_EQ(s, pw * q / 1e-3);
  // Load grows with length as L^(0.8 / 0.9).
  double q2 = 0;
  kelc6(1, 1e-3, c, 2.0, 0.8, b, s, q2);
  EXPECT_NEAR(q2 / q, std::pow(2.0, 0.8 * pw), 1e-12);
}

// A roller pressed evenly into one race: every slice carries the same load per unit length,
// the whole usable profile is loaded and the other race opens a uniform gap.
TEST_F(LineContact, UniformlyLoadedRoller) {
  for (int k = 1; k <= 2; ++k) {
    reset_state();
    rollerbearing(1);
    const double u = 2e-3, sg = constants.sig(k);
    place(1, 0.0, rp + sg * u, 0.0);
    contact(1);
    const double q = std::pow(u / ql1, pw);
    const double rrad = rp + sg * 1.0;
    const double e = (rrad - sg * 1.0) / (rrad * 1.0);
    for (int n = 1; n <= 12; ++n) {
      EXPECT_NEAR(solutions.condefdis(n, k, 1), u, 1e-13) << n;
      EXPECT_NEAR(solutions.conloaddis(n, k, 1), q, 1e-10 * q) << n;
      EXPECT_NEAR(solutions.conwidthdis(n, k, 1), std::sqrt(2.0 * ql2 * q / e), 1e-9) << n;
    }
    EXPECT_NEAR(solutions.conlmts(1, k, 1), -1.4, 1e-15);
    EXPECT_NEAR(solutions.conlmts(2, k, 1), 1.4, 1e-15);
    EXPECT_NEAR(solutions.conwidtha(k, 1), 1.4, 1e-14);
    EXPECT_NEAR(solutions.acl(k, 1), 2.8, 1e-14);
    EXPECT_NEAR(solutions.condef(k, 1), u, 1e-13);
    const double s1 = q * 2.8;
    EXPECT_NEAR(solutions.conload(k, 1), s1, 1e-10 * s1);
    EXPECT_NEAR(solutions.cursum(k, 1), e, 1e-12);
    EXPECT_NEAR(revecs.radx(k), 1.0 / e, 1e-12);
    const double b = std::sqrt(ql2 * s1 / (e * 1.4));
    EXPECT_NEAR(solutions.conwidthb(k, 1), b, 1e-10 * b);
    EXPECT_NEAR(solutions.conpress(k, 1), s1 / (constants.pi * 1.4 * b), 1e-9 * s1 / b);
    // Fatigue load: (integral of q^4)^(1/4) L^(3/4) = q L for a uniform load.
    EXPECT_NEAR(kelf1::lineload(k, 1), s1, 1e-9 * s1);
    EXPECT_NEAR(loadder.bm(k), 0.0, 1e-12 * s1);
    EXPECT_NEAR(solutions.conloaddis(13, k, 1), q, 1e-10 * q);
    // The other race: a uniform gap, no load, the profile limits as the next start.
    const int o = 3 - k;
    EXPECT_NEAR(solutions.condef(o, 1), -u, 1e-13);
    EXPECT_EQ(solutions.conload(o, 1), 0.0);
    EXPECT_EQ(solutions.conloaddis(13, o, 1), 0.0);
    EXPECT_NEAR(solutions.conlmts(1, o, 1), -1.4, 1e-15);
    EXPECT_NEAR(solutions.conlmts(2, o, 1), 1.4, 1e-15);
  }
}

// Roller tilted by g in the axial plane against the outer race: the interference falls
// linearly along the roller, g(x) = d0 - x sin g, and the loaded zone ends where it is zero.
struct Tilted {
  double gam, d0, x0;
};
Tilted tilt(double gam, double x0) {
  Tilted t{gam, x0 * std::sin(gam), x0};
  return t;
}
void placetilted(const Tilted& t) {
  // Centre radius so that g(x0) = 0: r0 + cos g - (rp + 1) = d0.
  kt::ContactTest::place(1, 0.0, kt::ContactTest::rp + 1.0 - std::cos(t.gam) + t.d0, 0.0);
  genvecs.x(kt::ContactTest::el(1) + 8) = t.gam;
}

TEST_F(LineContact, TiltedRollerTriangularLoad) {
  rollerbearing(1);
  const Tilted t = tilt(2e-3, 0.6);
  placetilted(t);
  contact(1);
  const double sg = std::sin(t.gam), cg = std::cos(t.gam);
  EXPECT_NEAR(solutions.conlmts(1, 1, 1), -1.4, 1e-15);
  EXPECT_NEAR(solutions.conlmts(2, 1, 1), t.x0, 1e-7);
  const double gmax = t.d0 + 1.4 * sg;  // interference at the loaded profile end
  EXPECT_EQ(solutions.condef(1, 1), solutions.condefdis(1, 1, 1));  // largest slice interference
  for (int n = 1; n <= 12; ++n) {
    const double x = solutions.conlmts(1, 1, 1) + (revecs.xgl(n) + 1.0) * solutions.conwidtha(1, 1);
    EXPECT_NEAR(solutions.condefdis(n, 1, 1), t.d0 - x * sg, 1e-12) << n;
  }
  // Closed forms of the load and of its moment about the roller centre over [-1.4, x0].
  const double q0 = std::pow(ql1, -pw);
  const double load = q0 * std::pow(gmax, pw + 1) / ((pw + 1) * sg);
  EXPECT_NEAR(solutions.conload(1, 1), load, 1e-4 * load);
  // Fatigue load (integral of q^4)^(1/4) L^(3/4) of the triangular interference.
  const double q4 = std::pow(q0, 4) * std::pow(gmax, 4 * pw + 1) / ((4 * pw + 1) * sg);
  const double fl = std::pow(q4, 0.25) * std::pow(t.x0 + 1.4, 0.75);
  EXPECT_NEAR(kelf1::lineload(1, 1), fl, 1e-4 * fl);
  EXPECT_GT(kelf1::lineload(1, 1), 1.05 * load);  // an uneven load weighs more than its sum
  // Moment: integral of q(x) (x cos g + sin g), by a fine midpoint rule.
  double mom = 0;
  const int m = 200000;
  const double h = (t.x0 + 1.4) / m;
  for (int j = 0; j < m; ++j) {
    const double x = -1.4 + (j + 0.5) * h;
    mom += q0 * std::pow(t.d0 - x * sg, pw) * (x * cg + sg) * h;
  }
  EXPECT_NEAR(loadder.bm(1), mom, 1e-4 * std::fabs(mom));
  EXPECT_LT(loadder.bm(1), 0.0);  // the load lies on the negative end
}

// A roller smaller than its gap touches neither race: no contact, the profile limits as the
// next start values and the largest trial interference as deflection.
TEST_F(LineContact, RollerWithGap) {
  rollerbearing(1);
  brggeom.rerad(1) = 0.999;
  contact(1);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(solutions.conload(k, 1), 0.0);
    EXPECT_EQ(kelf1::lineload(k, 1), 0.0);
    EXPECT_NEAR(solutions.condef(k, 1), -1e-3, 1e-13);
    EXPECT_EQ(solutions.conlmts(1, k, 1), -1.4);
    EXPECT_EQ(solutions.conlmts(2, k, 1), 1.4);
  }
}

// The search from the previous ends finds the same loaded zone as a fresh search.
TEST_F(LineContact, LocalSearchMatchesFreshSearch) {
  rollerbearing(1);
  placetilted(tilt(2e-3, 0.6));
  contact(1);
  placetilted(tilt(2.05e-3, 0.63));
  contact(1);  // from the ends of the previous call
  const double local[3] = {solutions.conlmts(2, 1, 1), solutions.conload(1, 1), loadder.bm(1)};
  solutions.conlmts(1, 1, 1) = solutions.conlmts(2, 1, 1) = 0.0;
  contact(1);  // fresh
  EXPECT_NEAR(local[0], solutions.conlmts(2, 1, 1), 1e-7);
  EXPECT_NEAR(local[1], solutions.conload(1, 1), 1e-6 * solutions.conload(1, 1));
  EXPECT_NEAR(local[2], loadder.bm(1), 1e-6 * std::fabs(loadder.bm(1)));
  EXPECT_NEAR(local[0], 0.63, 1e-7);
}

// Loaded zone of roller 1 on race k by a scan of the slice interference over its whole
// profile: the first and the last point loaded beyond the zero tolerance, each refined by
// bisection between neighbouring scan points, and the load integrated by the midpoint rule
// over the zone from the law per unit length. The frames of race k must be those in revecs.
struct Zone {
  bool loaded = false;
  double lo = 0.0, hi = 0.0, load = 0.0;
};
Zone scanzone(int k) {
  const double tol = constants.tolr(1);
  auto g = [](double x) { return kelc5_value(x); };
  auto loaded = [&](double x) { return g(x) > tol; };
  const double a = brggeom.reconlmt(1, 1), b = brggeom.reconlmt(2, 1);
  const int n = 28000;
  // Edge between a point off the zone and one in it.
  auto edge = [&](double off, double in) {
    for (int m = 0; m < 60; ++m) {
      const double mid = 0.5 * (off + in);
      (loaded(mid) ? in : off) = mid;
    }
    return in;
  };
  Zone z;
  double prev = a;
  bool was = loaded(a);
  if (was) {
    z.loaded = true;
    z.lo = a;
  }
  for (int m = 1; m <= n; ++m) {
    const double x = a + (b - a) * m / n;
    const bool is = loaded(x);
    if (is && !z.loaded) {
      z.loaded = true;
      z.lo = edge(prev, x);
    }
    if (is) z.hi = x;
    if (!is && was) z.hi = edge(x, prev);
    prev = x;
    was = is;
  }
  if (!z.loaded) return z;
  const int mq = 200000;
  const double h = (z.hi - z.lo) / mq;
  for (int m = 0; m < mq; ++m) {
    double bw = 0, st = 0, q = 0;
    kelc6(1, g(z.lo + (m + 0.5) * h), constants.qrerace.at(1, k), 1.0, 1.0, bw, st, q);
    z.load += q * h;
  }
  return z;
}

// The contact of roller 1 on race 1 from the ends e1, e2 and the deflection def of an earlier
// call: its ends and its load.
std::vector<double> searchfrom(double e1, double e2, double def) {
  solutions.conlmts(1, 1, 1) = e1;
  solutions.conlmts(2, 1, 1) = e2;
  solutions.condef(1, 1) = def;
  kt::ContactTest::contact(1);
  return {solutions.conlmts(1, 1, 1), solutions.conlmts(2, 1, 1), solutions.conload(1, 1)};
}

// The searches from the ends of an unloaded contact (fresh), from the ends found (again) and
// from an earlier contact's ends (stale) against the scanned zone: its ends within endtol, its
// load within loadtol of it, and within sametol of the fresh search's.
void expectzone(const std::vector<double>& fresh, const std::vector<double>& again,
                const std::vector<double>& stale, const Zone& z, double endtol, double loadtol,
                double sametol) {
  for (const auto* r : {&fresh, &again, &stale}) {
    const char* from = r == &fresh ? "fresh" : r == &again ? "again" : "stale";
    EXPECT_NEAR((*r)[0], z.lo, endtol) << from;
    EXPECT_NEAR((*r)[1], z.hi, endtol) << from;
    EXPECT_NEAR((*r)[2], z.load, loadtol * z.load) << from;
    EXPECT_NEAR((*r)[2], fresh[2], sametol * fresh[2]) << from;
  }
}

// The roller ends' search on race 1 from the ends of an unloaded contact, from the ends it
// found and from the ends of a contact before a change: each time the loaded zone and load of
// a scan of the same interference. One roller, race 2 away, rollers tilted or skewed as
// rollers running in and out of the load zone are, the outer race land no wider than the
// roller's profile as on a raceway between flanges.
TEST_F(LineContact, EndSearchesFindTheScannedZone) {
  struct Case {
    const char* name;
    double axial;     // axial shift of the roller
    double tilt;      // tilt in the axial plane
    double skew;      // skew about the radial direction
    double root;      // where the interference of a tilted roller is zero
    double radial;    // radial shift of a roller not tilted
    double upper;     // upper profile limit
    double stale[2];  // ends of an earlier contact (a second end of 0: just inside the land edge)
    double loadtol;   // relative difference of the sliced load from the scanned one
  };
  const Case cases[] = {
      // Loaded at its end that reaches past the land: no trial point of the profile ends'
      // fractions falls in the zone, the end's own lies past the land.
      {"end past the land loaded", 0.01, -2e-3, 0.0, 1.1, 0.0, 1.4, {-1.4, 1.4}, 1e-4},
      // The loaded end moved off the land edge: the earlier end, just inside the edge, was a
      // root no longer, and a Newton step there took its slope across the edge.
      {"zone shrunk from the land edge", 0.01, 2e-3, 0.0, 0.3, 0.0, 1.4, {-1.4, 0.0}, 1e-4},
      // Skewed on the outer race: both ends press, the middle clears.
      {"skewed, both ends loaded", 0.0, 0.0, 0.02, 0.0, -3e-5, 1.4, {-1.4, 1.4}, 3e-2},
      // A profile not symmetric about the roller centre (as a tapered roller's), pressed
      // evenly: loaded from end to end, not to the mirror of the first end.
      {"profile shorter on one side", 0.0, 0.0, 0.0, 0.0, 2e-3, 1.3, {-1.4, 1.4}, 1e-9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_state();
    rollerbearing(1);
    revecs.krace(2) = 0;  // race 1 alone: its frames stay in revecs
    brggeom.racelandlmt(1) = 1.4;
    brggeom.reconlmt(2, 1) = brggeom.recenlmt(2, 1) = c.upper;
    if (c.tilt != 0.0) {
      placetilted(tilt(c.tilt, c.root));
    } else {
      place(1, 0.0, rp + c.radial, 0.0);
      genvecs.x(el(1) + 9) = c.skew;
    }
    genvecs.x(el(1) + 1) = c.axial;
    const std::vector<double> fresh = searchfrom(-1.4, 1.4, -1e-3);
    const Zone z = scanzone(1);
    ASSERT_TRUE(z.loaded);
    if (c.skew != 0.0) {
      double x0 = 0.0;
      ASSERT_LT(kelc5_value(x0), -constants.tolr(1)) << "the middle clears";
    }
    const std::vector<double> again = searchfrom(fresh[0], fresh[1], solutions.condef(1, 1));
    double stale2 = c.stale[1];
    if (stale2 == 0.0) {
      // The land edge, where the interference turns to the -1 of a point past the land.
      double on = 0.0, off = 1.4;
      ASSERT_EQ(kelc5_value(off), -1.0);
      for (int m = 0; m < 60; ++m) {
        double mid = 0.5 * (on + off);
        (kelc5_value(mid) == -1.0 ? off : on) = mid;
      }
      stale2 = on - 5e-7;
      ASSERT_LT(kelc5_value(stale2), -constants.tolr(1));
    }
    const std::vector<double> stale = searchfrom(c.stale[0], stale2, 1e-4);
    expectzone(fresh, again, stale, z, 1e-7, c.loadtol, 1e-6);
    EXPECT_EQ(errors.ierind, 0);
  }
}

// A skewed roller on the outer race presses both ends and clears its middle. Its half width and
// peak pressure are the Hertz values of its mean load per unit length w over the loaded length
// (b from the line-contact law, p = 2 w / (pi b)), whether the call before found no contact
// (whose zeros gave an infinite reported stress) or a heavier load.
TEST_F(LineContact, SkewedRollerWithClearMiddleHasItsHalfWidthAndPressure) {
  auto skewed = [this] {
    place(1, 0.0, rp - 3e-5, 0.0);
    genvecs.x(el(1) + 9) = 0.02;
    contact(1);
  };
  for (const bool heavier_before : {false, true}) {
    SCOPED_TRACE(heavier_before ? "after a heavier load" : "after no contact");
    reset_state();
    rollerbearing(1);
    revecs.krace(2) = 0;
    brggeom.racelandlmt(1) = 1.4;
    if (heavier_before) {
      place(1, 0.0, rp + 2e-3, 0.0);
      contact(1);
      ASSERT_GT(solutions.conwidthb(1, 1), 0.0);
    }
    skewed();
    double x0 = 0.0;
    ASSERT_LT(kelc5_value(x0), -constants.tolr(1)) << "the middle clears";
    ASSERT_EQ(solutions.conloaddis(13, 1, 1), 0.0);
    const double load = solutions.conload(1, 1), a = solutions.conwidtha(1, 1);
    ASSERT_GT(load, 0.0);
    const double w = load / (2.0 * a), e = solutions.cursum(1, 1);
    const double b = std::sqrt(2.0 * ql2 * w / e);
    EXPECT_NEAR(solutions.conwidthb(1, 1), b, 1e-12 * b);
    EXPECT_NEAR(solutions.conpress(1, 1), 2.0 * w / (constants.pi * b), 1e-12 * w / b);
  }
}

// Crowned rollers lightly loaded on the outer race, as every roller outside the load zone is by
// its centrifugal force: the interference peaks where the crown begins (the profile's slope
// changes there) or, on a roller tilted beyond the crown's slope, inside the crown, and its
// loaded stretches lie between the points the search from the roller ends tries. Whatever the
// search starts from (the ends of an unloaded contact, the ends it found, the ends of another
// stretch) it finds the scanned zone, from the first to the last loaded point, and its load: the
// contact load is a function of the roller's place alone, not of the earlier calls.
TEST_F(LineContact, NarrowZonesOfALightlyLoadedCrownedRoller) {
  struct Case {
    const char* name;
    double kink;      // straight part of the profile within +-kink, crowned beyond
    double tilt;      // tilt in the axial plane
    double skew;      // skew about the radial direction
    double root;      // where the interference rises through zero
    double stale[2];  // ends of an earlier contact
    double loadtol;   // relative difference of the sliced load from the scanned one
  };
  const Case cases[] = {
      // The interference rises along the straight part and falls along the crown; an earlier
      // contact about the zone. The load to the slices' quadrature of an interference with a
      // kink in its zone.
      {"tilted, peak at the crown start", 0.8, -1e-3, 0.0, 0.77, {0.76, 0.81}, 1e-2},
      // Skewed: both crown starts press, the middle clears; an earlier contact on one of them.
      {"skewed, both crown starts", 0.6, 0.0, 0.02, 0.4, {0.4, 0.6}, 3e-2},
      // Tilted more steeply than the crown falls where it begins: the peak lies on the crown.
      {"tilted beyond the crown slope", 0.8, -0.03, 0.0, 1.17, {1.0, 1.3}, 1e-3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_state();
    rollerbearing(1);
    revecs.krace(2) = 0;  // race 1 alone: its frames stay in revecs
    auto& g = brggeom;
    const double crn = 40.0, uc = (c.kink / crn) * (c.kink / crn);
    g.recrn(1) = crn;
    g.recenlmt(1, 1) = -c.kink;
    g.recenlmt(2, 1) = c.kink;
    g.recencrndrop(1) = (uc / 4.0 + 1.0) * (uc / 2.0) * crn;  // the profile meets the crown
    if (c.tilt != 0.0) {
      placetilted(tilt(c.tilt, c.root));
    } else {
      place(1, 0.0, rp, 0.0);
      genvecs.x(el(1) + 9) = c.skew;
    }
    // The interference at the root set to zero by the radial position, which it follows one to
    // one on the outer race.
    for (int m = 0; m < 3; ++m) {
      double xr = c.root;
      contact(1);
      genvecs.x(el(1) + 2) -= kelc5_value(xr);
    }
    const std::vector<double> fresh = searchfrom(-1.4, 1.4, -1e-3);
    const Zone z = scanzone(1);
    ASSERT_TRUE(z.loaded);
    // No trial point of the search from the roller ends lies in the zone.
    for (double f : {0.0, 0.25, 0.5, 0.75, 1.0})
      for (double e : {-1.4, 1.4}) {
        double x = f * e;
        ASSERT_LE(kelc5_value(x), constants.tolr(1)) << x;
      }
    if (c.skew != 0.0) {
      double x0 = 0.0;
      ASSERT_LT(kelc5_value(x0), -constants.tolr(1)) << "the middle clears";
    }
    const std::vector<double> again = searchfrom(fresh[0], fresh[1], solutions.condef(1, 1));
    const std::vector<double> stale = searchfrom(c.stale[0], c.stale[1], 1e-5);
    // The ends to the root finder's relative step (1e-6) and to the zero tolerance over the
    // interference's slope (1e-10 over 1e-3); the loads from different starts to what those
    // differences of the ends move, where the load per unit length vanishes.
    expectzone(fresh, again, stale, z, 2e-6, c.loadtol, 1e-7);
    EXPECT_EQ(errors.ierind, 0);
  }
}

// A trial point of the fresh search at which the interference is positive but within the zero
// tolerance: not counted loaded, it has the sign of the loaded point next to it, and is itself
// the end of the zone, found without an error.
TEST_F(LineContact, TrialPointWithinToleranceOfZero) {
  rollerbearing(1);
  revecs.krace(2) = 0;
  placetilted(tilt(2e-3, 1.05));
  contact(1);
  // The interference at the trial point 0.75 of the upper profile end set to 5e-11 by the
  // radial position, which it follows one to one on the outer race.
  double xt = 0.75 * brggeom.reconlmt(2, 1);
  for (int m = 0; m < 3; ++m) {
    genvecs.x(el(1) + 2) += 5e-11 - kelc5_value(xt);
    contact(1);
  }
  ASSERT_GT(kelc5_value(xt), 0.0);
  ASSERT_LE(kelc5_value(xt), constants.tolr(1));
  // From the ends of an unloaded contact, whose local search fails.
  solutions.conlmts(1, 1, 1) = -1.4;
  solutions.conlmts(2, 1, 1) = 1.4;
  solutions.condef(1, 1) = -1e-3;
  errors.ierind = 0;
  contact(1);
  EXPECT_EQ(errors.ierind, 0);
  const Zone z = scanzone(1);
  EXPECT_NEAR(solutions.conlmts(1, 1, 1), -1.4, 1e-15);
  EXPECT_NEAR(solutions.conlmts(2, 1, 1), z.hi, 1e-7);
  EXPECT_NEAR(solutions.conload(1, 1), z.load, 1e-4 * z.load);
}

// The end searches take the slice interference without the slice state: the same value bit
// for bit, on a crowned, tilted roller against a race whose taper varies about it, and the
// state of the last full evaluation left as it was.
TEST_F(LineContact, SliceValueWithoutState) {
  crownedroller();
  auto& g = brggeom;
  g.rltaper(2, 2) = 1e-3;
  g.rltaper(3, 2) = 3.0;
  // Tilted roller at an azimuth where the taper variation is not zero.
  place(1, 0.0, rp + 1.0 - std::cos(2e-3) + 1e-3, 0.9);
  genvecs.x(el(1) + 8) = 2e-3;
  contact(1);  // frames of element 1 on race 2
  auto slice_state = [] {
    const auto& rv = revecs;
    std::vector<double> v(rv.tra.data(), rv.tra.data() + 9);
    v.insert(v.end(), rv.tbc.data(), rv.tbc.data() + 9);
    v.insert(v.end(), rv.trc.data(), rv.trc.data() + 9);
    v.insert(v.end(), rv.ccbgb.data(), rv.ccbgb.data() + 3);
    v.insert(v.end(), rv.ccbgr.data(), rv.ccbgr.data() + 3);
    v.insert(v.end(), rv.ccrgr.data(), rv.ccrgr.data() + 3);
    v.push_back(rv.brad);
    v.push_back(rv.rrad);
    return v;
  };
  double x0 = 0.37;
  kelc5(x0);
  const std::vector<double> s0 = slice_state();
  // Crowned ends, the straight middle, zeros of both signs, beyond the race land (-1).
  for (double x : {-1.45, -1.1, -0.8, -0.2, -0.0, 0.0, 0.55, 1.3, 2.5}) {
    double xv = x, xf = x;
    const double v = kelc5_value(xv);
    EXPECT_EQ(slice_state(), s0) << x;
    const double f = kelc5(xf);
    EXPECT_EQ(v, f) << x;
    kelc5(x0);
  }
  double xl = 2.5;
  EXPECT_EQ(kelc5_value(xl), -1.0);
}

// The searches' points taken side by side: each value bit for bit the slice interference at
// its point, on a crowned, tilted and skewed roller against a straight race, a race whose taper
// varies about it and a wavy race, and the slice state of the last full evaluation left as it was.
// With a user profile on, nothing is evaluated (its calls keep their order).
TEST_F(LineContact, SliceValuesSideBySide) {
  struct Case {
    const char* name;
    void (*race)();
  };
  const Case cases[] = {
      {"straight race", [] {}},
      {"race taper varying about it",
       [] {
         brggeom.rltaper(2, 2) = 1e-3;
         brggeom.rltaper(3, 2) = 3.0;
       }},
      {"wavy race",
       [] {
         options.kracegeoimp(2) = 2;
         brggeom.rlradvar(1, 2) = 2e-4;
         brggeom.rlradvar(2, 2) = 7.0;
         brggeom.rlradvar(3, 2) = 0.3;
       }},
  };
  // Crowned ends, the straight middle, zeros of both signs, beyond the race land.
  const double xs[] = {-1.45, -1.1, -0.8, -0.2, -0.0, 0.0, 0.55, 1.3, 2.5};
  constexpr int n = sizeof(xs) / sizeof(xs[0]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_state();
    crownedroller();
    c.race();
    place(1, 0.0, rp + 1.0 - std::cos(2e-3) + 1e-3, 0.9);
    genvecs.x(el(1) + 8) = 2e-3;    // tilted
    genvecs.x(el(1) + 9) = 1.5e-3;  // and skewed: no zero in the element to race frame
    contact(1);                     // frames of element 1 on race 2
    double x0 = 0.37;
    kelc5(x0);
    const std::vector<double> s0(revecs.ccrgr.data(), revecs.ccrgr.data() + 3);
    const double r0[2] = {revecs.brad, revecs.rrad};
    double g[n];
    ASSERT_TRUE(kelc5_values(n, xs, g));
    EXPECT_EQ(std::vector<double>(revecs.ccrgr.data(), revecs.ccrgr.data() + 3), s0);
    EXPECT_EQ(revecs.brad, r0[0]);
    EXPECT_EQ(revecs.rrad, r0[1]);
    for (int m = 0; m < n; ++m) {
      double x = xs[m];
      EXPECT_EQ(g[m], kelc5(x)) << xs[m];
    }
    EXPECT_EQ(g[n - 1], -1.0);
  }
  subx.jcm(5) = 1;
  double g = 5.0;
  EXPECT_FALSE(kelc5_values(1, xs, &g));
  EXPECT_EQ(g, 5.0);
}

// With the user race term on (here the inactive default, which adds nothing), the end searches
// take their points one by one, in their order, and find what they find without it: a roller
// with a gap and a tilted, loaded roller, each from fresh ends and then from its previous ends.
TEST_F(LineContact, SearchesWithTheUserRaceTerm) {
  auto run = [this](int jcm6, bool gap) {
    reset_state();
    rollerbearing(1);
    subx.jcm(6) = jcm6;
    std::vector<double> r;
    for (double d : {0.0, 5e-5}) {
      if (gap) {
        brggeom.rerad(1) = 0.999 + d;
        place(1, 0.0, rp, 0.0);
      } else {
        placetilted(tilt(2e-3 + d, 0.6 + d));
      }
      contact(1);
      for (int k = 1; k <= 2; ++k)
        r.insert(r.end(), {solutions.conlmts(1, k, 1), solutions.conlmts(2, k, 1),
                           solutions.condef(k, 1), solutions.conload(k, 1)});
    }
    return r;
  };
  for (bool gap : {true, false}) {
    SCOPED_TRACE(gap ? "gap" : "tilted");
    const std::vector<double> off = run(0, gap);
    EXPECT_EQ(run(1, gap), off);
    EXPECT_EQ(subx.jcm(6), 1);
  }
}

// A roller whose geometric centre lies off its mass centre along its axis: the same contact
// about the geometric centre, every slice's moment arm about the mass centre longer by the
// offset taken into the slice contact frame.
TEST_F(LineContact, SliceArmsWithCentreOffset) {
  rollerbearing(1);
  revecs.krace(2) = 0;  // race 1 alone: its frames stay in revecs
  const double u = 2e-3;
  auto arms = [&](double d) {
    brggeom.regeocen(1, 1) = d;
    place(1, 0.0, rp + constants.sig(1) * u, 0.0);
    contact(1);
    std::vector<double> v;
    for (int n = 1; n <= 12; ++n)
      for (int c = 1; c <= 3; ++c) v.push_back(revecs.cbsl(c, n, 1));
    return v;
  };
  const std::vector<double> a0 = arms(0.0);
  const double d = 0.05;
  const std::vector<double> a1 = arms(d);
  // The contact frame is the same for every slice of this roller: that of the middle.
  for (int n = 1; n <= 12; ++n)
    for (int c = 1; c <= 3; ++c)
      EXPECT_NEAR(a1[3 * (n - 1) + c - 1] - a0[3 * (n - 1) + c - 1], revecs.tbc(c, 1) * d, 1e-14)
          << n << " " << c;
  EXPECT_GT(solutions.conload(1, 1), 0.0);
}

// The slice point of a run's evaluation and of the quasi-static solver (loadder.ider = 1,
// which also forms the load derivatives): the same point on both races, whose facing sides
// differ, along a crowned, tilted and skewed roller at roll angles in every quadrant, on the
// slice circle on the side facing the race.
TEST_F(LineContact, SlicePointWithAndWithoutDerivatives) {
  crownedroller();
  for (int k = 1; k <= 2; ++k) {
    for (double roll : {0.4, 2.5, 4.0, 5.5}) {
      SCOPED_TRACE(::testing::Message() << "race " << k << " roll " << roll);
      revecs.krace(1) = k == 1 ? 1 : 0;  // the frames of race k stay in revecs
      revecs.krace(2) = k == 2 ? 1 : 0;
      place(1, 0.0, rp + (k == 1 ? 1e-3 : -1e-3), 0.9);
      genvecs.x(el(1) + 7) = roll;
      genvecs.x(el(1) + 8) = 2e-3;
      genvecs.x(el(1) + 9) = -1.5e-3;
      contact(1);
      for (double x : {-1.45, -0.9, -0.3, 0.0, 0.4, 1.2}) {
        double xd = x, xt = x;
        loadder.ider = 0;
        const double gd = kelc5(xd);
        const double bd[3] = {revecs.ccbgb(1), revecs.ccbgb(2), revecs.ccbgb(3)};
        loadder.ider = 1;
        const double gt = kelc5(xt);
        EXPECT_NEAR(gd, gt, 1e-15) << x;
        for (int c = 1; c <= 3; ++c)
          EXPECT_NEAR(bd[c - 1], revecs.ccbgb(c), 1e-15) << x << " " << c;
        // The point lies on the slice circle, on the side facing the race.
        EXPECT_NEAR(std::hypot(bd[1], bd[2]), revecs.brad, 1e-15) << x;
        EXPECT_GT(revecs.tbc(3, 2) * bd[1] + revecs.tbc(3, 3) * bd[2], 0.0) << x;
      }
      loadder.ider = 0;
    }
  }
}

}  // namespace

namespace {

// Flanges present: the flange contacts are evaluated for every race with a flange and their
// sums and per-element copies are filled (the flange contact itself carries no load yet).
TEST_F(LineContact, FlangeCallsFillTheSums) {
  rollerbearing(1);
  brggeom.kflnginds = 1;
  brggeom.kflngindr(2) = 1;
  brggeom.kflngind(1, 2) = brggeom.kflngind(2, 2) = 1;
  // Flange faces normal to the axis, far from the roller, the roller centre within their height.
  for (int j = 1; j <= 2; ++j) {
    m3::identity(brggeom.traf.at(1, 1, j, 2));
    brggeom.flngorigin(1, j, 2) = 10.0;
    brggeom.flngorigin(2, j, 2) = rp - 1.0;
    brggeom.flnght(j, 2) = 2.0;
  }
  setupb1.reflngfors(1, 1) = 7.0;
  setupb1.raceflngfors(1, 2, 1) = 7.0;
  flngdata.istat(1, 2, 1) = 1;
  place(1, 0.0, rp - 1e-3, 0.0);
  contact(1);
  EXPECT_GT(solutions.conload(2, 1), 0.0);
  EXPECT_EQ(setupb1.reflngfors(1, 1), 0.0);
  EXPECT_EQ(setupb1.raceflngfors(1, 2, 1), 0.0);
  EXPECT_EQ(flngdata.istat(1, 2, 1), 0);
  EXPECT_EQ(revecs.idflngsol, 0);
  // The element, flange and race of the last flange contact stay in the error record's list.
  EXPECT_EQ(errors.iarray(1), 1);
  EXPECT_EQ(errors.iarray(2), 2);
  EXPECT_EQ(errors.iarray(3), 2);
}

}  // namespace
