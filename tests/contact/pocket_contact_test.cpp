// Ball/cage pocket interaction: pocket geometry of every ball pocket shape, the Hertz and
// stress-limited load laws, damping, traction, the pocket film and the invalid pocket type.
#include "contact/pocket_contact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "contact/hertz.h"
#include "contact/pocket_film.h"
#include "services/mat3.h"
#include "services/numerics.h"
#include "services/transformations.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/hydro.h"
#include "state/matprop.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupe1.h"
#include "state/subx.h"
#include "state/tracprop.h"
#include "state/vecmats.h"
#include "support/fixture.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Outputs of one pocket call.
struct Result {
  kel::FArray<double, 3> cf, rm, cm, conpos;
  double a = 0, b = 0, stiffness = 0, force = 0, friction = 0, theta = 0, phi = 0, gap = 0,
         sliding = 0;
  int ipoc = 0, kpoc = 0;
};

// One ball of radius 1 and unit mass in pocket 1 of a one-piece cage at rest: the pocket
// centre lies at radius 5 on the z axis, its axis radial; every frame is the identity, so the
// pocket frame is the bearing frame moved to the pocket centre.
class Pocket : public kt::StateTest {
 protected:
  static constexpr double cls = 0.03;      // half pocket clearance
  static constexpr double estar = 3000.0;  // contact modulus of ball and cage, scaled
  void SetUp() override {
    StateTest::SetUp();
    auto& c = constants;
    c.one2 = 0.5;
    c.one3 = 1.0 / 3.0;
    c.pi2 = kPi / 2.0;
    c.qmrecage = 1.0 / estar;
    c.srecage = 1.0e6;  // no stress limit unless a test asks for one
    c.slen = c.sforce = c.stime = 1.0;
    auto& g = brggeom;
    g.kbrg = 1;
    g.nre = 1;
    g.ncseg = 1;
    g.npoc(1) = 1;
    g.ipocre(1, 1) = 1;
    g.npocsur(1, 1) = 1;
    g.rerad(1) = 1.0;
    g.remass(1) = 1.0;
    g.brecrn = 1.0;
    g.bpoccls(1, 1) = g.bpoccls(2, 1) = 2.0 * cls;
    g.poccls(1, 1, 1) = g.poccls(2, 1, 1) = cls;
    g.pocthkns(1, 1) = 0.6;
    g.pocconlimb(1, 1) = 0.3;
    g.poccen(3, 1, 1) = 5.0;
    m3::identity(g.cagetopoc.at(1, 1, 1, 1));
    g.poclimz(1, 1, 1) = -0.3;
    g.poclimz(2, 1, 1) = 0.3;
    g.poclimp(1, 1, 1) = -kPi / 2.0;
    g.poclimp(2, 1, 1) = kPi / 2.0;
    g.pocrad(1, 1) = 1.0 + cls;
    g.pocwidth(1, 1) = 0.5;
    g.kpoccontype = 1;
    m3::identity(vecmats.inerttocage.at(1, 1, 1));
    m3::identity(vecmats.inerttore.at(1, 1, 1));
    place(0.0, 0.0, 0.0);
  }

  // Ball centre at y in the pocket frame.
  static void place(double y1, double y2, double y3) {
    vecmats.regci(1, 1) = y1;
    vecmats.regci(2, 1) = y2;
    vecmats.regci(3, 1) = 5.0 + y3;
  }

  // A call for surface j of the pocket; the outputs are spoiled first to see them set.
  static Result call(int type, int j = 1) {
    Result r;
    for (auto* v : {&r.cf, &r.rm, &r.cm, &r.conpos}) v->fill(7.0);
    r.a = r.b = r.stiffness = r.force = r.friction = r.theta = r.phi = r.gap = r.sliding = 7.0;
    r.ipoc = r.kpoc = 7;
    int s = 1, p = 1, n = brggeom.npocsur(1, 1);
    kele1::kele1(s, p, j, n, type, r.cf, r.rm, r.cm, r.conpos, r.a, r.b, r.stiffness, r.force,
                 r.friction, r.theta, r.phi, r.gap, r.sliding, r.ipoc, r.kpoc);
    return r;
  }
};

// ---------------------------------------------------------------- pocket geometry, types 1-5

struct GeoCase {
  std::string name;
  int type;
  double y1, y2, y3;             // ball centre in the pocket frame (type 5: in the surface frame)
  std::function<void()> pocket;  // changes to the pocket of the fixture
  double gap, theta, phi;
  int kpoc, state;
  double guard;
};

// Gap of a ball of radius 1 at (rho, z) inside the cone whose generator runs through (r1, z1)
// and (r2, z2): the distance of the centre from that line less the ball radius.
double conegap(double rho, double z, double r1, double z1, double r2, double z2) {
  const double lr = r2 - r1, lz = z2 - z1, len = std::hypot(lr, lz);
  return std::fabs(lr * (z - z1) - lz * (rho - r1)) / len - 1.0;
}

void window() {
  brggeom.poclimt(1, 1, 1) = kPi / 4.0;
  brggeom.poclimt(2, 1, 1) = 3.0 * kPi / 4.0;
}

// Ball at angle th about the pocket axis, offset rho.
double at1(double rho, double th) { return -rho * std::sin(th); }
double at2(double rho, double th) { return rho * std::cos(th); }

// Conical pocket: radius 1 + cls at z = +0.3 and 1 + c2 at z = -0.3.
std::function<void()> cone(double c2) {
  return [c2] {
    auto& g = brggeom;
    const double r0 = 1.0 + 0.03, r2 = 1.0 + c2, t = 0.6;
    g.pocrad(1, 1) = (r0 + r2) / 2.0;
    g.pocconeang(1, 1) = std::atan((r2 - r0) / t);
    g.spocconeang(1, 1) = std::sin(g.pocconeang(1, 1));
    g.cpocconeang(1, 1) = std::cos(g.pocconeang(1, 1));
    // A cylinder (equal clearances) has its apex at infinity.
    g.pocapex(1, 1) = g.spocconeang(1, 1) == 0.0 ? 1.0e10
                                                 : g.pocrad(1, 1) / std::tan(g.pocconeang(1, 1));
  };
}

void sphere() {
  auto& g = brggeom;
  const double r0 = 1.03, h = 0.3;
  g.poclimp(1, 1, 1) = std::asin(-h / r0);
  g.poclimp(2, 1, 1) = std::asin(h / r0);
  g.pocapex1(1, 1) = r0 * r0 / -h;
  g.pocapex2(1, 1) = r0 * r0 / h;
}

