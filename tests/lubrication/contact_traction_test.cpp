// Traction integrated over the race contacts of one element: imposed slip against the
// coefficient curve, zero-slip points and integration segments, split races, unloaded
// contacts, sliced line contacts, and lubricated contacts in extreme states.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>

#include "lubrication/lubrication.h"
#include "lubrication/rheology.h"
#include "services/mat3.h"
#include "services/numerics.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/revecs.h"
#include "state/setupb1.h"
#include "state/setupd1.h"
#include "state/solutions.h"
#include "state/tracprop.h"
#include "state/vecmats.h"
#include "support/fixture.h"

// Counting allocator: the code under test must allocate nothing once set up.
#include "bench/heap_count.h"

namespace {

// Piecewise-linear coefficient curve (A, B, C, D, cap E), written out independently.
double curve(double a, double b, double c, double d, double e, double s) {
  return std::fmin(e, s <= d ? a + b * s : a + b * d + c * (s - d));
}

// One element with point contacts on the races: every frame the identity unless a test turns
// it, the contact point one length unit from the element centre along the contact normal.
class ContactTraction : public kt::StateTest {
 protected:
  void SetUp() override {
    kt::StateTest::SetUp();
    auto& v = vecmats;
    brggeom.nre = 1;
    brggeom.nrace = 2;
    revecs.ire = 1;
    constants.cvel = constants.slen = 1.0;
    constants.cpres = 1.0;
    m3::identity(v.inerttoiaz.at(1, 1, 1));
    m3::identity(v.retoiaz.at(1, 1, 1));
    for (int k = 1; k <= 4; ++k) {
      m3::identity(v.racetoiaz.at(1, 1, k, 1));
      m3::identity(v.tacs.at(1, 1, k, 1));
      m3::identity(v.inerttorace.at(1, 1, k));
      v.cbs(3, k, 1) = 1.0;
      brggeom.reprrad(k, 1) = 1.0;
      solutions.conwidtha(k, 1) = 0.2;
      solutions.conwidthb(k, 1) = 0.05;
      revecs.radx(k) = 0.5;
      for (int m = 1; m <= 5; ++m) tracprop.reracecoeff(m, k) = coeff[m - 1];
    }
  }
  // The element spins about axis 1 of the contact frame: rolling velocity w/2 (cbc(3) = 1).
  void rolling(double w) { vecmats.reangveli(1, 1) = -w; }
  void call() { keld1(bfor, bmom, rfor, rmom); }
  // Realistic units in SI (1 mm length, 1 m/s velocity, 1 GPa pressure) and a flooded
  // lubricant film on race slot k: steel on steel, the race at 330 K, rolling radius 3 mm.
  static void lubricated(int k) {
    options.kunit = 1;
    constants.slen = 1e-3;
    constants.cpres = 1e9;
    tracprop.kfilm = 2;
    tracprop.strparam = 100.0;
    tracprop.initprop = 0;
    tracprop.initkeld6 = 0;
    revecs.radx(k) = 3.0;
    constants.ererace(k) = 2.0 * 0.91 / 2.08e11;
    constants.rock(k) = 4.6e4;
    opcond.racetemp(k) = 330.0;
  }
  static constexpr double coeff[5] = {0.01, 2.0, 0.1, 0.03, 0.5};
  kel::FArray<double, 3> bfor, bmom;
  kel::FArray<double, 3, 2> rfor, rmom;
};

// With the slide-to-roll ratio imposed every point slips at |ur| s in the rolling direction:
// the tangential force is the curve's coefficient at that slip times the load, at any load,
// and the friction power is that force times the slip speed.
TEST_F(ContactTraction, ImposedSlipFollowsTheCurveAtAnyLoad) {
  rolling(2.0);  // ur = 1
  setupd1.itracout = 1;
  const struct {
    double q, s;
  } cases[] = {{0.3, 0.01}, {5.0, 0.01}, {5.0, 0.02}, {0.7, 0.2}, {40.0, 3.0}};
  for (const auto& c : cases) {
    solutions.conload(1, 1) = c.q;
    solutions.conload(2, 1) = 2.0 * c.q;
    setupd1.storoll = c.s;
    call();
    const double mu = curve(0.01, 2.0, 0.1, 0.03, 0.5, c.s);
    for (int k = 1; k <= 2; ++k) {
      const double q = solutions.conload(k, 1);
      EXPECT_EQ(setupd1.bforcs(3, k), -q);
      EXPECT_NEAR(setupd1.bforcs(2, k) / setupd1.bforcs(3, k), mu, 1e-14) << c.q << " " << c.s;
      EXPECT_EQ(setupd1.bforcs(1, k), 0.0);
      EXPECT_NEAR(solutions.reracetrac(k, 1), mu, 1e-15);
      EXPECT_NEAR(solutions.reracemaxslip(k, 1), c.s, 1e-15);
      EXPECT_NEAR(solutions.rewr(k, 1), q * c.s, 1e-13 * q);
      EXPECT_NEAR(solutions.resv(k, 1), mu * q * c.s, 1e-13 * q);
      EXPECT_EQ(solutions.rollvel(k, 1), 1.0);
      EXPECT_EQ(solutions.shearthinfac(k, 1), 1.0);
    }
    // Identity frames: the element takes both contact forces, each race its own.
    EXPECT_NEAR(bfor(2), -mu * 3.0 * c.q, 1e-13 * c.q);
    EXPECT_NEAR(rfor(2, 1), mu * c.q, 1e-13 * c.q);
    EXPECT_NEAR(rfor(3, 2), 2.0 * c.q, 1e-13 * c.q);
  }
}

TEST_F(ContactTraction, ZeroSlideToRollGivesTheNormalLoadOnly) {
  rolling(2.0);
  setupd1.itracout = 1;
  setupd1.storoll = 0.0;
  solutions.conload(1, 1) = 3.0;
  call();
  EXPECT_EQ(setupd1.bforcs(1, 1), 0.0);
  EXPECT_EQ(setupd1.bforcs(2, 1), 0.0);
  EXPECT_EQ(setupd1.bforcs(3, 1), -3.0);
  EXPECT_EQ(solutions.reracemaxslip(1, 1), 0.0);
  EXPECT_EQ(solutions.reracetrac(1, 1), 0.0);
  EXPECT_EQ(solutions.repv(1, 1), 0.0);
  EXPECT_EQ(solutions.resv(1, 1), 0.0);
  EXPECT_EQ(solutions.rewr(1, 1), 0.0);
}

// The element rolls (ur = 1/2) while the race slides by 1 + eps in the rolling direction:
// the slip along the major axis is z(x) - eps with z = R (sqrt(1 - (a x / R)^2) - 1) the drop of
// the profile, so eps = 0 has its zero at the centre, eps > 0 none and eps < 0 two, at
// +-x* = +-R sqrt(1 - (1 + eps/R)^2) / a.
TEST_F(ContactTraction, ZeroSlipPointsSetTheIntegrationSegments) {
  const double r = 1.0, a = 0.2;
  const struct {
    double eps;
    int roots, points;
  } cases[] = {{0.0, 1, 8}, {0.01, 0, 8}, {-0.005, 2, 12}};
  rolling(1.0);
  solutions.conload(2, 1) = 1.5;
  for (const auto& c : cases) {
    vecmats.racevel(2, 2) = 1.0 + c.eps;
    call();
    EXPECT_EQ(vecmats.kns(2, 1), c.roots) << c.eps;
    EXPECT_EQ(solutions.npoints(2, 1), c.points) << c.eps;
    const double xs = c.roots == 2 ? r * std::sqrt(1.0 - std::pow(1.0 + c.eps / r, 2)) / a : 0.0;
    if (c.roots == 2) {
      EXPECT_NEAR(vecmats.xys(1, 2, 1), -xs, 1e-6);
      EXPECT_NEAR(vecmats.xys(2, 2, 1), xs, 1e-6);
    } else {
      EXPECT_EQ(vecmats.xys(1, 2, 1), 0.0);
      EXPECT_EQ(vecmats.xys(2, 2, 1), 0.0);
    }
    // Every point lies in its segment, four per segment, and slips with the segment's sign.
    const double lim[4] = {-1.0, c.roots == 2 ? -xs : 0.0, c.roots == 2 ? xs : 1.0, 1.0};
    for (int n = 1; n <= c.points; ++n) {
      const int g = (n - 1) / 4;
      const double x = solutions.xcoord(n, 2, 1);
      EXPECT_GT(x, lim[g] - 1e-6) << n;
      EXPECT_LT(x, lim[g + 1] + 1e-6) << n;
      const double dx = a * x;
      EXPECT_NEAR(solutions.conslipdis(n, 2, 1),
                  r * (std::sqrt(1.0 - dx * dx / (r * r)) - 1.0) - c.eps, 1e-9);
    }
    EXPECT_EQ(solutions.conslipdis(c.points + 1, 2, 1), 0.0);
    // The normal component is the load whatever the segments.
    EXPECT_EQ(setupd1.bforcs(3, 2), -1.5);
  }
}

// With the element also spinning at w3 about the normal the slip along the major axis is
// w3 dx + z(dx) - eps: both zeros may lie on one side of the centre. They solve
// R sqrt(1 - (dx/R)^2) = R + eps - w3 dx, a quadratic in dx. Both are found wherever they lie,
// and the traction does not jump as one of them passes the centre (with the other zero left
// out, a segment spans a sign change of the slip and the force changed sign there).
TEST_F(ContactTraction, ZeroSlipPointsOnOneSideOfTheCentre) {
  const double r = 1.0, a = 0.2, w3 = 0.08;
  auto zeros = [&](double eps, double* x) {
    const double c = r + eps, qa = 1.0 + w3 * w3, qb = -2.0 * w3 * c, qc = c * c - r * r;
    const double dsc = std::sqrt(qb * qb - 4.0 * qa * qc);
    x[0] = (-qb - dsc) / (2.0 * qa) / a;
    x[1] = (-qb + dsc) / (2.0 * qa) / a;
  };
  rolling(1.0);
  vecmats.reangveli(3, 1) = w3;
  solutions.conload(2, 1) = 1.5;
  const double cases[] = {0.0014, 0.0008, 1e-7, -1e-7, -0.0005};
  double x[2];
  for (double eps : cases) {
    vecmats.racevel(2, 2) = 1.0 + eps;
    call();
    zeros(eps, x);
    ASSERT_GT(x[1], 0.5);
    EXPECT_EQ(vecmats.kns(2, 1), 2) << eps;
    EXPECT_EQ(solutions.npoints(2, 1), 12) << eps;
    EXPECT_NEAR(vecmats.xys(1, 2, 1), x[0], 1e-6) << eps;
    EXPECT_NEAR(vecmats.xys(2, 2, 1), x[1], 1e-6) << eps;
  }
  // A zero through the centre: the force moves with it by the order of eps.
  double f[2][3];
  for (int side = 0; side < 2; ++side) {
    vecmats.racevel(2, 2) = 1.0 + (side == 0 ? 1e-7 : -1e-7);
    call();
    for (int c = 0; c < 3; ++c) f[side][c] = setupd1.bforcs(c + 1, 2);
  }
  EXPECT_GT(std::fabs(f[0][1]), 1e-3);
  for (int c = 0; c < 2; ++c) EXPECT_NEAR(f[0][c], f[1][c], 1e-5) << c;
}

// Past the tangency the slip keeps one sign along the axis and there is no zero-slip point,
// however close the slip comes to zero: the Newton steps of the root search wander about the
// maximum there and their last iterate is no zero. A slip with two zeros has both. The
// number of zeros follows the discriminant of the quadrature of the previous test.
TEST_F(ContactTraction, NoZeroSlipPointWhereTheSlipKeepsItsSign) {
  const double r = 1.0, w3 = 0.08;
  rolling(1.0);
  vecmats.reangveli(3, 1) = w3;
  solutions.conload(2, 1) = 1.5;
  int checked = 0;
  for (int m = 0; m <= 200; ++m) {
    const double eps = 0.0030 + 1e-6 * m;
    const double c = r + eps, qa = 1.0 + w3 * w3, qb = -2.0 * w3 * c, qc = c * c - r * r;
    const double dsc = qb * qb - 4.0 * qa * qc;
    if (std::fabs(dsc) < 1e-12) continue;  // too close to the tangency to tell
    vecmats.racevel(2, 2) = 1.0 + eps;
    call();
    EXPECT_EQ(vecmats.kns(2, 1), dsc > 0.0 ? 2 : 0) << eps;
    ++checked;
  }
  EXPECT_GT(checked, 150);
}

// The same spinning element where the slip only comes close to zero: its largest value along
// the major axis, sqrt(1 + w3^2) - 1 - eps at dx = w3 / sqrt(1 + w3^2), lies a little below or
// above zero. Below it the slip has no zero and the contact is one stretch of the same sign;
// the root finder's Newton steps there circle the top of the slip, and their last iterate is
// not a zero-slip point. Above it two zeros lie close to the top, and the traction moves
// continuously as they close in and vanish.
TEST_F(ContactTraction, SlipThatComesCloseToZeroWithoutCrossingIt) {
  const double r = 1.0, a = 0.2, w3 = 0.08;
  const double top = std::sqrt(1.0 + w3 * w3) - 1.0;  // eps at which the two zeros meet
  rolling(1.0);
  vecmats.reangveli(3, 1) = w3;
  solutions.conload(2, 1) = 1.5;
  auto at = [&](double eps) {
    vecmats.racevel(2, 2) = 1.0 + eps;
    call();
  };
  const double gaps[] = {-1e-4, -1e-6, -1e-8, 1e-8, 1e-6, 1e-5, 1e-4, 1e-3};
  for (double g : gaps) {
    const double eps = top + g;
    at(eps);
    // Zeros of w3 dx + R sqrt(1 - (dx/R)^2) - R - eps, a quadratic in dx.
    const double c = r + eps, qa = 1.0 + w3 * w3, qb = -2.0 * w3 * c, qc = c * c - r * r;
    const double dsc = qb * qb - 4.0 * qa * qc;
    if (g > 0.0) {
      EXPECT_EQ(vecmats.kns(2, 1), 0) << g;
      EXPECT_EQ(solutions.npoints(2, 1), 8) << g;
      for (int n = 1; n <= 8; ++n) EXPECT_LT(solutions.conslipdis(n, 2, 1), 0.0) << g << " " << n;
      continue;
    }
    ASSERT_GT(dsc, 0.0);
    EXPECT_EQ(vecmats.kns(2, 1), 2) << g;
    // Close to the double zero its place is known to the root finder's step test only.
    const double tol = g < -1e-6 ? 1e-6 : 1e-4;
    EXPECT_NEAR(vecmats.xys(1, 2, 1), (-qb - std::sqrt(dsc)) / (2.0 * qa) / a, tol) << g;
    EXPECT_NEAR(vecmats.xys(2, 2, 1), (-qb + std::sqrt(dsc)) / (2.0 * qa) / a, tol) << g;
  }
  // Through the meeting point of the zeros the force moves by the order of the change of eps
  // (the segment between them holds nothing as they meet).
  double f[2][3];
  for (int side = 0; side < 2; ++side) {
    at(top + (side == 0 ? -1e-9 : 1e-9));
    for (int k = 0; k < 3; ++k) f[side][k] = setupd1.bforcs(k + 1, 2);
  }
  EXPECT_GT(std::fabs(f[0][1]), 1e-3);
  for (int k = 0; k < 2; ++k) EXPECT_NEAR(f[0][k], f[1][k], 1e-5) << k;
}

// The zero-slip points the traction takes are those the root finder finds on the slip of the
// contact (keld2), bracketed by a fine scan of its signs along the major axis: as many, and
// each within the root finder's step test, over random states of rolling, spin about the
// normal and centre slip, on profiles that drop away, rise or stay straight along the axis.
TEST_F(ContactTraction, ZeroSlipPointsAreTheRootFindersZerosOfTheSlip) {
  std::srand(41);
  auto uniform = [](double lo, double hi) {
    return lo + (hi - lo) * (std::rand() / (RAND_MAX + 1.0));
  };
  solutions.conload(2, 1) = 1.5;
  const double radii[] = {1.0, 0.4, 3.0, -2.0, 0.0};
  int compared = 0, pairs = 0;
  for (double r : radii) {
    brggeom.reprrad(2, 1) = r;
    for (int m = 0; m < 400; ++m) {
      rolling(uniform(0.5, 2.0));
      vecmats.reangveli(3, 1) = uniform(-0.25, 0.25);
      vecmats.racevel(2, 2) = 0.0;
      call();
      double x0 = 0.0;
      vecmats.racevel(2, 2) = keld2(x0) + uniform(-0.03, 0.03);
      call();
      const int kns = vecmats.kns(2, 1);
      const double found[2] = {vecmats.xys(1, 2, 1), vecmats.xys(2, 2, 1)};
      // Sign changes of the slip on a grid of 2000 intervals; a state whose zeros the grid
      // cannot part (two within one interval, or one at a grid point) proves nothing.
      constexpr int ng = 2000;
      double zeros[2];
      int nz = 0;
      bool clear = true;
      double xl = -1.0, fl = keld2(xl);
      for (int g = 1; g <= ng; ++g) {
        double xr = -1.0 + 2.0 * g / ng;
        const double fr = keld2(xr);
        if (fl == 0.0 || (fl > 0.0) != (fr > 0.0)) {
          if (fl == 0.0 || nz == 2) {
            clear = false;
            break;
          }
          double x = xl - (xr - xl) * fl / (fr - fl), a = xl, b = xr;
          int ier = 0;
          kelg3(x, a, b, keld2, ier);
          ASSERT_EQ(ier, 0);
          zeros[nz++] = x;
        }
        xl = xr;
        fl = fr;
      }
      if (!clear || (nz == 2 && zeros[1] - zeros[0] < 0.01)) continue;
      ASSERT_EQ(kns, nz) << r << " " << m;
      for (int z = 0; z < nz; ++z)
        EXPECT_NEAR(found[z], zeros[z], 1e-6 * (1.0 + std::fabs(zeros[z]))) << r << " " << m;
      compared += nz;
      pairs += nz == 2;
    }
  }
  EXPECT_GT(compared, 1000);
  EXPECT_GT(pairs, 100);
}

// Action and reaction: the race takes the opposite of the element's force, and the moments
// about the two centres differ by the moment of that force about the line between them,
// M_race + M_element + (element centre - race centre) x F_element = 0, point by point and so in
// the sums, whatever the slip (rolling, across the contact, with or without zero-slip points)
// and wherever the race centre lies.
TEST_F(ContactTraction, MomentsAboutBothCentresBalance) {
  const struct {
    double v1, v2;
  } slips[] = {{0.0, 0.995}, {0.003, 0.995}, {-0.02, 1.01}, {0.01, 0.97}};
  rolling(1.0);
  solutions.conload(2, 1) = 1.5;
  const double cb[3] = {0.01, 0.02, 1.0}, cr[3] = {0.2, -0.1, -3.0};
  for (int c = 1; c <= 3; ++c) {
    vecmats.cbs(c, 2, 1) = cb[c - 1];
    vecmats.crs(c, 2, 1) = cr[c - 1];
  }
  m3::r1(std::sin(0.3), std::cos(0.3), vecmats.tacs.at(1, 1, 2, 1));
  for (const auto& v : slips) {
    vecmats.racevel(1, 2) = v.v1;
    vecmats.racevel(2, 2) = v.v2;
    call();
    // Race centre from the element centre, cb - cr in the contact frame, in azimuth axes.
    const double dc[3] = {cb[0] - cr[0], cb[1] - cr[1], cb[2] - cr[2]};
    double d[3];
    m3::mtv(vecmats.tacs.at(1, 1, 2, 1), dc, d);
    const double f[3] = {bfor(1), bfor(2), bfor(3)};
    const double dxf[3] = {d[1] * f[2] - d[2] * f[1], d[2] * f[0] - d[0] * f[2],
                           d[0] * f[1] - d[1] * f[0]};
    EXPECT_GT(std::hypot(setupd1.bforcs(1, 2), setupd1.bforcs(2, 2)), 1e-3) << v.v1 << " " << v.v2;
    for (int c = 1; c <= 3; ++c) {
      EXPECT_NEAR(rfor(c, 2), -bfor(c), 1e-15) << c;
      EXPECT_NEAR(rmom(c, 2) + bmom(c) - dxf[c - 1], 0.0, 1e-14) << c << " " << v.v1 << " " << v.v2;
    }
  }
}

// Split races: slots 3 and 4 act on races 1 and 2 together with slots 1 and 2, each through
// its own contact frame; the element takes all four.
TEST_F(ContactTraction, SplitRacesAddIntoTheirRace) {
  brggeom.nrace = 4;
  rolling(2.0);
  setupd1.itracout = 1;
  setupd1.storoll = 0.02;
  const double ang[5] = {0, 0.3, 2.9, -0.4, 3.5};
  for (int k = 1; k <= 4; ++k) {
    solutions.conload(k, 1) = 1.0 + k;
    m3::r1(std::sin(ang[k]), std::cos(ang[k]), vecmats.tacs.at(1, 1, k, 1));
  }
  call();
  double f[5][3];
  for (int k = 1; k <= 4; ++k) {
    double fc[3] = {setupd1.bforcs(1, k), setupd1.bforcs(2, k), setupd1.bforcs(3, k)};
    m3::mtv(vecmats.tacs.at(1, 1, k, 1), fc, f[k]);
    EXPECT_EQ(fc[2], -(1.0 + k));
    EXPECT_NEAR(fc[1] / fc[2], curve(0.01, 2.0, 0.1, 0.03, 0.5, 0.02), 1e-14);
  }
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(rfor(c + 1, 1), -(f[1][c] + f[3][c]), 1e-14) << c;
    EXPECT_NEAR(rfor(c + 1, 2), -(f[2][c] + f[4][c]), 1e-14) << c;
    EXPECT_NEAR(bfor(c + 1), f[1][c] + f[2][c] + f[3][c] + f[4][c], 1e-14) << c;
    EXPECT_EQ(setupb1.rfors(c + 1, 1, 1), rfor(c + 1, 1));
  }
}

