// Roller pocket contact geometry against closed forms and an independent integration of the gap
// along the roller: flat guide surfaces (types 11 to 13) and a cylindrical pocket (14, 15).
#include "contact/roller_pocket_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "contact/pocket_geometry.h"
#include "services/mat3.h"
#include "services/transformations.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "support/fixture.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfW = 1.5, kHalfL = 0.5;  // guide surface: |X| <= 1.5, |Z| <= 0.5
constexpr double kEnd = 0.8;                  // corner-circle centres at -0.8 and 0.8
constexpr double kPocrad = 1.05;              // cylindrical pocket radius
constexpr double kLimp = 0.3;                 // its angular limits +-0.3

// Interference distribution of a line contact whose gap along the roller is gapf(x), x in [xa, xb]:
// where any part interferes, the mean gap over the interfering part, its length and the centre of
// its interference; otherwise the same over the whole line.
struct Line {
  double gap, len, xc;
};
Line integrate(const std::function<double(double)>& gapf, double xa, double xb) {
  const int n = 400000;
  const double h = (xb - xa) / n;
  bool interferes = false;
  for (int i = 0; i < n; ++i) interferes = interferes || gapf(xa + (i + 0.5) * h) < 0.0;
  double len = 0.0, area = 0.0, moment = 0.0;
  for (int i = 0; i < n; ++i) {
    const double x = xa + (i + 0.5) * h, e = gapf(x);
    if (interferes && e >= 0.0) continue;
    len += h;
    area += e * h;
    moment += x * e * h;
  }
  return {area / len, len, moment / area};
}

