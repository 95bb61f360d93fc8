// The bearing stiffness table against the bearing's own load-displacement curve, and a table
// point the equilibrium solver cannot solve: its row says why, the table goes on, and the
// run's operating point is left as it was.
#include <cmath>
#include <string>
#include <vector>

#include "initial/stiffness.h"
#include "qs_fixture.h"
#include "state/matprop.h"

namespace {

class StiffnessTable : public ktq::QuasiStatic {
 public:
  // Rows of the table printed by the last call, as written to the report.
  static std::vector<std::string> rows() {
    fio::flush_all();
    const auto print = kt::read_lines("PRINT.txt");
    std::size_t h = print.size();
    for (std::size_t k = 0; k < print.size(); ++k)
      if (print[k].find("BEARING STIFFNESS COMPUTATIONS") != std::string::npos) h = k;
    std::vector<std::string> r;
    for (std::size_t k = h + 10; k < print.size() && !print[k].empty(); ++k) r.push_back(print[k]);
    return r;
  }
  static double value(const std::string& row, int m) {
    return std::stod(row.substr(7 + 12 * (m - 1), 12));
  }
  static void table(int points) {
    options.kstif = points;
    opcond.pctdisp = 0.01;
    kelto::stiffness();
  }
};

// The sample tapered bearing at speed under pure thrust, its cone held radially: the axial
// stiffness of the table is the slope of the thrust against the cone's axial place, both
// solved by the equilibrium, the cone's load taken from its raceway and its rib alike. The
// equilibrium meets the applied thrust to its own tolerance (some tenths of a newton, a few
// percent of a small step of the thrust): the curve is that of the thrust the rollers carry
// at the solution, the applied thrust less the race residual.
TEST_F(StiffnessTable, TaperedAxialStiffnessIsTheSlopeOfTheThrustCurve) {
  setup("tapered", {{"REC3.3", "REC3.3 0 1 1 1 1 0 0 0 100 100 100 111 111 0"}});
  const double fa = 1000.0, df = 10.0;
  double x[2], carried[2];
  for (int m = 0; m < 2; ++m) {
    load(fa + (2 * m - 1) * df, 0.0, 0.0);
    ASSERT_EQ(solve(), 0);
    ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
    x[m] = vecmats.racegc(1, 2) * constants.slen;
    double r[5], jac[25];
    kela4::raceresidual(r, jac);
    carried[m] = (opcond.appload(1) - r[0]) * constants.sforce;
  }
  const double slope = (carried[1] - carried[0]) / (x[1] - x[0]);
  load(fa, 0.0, 0.0);
  ASSERT_EQ(solve(), 0);
  ASSERT_GT(solutions.flngforce(3, 1), 0.0);  // the rib carries part of the cone's thrust
  table(1);
  const auto r = rows();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NEAR(value(r[0], 6) / slope, 1.0, 0.005) << r[0] << " slope " << slope;
}

// The same bearing under 4000 N of thrust at rest against a calculation of its own: each roller
// is held by cup, cone and rib, whose normal loads balance (cup and cone normal to their cones
// of 14 and 10 deg, the rib normal the cone's generatrix turned by the rib angle); the cone
// moved axially by dx moves the roller by du, and with the contact stiffnesses k along the
// contact normals n the roller's balance (sum k n n') du = (k n n')_cone+rib (dx, 0) gives the
// change of the cone's axial load. A raceway carries its load uniformly over the roller's
// straight generatrix between the corner radii, each slice by the line-contact law
// d = 0.39 (4 e)^0.9 q^0.9 l^0.1 per unit of the program's length l, half the roller diameter
// (e the sum of (1 - nu^2) / E of roller and race): k = Q / (0.9 d). The rib contact follows its
// own Hertz law Q ~ d^1.5, k = 1.5 Q / d (set against Hertz's solution by the rib tests). The
// table agrees to 0.02 % (2.075E8 N/m); the rib makes some 2 % of the axial compliance. With l
// the whole loaded length (Palmgren's law for a whole, uniformly loaded roller) the reference
// would be 10 % lower.
TEST_F(StiffnessTable, TaperedAxialStiffnessMeetsTheBalanceOfTheRollerContacts) {
  setup("tapered", {{"REC3.3", "REC3.3 0 1 1 1 1 0 0 0 100 100 100 111 111 0"},
                    {"LOAD9.1", "LOAD9.1 4000.0 0.0 0.0 0.0 0.0 0.0"},
                    {"MOM9.1", "MOM9.1 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}});
  const double fa = 4000.0;
  ASSERT_EQ(solve(), 0);
  ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
  table(1);
  const auto r = rows();
  ASSERT_EQ(r.size(), 1u);
  const double kxx = value(r[0], 6);

  const auto& g = brggeom;
  const auto& mp = matprop;
  const int z = g.nre;
  const double ao = g.racetaper(1), ai = g.racetaper(2), beta = (ao - ai) / 2.0;
  const double ar = ai - g.flngang(1, 2);  // rib normal from the bearing axis
  // Normals from the roller towards cup, cone and rib, (axial, radial).
  const double mo[2] = {std::sin(ao), std::cos(ao)}, mi[2] = {-std::sin(ai), -std::cos(ai)};
  const double mf[2] = {-std::cos(ar), std::sin(ar)};
  // Loads: the cup carries the thrust; cone and rib balance the cup.
  const double qo = fa / (z * std::sin(ao));
  const double det = mi[0] * mf[1] - mf[0] * mi[1];
  const double qi = -qo * (mo[0] * mf[1] - mf[0] * mo[1]) / det;
  const double qf = -qo * (mi[0] * mo[1] - mo[0] * mi[1]) / det;
  const double sf = constants.sforce, len = constants.slen;
  for (int i = 1; i <= z; ++i) {
    EXPECT_NEAR(solutions.conload(1, i) * sf, qo, 1e-3 * qo) << i;
    EXPECT_NEAR(solutions.conload(2, i) * sf, qi, 1e-3 * qi) << i;
    EXPECT_NEAR(solutions.flngforce(3, i) * sf, qf, 1e-3 * qf) << i;
  }
  // Contact stiffnesses.
  const double lr = (g.brelen - g.brecorrad(1) - g.brecorrad(2)) * len / std::cos(beta);
  const double l = g.bredia * len / 2.0;
  auto line = [&](double q, int k) {
    const double e = (1.0 - mp.repr * mp.repr) / mp.reem +
                     (1.0 - mp.racepr(k) * mp.racepr(k)) / mp.raceem(k);
    const double d = 0.39 * std::pow(4.0 * e, 0.9) * std::pow(q / lr, 0.9) * std::pow(l, 0.1);
    return q / (0.9 * d);
  };
  const double ko = line(qo, 1), ki = line(qi, 2);
  const double df = std::pow(qf / sf / constants.flngcons(1, 1, 2), 2.0 / 3.0) * len;
  const double kf = 1.5 * qf / df;
  // The roller's balance and the cone's load change per unit axial move of the cone.
  double a[2][2], b[2];
  for (int m = 0; m < 2; ++m) {
    for (int n = 0; n < 2; ++n)
      a[m][n] = ko * mo[m] * mo[n] + ki * mi[m] * mi[n] + kf * mf[m] * mf[n];
    b[m] = ki * mi[m] * mi[0] + kf * mf[m] * mf[0];
  }
  const double dd = a[0][0] * a[1][1] - a[0][1] * a[1][0];
  const double du[2] = {(b[0] * a[1][1] - a[0][1] * b[1]) / dd,
                        (a[0][0] * b[1] - a[1][0] * b[0]) / dd};
  double kref = 0.0;
  for (int n = 0; n < 2; ++n) {
    const double dn = du[n] - (n == 0 ? 1.0 : 0.0);
    kref -= z * (ki * mi[0] * mi[n] + kf * mf[0] * mf[n]) * dn;
  }
  EXPECT_NEAR(kxx / kref, 1.0, 2e-3) << r[0] << " reference " << kref;
}

// At rest the spherical sample with 60 um of diametral clearance leaves rollers on the edge of
// its loaded zone unconverged, and the equilibrium of that point fails: the row of that speed
// says why, the next row is the one a table of the operating speed alone gives, and the run's
// solution is the one before the table.
TEST_F(StiffnessTable, UnsolvedPointIsShownAndTheOperatingPointKept) {
  setup("spherical", {{"GEOM",
                       "GEOM 11.0E-3 37.8E-3 10.0E-3 0.5E-3 0.5E-3 65.0E-3 60.0E-6 0.51 0.51 10.0 "
                       "0.1E-6 0.1E-6"}});
  ASSERT_EQ(solve(), 0);
  ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
  const int z = brggeom.nre;
  std::vector<double> before;
  for (int i = 1; i <= z; ++i)
    for (double v :
         {vecmats.regc(1, i), vecmats.regc(2, i), solutions.conload(1, i), solutions.conload(2, i)})
      before.push_back(v);
  for (int m = 1; m <= 3; ++m) before.push_back(vecmats.racegc(m, 2));
  table(1);
  const std::string alone = rows().at(0);
  const double wi = vecmats.raceangvel(1, 2);
  opcond.rpmrange(1) = opcond.rpmrange(2) = opcond.rpmrange(3) = 0.0;
  opcond.rpmrange(4) = wi;
  table(2);
  const auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  const std::string unsolved = "    1.    0.000E+00   0.000E+00  Not solved, error code ";
  EXPECT_EQ(r[0].substr(0, unsolved.size()), unsolved) << r[0];
  EXPECT_NE(r[0].find(": ", unsolved.size()), std::string::npos) << r[0];
  EXPECT_EQ(r[1].substr(5), alone.substr(5));
  EXPECT_EQ(errors.ierind, 0);
  std::vector<double> after;
  for (int i = 1; i <= z; ++i)
    for (double v :
         {vecmats.regc(1, i), vecmats.regc(2, i), solutions.conload(1, i), solutions.conload(2, i)})
      after.push_back(v);
  for (int m = 1; m <= 3; ++m) after.push_back(vecmats.racegc(m, 2));
  EXPECT_EQ(after, before);
  EXPECT_EQ(vecmats.raceangvel(1, 2), wi);
}

}  // namespace

namespace {

// The sample tapered bearing under combined load, at rest and at its speed: at rest no
// centrifugal force seats the lightly loaded rollers on the cup and the rib, yet every point
// is solved, and the stiffness at rest is that at speed to within the centrifugal share of
// the roller loads (below a percent here).
TEST_F(StiffnessTable, TaperedBearingAtRestIsSolvedAsAtSpeed) {
  setup("tapered", {});
  ASSERT_EQ(solve(), 0);
  ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
  const double wi = vecmats.raceangvel(1, 2);
  ASSERT_GT(wi, 0.0);
  opcond.rpmrange(1) = opcond.rpmrange(2) = opcond.rpmrange(3) = 0.0;
  opcond.rpmrange(4) = wi;
  table(2);
  const auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  for (const auto& row : r) ASSERT_EQ(row.find("Not solved"), std::string::npos) << row;
  EXPECT_EQ(value(r[0], 2), 0.0);
  for (int m = 6; m <= 8; ++m) {
    ASSERT_GT(value(r[1], m), 0.0) << r[1];
    EXPECT_NEAR(value(r[0], m) / value(r[1], m), 1.0, 0.01) << r[0] << "\n" << r[1];
  }
}

}  // namespace
