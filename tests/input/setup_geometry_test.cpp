// Set-up after input for every bearing type: reference line, no-load positions, equation
// count, symmetry of the quasi-static problem, split races, and the SI/inch-pound identity.
#include <gtest/gtest.h>

#include <cmath>

#include "input/setup_support.h"
#include "io/format.h"
#include "state/revecs.h"
#include "state/setupa4.h"
#include "state/vecmats.h"

namespace {

using kts::si;

// Builds small bearings in the global state records, runs the set-up on them and compares what it
// leaves there with closed-form geometry. Each test calls a bearing builder, then the load, then
// any direct edits, and last run_setup, which reads them all. Lengths go in as metres and come out
// divided by constants.slen, so results are multiplied by slen before they are compared with an
// input. The records outlive a run, so a test with several cases calls reset_state before building
// the next bearing.
class Setup : public kt::DirTest {};

TEST_F(Setup, BallReferenceLineIsHalfTheFreeEndPlay) {
  kts::ball(si());
  kts::load(0, 1, 1, 2000.0, 0.0, 0.0);
  // Taken before the set-up, while bredia is still in metres. With both groove factors at 0.52 the
  // groove centres lie 0.04 ball diameters apart at contact.
  const double endplay = brggeom.freeendplay, a = (0.52 + 0.52 - 1.0) * brggeom.bredia;
  const double alpha = brggeom.freeconang * kts::kDeg;
  kts::run_setup();
  const double slen = constants.slen;
  EXPECT_NEAR(setupa4.racerefpos(1) * slen, endplay / 2.0, 1e-12 * endplay);
  // The same position reached from the contact angle: the axial part of the centre distance is a
  // sin(alpha), which has to equal half the end play.
  EXPECT_NEAR(setupa4.racerefpos(1) * slen, a * std::sin(alpha), 1e-12 * endplay);
  EXPECT_EQ(setupa4.racerefpos(2), 0.0);
  fio::close(3);
  const auto lines = kt::read_lines("PRINT.txt");
  // A fatal check, because lines[1] below would read past the end of a shorter report.
  ASSERT_GE(lines.size(), 2u);
  const std::string want = std::string(14, ' ') +
                           "RACE REFERENCE POSITION:" + std::string(21, ' ') +
                           "AXIAL =" + fmt::es(setupa4.racerefpos(1) * slen, 13, 5) + "  (m)" +
                           std::string(8, ' ') + "RADIAL =" + fmt::es(0.0, 13, 5) + "  (m)";
  EXPECT_EQ(lines[1], want);
}

TEST_F(Setup, BallsSitOnTheLineJoiningTheGrooveCentres) {
  kts::ball(si());
  kts::load(0, 1, 1, 2000.0, 0.0, 0.0);
  kts::run_setup();
  const auto& g = brggeom;
  for (int i = 1; i <= g.nre; ++i) {
    // Outer groove centre at (0, R1), inner one moved by the race offset.
    const double ox = g.racecurcen(1, 1), orad = g.racecurcen(2, 1);
    const double ix = g.racecurcen(1, 2) + vecmats.racegc(1, 2), irad = g.racecurcen(2, 2);
    const double bx = vecmats.regc(1, i), br = vecmats.regc(2, i);
    // Twice the area of the triangle formed by the two groove centres and the ball centre; zero
    // means the three lie on one line.
    const double cross = (ix - ox) * (br - orad) - (irad - orad) * (bx - ox);
    EXPECT_NEAR(cross, 0.0, 1e-12) << i;
    // A ball touches a groove when their centres are groove radius less ball radius apart.
    // Together with the next check this puts the ball in contact with both races and leaves no
    // play.
    EXPECT_NEAR(std::hypot(bx - ox, br - orad), g.racecurrad(1) - g.rerad(i), 1e-12) << i;
    EXPECT_NEAR(std::hypot(bx - ix, br - irad), g.racecurrad(2) - g.rerad(i), 1e-12) << i;
    // Element 1 sits at azimuth zero and the rest follow at equal steps; with 10 balls, element 4
    // is at 0.6 pi.
    EXPECT_NEAR(vecmats.regc(3, i), (i - 1) * 2.0 * kts::kPi / g.nre, 1e-14);
  }
  EXPECT_EQ(setupa4.renoloadpos(1), vecmats.regc(1, 1));
  EXPECT_EQ(setupa4.rerefpos(2), vecmats.regc(2, 1));
}

TEST_F(Setup, EquationCountWithAndWithoutCage) {
  kts::ball(si());
  kts::load(0, 1, 1, 2000.0, 0.0, 0.0);
  kts::run_setup();
  // Twelve equations for each ball plus 25: 12 * 10 + 25 = 145. The cage below counts as one more
  // body and gives 157.
  EXPECT_EQ(genvecs.neqns, 145);
  EXPECT_EQ(brggeom.nte, 12);
  reset_state();
  kts::ball(si());
  kts::cage(si(), 0);
  kts::load(0, 1, 1, 2000.0, 0.0, 0.0);
  kts::run_setup();
  EXPECT_EQ(genvecs.neqns, 157);
  EXPECT_EQ(brggeom.nte, 13);
  // With one segment the azimuths follow the pockets.
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(vecmats.regc(3, i), brggeom.pocang(1, i, 1));
}

TEST_F(Setup, AxiallyLoadedBallBearingSharesElementOne) {
  kts::ball(si(), 9);
  kts::load(0, 1, 1, 2000.0, 0.0, 0.0);
  kts::run_setup();
  // Under a purely axial load all balls carry the same, so only element 1 is solved; sx counts it
  // nine times in the sums and njb sends the others to its result.
  EXPECT_EQ(setupa4.ib, 1);
  EXPECT_EQ(setupa4.sx(1), 9.0);
  for (int i = 2; i <= 9; ++i) EXPECT_EQ(setupa4.njb(i), 1);
}

TEST_F(Setup, RadiallyLoadedBallBearingIsMirrorSymmetric) {
  struct Case {
    int nre, ib;
    std::vector<int> njb;
    std::vector<double> sx;
  };
  // Element i mirrors element nre + 2 - i about the load line. With 9 balls, 6 to 9 copy 5 to 2,
  // and the weights of the solved ones add up to 1 + 4 * 2 = 9. With 10 balls, element 6 lies on
  // the load line opposite element 1 and keeps weight 1.
  const Case cases[] = {{9, 5, {0, 0, 0, 0, 0, 5, 4, 3, 2}, {1, 2, 2, 2, 2, 1, 1, 1, 1}},
                        {10, 6, {0, 0, 0, 0, 0, 0, 5, 4, 3, 2}, {1, 2, 2, 2, 2, 1, 1, 1, 1, 1}},
                        {1, 1, {0}, {1}}};
  for (const auto& c : cases) {
    reset_state();
    kts::ball(si(), c.nre);
    kts::load(1, 1, 0, 0.0, 0.0, 3000.0);
    kts::run_setup();
    fio::close(3);
    EXPECT_EQ(setupa4.ib, c.ib) << c.nre;
    for (int i = 1; i <= c.nre; ++i) {
      EXPECT_EQ(setupa4.njb(i), c.njb[i - 1]) << c.nre << " " << i;
      EXPECT_EQ(setupa4.sx(i), c.sx[i - 1]) << c.nre << " " << i;
    }
  }
  // A restart never uses symmetry.
  reset_state();
  kts::ball(si(), 10);
  kts::load(0, 1, 1, 2000.0, 0.0, 0.0);
  // Without this option an axial load like this one reduces the problem to a single element, so ib
  // = 10 shows that the option switches symmetry off.
  options.kicopt = 1;
  kts::run_setup();
  EXPECT_EQ(setupa4.ib, 10);
  EXPECT_EQ(setupa4.sx(1), 1.0);
}

// Every branch of the load direction moves the loaded (inner) race towards its load.
TEST_F(Setup, LoadDirectionMovesTheInnerRaceTowardsItsLoad) {
  struct Case {
    // 1 holds the race at a prescribed displacement in that direction, 0 leaves it free to follow
    // the load.
    int ky, kz;
    double fy, fz;
  };
  const Case cases[] = {{0, 0, 300.0, -400.0}, {0, 0, -500.0, 0.0}, {0, 1, 500.0, 0.0},
                        {0, 1, -500.0, 0.0},   {1, 0, 0.0, 500.0},  {1, 0, 0.0, -500.0}};
  for (const auto& c : cases) {
    reset_state();
    kts::ball(si());
    kts::load(1, c.ky, c.kz, 0.0, c.fy, c.fz);
    kts::run_setup();
    fio::close(3);
    const double y = vecmats.racegc(2, 2), z = vecmats.racegc(3, 2);
    const double f = std::hypot(c.fy, c.fz), r = std::hypot(y, z);
    // Must stop the test here: a race that did not move would make the next check divide by zero.
    ASSERT_GT(r, 0.0) << c.fy << " " << c.fz;
    // The cosine of the angle between offset and load; 1 means the same direction, while a sign
    // error in either component would give less.
    EXPECT_NEAR((y * c.fy + z * c.fz) / (r * f), 1.0, 1e-12) << c.fy << " " << c.fz;
    // The offset closes the radial play along the load: A (1 - cos alpha).
    const double a = brggeom.racecurrad(1) + brggeom.racecurrad(2) - brggeom.redia(1);
    // With the axial position held the contact angle is zero, so the groove centres have to be the
    // full distance a apart radially; the offset supplies what their free radial distance lacks.
    EXPECT_NEAR(r, a - (brggeom.racecurcen(2, 2) - brggeom.racecurcen(2, 1)), 1e-12);
    EXPECT_EQ(setupa4.kf(1), 1);
    // Axial position held: every ball at the outer groove radius less the ball radius.
    for (int i = 1; i <= brggeom.nre; ++i) {
      EXPECT_EQ(vecmats.regc(1, i), 0.0);
      EXPECT_NEAR(vecmats.regc(2, i),
                  brggeom.racecurcen(2, 1) + brggeom.racecurrad(1) - brggeom.rerad(i), 1e-13);
    }
  }
  // Both directions prescribed: the race sits at the prescribed displacement.
  reset_state();
  kts::ball(si());
  kts::load(1, 1, 1, 0.0, 0.0, 0.0);
  // Given in metres after the load call; the race has to take exactly these values, with no
  // closing of play added.
  opcond.appdisp(2) = 2.0e-6;
  opcond.appdisp(3) = -1.0e-6;
  kts::run_setup();
  EXPECT_NEAR(vecmats.racegc(2, 2) * constants.slen, 2.0e-6, 1e-18);
  EXPECT_NEAR(vecmats.racegc(3, 2) * constants.slen, -1.0e-6, 1e-18);
}

TEST_F(Setup, CylindricalRollersCloseHalfTheRadialPlay) {
  kts::cylindrical(si());
  kts::load(0, 1, 0, 1000.0, 0.0, 5000.0);
  // Both values are kept in metres from before the set-up, which is why the results below are
  // scaled by slen.
  const double pd = brggeom.freeintcls, ro = brggeom.racerad(2, 1);
  kts::run_setup();
  const double slen = constants.slen;
  EXPECT_NEAR(vecmats.racegc(3, 2) * slen, pd / 2.0, 1e-9 * pd);
  EXPECT_NEAR(vecmats.racegc(2, 2), 0.0, 1e-15);
  EXPECT_NEAR(vecmats.racegc(1, 2) * slen, 20.0e-6, 1e-15);  // the flange clearance, load +x
  for (int i = 1; i <= brggeom.nre; ++i) {
    EXPECT_EQ(vecmats.regc(1, i), 0.0);
    // 0.005 is the roller radius in metres: the rollers rest against the outer raceway, and the
    // inner race comes to them.
    EXPECT_NEAR(vecmats.regc(2, i) * slen, ro - 0.005, 1e-15);
    EXPECT_EQ(brggeom.kcontype(1, i), 1);
    EXPECT_EQ(brggeom.kcontype(2, i), 1);
    // The 0.1 is in units of slen, and relen already holds the half length at this point.
    EXPECT_NEAR(brggeom.recenlen(i), brggeom.relen(i) - 0.1,
                1e-14);  // half length less mean corner radius
  }
  EXPECT_GE(brggeom.racecurrad(1), constants.crnlmt);  // straight raceway
  // Of 12 rollers, 1 and 7 lie on the load line and 2 to 6 stand for pairs, so 7 are solved. The
  // axial load does not disturb this symmetry.
  EXPECT_EQ(setupa4.ib, (12 + 2) / 2);                 // radial load: mirror symmetry
  // A negative axial load moves the race the other way.
  reset_state();
  kts::cylindrical(si());
  kts::load(0, 1, 0, -1000.0, 0.0, 5000.0);
  kts::run_setup();
  EXPECT_NEAR(vecmats.racegc(1, 2) * constants.slen, -20.0e-6, 1e-15);
}

TEST_F(Setup, TaperedInnerRaceMovesOnlyAxially) {
  kts::tapered(si());
  kts::load(0, 0, 0, 3000.0, 500.0, 1000.0);
  kts::run_setup();
  const auto& g = brggeom;
  EXPECT_NEAR(g.bretaper, 2.5 * kts::kDeg, 1e-15);
  EXPECT_NEAR(g.reax, 12.5 * kts::kDeg, 1e-15);
  EXPECT_NEAR(vecmats.racegc(1, 2), -2.0 * g.rerad(1) * std::sin(12.5 * kts::kDeg), 1e-14);
  // The radial loads of 500 and 1000 leave no trace here; the starting position closes the play by
  // axial movement alone.
  EXPECT_EQ(vecmats.racegc(2, 2), 0.0);
  EXPECT_EQ(vecmats.racegc(3, 2), 0.0);
  // The roller centre lies a roller radius (along the cone normal) inside the outer raceway.
  const double c = g.rerad(1) / std::cos(g.retaper(1));
  EXPECT_NEAR(vecmats.regc(1, 1), -std::sin(15.0 * kts::kDeg) * c, 1e-14);
  EXPECT_NEAR(vecmats.regc(2, 1), g.racerad(2, 1) - std::cos(15.0 * kts::kDeg) * c, 1e-13);
  EXPECT_EQ(setupa4.ib, g.nre);  // radial directions solved: no symmetry
  // The operating geometry keeps the cone factor of the circumferential curvature.
  for (int i = 1; i <= g.nre; ++i)
    EXPECT_DOUBLE_EQ(g.recur(1, i), std::cos(2.5 * kts::kDeg) / g.rerad(i));
}

TEST_F(Setup, SphericalInnerRaceClosesThePlayAlongTheLoad) {
  kts::spherical(si());
  kts::load(1, 1, 0, 0.0, 0.0, 4000.0);
  kts::run_setup();
  const auto& g = brggeom;
  // The inner raceway centre moves along the load until it lies Ro + Ri - D from the outer one.
  const double ix = g.racecurcen(1, 2) + vecmats.racegc(1, 2);
  // The load points along +z, which is azimuth zero, so the z offset adds directly to the radial
  // position of the centre there.
  const double ir = g.racecurcen(2, 2) + vecmats.racegc(3, 2);
  EXPECT_EQ(vecmats.racegc(1, 2), 0.0);
  EXPECT_EQ(vecmats.racegc(2, 2), 0.0);
  EXPECT_NEAR(std::hypot(ix, ir), g.racecurrad(1) + g.racecurrad(2) - g.redia(1), 1e-12);
  // Every roller touches the outer raceway sphere.
  for (int i = 1; i <= g.nre; ++i)
    EXPECT_NEAR(std::hypot(vecmats.regc(1, i), vecmats.regc(2, i)), g.racecurrad(1) - g.rerad(i),
                1e-12);
  EXPECT_EQ(g.kcontype(1, 1), 0);
  EXPECT_NEAR(g.reax, 10.0 * kts::kDeg, 1e-15);
  // Fourteen rollers and no cage: 168 + 25 = 193.
  EXPECT_EQ(genvecs.neqns, 12 * 14 + 25);
}

TEST_F(Setup, SphericalTaperedSetUpIsFinite) {
  kts::spherical_tapered(si());
  kts::load(0, 1, 1, 3000.0, 0.0, 0.0);
  kts::run_setup();
  // Checks only that no division or root in this geometry yields NaN or infinity; the values
  // themselves are not compared.
  for (int i = 1; i <= brggeom.nre; ++i)
    for (int m = 1; m <= 3; ++m) EXPECT_TRUE(std::isfinite(vecmats.regc(m, i)));
  EXPECT_TRUE(std::isfinite(vecmats.racegc(1, 2)));
  EXPECT_EQ(genvecs.neqns, 12 * 15 + 25);
}

TEST_F(Setup, ShimmedInnerRaceIsSplit) {
  kts::ball(si());
  brggeom.shimthkns(2) = 0.0002;
  // Half the shim thickness: removing the shim's width moves each groove half's centre that far
  // from the middle plane.
  brggeom.racecurcen(1, 2) = 0.0001;
  kts::load(0, 1, 1, 2000.0, 0.0, 0.0);
  kts::run_setup();
  // The second half of race j is stored as race j + 2. Only the inner race is shimmed, so slot 4
  // is in use and slot 3 stays off.
  EXPECT_EQ(brggeom.nrace, 4);
  EXPECT_EQ(revecs.krace(1), 1);
  EXPECT_EQ(revecs.krace(2), 1);
  EXPECT_EQ(revecs.krace(3), 0);
  EXPECT_EQ(revecs.krace(4), 1);
  // The two halves mirror each other axially; radius, angle and material data have to be copied
  // unchanged, as the checks below demand.
  EXPECT_EQ(brggeom.racecurcen(1, 4), -brggeom.racecurcen(1, 2));
  EXPECT_EQ(brggeom.racecurcen(2, 4), brggeom.racecurcen(2, 2));
  EXPECT_EQ(revecs.baseang(4), revecs.baseang(2));
  EXPECT_EQ(brggeom.reprrad(4, 3), brggeom.reprrad(2, 3));
  EXPECT_EQ(constants.ererace(4), constants.ererace(2));
}

TEST_F(Setup, RaceRotationFlagsAndGrid) {
  struct Case {
    double rpm1, rpm2;
    int f1, f2;
  };
  // The flag is 1 for a race at zero speed and 2 for a turning one, whichever race it is.
  for (const auto& c : {Case{0, 5000, 1, 2}, Case{3000, 0, 2, 1}, Case{3000, 5000, 2, 2}}) {
    reset_state();
    kts::ball(si());
    kts::load(0, 1, 1, 2000.0, 0.0, 0.0);
    opcond.rpm(1) = c.rpm1;
    opcond.rpm(2) = c.rpm2;
    kts::run_setup();
    fio::close(3);
    EXPECT_EQ(fatiguecons.iracerot(1), c.f1);
    EXPECT_EQ(fatiguecons.iracerot(2), c.f2);
  }
  // Twelve points are four Gauss points on each third of the interval from -1 to 1. Four points
  // integrate polynomials up to degree 7 exactly, three only up to degree 5, so the sixth power
  // below tells them apart.
  EXPECT_EQ(revecs.ngrid, 12);
  EXPECT_EQ(revecs.ngm, 13);
  double w = 0.0, x3 = 0.0;
  for (int n = 1; n <= 12; ++n) {
    w += revecs.wgl(n);
    x3 += revecs.wgl(n) * std::pow(revecs.xgl(n), 6);
  }
  EXPECT_NEAR(w, 2.0, 1e-14);
  EXPECT_NEAR(x3, 2.0 / 7.0, 1e-14);  // exact for x^6 on each third
}

// The same bearing in SI and inch-pound units gives the same dimensionless model.
TEST_F(Setup, SiAndInchPoundGiveTheSameDimensionlessModel) {
  struct Snapshot {
    std::vector<double> v;
  };
  // Returns copies of the results, since the next call resets the records they come from.
  auto take = [](int kind, const kts::Units& u) {
    reset_state();
    if (kind == 1) kts::ball(u);
    if (kind == 2) kts::cylindrical(u);
    if (kind == 4) kts::tapered(u);
    if (kind == 1) kts::cage(u, 0);
    kts::load(0, 1, 0, 1500.0, 0.0, 2500.0, u);
    opcond.rpm(2) = 8000.0;
    // Set directly in the records, so the length factor has to be applied by hand; otherwise the
    // inch-pound run would get a different gravity.
    opcond.gravityvec(3) = -9.80665 * u.len;
    kts::run_setup();
    fio::close(3);
    std::vector<double> v;
    for (int i = 1; i <= brggeom.nre; ++i) {
      for (int m = 1; m <= 3; ++m) v.push_back(vecmats.regc(m, i));
      v.push_back(brggeom.rerad(i));
      v.push_back(brggeom.reprrad(1, i));
      v.push_back(brggeom.remass(i));
    }
    for (int m = 1; m <= 3; ++m) v.push_back(vecmats.racegc(m, 2));
    // Read in storage order, which is enough because both runs are read the same way.
    for (int n = 0; n < 8; ++n) v.push_back(brggeom.racerad.data()[n]);
    v.push_back(opcond.rpm(2));
    v.push_back(opcond.appload(1));
    v.push_back(opcond.appload(3));
    v.push_back(opcond.gravityvec(3));
    v.push_back(opcond.opintcls);
    v.push_back(genvecs.stpinit);
    v.push_back(genvecs.ftime);
    v.push_back(genvecs.qfac);
    v.push_back(brggeom.cagegsclss(1));
    v.push_back(brggeom.poccls(1, 3, 1));
    return v;
  };
  for (int kind : {1, 2, 4}) {
    const auto a = take(kind, kts::si()), b = take(kind, kts::inch_pound());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t n = 0; n < a.size(); ++n) {
      // The difference of two infinities is NaN and would fail a tolerance check, so these entries
      // are compared for equality.
      if (std::isinf(a[n])) {
        EXPECT_EQ(a[n], b[n]) << kind << " entry " << n;
      } else if (a[n] >= constants.crnlmt) {
        // A straight raceway's radius is "infinite" in either unit system, whatever its value.
        EXPECT_GE(b[n], constants.crnlmt) << kind << " entry " << n;
      } else {
        // Absolute below 1 and relative above it: an entry of 5000 may differ by 5e-6.
        EXPECT_NEAR(a[n], b[n], 1e-9 * std::max(1.0, std::fabs(a[n]))) << kind << " entry " << n;
      }
    }
  }
}

}  // namespace