TEST_F(Pocket, BallPocketGeometryByPocketType) {
  const double c = 0.03, a = std::atan(0.02 / 0.6), rim = std::asin(0.3 / 1.03);
  const auto none = [] {};
  const std::vector<GeoCase> cases = {
      // Cylindrical pocket.
      {"centred", 1, 0, 0, 0, none, c, 0, 0, 0, 0, 0},
      {"pressed along +2", 1, 0, 0.05, 0.1, none, c - 0.05, 0, 0, 0, 1, 0.05},
      {"pressed along -1", 1, -0.04, 0, 0, none, c - 0.04, kPi / 2, 0, 0, 1, 0.04},
      {"centre on the cage face", 1, 0, 0.05, 0.6, none, c - 0.05, 0, 0, 0, 0, 0.05},
      {"opening, nearer limit 1", 1, at1(0.05, kPi / 3), at2(0.05, kPi / 3), 0, window,
       c - 0.05 * std::cos(kPi / 12), kPi / 4, 0, 1, 2, 0.05},
      {"opening, midway", 1, at1(0.05, kPi / 2), at2(0.05, kPi / 2), 0, window,
       c - 0.05 * std::cos(kPi / 4), kPi / 4, 0, 1, 2, 0.05},
      {"opening, nearer limit 2", 1, at1(0.05, 2 * kPi / 3), at2(0.05, 2 * kPi / 3), 0, window,
       c - 0.05 * std::cos(kPi / 12), 3 * kPi / 4, 0, 1, 2, 0.05},
      // Conical pocket.
      {"cone", 2, 0, 0.04, 0.1, cone(0.05), conegap(0.04, 0.1, 1.03, 0.3, 1.05, -0.3), 0, a, 0, 1,
       0.04},
      {"cone, beyond the wall", 2, 0, 0.04, 0.35, cone(0.05),
       conegap(0.04, 0.35, 1.03, 0.3, 1.05, -0.3), 0, a, 0, 0, 0.04},
      {"cone narrowing outwards", 2, 0, 0.01, 0.1, cone(0.01),
       conegap(0.01, 0.1, 1.03, 0.3, 1.01, -0.3), 0, -a, 0, 1, 0.01},
      {"cone of equal clearances", 2, 0, 0.04, 0.1, cone(0.03), c - 0.04, 0, 0, 0, 1, 0.04},
      // Spherical pocket.
      {"sphere, centred", 3, 0, 0, 0, sphere, c, 0, 0, 0, 0, 0},
      {"sphere", 3, 0, 0.04, 0.01, sphere, c - std::sqrt(0.0017), 0,
       std::asin(0.01 / std::sqrt(0.0017)), 0, 3, std::sqrt(0.0017)},
      // Against the rim on the upper cage face: the tangent plane of the sphere at the rim
      // facing the ball, the nearest generator of the conical seat the ball rests on.
      {"sphere, rim", 3, 0, 0.01, 0.05, sphere,
       0.03 - (0.01 * std::cos(rim) + 0.05 * std::sin(rim)), 0, rim, 1, kele1::kRimRing, 0.01},
      {"sphere, rim below", 3, 0, 0.01, -0.05, sphere,
       0.03 - (0.01 * std::cos(rim) + 0.05 * std::sin(rim)), 0, -rim, 1, kele1::kRimRing, 0.01},
      {"sphere, opening", 3, at1(0.05, kPi / 3), at2(0.05, kPi / 3), 0,
       [] {
         sphere();
         window();
       },
       c - 0.05 * std::cos(kPi / 12), kPi / 4, 0, 1, 3, 0.05},
      // Two-centre pocket, arc centres at +-0.03 along axis 2.
      {"flank, y1 < 0", 4, -0.02, 0, 0, none, c - 0.02, kPi / 2, 0, 0, 2, 0.02},
      {"flank, y1 > 0", 4, 0.02, 0.01, 0, none, c - 0.02, 3 * kPi / 2, 0, 0, 2, 0.02},
      {"beyond +c", 4, 0, 0.05, 0, none, c - 0.02, 0, 0, 0, 1, 0.02},
      {"beyond -c", 4, 0.01, -0.04, 0, none, c - std::sqrt(0.0002), 5 * kPi / 4, 0, 0, 1,
       std::sqrt(0.0002)},
      {"on an arc centre", 4, 0, 0.03 + 1e-12, 0, none, c - 1e-12, 0, 0, 0, 0, 1e-12},
      // Flat guide surface 1: (y1, y2, y3) is the ball centre in the surface frame.
      {"flat", 5, 0, -1.02, 0.1, none, 0.02, 0, 0, 0, 2, 0},
      {"flat, beyond the wall", 5, 0, -1.02, 0.4, none, 0.02, 0, 0, 0, 0, 0},
  };
  for (const auto& k : cases) {
    SetUp();
    k.pocket();
    kele1::PocketFrames in;
    in.s = in.p = in.j = in.e = 1;
    in.y(1) = k.y1;
    in.y(2) = k.y2;
    in.y(3) = k.y3;
    in.g = in.y;
    kele1::PocketContact out;
    kele1::ballpocketgeometry(k.type, in, out);
    SCOPED_TRACE(k.name);
    EXPECT_NEAR(out.gap, k.gap, 1e-14);
    EXPECT_NEAR(out.theta, k.theta, 1e-14);
    EXPECT_NEAR(out.phi, k.phi, 1e-14);
    EXPECT_EQ(out.kpoc, k.kpoc);
    EXPECT_EQ(out.state, k.state);
    if (k.type != 5) {
      EXPECT_NEAR(out.guard, k.guard, 1e-14);
    }
    // Axis 2 of the contact frame is the contact normal: for the round pockets it points from
    // the ball towards the pocket surface at the contact angles.
    if (k.type <= 4) {
      const double* t = out.poctogsi.data();
      EXPECT_NEAR(m3::el(t, 2, 1), -std::sin(k.theta) * std::cos(k.phi), 1e-14);
      EXPECT_NEAR(m3::el(t, 2, 2), std::cos(k.theta) * std::cos(k.phi), 1e-14);
      EXPECT_NEAR(m3::el(t, 2, 3), std::sin(k.phi), 1e-14);
    }
  }
}

TEST_F(Pocket, TwoCentrePocketGapIsContinuousAcrossTheArcCentres) {
  kele1::PocketFrames in;
  in.s = in.p = in.j = in.e = 1;
  for (double side : {1.0, -1.0}) {
    in.y(1) = -0.01;
    in.y(2) = side * (0.03 - 1e-9);
    kele1::PocketContact flank, arc;
    kele1::ballpocketgeometry(4, in, flank);
    in.y(2) = side * (0.03 + 1e-9);
    kele1::ballpocketgeometry(4, in, arc);
    EXPECT_EQ(flank.state, 2);
    EXPECT_EQ(arc.state, 1);
    EXPECT_NEAR(flank.gap, arc.gap, 1e-8);
    EXPECT_NEAR(flank.theta, arc.theta, 1e-6);
  }
}

TEST_F(Pocket, TwoCentrePocketRecordsTheTrueBallCentreAndContactPoint) {
  // Beyond the arc centre at +0.03 the gap is measured from that centre, but the element
  // position and the contact point stay those of the ball in the pocket.
  place(0.0, 0.065, 0.0);
  const Result r = call(4);
  EXPECT_NEAR(r.gap, cls - 0.035, 1e-15);
  EXPECT_DOUBLE_EQ(setupe1.rrepocp(2), 0.065);
  EXPECT_NEAR(r.conpos(2), 1.065, 1e-15);
  EXPECT_GT(r.force, 0.0);
  EXPECT_NEAR(r.cf(2), r.force, 1e-12);
}

