// One tapered roller in one pocket of the tapered sample's cage (sides 0.1 mm from the roller,
// lips leaning 25 deg across the cage wall), set up from its input: the side faces follow the
// roller taper and push the cage along their normal, with the axial share the taper gives; the
// lips across the cage wall hold the cage radially.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "contact/line_contact.h"
#include "contact/pocket_contact.h"
#include "core/derivatives.h"
#include "core/initial_conditions.h"
#include "input/input.h"
#include "input/input_reader.h"
#include "services/mat3.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/setupe1.h"
#include "state/tracprop.h"
#include "state/vecmats.h"
#include "support/fixture.h"

namespace {

constexpr double kDeg = 3.141592653589793 / 180.0;
constexpr double kTaper = 2.0 * kDeg;  // half roller angle: cup 14 deg, cone 10 deg
constexpr double kCone = 12.0 * kDeg;  // cage cone angle, the roller axis to the bearing axis

struct Surface {
  double gap = 0.0, force = 0.0;
  int ipoc = 0;
  kel::FArray<double, 3> cf;  // force on the cage, bearing frame
};

class TaperedPocket : public kt::DirTest {
 protected:
  void SetUp() override {
    DirTest::SetUp();
    kt::write_file("DATA.txt",
                   kt::read_file(std::string(KEL_SOURCE_DIR) + "/tests/input/data/tapered.txt"));
    kela1::kela1();
    kela2::kela2();
    kelto::initialconditions();  // the rollers placed by the quasi-static solution
    errors.ierind = 0;
    kelb1::posandvels();
    ASSERT_EQ(brggeom.kpoccontype, 11);
    ASSERT_EQ(brggeom.npocsur(1, 1), 6);
    e = brggeom.ipocre(1, 1);
    // Pocket frame to bearing frame.
    m3::mul(brggeom.cagetopoc.at(1, 1, 1, 1), vecmats.inerttocage.at(1, 1, 1), inerttopoc);
    // The element centre in its pocket as the quasi-static start placed it, between the lips.
    surface(1);
    for (int k = 0; k < 3; ++k) y0[k] = setupe1.rrepocp(k + 1);
  }

  // The roller at y in the pocket frame, its axis along the pocket axis, nothing moving.
  void place(const double* y) {
    auto& v = vecmats;
    m3::copy(inerttopoc, v.inerttore.at(1, 1, e));
    double r[3];
    m3::mtv(inerttopoc, y, r);
    double c[3];
    m3::mtv(vecmats.inerttocage.at(1, 1, 1), brggeom.poccen.at(1, 1, 1), c);
    for (int k = 0; k < 3; ++k) v.regci(k + 1, e) = v.cagegc(k + 1, 1) + c[k] + r[k];
    for (int k = 1; k <= 3; ++k) {
      v.reveli(k, e) = v.reangvel(k, e) = 0.0;
      v.cagevel(k, 1) = v.cageangvel(k, 1) = 0.0;
    }
    v.revel(3, e) = 0.0;
  }

  Surface surface(int j) {
    Surface o;
    kel::FArray<double, 3> rm, cm, conpos;
    double a, b, st, fr, th, ph, sl;
    int s = 1, p = 1, n = 6, type = brggeom.kpoccontype, kpoc;
    kele1::kele1(s, p, j, n, type, o.cf, rm, cm, conpos, a, b, st, o.force, fr, th, ph, o.gap, sl,
                 o.ipoc, kpoc);
    return o;
  }

  // A pocket-frame direction in the bearing frame.
  void tobearing(const double* d, double* out) const { m3::mtv(inerttopoc, d, out); }

