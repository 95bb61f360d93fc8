// Whole runs with traction on the race contacts: a ball bearing and a cylindrical roller
// bearing start from rest under a light load and their elements and cage come up to speed.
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
#include "state/state_layout.h"
#include "state/vecmats.h"
#include "support/fixture.h"

namespace {

// What the run saw at each output step: cage and inner-race speed about the axis, mean orbital
// speed of the elements, the fastest spin of the elements that both races load (relative to their
// azimuth frames), mean outer contact angle.
struct History {
  std::vector<double> time, cage, inner, orbit, spin, angle;
  double largestload = 0.0;
};
History hist;

double state(int body, int entry) { return genvecs.x(statevec::start(body) + entry); }

void look() {
  const int nre = brggeom.nre;
  hist.time.push_back(genvecs.x(1));
  hist.cage.push_back(state(nre + 1, 10));
  hist.inner.push_back(state(nre + brggeom.ncseg + 2, 10));
  double orb = 0.0, spin = 0.0, ang = 0.0;
  int loaded = 0;
  for (int i = 1; i <= nre; ++i) {
    orb += vecmats.revel(3, i) / nre;
    const double* w = vecmats.reangvel.at(1, i);
    if (solutions.conload(1, i) > 0.0 && solutions.conload(2, i) > 0.0) {
      spin = std::fmax(spin, std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]));
      ++loaded;
    }
    ang += solutions.conang(1, 1, i) / nre;  // outer contact: measured from the radial plane
    for (int k = 1; k <= 2; ++k)
      hist.largestload = std::fmax(hist.largestload, solutions.conload(k, i));
  }
  hist.orbit.push_back(orb);
  hist.spin.push_back(loaded > 0 ? spin : 0.0);
  hist.angle.push_back(ang);
}

class TractionRuns : public kt::DirTest {
 protected:
  int run(const std::vector<std::string>& lines) {
    hist = History{};
    hooks::storesolutions = look;
    hooks::quasistaticstart = [] {};  // from rest: the no-load state of the set-up
    const int status = kti::run_program(lines, screen_);
    hooks::storesolutions = nullptr;
    hooks::quasistaticstart = nullptr;
    return status;
  }
  // From rest to the end of the run the elements and the cage have come up to the speeds of
  // rolling without slip with the outer race held: cage and orbit (1 - D cos(alpha)/dm)/2 of
  // the inner race, elements (dm/2D) (1 - (D cos(alpha)/dm)^2) of it; means over the last
  // quarter of the run, since pocket impacts make the cage speed ripple by a few percent.
  void rolledup(double d, double dm, double tol) {
    const std::size_t n = hist.time.size();
    ASSERT_GT(n, 20u);
    EXPECT_EQ(hist.cage.front(), 0.0);
    EXPECT_EQ(hist.spin.front(), 0.0);
    EXPECT_GT(hist.largestload, 0.0);
    double cage = 0.0, orbit = 0.0, spin = 0.0, cage0 = 0.0, spin0 = 0.0;
    const std::size_t m0 = 3 * n / 4;
    for (std::size_t m = m0; m < n; ++m) {
      const double c = d * std::cos(hist.angle[m]) / dm;
      const double wi = hist.inner[m];
      cage += hist.cage[m] / wi;
      orbit += hist.orbit[m] / wi;
      spin += hist.spin[m] / wi;
      cage0 += 0.5 * (1.0 - c);
      spin0 += dm / (2.0 * d) * (1.0 - c * c);
    }
    EXPECT_NEAR(cage / cage0, 1.0, tol);
    EXPECT_NEAR(orbit / cage0, 1.0, tol);
    EXPECT_NEAR(spin / spin0, 1.0, tol);
    // Still at rest a tenth of the way in? Then nothing drove them.
    EXPECT_GT(hist.cage[n / 10] / hist.inner[n / 10], 0.02);
  }
  std::string screen_;
};

// Shared edits: a few hundred output steps from rest with small steps, the outer race held,
// the inner race free to move under its load and turning at its speed; coefficient curves that
// rise to their full value over a slip of a few cm/s (steeper ones make the element motion stiff).
void fromrest(std::vector<std::string>& lines, int steps) {
  kti::set(lines, "REC1",
           "REC1      0  1  0  0  0  0  1000  2  0  1000  0  " + std::to_string(steps) + "  20  5");
  kti::set(lines, "REC2", "REC2      1.0E-7  1.0E-7  1.0E-4  1.0E10  1.0E-4  0.0");
  kti::insert_after(lines, "REC2", "CONSTR    1  1  1  0  0  0  1  1  1  1  1  1");
  kti::set(lines, "RERACE", "RERACE    0.0  0.5  0.0  0.1");
  kti::set(lines, "REPOCKET", "REPOCKET  0.0  0.5  0.0  0.2  1.0E-6");
  kti::set(lines, "CAGERACE", "CAGERACE  0.0  0.5  0.0  0.2  1.0E-6");
}

// Deep-groove ball bearing 6205 under a light thrust load at 10000 rpm of the inner race.
TEST_F(TractionRuns, BallBearingComesUpToSpeed) {
  auto lines = kti::sample("ball");
  fromrest(lines, 160);
  kti::set(lines, "LOAD9.1", "LOAD9.1   200.0  0.0  0.0  0.0  0.0  0.0");
  ASSERT_EQ(run(lines), 0) << screen_;
  EXPECT_NE(screen_.find("Normal termination"), std::string::npos);
  ASSERT_EQ(brggeom.nre, 9);
  rolledup(7.938e-3, 38.5e-3, 0.02);
}

// Cylindrical roller bearing NU 206 under a light radial load at 6000 rpm of the inner race.
TEST_F(TractionRuns, CylindricalRollerBearingComesUpToSpeed) {
  auto lines = kti::sample("cylindrical");
  fromrest(lines, 120);
  kti::set(lines, "LOAD9.1", "LOAD9.1   0.0  0.0  2000.0  0.0  0.0  0.0");
  kti::set(lines, "RERACE", "RERACE    0.0  0.2  0.0  0.5");
  // Every roller moves on its own: none is placed by the equilibrium of an unloaded roller.
  kti::set(lines, "REC2", "REC2      1.0E-7  1.0E-7  1.0E-4  1.0E10  1.0E-4  -1.0");
  ASSERT_EQ(run(lines), 0) << screen_;
  EXPECT_NE(screen_.find("Normal termination"), std::string::npos);
  ASSERT_EQ(brggeom.nre, 14);
  for (double& a : hist.angle)
    a = 0.0;  // the line contacts of straight rollers lie in the radial plane
  rolledup(10.0e-3, 46.5e-3, 0.03);
}

}  // namespace
