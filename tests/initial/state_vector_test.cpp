// Initial state vector: Euler angles back from their matrix, the start of a run from the
// quasi-static equilibrium (cage spin and whirl from the mean orbital speed, element rates
// equal to their angular velocity), and the imposed race motions.
#include "initial/state_vector.h"

#include <cmath>

#include "core/restart_file.h"
#include "qs_fixture.h"
#include "services/transformations.h"
#include "state/devices.h"
#include "state/state_layout.h"

namespace {

using ktq::kPi;

// Angles from a matrix of kelb2: the roots nearer the previous angles; a negative true t1
// comes out positive when the previous value is 0 (the sign follows the previous value).
TEST(Transang, AnglesNearestThePreviousOnes) {
  struct Case {
    double t1, t2, t3;  // true angles
    double p1, p2, p3;  // previous values
    double e1, e2, e3;  // expected
  };
  const Case cases[] = {
      {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
      {0.3, 0.2, 0.1, 0.3, 0.2, 0.1, 0.3, 0.2, 0.1},
      {-0.1, 0.0, 0.0, 0.0, 0.0, 0.0, 0.1, 0.0, 0.0},
      {2.0, 0.4, 1.0, 1.9, 0.5, 1.1, 2.0, 0.4, 1.0},
  };
  for (const Case& c : cases) {
    double t[9];
    kelb2(c.t1, c.t2, c.t3, t);
    double a1 = c.p1, a2 = c.p2, a3 = c.p3;
    kela6::transang(t, a1, a2, a3);
    EXPECT_NEAR(a1, c.e1, 1e-7) << c.t1;
    EXPECT_NEAR(a2, c.e2, 1e-7) << c.t1;
    EXPECT_NEAR(a3, c.e3, 1e-7) << c.t1;
  }
}

class InitialState : public ktq::QuasiStatic {
 public:
  // Sample set up and started from its quasi-static equilibrium; `placed` runs between the
  // set-up and the start.
  static void start(const std::string& name, const Edits& edits, void (*placed)() = nullptr) {
    fio::close_all(true);
    reset_state();
    kelto::reset_flags();
    auto lines = kti::sample(name);
    kti::set(lines, "TEMPS", "TEMPS     293.15  293.15  293.15  293.15  293.15  293.15");
    kti::set(lines, "GRAVITY", "GRAVITY   0.0  0.0  0.0");
    for (const auto& e : edits) kti::set(lines, e.first, e.second);
    kt::write_file("DATA.txt", kti::join(lines));
    kela1::kela1();
    kela2::kela2();
    if (placed) placed();
    kelto::initialconditions();
  }
  static int cage(int s) { return statevec::cage(s); }
};

// The cage spins at avratio times the mean orbital speed of the elements and its centre
// whirls about the bearing axis at wvratio times it; nominal inertia gives zero Euler angles
// and element rates equal to the element angular velocity.
TEST_F(InitialState, CageSpinAndWhirlFollowTheMeanOrbitalSpeed) {
  struct Case {
    double wv, av, y;  // whirl ratio, spin ratio, cage offset (m)
  };
  for (const Case c : {Case{0.0, 1.0, 0.0}, Case{0.1, 0.8, 0.05e-3}}) {
    SCOPED_TRACE(c.av);
    start("ball", {{"CAGE1", "CAGE1 1.0E-6 " + std::to_string(c.wv) + " " + std::to_string(c.av) +
                                 " 0.0 " + std::to_string(c.y) + " 0.0 0.0 0.0 0.0"}});
    ASSERT_EQ(errors.ierind, 0);
    double mean = 0.0;
    for (int i = 1; i <= brggeom.nre; ++i) mean += genvecs.x(el(i) + 6);
    mean /= brggeom.nre;
    EXPECT_GT(mean, 0.3 * vecmats.raceangvel(1, 2));
    const int k = cage(1);
    EXPECT_NEAR(genvecs.x(k + 10), c.av * mean, 1e-14 * mean);
    EXPECT_EQ(genvecs.x(k + 11), 0.0);
    EXPECT_EQ(genvecs.x(k + 12), 0.0);
    const double w = c.wv * mean;
    EXPECT_NEAR(genvecs.x(k + 2), c.y / constants.slen, 1e-15);
    EXPECT_NEAR(genvecs.x(k + 5), -w * genvecs.x(k + 3), 1e-15);
    EXPECT_NEAR(genvecs.x(k + 6), w * genvecs.x(k + 2), 1e-15);
    EXPECT_NEAR(opcond.cageinitwhirl, w * w, 1e-15);
    for (int i = 1; i <= brggeom.nre; ++i) {
      for (int m = 7; m <= 9; ++m) EXPECT_EQ(genvecs.x(el(i) + m), 0.0);
      EXPECT_NEAR(genvecs.x(el(i) + 10), vecmats.reangvel(1, i), 1e-15);
    }
  }
}

// Ball 1 held away from its outer race by more than the trial offset of the position guess:
// its secant stiffness comes from the Hertz law where it first touches (the quotient of its
// zero load and deflection is undefined), and the start reaches the radial equilibrium with
// a finite state.
TEST_F(InitialState, UnloadedTrialBallStartsFromAHertzEstimate) {
  const double fr = 1000.0;
  start("ball",
        {{"REC3.3", "REC3.3 1 1 0 1 1 1 0 0 100 100 100 111 111 0"},
         {"LOAD9.1", "LOAD9.1 0.0 0.0 " + std::to_string(fr) + " 0.0 0.0 0.0"},
         {"MOM9.1", "MOM9.1 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
        [] { vecmats.regc(2, 1) -= 0.01; });
  ASSERT_EQ(errors.ierind, 0);
  for (int n = 1; n <= genvecs.neqns; ++n) ASSERT_TRUE(std::isfinite(genvecs.x(n))) << n;
  double sum = 0.0;
  for (int i = 1; i <= brggeom.nre; ++i)
    sum += solutions.conload(2, i) * std::cos(vecmats.regc(3, i)) * constants.sforce;
  EXPECT_NEAR(sum, fr, 1e-3 * fr);
}

// Balls: the first solution under race control, the second under the requested model. Least
// heat with a race curve that gives no friction at unit slip leaves race control, and the
// model reads 1 afterwards; with friction the least-heat attitude is searched; a given
// attitude is used as it stands (180 degrees: along the bearing axis).
TEST_F(InitialState, BallModelOfTheSecondSolution) {
  struct Case {
    int model;
    const char* curve;
    int after;      // model afterwards
    bool searched;  // a least-heat attitude was found
  };
  for (const Case c : {Case{0, "RERACE 0.0 0.0 0.0 1.0E-3", 1, false},
                       Case{0, "RERACE 0.0 5.0 0.0 1.0E-2", 0, true},
                       Case{1, "RERACE 0.0 5.0 0.0 1.0E-2", 1, false},
                       Case{2, "RERACE 0.0 5.0 0.0 1.0E-2", 2, false}}) {
    SCOPED_TRACE(c.model);
    start("ball",
          {{"REC3.3", "REC3.3 0 1 1 1 1 " + std::to_string(c.model) + " 0 0 100 100 100 111 111 0"},
           {"LOAD9.1", "LOAD9.1 1000.0 0.0 0.0 0.0 0.0 0.0"},
           {"RERACE", c.curve}});
    ASSERT_EQ(errors.ierind, 0);
    EXPECT_EQ(setupa4.kangvel, c.after);
    EXPECT_EQ(solutions.betaminenergy(1) > 0.0, c.searched || c.model == 2);
    if (c.model == 2) {
      EXPECT_NEAR(solutions.betaminenergy(1), kPi, 1e-12);
    }
  }
}

// Concentric races: no orbit, the reference centres are the race centres; an external
// vibration of amplitude A and frequency f gives the race velocity f A and the acceleration
// amplitude -f^2 A.
TEST(RaceMotion, ConcentricRacesAndVibrationAmplitudes) {
  reset_state();
  brggeom.nre = 1;
  brggeom.ncseg = 0;
  options.kvarload = 2;
  opcond.rotloadfrac(1) = 0.5;
  opcond.rotloadfrac(2) = 1.0;
  opcond.racevibfreq(2) = 3.0;
  for (int c = 1; c <= 3; ++c) opcond.racevibamp(c, 2) = 0.1 * c;
  kela6::racemotion();
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(opcond.orbrad(k), 0.0);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(opcond.statpos(c, k), vecmats.racegc(c, k));
  }
  for (int c = 1; c <= 3; ++c) EXPECT_DOUBLE_EQ(opcond.raceaccamp(c, 2), -9.0 * 0.1 * c);
  // Inner race 0.02 off the outer along -y: it orbits a point 1.0 x 0.02 back towards the
  // outer race centre, the outer race about a point half that distance the other way.
  vecmats.racegc(2, 2) = -0.02;
  kela6::racemotion();
  EXPECT_DOUBLE_EQ(opcond.orbrad(2), 0.02);
  EXPECT_DOUBLE_EQ(opcond.orbrad(1), 0.01);
  EXPECT_NEAR(opcond.statpos(2, 2), 0.0, 1e-17);
  EXPECT_NEAR(opcond.statpos(3, 2), 0.0, 1e-17);
  EXPECT_NEAR(opcond.statpos(2, 1), 0.01, 1e-17);
}

}  // namespace

namespace {

class RestartMotion : public kt::DirTest {};

// A run continued from "FINAL" keeps its imposed race motions: the vibration amplitudes come
// from the input, and a rotating load turns the race about the orbit centre of the run that
// wrote the file, which the file holds. A file of an earlier version holds no orbit centres:
// they are rebuilt from the state read as at a fresh start, with a warning.
TEST_F(RestartMotion, VibrationAndRotatingLoadContinueAfterARestart) {
  for (bool oldfile : {false, true}) {
    for (int kvarload : {1, 2}) {
      SCOPED_TRACE(std::string(oldfile ? "old file " : "") + std::to_string(kvarload));
      reset_state();
      brggeom.nre = 1;
      brggeom.ncseg = 0;
      // A bearing that holds the state below (dimensionless): the restart file is bounded by it.
      brggeom.bredia = 2.0;
      brggeom.brgod = 20.0;
      brggeom.racewidth.fill(4.0);
      constants.slen = 1.0;
      constants.stime = 1.0;
      genvecs.stpmin = 1.0e-6;
      genvecs.stpmax = 1.0e-2;
      genvecs.stpinit = 1.0e-3;
      genvecs.neqns = 1 + 12 * 3;
      for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c) vecmats.racemistran(c, c, r) = 1.0;
      const int inner = 1 + 12 * 2;
      genvecs.x(1) = 0.5;
      genvecs.x(inner + 2) = -0.02;  // inner race centre off the outer one along -y
      genvecs.currstp = 1.0e-3;
      opcond.statpos(2, 2) = -0.005;  // the orbit centre of the writing run
      ASSERT_EQ(fio::open(devices.final, devices.finname, fio::Status::replace), 0);
      write_restart_file();
      if (oldfile) {
        auto lines = kt::read_lines("FINAL");
        lines.resize(1 + 8);  // the step line and the 37 state values
        lines[0].resize(32);  // an earlier version's step line: step number and step size
        std::string t;
        for (const auto& l : lines) t += l + "\n";
        kt::write_file("FINAL", t);
      }
      genvecs.x.fill(0.0);
      opcond.statpos.fill(0.0);
      ASSERT_EQ(fio::open(devices.output, "PRINT.txt", fio::Status::replace), 0);
      hooks::kelc2 = [] {};  // no ring geometry to expand
      options.kicopt = 1;
      options.kvarload = kvarload;
      opcond.rotloadfrac(2) = 1.0;
      opcond.racevibfreq(2) = 3.0;
      for (int c = 1; c <= 3; ++c) opcond.racevibamp(c, 2) = 0.1 * c;
      kelto::initialconditions();
      ASSERT_EQ(errors.ierind, 0);
      fio::close(devices.output);
      EXPECT_EQ(genvecs.x(inner + 2), -0.02);
      EXPECT_DOUBLE_EQ(opcond.orbrad(2), 0.02);
      // The orbit centre, not the bearing axis: with an orbit fraction of 1 the state read
      // puts it at the outer race centre.
      EXPECT_NEAR(opcond.statpos(2, 2), oldfile ? 0.0 : -0.005, 1e-17);
      for (int c = 1; c <= 3; ++c)
        EXPECT_DOUBLE_EQ(opcond.raceaccamp(c, 2), kvarload == 2 ? -9.0 * 0.1 * c : 0.0);
      const std::string print = kt::read_file("PRINT.txt");
      EXPECT_EQ(
          print.find("     Warning: the restart file \"FINAL\" holds the state only (a file of an "
                     "earlier\n") != std::string::npos,
          oldfile)
          << print;
    }
  }
}

}  // namespace