// ---------------------------------------------------------------- load laws

TEST_F(Pocket, CentredBallCarriesNoLoad) {
  for (int type : {1, 3, 4}) {
    SetUp();
    if (type == 3) sphere();
    const Result r = call(type);
    SCOPED_TRACE(type);
    EXPECT_DOUBLE_EQ(r.gap, cls);
    EXPECT_EQ(r.force, 0.0);
    EXPECT_EQ(r.stiffness, 0.0);
    for (int c = 1; c <= 3; ++c) {
      EXPECT_EQ(r.cf(c), 0.0);
      EXPECT_EQ(r.rm(c), 0.0);
      EXPECT_EQ(r.cm(c), 0.0);
    }
    EXPECT_EQ(r.kpoc, 0);
    EXPECT_EQ(r.ipoc, 0);
  }
}

// The first call builds the Hertz constants of the pocket contacts; a non-fatal error left by
// the race contacts of the same evaluation must still reach the report.
TEST_F(Pocket, FirstCallKeepsAPendingErrorOfTheRaceContacts) {
  setupe1.inite1 = 0;
  errors.ierind = errorcodes::krootlc;
  errors.jerind = 2;
  call(1);
  EXPECT_EQ(setupe1.inite1, 1);
  EXPECT_EQ(errors.ierind, errorcodes::krootlc);
  EXPECT_EQ(errors.jerind, 2);
}

TEST_F(Pocket, BallInSphericalPocketFollowsHertzForTwoSpheres) {
  // Sphere of radius 1 in a spherical seat of radius 1.03: Q = 4/3 E* sqrt(R) d^1.5 with
  // 1/R = 1 - 1/1.03, circular contact radius (3 Q R / (4 E*))^(1/3). The deflection is
  // measured from the critical film.
  sphere();
  tracprop.recagefilm = 0.001;
  const double delta = 0.002, rr = 1.0 / (1.0 - 1.0 / 1.03);
  place(0.0, cls + delta - 0.001, 0.0);
  const Result r = call(3);
  const double q = 4.0 / 3.0 * estar * std::sqrt(rr) * std::pow(delta, 1.5);
  EXPECT_NEAR(r.force, q, 1e-9 * q);
  EXPECT_NEAR(r.stiffness, 1.5 * q / delta, 1e-9 * q / delta);
  const double rad = std::cbrt(3.0 * q * rr / (4.0 * estar));
  EXPECT_NEAR(r.a, rad, 1e-9 * rad);
  EXPECT_NEAR(r.b, rad, 1e-9 * rad);
  EXPECT_EQ(r.ipoc, 0);
  // The ball pushes the cage outwards along +y; no moment on the ball from a normal load; the
  // cage is turned about its centre by the force at the contact point (0, 1.031, 5).
  EXPECT_NEAR(r.cf(2), q, 1e-9 * q);
  EXPECT_NEAR(r.cf(1), 0.0, 1e-12 * q);
  EXPECT_NEAR(r.cf(3), 0.0, 1e-12 * q);
  for (int c = 1; c <= 3; ++c) EXPECT_NEAR(r.rm(c), 0.0, 1e-12 * q);
  EXPECT_NEAR(r.cm(1), -5.0 * q, 1e-9 * q);
  EXPECT_NEAR(r.conpos(2), cls + delta - 0.001 + 1.0, 1e-14);
  EXPECT_NEAR(r.conpos(3), 0.0, 1e-14);
}

TEST_F(Pocket, BallInCylindricalPocketFollowsTheEllipticalHertzContact) {
  // Curvature sum 2 - 1/1.03 and difference (1/1.03)/sum; the semi-axes and the approach from
  // the exact elliptic-integral solution, the load from Q = (2/(3 qm)) sqrt(8/(S d*^3)) d^1.5.
  const double delta = 0.001, rp = 1.03, sum = 2.0 - 1.0 / rp, f = (1.0 / rp) / sum;
  double as = 0, bs = 0, ds = 0;
  kelc4(f, as, bs, ds, 1);
  place(0.0, cls + delta, 0.0);
  const Result r = call(1);
  const double q = 2.0 * estar / 3.0 * std::sqrt(8.0 / (sum * ds * ds * ds)) * std::pow(delta, 1.5);
  EXPECT_NEAR(r.force, q, 2e-3 * q);
  const double a = as * std::cbrt(1.5 * r.force / (estar * sum));
  EXPECT_NEAR(r.a, a, 2e-3 * a);
  EXPECT_NEAR(r.b / r.a, bs / as, 2e-3);
}

TEST_F(Pocket, StressLimitContinuesTheHertzCurveAlongItsTangent) {
  constants.srecage = 20.0;
  brggeom.pocrad(1, 1) = 1.03;
  call(1);  // builds the constants
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const auto& e = setupe1.econp;
    const double d5 = e(5, k);
    ASSERT_GT(d5, 0.0);
    EXPECT_NEAR(e(1, k) * std::pow(d5, 1.5), e(4, k) * d5 - e(6, k), 1e-12 * e(4, k) * d5);
    EXPECT_NEAR(1.5 * e(1, k) * std::sqrt(d5), e(4, k), 1e-12 * e(4, k));
  }
  // Beyond the limit through the calls of a cylindrical pocket (kind 1), a two-centre pocket's
  // flank (kind 2) and a spherical pocket (kind 3): linear force, Hertz semi-axes and slope.
  struct Beyond {
    int type, kind;
    double y1, y2;
  };
  for (const Beyond& c : {Beyond{1, 1, 0, 0}, Beyond{4, 2, -1, 0}, Beyond{3, 3, 0, 0}}) {
    SCOPED_TRACE(c.type);
    const auto& e = setupe1.econp;
    const double d5 = e(5, c.kind);
    if (c.type == 3) sphere();
    for (double ratio : {0.999, 1.001, 2.0}) {
      const double delta = ratio * d5;
      if (c.y1 != 0) {
        place(-(cls + delta), 0.0, 0.0);
      } else {
        place(0.0, cls + delta, 0.0);
      }
      const Result r = call(c.type);
      const double qh = e(1, c.kind) * std::pow(delta, 1.5);
      EXPECT_EQ(r.ipoc, ratio > 1.0 ? 1 : 0);
      EXPECT_NEAR(r.force, ratio > 1.0 ? e(4, c.kind) * delta - e(6, c.kind) : qh, 1e-9 * qh);
      EXPECT_NEAR(r.stiffness, 1.5 * qh / delta, 1e-9 * qh / delta);
      EXPECT_NEAR(r.a, e(2, c.kind) * std::cbrt(qh), 1e-9 * r.a);
      // The force stays on the tangent: close to the limit it differs from the Hertz value
      // only to second order.
      if (ratio == 1.001) {
        EXPECT_NEAR(r.force, qh, 1e-5 * qh);
      }
    }
  }
}

// ---------------------------------------------------------------- rim of a spherical pocket