class RollerPocketTest : public kt::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    constants.pi2 = kPi / 2.0;
    auto& g = brggeom;
    g.rerad(1) = 1.0;
    g.recorcen(1, 1, 1) = -kEnd;
    g.recorcen(1, 2, 1) = kEnd;
    g.reconlmt(1, 1) = g.recenlmt(1, 1) = -kEnd;
    g.reconlmt(2, 1) = g.recenlmt(2, 1) = kEnd;
    g.recenlen(1) = kEnd;
    g.recrn(1) = 1.0e10;
    corners(kHalfW, kHalfL);
    g.poclimz(1, 1, 1) = -kHalfL;
    g.poclimz(2, 1, 1) = kHalfL;
    g.pocrad(1, 1) = kPocrad;
    g.poclimp(1, 1, 1) = -kLimp;
    g.poclimp(2, 1, 1) = kLimp;
    g.pocgsang(1, 1, 1, 1) = 0.25;
    g.pocgsang(3, 1, 1, 1) = 1.75;
    kelb2(0.2, -0.1, 0.3, g.poctogs.at(1, 1, 1, 1, 1));
    in.s = in.p = in.j = in.e = 1;
  }

  static void corners(double hw, double hl) {
    const double c[4][2] = {{-hw, -hl}, {-hw, hl}, {hw, hl}, {hw, -hl}};
    for (int k = 0; k < 4; ++k) {
      brggeom.pocgscor(1, k + 1, 1, 1, 1) = c[k][0];
      brggeom.pocgscor(2, k + 1, 1, 1, 1) = c[k][1];
    }
  }

  // Partly crowned roller: crown radius 20, straight central part |x| <= 0.4.
  static void partlycrowned() {
    brggeom.recrn(1) = 20.0;
    brggeom.recenlen(1) = 0.4;
  }
  static double radius(double x) { return std::fabs(x) > 0.4 ? 1.0 - (x * x - 0.16) / 40.0 : 1.0; }

  // Element frame reached from the guide-surface frame by the angles (t1 spin, t2 turn in the
  // surface plane, t3 tilt towards the surface), centre g in the surface frame; the
  // element-to-pocket matrix follows from the surface frame.
  void place(double t1, double t2, double t3, double g1, double g2, double g3) {
    kelb2(t1, t2, t3, in.tg.data());
    in.g(1) = g1;
    in.g(2) = g2;
    in.g(3) = g3;
    m3::mul_tn(brggeom.poctogs.at(1, 1, 1, 1, 1), in.tg.data(), in.tep.data());
  }

  kele1::PocketContact run(int type) {
    kele1::PocketContact out;
    out.rc(2) = brggeom.rerad(1);
    kele1::rollerpocketgeometry(type, in, out);
    return out;
  }

  // A line contact matching the integrated interference (the integration resolves the length and
  // the centre to about 1e-5).
  static void expectline(const kele1::PocketContact& out, const Line& want) {
    EXPECT_EQ(out.state, 5);
    EXPECT_NEAR(out.gap, want.gap, 1e-7);
    EXPECT_NEAR(out.length, want.len, 1e-5);
    EXPECT_NEAR(out.c(1), want.xc, 1e-5);
  }

  // Contact point in the contact frame, as the caller forms it for types 11, 12, 14, 15.
  static void contactframepoint(const kele1::PocketContact& out, const kele1::PocketFrames& in,
                                double* rc) {
    double tec[9];
    m3::mul(out.poctogsi.data(), in.tep.data(), tec);
    m3::mv(tec, out.c.data(), rc);
  }

  // Gap of the cross-section at x of a roller of radius r(x) to the plane of the surface: the
  // roller reaches furthest along the normal n at r(x) times the length of n across its axis.
  double flatgap(double x, double r) const {
    const double nx = in.tg(2, 1), ny = in.tg(2, 2), nz = in.tg(2, 3);
    return -(in.g(2) + nx * x + r * std::sqrt(ny * ny + nz * nz));
  }

  // Part of the roller axis between the corner-circle centres that lies over the surface.
  void overlap(double& xa, double& xb) const {
    xa = -kEnd;
    xb = kEnd;
    const double lim[2] = {kHalfW, kHalfL};
    const double base[2] = {in.g(1), in.g(3)}, dir[2] = {in.tg(1, 1), in.tg(3, 1)};
    for (int k = 0; k < 2; ++k) {
      if (dir[k] == 0.0) continue;
      double lo = (-lim[k] - base[k]) / dir[k], hi = (lim[k] - base[k]) / dir[k];
      if (lo > hi) std::swap(lo, hi);
      xa = std::fmax(xa, lo);
      xb = std::fmin(xb, hi);
    }
  }

  kele1::PocketFrames in;
};

