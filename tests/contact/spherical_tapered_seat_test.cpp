// Spherical tapered roller bearing: the nominal roller seated on both raceway cones (axis
// through their common apex) touches both curved raceways and stands half the clearance off its
// guide flange; from that seat the quasi-static start of the inch-pound example finds every
// roller end on the flange face.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "axial_plane.h"
#include "flange_fixture.h"
#include "state/setupc2.h"

namespace {

using kt::dir;
using kt::dot;
using kt::norm;
using kt::Pt;

class SphericalTaperedSeat : public kt::FlangeTest {
 public:
  static std::vector<std::string> example() {
    return kt::read_lines(std::string(KEL_SOURCE_DIR) + "/examples/spherical-tapered/DATA.txt");
  }
};

// At rest and room temperature. The roller (mean radius r, half angle beta) has its axis through
// the apex of each raceway cone at the mean cone angle; its centre stands r/cos(beta) off both
// cones, where its crown circle touches them. Each raceway circle (radius 2 Rc f) touches its
// cone at the foot of that centre, its centre on the normal beyond the roller.
TEST_F(SphericalTaperedSeat, SeatedRollerTouchesBothRacewaysAndClearsItsFlange) {
  auto lines = example();
  kti::set(lines, "TEMPS", "TEMPS     527.67  527.67  527.67  527.67  527.67  527.67");
  kti::set(lines, "MOM9.1", "MOM9.1    0.0  0.0  0.0  0.0  0.0  0.0  0.0  0.0");
  kt::write_file("DATA.txt", kti::join(lines));
  setup_written();
  ASSERT_EQ(opcond.raceexp(1), 0.0);
  ASSERT_EQ(opcond.raceexp(2), 0.0);
  ASSERT_EQ(contact(1), 0);

  const auto& g = brggeom;
  const double beta = (g.racetaper(1) - g.racetaper(2)) / 2.0,
               psi = (g.racetaper(1) + g.racetaper(2)) / 2.0;
  const double r = g.bredia / 2.0, t = r / (std::sin(beta) * std::cos(beta));
  Pt apex[3];
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    const double rho0 = k == 1 ? setupc2.racerads(2) : setupc2.racerads(3);  // raceway at x = 0
    apex[k] = {rho0 / std::tan(g.racetaper(k)), 0.0};
    const Pt line = dir(g.racetaper(k)), centre = apex[k] + t * dir(psi);
    const Pt foot = apex[k] + dot(centre - apex[k], line) * line;
    EXPECT_NEAR(norm(centre - foot), r / std::cos(beta), 1e-12);
    const Pt o = foot + (g.racecurrad(k) / norm(centre - foot)) * (centre - foot);
    EXPECT_NEAR(g.racecurcen(1, k), o.x, 1e-12);
    EXPECT_NEAR(g.racecurcen(2, k), o.r, 1e-12);
    // The seated roller just touches the raceway.
    EXPECT_NEAR(solutions.condef(k, 1), 0.0, 1e-12);
  }
  // The inner race sits with its apex on the outer race's, the roller centre on the roller axis.
  EXPECT_NEAR(vecmats.racegc(1, 2), apex[1].x - apex[2].x, 1e-12);
  const Pt centre = apex[1] + t * dir(psi);
  EXPECT_NEAR(vecmats.regc(1, 1), centre.x, 1e-12);
  EXPECT_NEAR(vecmats.regc(2, 1), centre.r, 1e-12);

  // Guide flange at the large end of the inner race, square to the raceway: the end sphere
  // (radius R through the end edge that the crown lowers) clears it by half the flange clearance
  // along the raceway, plus the rest of the two-term cap depth that centres the sphere.
  const int j = 1, k = 2;
  ASSERT_GT(g.kflngind(j, k), 0);
  ASSERT_EQ(g.flngang(j, k), 0.0);
  const double len = g.brelen, rad = g.breendrad(j), rc = g.brecrn;
  const double q = len / 2.0 / (rc * std::cos(beta)), drop = rc * q * q / 2.0 * (1.0 + q * q / 4.0);
  const double te = r / std::tan(beta) + len / 2.0,
               re = te * std::tan(beta) - drop / std::cos(beta);
  const double deep = rad - std::sqrt(rad * rad - re * re), qe = re / rad;
  const double standback = (deep - rad * qe * qe / 2.0 * (1.0 + qe * qe / 4.0)) * std::cos(beta);
  const double cls = g.flngcls(k);
  EXPECT_NEAR(solutions.flngdef(fl(j, k), 1), cls / 2.0 + standback, 1e-9 * cls);
  EXPECT_EQ(solutions.flngforce(fl(j, k), 1), 0.0);
  EXPECT_GT(solutions.flngconposz(fl(j, k), 1), 0.0);
  EXPECT_LE(solutions.flngconposz(fl(j, k), 1), g.flnght(j, k));
}

// The example at its operating conditions solves its quasi-static start: the position guess
// and the solver keep every roller end on the flange face of the guide flange.
TEST_F(SphericalTaperedSeat, QuasiStaticStartKeepsTheRollerEndsOnTheFlange) {
  kt::write_file("DATA.txt", kti::join(example()));
  int status = 0;
  try {
    kela1::kela1();
    kela2::kela2();
    kelto::initialconditions();
  } catch (const RunStop& s) {
    status = s.status;
  }
  ASSERT_EQ(status, 0) << kt::read_file("PRINT.txt");
  EXPECT_EQ(errors.ierind, 0);
  const int f = fl(1, 2);
  double thrust = 0.0;
  for (int i = 1; i <= brggeom.nre; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(solutions.conload(1, i), 0.0);
    if (solutions.flngforce(f, i) > 0.0) {
      EXPECT_GT(solutions.flngconposz(f, i), 0.0);
      EXPECT_LE(solutions.flngconposz(f, i), brggeom.flnght(1, 2));
    }
    thrust += solutions.flngforce(f, i);
  }
  // The large-end flange takes part of the thrust: the loaded rollers press on it.
  EXPECT_GT(thrust, 0.0);
}

}  // namespace