// An unloaded contact reports no traction, slip, film, temperature or distribution, whatever
// an earlier evaluation left: a contact that carries nothing shows nothing. Its spin/roll,
// rolling velocity and temperature rise are cleared too, where keeping them would report a
// rolling, heated contact that is no longer there; nothing computes with them.
TEST_F(ContactTraction, UnloadedContactClearsEveryResult) {
  auto& s = solutions;
  for (int k = 1; k <= 2; ++k) {
    s.repv(k, 1) = s.filmtemp(k, 1) = s.filmthk(k, 1) = s.filmmodfac(k, 1) = 7.0;
    s.reracemaxslip(k, 1) = s.reracetrac(k, 1) = s.rewr(k, 1) = s.resv(k, 1) = 7.0;
    s.repvx(1, k, 1) = s.repvx(2, k, 1) = 7.0;
    s.spintoroll(k, 1) = s.rollvel(k, 1) = s.contempr(k, 1) = s.shearthinfac(k, 1) = 7.0;
    s.npoints(k, 1) = 12;
    vecmats.kns(k, 1) = 2;
    vecmats.xys(1, k, 1) = vecmats.xys(2, k, 1) = 0.5;
    for (int n = 1; n <= 30; ++n)
      s.conslipdis(n, k, 1) = s.contracdis(n, k, 1) = s.xcoord(n, k, 1) = 7.0;
  }
  rolling(2.0);
  vecmats.racevel(2, 1) = 0.3;
  call();
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(bfor(c), 0.0);
  for (int k = 1; k <= 2; ++k) {
    for (double v : {s.repv(k, 1), s.filmtemp(k, 1), s.filmthk(k, 1), s.filmmodfac(k, 1),
                     s.reracemaxslip(k, 1), s.reracetrac(k, 1), s.rewr(k, 1), s.resv(k, 1),
                     s.repvx(1, k, 1), s.repvx(2, k, 1), s.spintoroll(k, 1), s.rollvel(k, 1),
                     s.contempr(k, 1), vecmats.xys(1, k, 1), vecmats.xys(2, k, 1)})
      EXPECT_EQ(v, 0.0) << k;
    EXPECT_EQ(s.shearthinfac(k, 1), 1.0);  // no thinning where nothing is sheared
    EXPECT_EQ(s.npoints(k, 1), 0);
    EXPECT_EQ(vecmats.kns(k, 1), 0);
    for (int n = 1; n <= 30; ++n) {
      EXPECT_EQ(s.conslipdis(n, k, 1), 0.0);
      EXPECT_EQ(s.contracdis(n, k, 1), 0.0);
      EXPECT_EQ(s.xcoord(n, k, 1), 0.0);
    }
  }
}