// Uncrowned roller between flat guide surfaces, against the integrated interference of the
// clipped roller line: both ends, one end, a roller turned and tilted so that a surface edge cuts
// its line, both ends cut, a roller pointing against the surface axis, and a roller whose axis
// extended beyond its end would cross the edge met first.
TEST_F(RollerPocketTest, UncrownedRollerOnFlatMatchesIntegratedInterference) {
  struct Case {
    const char* what;
    double t1, t2, t3, g1, g2, g3;
  } cases[] = {
      {"both ends, level", 0.0, 0.0, 0.0, 0.0, -0.99, 0.0},
      {"both ends, tilted", 0.4, 0.0, 0.004, 0.1, -0.99, 0.05},
      {"end 1 only", 1.3, 0.0, 0.02, 0.0, -0.995, 0.0},
      {"end 2 only", 2.1, 0.0, -0.02, 0.2, -0.995, -0.1},
      {"cut by edge Z = +L/2, tilted", 0.7, 0.6, 0.015, 0.05, -0.98, 0.1},
      {"cut at both ends", 5.5, 0.9, -0.01, 0.0, -0.995, 0.0},
      {"axis against surface axis 1", 0.3, 0.0, kPi + 0.02, 0.0, -0.995, 0.0},
      {"axis extension crosses the far edge", 0.0, 0.15, 0.01, 1.2, -0.995, 0.1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    place(k.t1, k.t2, k.t3, k.g1, k.g2, k.g3);
    double xa, xb;
    overlap(xa, xb);
    const Line want = integrate([&](double x) { return flatgap(x, 1.0); }, xa, xb);
    const auto out = run(11);
    expectline(out, want);
    EXPECT_DOUBLE_EQ(out.curvsum, 1.0);
    EXPECT_DOUBLE_EQ(out.guard, 1.0);
    // The contact point is the section point furthest along the normal.
    const double ny = in.tg(2, 2), nz = in.tg(2, 3), m = std::sqrt(ny * ny + nz * nz);
    EXPECT_NEAR(out.c(2), ny / m, 1e-12);
    EXPECT_NEAR(out.c(3), nz / m, 1e-12);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(out.poctogsi.v[n - 1], brggeom.poctogs.v[n - 1]) << n;
    EXPECT_EQ(out.theta, 0.0);
    EXPECT_EQ(out.phi, 0.0);
  }
}

// A roller resting on the surface with zero gap along its whole length loads its middle.
TEST_F(RollerPocketTest, RollerTouchingAlongItsLengthLoadsTheMiddle) {
  place(0.0, 0.0, 0.0, 0.0, -1.0, 0.0);
  const auto out = run(11);
  EXPECT_EQ(out.state, 5);
  EXPECT_EQ(out.gap, 0.0);
  EXPECT_DOUBLE_EQ(out.length, 2.0 * kEnd);
  EXPECT_NEAR(out.c(1), 0.0, 1e-15);
}

// A roller line outside the surface, beside it or beyond it along the axis, only reaching it with
// the extension of its axis, or touching its outline with one end: no contact and all outputs
// zero.
TEST_F(RollerPocketTest, RollerLineOffTheSurfaceGivesNoContact) {
  struct Case {
    const char* what;
    double t2, g1, g3;
  } cases[] = {
      {"beyond Z", 0.0, 0.0, 0.7},
      {"beyond X", 0.0, 2.4, 0.0},
      {"axis extension only", 0.3, 2.5, 0.0},
      {"end on the edge X = W/2, rest beyond", 0.0, kHalfW + kEnd * std::cos(0.01), 0.0},
  };
  for (int type : {11, 12}) {
    for (const auto& k : cases) {
      SCOPED_TRACE(std::string(k.what) + " type " + std::to_string(type));
      place(0.0, k.t2, 0.01, k.g1, -0.99, k.g3);
      const auto out = run(type);
      EXPECT_EQ(out.state, 0);
      EXPECT_EQ(out.gap, 0.0);
      EXPECT_EQ(out.length, 0.0);
      for (int n = 1; n <= 3; ++n) EXPECT_EQ(out.c(n), 0.0);
      for (int n = 1; n <= 9; ++n) EXPECT_EQ(out.poctogsi.v[n - 1], 0.0);
    }
  }
}

// A roller line entering the surface exactly through a corner is found by both edges of that
// corner; the clipped line still runs to where it leaves the surface.
TEST_F(RollerPocketTest, RollerLineThroughACornerRunsToTheFarEdge) {
  corners(0.5, 0.25);
  brggeom.recorcen(1, 1, 1) = -0.75;
  brggeom.recorcen(1, 2, 1) = 0.75;
  // Axis through (-0.5, 0.25) and (0.5, 0) in the surface plane; both ends lie outside.
  in.tg.fill(0.0);
  in.tg(1, 1) = 1.0;
  in.tg(3, 1) = -0.25;
  in.g(1) = 0.0;
  in.g(3) = 0.125;
  double x1 = 0.0, x2 = 0.0;
  ASSERT_EQ(kele1::contlmts(in, x1, x2), 2);
  EXPECT_DOUBLE_EQ(x1, -0.5);
  EXPECT_DOUBLE_EQ(x2, 0.5);
}

// Partly crowned roller: only the first scan point interferes.
TEST_F(RollerPocketTest, CrownedRollerWithOnlyTheFirstPointInterfering) {
  partlycrowned();
  place(0.5, 0.0, 0.2, 0.0, 0.0, 0.0);
  in.g(2) = 0.005 + flatgap(-kEnd, radius(-kEnd));  // 0.005 interference at the first point
  ASSERT_NEAR(flatgap(-kEnd, radius(-kEnd)), -0.005, 1e-15);
  ASSERT_GT(flatgap(-kEnd + 0.08, radius(-kEnd + 0.08)), 0.0);
  const auto out = run(12);
  EXPECT_EQ(out.state, 5);
  EXPECT_NEAR(out.gap, -0.0025, 1e-15);
  EXPECT_NEAR(out.length, 2.0 * kEnd / 20.0, 1e-15);
  EXPECT_NEAR(out.c(1), -kEnd, 1e-15);
  EXPECT_NEAR(out.curvsum, 1.0 / radius(-kEnd), 1e-15);
}

// Partly crowned tapered roller tilted so that only its first or only its last scan point
// interferes: the radius there is that of the profile whose straight section and crown are
// centred on the roller's middle, which lies off the element centre where the tapered radius
// equals the nominal radius.
TEST_F(RollerPocketTest, TaperedCrownedRollerEndRadiiFollowTheRollerMiddle) {
  auto& g = brggeom;
  const double ta = 0.05, cs = 1.0 / std::sqrt(1.0 + ta * ta), sh = ta, crn = 20.0, cl = 0.4;
  g.retantaper(1) = ta;
  g.recostaper(1) = cs;
  g.rectrshift(1) = sh;
  g.recrn(1) = crn;
  g.recenlen(1) = cl;
  g.recorcen(1, 1, 1) = sh - kEnd;
  g.recorcen(1, 2, 1) = sh + kEnd;
  // Both ends lie 0.8 from the middle: crown drop (0.8^2 - 0.4^2) / (2 crn cs).
  const double drop = (kEnd * kEnd - cl * cl) / (2.0 * crn * cs);
  struct Case {
    double tilt, x;
  } cases[] = {{0.2, sh - kEnd}, {-0.2, sh + kEnd}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.x);
    place(0.5, 0.0, k.tilt, 0.0, 0.0, 0.0);
    const double r = 1.0 + ta * (sh - k.x) - drop;
    in.g(2) = 0.005 + flatgap(k.x, r);  // 0.005 interference at that end
    const auto out = run(12);
    EXPECT_EQ(out.state, 5);
    EXPECT_NEAR(out.c(1), k.x, 1e-15);
    EXPECT_NEAR(out.length, 2.0 * kEnd / 20.0, 1e-15);
    EXPECT_NEAR(out.gap, -0.0025, 1e-14);
    EXPECT_NEAR(out.curvsum, 1.0 / r, 1e-14);
  }
}

