// Surface radii and arc drops: crowned and straight roller profiles, raceway taper, crown and
// out-of-round variation, curved raceways, cage lands, and the series of the arc drop.
#include "contact/surface_radii.h"

#include <gtest/gtest.h>

#include <cmath>

#include "state/brggeom.h"
#include "support/fixture.h"

namespace {

class SurfaceRadii : public kt::StateTest {
 public:
  void SetUp() override {
    StateTest::SetUp();
    auto& g = brggeom;
    g.nre = 2;
    g.ncseg = 1;
    // Element 1: tapered crowned roller with a straight central section [-0.5, 0.7].
    g.rerad(1) = 1.0;
    g.retantaper(1) = 0.05;
    g.rectrshift(1) = 0.05;
    g.recrn(1) = 40.0;
    g.recostaper(1) = std::cos(std::atan(0.05));
    g.recenlmt(1, 1) = -0.5;
    g.recenlmt(2, 1) = 0.7;
    g.recencrndrop(1) = 0.004;
    // Element 2: straight generator.
    g.rerad(2) = 1.0;
    g.recrn(2) = 1.0e10;
    g.recostaper(2) = 1.0;
  }
};

TEST_F(SurfaceRadii, RollerProfiles) {
  const auto& g = brggeom;
  const double cs = g.recostaper(1);
  struct Case {
    double x;
    bool crowned;
  };
  for (const Case c :
       {Case{-0.5, false}, Case{0.0, false}, Case{0.7, false}, Case{0.9, true}, Case{-1.2, true}}) {
    double r = 1.0 - 0.05 * (c.x - 0.05);
    if (c.crowned) {
      const double u = std::pow((c.x - 0.05) / (40.0 * cs), 2);
      r -= ((u / 4 + 1) * (u / 2) * 40.0 - 0.004) / cs;
    }
    EXPECT_DOUBLE_EQ(kelc7(1, 0, 0, c.x, 0.3), r) << c.x;
  }
  // A straight generator has no crown anywhere, and element variations do not apply.
  EXPECT_DOUBLE_EQ(kelc7(2, 0, 0, 1.3, 0.0), 1.0);
  EXPECT_DOUBLE_EQ(kelc7(2, 0, 1, 1.3, 0.7), 1.0);
  EXPECT_DOUBLE_EQ(kelc7(2, 0, 2, 1.3, 0.7), 1.0);
}

TEST_F(SurfaceRadii, Raceways) {
  auto& g = brggeom;
  const int r1 = g.nre + g.ncseg + 1, r2 = r1 + 1;
  g.racecurrad(1) = g.racecurrad(2) = 1.0e10;
  g.racerad(2, 1) = 6.0;
  g.racerad(1, 2) = 4.0;
  g.racetantaper(1) = 0.1;
  g.rltaper(1, 1) = 0.01;
  g.rltaper(2, 1) = 0.02;
  g.rltaper(3, 1) = 2.0;
  g.rltaper(4, 1) = 0.5;
  g.racecenlen(1) = 1.0;
  g.rloffset(1, 1) = 0.2;
  g.racecrn(1) = 50.0;
  g.racecencrndrop(1) = 0.003;
  const double phi = 0.4, t = 0.1 + 0.01 + 0.02 * std::sin(2.0 * phi + 0.5);
  EXPECT_DOUBLE_EQ(kelc7(r1, 0, 0, 1.1, phi),
                   6.0 - t * 1.1);  // inside the zone shifted by the offset
  const double u = std::pow(1.3 / 50.0, 2);
  EXPECT_DOUBLE_EQ(kelc7(r1, 0, 0, 1.3, phi),
                   6.0 - t * 1.3 - ((u / 4 + 1) * (u / 2) * 50.0 - 0.003));
  // Elliptical outline with equal semi-axes: a constant offset; waviness.
  g.rlradvar(1, 2) = g.rlradvar(2, 2) = 0.01;
  g.rlradvar(3, 2) = 0.3;
  g.racecrn(2) = 1.0e10;
  EXPECT_NEAR(kelc7(r2, 0, 1, 0.0, 1.234), 4.01, 1e-14);
  g.rlradvar(2, 2) = 3.0;
  EXPECT_DOUBLE_EQ(kelc7(r2, 0, 2, 0.0, 1.234), 4.0 + 0.01 * std::sin(3.0 * 1.234 + 0.3));
  // Curved raceway: the radius of its curvature centre, whatever the axial position.
  g.racecurrad(1) = 1.04;
  g.racecurcen(2, 1) = 4.96;
  EXPECT_EQ(kelc7(r1, 0, 0, 0.37, 2.0), 4.96);
  // Cage land 2 and the race land facing it.
  g.cagegsrad(2, 1) = 5.5;
  g.racegsrad(2, 1) = 5.52;
  EXPECT_EQ(kelc7(g.nre + 1, 2, 0, 0.0, 0.0), 5.5);
  EXPECT_EQ(kelc7(g.nre + 1, 6, 0, 0.0, 0.0), 5.52);
}

// The contact search forms the azimuth of a point on the race only where the radius depends
// on it: the flag must be set whenever two angles give different radii.
TEST_F(SurfaceRadii, AngleDependenceFlag) {
  auto& g = brggeom;
  const int r1 = g.nre + g.ncseg + 1;
  g.racerad(2, 1) = 6.0;
  g.racecenlen(1) = 1.0;
  g.racecrn(1) = 50.0;
  g.rlradvar(1, 1) = 0.01;
  g.rlradvar(2, 1) = 3.0;
  g.rlradvar(3, 1) = 0.3;
  g.racecurcen(2, 1) = 4.96;
  struct Case {
    double currad, taper_var, offset_var;
    int ib, kvar;
    bool varies;
  };
  const Case cases[] = {
      {1.0e10, 0.0, 0.0, r1, 0, false},  // straight raceway, constant taper and land offset
      {1.0e10, 0.02, 0.0, r1, 0, true},  // taper varying about the race
      {1.0e10, 0.0, 0.3, r1, 0, true},   // land offset varying about the race (moves the crown)
      {1.0e10, 0.0, 0.0, r1, 2, true},   // waviness
      {1.04, 0.02, 0.3, r1, 0, false},   // curved raceway: taper and offset do not apply
      {1.04, 0.0, 0.0, r1, 1, true},     // curved raceway, elliptical outline
      {1.0e10, 0.02, 0.3, 1, 0, false},  // element
  };
  for (const Case& c : cases) {
    g.racecurrad(1) = c.currad;
    g.rltaper(2, 1) = c.taper_var;
    g.rltaper(3, 1) = 2.0;
    g.rloffset(2, 1) = c.offset_var;
    g.rloffset(3, 1) = 1.0;
    EXPECT_EQ(kelc7_varies_round(c.ib, c.kvar), c.varies)
        << c.currad << " " << c.ib << " " << c.kvar;
    // x = 1.2 lies in the crown of the raceway when the offset is at its mean, and beyond
    // the crown start for some angles when the offset varies.
    const double a = kelc7(c.ib, 0, c.kvar, 1.2, 0.4), b = kelc7(c.ib, 0, c.kvar, 1.2, 2.1);
    EXPECT_EQ(a != b, c.varies) << c.currad << " " << c.ib << " " << c.kvar;
  }
}

}  // namespace