// --- Sliced line contact ------------------------------------------------------------------

// A roller on race 2: twelve slices of the 12-point rule along a loaded length 2a, loads per
// unit length wn and half widths bn, all slice frames the contact frame.
class LineTraction : public ContactTraction {
 protected:
  void SetUp() override {
    ContactTraction::SetUp();
    static const double x12[6] = {0.1252334085114689, 0.3678314989981802, 0.5873179542866175,
                                  0.7699026741943047, 0.9041172563704749, 0.9815606342467192};
    static const double w12[6] = {0.2491470458134028, 0.2334925365383548, 0.2031674267230659,
                                  0.1600783285433462, 0.1069393259953184, 0.0471753363865118};
    auto& rv = revecs;
    rv.ngrid = 12;
    rv.ngm = 13;
    brggeom.kcontype(2, 1) = 1;
    solutions.conwidtha(2, 1) = a;
    solutions.conwidthb(2, 1) = 0.02;
    m3::identity(rv.tbrs.at(1, 1, 2));
    for (int n = 1; n <= 13; ++n) {
      const int m = n <= 6 ? 6 - n : n - 7;
      const double x = n == 13 ? 0.0 : (n <= 6 ? -x12[m] : x12[m]);
      if (n <= 12) rv.wgl(n) = w12[m];
      rv.asc(1, n, 2) = 1.0;
      rv.asc(2, n, 2) = 0.0;
      rv.cbsl(1, n, 2) = a * x;
      rv.cbsl(3, n, 2) = 1.0;
      rv.crsl(1, n, 2) = a * x;
      rv.crsl(3, n, 2) = -3.0;
      solutions.conloaddis(n, 2, 1) = 2.0 + x;
      solutions.conwidthdis(n, 2, 1) = 0.02;
    }
    vecmats.reangvel(1, 1) = -2.0;  // rolling velocity 1, in element axes for a line contact
  }
  double load() const {
    double q = 0.0;
    for (int n = 1; n <= 12; ++n) q += revecs.wgl(n) * a * solutions.conloaddis(n, 2, 1);
    return q;
  }
  static constexpr double a = 0.6;
};

