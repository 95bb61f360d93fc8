// Whole runs of the program from an input file: a full-complement ball bearing without cage
// whose neighbouring balls touch, and caged ball and roller bearings whose cage is carried.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/kelto.h"
#include "input/input_support.h"
#include "services/hooks.h"
#include "state/brggeom.h"
#include "state/genvecs.h"
#include "state/solutions.h"
#include "support/fixture.h"

namespace {

class BearingRuns : public kt::DirTest {
 protected:
  // Runs the program on the input from fresh records; returns the exit status and keeps
  // the screen.
  int run(const std::vector<std::string>& lines) { return kti::run_program(lines, screen_); }
  static bool finite_state() {
    for (int n = 1; n <= genvecs.neqns; ++n)
      if (!std::isfinite(genvecs.x(n)) || !std::isfinite(genvecs.y(n))) return false;
    return true;
  }
  std::string screen_;
};

// Fifteen 7.9 mm balls on a 38.5 mm pitch circle leave 66 um between neighbours; a critical
// film of 70 um puts every pair in contact at a few microns of deflection.
std::vector<std::string> full_complement_balls(int steps) {
  auto lines = kti::sample("ball");
  kti::set(lines, "REC1",
           "REC1      0  0  0  0  0  0  100  1  0  1  0  " + std::to_string(steps) + "  1  5");
  kti::set(lines, "REC2", "REC2      1.0E-7  1.0E-10  1.0E-5  1.0E10  1.0E-4  0.0");
  kti::set(lines, "REC3.2", "REC3.2    1  1  15  0  0  0  0  0  0  0  0  0");
  for (const char* label : {"REC7.0", "REC7.1", "REC7.2.1", "CAGE1", "CAGERACE"})
    kti::remove(lines, label);
  kti::set(lines, "REPOCKET", "REBALL    0.0  50.0  0.0  1.0E-3  70.0E-6");
  // Started from its equilibrium, a radial load would load the balls unequally: a thrust load
  // alone keeps every ball alike.
  kti::set(lines, "REC3.3", "REC3.3    0  1  1  1  1  1  0  0  100  100  100  111  111  0");
  kti::set(lines, "LOAD9.1", "LOAD9.1   500.0  0.0  0.0  0.0  0.0  0.0");
  return lines;
}

TEST_F(BearingRuns, FullComplementBallsTouchTheirNeighbours) {
  // The start: no step taken.
  ASSERT_EQ(run(full_complement_balls(0)), 0) << screen_;
  std::vector<double> start(genvecs.neqns + 1);
  for (int n = 1; n <= genvecs.neqns; ++n) start[n] = genvecs.x(n);

  ASSERT_EQ(run(full_complement_balls(300)), 0) << screen_;
  EXPECT_NE(screen_.find("Normal termination"), std::string::npos);
  EXPECT_EQ(genvecs.istp, 300);
  EXPECT_TRUE(finite_state());
  ASSERT_EQ(brggeom.nre, 15);
  // Every pair touches, alike all round the bearing, and pushes its balls apart.
  const double film = 70.0e-6 / (0.5 * 7.938e-3);
  for (int i = 1; i <= brggeom.nre; ++i) {
    SCOPED_TRACE("pair " + std::to_string(i));
    EXPECT_TRUE(std::isfinite(solutions.rereload(i)));
    EXPECT_GT(solutions.rereload(i), 0.0);
    EXPECT_NEAR(solutions.rereload(i), solutions.rereload(1), 0.05 * solutions.rereload(1));
    EXPECT_GT(solutions.rereint(i), 0.0);
    EXPECT_LT(solutions.rereint(i), film);
    const int k = 1 + 12 * (i - 1);
    EXPECT_GT(std::fabs(genvecs.x(k + 2) - start[k + 2]), 1e-6);  // moved radially
  }
}

// What the caged runs saw at every output step (read where the plot records are written).
struct Seen {
  int steps = 0;
  bool finite = true;
  double pocket = 0.0;  // largest pocket normal force
  double land = 0.0;    // largest guide-land force
  double cage = 0.0;    // largest force on the cage
};
Seen seen;

void look() {
  ++seen.steps;
  for (int p = 1; p <= brggeom.npoc(1); ++p)
    for (int j = 1; j <= brggeom.npocsur(p, 1); ++j) {
      const double f = solutions.pocforce(j, p, 1);
      if (!std::isfinite(f)) seen.finite = false;
      seen.pocket = std::fmax(seen.pocket, f);
    }
  for (int l = 1; l <= brggeom.ngl; ++l)
    for (int j = 1; j <= 4; ++j) {
      const double f = solutions.clandforce(j, l, 1);
      if (!std::isfinite(f)) seen.finite = false;
      seen.land = std::fmax(seen.land, std::fabs(f));
    }
  const double fc = std::sqrt(solutions.cageforce(1, 1) * solutions.cageforce(1, 1) +
                              solutions.cageforce(2, 1) * solutions.cageforce(2, 1) +
                              solutions.cageforce(3, 1) * solutions.cageforce(3, 1));
  if (!std::isfinite(fc)) seen.finite = false;
  seen.cage = std::fmax(seen.cage, fc);
}

// A sample input with a given number of output steps, the report only at the end. Pocket and
// land friction rise with the sliding speed up to their peak: a coefficient that jumps to its
// full value at the least slip chatters as the slip changes sign, and the step control then
// runs into its minimum step.
std::vector<std::string> caged(const char* sample, int steps) {
  auto lines = kti::sample(sample);
  kti::set(lines, "REC1",
           "REC1      0  0  0  0  0  0  1000  1  0  1  0  " + std::to_string(steps) + "  1  5");
  // Started loaded from its equilibrium, the ball bearing's contacts need steps below the
  // sample's smallest step of one microsecond.
  if (std::string(sample) == "ball")
    kti::set(lines, "REC2", "REC2      1.0E-3  1.0E-9  1.0E-2  1.0E10  1.0E-4  0.0");
  // The cage starts at rest, so the pockets must drive it up to speed, and resting on its
  // land (radial clearance 0.2 mm), so that the land guides it within the short run.
  kti::set(lines, "CAGE1", "CAGE1     1.0E-6  0.0  0.0  0.0  -0.2E-3  0.0  0.0  0.0  0.0");
  kti::set(lines, "REPOCKET", "REPOCKET  0.0  50.0  0.0  1.0E-3  1.0E-6");
  kti::set(lines, "CAGERACE", "CAGERACE  0.0  50.0  0.0  1.0E-3  1.0E-6");
  // The equilibrium solver that places unloaded cylindrical rollers needs the race held axially.
  if (std::string(sample) == "cylindrical")
    kti::set(lines, "REC3.3", "REC3.3    1  0  0  1  1  0  0  0  100  100  100  111  111  0");
  return lines;
}

struct CagedCase {
  const char* sample;
  int nre;
};

// A caged bearing rolls for 300 output steps: the pockets drive and carry the cage, the
// lands guide it, every force stays finite, and the cage moves.
TEST_F(BearingRuns, CagedBearingsCarryTheirCage) {
  for (const CagedCase& c : {CagedCase{"ball", 9}, CagedCase{"cylindrical", 14}}) {
    SCOPED_TRACE(c.sample);
    ASSERT_EQ(run(caged(c.sample, 0)), 0) << screen_;
    std::vector<double> start(genvecs.neqns + 1);
    for (int n = 1; n <= genvecs.neqns; ++n) start[n] = genvecs.x(n);

    seen = Seen{};
    hooks::storesolutions = look;
    const int status = run(caged(c.sample, 300));
    hooks::storesolutions = nullptr;
    ASSERT_EQ(status, 0) << screen_;
    EXPECT_NE(screen_.find("Normal termination"), std::string::npos) << screen_;
    ASSERT_EQ(brggeom.nre, c.nre);
    ASSERT_EQ(brggeom.ncseg, 1);
    EXPECT_EQ(seen.steps, 301);  // the start and every output step
    EXPECT_TRUE(seen.finite);
    EXPECT_TRUE(finite_state());
    EXPECT_GT(seen.pocket, 0.0);
    EXPECT_GT(seen.land, 0.0);
    EXPECT_GT(seen.cage, 0.0);
    double moved = 0.0;
    const int k = 1 + 12 * brggeom.nre;
    for (int n = k + 1; n <= k + 3; ++n)
      moved = std::fmax(moved, std::fabs(genvecs.x(n) - start[n]));
    EXPECT_GT(moved, 1e-4);
  }
}

}  // namespace