// A ball pressed towards the lower cage face of the spherical pocket rests on the rim: the cone
// of the sphere's tangent planes along the rim, a conical seat whose generators make the angle
// phi = poclimp(1) with the cage face's plane (pocket axis 3 = bearing axis 3 here). A ball of
// radius 1 touches it along the circle of radius cos(phi) on the ball; the generator at angle
// psi from the ball's offset rho overlaps it by dm - rho cos(phi) (1 - cos psi), dm the overlap
// of the nearest one. Each length ds of that circle is a line contact of the ball's meridian
// curvature 1 against a straight generator, loaded by its own overlap at the program's line
// law per unit length, q(d) = (d / c1)^(1/0.9) (the exponent taken as 1.1111111).
class Rim : public Pocket {
 protected:
  static constexpr double c1 = 1.0e-3, c2 = 2.0e-3;
  void SetUp() override {
    Pocket::SetUp();
    sphere();
    constants.qrecage(1) = c1;
    constants.qrecage(2) = c2;
  }
  static double phi() { return brggeom.poclimp(1, 1, 1); }
  static double q(double d) { return d > 0.0 ? std::pow(d / c1, 1.1111111) : 0.0; }
  // Ball centre offset by rho along +2 from the pocket axis, its nearest generator overlapped
  // by dm.
  static void seat(double rho, double dm) {
    const double sp = std::sin(phi()), cp = std::cos(phi());
    place(0.0, rho, (cls + dm - rho * cp) / sp);
  }
  // Force on the cage of the whole circle by a fine midpoint rule: (axial, along +2) and the
  // sum of the slice loads.
  struct Ring {
    double axial, side, load;
  };
  static Ring fine(double rho, double dm) {
    const int n = 200000;
    const double cp = std::cos(phi()), sp = std::sin(phi()), dpsi = 2.0 * kPi / n;
    Ring r{0.0, 0.0, 0.0};
    for (int i = 0; i < n; ++i) {
      const double psi = -kPi + (i + 0.5) * dpsi;
      const double f = q(dm - rho * cp * (1.0 - std::cos(psi))) * cp * dpsi;
      r.load += f;
      r.axial += f * sp;
      r.side += f * cp * std::cos(psi);
    }
    return r;
  }
};

TEST_F(Rim, CentredBallOnTheRimCarriesALineContactAllRound) {
  // On the pocket axis every slice carries q(d) over the circle 2 pi cos(phi): the cage is
  // pushed along the pocket axis by 2 pi cos(phi) q(d) sin(phi), with no sideways part and no
  // moment on the ball (every slice load passes through its centre).
  const double d = 0.002, cp = std::cos(phi()), sp = std::sin(phi());
  seat(0.0, d);
  const Result r = call(3);
  const double load = 2.0 * kPi * cp * q(d);
  ASSERT_NEAR(r.gap, -d, 1e-15);
  EXPECT_EQ(r.kpoc, 1);
  EXPECT_NEAR(r.phi, phi(), 1e-15);
  EXPECT_NEAR(r.force, load, 1e-12 * load);
  EXPECT_NEAR(r.stiffness, 1.1111111 * load / d, 1e-12 * load / d);
  EXPECT_NEAR(r.cf(3), load * sp, 1e-12 * load);
  EXPECT_NEAR(r.cf(1), 0.0, 1e-14 * load);
  EXPECT_NEAR(r.cf(2), 0.0, 1e-14 * load);
  for (int c = 1; c <= 3; ++c) EXPECT_NEAR(r.rm(c), 0.0, 1e-14 * load);
  // The contact runs all round (half length pi cos(phi)); half width sqrt(2 c2 q / 1).
  EXPECT_NEAR(r.a, kPi * cp, 1e-14);
  EXPECT_NEAR(r.b, std::sqrt(2.0 * c2 * q(d)), 1e-12);
  EXPECT_EQ(r.ipoc, 0);
  // Approaching the seat along the axis at 0.3, with damping ratio 0.2: the whole contact's
  // damping 2 0.2 sqrt(K m) against the approach speed along each normal, 0.3 |sin(phi)|.
  vecmats.reveli(3, 1) = -0.3;
  matprop.recagedmpg = 0.2;
  const Result v = call(3);
  EXPECT_DOUBLE_EQ(v.force, r.force);
  const double cd = 2.0 * 0.2 * std::sqrt(r.stiffness * 1.0);
  EXPECT_NEAR(v.cf(3) - r.cf(3), -cd * 0.3 * sp * sp, 1e-12 * load);
  EXPECT_NEAR(v.cf(2), 0.0, 1e-14 * load);
}

TEST_F(Rim, SidewaysForceOfTheRimVanishesAsTheBallCentres) {
  // A ball passing across the pocket axis on the rim: its sideways force changes smoothly
  // through zero, the near side of the circle pressed harder by rho cos(phi) cos(psi). For a
  // small offset the slices add to the sideways force
  //   cos(phi) int q'(d) rho cos(phi) cos(psi) cos(phi) cos(psi) dpsi = pi rho cos^3(phi) q'(d)
  // with d the overlap of the centred ball (the circle 2 pi cos(phi) and the load per unit
  // length q'(d) rho cos(phi) cos(psi)), q' = q / (0.9 d); the axial force stays that of the
  // centred ball.
  const double d = 0.002, cp = std::cos(phi()), sp = std::sin(phi());
  const double rate = kPi * std::pow(cp, 3) * 1.1111111 * q(d) / d;
  const double axial = std::fabs(2.0 * kPi * cp * q(d) * sp);
  for (double rho : {-1e-6, -1e-9, -1e-12, 0.0, 1e-12, 1e-9, 1e-6}) {
    SCOPED_TRACE(rho);
    seat(rho, d + rho * cp);  // the centre at the same height: the centred overlap d
    const Result r = call(3);
    EXPECT_NEAR(r.cf(2), rate * rho, 1e-5 * rate * std::fabs(rho) + 1e-14 * axial);
    EXPECT_NEAR(r.cf(1), 0.0, 1e-14 * axial);
    EXPECT_NEAR(r.cf(3), -axial, 1e-6 * axial);
  }
  // The same offset in any direction about the axis gives the same push along it.
  for (double th : {0.3, 1.9, 3.5, 5.6}) {
    SCOPED_TRACE(th);
    const double rho = 1e-7;
    place(at1(rho, th), at2(rho, th), (cls + d) / sp);
    const Result r = call(3);
    EXPECT_NEAR(r.cf(1), rate * at1(rho, th), 1e-5 * rate * rho);
    EXPECT_NEAR(r.cf(2), rate * at2(rho, th), 1e-5 * rate * rho);
  }
}