// Partly crowned roller pressed flat: the interfering stretch ends where the crown drop exceeds
// the approach, between scan points; mean gap and centre follow the crowned profile.
TEST_F(RollerPocketTest, CrownedRollerPressedFlatInterferesOverItsMiddle) {
  partlycrowned();
  const double delta = 0.005;
  place(1.1, 0.0, 0.0, 0.0, -1.0 + delta, 0.0);
  const auto out = run(12);
  ASSERT_EQ(out.state, 5);
  // Closed form: clear beyond |x| = sqrt(0.16 + 40 delta) = 0.6.
  const double xz = 0.6, dx = 0.08;
  EXPECT_LE(out.length, 2.0 * xz);
  EXPECT_GE(out.length, 2.0 * xz - 2.0 * dx);
  const double h = out.length / 2.0;  // mean of -delta + drop over [-h, h]
  const double dropint = h > 0.4 ? ((h * h * h - 0.064) / 3.0 - 0.16 * (h - 0.4)) / 40.0 : 0.0;
  EXPECT_NEAR(out.gap, -delta + dropint / h, 2e-5);
  EXPECT_NEAR(out.c(1), 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(out.curvsum, 1.0);
}

// Partly crowned roller turned and tilted so that a surface edge cuts its line, interfering along
// the whole clipped line: the scan spans exactly the clipped line and its trapezoid sums follow
// the integrated crowned profile.
TEST_F(RollerPocketTest, CrownedRollerCutByAnEdgeAndTilted) {
  partlycrowned();
  place(0.7, 0.6, 0.015, 0.05, -0.97, 0.1);
  double xa, xb;
  overlap(xa, xb);
  ASSERT_LT(xb, kEnd - 0.05);  // the edge Z = +L/2 cuts the roller
  const Line want = integrate([&](double x) { return flatgap(x, radius(x)); }, xa, xb);
  ASSERT_NEAR(want.len, xb - xa, 1e-9);  // interfering throughout
  const auto out = run(12);
  EXPECT_EQ(out.state, 5);
  EXPECT_NEAR(out.length, xb - xa, 1e-12);
  // Within the trapezoid error of 20 scan intervals (h = 0.075) over a crown whose slope jumps
  // by 0.02 at the edges of the straight section.
  EXPECT_NEAR(out.gap, want.gap, 1e-4);
  EXPECT_NEAR(out.c(1), want.xc, 1e-3);
  EXPECT_NEAR(out.curvsum, 1.0 / radius(out.c(1)), 1e-15);
}

// Fully crowned roller on a flat: the crown circle's point nearest the surface lies on the roller
// profile at the plane distance given by the gap.
TEST_F(RollerPocketTest, FullyCrownedRollerTouchesWithItsCrownCircle) {
  auto& g = brggeom;
  const double crn = 20.0, cen = 1.0 - crn;  // crown centre on the far side of the axis
  g.recrn(1) = crn;
  g.recurcen(1, 1) = 0.0;
  g.recurcen(2, 1) = cen;
  place(0.3, 0.1, 0.02, 0.1, -0.99, 0.05);
  auto out = run(13);
  ASSERT_EQ(out.state, 2);
  const double ny = in.tg(2, 2), nz = in.tg(2, 3);
  const double m = std::sqrt(ny * ny + nz * nz);
  EXPECT_NEAR(out.gap, -(in.g(2) + cen * m + crn), 1e-12);
  EXPECT_NEAR(out.rc(2) + in.g(2), -out.gap, 1e-12);
  double v[3];
  m3::mtv(in.tg.data(), out.rc.data(), v);  // element coordinates of the contact point
  const double rho = std::sqrt(v[1] * v[1] + v[2] * v[2]);
  EXPECT_NEAR(v[0] * v[0] + (rho - cen) * (rho - cen), crn * crn, 1e-9);
  EXPECT_EQ(out.theta, 1.75);
  EXPECT_EQ(out.phi, 0.25);
  EXPECT_EQ(out.kpoc, 0);
}

// Fully crowned roller whose contact line lies beyond the cage wall (the guide surface ends at
// Z = +-0.5): it bears on the edge of the surface. Barrel: crown radius 20 about a crown-centre
// circle of radius 19 on the far side of the axis, radius 1 at the middle.
class CrownEdgeTest : public RollerPocketTest {
 protected:
  static constexpr double crn = 20.0, cen = 1.0 - crn;
  void SetUp() override {
    RollerPocketTest::SetUp();
    brggeom.recrn(1) = crn;
    brggeom.recurcen(1, 1) = 0.0;
    brggeom.recurcen(2, 1) = cen;
  }
  // Clearance of the point v (element coordinates) from the barrel: its distance from the
  // farthest point of the crown-centre circle less the crown radius.
  static double barrelclearance(const double* v) {
    const double rho = std::hypot(v[1], v[2]);
    return std::hypot(v[0], rho - cen) - crn;
  }
  // Edge point at X along surface axis 1 on the edge Z = z, in element coordinates.
  void edgepoint(double x, double z, double* v) const {
    const double w[3] = {x - in.g(1), -in.g(2), z - in.g(3)};
    m3::mtv(in.tg.data(), w, v);
  }
  // Smallest clearance of the edge Z = z from the barrel, by a dense scan refined by golden
  // sections, and where along the edge it lies.
  void edgeminimum(double z, double& gap, double& xmin) const {
    auto f = [&](double x) {
      double v[3];
      edgepoint(x, z, v);
      return barrelclearance(v);
    };
    double best = 1e300;
    xmin = -3.0;
    for (int i = 0; i <= 6000; ++i) {
      const double x = -3.0 + i * 1.0e-3;
      if (f(x) < best) {
        best = f(x);
        xmin = x;
      }
    }
    double lo = xmin - 1.0e-3, hi = xmin + 1.0e-3;
    const double r = 0.5 * (std::sqrt(5.0) - 1.0);
    for (int i = 0; i < 100; ++i) {
      const double a = hi - r * (hi - lo), b = lo + r * (hi - lo);
      (f(a) < f(b) ? hi : lo) = f(a) < f(b) ? b : a;
    }
    xmin = 0.5 * (lo + hi);
    gap = f(xmin);
  }
};

// A roller parallel to the edge: the gap is the distance of the edge line from the roller axis
// less the radius there, along the line from the axis to the edge; both edges, clear and
// interfering.
TEST_F(CrownEdgeTest, RollerAlongTheEdgeMeasuresItsDistanceFromTheAxis) {
  struct Case {
    double g1, g2, g3, z;
  } cases[] = {{0.1, -1.05, 0.8, 0.5},
               {-0.2, -1.05, -0.9, -0.5},
               {0.0, -0.98, 0.6, 0.5},
               {0.3, -0.9, -0.7, -0.5}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.g3);
    for (double spin : {0.0, 1.3, 4.0}) {
      place(spin, 0.0, 0.0, k.g1, k.g2, k.g3);
      const auto out = run(13);
      ASSERT_EQ(out.state, 2);
      EXPECT_EQ(out.kpoc, 1);
      const double dy = -k.g2, dz = k.z - k.g3, dist = std::hypot(dy, dz);
      EXPECT_NEAR(out.gap, dist - 1.0, 1e-12);
      // Contact frame: axis 1 along the edge, axis 2 from the axis towards the edge; the
      // contact point on the roller surface abreast of the element centre.
      double gs[9];
      m3::mul_nt(out.poctogsi.data(), brggeom.poctogs.at(1, 1, 1, 1, 1), gs);
      EXPECT_NEAR(m3::el(gs, 1, 1), 1.0, 1e-12);
      EXPECT_NEAR(m3::el(gs, 2, 2), dy / dist, 1e-12);
      EXPECT_NEAR(m3::el(gs, 2, 3), dz / dist, 1e-12);
      EXPECT_NEAR(out.rc(1), 0.0, 1e-12);
      EXPECT_NEAR(out.rc(2), 1.0, 1e-12);
      EXPECT_NEAR(out.rc(3), 0.0, 1e-12);
      EXPECT_EQ(out.theta, 1.75);
      EXPECT_EQ(out.phi, 0.25);
    }
  }
}