TEST_F(LineTraction, NormalForceIsTheIntegratedSliceLoad) {
  vecmats.reangvel(1, 1) = 0.0;  // roller and race at rest: nothing slips
  solutions.conload(2, 1) = load();
  call();
  EXPECT_NEAR(bfor(3), -load(), 1e-14);
  EXPECT_EQ(bfor(2), 0.0);
  EXPECT_EQ(solutions.resv(2, 1), 0.0);
  EXPECT_EQ(solutions.rewr(2, 1), 0.0);
  // The load grows along the roller: its moment tilts the roller, whether or not it slips.
  double mexp = 0.0;
  for (int n = 1; n <= 12; ++n)
    mexp += revecs.wgl(n) * a * solutions.conloaddis(n, 2, 1) * revecs.cbsl(1, n, 2);
  EXPECT_NEAR(bmom(2), mexp, 1e-14);
  EXPECT_GT(mexp, 0.0);
}

// Imposed slip: each slice carries the curve's coefficient times its load; a slice without
// load (0/0 pressure) carries nothing and leaves every result finite.
TEST_F(LineTraction, ImposedSlipAndAnUnloadedSlice) {
  setupd1.itracout = 1;
  setupd1.storoll = 0.02;
  solutions.conloaddis(4, 2, 1) = 0.0;
  solutions.conwidthdis(4, 2, 1) = 0.0;
  solutions.conload(2, 1) = load();
  call();
  const double mu = curve(0.01, 2.0, 0.1, 0.03, 0.5, 0.02);
  EXPECT_NEAR(bfor(2), -mu * load(), 1e-13);
  EXPECT_NEAR(setupd1.bforcs(2, 2) / setupd1.bforcs(3, 2), mu, 1e-13);
  EXPECT_NEAR(solutions.resv(2, 1), mu * load() * 0.02, 1e-13);
  EXPECT_EQ(solutions.contracdis(4, 2, 1), 0.0);
  EXPECT_NEAR(solutions.contracdis(5, 2, 1), mu, 1e-15);
  for (int c = 1; c <= 3; ++c) EXPECT_TRUE(std::isfinite(bfor(c)) && std::isfinite(bmom(c)));
  EXPECT_TRUE(std::isfinite(solutions.contempr(2, 1)));
}

