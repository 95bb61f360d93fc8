// The radial play of each example's cage: moved radially off its start position, the cage meets
// a guide land or the pocket in line with the move at the play by which the program measures its
// position (half the mean land clearance, else half the pocket clearance), not far short of it
// and not beyond. The pocket faces of the tapered cage and the cylindrical pocket of the
// spherical tapered cage against hand-computed gaps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "contact/guide_land_contact.h"
#include "contact/pocket_contact.h"
#include "core/derivatives.h"
#include "services/mat3.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/setupe1.h"
#include "state/setupe2.h"
#include "state/vecmats.h"
#include "support/fixture.h"
#include "support/started_bearing.h"

namespace {

constexpr double kDeg = 3.141592653589793 / 180.0;

class CagePlay : public kt::DirTest {
 protected:
  // The example set up and started from its quasi-static solution, every frame in place.
  void load(const std::string& example) {
    kt::write_file("DATA.txt", kt::read_file(std::string(KEL_SOURCE_DIR) + "/examples/" + example +
                                             "/DATA.txt"));
    kt::start_bearing();
    kelb1::posandvels();
    for (int c = 1; c <= 3; ++c) c0[c - 1] = vecmats.cagegc(c, 1);
  }

  // Cage geometric centre moved by d along the unit vector u (bearing frame).
  void movecage(const double* u, double d) {
    for (int c = 1; c <= 3; ++c) vecmats.cagegc(c, 1) = c0[c - 1] + d * u[c - 1];
  }

  struct Surface {
    double gap = 0.0, force = 0.0;
  };
  Surface pocket(int p, int j) {
    Surface o;
    kel::FArray<double, 3> cf, rm, cm, conpos;
    double a, b, st, fr, th, ph, sl;
    int s = 1, pp = p, jj = j, n = brggeom.npocsur(p, 1), type = brggeom.kpoccontype, ipoc, kpoc;
    kele1::kele1(s, pp, jj, n, type, cf, rm, cm, conpos, a, b, st, o.force, fr, th, ph, o.gap, sl,
                 ipoc, kpoc);
    return o;
  }

  // Some pocket surface of pocket p or some guide land carries a load.
  bool touches(int p) {
    for (int j = 1; j <= brggeom.npocsur(p, 1); ++j)
      if (pocket(p, j).force > 0.0) return true;
    for (int l = 1; l <= brggeom.ngl; ++l) {
      int ll = l, k = brggeom.icageguide(l, 1), s = 1;
      if (k < 1) continue;
      setupe2.inite2 = 0;  // the land frames follow the moved cage
      kel::FArray<double, 3> cf, cm, rm;
      double st;
      kele2::kele2(ll, k, s, cf, cm, rm, st);
      if (cf(1) != 0.0 || cf(2) != 0.0 || cf(3) != 0.0) return true;
    }
    return false;
  }

  // Radial direction of pocket p in the bearing frame: the pocket azimuth, turned with the cage.
  void radial(int p, double* u) const {
    const double az = brggeom.pocang(1, p, 1);
    const double rc[3] = {0.0, -std::sin(az), std::cos(az)};
    m3::mtv(vecmats.inerttocage.at(1, 1, 1), rc, u);
  }

