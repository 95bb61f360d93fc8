// Churning and drag: the orbital drag 1/2 rho Cd A U^2 over the drag curves, the disk spin
// moment in its laminar and turbulent forms, the roller body and cage surfaces with their
// friction factors, all computed here in dimensional SI units and compared with the
// dimensionless results; the regime thresholds and the other edge cases as one table; the
// property sources of the medium; drag and churning in the equations of motion.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/dynamics_fixture.h"
#include "lubrication/lubrication.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/options.h"
#include "state/setupb1.h"
#include "state/setupf2.h"
#include "state/setupf3.h"
#include "state/solutions.h"
#include "state/tracprop.h"
#include "support/fixture.h"

namespace {

constexpr double pi = 3.14159265358979323846;

struct Out {
  double f, m1, m2, me;
};

Out call(int body, double om, double w1, double w2, double ws) {
  kel::FArray<double, 2> w{{w1, w2}};
  kel::FArray<double, 2> m{{-1.0, -1.0}};
  Out o{-1.0, 0.0, 0.0, -1.0};
  kelf2(body, om, w, ws, o.f, m, o.me);
  o.m1 = m(1);
  o.m2 = m(2);
  return o;
}

class Churning : public kt::StateTest {
 protected:
  // Scales of a realistic SI run: 5 mm length scale, 3 m/s velocity scale, 50 N force scale.
  double slen = 0.005, cvel = 3.0, sforce = 50.0;
  double rho = 870.0, mu = 0.02;  // medium given in the input (kg/m^3, Pa s)