// Slices alike: the mean flash-temperature rise over the contact length is the rise of one
// slice, heat flux mu p v over a strip of half width b moving at the rolling speed, whatever
// the length.
TEST_F(LineTraction, UniformSlicesGiveTheirOwnTemperatureRise) {
  setupd1.itracout = 1;
  setupd1.storoll = 0.02;
  constants.rock(2) = 2.0;
  for (double len : {0.3, 0.6, 1.1}) {
    solutions.conwidtha(2, 1) = len;
    for (int n = 1; n <= 13; ++n) solutions.conloaddis(n, 2, 1) = 2.5;
    solutions.conload(2, 1) = 2.5 * 2.0 * len;
    call();
    const double mu = curve(0.01, 2.0, 0.1, 0.03, 0.5, 0.02);
    const double p = 2.0 * 2.5 / (M_PI * 0.02), v = 0.02;  // |ur| = 1
    const double f = tracprop.dimlessdt;                   // the flash factor of the first call
    EXPECT_GT(f, 0.0);
    EXPECT_NEAR(solutions.contempr(2, 1), f * mu * p * v * std::sqrt(0.02 / 1.0) / 2.0, 1e-12)
        << len;
    EXPECT_EQ(solutions.filmtemp(2, 1), 0.0);  // the curve gives no film temperature
  }
}