// A roller turned in the surface plane and tilted towards it: the gap is the smallest clearance
// of the edge line from the barrel, found here by search; the contact point lies on the barrel
// and the edge point at the gap from it along the contact normal, which is square to the edge.
TEST_F(CrownEdgeTest, TurnedAndTiltedRollerMeetsTheEdgeWhereItComesNearest) {
  struct Case {
    double t1, t2, t3, g1, g2, g3, z;
  } cases[] = {
      {0.3, 0.08, 0.03, 0.1, -1.0, 0.7, 0.5},
      {2.0, -0.12, -0.05, -0.3, -0.97, -0.75, -0.5},
      {5.0, 0.2, 0.1, 0.4, -1.1, 1.2, 0.5},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.g3);
    place(k.t1, k.t2, k.t3, k.g1, k.g2, k.g3);
    double want, xmin;
    edgeminimum(k.z, want, xmin);
    const auto out = run(13);
    ASSERT_EQ(out.state, 2);
    EXPECT_NEAR(out.gap, want, 1e-10);
    // Contact point (element coordinates) on the barrel; edge point = contact point + gap normal.
    double gs[9], t[9], q[3], n[3], p[3];
    m3::mul_nt(out.poctogsi.data(), brggeom.poctogs.at(1, 1, 1, 1, 1), gs);
    m3::mul(gs, in.tg.data(), t);  // element to contact frame
    m3::mtv(t, out.rc.data(), q);
    EXPECT_NEAR(barrelclearance(q), 0.0, 1e-10);
    for (int c = 0; c < 3; ++c) n[c] = m3::el(t, 2, c + 1);
    edgepoint(xmin, k.z, p);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(q[c] + out.gap * n[c], p[c], 1e-6) << c;
    EXPECT_NEAR(m3::el(gs, 2, 1), 0.0, 1e-12);  // normal square to the edge
  }
}