  int e = 0;
  double inerttopoc[9] = {};
  double y0[3] = {};
};

TEST_F(TaperedPocket, SideFacePushesTheCageAlongItsNormalWithTheLineContactLoad) {
  const double slen = constants.slen, rb = brggeom.rerad(e);
  const double side = 3.85e-3 / slen,
               width = 10.0e-3 / slen;  // face 1: centre across the pocket, width
  const double ct = std::cos(kTaper), st = std::sin(kTaper);
  // The face normal (sin t, cos t, 0) follows the taper, so that the roller's generatrix lies
  // parallel to it: the gap is the same along the roller, the centre's distance from the face
  // less the roller radius measured along the normal, Rb / cos t.
  auto handgap = [&](const double* y) { return side * ct - y[0] * st - y[1] * ct - rb / ct; };
  const double g0 = handgap(y0);
  ASSERT_GT(g0, 0.0);
  place(y0);
  EXPECT_NEAR(surface(1).gap, g0, 1e-9);
  EXPECT_EQ(surface(1).force, 0.0);

  // The dry contact counts its deflection from the critical film of the pocket: pressed across
  // the pocket until the generatrix comes within that film less 0.1 um of the face.
  const double film = tracprop.recagefilm, delta = 0.1e-6 / slen;
  const double y[3] = {y0[0], y0[1] + (g0 - film + delta) / ct, y0[2]};
  place(y);
  const Surface o = surface(1);
  EXPECT_NEAR(o.gap, film - delta, 1e-9);
  ASSERT_GT(o.force, 0.0);
  EXPECT_EQ(o.ipoc, 0);
  // The face clips the roller line to its width, measured along the face: the line is
  // width / cos t long and loaded about its middle, where the roller radius is r(xc).
  const double len = width / ct;
  const double xc = st * (y[1] - side) / ct - y[0];
  const double rc = rb + std::tan(kTaper) * (rb * std::tan(kTaper) - xc);
  double b, k, q;
  kelc6(1, delta, constants.qrecage.data(), len, 1.0 / rc, b, k, q);
  EXPECT_NEAR(o.force, q, 1e-9 * q);
  // The push on the cage is along the face normal, away from the roller: tangential and, by
  // the taper, towards the small ends along the bearing axis, sin t cos(cone) of the load.
  const double n[3] = {st, ct, 0.0};
  double dir[3];
  tobearing(n, dir);
  for (int c = 1; c <= 3; ++c) EXPECT_NEAR(o.cf(c), o.force * dir[c - 1], 1e-9 * o.force) << c;
  EXPECT_NEAR(o.cf(1), o.force * st * std::cos(kCone), 1e-9 * o.force);
  // Nothing on the far face or the lips.
  for (int j = 2; j <= 6; ++j) EXPECT_EQ(surface(j).force, 0.0) << j;
}

TEST_F(TaperedPocket, LipsAcrossTheCageWallHoldTheCageRadially) {
  // The lips lean 25 deg about the roller axis; turned with the taper about the cage wall, the
  // outer ones have the normals (cos 25 sin t, +-cos 25 cos t, sin 25) in the pocket frame. The
  // roller moved out across the cage wall (pocket axis 3), as when the cage moves in at this
  // pocket, well into the outer lips: they take it, the sides and the inner lips stay clear.
  const double s25 = std::sin(25.0 * kDeg), c25 = std::cos(25.0 * kDeg);
  place(y0);
  const double clear = surface(3).gap;
  ASSERT_GT(clear, 0.0);
  EXPECT_NEAR(surface(4).gap, clear, 1e-12);
  const double y[3] = {y0[0], 0.0, y0[2] + clear / s25 + 0.05e-3 / constants.slen};
  place(y);
  const Surface s3 = surface(3), s4 = surface(4);
  ASSERT_GT(s3.force, 0.0);
  for (int j : {1, 2, 5, 6}) EXPECT_EQ(surface(j).force, 0.0) << j;
  // Each lip pushes the cage along its normal; the two are mirror images.
  const double n3[3] = {c25 * std::sin(kTaper), c25 * std::cos(kTaper), s25};
  double d3[3];
  tobearing(n3, d3);
  for (int c = 1; c <= 3; ++c) EXPECT_NEAR(s3.cf(c), s3.force * d3[c - 1], 1e-9 * s3.force) << c;
  EXPECT_NEAR(s4.force, s3.force, 1e-9 * s3.force);
  // Their pushes cancel across the pocket and add up across the cage wall, outwards, with
  // sin 25 deg of each load: the cage is pushed back onto the roller.
  const double across[3] = {0.0, 1.0, 0.0}, out[3] = {0.0, 0.0, 1.0};
  double a[3], w[3];
  tobearing(across, a);
  tobearing(out, w);
  double fa = 0.0, fw = 0.0;
  for (int c = 1; c <= 3; ++c) {
    const double f = s3.cf(c) + s4.cf(c);
    fa += f * a[c - 1];
    fw += f * w[c - 1];
  }
  const double total = s3.force + s4.force;
  EXPECT_NEAR(fa, 0.0, 1e-9 * total);
  EXPECT_NEAR(fw, total * s25, 1e-9 * total);
}

}  // namespace