// The spin-to-roll ratio is that of the last slice, the rolling velocity that of the middle of
// the contact: a race turning about (1, 0.5, 0) seen from slice 12 turned by 0.3 about axis 1
// spins at -0.5 sin(0.3) per unit roll; the middle has no spin.
TEST_F(LineTraction, SpinOfTheLastSliceRollingOfTheMiddle) {
  vecmats.reangvel(1, 1) = 0.0;
  vecmats.raceangvel(1, 2) = 1.0;
  vecmats.raceangvel(2, 2) = 0.5;
  vecmats.crs(1, 2, 1) = 0.4;
  vecmats.crs(3, 2, 1) = -3.0;
  revecs.asc(1, 12, 2) = std::cos(0.3);
  revecs.asc(2, 12, 2) = std::sin(0.3);
  solutions.conload(2, 1) = load();
  call();
  EXPECT_NEAR(solutions.spintoroll(2, 1), -0.5 * std::sin(0.3), 1e-15);
  // Middle frame: race surface at the contact centre 0.4 e1 - 3 e3 moves at 3 in direction 2.
  EXPECT_NEAR(solutions.rollvel(2, 1), 1.5, 1e-15);
}

// Under a film-integral law each slipping, loaded slice takes its own film integral: its
// traction is that of keld6 at the slice's pressure, half width and slip, whatever the film
// integrals of the other slices (they are stepped two at a time).
TEST_F(LineTraction, EachSliceTakesItsOwnFilmIntegral) {
  lubricated(2);
  tracprop.ktrac = 13;
  setupd1.itracout = 1;
  vecmats.reangvel(1, 1) = -20.0;
  for (int n = 1; n <= 13; ++n) solutions.conloaddis(n, 2, 1) = 0.02 + 0.01 * n;
  solutions.conloaddis(4, 2, 1) = 0.0;  // an unloaded slice among them
  solutions.conload(2, 1) = load();
  const auto& cn = constants;
  for (double ratio : {0.02, 0.3}) {
    setupd1.storoll = ratio;
    call();
    ASSERT_GT(setupd1.h, 0.0);
    int taken = 0;
    for (int n = 1; n <= 12; ++n) {
      const double wn = solutions.conloaddis(n, 2, 1), bn = solutions.conwidthdis(n, 2, 1);
      if (!(wn > 0.0)) {
        EXPECT_EQ(solutions.contracdis(n, 2, 1), 0.0);
        continue;
      }
      keld6::Point pt;
      pt.p = 2.0 * cn.cpres * wn / (cn.pi * bn);
      pt.w = cn.slen * bn;
      pt.t0 = 330.0;
      pt.uroll = setupd1.uroll;
      pt.h = setupd1.h;
      pt.usx = cn.cvel * solutions.conslipdis(n, 2, 1);
      pt.usy = 0.0;
      keld6::keld6(pt);
      EXPECT_NE(pt.mux, 0.0);
      EXPECT_EQ(solutions.contracdis(n, 2, 1), pt.mux) << ratio << " slice " << n;
      ++taken;
    }
    EXPECT_EQ(taken, 11);
  }
}