TEST_F(Rim, OffsetBallLoadsTheRimAsTheSlicesOfTheWholeCircle) {
  // From a ball offset little (the far side still touching) to one on a short arc of the
  // near side (up to a third of the pocket clearance): loads and force on the cage against a
  // fine quadrature of the circle; the loaded arc has the half length
  // cos(phi) acos(1 - dm / (rho cos(phi))).
  const double dm = 1.0e-4, cp = std::cos(phi());
  for (double ratio : {0.2, 0.49, 0.5, 0.51, 1.0, 3.0, 30.0, 100.0}) {  // rho cos(phi) / dm
    SCOPED_TRACE(ratio);
    const double rho = ratio * dm / cp;
    seat(rho, dm);
    const Result r = call(3);
    const Ring f = fine(rho, dm);
    EXPECT_NEAR(r.force, f.load, 5e-3 * f.load);
    EXPECT_NEAR(r.cf(3), f.axial, 5e-3 * std::fabs(f.axial));
    EXPECT_NEAR(r.cf(2), f.side, 5e-3 * f.load);
    EXPECT_NEAR(r.cf(1), 0.0, 1e-13 * f.load);
    const double arc = ratio > 0.5 ? std::acos(1.0 - 1.0 / ratio) : kPi;
    EXPECT_NEAR(r.a, cp * arc, 1e-6);  // acos near -1 magnifies the rounding of the ratio
  }
}

TEST_F(Rim, CentredBallSpinningOnTheRimIsBrakedAboutThePocketAxis) {
  // Spin w about the pocket axis: every point of the contact circle slides round it at
  // w cos(phi) against the cage at rest. The traction of the curve 0.05 + 0.1 s adds to no
  // force, to the moment -mu Q cos(phi) about the axis on the ball and +mu Q cos(phi) on the
  // cage, and dissipates mu Q w cos(phi).
  tracprop.recagecoeff = kel::FArray<double, 5>{{0.05, 0.1, 0.0, 10.0, 0.2}};
  const double d = 0.002, w = 0.5, cp = std::cos(phi());
  seat(0.0, d);
  vecmats.reangvel(3, 1) = w;
  const Result r = call(3);
  const double load = r.force, mu = 0.05 + 0.1 * w * cp;
  ASSERT_NEAR(load, 2.0 * kPi * cp * q(d), 1e-12 * load);
  EXPECT_NEAR(r.sliding, w * cp, 1e-14);
  EXPECT_NEAR(r.friction, mu * load, 1e-12 * load);
  EXPECT_NEAR(r.cf(1), 0.0, 1e-13 * load);
  EXPECT_NEAR(r.cf(2), 0.0, 1e-13 * load);
  EXPECT_NEAR(r.rm(3), -mu * load * cp, 1e-12 * load);
  EXPECT_NEAR(r.rm(1), 0.0, 1e-13 * load);
  EXPECT_NEAR(r.rm(2), 0.0, 1e-13 * load);
  EXPECT_NEAR(r.cm(3), mu * load * cp, 1e-12 * load);
  EXPECT_NEAR(r.cm(1), 0.0, 1e-12 * load);
  EXPECT_NEAR(r.cm(2), 0.0, 1e-12 * load);
}

TEST_F(Pocket, DampingActsOnTheCageButNotOnTheReportedForce) {
  place(0.0, cls + 0.001, 0.0);
  vecmats.reveli(2, 1) = 0.3;  // the ball moves towards the pocket surface
  const Result dry = call(1);
  EXPECT_NEAR(dry.cf(2), dry.force, 1e-12 * dry.force);  // no damping without a damping ratio
  SetUp();
  place(0.0, cls + 0.001, 0.0);
  vecmats.reveli(2, 1) = 0.3;
  matprop.recagedmpg = 0.2;
  const Result r = call(1);
  EXPECT_DOUBLE_EQ(r.force, dry.force);
  EXPECT_NEAR(r.cf(2) - r.force, 2.0 * 0.2 * std::sqrt(r.stiffness * 1.0) * 0.3, 1e-12 * r.force);
  EXPECT_EQ(r.friction, 0.0);  // the approach is normal: no sliding, no traction
  EXPECT_EQ(r.sliding, 0.0);
}

TEST_F(Pocket, TractionFromTheCoefficientCurveOpposesTheSlidingOfTheBall) {
  // Ball pressed along +2, spinning about axis 3: its surface slides along -1 at speed 0.5
  // against the resting cage. Curve A + B s capped at E: 0.05 + 0.1 * 0.5 = 0.1.
  tracprop.recagecoeff = kel::FArray<double, 5>{{0.05, 0.1, 0.0, 10.0, 0.2}};
  place(0.0, cls + 0.001, 0.0);
  vecmats.reangvel(3, 1) = 0.5;
  const Result r = call(1);
  const double f = r.force, mu = 0.1;
  EXPECT_NEAR(r.sliding, 0.5, 1e-15);
  EXPECT_NEAR(r.friction, mu * f, 1e-12 * f);
  EXPECT_NEAR(r.cf(1), -mu * f, 1e-12 * f);  // the cage is dragged along with the ball surface
  EXPECT_NEAR(r.rm(3), -mu * f * 1.0, 1e-12 * f);  // and the ball's spin is braked
  EXPECT_NEAR(r.rm(1), 0.0, 1e-12 * f);
  // Moment on the cage about its centre: contact point (0, 1.031, 5) x force on the cage.
  const double p[3] = {0.0, 1.0 + cls + 0.001, 5.0}, fc[3] = {r.cf(1), r.cf(2), r.cf(3)};
  double m[3];
  kelg4(p, fc, m);
  for (int c = 1; c <= 3; ++c) EXPECT_NEAR(r.cm(c), m[c - 1], 1e-12 * f * 5);
  // With the user traction law selected the curve is not used: the default law gives 0.
  tracprop.kcptrac = 1;
  const Result u = call(1);
  EXPECT_DOUBLE_EQ(u.sliding, 0.5);
  EXPECT_EQ(u.friction, 0.0);
  EXPECT_EQ(u.cf(1), 0.0);
}

// The dry traction lies along the sliding in both tangent directions of the contact, the
// circumferential one and the one along the pocket axis: ball of radius 1 pressed along +2 onto
// a resting cage, spinning at w; its surface at the contact point (0, 1, 0) from its centre
// moves at v = w x (0, 1, 0). The cage is dragged along v, the ball's spin braked against the
// part of w across the normal: cage force mu f v / |v|, ball moment (0, 1, 0) x (-cage force).
TEST_F(Pocket, DryTractionFollowsTheSlidingInEitherTangentDirection) {
  struct Case {
    const char* name;
    double w1, w3;  // ball spin about axes 1 and 3
  } cases[] = {
      {"sliding round the pocket (spin about 3)", 0.0, 0.5},
      {"sliding along the pocket axis (spin about 1)", 0.5, 0.0},
      {"sliding across both (spin about 1 and 3)", 0.3, 0.4},
      {"sliding across both, opposite way along the axis", -0.3, 0.4},
  };
  for (const Case& c : cases) {
    SetUp();
    tracprop.recagecoeff = kel::FArray<double, 5>{{0.05, 0.1, 0.0, 10.0, 0.2}};
    place(0.0, cls + 0.001, 0.0);
    vecmats.reangvel(1, 1) = c.w1;
    vecmats.reangvel(3, 1) = c.w3;
    const Result r = call(1);
    ASSERT_GT(r.force, 0.0) << c.name;
    // v = w x (0, 1, 0) = (-w3, 0, w1); curve A + B s at s = |v| = 0.5: mu = 0.1.
    const double v1 = -c.w3, v3 = c.w1, s = std::hypot(v1, v3), f = r.force;
    const double mu = 0.05 + 0.1 * s;
    const double cf1 = mu * f * v1 / s, cf3 = mu * f * v3 / s;
    EXPECT_NEAR(r.sliding, s, 1e-15) << c.name;
    EXPECT_NEAR(r.friction, mu * f, 1e-12 * f) << c.name;
    EXPECT_NEAR(r.cf(1), cf1, 1e-12 * f) << c.name;
    EXPECT_NEAR(r.cf(3), cf3, 1e-12 * f) << c.name;
    EXPECT_NEAR(r.rm(1), -cf3, 1e-12 * f) << c.name;
    EXPECT_NEAR(r.rm(2), 0.0, 1e-12 * f) << c.name;
    EXPECT_NEAR(r.rm(3), cf1, 1e-12 * f) << c.name;
    // Moment on the cage about its centre: contact point (0, 1.031, 5) x force on the cage.
    const double p[3] = {0.0, 1.0 + cls + 0.001, 5.0}, fc[3] = {r.cf(1), r.cf(2), r.cf(3)};
    double m[3];
    kelg4(p, fc, m);
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(r.cm(k), m[k - 1], 1e-12 * f * 5) << c.name;
  }
}