// Where the roller's nearest point reaches the wall limit the face and its edge give the same
// gap and the same contact frame: the load does not jump as the roller crosses the limit.
TEST_F(CrownEdgeTest, FaceAndEdgeContactsMeetAtTheWallLimit) {
  place(0.7, 0.05, 0.02, 0.1, -0.99, 0.0);
  // Crown centre abreast of the element, across the wall: place it on the limit Z = 0.5.
  auto at = [&](double z3) {
    auto first = run(13);
    const double c3 = first.rc(3) + in.g(3);  // contact point across the wall
    in.g(3) += z3 - c3;
    return run(13);
  };
  const auto inside = at(0.5 - 1e-9), outside = at(0.5 + 1e-9);
  EXPECT_EQ(inside.kpoc, 0);
  EXPECT_EQ(outside.kpoc, 1);
  EXPECT_NEAR(inside.gap, outside.gap, 1e-8);
  for (int n = 1; n <= 3; ++n) EXPECT_NEAR(inside.rc(n), outside.rc(n), 1e-7) << n;
  for (int n = 0; n < 9; ++n) EXPECT_NEAR(inside.poctogsi.v[n], outside.poctogsi.v[n], 1e-7) << n;
}

// Roller in a cylindrical pocket, level in the pocket at different spin angles: inside the angular
// limits the contact faces the element; outside them both limits are tried and the smaller gap
// wins, whichever limit it is. The contact point lies on the contact normal at every spin angle.
TEST_F(RollerPocketTest, RollerInCylindricalPocketPicksTheNearerLimit) {
  struct Case {
    double phi0, phiwant;
  } cases[] = {{0.1, 0.1}, {0.5, kLimp}, {-0.5, -kLimp}};
  const double rho = 0.06;
  for (int type : {14, 15}) {
    if (type == 15) {
      brggeom.recrn(1) = 20.0;
      brggeom.recurcen(2, 1) = 1.0 - 20.0;
    }
    for (const auto& k : cases) {
      for (double spin : {0.4, 2.0, 3.5, 5.0}) {
        SCOPED_TRACE("type " + std::to_string(type) + " phi " + std::to_string(k.phi0) + " spin " +
                     std::to_string(spin));
        place(spin, 0.0, 0.0, 0.0, rho * std::cos(k.phi0), rho * std::sin(k.phi0));
        const auto out = run(type);
        EXPECT_EQ(out.state, type == 14 ? 5 : 4);
        EXPECT_NEAR(out.phi, k.phiwant, 1e-15);
        EXPECT_NEAR(out.gap, kPocrad - rho * std::cos(k.phi0 - k.phiwant) - 1.0, 1e-12);
        double rc[3];
        contactframepoint(out, in, rc);
        EXPECT_NEAR(rc[0], 0.0, 1e-12);
        EXPECT_NEAR(rc[1], 1.0, 1e-12);
        EXPECT_NEAR(rc[2], 0.0, 1e-12);
        if (type == 14) {
          EXPECT_DOUBLE_EQ(out.length, 2.0 * kEnd);
          EXPECT_DOUBLE_EQ(out.curvsum, 1.0 - 1.0 / kPocrad);
        }
        EXPECT_DOUBLE_EQ(out.guard, 1.0);
      }
    }
  }
}

