// Convergence of the race passes of the quasi-static solver. The race residual is that of the
// elements in their own equilibrium, so its Jacobian is the race stiffness with each element's
// re-settling between its races condensed in: checked against differences of the residual with
// the elements re-solved at each race place. With it the passes converge quadratically: from
// the start guess of a run, the example ball bearing and a 20-roller cylindrical bearing take a
// few passes, and their equilibrium is the one the held-element iteration reaches when driven
// to its end.
#include <algorithm>
#include <cmath>

#include "qs_fixture.h"
#include "services/numerics.h"

namespace {

class RaceConvergence : public ktq::QuasiStatic {
 public:
  using Lines = std::vector<std::string>;
  static double& unknown(int m) {
    const int k = options.kraceeq;
    return m <= 3 ? vecmats.racegc(m, k) : opcond.appmis(m - 3, k);
  }
  // Every element placed by its own equilibrium with the race where it stands.
  static void settle() {
    setupa4.kfq = 1;
    kela4::kela4(0);
    setupa4.kfq = 0;
  }
  // The start of a run as the initial conditions make it: the input as it stands, the race
  // guessed from the loads and the equilibrium solved from there; then the state unpacked.
  static void start(const Lines& data) {
    fio::close_all(true);
    reset_state();
    kelto::reset_flags();
    kt::write_file("DATA.txt", kti::join(data));
    kela1::kela1();
    kela2::kela2();
    kelto::initialconditions();
    kelb1::posandvels();
  }
  // The race unknowns the held-element iteration converges to from the current state: the
  // elements settled at each race place, the race moved by the Newton step of the Jacobian
  // with the elements held, until the step is below 1e-13 of the race displacement.
  static void heldfixedpoint(double* u) {
    int fix[5];
    for (int m = 0; m < 5; ++m) fix[m] = setupa4.jf(m + 1);
    for (int it = 0; it < 200; ++it) {
      settle();
      double f[5], a[25];
      kela4::raceresidual(f, a);
      int ier = 0;
      kelg0(5, fix, a, f, ier);
      ASSERT_EQ(ier, 0);
      double big = 0.0, step = 0.0;
      for (int m = 1; m <= 5; ++m) {
        unknown(m) -= f[m - 1];
        big = std::max(big, std::fabs(unknown(m)));
        step = std::max(step, std::fabs(f[m - 1]));
      }
      if (step <= 1e-13 * big) break;
    }
    for (int m = 1; m <= 5; ++m) u[m - 1] = unknown(m);
  }
};

// The settled Jacobian against central differences of the race residual with the elements
// re-solved at each displaced race place (orbital speeds held at zero, so that the centrifugal
// force is a fixed load): balls at a free contact angle, line-contact rollers, tapered rollers
// with their rib, spherical rollers. The race translations, every element on its own, to 0.2 %
// of the column (0.5 % for the spherical rollers, whose contact normals slide along the crown
// and raceway rings as a displaced race turns them, which the Jacobian leaves out): the held
// Jacobian is off by 20 to 50 %.
TEST_F(RaceConvergence, SettledJacobianIsTheSlopeOfTheSettledResidual) {
  struct Case {
    const char* sample;
    Edits edits;
    double tol = 2e-3;
  };
  const Case cases[] = {
      {"ball",
       {{"GEOM5A",
         "GEOM5A 7.938E-3 38.5E-3 25.0 0.0 0.52 0.52 45.0E-3 32.0E-3 0.0 0.0 0.1E-6 0.1E-6"},
        {"LOAD9.1", "LOAD9.1 1500.0 0.0 1000.0 0.0 0.0 0.0"}}},
      {"cylindrical", {{"REC3.3", "REC3.3 1 0 0 1 1 0 0 0 100 100 100 111 111 0"}}},
      // Frictionless ribs: the Jacobians take the rib's normal load alone.
      {"tapered", {{"REFLANGE", "REFLANGE 0.0 0.0 0.0 0.0 1.0E-6"}}},
      {"spherical", {}, 5e-3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    setup(c.sample, c.edits);
    ASSERT_EQ(solve(), 0);
    ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
    setupa4.ib = brggeom.nre;
    setupa4.sx.fill(1.0);
    setupa4.njb.fill(0);
    setupa4.mde = 1;
    for (int i = 1; i <= brggeom.nre; ++i) vecmats.revel(3, i) = 0.0;
    settle();
    double f[5], held[25], settled[25];
    kela4::raceresidual(f, held, settled);
    double dmax = 0.0;
    for (int i = 1; i <= brggeom.nre; ++i) dmax = std::max(dmax, solutions.condef(2, i));
    const double h = 1e-3 * dmax;
    double x0[parameters::maxRE], r0[parameters::maxRE];
    for (int i = 1; i <= brggeom.nre; ++i) {
      x0[i - 1] = vecmats.regc(1, i);
      r0[i - 1] = vecmats.regc(2, i);
    }
    for (int n = 1; n <= 3; ++n) {
      if (setupa4.jf(n) == 1) continue;
      double fd[2][5];
      const double u0 = unknown(n);
      for (int side = 0; side < 2; ++side) {
        unknown(n) = u0 + (side == 0 ? h : -h);
        for (int i = 1; i <= brggeom.nre; ++i) {
          vecmats.regc(1, i) = x0[i - 1];
          vecmats.regc(2, i) = r0[i - 1];
        }
        settle();
        ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
        double scratch[25];
        kela4::raceresidual(fd[side], scratch);
      }
      unknown(n) = u0;
      double scale = 0.0;
      for (int m = 1; m <= 3; ++m)
        scale = std::max(scale, std::fabs(settled[(m - 1) + 5 * (n - 1)]));
      ASSERT_GT(scale, 0.0) << "column " << n;
      for (int m = 1; m <= 3; ++m) {
        const double slope = (fd[0][m - 1] - fd[1][m - 1]) / (2.0 * h);
        EXPECT_NEAR(settled[(m - 1) + 5 * (n - 1)], slope, c.tol * scale)
            << "A(" << m << "," << n << ")";
      }
      // The elements give back a good part of the held stiffness along the column's direction.
      EXPECT_LT(std::fabs(settled[(n - 1) * 6]), 0.8 * std::fabs(held[(n - 1) * 6]))
          << "column " << n;
    }
  }
}

// From the start guess of a run (the input as it stands): the race passes converge
// quadratically, in a few passes where the held-element Jacobian, which sees about twice the
// stiffness the race meets, needed 22 (ball example) and 14 (20 rollers); and the equilibrium
// is the held-element iteration's driven to its end: where the race moves by more than a tenth
// of the largest contact deflection, to 1e-7 of its displacement, ten times inside the
// solver's convergence test (a correction of 1e-6 of the displacement, which the held
// Jacobian, seeing twice the stiffness, met while still 1e-6 off); elsewhere to 1e-6 of the
// largest deflection.
TEST_F(RaceConvergence, FromTheStartGuessInAFewPasses) {
  struct Case {
    const char* name;
    RaceConvergence::Lines data;
    int passes;
  };
  RaceConvergence::Lines cyl = kti::sample("cylindrical");
  kti::set(cyl, "REC3.2", "REC3.2 1 2 20 1 0 0 0 0 1 1 0 0");
  kti::set(cyl, "REC3.3", "REC3.3 1 0 0 1 1 0 0 0 100 100 100 111 111 0");
  kti::set(cyl, "GEOM5B.1", "GEOM5B.1 7.0E-3 1.0E10 7.0E-3 7.0E-3 0.5E-3 0.5E-3 46.5E-3 20.0E-6");
  const Case cases[] = {
      {"ball example", kt::read_lines(std::string(KEL_SOURCE_DIR) + "/examples/ball/DATA.txt"), 6},
      {"20 cylindrical rollers", cyl, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.data);
    ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
    EXPECT_LE(kela4::passes(), c.passes);
    double u[5], ref[5];
    for (int m = 1; m <= 5; ++m) u[m - 1] = unknown(m);
    setupa4.kfq = 0;
    setupa4.mde = 0;
    heldfixedpoint(ref);
    double dmax = 0.0;
    for (int i = 1; i <= brggeom.nre; ++i) dmax = std::max(dmax, solutions.condef(2, i));
    for (int m = 1; m <= 5; ++m) {
      const double r = std::fabs(ref[m - 1]);
      const double tol = r > 0.1 * dmax ? 1e-7 * r : 1e-6 * dmax;
      EXPECT_NEAR(u[m - 1], ref[m - 1], tol) << m;
    }
  }
}

}  // namespace