  void SetUp() override {
    kt::StateTest::SetUp();
    constants.slen = slen;
    constants.cvel = cvel;
    constants.sforce = sforce;
    constants.pi = pi;
    constants.tpi = 2.0 * pi;
    options.kunit = 1;
    options.kchrn = 2;
    setupf2.chrnden = rho;
    setupf2.chrnvis = mu;
  }
  // Ball bearing: element diameter 11 mm (not twice the length scale, so that every power
  // of the radius shows), pitch diameter 45 mm, optional one-segment cage.
  void balls(int ncseg) {
    auto& g = brggeom;
    g.kbrg = 1;
    g.nre = 8;
    g.ncseg = ncseg;
    g.bredia = 2.2;
    g.pitchdia = 9.0;
    g.cagerad(1, 1) = 5.0;
    g.cagerad(2, 1) = 4.0;
    g.cagecls(1, 1) = 0.1;
    g.cagecls(2, 1) = 0.08;
    g.cagewidth(1) = 3.0;
    g.pocrad(1, 1) = 1.05;
  }
  // Cylindrical rollers 11 mm x 12 mm in pockets with 0.1 mm clearance.
  void rollers(int ncseg) {
    balls(ncseg);
    brggeom.kbrg = 2;
    brggeom.brelen = 2.4;
    brggeom.bpoccls(1, 1) = 0.02;
  }
  // Dimensional angular speed (rad/s) of a dimensionless one, and back.
  double omega(double w) const { return w * cvel / slen; }
  double dimless(double om) const { return om * slen / cvel; }
};

// Orbital drag of a ball (sphere) and of a roller (cylinder across the flow) at chosen
// Reynolds numbers U D / nu: on the curve's points, log-linear between them, the straight
// line through the first two points below Re 0.1 and the last value above 1e6.
TEST_F(Churning, OrbitalDragIsHalfRhoCdAUSquared) {
  struct Case {
    double re, cd_ball, cd_roller;
  } cases[] = {
      {1.0, 30.0, 10.0},
      {100.0, 1.2, 1.8},
      {1.0e4, 0.4, 1.2},
      {std::sqrt(10.0), std::sqrt(30.0 * 4.2), std::sqrt(10.0 * 3.0)},
      {std::sqrt(1.0e7), std::sqrt(0.48 * 0.4), std::sqrt(1.0 * 1.2)},
      {0.01, 275.0 * 275.0 / 30.0, 60.0 * 60.0 / 10.0},
      {2.0e6, 0.09, 0.3},
  };
  for (int kbrg : {1, 2}) {
    setupf2.initf2 = 0;
    if (kbrg == 1)
      balls(0);
    else
      rollers(0);
    const double d = brggeom.bredia * slen, l = brggeom.brelen * slen;
    const double dp = brggeom.pitchdia * slen;
    const double area = kbrg == 1 ? pi * d * d / 4.0 : l * d;
    for (const auto& c : cases) {
      const double u = c.re * mu / (rho * d);  // centre speed at the pitch radius
      const double om = dimless(u / (0.5 * dp));
      const double cd = kbrg == 1 ? c.cd_ball : c.cd_roller;
      const double force = 0.5 * rho * cd * area * u * u;
      EXPECT_NEAR(call(1, om, 0.0, 0.0, 0.0).f / (force / sforce), 1.0, 1e-12)
          << "kbrg " << kbrg << " Re " << c.re;
    }
  }
}

// A cage hides the strip of its radial thickness from the flow.
TEST_F(Churning, CageReducesTheFrontalArea) {
  const double t = 1.0 * slen;  // cage radial thickness 5 - 4
  for (int kbrg : {1, 2}) {
    double f[2];
    for (int ncseg : {0, 1}) {
      setupf2.initf2 = 0;
      if (kbrg == 1)
        balls(ncseg);
      else
        rollers(ncseg);
      f[ncseg] = call(1, 0.7, 0.0, 0.0, 0.0).f;
    }
    const double d = 2.2 * slen, l = 2.4 * slen;
    const double ratio = kbrg == 1 ? (pi * d / 4.0 - t) * d / (pi * d * d / 4.0)
                                   : (d - t) * l / (l * d);
    EXPECT_NEAR(f[1] / f[0], ratio, 1e-13) << kbrg;
  }
}

// Moment of an element spinning as a disk of its radius, both faces wetted (free-disk closed
// forms): 1/2 rho w^2 R^5 Cm with Cm = 3.87 / sqrt(Re) below Re = w R^2 / nu = 300000 (von
// Karman), 0.146 / Re^0.2 from there on; Cm counts both faces.
TEST_F(Churning, SpinMomentLaminarAndTurbulentDisk) {
  balls(0);
  const double r = 1.1 * slen;
  for (double re : {10.0, 1.0e3, 1.0e5, 2.9999e5, 3.0001e5, 1.0e6, 1.0e7}) {
    const double w = re * mu / (rho * r * r);
    const double cm = re < 3.0e5 ? 3.87 / std::sqrt(re) : 0.146 / std::pow(re, 0.2);
    const double m = 0.5 * rho * w * w * std::pow(r, 5) * cm;
    const Out o = call(3, 0.0, 0.0, 0.0, dimless(w));
    EXPECT_NEAR(o.me / (m / (sforce * slen)), 1.0, 1e-12) << "Re " << re;
    EXPECT_EQ(o.f, 0.0);
    EXPECT_EQ(o.m1, 0.0);
    EXPECT_EQ(o.m2, 0.0);
  }
}

// Roller body turning in its pocket clearance c: wall stress f 1/2 rho U^2 over the roller
// surface, f = 16 / Re with Re = U c / nu, raised by 1.3 (Ta / 41)^0.539474 once the Taylor
// number Ta = w sqrt(c^3 R) / nu passes 41.
TEST_F(Churning, RollerBodyInItsPocketClearance) {
  rollers(1);
  const double r = 1.1 * slen, l = 2.4 * slen, c = 0.02 * slen;
  for (double ta : {1.0, 20.0, 40.0, 42.0, 100.0, 1000.0}) {
    const double w = ta * mu / (rho * std::sqrt(c * c * c * r));
    const double u = w * r, re = rho * u * c / mu;
    double f = 16.0 / re;
    if (ta > 41.0) f *= 1.3 * std::pow(ta / 41.0, 0.539474);
    const double m = f * 0.5 * rho * u * u * (2.0 * pi * r * l) * r;
    const Out o = call(2, 0.0, dimless(w), 0.0, 0.0);
    EXPECT_NEAR(o.m1 / (m / (sforce * slen)), 1.0, 1e-12) << "Ta " << ta;
    EXPECT_EQ(o.me, 0.0);
  }
}

// Without a cage a roller has no pocket, and so no clearance whose film its body shears (the
// input leaves the pocket clearance 0): its spin meets the medium as a disk only.
TEST_F(Churning, RollerWithoutCageHasNoPocketFilm) {
  rollers(0);
  brggeom.bpoccls(1, 1) = 0.0;
  const double w = 50.0;
  const Out o = call(2, 0.0, w, 0.0, w);
  EXPECT_EQ(o.m1, 0.0);
  EXPECT_TRUE(std::isfinite(o.me));
  EXPECT_GT(o.me, 0.0);
}

// Cage of one segment: each cylindrical surface (outer over race 1, inner over race 2) with
// stress f 1/2 rho U^2 over its area less the pocket openings, f = 16 / Re, Re = U c / nu,
// raised by 3 (Re / 2500)^0.85596 above 2500; the end faces as the disk with the annulus
// radius factors (ro^4 - ri^4) ro laminar and ro^0.4 (ro^4.6 - ri^4.6) turbulent.
TEST_F(Churning, CageSurfacesAndEndFaces) {
  for (int kbrg : {1, 2}) {
    setupf2.initf2 = 0;
    if (kbrg == 1)
      balls(1);
    else
      rollers(1);
    const double ro = 5.0 * slen, ri = 4.0 * slen, wd = 3.0 * slen, rp = 1.05 * slen;
    const double cls[2] = {0.1 * slen, 0.08 * slen};
    const double ap = kbrg == 1 ? pi * rp * rp : 2.0 * rp * 2.4 * slen;
    for (double re1 : {100.0, 2400.0, 2600.0, 1.0e5}) {
      const double w1 = re1 * mu / (rho * ro * cls[0]);
      const double w2 = 0.7 * w1, ws = 0.4 * w1;
      double m[2];
      const double rk[2] = {ro, ri}, wk[2] = {w1, w2};
      for (int k = 0; k < 2; ++k) {
        const double u = wk[k] * rk[k], re = rho * u * cls[k] / mu;
        double f = 16.0 / re;
        if (re > 2500.0) f *= 3.0 * std::pow(re / 2500.0, 0.85596);
        m[k] = f * 0.5 * rho * u * u * (2.0 * pi * wd * rk[k] - 8.0 * ap) * rk[k];
      }
      const double re = rho * ws * ro * ro / mu;
      const double e = re < 3.0e5 ? 3.87 * (std::pow(ro, 4) - std::pow(ri, 4)) * ro / std::sqrt(re)
                                  : 0.146 * std::pow(ro, 0.4) *
                                        (std::pow(ro, 4.6) - std::pow(ri, 4.6)) / std::pow(re, 0.2);
      const double me = 0.5 * rho * ws * ws * e;  // two faces, one side each
      const Out o = call(9, 0.0, dimless(w1), dimless(w2), dimless(ws));
      const double mstar = sforce * slen;
      EXPECT_NEAR(o.m1 / (m[0] / mstar), 1.0, 1e-12) << kbrg << " Re " << re1;
      EXPECT_NEAR(o.m2 / (m[1] / mstar), 1.0, 1e-12) << kbrg << " Re " << re1;
      EXPECT_NEAR(o.me / (me / mstar), 1.0, 1e-12) << kbrg << " Re " << re1;
      EXPECT_EQ(o.f, 0.0);
    }
  }
}

// Edge cases. The scales make every factor an exact binary number (velocity scale x length
// scale = 1, force scale 1, density / viscosity = 2), so the thresholds are met exactly.
class ChurningEdges : public kt::StateTest {
 protected:
  void SetUp() override {
    kt::StateTest::SetUp();
    constants.slen = 0.25;
    constants.cvel = 4.0;
    constants.sforce = 1.0;
    constants.pi = pi;
    constants.tpi = 2.0 * pi;
    options.kchrn = 2;
    setupf2.chrnden = 1.0;
    setupf2.chrnvis = 0.5;
    auto& g = brggeom;
    g.nre = 8;
    g.bredia = 2.0;  // spin Reynolds factor V D^2 / 4 = 1
    g.brelen = 3.0;
    g.pitchdia = 10.0;
    g.bpoccls(1, 1) = 0.25;  // Taylor factor sqrt(c^3 r) V = 1/8
    g.cagerad(1, 1) = 4.0;
    g.cagerad(2, 1) = 3.0;
    g.cagecls(1, 1) = 0.25;  // outer-surface Reynolds factor V ro c = 1
    g.cagecls(2, 1) = 0.25;
    g.cagewidth(1) = 2.0;
    g.pocrad(1, 1) = 1.1;
  }
};

TEST_F(ChurningEdges, Table) {
  const double up = std::nextafter(1.0, 2.0);
  struct Case {
    const char* what;
    int kbrg, ncseg, body;
    double om, w1, w2, ws;
    std::function<void(const Out&)> check;
  };
  auto disk = [](double ws, double cm) { return 0.5 * 1.0 * ws * ws * cm; };  // cmbe = 1/2
  const Case cases[] = {
      {"no orbital speed: no drag", 1, 1, 1, 0.0, 0.0, 0.0, 1.0,
       [](const Out& o) {
         EXPECT_EQ(o.f, 0.0);
         EXPECT_GT(o.me, 0.0);
       }},
      {"no roller spin: no body moment, no spin moment", 2, 1, 1, 1.0, 0.0, 0.0, 0.0,
       [](const Out& o) {
         EXPECT_EQ(o.m1, 0.0);
         EXPECT_EQ(o.me, 0.0);
         EXPECT_GT(o.f, 0.0);
       }},
      {"ball: no body moments whatever w(1)", 1, 1, 1, 1.0, 5.0, 5.0, 0.0,
       [](const Out& o) {
         EXPECT_EQ(o.m1, 0.0);
         EXPECT_EQ(o.m2, 0.0);
         EXPECT_EQ(o.me, 0.0);
       }},
      {"spin Re = 300000 exactly: turbulent disk", 1, 0, 1, 0.0, 0.0, 0.0, 150000.0,
       [&](const Out& o) {
         EXPECT_DOUBLE_EQ(o.me, disk(150000.0, 0.146 / std::pow(300000.0, 0.2)));
       }},
      {"spin Re just below 300000: laminar disk", 1, 0, 1, 0.0, 0.0, 0.0, 149999.0,
       [&](const Out& o) { EXPECT_DOUBLE_EQ(o.me, disk(149999.0, 3.87 / std::sqrt(299998.0))); }},
      {"roller Ta = 41 exactly: laminar factor 16/Re", 2, 1, 1, 0.0, 164.0, 0.0, 0.0,
       // Re = V D c / 2 * 2 * 164 = 82; moment pi L r^4 w^2 16/Re
       [](const Out& o) { EXPECT_DOUBLE_EQ(o.m1, pi * 3.0 * 164.0 * 164.0 * 16.0 / 82.0); }},
      {"cage Re = 2500 exactly: laminar factor 16/Re", 1, 1, 9, 0.0, 1250.0, 0.0, 0.0,
       [](const Out& o) {
         const double area = 2.0 * pi * 2.0 * 4.0 - 8.0 * pi * 1.1 * 1.1;
         EXPECT_DOUBLE_EQ(o.m1, area * 0.5 * 64.0 * 1250.0 * 1250.0 * 16.0 / 2500.0);
         EXPECT_EQ(o.m2, 0.0);
         EXPECT_EQ(o.me, 0.0);
       }},
      {"two cage segments: the cage feels nothing", 1, 2, 9, 0.0, 1250.0, 1000.0, 10.0,
       [](const Out& o) {
         EXPECT_EQ(o.m1, 0.0);
         EXPECT_EQ(o.m2, 0.0);
         EXPECT_EQ(o.me, 0.0);
         EXPECT_EQ(o.f, 0.0);
       }},
      // Speeds near the smallest double: the friction and drag factors, growing as one over
      // the Reynolds number, overflowed against speeds squared to 0, and were NaN.
      {"roller all but at rest: nothing", 2, 1, 1, 1e-310, 1e-310, 0.0, 1e-310,
       [](const Out& o) {
         EXPECT_EQ(o.f, 0.0);
         EXPECT_EQ(o.m1, 0.0);
         EXPECT_EQ(o.me, 0.0);
       }},
      {"cage all but at rest: nothing", 1, 1, 9, 0.0, 1e-310, 1e-310, 1e-310,
       [](const Out& o) {
         EXPECT_EQ(o.m1, 0.0);
         EXPECT_EQ(o.m2, 0.0);
         EXPECT_EQ(o.me, 0.0);
       }},
      {"three cage segments: the cage feels nothing", 2, 3, 9, 0.0, 1250.0, 1000.0, 10.0,
       [](const Out& o) {
         EXPECT_EQ(o.m1, 0.0);
         EXPECT_EQ(o.m2, 0.0);
         EXPECT_EQ(o.me, 0.0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setupf2.initf2 = 0;
    setupf2.kchrnprop = 0;
    brggeom.kbrg = c.kbrg;
    brggeom.ncseg = c.ncseg;
    c.check(call(c.body, c.om, c.w1, c.w2, c.ws));
  }
  // Jumps just past the thresholds: the cage factor by 3, the roller factor by 1.3.
  brggeom.kbrg = 2;
  brggeom.ncseg = 1;
  setupf2.initf2 = 0;
  const double w = 1250.0 * up;
  EXPECT_NEAR(call(9, 0, w, 0, 0).m1 / call(9, 0, 1250.0, 0, 0).m1, 3.0, 1e-12);
  const double t = 164.0 * up;
  EXPECT_NEAR(call(1, 0, t, 0, 0).m1 / call(1, 0, 164.0, 0, 0).m1, 1.3, 1e-12);
  // With two segments the elements still lose the cage strip from their frontal area.
  for (int ncseg : {1, 2}) {
    setupf2.initf2 = 0;
    brggeom.ncseg = ncseg;
    call(1, 1.0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(setupf2.dragfc, 0.5 * 25.0 * (2.0 - 1.0) * 3.0);
  }
}

// An input medium is never re-evaluated: no lubricant or fluid routine runs.
TEST_F(ChurningEdges, InputMediumCallsNoPropertyRoutine) {
  brggeom.kbrg = 1;
  tracprop.currtemp = -7.0;
  setupf2.chrntemp = 300.0;
  call(1, 1.0, 0, 0, 1.0);
  setupf2.chrntemp = 400.0;
  call(1, 1.0, 0, 0, 1.0);
  EXPECT_EQ(tracprop.currtemp, -7.0);
  EXPECT_EQ(setupf3.initf3, 0);
  EXPECT_EQ(setupf2.chrnden, 1.0);
  EXPECT_EQ(setupf2.chrnvis, 0.5);
}

// A database medium: properties times the ratios at the medium's temperature and pressure,
// the saturation point written; a new medium temperature (from the heat balance) is taken up
// at the next call, with or without a cage asking for it.
TEST_F(ChurningEdges, DatabaseMediumFollowsItsTemperature) {
  brggeom.kbrg = 1;
  brggeom.ncseg = 0;
  options.kchrn = 13;
  options.kunit = 1;
  constants.tolr(2) = 1e-6;
  setupf2.chrntemp = 300.0;
  setupf2.chrnpres = 0.0;
  setupf2.denratio = 2.0;
  setupf2.visratio = 0.5;
  call(1, 1.0, 0, 0, 1.0);
  double rho, mu, cp, k, sat;
  setupf3.initf3 = 0;
  kelf3(13, 300.0, 0.0, rho, mu, cp, k, sat);
  EXPECT_EQ(setupf2.chrnden, 2.0 * rho);
  EXPECT_EQ(setupf2.chrnvis, 0.5 * mu);
  EXPECT_EQ(setupf2.satpt, sat);
  EXPECT_EQ(setupf2.kchrnprop, 1);
  setupf2.chrntemp = 350.0;
  const Out o = call(1, 1.0, 0, 0, 1.0);
  kelf3(13, 350.0, 0.0, rho, mu, cp, k, sat);
  EXPECT_EQ(setupf2.chrnden, 2.0 * rho);
  EXPECT_EQ(setupf2.chrnvis, 0.5 * mu);
  EXPECT_GT(o.me, 0.0);
}

// The lubricant as medium: evaluated at the medium's temperature and zero pressure, which it
// leaves behind for the lubricant evaluator's next caller.
TEST_F(ChurningEdges, LubricantMediumAtItsTemperature) {
  brggeom.kbrg = 2;
  options.kchrn = 1;
  options.kunit = 1;
  tracprop.ktrac = 1;
  setupf2.chrntemp = 330.0;
  setupf2.denratio = 1.5;
  setupf2.visratio = 3.0;
  tracprop.currpres = 1.0e9;
  call(1, 1.0, 1.0, 0, 1.0);
  EXPECT_EQ(tracprop.currtemp, 330.0);
  EXPECT_EQ(tracprop.currpres, 0.0);
  EXPECT_GT(tracprop.vislub, 0.0);
  EXPECT_EQ(setupf2.chrnvis, 3.0 * tracprop.vislub);
  EXPECT_EQ(setupf2.chrnden, 1.5 * tracprop.denlub);
}

// Through the derivative routine: drag decelerates the orbit by F / (m r), the spin moment
// is stored and the churning power is 1/2 dp Omega F + Me ws.
class ChurningDynamics : public kt::DynamicsTest {};

TEST_F(ChurningDynamics, DragAndSpinMomentReachTheElements) {
  model(1, 4, 0);
  brggeom.bredia = 2.0;
  brggeom.pitchdia = 20.0;
  constants.slen = 0.005;
  constants.cvel = 3.0;
  constants.sforce = 50.0;
  constants.pi = pi;
  constants.tpi = 2.0 * pi;
  for (int i = 1; i <= 4; ++i) {
    place(i, 0.0, 10.0, 1.5 * i, 0.3);
    genvecs.x(el(i) + 12) = 2.0;  // spin about the element's third axis
  }
  kelb1::kelb1();
  double thdd[5], sdd[5];
  for (int i = 1; i <= 4; ++i) {
    thdd[i] = genvecs.y(el(i) + 6);
    sdd[i] = genvecs.y(el(i) + 12);
  }
  options.kchrn = 2;
  setupf2.chrnden = 870.0;
  setupf2.chrnvis = 0.02;
  setupb1.initb1 = 0;
  kelb1::kelb1();
  for (int i = 1; i <= 4; ++i) {
    const double f = solutions.redragforce(i), me = solutions.rechrnmom(i);
    EXPECT_GT(f, 0.0);
    EXPECT_GT(me, 0.0);
    EXPECT_NEAR(genvecs.y(el(i) + 6) - thdd[i], -f / (1.0 * 10.0), 1e-12 * (1.0 + f));
    // The ball spins about its third axis only, against which the moment acts.
    EXPECT_NEAR(genvecs.y(el(i) + 12) - sdd[i], -me / 0.4, 1e-12 * (1.0 + me));
    const double* w = vecmats.reangvel.at(1, i);
    const double ws = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    EXPECT_NEAR(ws, 2.0, 1e-12);
    EXPECT_NEAR(solutions.recdloss(i), 0.5 * 20.0 * 0.3 * f + me * ws, 1e-12);
  }
}

}  // namespace