// --- Lubricated contacts ------------------------------------------------------------------

// A ball contact of realistic size in SI units, lubricated (the lubricant of the case's code).
class LubricatedContact : public ContactTraction {
 protected:
  void SetUp() override {
    ContactTraction::SetUp();
    lubricated(1);
    solutions.conwidtha(1, 1) = 0.5;
    solutions.conwidthb(1, 1) = 0.1;
    solutions.conload(1, 1) = 2.0 * M_PI * 0.05 / 3.0;  // peak pressure 1 GPa
    brggeom.reprrad(1, 1) = 1e6;  // a nearly flat profile: the slip hardly varies along the contact
    vecmats.crs(3, 1, 1) = -1.0;
  }
};

// Each law, rolling with sliding, at rest, and sliding without rolling: finite forces, the
// traction on the element against its slip, and no traction from a film that is not there
// (the curve takes over where the film vanishes).
TEST_F(LubricatedContact, EveryLawInExtremeStatesIsFiniteAndOpposesTheSlip) {
  const struct {
    double roll, slide;
  } states[] = {{10.0, 0.5}, {10.0, -3.0}, {0.0, 0.0}, {0.0, 1.0}, {1e-9, 0.2}};
  for (int code : {1, 8, 13, 18}) {
    for (const auto& st : states) {
      tracprop.ktrac = code;
      tracprop.initprop = 0;
      tracprop.initkeld6 = 0;
      setupd1.initd1 = 0;
      // Element surface at roll + slide/2, race surface at roll - slide/2 (rolling direction).
      vecmats.reangveli(1, 1) = -(st.roll + st.slide / 2.0);
      vecmats.raceangvel(1, 1) = st.roll - st.slide / 2.0;
      call();
      const double f2 = setupd1.bforcs(2, 1), f3 = setupd1.bforcs(3, 1);
      const double slip = solutions.conslipdis(1, 1, 1);
      for (int c = 1; c <= 3; ++c)
        ASSERT_TRUE(std::isfinite(bfor(c)) && std::isfinite(bmom(c))) << code;
      ASSERT_TRUE(std::isfinite(solutions.contempr(1, 1)) &&
                  std::isfinite(solutions.filmtemp(1, 1)));
      EXPECT_EQ(f3, -solutions.conload(1, 1));
      EXPECT_NEAR(slip, st.slide, 1e-5 * (1.0 + st.roll));
      EXPECT_NEAR(solutions.rollvel(1, 1), st.roll, 1e-12);
      if (st.slide != 0.0) {
        EXPECT_LT(f2 * st.slide, 0.0) << code << " " << st.roll;
        if (st.roll == 0.0 || st.roll > 1.0) {
          EXPECT_LE(std::fabs(f2), -f3 * 0.5) << code;
        }
      } else {
        EXPECT_EQ(f2, 0.0);
      }
      if (st.roll == 0.0) {
        EXPECT_EQ(solutions.filmthk(1, 1), 0.0);  // at rest there is no film
        if (st.slide != 0.0) {
          EXPECT_NEAR(f2 / f3, curve(0.01, 2.0, 0.1, 0.03, 0.5, std::fabs(st.slide)), 1e-12);
        }
      } else if (st.roll > 1.0) {
        EXPECT_GT(solutions.filmthk(1, 1), 0.0);
      }
    }
  }
}