// Fully crowned tapered roller tilted in the plane of the pocket axis: its crown circle, whose
// centre lies far off the element centre along the axis, meets the pocket wall where the circle
// reaches furthest out. The gap follows the radial position of the crown centre, and the contact
// point lies on the wall side at the pocket radius less the gap.
TEST_F(RollerPocketTest, TiltedTaperedCrownInCylindricalPocket) {
  auto& g = brggeom;
  const double alpha = 0.05, crn = 8.0, cs = std::cos(alpha);
  const double gg = 1.0 / cs - crn;
  g.retantaper(1) = std::tan(alpha);
  g.recostaper(1) = cs;
  g.recrn(1) = crn;
  g.recurcen(1, 1) = std::sin(alpha) * gg;  // about -0.35
  g.recurcen(2, 1) = gg * cs;
  const double rho = 0.04;
  for (double tilt : {0.01, -0.02}) {
    for (double spin : {0.4, 3.5}) {
      SCOPED_TRACE("tilt " + std::to_string(tilt) + " spin " + std::to_string(spin));
      place(spin, 0.0, tilt, 0.0, rho, 0.0);
      // Roller axis (cos, -sin, 0) in the surface frame; its radial direction in the plane of the
      // pocket axis is (sin, cos, 0).
      const double centre2 = rho - g.recurcen(1, 1) * std::sin(tilt) +
                             g.recurcen(2, 1) * std::cos(tilt);
      const auto out = run(15);
      ASSERT_EQ(out.state, 4);
      EXPECT_NEAR(out.phi, 0.0, 1e-15);
      EXPECT_NEAR(out.gap, kPocrad - crn - centre2, 1e-12);
      double p[3];
      m3::mv(in.tg.data(), out.c.data(), p);
      EXPECT_NEAR(in.g(2) + p[1], kPocrad - out.gap, 1e-12);
      EXPECT_NEAR(in.g(3) + p[2], 0.0, 1e-12);
    }
  }
}

