// Jacobian of the race equations against central differences of the race residual, column by
// column, with the elements held: ball bearings with tilted races, a tapered roller bearing
// and a spherical roller bearing, at contact angles away from zero.
#include <cmath>

#include "qs_fixture.h"

namespace {

class RaceJacobian : public ktq::QuasiStatic {
 public:
  // Race unknown m (1..3 centre, 4..5 tilts) of the loaded race.
  static double& unknown(int m) {
    const int k = options.kraceeq;
    return m <= 3 ? vecmats.racegc(m, k) : opcond.appmis(m - 3, k);
  }
  // Compares every column of the analytic Jacobian at the current state with central
  // differences of the residual; tolerance relative to the largest entry of the column.
  static void check(double tol, double hx, double ht) {
    double f[5], a[25];
    kela4::raceresidual(f, a);
    for (int n = 1; n <= 5; ++n) {
      const double h = n <= 3 ? hx : ht, u0 = unknown(n);
      double fp[5], fm[5], scratch[25];
      unknown(n) = u0 + h;
      kela4::raceresidual(fp, scratch);
      unknown(n) = u0 - h;
      kela4::raceresidual(fm, scratch);
      unknown(n) = u0;
      double scale = 0.0;
      for (int m = 1; m <= 5; ++m) scale = std::fmax(scale, std::fabs(a[(m - 1) + 5 * (n - 1)]));
      ASSERT_GT(scale, 0.0) << "column " << n;
      for (int m = 1; m <= 5; ++m)
        EXPECT_NEAR(a[(m - 1) + 5 * (n - 1)], (fp[m - 1] - fm[m - 1]) / (2.0 * h), tol * scale)
            << "A(" << m << "," << n << ")";
    }
  }
  // Solves the bearing, then moves and tilts the loaded race off the solution.
  static void displaced(double dx, double dy, double dz, double t2, double t3) {
    ASSERT_EQ(solve(), 0);
    setupa4.ib = brggeom.nre;  // every element in the sums
    setupa4.sx.fill(1.0);
    unknown(1) += dx;
    unknown(2) += dy;
    unknown(3) += dz;
    unknown(4) += t2;
    unknown(5) += t3;
  }
  static Edits ballgeometry(const std::string& alpha) {
    return {{"GEOM5A", "GEOM5A 7.938E-3 38.5E-3 " + alpha +
                           " 0.0 0.52 0.52 45.0E-3 32.0E-3 0.0 0.0 0.1E-6 0.1E-6"},
            {"MOM9.1", "MOM9.1 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}};
  }
};

// Deep-groove bearing under its combined load, race tilted about y and z.
TEST_F(RaceJacobian, DeepGrooveBallBearingWithTilts) {
  setup("ball", ballgeometry("0.0"));
  displaced(2e-4, 1e-4, 0.0, 3e-4, -2e-4);
  check(1e-4, 1e-7, 1e-8);
}

// 35 degree angular-contact bearing under thrust and radial load, race tilted.
TEST_F(RaceJacobian, AngularContactBallBearingWithTilts) {
  auto e = ballgeometry("35.0");
  e.push_back({"LOAD9.1", "LOAD9.1 2000.0 0.0 500.0 0.0 0.0 0.0"});
  setup("ball", e);
  displaced(0.0, 1e-4, 0.0, 2e-4, 1e-4);
  check(1e-4, 1e-7, 1e-8);
}

}  // namespace

namespace {

// The sample tapered bearing at speed: line contacts on the conical raceways and the rib loads
// on the inner race, race moved and tilted off the solution.
TEST_F(RaceJacobian, TaperedRollerBearing) {
  setup("tapered", {{"REFLANGE", "REFLANGE 0.0 0.0 0.0 0.0 1.0E-6"}});
  displaced(2e-5, 0.0, 1e-5, 1e-5, 0.0);
  check(1e-4, 1e-7, 1e-8);
}

// The sample spherical roller bearing: crowned point contacts on curved raceways whose contact
// angles follow the rollers. The contact normal runs between the roller's crown centre, on a
// ring about its axis, and the raceway's curvature centre, on a ring about the bearing axis,
// at the points where it meets both axes; a tilted or displaced race turns the rollers
// against it, and the two points slide along their rings, the more the closer the rings
// conform (about a hundred times the turn, at 0.7 mm between the rings of the inner race).
// The Jacobian leaves that out: 4e-3 of a column here.
TEST_F(RaceJacobian, SphericalRollerBearing) {
  setup("spherical");
  displaced(1e-4, 5e-5, 0.0, 1e-4, -1e-4);
  check(5e-3, 1e-7, 1e-8);
}

}  // namespace

namespace {

// Jacobian of the element equations (axial and radial position) against differences of the
// element residual, contacts re-evaluated at each place: the contact-angle terms of balls and
// spherical rollers, the fixed angles and rib loads of tapered rollers.
class ElementJacobian : public ktq::QuasiStatic {
 public:
  static void check(int i, double tol, double h) {
    double g[3], a[9];
    vecmats.revel(3, i) = 0.0;  // the centrifugal force is a load of the residual here
    kela4::elementequations(i, g, a);
    for (int n = 1; n <= 2; ++n) {
      const double u0 = vecmats.regc(n, i);
      double gp[3], gm[3], scratch[9];
      vecmats.regc(n, i) = u0 + h;
      kela4::elementequations(i, gp, scratch);
      vecmats.regc(n, i) = u0 - h;
      kela4::elementequations(i, gm, scratch);
      vecmats.regc(n, i) = u0;
      const double scale = std::fmax(std::fabs(a[3 * (n - 1)]), std::fabs(a[1 + 3 * (n - 1)]));
      ASSERT_GT(scale, 0.0);
      for (int m = 1; m <= 2; ++m)
        EXPECT_NEAR(a[(m - 1) + 3 * (n - 1)], (gp[m - 1] - gm[m - 1]) / (2.0 * h), tol * scale)
            << "element " << i << " A(" << m << "," << n << ")";
    }
  }
};

TEST_F(ElementJacobian, BallsSphericalAndTaperedRollers) {
  struct Case {
    const char* sample;
    Edits edits;
    double tol;
  };
  const Case cases[] = {
      {"ball",
       {{"GEOM5A",
         "GEOM5A 7.938E-3 38.5E-3 35.0 0.0 0.52 0.52 45.0E-3 32.0E-3 0.0 0.0 0.1E-6 0.1E-6"},
        {"LOAD9.1", "LOAD9.1 2000.0 0.0 500.0 0.0 0.0 0.0"},
        {"MOM9.1", "MOM9.1 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
       1e-4},
      // 60 um of diametral clearance: element 3 well inside the loaded zone.
      {"spherical",
       {{"GEOM",
         "GEOM 11.0E-3 37.8E-3 10.0E-3 0.5E-3 0.5E-3 65.0E-3 60.0E-6 0.51 0.51 10.0 0.1E-6 "
         "0.1E-6"}},
       1e-4},
      {"tapered", {{"REFLANGE", "REFLANGE 0.0 0.0 0.0 0.0 1.0E-6"}}, 1e-4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    setup(c.sample, c.edits);
    ASSERT_EQ(solve(), 0);
    // The contact routine rounds contact angles below 1e-6 to 0: a roller solved at a zero
    // angle is stepped clear of that band.
    for (int i : {1, 2, 3})
      check(i, c.tol, std::fabs(std::sin(solutions.conang(1, 1, i))) < 1e-4 ? 1e-5 : 1e-7);
  }
}

}  // namespace