// A film thinner than the slot's critical film leaves the contact to the coefficient curve,
// the film still reported; the default user law gives no traction.
TEST_F(LubricatedContact, ThinFilmFallsBackToTheCurveAndTheDefaultUserLawToNone) {
  vecmats.reangveli(1, 1) = -10.25;  // rolling at 10 with a slide of 0.5
  vecmats.raceangvel(1, 1) = 9.75;
  const double mu = curve(0.01, 2.0, 0.1, 0.03, 0.5, 0.5);
  const struct {
    int code;
    double critical, ratio;
    bool film;
  } cases[] = {{13, 1.0, mu, true}, {1, 1.0, mu, true}, {-1, 0.0, 0.0, false}};
  for (const auto& c : cases) {
    tracprop.ktrac = c.code;
    tracprop.initprop = 0;
    tracprop.reracefilm(1) = c.critical;
    call();
    EXPECT_NEAR(setupd1.bforcs(2, 1) / setupd1.bforcs(3, 1), c.ratio, 2e-5) << c.code;
    EXPECT_EQ(solutions.filmthk(1, 1) > 0.0, c.film) << c.code;
    EXPECT_EQ(setupd1.bforcs(3, 1), -solutions.conload(1, 1));
    if (!c.film) {
      EXPECT_EQ(solutions.contempr(1, 1), 0.0);
    }
  }
}

// After the first call (lubricant loaded, factors set up) a contact's traction allocates
// nothing, by any law.
TEST_F(LubricatedContact, TractionAllocatesNothing) {
  vecmats.reangveli(1, 1) = -10.25;
  vecmats.raceangvel(1, 1) = 9.75;
  for (int code : {0, 1, 8, 13, 18}) {
    tracprop.ktrac = code;
    tracprop.initprop = 0;
    tracprop.initkeld6 = 0;
    setupd1.initd1 = 0;
    call();
    const long before = allocations;
    for (int n = 0; n < 20; ++n) call();
    EXPECT_EQ(allocations - before, 0) << code;
    EXPECT_NE(setupd1.bforcs(2, 1), 0.0) << code;
  }
}

}  // namespace