// Roller tilted in the plane of the pocket axis: the gap varies linearly along the roller and the
// end-gap rule gives the integrated interference; an axis point on the pocket's centre plane
// (no angle from the coordinates) takes both limits.
TEST_F(RollerPocketTest, TiltedRollerInCylindricalPocket) {
  struct Case {
    double tilt, g2;
  } cases[] = {{0.005, 0.06}, {0.01, 0.055}, {0.02, 0.05}, {-0.03, 0.045}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.tilt);
    place(0.8, 0.0, k.tilt, 0.0, k.g2, 0.0);
    const double s = std::sin(k.tilt), c = std::cos(k.tilt);
    // Radial position of the roller's outermost line (x, 1, 0): g2 - s x + c.
    const Line want = integrate([&](double x) { return kPocrad - (k.g2 - s * x + c); }, -kEnd,
                                kEnd);
    const auto out = run(14);
    expectline(out, want);
    EXPECT_EQ(out.phi, 0.0);
  }

  place(0.0, 0.0, 0.0, 0.0, 0.0, 0.02);
  const auto out = run(14);
  EXPECT_DOUBLE_EQ(out.phi, kLimp);
  EXPECT_NEAR(out.gap, kPocrad - 0.02 * std::sin(kLimp) - 1.0, 1e-15);
}

}  // namespace
