// Point contacts of balls with the races against Hertz theory: a sphere on a flat in closed
// form, elliptical groove contacts from the complete elliptic integrals, inner and outer race,
// gaps, the nearly conforming groove, a pending error and the unsupported contact type.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "contact_fixture.h"
#include "io/file_units.h"
#include "io/stop.h"
#include "lubrication/lubrication.h"
#include "services/numerics.h"
#include "state/devices.h"
#include "state/errors.h"

namespace {

// Exact Hertz contact of curvature sum s and curvature-difference function f at approach
// delta, with E' = 2 / qm: load, semi-axes and peak pressure.
struct Exact {
  double q, a, b, p;
};
Exact hertz(double s, double f, double delta, double qm) {
  // Ellipticity k = a/b >= 1 from F = ((k^2 + 1) E - 2K) / ((k^2 - 1) E), by bisection.
  auto fk = [](double k, double& ek, double& ee) {
    int ier = 0;
    kelg7(std::sqrt(1.0 - 1.0 / (k * k)), ek, ee, ier);
    return ((k * k + 1.0) * ee - 2.0 * ek) / ((k * k - 1.0) * ee);
  };
  double lo = 1.0 + 1e-12, hi = 1.0e4, ek = 0, ee = 0;
  for (int n = 0; n < 200; ++n) {
    const double mid = std::sqrt(lo * hi);
    (fk(mid, ek, ee) < f ? lo : hi) = mid;
  }
  const double k = std::sqrt(lo * hi);
  fk(k, ek, ee);
  const double pi = 3.141592653589793, r = 1.0 / s, ep = 2.0 / qm;
  Exact x;
  x.q = pi * k * ep * std::sqrt(std::pow(delta / ek, 3) * 2.0 * ee * r / 9.0);
  x.a = std::cbrt(6.0 * k * k * ee * x.q * r / (pi * ep));
  x.b = std::cbrt(6.0 * ee * x.q * r / (pi * k * ep));
  x.p = 3.0 * x.q / (2.0 * pi * x.a * x.b);
  return x;
}

class PointContact : public kt::ContactTest {};

TEST_F(PointContact, SphereOnFlatClosedForm) {
  // A ball on a straight raceway of radius 1e3: the contact is circular (F <= 0).
  ballbearing(1, 0.52);
  const double r0 = 1.0e3;
  brggeom.racecurrad(1) = 1.0e10;
  brggeom.racecrn(1) = 1.0e10;
  brggeom.racerad(2, 1) = r0;
  identity(vecmats.tacs.at(1, 1, 1, 1));
  revecs.krace(2) = 0;
  for (double delta : {1e-4, 1e-3, 5e-3}) {
    place(1, 0.0, r0 - 1.0 + delta, 0.0);
    contact(1);
    const double s = 2.0 - 1.0 / r0;  // curvature sum
    const double r = 2.0 / s;         // radius of the equivalent sphere
    const double q = 4.0 / 3.0 * std::sqrt(r) * std::pow(delta, 1.5) / qm;
    const double a = std::cbrt(3.0 * q * r * qm / 4.0);
    EXPECT_NEAR(solutions.condef(1, 1), delta, 1e-13);
    EXPECT_NEAR(solutions.conload(1, 1), q, 1e-8 * q);
    EXPECT_NEAR(solutions.conwidtha(1, 1), a, 1e-8 * a);
    EXPECT_EQ(solutions.conwidtha(1, 1), solutions.conwidthb(1, 1));
    EXPECT_NEAR(solutions.conpress(1, 1), 3.0 * q / (2.0 * constants.pi * a * a),
                1e-8 * q / (a * a));
    EXPECT_NEAR(loadder.dqn(1), 1.5 * q / delta, 1e-8 * q / delta);
  }
}

// Groove contacts of a ball pushed radially against one race: the other race opens a gap of
// the same size; load, semi-axes and pressure agree with exact Hertz.
TEST_F(PointContact, GrooveContactsAgainstExactHertz) {
  struct Case {
    double f;    // groove curvature factor
    double tol;  // relative tolerance from the table interpolation
  };
  const Case cases[] = {{0.57, 2e-3}, {0.52, 2e-3}, {0.508, 3e-3}, {0.5025, 1e-2}};
  for (const auto& c : cases) {
    for (int k = 1; k <= 2; ++k) {
      for (double u : {-1e-3, 0.0, 2e-4, 3e-3}) {
        reset_state();
        ballbearing(1, c.f);
        const double sg = constants.sig(k);
        place(1, 0.0, rp + sg * u, 0.7);
        contact(1);
        const int o = 3 - k;
        EXPECT_NEAR(solutions.condef(k, 1), u, 1e-12);
        EXPECT_NEAR(solutions.condef(o, 1), -u, 1e-12);
        EXPECT_EQ(solutions.conload(o, 1), u > 0 ? 0.0 : solutions.conload(o, 1));
        EXPECT_NEAR(solutions.conang(k, 1, 1), revecs.baseang(k), 1e-12);
        EXPECT_NEAR(solutions.conang(k, 2, 1), 0.0, 1e-12);
        if (u <= 1e-10) {
          EXPECT_EQ(solutions.conload(k, 1), 0.0);
          EXPECT_EQ(solutions.conwidtha(k, 1), 0.0);
          EXPECT_EQ(solutions.conpress(k, 1), 0.0);
          continue;
        }
        const double rr = 2.0 * c.f;
        const double c2 = -sg /
                          (brggeom.racecurcen(2, k) + sg * rr);  // circumferential race curvature
        const double s = 2.0 - 1.0 / rr + c2;
        const double f = (c2 + 1.0 / rr) / s;
        ASSERT_LT(f, 0.9995);
        EXPECT_NEAR(solutions.cursum(k, 1), s, 1e-12);
        const Exact x = hertz(s, f, u, qm);
        EXPECT_NEAR(solutions.conload(k, 1), x.q, c.tol * x.q) << c.f << " " << k << " F " << f;
        EXPECT_NEAR(solutions.conwidtha(k, 1), x.a, c.tol * x.a) << c.f << " " << k;
        EXPECT_NEAR(solutions.conwidthb(k, 1), x.b, c.tol * x.b) << c.f << " " << k;
        EXPECT_NEAR(solutions.conpress(k, 1), x.p, c.tol * x.p) << c.f << " " << k;
        // Contact point on the race surface along the normal, in the contact plane.
        EXPECT_NEAR(solutions.radconposr(k, 1), rp + sg * (u + 1.0), 1e-12);
      }
    }
  }
}

// A groove of curvature factor 0.5001 is so close to the ball that F lies above 0.9995; a
// ball has no usable length for a short line contact, so it stays a Hertz contact, with the
// ellipticity solved exactly beyond the table's range, also in the second half of a split race.
TEST_F(PointContact, NearlyConformingGrooveStaysFinite) {
  ballbearing(1, 0.5001);
  // Split inner race: slot 4 is the second groove half of race 2 (no shim offset here).
  brggeom.nrace = 4;
  revecs.krace(4) = 1;
  revecs.baseang(4) = constants.pi;
  brggeom.racecurrad(4) = brggeom.racecurrad(2);
  brggeom.racecurcen(2, 4) = brggeom.racecurcen(2, 2);
  constants.qmrerace(4) = qm;
  const double u = 1e-3;
  place(1, 0.0, rp - u, 0.0);
  contact(1);
  for (int k : {2, 4}) {
    const double rr = 2.0 * 0.5001;
    const double c2 = 1.0 / (brggeom.racecurcen(2, 2) - rr);
    const double s = 2.0 - 1.0 / rr + c2;
    const double f = (c2 + 1.0 / rr) / s;
    ASSERT_GT(f, 0.9995);
    const Exact x = hertz(s, f, u, qm);
    EXPECT_TRUE(std::isfinite(solutions.conpress(k, 1)));
    EXPECT_NEAR(solutions.conload(k, 1), x.q, 1e-5 * x.q) << k;
    EXPECT_NEAR(solutions.conwidtha(k, 1), x.a, 1e-5 * x.a) << k;
    EXPECT_NEAR(solutions.conwidthb(k, 1), x.b, 1e-5 * x.b) << k;
    EXPECT_NEAR(solutions.conpress(k, 1), x.p, 1e-5 * x.p) << k;
  }
  EXPECT_EQ(solutions.conload(2, 1), solutions.conload(4, 1));
}

// The Hertz coefficients clear the error record; an error already pending when the element's
// contacts are evaluated stays for the caller to report.
TEST_F(PointContact, PendingErrorIsKept) {
  ballbearing(1, 0.52);
  place(1, 0.0, rp + 1e-3, 0.0);
  errors.ierind = errorcodes::krootlc;
  errors.jerind = 2;
  contact(1);
  EXPECT_GT(solutions.conload(1, 1), 0.0);
  EXPECT_EQ(errors.ierind, errorcodes::krootlc);
  EXPECT_EQ(errors.jerind, 2);
}

// A ball with contact angle: the normal passes through both curvature centres, the contact
// angle of race 2 is pi plus the angle of race 1, and the contact point lies on the normal.
TEST_F(PointContact, AngularContactFrames) {
  ballbearing(1, 0.52);
  const double e = 0.04, alpha = 0.3;
  // Groove centres offset axially so that the line through them makes the angle alpha.
  brggeom.racecurcen(1, 1) = -e * std::sin(alpha);
  brggeom.racecurcen(1, 2) = e * std::sin(alpha);
  brggeom.racecurcen(2, 1) = rp - e * std::cos(alpha);
  brggeom.racecurcen(2, 2) = rp + e * std::cos(alpha);
  // Ball moved axially by s and the inner race by 2s: both contacts open up to the same angle.
  const double sh = 1e-3;
  place(1, sh, rp, 1.1);
  genvecs.x(race(2) + 1) = 2.0 * sh;
  contact(1);
  const double expect = std::atan2(e * std::sin(alpha) + sh, e * std::cos(alpha));
  const double a1 = solutions.conang(1, 1, 1), a2 = solutions.conang(2, 1, 1);
  EXPECT_NEAR(a1, expect, 1e-12);
  EXPECT_NEAR(a2 - constants.pi, a1, 1e-12);
  EXPECT_NEAR(solutions.condef(1, 1), std::hypot(e * std::sin(alpha) + sh, e * std::cos(alpha)) - e,
              1e-13);
  EXPECT_GT(solutions.conload(1, 1), 0.0);
  EXPECT_NEAR(solutions.condef(2, 1), solutions.condef(1, 1), 1e-13);
  EXPECT_GT(solutions.conload(1, 1),
            solutions.conload(2, 1));  // the conforming outer contact is stiffer
  // The third row of the contact frame is the normal in the azimuth frame.
  EXPECT_NEAR(vecmats.tacs(3, 1, 1, 1), std::sin(a1), 1e-12);
  EXPECT_NEAR(vecmats.tacs(3, 3, 1, 1), std::cos(a1), 1e-12);
}

// The inner race moved across the ball's azimuth plane tilts the normals out of it: each
// race's contact frame is the rotation through the reported contact angle and tilt.
TEST_F(PointContact, TiltedNormalFramesMatchTheirAngles) {
  ballbearing(1, 0.52);
  struct Case {
    double th, shift, xa;  // ball azimuth, tangential move of the inner race, axial ball offset
  };
  const Case cases[] = {{1.1, 2e-3, 0.0}, {1.1, -2e-3, 2e-3}, {4.0, 1e-3, -3e-3}};
  for (const auto& c : cases) {
    place(1, c.xa, rp, c.th);
    // Ball centre at rp (-sin th, cos th) in (y, z); the move is along (cos th, sin th), and
    // towards the ball by 1e-3 to load the inner contact.
    const double sn = std::sin(c.th), cs = std::cos(c.th);
    genvecs.x(race(2) + 2) = c.shift * cs - 1e-3 * sn;
    genvecs.x(race(2) + 3) = c.shift * sn + 1e-3 * cs;
    contact(1);
    for (int k = 1; k <= 2; ++k) {
      const double a = solutions.conang(k, 1, 1), b = solutions.conang(k, 2, 1);
      // Rows (cos a, 0, -sin a), (sin a sin b, cos b, cos a sin b), (sin a cos b, -sin b, cos a cos
      // b).
      const double t[3][3] = {{std::cos(a), 0.0, -std::sin(a)},
                              {std::sin(a) * std::sin(b), std::cos(b), std::cos(a) * std::sin(b)},
                              {std::sin(a) * std::cos(b), -std::sin(b), std::cos(a) * std::cos(b)}};
      for (int r = 1; r <= 3; ++r)
        for (int q = 1; q <= 3; ++q)
          EXPECT_NEAR(vecmats.tacs(r, q, k, 1), t[r - 1][q - 1], 1e-14) << c.th << " race " << k;
    }
    // The inner race's normal is tilted; the outer race's, about the ball centre, is not.
    EXPECT_GT(std::fabs(solutions.conang(2, 2, 1)), 1e-5) << c.th;
    EXPECT_EQ(solutions.conang(1, 2, 1), 0.0) << c.th;
    EXPECT_GT(solutions.conload(2, 1), 0.0) << c.th;
  }
}

// The contact frames left by the race contacts hand the loads on the right way: an angular-
// contact ball is pushed inwards and back along the outer contact line by the outer race and
// outwards along the inner one by the inner race, each race taking the opposite force.
TEST_F(PointContact, LoadsHandedOnAlongTheContactLines) {
  ballbearing(1, 0.52);
  const double e = 0.04, alpha = 0.3, sh = 1e-3;
  brggeom.racecurcen(1, 1) = -e * std::sin(alpha);
  brggeom.racecurcen(1, 2) = e * std::sin(alpha);
  brggeom.racecurcen(2, 1) = rp - e * std::cos(alpha);
  brggeom.racecurcen(2, 2) = rp + e * std::cos(alpha);
  place(1, sh, rp + 2e-4, 1.1);
  genvecs.x(race(2) + 1) = 2.0 * sh;
  contact(1);
  kel::FArray<double, 3> bfor, bmom;
  kel::FArray<double, 3, 2> rfor, rmom;
  keld1(bfor, bmom, rfor, rmom);
  const double q1 = solutions.conload(1, 1), q2 = solutions.conload(2, 1);
  ASSERT_GT(q1, 0.0);
  ASSERT_GT(q2, 0.0);
  const double a1 = solutions.conang(1, 1, 1), a2 = solutions.conang(2, 1, 1) - constants.pi;
  // Azimuth frame: axial, negative tangential, radial outward.
  const double f[3] = {-q1 * std::sin(a1) + q2 * std::sin(a2), 0.0,
                       -q1 * std::cos(a1) + q2 * std::cos(a2)};
  for (int c = 1; c <= 3; ++c) {
    EXPECT_NEAR(bfor(c), f[c - 1], 1e-12 * q1) << c;
    EXPECT_NEAR(rfor(c, 1),
                q1 * (c == 1   ? std::sin(a1)
                      : c == 3 ? std::cos(a1)
                               : 0.0),
                1e-12 * q1)
        << c;
    EXPECT_NEAR(rfor(c, 1) + rfor(c, 2), -bfor(c), 1e-12 * q1) << c;
  }
  EXPECT_LT(bfor(3), 0.0);  // the ball, moved outwards, is pushed back in
}

// A crowned roller whose crown circle is offset axially from its centre, skewed about the
// radial axis, in curved raceways: the contact normal of each race meets both the roller axis
// and the bearing axis (the normal of a body of revolution meets its axis), whichever of the
// two equivalent descriptions of the crown circle is given and however often the roller has
// turned half round its own axis. The skew tilts the normal out of the plane through the
// bearing axis (by more than the 1e-5 below which the contact frame is left untilted).
TEST_F(PointContact, SkewedOffsetCrownNormalMeetsRollerAndBearingAxes) {
  ballbearing(1, 0.52);
  auto& g = brggeom;
  g.kbrg = 3;
  const double a = 0.2;  // axial offset of the crown centre
  g.recrn(1) = 3.0;
  g.recur(2, 1) = 1.0 / 3.0;
  g.recurcen(1, 1) = a;
  for (int k = 1; k <= 2; ++k) {
    g.racecurrad(k) = 3.1;
    g.racecurcen(1, k) = a;
    g.racecurcen(2, k) = rp - constants.sig(k) * 2.1;
  }
  struct Out {
    double def[3], tilt[3], arm[3][4];
  };
  auto run = [&](double rho, double spin, bool half_turn, double skew) {
    g.recurcen(2, 1) = rho;
    place(1, 0.0, rp + 1e-3, 0.4);
    genvecs.x(el(1) + 7) = spin;
    genvecs.x(el(1) + 8) = 1e-3;
    genvecs.x(el(1) + 9) = skew;
    kelb1::posandvels();
    if (half_turn) {
      // Half a turn about the element's own axis: its second and third axes reversed.
      for (int c = 1; c <= 3; ++c)
        for (int r = 2; r <= 3; ++r) {
          vecmats.inerttore(r, c, 1) = -vecmats.inerttore(r, c, 1);
          vecmats.retoiaz(c, r, 1) = -vecmats.retoiaz(c, r, 1);
        }
    }
    revecs.ire = 1;
    kelc1::kelc1();
    Out o{};
    for (int k = 1; k <= 2; ++k) {
      o.def[k] = solutions.condef(k, 1);
      o.tilt[k] = solutions.conang(k, 2, 1);
      for (int c = 1; c <= 3; ++c) o.arm[k][c] = vecmats.cbs(c, k, 1);
      // The normal (third contact axis) through the contact point meets an axis through a
      // body's centre when the point, the normal and the axis lie in one plane: with the
      // normal along 3, (c1 a2 - c2 a1) = 0 for the point c from the centre and the axis a,
      // both in contact axes.
      const double* tac = vecmats.tacs.at(1, 1, k, 1);
      double ae[3], ar[3];
      m3::mv(tac, vecmats.retoiaz.at(1, 1, 1), ae);
      m3::mv(tac, vecmats.racetoiaz.at(1, 1, k, 1), ar);
      const double* cb = vecmats.cbs.at(1, k, 1);
      const double* cr = vecmats.crs.at(1, k, 1);
      EXPECT_NEAR(cb[0] * ae[1] - cb[1] * ae[0], 0.0, 1e-12)
          << rho << " " << spin << " " << k << " " << skew;
      EXPECT_NEAR(cr[0] * ar[1] - cr[1] * ar[0], 0.0, 1e-12)
          << rho << " " << spin << " " << k << " " << skew;
      EXPECT_GT(std::fabs(o.tilt[k]), 1e-5) << rho << " " << spin << " race " << k;
    }
    return o;
  };
  // A skew of about a degree, and one of 0.3 rad, where the residual of the search for the
  // common normal passes a minimum off zero near the element's azimuth on the inner race.
  for (double skew : {2e-2, 0.3})
    for (double spin : {0.3, 1.9, 3.5}) {
      const Out ref = run(-2.0, spin, false, skew);
      for (double rho : {-2.0, 2.0})
        for (bool half : {false, true}) {
          const Out o = run(rho, spin, half, skew);
          for (int k = 1; k <= 2; ++k) {
            EXPECT_NEAR(o.def[k], ref.def[k], 1e-12)
                << rho << " " << spin << " race " << k << " " << skew;
            for (int c = 1; c <= 3; ++c)
              EXPECT_NEAR(o.arm[k][c], ref.arm[k][c], 1e-12)
                  << rho << " " << spin << " " << k << " " << c << " " << skew;
          }
        }
    }
}

class PointContactStop : public kt::DirTest {
 protected:
  // The race contacts of element 1 (slen 0.005), expected to stop the run; the report lines.
  static std::vector<std::string> stopped_contact() {
    constants.slen = 0.005;
    EXPECT_EQ(fio::open(devices.output, "PRINT.txt", fio::Status::replace), 0);
    kelb1::posandvels();
    revecs.ire = 1;
    bool stopped = false;
    try {
      kelc1::kelc1();
    } catch (const RunStop& s) {
      stopped = s.status == 1;
    }
    EXPECT_TRUE(stopped);
    fio::close(devices.output);
    return kt::read_lines("PRINT.txt");
  }
};

// A straight roller on a curved raceway has no contact model: a clear stop, not a run on a
// stale deflection.
TEST_F(PointContactStop, StraightRollerOnCurvedRaceStops) {
  struct Bearing : kt::ContactTest {
    void TestBody() override {}
    using ContactTest::ballbearing;
  } b;
  b.ballbearing(1, 0.52);
  brggeom.recrn(1) = 1.0e10;
  brggeom.kcontype(1, 1) = -2;
  const auto lines = stopped_contact();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[2], "     Execution terminating due to a straight roller on a curved raceway");
  EXPECT_EQ(lines[3], "     (contact type -2 of element 1 on race 1): no contact model for it.");
  EXPECT_EQ(lines[4],
            "     Geometry records: raceway curvature radius of race 1 =  5.2000E-03, roller crown "
            "radius =  5.0000E+07");
}