// The ball slides on the pocket by its absolute motion, as its equations of motion integrate
// it: its angular velocity relative to its azimuth frame plus the orbital rate about the
// bearing axis. Ball pressed along +2 onto the pocket wall; the bearing axis is axis 1, the
// ball's orbit radius 5. A ball carried round with the cage as one rigid body does not slide.
TEST_F(Pocket, SlidingFromTheAbsoluteMotionOfBallAndCage) {
  struct Case {
    const char* name;
    double omega;  // orbital rate of the ball and angular velocity of the cage about axis 1
    double spin3;  // ball spin about axis 3 relative to its azimuth frame
    double sliding;
  } cases[] = {
      {"at rest", 0.0, 0.0, 0.0},
      {"whole bearing turning as one body", 0.7, 0.0, 0.0},
      {"spin about the radial axis in a cage at rest", 0.0, 0.4, 0.4},
      {"spin about the radial axis in a turning cage", 0.7, 0.4, 0.4},
  };
  tracprop.recagecoeff = kel::FArray<double, 5>{{0.05, 0.1, 0.0, 10.0, 0.2}};
  for (const Case& c : cases) {
    place(0.0, cls + 0.001, 0.0);
    // Ball centre (0, 0.031, 5): it moves with the orbit at omega x r.
    vecmats.revel(3, 1) = c.omega;
    vecmats.reveli(1, 1) = 0.0;
    vecmats.reveli(2, 1) = -c.omega * vecmats.regci(3, 1);
    vecmats.reveli(3, 1) = c.omega * vecmats.regci(2, 1);
    vecmats.reangvel(1, 1) = 0.0;
    vecmats.reangvel(3, 1) = c.spin3;
    vecmats.cageangvel(1, 1) = c.omega;
    const Result r = call(1);
    ASSERT_GT(r.force, 0.0) << c.name;
    EXPECT_NEAR(r.sliding, c.sliding, 1e-14) << c.name;
    const double mu = c.sliding > 0.0 ? 0.05 + 0.1 * c.sliding : 0.0;
    EXPECT_NEAR(r.friction, mu * r.force, 1e-12 * r.force) << c.name;
  }
}

// ---------------------------------------------------------------- pocket film

class PocketFilm : public Pocket {
 protected:
  void SetUp() override {
    Pocket::SetUp();
    options.kpochydro = 1;
    tracprop.pocvis = 0.01;
    tracprop.recagefilm = 0.001;
    opcond.poclubfilm(1) = 0.01;
  }
};

TEST_F(PocketFilm, WithoutTheFilmModelTheFilmRegimeCarriesNothing) {
  options.kpochydro = 0;
  tracprop.recagefilm = cls - 0.02;
  place(0.0, 0.02, 0.0);  // gap equal to the critical film: film regime
  vecmats.reangvel(3, 1) = 1.0;
  const Result r = call(1);
  EXPECT_EQ(r.gap, tracprop.recagefilm);
  EXPECT_EQ(r.force, 0.0);
  EXPECT_EQ(r.friction, 0.0);
  EXPECT_EQ(r.cf(2), 0.0);
  EXPECT_NEAR(r.conpos(2), 1.02, 1e-15);
}

TEST_F(PocketFilm, FilmPushesTheCageAwayAndBrakesTheBallSpin) {
  const double gap = 0.01;
  place(0.0, cls - gap, 0.0);
  vecmats.reangvel(1, 1) = 0.4;  // surface speed along axis 3 of the contact
  vecmats.reangvel(3, 1) = 0.3;  // and along -1
  const Result r = call(1);
  const double h = 1.0 / std::sqrt(2.0 * 1.0 * gap);
  const double xll = 0.5 * h;
  EXPECT_NEAR(hydro.xll, xll, 1e-12 * xll);
  // The tables hold the film integrals at the tabulated film parameters.
  kel::FArray<double, 4> w;
  kele3(setupe1.xh(7), setupe1.nz, setupe1.zi, w);
  EXPECT_DOUBLE_EQ(setupe1.w1(7), w(1));
  EXPECT_DOUBLE_EQ(setupe1.w4(7), w(4));
  // Film law with the integrals at the current film parameter (direct quadrature; the
  // interpolated tables agree to a small fraction).
  kele3(xll, setupe1.nz, setupe1.zi, w);
  const double q = (setupe1.qn2 * w(3) * 0.4 + setupe1.qn1 * w(1) * 0.3) * h;
  EXPECT_GT(q, 0.0);
  EXPECT_NEAR(r.force, q, 0.02 * q);
  EXPECT_DOUBLE_EQ(r.cf(2), r.force);
  EXPECT_EQ(r.stiffness, 0.0);
  EXPECT_NEAR(r.sliding, 0.5, 1e-15);
  // The shear drags the cage along the ball surface (-0.3, 0, 0.4) and takes power out of the
  // ball's spin.
  EXPECT_LT(r.cf(1), 0.0);
  EXPECT_GT(r.cf(3), 0.0);
  EXPECT_LT(r.rm(1) * 0.4 + r.rm(3) * 0.3, 0.0);
  EXPECT_NEAR(r.friction, std::hypot(r.cf(1), r.cf(3)), 1e-15);
}

