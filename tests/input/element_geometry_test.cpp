// Rolling-element geometry: contact-type codes, crowned profiles and their central section,
// end faces and the contact frames of zero cone angles (dimensionless inputs).
#include <gtest/gtest.h>

#include <cmath>

#include "input/setup.h"
#include "input/setup_support.h"
#include "state/solutions.h"
#include "state/vecmats.h"

namespace {

class ElementGeometry : public kt::StateTest {
 protected:
  // One cylindrical roller of radius 1 and length 2, corners 0.1, on races of the given radii.
  void roller(double crown, double cenlen, double racecurrad, double racecenlen) {
    kts::reader_constants();
    auto& g = brggeom;
    g.kbrg = 2;
    g.nre = 1;
    g.bredia = 2.0;
    g.brelen = 2.0;
    g.brecrn = crown;
    g.brecenlen = cenlen;
    g.brecorrad(1) = g.brecorrad(2) = 0.1;
    g.breendrad(1) = g.breendrad(2) = 1.0e10;
    for (int k = 1; k <= 2; ++k) {
      g.racecurrad(k) = racecurrad;
      g.racecenlen(k) = racecenlen;
      g.racecur(k) = racecurrad < 1.0e6 ? -1.0 / racecurrad : 0.0;
    }
    kela2::regeoparam();
  }
};

TEST_F(ElementGeometry, ContactTypeCodes) {
  struct Case {
    double crown, cenlen, racecurrad, racecenlen;
    int code;
  };
  const Case cases[] = {
      {1.0e10, 0.0, 1.0e10, 0.0, 1},  // straight roller, straight raceway: line contact
      {50.0, 0.0, 1.0e10, 0.0, -1},   // fully crowned on a straight raceway
      {50.0, 1.0, 1.0e10, 0.0, 1},    // partly crowned on a straight raceway
      {1.0e10, 0.0, 60.0, 0.0, -2},   // straight roller in a curved raceway
      {50.0, 0.0, 60.0, 0.0, -3},     // fully crowned in a curved raceway
      {50.0, 1.0, 60.0, 0.0, 1},      // partly crowned in a curved raceway
      {50.0, 0.0, 60.0, 0.5, 1},      // curved raceway with a straight zone
      {1.0e6, 0.0, 60.0, 0.0, -2},    // a radius at the limit is infinite
  };
  for (const auto& c : cases) {
    reset_state();
    roller(c.crown, c.cenlen, c.racecurrad, c.racecenlen);
    EXPECT_EQ(brggeom.kcontype(1, 1), c.code) << c.crown << " " << c.cenlen << " " << c.racecurrad;
    EXPECT_EQ(brggeom.kcontype(2, 1), c.code);
  }
}

TEST_F(ElementGeometry, CrownedProfiles) {
  // Fully crowned: drop C q^2/2 (1 + q^2/4) at the half length, crown centre on the axis side.
  roller(50.0, 0.0, 1.0e10, 0.0);
  const auto& g = brggeom;
  const double q = 1.0 / 50.0, drop = 50.0 * q * q / 2.0 * (1.0 + q * q / 4.0);
  EXPECT_DOUBLE_EQ(g.recrndrop(1), drop);
  EXPECT_DOUBLE_EQ(g.rerade(1, 1), 1.0 - drop);
  EXPECT_DOUBLE_EQ(g.recurcen(2, 1), 1.0 - 50.0);
  EXPECT_DOUBLE_EQ(g.recur(2, 1), 1.0 / 50.0);
  EXPECT_DOUBLE_EQ(g.reprrad(1, 1), 2.0 / (1.0 / 50.0));
  // A central section longer than the space between the corners: treated as uncrowned.
  reset_state();
  roller(50.0, 1.9, 1.0e10, 0.0);
  EXPECT_DOUBLE_EQ(g.recenlen(1), 1.0 - 0.1);
  EXPECT_EQ(g.recencrndrop(1), 0.0);
  EXPECT_DOUBLE_EQ(g.recrndrop(1), drop);
  EXPECT_EQ(g.recenlmt(1, 1), g.reconlmt(1, 1));
  // Central section as long as the roller: flat before anything is derived.
  reset_state();
  roller(50.0, 2.0, 1.0e10, 0.0);
  EXPECT_EQ(g.brecrn, 1.0e10);
  EXPECT_EQ(g.brecrndrop, 0.0);
}

TEST_F(ElementGeometry, ZeroConeAnglesUseTheSeriesFrames) {
  roller(1.0e10, 0.0, 1.0e10, 0.0);
  const double* t1 = vecmats.tacs.at(1, 1, 1, 1);
  const double* t2 = vecmats.tacs.at(1, 1, 2, 1);
  const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, flip[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
  for (int n = 0; n < 9; ++n) {
    EXPECT_EQ(t1[n], id[n]);
    EXPECT_EQ(t2[n], flip[n]);
  }
  EXPECT_EQ(brggeom.reendcen(1, 1), 0.0);  // flat ends
  EXPECT_DOUBLE_EQ(solutions.conang(2, 1, 1), kts::kPi);
}

}  // namespace
