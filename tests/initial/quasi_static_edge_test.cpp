// Edge cases of the quasi-static solver: its failure reports, the single-pass and
// single-element calls, held race unknowns, the artificial race stiffness, and the placement
// of an element whose neighbour gives no load to size it by.
#include <cmath>
#include <string>
#include <vector>

#include "qs_fixture.h"
#include "state/subx.h"

namespace {

using ktq::kPi;

class QuasiStaticEdges : public ktq::QuasiStatic {
 public:
  static std::vector<std::string> report_lines() {
    fio::close_all(true);
    return kt::read_lines("PRINT.txt");
  }
  static std::string message(int n) { return errors.imess(n); }
  static Edits atrest() { return {{"MOM9.1", "MOM9.1 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}}; }
};

// The failure reports of the solver, each through the error record as its caller gets it.
TEST_F(QuasiStaticEdges, FailureReports) {
  struct Case {
    const char* name;
    const char* sample;
    Edits edits;
    int kfq, code, terminate;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // A spherical tapered bearing without ribs (the set-up already stops a tapered one): the
      // set-up error outlives the Hertz constants of its point contacts.
      {"no rib, point contacts",
       "sphtapered",
       {},
       0,
       121,
       1,
       {"Execution terminating in Kela4 during data ",
        "setup. No flange present for tapered bearing."}},
      // Two balls at azimuths 0 and pi give the race no stiffness along y: every pass needs
      // the artificial stiffness and the sixth fails. The race is still moving then, and its
      // singular matrix, found first, is what the record keeps (not the iteration count).
      {"first cause",
       "ball",
       {{"REC3.2", "REC3.2 1 1 2 1 0 0 0 0 0 0 0 0"},
        {"LOAD9.1", "LOAD9.1 0.0 500.0 0.0 0.0 0.0 0.0"},
        {"MOM9.1", "MOM9.1 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
       0,
       123,
       1,
       {"Singular matrix for race equilibirium", "Try solutions with prescribed displacements"}},
      // The sample spherical bearing at rest with 60 um of diametral clearance: rollers on the
      // edge of the loaded zone end their iterations unconverged (not fatal); the control
      // vector is checked below.
      {"element count",
       "spherical",
       {{"MOM9.1", "MOM9.1 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"},
        {"GEOM",
         "GEOM 11.0E-3 37.8E-3 10.0E-3 0.5E-3 0.5E-3 65.0E-3 60.0E-6 0.51 0.51 10.0 0.1E-6 "
         "0.1E-6"}},
       0,
       124,
       0,
       {"Diagnostic message from Kela4. Iteration count",
        "encountered for rolling element equations.", "Control vector is: ", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setup(c.sample, c.edits);
    setupa4.kfq = c.kfq;
    ASSERT_EQ(solve(), 0);
    EXPECT_EQ(errors.ierind, c.code);
    EXPECT_EQ(errors.iterminate, c.terminate);
    ASSERT_EQ(errors.numm, int(c.lines.size()));
    for (int n = 1; n <= errors.numm; ++n) {
      if (!c.lines[n - 1].empty()) {
        EXPECT_EQ(message(n), c.lines[n - 1]) << n;
      }
    }
    // Supplementary code: 1 for a singular roller system, 0 for the race's artificial stiffness.
    if (c.code == 123) {
      EXPECT_EQ(errors.jerind, c.lines.size() == 5 ? 1 : 0);
    }
    if (c.code == 124) {
      // One 3-character field per roller: 0, or the roller's number when it did not converge.
      const std::string v = message(4);
      ASSERT_EQ(v.size(), 3u * brggeom.nre);
      int stuck = 0;
      for (int i = 1; i <= brggeom.nre; ++i) {
        const int f = std::stoi(v.substr(3 * (i - 1), 3));
        EXPECT_TRUE(f == 0 || f == i) << v;
        stuck += f != 0;
      }
      EXPECT_GT(stuck, 0);
    }
    EXPECT_EQ(errors.numi, 0);
    EXPECT_EQ(errors.numr, 0);
    if (c.code == 121) {
      EXPECT_EQ(kela4::passes(), 1);  // back after the first contacts
    }
    if (std::string(c.name) == "first cause") {
      EXPECT_EQ(kela4::passes(), 6);
    }
  }
}

// An element whose equations are singular (one race contact, whose load changes alike with
// the axial and the radial position, at a contact angle of 45 degrees) stops with the five
// lines of its report: the element, the held equations, and each equation's coefficients and
// residual. (The tapered sample at rest no longer gets there: its rollers are seated.)
TEST_F(QuasiStaticEdges, SingularElementReport) {
  setup("tapered", atrest());
  ASSERT_EQ(solve(), 0);
  ASSERT_EQ(errors.ierind, 0) << errors.imess(1);
  const int i = 3;
  revecs.ire = i;
  revecs.idflngsol = 0;
  setupa4.sa(1, 1) = setupa4.ca(1, 1) = 0.5;
  solutions.conload(1, i) = 0.5;
  solutions.conload(2, i) = 0.0;
  loadder.dqx(1) = loadder.dqr(1) = 4.0;
  loadder.dqx(2) = loadder.dqr(2) = 0.0;
  solutions.cenforce(i) = 0.0;
  solutions.remff(2, i) = 0.0;
  subx.refx(1, i) = 0.0;
  kela4::reeqns();
  EXPECT_EQ(errors.ierind, 123);
  EXPECT_EQ(errors.jerind, 1);
  EXPECT_EQ(errors.iterminate, 1);
  const std::vector<std::string> lines = {
      "Singular marix: Eq Eqns for Roll Element #  3", "Eqn constraints:   0  0  1",
      "Eqn 1 coefficients:   2.0000E+00  2.0000E+00  0.0000E+00  2.5000E-01",
      "Eqn 2 coefficients:   2.0000E+00  2.0000E+00  0.0000E+00  2.5000E-01",
      "Eqn 3 coefficients:   0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00"};
  ASSERT_EQ(errors.numm, int(lines.size()));
  for (int n = 1; n <= errors.numm; ++n) EXPECT_EQ(message(n), lines[n - 1]) << n;
  EXPECT_EQ(errors.numi, 0);
  EXPECT_EQ(errors.numr, 0);
}

// The sample spherical bearing at rest with its race free to tilt about y, which a
// self-aligning bearing hardly resists: the race does not settle in its 201 passes.
TEST_F(QuasiStaticEdges, RaceIterationCount) {
  auto e = atrest();
  e.push_back({"REC3.3", "REC3.3 0 0 0 0 1 0 0 0 100 100 100 111 111 0"});  // free about y
  setup("spherical", e);
  ASSERT_EQ(solve(), 0);
  EXPECT_EQ(kela4::passes(), 201);
  EXPECT_EQ(errors.ierind, 125);
  EXPECT_EQ(errors.iterminate, 1);
  ASSERT_EQ(errors.numm, 1);
  EXPECT_EQ(message(1), "Iteration count encountered for race eqns in Kela4.");
  EXPECT_EQ(errors.numi, 0);
  EXPECT_EQ(errors.rname, "Solution and correction vectors are:");
  ASSERT_EQ(errors.numr, 10);
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(errors.rarray(m), vecmats.racegc(m, 2));
  EXPECT_EQ(errors.rarray(4), genvecs.x(race(2) + 8));
  EXPECT_EQ(errors.rarray(5), genvecs.x(race(2) + 9));
}

// Corrections of an element clear of both races: the vanishing stiffness is replaced by 1, so
// the correction equals the residual; a correction beyond 0.1 is cut to 0.05 with its sign,
// one of exactly 0.1 is kept, and a residual within 1e-8 gives none.
TEST_F(QuasiStaticEdges, ElementCorrectionLimits) {
  setup("ball", atrest());
  const int i = 1;
  brggeom.recrn(i) -= 0.05;  // a smaller ball between the grooves, touching neither
  struct Case {
    double axial, radial;  // residuals: user axial load and centrifugal force with sign reversed
    double cx, cr;         // corrections
  };
  const Case cases[] = {{0.1, 0.1, 0.1, 0.1},
                        {0.1000001, -0.1000001, 0.05, -0.05},
                        {-0.3, 2.0, -0.05, 0.05},
                        {5e-9, -0.02, 0.0, -0.02}};
  for (const auto& c : cases) {
    subx.refx(1, i) = -c.axial;
    solutions.cenforce(i) = -c.radial;
    double corr[3];
    kela4::elementstep(i, corr);
    ASSERT_EQ(errors.ierind, 0);
    ASSERT_EQ(solutions.conload(1, i) + solutions.conload(2, i), 0.0);
    EXPECT_EQ(corr[0], c.cx) << c.axial;
    EXPECT_EQ(corr[1], c.cr) << c.radial;
    EXPECT_EQ(corr[2], 0.0);  // the tilt equation is off for balls
  }
}

// A cylindrical bearing whose race is free axially stops at the first call with the set-up
// message; with the race held and misaligned the report gets the informative note.
TEST_F(QuasiStaticEdges, CylindricalAxialFreedomStopsAndMisalignmentNote) {
  setup("cylindrical");
  ASSERT_EQ(setupa4.jf(1), 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(solve(), 1);
  const std::string screen = testing::internal::GetCapturedStdout();
  const std::vector<std::string> stop = {
      "",
      "     ***********************",
      "     Execution terminating in Kela4 ",
      "     Axial equilibrium on rollers in cylincrical roller bearings",
      "     under guide flange interactions, as requested with displacement",
      "     constraint kFS1=0 on input data Record 3.3, cannot be presently",
      "     modeled.",
      "",
      "     Please make the run under displacement constraint by setting",
      "     kFS1=1 on input data Record 3.3.",
      "     ***********************",
      ""};
  auto lines = report_lines();
  ASSERT_GE(lines.size(), stop.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - long(stop.size()), lines.end()), stop);
  // The screen shows the cause and what to set, not only a pointer to the report.
  std::string shown;
  for (const auto& l : stop) shown += l + "\n";
  shown +=
      "     Execution terminated in Kela4\n     Please see informative message in PRINT.txt file\n";
  EXPECT_NE(screen.find(shown), std::string::npos) << screen;

  setup("cylindrical", {{"REC3.3", "REC3.3 1 0 0 1 1 0 0 0 100 100 100 111 111 0"},
                        {"MOM9.1", "MOM9.1 0.0 0.0 0.0 0.0 0.0 1.0E-4 0.0 6000.0"}});
  ASSERT_EQ(solve(), 0);
  EXPECT_EQ(setupa4.imt, 0);
  const std::vector<std::string> note = {
      "",
      "     ***********************",
      "     Informative Note",
      "     Moment equilibrium on rollers in cylindrical roller bearing",
      "     cannot be carried out under guide flange forces.",
      "     Flange interactions are, therefore, excluded from roller",
      "     equilibrium equations.",
      "     ***********************",
      ""};
  lines = report_lines();
  ASSERT_GE(lines.size(), note.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - long(note.size()), lines.end()), note);
}

// A call for one element solves that element alone, copies no mirror, and turns the tilt
// equation off for good; a race unknown held by its flag keeps its value exactly.
TEST_F(QuasiStaticEdges, SingleElementCallAndHeldUnknowns) {
  setup("ball", atrest());
  setupa4.jf(1) = 1;
  vecmats.racegc(1, 2) = 3e-4;
  ASSERT_EQ(solve(), 0);
  ASSERT_EQ(errors.ierind, 0) << message(1);
  EXPECT_EQ(vecmats.racegc(1, 2), 3e-4);
  const double r1 = vecmats.regc(2, 1), r3 = vecmats.regc(2, 3), q2 = solutions.conload(1, 2);
  ASSERT_GT(q2, 0.0);
  vecmats.regc(2, 2) += 0.01;  // element 2 off its place
  setupa4.kfq = 1;
  ASSERT_EQ(solve(2), 0);
  EXPECT_EQ(kela4::passes(), 1);
  EXPECT_EQ(setupa4.imt, 1);
  EXPECT_EQ(vecmats.regc(2, 1), r1);
  EXPECT_EQ(vecmats.regc(2, 3), r3);
  EXPECT_NEAR(solutions.conload(1, 2), q2, 1e-5 * q2);
  EXPECT_NEAR(solutions.conload(1, 2), solutions.conload(2, 2), 1e-5 * q2);
}

// The artificial stiffness of a race equation without contact stiffness moves the race
// towards its load by the gap of the pass and half the reference deflection; the diagonal
// stays finite and non-zero where that move would vanish or no deflection is known.
TEST_F(QuasiStaticEdges, ArtificialRaceStiffness) {
  setup("ball", atrest());
  setupa4.xn1 = 1.0 / 1.5;
  struct Case {
    double f, dmax, con, move;  // expected correction f / A of the race unknown
  };
  const double con = 8.0, f = 2.0, dref = std::pow(f / con, 1.0 / 1.5);
  const Case cases[] = {
      {f, -3e-3, con, -3e-3 - 0.5 * dref},  // a gap: closed towards the load
      {-f, -3e-3, con, 3e-3 + 0.5 * dref},  // the same for a load of the other sign
      {f, 2.0 * dref, con, 1.5 * dref},     // deflection beyond the reference: eased
      {f, 0.5 * dref, con, -0.5 * dref},    // a move of zero: half the reference deflection
      {f, -1.0e10, con, -dref},             // no deflection known
      {f, 1e-4, 0.0, 1e-4 - 0.5e-3},        // no reference stiffness: a reference of 1e-3
  };
  for (const auto& c : cases) {
    const double a = kela4::racestiffness(c.f, c.dmax, c.con);
    ASSERT_TRUE(std::isfinite(a));
    ASSERT_NE(a, 0.0);
    EXPECT_NEAR(c.f / a, c.move, 1e-12) << c.dmax;
  }
}

// A ball placed by the load of its neighbour: when the neighbour carries no load the
// placement stays at the geometric place instead of dividing by that zero, and the element
// still converges.
TEST_F(QuasiStaticEdges, PlacementWithoutNeighbourLoad) {
  setup("ball");
  setupa4.kfq = 1;
  ASSERT_EQ(solve(), 0);
  ASSERT_EQ(errors.ierind, 0);
  solutions.conload(1, 1) = 0.0;
  solutions.condef(1, 1) = 0.0;
  vecmats.regc(2, 2) -= 0.05;  // element 2 clear of both races
  ASSERT_EQ(solve(2), 0);
  EXPECT_EQ(errors.ierind, 0) << message(1);
  EXPECT_TRUE(std::isfinite(vecmats.regc(1, 2)) && std::isfinite(vecmats.regc(2, 2)));
  EXPECT_GT(solutions.conload(1, 2), 0.0);
}

}  // namespace