  double c0[3] = {};
};

// Outwards and inwards at the first pocket: the cage stops within 95 to 100 % of its measured
// play (the dry contacts start at their critical films, and the rollers have grown with the
// operating temperature: a few percent early at most).
TEST_F(CagePlay, EachExampleCageStopsAtThePlayItIsMeasuredBy) {
  for (const std::string ex :
       {"ball", "cylindrical", "spherical", "tapered", "spherical-tapered"}) {
    SCOPED_TRACE(ex);
    fio::close_all(true);
    reset_state();
    kelto::reset_flags();
    load(ex);
    const double play = 1.0 / brggeom.cagegsclss(1);
    double u[3];
    radial(1, u);
    ASSERT_FALSE(touches(1));
    for (const double sense : {1.0, -1.0}) {
      SCOPED_TRACE(sense);
      const double v[3] = {sense * u[0], sense * u[1], sense * u[2]};
      double stop = 0.0;
      for (int i = 1; i <= 3000 && stop == 0.0; ++i) {
        movecage(v, i * play / 1000.0);
        if (touches(1)) stop = i / 1000.0;
      }
      movecage(v, 0.0);
      EXPECT_GE(stop, 0.95);
      EXPECT_LE(stop, 1.0);
    }
  }
}

// The tapered cage: sides and lips are planes along the roller's generatrices, so a face with
// unit normal n (pocket frame) and centre C stands n.(C - y) - Rb / cos t off a roller centred at
// y with its axis along the pocket. Sides across the pocket, lips leaning 50 deg about the roller
// axis; the cage moved out by d at a pocket closes the inner lips there by n.r d, r the radial
// direction in the pocket frame (tilted by the 12 deg cone), and the lips are placed for the
// 0.1 mm of radial play that the 0.2 mm pocket clearance states. Moved along the pitch circle the
// cage meets the sides at 0.1 mm, before the lips (0.115 mm).
TEST_F(CagePlay, TaperedPocketFacesAllowTheStatedPlay) {
  load("tapered");
  ASSERT_EQ(brggeom.npocsur(1, 1), 6);
  const double t = 2.0 * kDeg, cone = 12.0 * kDeg, b = 50.0 * kDeg, L = constants.slen;
  const double rb = 3.75e-3 / L, c = 0.1e-3 / L;
  // Normals and centres of the record faces (odd surfaces; the even ones mirror them across
  // the pocket).
  const double n[3][3] = {{std::sin(t), std::cos(t), 0.0},
                          {std::sin(t), std::cos(t) * std::cos(b), std::cos(t) * std::sin(b)},
                          {std::sin(t), std::cos(t) * std::cos(b), -std::cos(t) * std::sin(b)}};
  const double cen[3][3] = {{-0.1316e-3, 3.8546e-3, 0.0001e-3},
                            {-0.1290e-3, 2.4610e-3, 2.9330e-3},
                            {-0.1290e-3, 2.4620e-3, -2.9340e-3}};
  const double r[3] = {-std::sin(cone), 0.0, std::cos(cone)};
  double y[3];
  pocket(1, 1);
  for (int k = 0; k < 3; ++k) y[k] = setupe1.rrepocp(k + 1);
  // The roller's radius at its centre has grown with the operating temperature.
  const double rbt = brggeom.rerad(brggeom.ipocre(1, 1));
  EXPECT_NEAR(rbt, rb, 1e-3 * rb);
  for (int f = 0; f < 3; ++f) {
    SCOPED_TRACE(f);
    double g = -rbt / std::cos(t);
    for (int k = 0; k < 3; ++k) g += n[f][k] * (cen[f][k] / L - y[k]);
    EXPECT_NEAR(pocket(1, 2 * f + 1).gap, g, 1e-6 * c);
    EXPECT_NEAR(pocket(1, 2 * f + 2).gap, g, 1e-6 * c);
  }
  // Design gaps: the sides 0.1 mm, each lip its share of 0.1 mm of radial play.
  auto nr = [&](int f) { return std::fabs(n[f][0] * r[0] + n[f][2] * r[2]); };
  const double g1 = pocket(1, 1).gap, g3 = pocket(1, 3).gap, g5 = pocket(1, 5).gap;
  const double grow = rbt / std::cos(t) - rb / std::cos(t);
  EXPECT_NEAR(g1 + grow, c, 2e-3 * c);
  EXPECT_NEAR(g3 + grow, nr(1) * c, 2e-3 * c);
  EXPECT_NEAR(g5 + grow, nr(2) * c, 2e-3 * c);
  // The cage moved out at the first pocket: the inner lips close by n.r d, the outer ones open.
  double u[3];
  radial(1, u);
  const double d = 0.05e-3 / L;
  movecage(u, d);
  EXPECT_NEAR(pocket(1, 5).gap, g5 - nr(2) * d, 1e-3 * c);
  EXPECT_NEAR(pocket(1, 6).gap, g5 - nr(2) * d, 1e-3 * c);
  EXPECT_NEAR(pocket(1, 3).gap, g3 + nr(1) * d, 1e-3 * c);
  // Along the pitch circle the sides take the cage: 0.09 mm closes a side to 0.01 mm, the lips
  // leaning across the wall close by only cos 50 deg of that.
  movecage(u, 0.0);
  const double az = brggeom.pocang(1, 1, 1), dt = 0.09e-3 / L;
  const double tc[3] = {0.0, -std::cos(az), -std::sin(az)};
  double w[3];
  m3::mtv(vecmats.inerttocage.at(1, 1, 1), tc, w);
  movecage(w, dt);
  const double side = std::fmin(pocket(1, 1).gap, pocket(1, 2).gap);
  const double lip = std::fmin(pocket(1, 3).gap, pocket(1, 4).gap);
  EXPECT_NEAR(side, g1 - std::cos(t) * dt, 1e-3 * c);
  EXPECT_NEAR(lip, g3 - std::cos(t) * std::cos(b) * dt, 1e-3 * c);
  EXPECT_LT(side, lip);
}

// A cylindrical pocket cut through a cage wall thinner than the roller wraps the roller only
// where the wall is, within asin((t/2)/r0) of the pitch surface (r0 the pocket radius). Moved
// across the wall by y3 the roller meets the pocket at the wall edge, where the gap is
// c - y3 (t/2)/r0: the pocket holds it radially only within c r0/(t/2), 2.9 times the half pocket
// clearance in the spherical tapered example. Its cage is therefore guided by lands.
TEST_F(CagePlay, CylindricalPocketInAThinWallHoldsTheRollerRadiallyOnlyAtTheWallEdge) {
  load("spherical-tapered");
  ASSERT_EQ(brggeom.kpoccontype, 15);
  const double c = brggeom.poccls(1, 1, 1), r0 = brggeom.pocrad(1, 1),
               half = brggeom.pocthkns(1, 1) / 2.0;
  const double sin_edge = half / r0;
  EXPECT_NEAR(std::asin(sin_edge), 20.45 * kDeg, 0.01 * kDeg);
  // The roller's axis along the pocket's, moved across the wall through the pocket centre.
  auto& v = vecmats;
  const int e = brggeom.ipocre(1, 1);
  double tp[9];
  m3::mul(brggeom.cagetopoc.at(1, 1, 1, 1), v.inerttocage.at(1, 1, 1), tp);
  m3::copy(tp, v.inerttore.at(1, 1, e));
  double pc[3];
  m3::mtv(v.inerttocage.at(1, 1, 1), brggeom.poccen.at(1, 1, 1), pc);
  auto gapat = [&](double y3) {
    const double yp[3] = {0.0, 0.0, y3 * c};
    double yb[3];
    m3::mtv(tp, yp, yb);
    for (int k = 1; k <= 3; ++k) v.regci(k, e) = v.cagegc(k, 1) + pc[k - 1] + yb[k - 1];
    const double g1 = pocket(1, 1).gap;
    EXPECT_NEAR(pocket(1, 2).gap, g1, 1e-12 * c) << y3;  // the two halves of the pocket alike
    return g1;
  };
  // Centred, the roller faces the pocket across it with the clearance (less the small offset of
  // its crown circle along the taper-turned pocket axis).
  EXPECT_NEAR(gapat(0.0), c, 0.05 * c);
  // Off the middle it bears at the wall edge, and the gap falls only by (t/2)/r0 of the move:
  // it closes about 2.9 c across the wall.
  const double g = gapat(0.5);
  for (const double y3 : {1.0, 2.0, 2.5})
    EXPECT_NEAR(gapat(y3), g - (y3 - 0.5) * c * sin_edge, 1e-9 * c) << y3;
  EXPECT_NEAR(0.5 + g / (c * sin_edge), r0 / half, 0.05 * r0 / half);
}

}  // namespace