// A groove no more curved than the ball, or a raceway radius equal to a crowned element's
// crown radius, leaves no curvature difference across the rolling direction: a clear stop,
// not an infinite load with NaN widths. Also with a usable profile length (a crowned roller
// takes the short line-contact branch) and for a groove tighter than the element.
TEST_F(PointContactStop, ExactConformityStops) {
  struct Case {
    const char* name;
    int race;
    double f;       // groove factor of the raceway
    double crown;   // element crown radius across the rolling direction
    double length;  // usable half length of the profile
    const char* line3;
    const char* line4;
  } cases[] = {
      {"ball in a groove of one half", 1, 0.5, 1.0, 0.0,
       "     (element 1 on race 1, curvature-difference function =  1.0000E+00): the raceway "
       "radius must exceed the element's.",
       "     Raceway curvature radius of race 1 =  5.0000E-03, element crown radius =  5.0000E-03"},
      {"groove tighter than the ball", 1, 0.49, 1.0, 0.0, nullptr,
       "     Raceway curvature radius of race 1 =  4.9000E-03, element crown radius =  5.0000E-03"},
      {"crowned roller whose crown radius equals the raceway's", 1, 1.5, 3.0, 0.5,
       "     (element 1 on race 1, curvature-difference function =  1.0000E+00): the raceway "
       "radius must exceed the element's.",
       "     Raceway curvature radius of race 1 =  1.5000E-02, element crown radius =  1.5000E-02"},
  };
  for (const Case& c : cases) {
    reset_state();
    struct Bearing : kt::ContactTest {
      void TestBody() override {}
      using ContactTest::ballbearing;
    } b;
    b.ballbearing(1, c.f);
    brggeom.recrn(1) = c.crown;
    brggeom.recur(2, 1) = 1.0 / c.crown;
    brggeom.reconlmt(2, 1) = c.length;
    // Pushed 1e-3 into the race.
    kt::models::place(1, 0.0, kt::models::rp + (c.race == 1 ? 1e-3 : -1e-3), 0.0);
    SCOPED_TRACE(c.name);
    const auto lines = stopped_contact();
    ASSERT_GE(lines.size(), 5u) << c.name;
    EXPECT_EQ(lines[2], "     Execution terminating due to a point contact at exact conformity")
        << c.name;
    if (c.line3 != nullptr) {
      EXPECT_EQ(lines[3], c.line3) << c.name;
    } else {
      EXPECT_EQ(lines[3].rfind("     (element 1 on race 1, curvature-difference function =  1.", 0),
                0u)
          << lines[3];
    }
    EXPECT_EQ(lines[4], c.line4) << c.name;
  }
}

}  // namespace
