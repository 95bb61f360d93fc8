// Quasi-static equilibrium of roller bearings: the line-contact load distribution of a
// cylindrical bearing, a tapered bearing under thrust and radial load with its rib loads, and a
// spherical roller bearing, checked through the equilibrium of the outer race, which the solver
// does not solve for.
#include <cmath>

#include "contact/race_contact.h"
#include "input/materials.h"
#include "qs_fixture.h"

namespace {

using ktq::kPi;

class RollerEquilibrium : public ktq::QuasiStatic {
 public:
  static double q(int k, int i) { return solutions.conload(k, i) * constants.sforce; }
  // Load of the outer race on the elements: axial and radial (along the applied z) resultants.
  static void outerresultant(double& fa, double& fz) {
    fa = fz = 0.0;
    for (int i = 1; i <= brggeom.nre; ++i) {
      const double a = solutions.conang(1, 1, i);
      fa += q(1, i) * std::sin(a);
      fz += (q(1, i) * std::cos(a) - solutions.cenforce(i) * constants.sforce) *
            std::cos(vecmats.regc(3, i));
    }
  }
  static const char* held() { return "REC3.3 1 0 0 1 1 0 0 0 100 100 100 111 111 0"; }
};

// Zero clearance, at rest, radial load towards roller 1: Q(psi) = Qmax cos^(10/9)(psi) with
// the line-contact exponent, and Qmax Z / Fr = Z over the sum of cos^(19/9) of the loaded
// azimuths (about 4.08 for many rollers).
TEST_F(RollerEquilibrium, CylindricalRadialLoadFollowsTheLineContactLaw) {
  setup("cylindrical",
        {{"REC3.3", held()},
         {"GEOM5B.1", "GEOM5B.1 10.0E-3 1.0E10 10.0E-3 10.0E-3 0.5E-3 0.5E-3 46.5E-3 0.0"},
         {"MOM9.1", "MOM9.1 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}});
  ASSERT_EQ(solve(), 0);
  ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
  const int z = brggeom.nre;
  const double n = 1.1111111, fr = 2000.0;
  double sum = 0.0;
  for (int j = 0; j < z; ++j) sum += std::pow(std::fmax(std::cos(2.0 * kPi * j / z), 0.0), n + 1.0);
  const double qmax = q(2, 1);
  EXPECT_NEAR(qmax * z / fr, z / sum, 5e-3 * z / sum);
  for (int i = 1; i <= z; ++i) {
    const double c = std::cos(vecmats.regc(3, i));
    EXPECT_NEAR(q(2, i), c > 1e-9 ? qmax * std::pow(c, n) : 0.0, 5e-3 * qmax) << i;
    EXPECT_NEAR(q(1, i), q(2, i), 1e-6 * qmax) << i;
  }
}

// The sample tapered bearing at speed under its thrust and radial load: the outer race, which
// has no rib, carries the whole thrust and the radial load through its contact loads, and on
// every roller the rib load closes the force polygon of the race contacts and the
// centrifugal force. Under pure thrust every roller carries the same loads.
TEST_F(RollerEquilibrium, TaperedRibLoadsBalanceTheRollers) {
  struct Case {
    double fa, fz;
  };
  for (const Case c : {Case{1000.0, 2000.0}, Case{3000.0, 0.0}}) {
    SCOPED_TRACE(c.fz);
    // Frictionless ribs (the rib friction is the next test's).
    setup("tapered", {{"LOAD9.1", "LOAD9.1 " + std::to_string(c.fa) + " 0.0 " +
                                      std::to_string(c.fz) + " 0.0 0.0 0.0"},
                      {"REFLANGE", "REFLANGE 0.0 0.0 0.0 0.0 1.0E-6"}});
    ASSERT_EQ(setupa4.ifl, 0);  // before the first call
    ASSERT_EQ(solve(), 0);
    ASSERT_EQ(errors.ierind, 0) << errors.imess(1) << errors.imess(2);
    EXPECT_EQ(setupa4.ifl, 2);  // the ribs are on the inner race
    EXPECT_LE(kela4::passes(), 25);
    double fa, fz;
    outerresultant(fa, fz);
    EXPECT_NEAR(fa, c.fa, 5e-3 * c.fa);
    EXPECT_NEAR(fz, c.fz, 5e-3 * std::fmax(c.fz, c.fa));
    for (int i = 1; i <= brggeom.nre; ++i) {
      double ax = 0.0, ra = -solutions.cenforce(i) * constants.sforce;
      for (int k = 1; k <= 2; ++k) {
        ax += q(k, i) * std::sin(solutions.conang(k, 1, i));
        ra += q(k, i) * std::cos(solutions.conang(k, 1, i));
      }
      const double rib = solutions.flngforce(3, i) * constants.sforce;
      EXPECT_GT(rib, 0.0) << i;
      EXPECT_NEAR(rib, std::hypot(ax, ra), 5e-3 * rib) << i;
      if (c.fz == 0.0) {
        EXPECT_NEAR(q(1, i), q(1, 1), 1e-6 * q(1, 1)) << i;
      }
    }
  }
}

// The sample tapered bearing with sliding friction on its ribs (coefficient 0.1), solved with
// the mirror halves of the bearing standing for each other and again with every roller on its
// own. The rib friction lies along the rollers' orbits: a mirror pair carries it the same way
// round, so it adds nothing to the race's axial and radial balance, and the rollers carry the
// applied loads through their raceway contacts (outer race, which has no rib) as without
// friction: the radial load within 0.05 %, and under pure thrust every roller alike.
TEST_F(RollerEquilibrium, TaperedRibFrictionKeepsTheMirrorSymmetry) {
  struct Case {
    double fa, fz;
  };
  for (const Case c : {Case{1000.0, 2000.0}, Case{3000.0, 0.0}}) {
    SCOPED_TRACE(c.fz);
    const Edits edits = {{"LOAD9.1", "LOAD9.1 " + std::to_string(c.fa) + " 0.0 " +
                                         std::to_string(c.fz) + " 0.0 0.0 0.0"}};
    double qfull[parameters::maxRE];
    double zfull = 0.0;
    for (const bool mirror : {false, true}) {
      SCOPED_TRACE(mirror);
      setup("tapered", edits);
      ASSERT_LT(setupa4.ib, brggeom.nre);  // the set-up pairs the mirror rollers
      if (!mirror) {
        setupa4.ib = brggeom.nre;
        setupa4.sx.fill(1.0);
        setupa4.njb.fill(0);
      }
      ASSERT_EQ(solve(), 0);
      ASSERT_EQ(errors.ierind, 0) << errors.imess(1) << errors.imess(2);
      double fa, fz;
      outerresultant(fa, fz);
      EXPECT_NEAR(fa, c.fa, 5e-3 * c.fa);
      EXPECT_NEAR(fz, c.fz, 5e-4 * std::fmax(c.fz, c.fa));
      for (int i = 1; i <= brggeom.nre; ++i) {
        if (c.fz == 0.0) {
          EXPECT_NEAR(q(1, i), q(1, 1), 1e-6 * q(1, 1)) << i;
        }
        if (mirror) {
          EXPECT_NEAR(q(1, i), qfull[i - 1], 1e-4 * q(1, 1)) << i;
        }
        qfull[i - 1] = q(1, i);
      }
      // The race's radial place as solved roller by roller, to 1e-4 of its axial displacement.
      if (mirror) {
        EXPECT_NEAR(vecmats.racegc(3, 2), zfull, 1e-4 * std::fabs(vecmats.racegc(1, 2)));
      }
      zfull = vecmats.racegc(3, 2);
    }
  }
}

// The sample spherical roller bearing at speed under radial load: the outer race carries the
// load, no thrust, and the mirror rollers carry the same loads with mirrored normals.
TEST_F(RollerEquilibrium, SphericalCarriesItsRadialLoad) {
  setup("spherical");
  ASSERT_EQ(solve(), 0);
  ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
  EXPECT_LE(kela4::passes(), 30);
  double fa, fz;
  outerresultant(fa, fz);
  EXPECT_NEAR(fz, 5000.0, 25.0);
  EXPECT_NEAR(fa, 0.0, 25.0);
  const int z = brggeom.nre;
  for (int i = 2; i <= z / 2; ++i) {
    EXPECT_NEAR(q(1, i), q(1, z + 2 - i), 1e-6 * q(1, 1)) << i;
    EXPECT_NEAR(solutions.conang(1, 2, i), -solutions.conang(1, 2, z + 2 - i), 1e-12) << i;
  }
}

}  // namespace

namespace {

// The spherical sample (30 um of clearance, 5 kN radial, race held axially) at rest. The
// start holds each roller at the attitude of the set-up and balances its forces only. The
// outer contact normal runs from the sphere centre through the crown centre of the barrel,
// which the near conformity (crown radius 0.98 of the sphere's) puts Ro - Rc = 0.756 mm (plus
// the contact's approach) from the sphere centre: a shift e of the roller across the contact
// line turns the normal by e over that distance, so the micrometres the loads move the roller turn
// the most loaded one to 9.80 degrees, where a roller free to tilt would lie on the line from the
// sphere centre to its displaced groove centre, at 9.995 degrees.
TEST_F(RollerEquilibrium, SphericalContactAngleTurnsWithTheHeldRollerOverTheConformityGap) {
  setup("spherical", {{"REC3.3", held()}, {"MOM9.1", "MOM9.1 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}});
  ASSERT_EQ(solve(), 0);
  ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
  const double deg = 180.0 / kPi, len = constants.slen;
  const int i = 1;  // at azimuth 0, under the load
  const double gap = brggeom.racecurrad(1) - brggeom.recrn(i);
  EXPECT_NEAR(gap * len, 0.756e-3, 1e-6);
  // The line of a roller free to tilt: sphere centre (at the origin) to the groove centre of
  // the inner race, moved with it.
  const double gx = brggeom.racecurcen(1, 2) + vecmats.racegc(1, 2);
  const double gr = brggeom.racecurcen(2, 2) + vecmats.racegc(3, 2);
  const double free = std::atan2(gx, gr);
  EXPECT_NEAR(free * deg, 9.995, 0.001);
  const double held = solutions.conang(1, 1, i);
  EXPECT_NEAR(held * deg, 9.796, 0.001);
  // The turn per shift across the line: the roller moved along (cos a, -sin a) in (axial,
  // radial) by e, attitude kept; the approach of the outer contact hardly changes.
  const double e = 1.0e-4 * gap;
  const double x0 = vecmats.regc(1, i), r0 = vecmats.regc(2, i);
  vecmats.regc(1, i) = x0 + e * std::cos(held);
  vecmats.regc(2, i) = r0 - e * std::sin(held);
  vecmats.regci(1, i) = vecmats.regc(1, i);
  vecmats.regci(2, i) = 0.0;
  vecmats.regci(3, i) = vecmats.regc(2, i);
  revecs.ire = i;
  kelc1::kelc1();
  // The crown centre lies the gap plus the contact's approach from the sphere centre.
  const double lever = gap + solutions.condef(1, i);
  EXPECT_NEAR((solutions.conang(1, 1, i) - held) * lever / e, 1.0, 1e-3);
  vecmats.regc(1, i) = x0;
  vecmats.regc(2, i) = r0;
}

// The samples with their loads and speeds (at room temperature, without gravity; the
// cylindrical one with its race held axially, as its solution requires) converge from the
// no-load start.
TEST_F(RollerEquilibrium, SamplesConverge) {
  struct Case {
    const char* sample;
    Edits edits;
    int passes;
  };
  const Case cases[] = {{"ball", {}, 8},
                        {"cylindrical", {{"REC3.3", held()}}, 8},
                        {"spherical", {}, 12},
                        {"tapered", {}, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    setup(c.sample, c.edits);
    ASSERT_EQ(solve(), 0);
    EXPECT_EQ(errors.ierind, 0) << errors.imess(1);
    EXPECT_LE(kela4::passes(), c.passes);
    int loaded = 0;
    for (int i = 1; i <= brggeom.nre; ++i) {
      EXPECT_TRUE(std::isfinite(vecmats.regc(1, i)) && std::isfinite(vecmats.regc(2, i))) << i;
      loaded += solutions.conload(2, i) > 0.0;
    }
    EXPECT_GT(loaded, 0);
  }
}

// The load derivatives are the solver's: once it returns, from its whole solution and from a
// single element, the contact routines skip them again (a run's own evaluations need none),
// and the line contacts of the next evaluation leave their derivative terms at zero with
// the same loads and tilting moments.
TEST_F(RollerEquilibrium, LoadDerivativesOnlyWhileTheSolverAsks) {
  setup("tapered", {});
  ASSERT_EQ(solve(), 0);
  ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
  EXPECT_EQ(loadder.ider, 0);
  revecs.ire = 1;
  loadder.ider = 1;
  kelc1::kelc1();
  const double q = solutions.conload(2, 1), bm = loadder.bm(2);
  ASSERT_GT(q, 0.0);
  ASSERT_NE(loadder.dqr(2), 0.0);
  loadder.ider = 0;
  kelc1::kelc1();
  EXPECT_EQ(solutions.conload(2, 1), q);
  EXPECT_EQ(loadder.bm(2), bm);
  EXPECT_EQ(loadder.dqr(2), 0.0);
  EXPECT_EQ(loadder.dmt(2), 0.0);
  solve(1);
  EXPECT_EQ(loadder.ider, 0);
}

}  // namespace

namespace {

// A tapered roller without race load is put at its reference place: the radius at which
// roller 1 sat on the outer raceway at the set-up, which already stood grown by its temperature.
// There it touches the cup with no interference, and it follows the cup when the cup grows
// further. (Adding the whole growth again put it 5.8 um into the cup of the sample at 313 K.)
class TaperedReference : public ktq::QuasiStatic {};

TEST_F(TaperedReference, ReferencePlaceTouchesTheGrownCup) {
  struct Case {
    const char* name;
    double warming;  // rise of the outer race temperature after the set-up, K
  };
  for (const Case cs : {Case{"set up at 313 K", 0.0}, Case{"cup 30 K warmer since", 30.0}}) {
    SCOPED_TRACE(cs.name);
    setup("tapered", {{"TEMPS", "TEMPS     313.15  313.15  313.15  313.15  313.15  313.15"},
                      {"MOM9.1", "MOM9.1 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}});
    const double len = constants.slen, grown = opcond.raceexp(1) * len;
    ASSERT_GT(grown, 5.0e-6);
    if (cs.warming > 0.0) {
      opcond.racetemp(1) += cs.warming;
      kelc2();
      ASSERT_GT(opcond.raceexp(1) * len, grown + 2.0e-6);  // held in the housing
    }
    for (const int i : {1, 5, 9}) {
      const double th = vecmats.regc(3, i), r = kela4::referenceradius();
      vecmats.regc(1, i) = setupa4.rerefpos(1) + vecmats.racegc(1, 1);
      vecmats.regc(2, i) = r;
      vecmats.regci(1, i) = vecmats.regc(1, i);
      vecmats.regci(2, i) = -r * std::sin(th);
      vecmats.regci(3, i) = r * std::cos(th);
      kela4::retransformations(i);  // the roller's frames as the solver sets them
      revecs.ire = i;
      kelc1::kelc1();
      ASSERT_EQ(errors.ierind, 0);
      // On the cup without load: the line contact's approach is zero.
      EXPECT_NEAR(solutions.condef(1, i) * len, 0.0, 1.0e-8) << i;
      EXPECT_LT(solutions.conload(1, i) * constants.sforce, 0.01) << i;
    }
  }
}

}  // namespace
