// A whole bearing turned as one rigid body about its axis: races, cage and every roller at one
// angular velocity, the rollers at rest in their pockets. Every contact then forms its slip
// from the same motion the equations of motion integrate, and none slides: no slip and no
// friction at any race, pocket, guide-land or flange contact, however hard they are pressed.
#include <cmath>

#include "contact_fixture.h"
#include "flange_fixture.h"
#include "lubrication/lubrication.h"
#include "state/options.h"
#include "state/tracprop.h"

namespace {

class RigidRotation : public kt::FlangeTest {
 protected:
  // Bodies of the set-up state turned at omega about the bearing axis; the cage turned by
  // dphi and moved by dz out of its centred place, roller 1 pushed by ds along its axis, the
  // outer race moved by dr off the axis.
  static void turn(double omega, double cage_omega, double dphi, double dz, double ds, double dr) {
    auto& x = genvecs.x;
    const int nre = brggeom.nre;
    for (int i = 1; i <= nre; ++i) {
      x(el(i) + 4) = x(el(i) + 5) = 0.0;
      x(el(i) + 6) = omega;                               // orbit with the cage
      for (int c = 10; c <= 12; ++c) x(el(i) + c) = 0.0;  // no turn relative to the azimuth frame
    }
    shift_along_axis(1, ds);
    auto body = [&](int k, double w) {
      // Mass centre velocity w x r about the bearing axis; Euler rates (w, 0, 0) at zero
      // second and third angles give the body angular velocity (w, 0, 0).
      x(k + 8) = x(k + 9) = 0.0;
      x(k + 4) = 0.0;
      x(k + 5) = -w * x(k + 3);
      x(k + 6) = w * x(k + 2);
      x(k + 10) = w;
      x(k + 11) = x(k + 12) = 0.0;
    };
    const int cage = 1 + 12 * nre;
    x(cage + 7) += dphi;
    x(cage + 3) += dz;
    x(race(1) + 3) += dr;
    body(cage, cage_omega);
    body(race(1), omega);
    body(race(2), omega);
  }
};

TEST_F(RigidRotation, NoContactSlidesWhenTheBearingTurnsAsOneBody) {
  // The contacts alone: run mode 2 would also solve the quasi-static equilibrium of the races
  // and rollers at every evaluation and move them off the state under test.
  hooks::kela4 = [](int) {};
  setup("cylindrical");
  ASSERT_EQ(contact(1), 0);
  const int fo = fl(2, 1);  // flange 2 of the outer race faces a roller pushed along +x
  const double gap = solutions.flngdef(fo, 1);
  ASSERT_GT(gap, 0.0);
  options.mode = 2;  // contacts only: no quasi-static placement inside the evaluation
  constexpr double omega = 0.05;
  const double land = 0.5 * brggeom.cagegscls(1, 1);  // radial land clearance
  struct Case {
    const char* name;
    double cage_omega;
    double dr;  // outer race off the axis: it whirls with the bearing
    bool slides;
  } cases[] = {{"cage turning with the bearing", omega, 0.0, false},
               {"outer race off the axis", omega, 0.01, false},
               {"cage held", 0.0, 0.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup("cylindrical");
    options.mode = 2;
    // Pockets pressed by a small turn of the cage, the cage land pressed onto the outer race
    // land, roller 1 pressed onto the flange.
    turn(omega, c.cage_omega, 0.006, 1.2 * land, gap + 2e-3, c.dr);
    kelb1::kelb1();
    errors.ierind = 0;  // a step request of the stiff contacts is of no interest here

    double pockets = 0.0, lands = 0.0, pocket_slip = 0.0, land_slip = 0.0;
    for (int p = 1; p <= brggeom.npoc(1); ++p)
      for (int j = 1; j <= brggeom.npocsur(p, 1); ++j) {
        const double q = solutions.pocforce(j, p, 1);
        if (!(q > 0.0)) continue;
        pockets += q;
        pocket_slip += solutions.pocwr(j, p, 1) / (q * constants.ccagewr);
        if (!c.slides) {
          EXPECT_EQ(solutions.pocsv(j, p, 1), 0.0) << "pocket " << p;
          EXPECT_EQ(solutions.pocwr(j, p, 1), 0.0) << "pocket " << p;
        }
      }
    for (int l = 1; l <= brggeom.ngl; ++l)
      for (int j = 1; j <= solutions.nlandpts(l, 1); ++j) {
        const double q = solutions.clandforce(j, l, 1);
        if (!(q > 0.0)) continue;
        lands += q;
        land_slip += solutions.clandwr(l, 1) / (q * constants.ccagewr);
      }
    ASSERT_GT(pockets, 0.0);
    ASSERT_GT(lands, 0.0);
    if (c.slides) {
      // A cage held still while the rollers orbit: they slide on their pockets and the cage
      // land on the turning race land.
      EXPECT_GT(pocket_slip, 0.0);
      EXPECT_GT(land_slip, 0.0);
      continue;
    }
    for (int l = 1; l <= brggeom.ngl; ++l) {
      EXPECT_EQ(solutions.clandsv(l, 1), 0.0) << "land " << l;
      EXPECT_EQ(solutions.clandwr(l, 1), 0.0) << "land " << l;
    }
    ASSERT_GT(solutions.flngforce(fo, 1), 0.0);
    EXPECT_EQ(solutions.flngslip(fo, 1), 0.0);
    EXPECT_EQ(solutions.flngsv(fo, 1), 0.0);
    EXPECT_EQ(solutions.raceflngwri(fo, 1), 0.0);
  }
}

// The race contacts of the same bearing, the loaded inner race off the axis and whirling with
// the bearing: the traction finds no slip and no friction power at any of them.
TEST_F(RigidRotation, NoRaceContactSlidesWhenTheBearingTurnsAsOneBody) {
  hooks::kela4 = [](int) {};  // the contacts alone, as above
  setup("cylindrical");
  options.mode = 2;
  constexpr double omega = 0.05;
  const double land = 0.5 * brggeom.cagegscls(1, 1);
  turn(omega, omega, 0.006, 1.2 * land, 0.0, 0.0);
  genvecs.x(race(2) + 3) += 2e-3;  // inner race pressed towards the top rollers
  genvecs.x(race(2) + 5) = -omega * genvecs.x(race(2) + 3);
  genvecs.x(race(2) + 6) = omega * genvecs.x(race(2) + 2);
  kelb1::kelb1();
  errors.ierind = 0;
  int loaded = 0;
  for (int i = 1; i <= brggeom.nre; ++i)
    for (int k = 1; k <= 2; ++k) {
      if (!(solutions.conload(k, i) > 0.0)) continue;
      ++loaded;
      EXPECT_NEAR(solutions.reracemaxslip(k, i), 0.0, 1e-12) << i << " " << k;
      EXPECT_NEAR(solutions.resv(k, i), 0.0, 1e-12) << i << " " << k;
    }
  EXPECT_GT(loaded, 0);
}

// A ball pressed between both grooves (contact angle 0, contact points at the radii rp -+ 1
// of the unit ball) rolling without slip: inner race at w_i, outer race at rest, the ball on
// the epicyclic orbit w_c = w_i (rp - 1) / 2 rp spinning at -w_c (rp + 1) relative to its
// azimuth frame. Both race contacts roll purely at their centre, so the traction finds the one
// zero-slip point there; a spin off that value slips.
class EpicyclicBall : public kt::ContactTest {};

TEST_F(EpicyclicBall, RollingWithoutSlipAtTheEpicyclicSpeeds) {
  struct Case {
    const char* name;
    double spin_factor;  // spin as a multiple of the rolling value
    bool rolls;
  } cases[] = {{"rolling", 1.0, true}, {"spinning too fast", 1.1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_state();
    ballbearing(1, 0.52);
    // Both grooves 1e-3 closer to the ball.
    brggeom.racecurcen(2, 1) -= 1e-3;
    brggeom.racecurcen(2, 2) += 1e-3;
    constants.cvel = constants.slen = constants.cpres = 1.0;
    for (int k = 1; k <= 4; ++k)
      for (int m = 1; m <= 5; ++m)
        tracprop.reracecoeff(m, k) = kel::FArray<double, 5>{{0.01, 2.0, 0.1, 0.03, 0.5}}(m);
    const double wi = 1.0, wc = wi * (rp - 1.0) / (2.0 * rp);
    place(1, 0.0, rp, 0.0);
    genvecs.x(el(1) + 6) = wc;
    genvecs.x(el(1) + 10) = -wc * (rp + 1.0) * c.spin_factor;
    genvecs.x(race(2) + 10) = wi;
    contact(1);
    ASSERT_GT(solutions.conload(1, 1), 0.0);
    ASSERT_GT(solutions.conload(2, 1), 0.0);
    kel::FArray<double, 3> bfor, bmom;
    kel::FArray<double, 3, 2> rfor, rmom;
    keld1(bfor, bmom, rfor, rmom);
    if (solutions.rollvel(1, 1) == 0.0) GTEST_SKIP() << "the traction routine forms no slip";
    for (int k = 1; k <= 2; ++k) {
      const bool centre = vecmats.kns(k, 1) == 1 && vecmats.xys(1, k, 1) == 0.0;
      EXPECT_EQ(centre, c.rolls) << "race " << k;
    }
  }
}

}  // namespace