TEST_F(PocketFilm, SphericalAndFlatBallPocketsCarryNoFilmForce) {
  // The spherical pocket builds no film tables; a table left from elsewhere is not read.
  sphere();
  place(0.0, cls - 0.01, 0.0);
  vecmats.reangvel(3, 1) = 1.0;
  Result r = call(3);
  // The surface speed of the spinning ball is still reported: (0, 0, 1) x (0, 1, 0).
  EXPECT_NEAR(r.sliding, 1.0, 1e-15);
  EXPECT_EQ(setupe1.w1(10), 0.0);
  EXPECT_EQ(setupe1.w3(10), 0.0);
  for (int i = 1; i <= 30; ++i) setupe1.w1(i) = setupe1.w2(i) = setupe1.w3(i) = setupe1.w4(i) = 1.0;
  r = call(3);
  EXPECT_EQ(r.force, 0.0);
  EXPECT_EQ(r.friction, 0.0);
  EXPECT_EQ(r.cf(1), 0.0);
  EXPECT_EQ(r.cf(2), 0.0);
  // Four flat surfaces: surface 1 faces +2 at 1.03 from the pocket centre.
  SetUp();
  brggeom.npocsur(1, 1) = 4;
  m3::identity(brggeom.poctogs.at(1, 1, 1, 1, 1));
  brggeom.pocgscen(2, 1, 1, 1) = 1.03;
  place(0.0, cls - 0.01, 0.0);
  vecmats.reangvel(3, 1) = 1.0;
  r = call(5, 1);
  EXPECT_NEAR(r.gap, 0.01, 1e-15);
  EXPECT_EQ(r.force, 0.0);
  EXPECT_EQ(r.friction, 0.0);
  // Contact position from the surface centre, in the contact frame.
  EXPECT_NEAR(r.conpos(1), 0.0, 1e-15);
  EXPECT_NEAR(r.conpos(2), -0.01, 1e-15);
}

TEST_F(PocketFilm, ZeroGapWithoutCriticalFilmGivesNoInfiniteFilm) {
  // With a critical film of zero a ball just touching is in the film regime at gap 0, where
  // the film parameter 1/sqrt(2 rx gap) has no finite value.
  tracprop.recagefilm = 0.0;
  place(0.0, cls, 0.0);
  vecmats.reangvel(3, 1) = 1.0;
  const Result r = call(1);
  EXPECT_EQ(r.gap, 0.0);
  EXPECT_EQ(r.force, 0.0);
  for (double v : {r.friction, r.cf(1), r.cf(2), r.cf(3), r.rm(1), r.rm(3), r.cm(1), r.sliding})
    EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(r.cf(2), 0.0);
}

// ---------------------------------------------------------------- invalid pocket type

// What an earlier search or error left in the record (a root finder's iteration count, a
// supplementary code, a value list) is not reported as part of the invalid pocket type.
TEST_F(Pocket, InvalidPocketTypeIsReportedWithItsOwnPartsOnly) {
  place(0.0, cls + 0.01, 0.0);
  errors.jerind = 7;
  errors.numi = 1;
  errors.iarray(1) = 42;
  errors.numr = 2;
  call(6);
  EXPECT_EQ(errors.ierind, 111);
  EXPECT_EQ(errors.jerind, 0);
  EXPECT_EQ(errors.numm, 1);
  EXPECT_EQ(errors.numi, 0);
  EXPECT_EQ(errors.numr, 0);
}

TEST_F(Pocket, InvalidPocketTypeEndsTheRunWithoutALoad) {
  place(0.0, cls + 0.01, 0.0);
  for (int type : {-1, 0, 6, 10, 16}) {
    SCOPED_TRACE(type);
    errors.ierind = 0;
    errors.iterminate = 0;
    const Result r = call(type);
    EXPECT_EQ(errors.ierind, 111);
    EXPECT_EQ(errors.iterminate, 1);
    EXPECT_EQ(errors.numm, 1);
    EXPECT_EQ(errors.imess(1), "Invalid cage geometry encountered.");
    for (double v : {r.cf(1), r.cf(2), r.cf(3), r.rm(1), r.cm(1), r.conpos(2), r.force, r.gap,
                     r.stiffness, r.a, r.theta})
      EXPECT_EQ(v, 0.0);
    EXPECT_EQ(r.ipoc, 0);
    EXPECT_EQ(r.kpoc, 0);
  }
}

}  // namespace

// ---------------------------------------------------------------- roller line contact

// A straight roller of radius 1 between the flat guide surfaces of its pocket, its axis along
// the pocket's first axis, pressed evenly against surface 1 (normal +2, 1.03 from the pocket
// centre): a line contact over the roller's length between its corner circles at -+1.4.
class RollerPocket : public Pocket {
 protected:
  void SetUp() override {
    Pocket::SetUp();
    auto& g = brggeom;
    g.kbrg = 2;
    g.brecrn = 1.0e10;
    g.recrn(1) = 1.0e10;
    g.relen(1) = 1.5;
    g.recorcen(1, 1, 1) = -1.4;
    g.recorcen(1, 2, 1) = 1.4;
    g.npocsur(1, 1) = 2;
    m3::identity(g.poctogs.at(1, 1, 1, 1, 1));
    g.pocgscen(2, 1, 1, 1) = 1.0 + cls;
    const double corner[4][2] = {{-2.0, -0.3}, {-2.0, 0.3}, {2.0, 0.3}, {2.0, -0.3}};
    for (int q = 0; q < 4; ++q) {
      g.pocgscor(1, q + 1, 1, 1, 1) = corner[q][0];
      g.pocgscor(2, q + 1, 1, 1, 1) = corner[q][1];
    }
    constants.qrecage(1) = 1.0e-3;
    constants.qrecage(2) = 1.0e-3;
  }
  static constexpr double len = 2.8;
  // Line-contact law: load (L^0.8 d / c1)^1.1111111, half width sqrt(2 c2 q / (L S)).
  static double load(double d) { return std::pow(std::pow(len, 0.8) * d / 1.0e-3, 1.1111111); }
};

TEST_F(RollerPocket, EvenlyPressedRollerCarriesTheLineContactLoad) {
  const double delta = 0.002;
  place(0.0, cls + delta, 0.0);
  const Result r = call(11, 1);
  const double q = load(delta);
  EXPECT_NEAR(r.gap, -delta, 1e-15);
  EXPECT_NEAR(r.force, q, 1e-12 * q);
  EXPECT_NEAR(r.stiffness, 1.1111111 * q / delta, 1e-12 * q / delta);
  EXPECT_NEAR(r.a, len / 2.0, 1e-15);
  EXPECT_NEAR(r.b, std::sqrt(2.0e-3 * q / len), 1e-12);
  EXPECT_EQ(r.ipoc, 0);
  // The roller pushes the cage along +2 through its middle.
  EXPECT_NEAR(r.cf(2), q, 1e-12 * q);
  for (int c = 1; c <= 3; ++c) EXPECT_NEAR(r.rm(c), 0.0, 1e-12 * q);
}

TEST_F(RollerPocket, LineContactPressureIsCappedAtTheStrengthLimit) {
  // A wide contact: the half width is capped at half the cage wall (0.3), and the mean
  // pressure over 2 L b at the strength limit.
  constants.qrecage(2) = 10.0;
  constants.srecage = 2.0;
  const double delta = 0.002;
  place(0.0, cls + delta, 0.0);
  const Result r = call(11, 1);
  EXPECT_DOUBLE_EQ(r.b, 0.3);
  EXPECT_NEAR(r.force, 2.0 * 2.0 * len * 0.3, 1e-12);
  EXPECT_EQ(r.ipoc, 1);
  EXPECT_NEAR(r.stiffness, 1.1111111 * load(delta) / delta, 1e-9 * load(delta) / delta);
}

TEST_F(RollerPocket, RollerFilmCarriesTheSpinOfTheRollerAndBrakesIt) {
  // Roller 0.01 off surface 1, spinning about its axis: its surface moves along axis 3 of the
  // contact at the spin speed. Film integrals at the middle of the film: kele5 at z = 0 times
  // the roller length and the length factor.
  options.kpochydro = 1;
  tracprop.pocvis = 0.01;
  tracprop.recagefilm = 0.001;
  opcond.poclubfilm(1) = 0.01;
  const double gap = 0.01, w = 0.7;
  place(0.0, cls - gap, 0.0);
  vecmats.reangvel(1, 1) = w;
  const Result r = call(11, 1);
  ASSERT_NEAR(r.gap, gap, 1e-15);
  const double h = 1.0 / std::sqrt(2.0 * 1.0 * gap);
  hydro.xll = 0.5 * h;
  double z = 0.0;
  hydro.itype = 1;
  const double w3 = kele5(z) * 2.0 * 1.5 * setupe1.qs;
  hydro.itype = 2;
  const double w4 = kele5(z) * 2.0 * 1.5 * setupe1.qs;
  const double q = setupe1.qn2 * w3 * w * h;
  EXPECT_NEAR(r.force, q, 1e-12 * std::fabs(q));
  EXPECT_NEAR(r.cf(2), q, 1e-12 * std::fabs(q));
  EXPECT_NEAR(r.sliding, w, 1e-15);
  EXPECT_EQ(r.cf(1), 0.0);
  EXPECT_NEAR(r.cf(3), setupe1.qff * w4 * w, 1e-12 * setupe1.qff * w4 * w);
  EXPECT_GT(r.cf(3), 0.0);
  EXPECT_LT(r.rm(1) * w, 0.0);  // the shear brakes the spin
}

TEST_F(RollerPocket, LineContactOfZeroLengthCarriesNoLoad) {
  // A crowned roller whose straight section has shrunk to nothing, in a cylindrical pocket of
  // radius 1.03 about axis 1: both ends of its line lie at the middle, so the interfering line
  // has no length. The line-contact law then carries nothing (its load vanishes with the
  // length) and no width or stiffness of no value may reach the results.
  brggeom.recrn(1) = 8.0;
  brggeom.pocrad(1, 1) = 1.0 + cls;
  brggeom.pocgscen(2, 1, 1, 1) = 0.0;
  brggeom.recenlmt(1, 1) = brggeom.recenlmt(2, 1) = 0.0;
  const double delta = 0.002;
  place(0.0, cls + delta, 0.0);
  for (int jcm3 : {0, 1}) {
    SCOPED_TRACE(jcm3);
    subx.jcm(3) = jcm3;
    const Result r = call(14, 1);
    ASSERT_NEAR(r.gap, -delta, 1e-12);
    EXPECT_EQ(r.force, 0.0);
    EXPECT_EQ(r.stiffness, 0.0);
    EXPECT_EQ(r.a, 0.0);
    EXPECT_EQ(r.b, 0.0);
    EXPECT_EQ(r.ipoc, 0);
    for (int c = 1; c <= 3; ++c) {
      EXPECT_EQ(r.cf(c), 0.0);
      EXPECT_EQ(r.rm(c), 0.0);
      EXPECT_EQ(r.cm(c), 0.0);
    }
  }
}

TEST_F(RollerPocket, CrownedRollerInCylindricalPocketGetsItsEllipticalContact) {
  // Crown radius 8 against roller radius 1 in a pocket of radius 1.03: curvature sum
  // 1 + 1/8 - 1/1.03, difference |1 - 1/1.03 - 1/8| / sum = 0.62. The contact is an ellipse,
  // whatever the sign of the difference: the load constant follows the exact Hertz solution.
  brggeom.brecrn = 8.0;
  place(0.0, 0.0, 0.0);
  call(11, 1);
  const double sum = 1.0 + 1.0 / 8.0 - 1.0 / 1.03;
  const double f = std::fabs(1.0 - 1.0 / 1.03 - 1.0 / 8.0) / sum;
  double as = 0, bs = 0, ds = 0;
  kelc4(f, as, bs, ds, 1);
  ASSERT_LT(bs / as, 0.6);
  const double k = 2.0 * estar / 3.0 * std::sqrt(8.0 / (sum * ds * ds * ds));
  EXPECT_NEAR(setupe1.econp(1, 4), k, 2e-3 * k);
  EXPECT_NEAR(setupe1.econp(3, 4) / setupe1.econp(2, 4), bs / as, 2e-3);
}

TEST_F(RollerPocket, BarrelRollerBeyondTheWallIsHeldByTheEdgeOfTheGuideSurface) {
  // Barrel of radius 1 and crown radius 8 whose axis lies 0.2 beyond the edge Z = 0.3 of
  // surface 1 (normal +2, 1.03 from the pocket centre): it bears on that edge with a kind-2
  // Hertz contact (curvature sum 1 + 1/8, from the exact solution) along the line from its axis
  // to the edge, which passes through the element centre.
  auto& g = brggeom;
  g.brecrn = g.recrn(1) = 8.0;
  g.recurcen(2, 1) = 1.0 - 8.0;
  const double delta = 0.002, dz = 0.2, dy = std::sqrt((1.0 - delta) * (1.0 - delta) - dz * dz);
  place(0.0, 1.0 + cls - dy, 0.3 + dz);
  const Result r = call(13, 1);
  ASSERT_NEAR(r.gap, -delta, 1e-12);
  EXPECT_EQ(r.kpoc, 1);
  const double sum = 1.0 + 1.0 / 8.0, f = (1.0 - 1.0 / 8.0) / sum;
  double as = 0, bs = 0, ds = 0;
  kelc4(f, as, bs, ds, 1);
  const double q = 2.0 * estar / 3.0 * std::sqrt(8.0 / (sum * ds * ds * ds)) * std::pow(delta, 1.5);
  EXPECT_NEAR(r.force, q, 2e-3 * q);
  const double n2 = dy / (1.0 - delta), n3 = -dz / (1.0 - delta);
  EXPECT_NEAR(r.cf(1), 0.0, 1e-12 * q);
  EXPECT_NEAR(r.cf(2), r.force * n2, 1e-12 * q);
  EXPECT_NEAR(r.cf(3), r.force * n3, 1e-12 * q);
  for (int c = 1; c <= 3; ++c) EXPECT_NEAR(r.rm(c), 0.0, 1e-12 * q);
  // The contact lies on the edge: from the surface centre, Z = 0.3 along the edge's normal in
  // the surface plane, which the contact frame's axis 3 (0, -n3, n2) turns by the normal's tilt.
  EXPECT_NEAR(r.conpos(1), 0.0, 1e-12);
  EXPECT_NEAR(r.conpos(3), 0.3 * n2, 1e-12);
}
