// A caged deep-groove ball bearing set up from the example input: a cage turned against the
// balls is pushed back by every pocket; a ball between four flat surfaces touches one at a time.
// A spherical roller bearing whose cage runs below the pitch circle: the cage, sunk under its
// weight, hangs on the edges of its generated guide surfaces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "contact/pocket_contact.h"
#include "core/derivatives.h"
#include "core/initial_conditions.h"
#include "core/integrators.h"
#include "input/input.h"
#include "input/setup.h"
#include "services/mat3.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/solutions.h"
#include "state/vecmats.h"
#include "support/fixture.h"

namespace {

class PocketRun : public kt::DirTest {
 protected:
  // The example bearing at its initial state, the cage turned by `turn` about the bearing axis;
  // `edit` may change the input first.
  void start(double turn, void (*edit)(std::string&) = nullptr) {
    std::string data = kt::read_file(std::string(KEL_SOURCE_DIR) + "/examples/ball/DATA.txt");
    if (edit) edit(data);
    kt::write_file("DATA.txt", data);
    kela1::kela1();
    kela2::kela2();
    hooks::quasistaticstart = [] {};  // the no-load state of the set-up
    kelto::initialconditions();
    ASSERT_EQ(brggeom.ncseg, 1);
    cage = 1 + 12 * brggeom.nre;
    genvecs.x(cage + 7) += turn;
    errors.ierind = 0;
  }
  int cage = 0;  // state entry before the cage segment's twelve
};

TEST_F(PocketRun, TurnedCageIsPushedBackByEveryPocket) {
  // Half the pocket clearance over the pitch radius is about 0.0052 rad.
  const double turn = 0.008;
  start(turn);
  kelb1::kelb1();
  ASSERT_TRUE(errors.ierind == 0 || errors.ierind == 99) << errors.ierind;
  const int n = brggeom.npoc(1);
  double sum = 0.0, lo = 1e300, hi = 0.0;
  for (int p = 1; p <= n; ++p) {
    const double f = solutions.pocforce(1, p, 1);
    EXPECT_LT(solutions.pocdef(1, p, 1), 0.0) << p;
    lo = std::fmin(lo, f);
    hi = std::fmax(hi, f);
    sum += f;
  }
  ASSERT_GT(lo, 0.0);
  // Balls held near their places: the pocket loads are alike and the cage is pushed round, not
  // sideways; its moment about the axis opposes the turn.
  EXPECT_LT(hi - lo, 0.2 * hi);
  const double fr = std::hypot(solutions.cageforce(2, 1), solutions.cageforce(3, 1));
  EXPECT_LT(fr, 0.1 * sum);
  EXPECT_LT(solutions.cagemoment(1, 1) * turn, 0.0);
  for (int c = 1; c <= 3; ++c) {
    EXPECT_TRUE(std::isfinite(solutions.cageforce(c, 1)));
    EXPECT_TRUE(std::isfinite(solutions.cagemoment(c, 1)));
  }
}

TEST_F(PocketRun, IntegratedCageTurnsBackFromThePockets) {
  start(0.008);
  kelb1::kelb1();
  errors.ierind = 0;
  const double a0 = genvecs.x(cage + 7);
  for (int step = 0; step < 20; ++step) {
    kelg1::kelg1();
    ASSERT_TRUE(errors.ierind == 0 || errors.ierind == 101) << errors.ierind;
    // Steps at the minimum size are accepted here, so the terminate flag that the fifth of
    // them in a row raises is cleared with the code.
    errors.ierind = 0;
    errors.iterminate = 0;
  }
  for (int k = 1; k <= genvecs.neqns; ++k) ASSERT_TRUE(std::isfinite(genvecs.x(k))) << k;
  EXPECT_GT(genvecs.x(1), 0.0);
  // The cage spins back against the turn.
  EXPECT_LT(genvecs.x(cage + 10), 0.0);
  EXPECT_LT(genvecs.x(cage + 7), a0);
}

TEST_F(PocketRun, BallBetweenFourFlatsSetUpFromTheInputTouchesOneSurfaceAtATime) {
  // Pocket shape 3 (four flat guide surfaces), clearances 0.2 mm across axis 2 and 0.3 mm
  // across axis 1 of the pocket.
  start(0.0, [](std::string& d) {
    auto replace = [&d](const std::string& label, const std::string& line) {
      const auto k = d.find(label);
      d.replace(k, d.find('\n', k) - k, line);
    };
    replace("REC7.0", "REC7.0    3  0  0  0  0  0  111  0  1  1");
    replace("REC7.1",
            "REC7.1    44.0E-3  33.0E-3  10.0E-3  0.5E-3  0.5E-3  0.2E-3  0.3E-3  0.0  0.0");
  });
  ASSERT_EQ(brggeom.kpoccontype, 5);
  ASSERT_EQ(brggeom.npocsur(1, 1), 4);
  kelb1::posandvels();
  const int e = brggeom.ipocre(1, 1);
  // Surfaces 1 and 2 face each other across axis 2 of the pocket, 3 and 4 across axis 1; the
  // gaps of a centred ball are the distances of the surfaces less the ball radius.
  const double d1 = brggeom.pocgscen(2, 1, 1, 1), d2 = -brggeom.pocgscen(1, 3, 1, 1);
  EXPECT_DOUBLE_EQ(brggeom.pocgscen(2, 2, 1, 1), -d1);
  EXPECT_DOUBLE_EQ(brggeom.pocgscen(1, 4, 1, 1), d2);
  const double c1 = d1 - brggeom.rerad(e), c2 = d2 - brggeom.rerad(e);
  ASSERT_GT(c1, 0.0);
  ASSERT_GT(c2, c1);
  // Ball centre at y in pocket 1: bearing-frame position from the pocket and cage frames.
  auto place = [e](double y1, double y2) {
    double ic[9], ip[9], y[3] = {y1, y2, 0.0}, q[3], r[3];
    m3::copy(vecmats.inerttocage.at(1, 1, 1), ic);
    m3::copy(brggeom.cagetopoc.at(1, 1, 1, 1), ip);
    m3::mtv(ip, y, q);
    for (int k = 0; k < 3; ++k) q[k] += brggeom.poccen(k + 1, 1, 1);
    m3::mtv(ic, q, r);
    for (int k = 0; k < 3; ++k) vecmats.regci(k + 1, e) = vecmats.cagegc(k + 1, 1) + r[k];
  };
  struct Out {
    double gap, force;
    kel::FArray<double, 3> cf;
  };
  auto surface = [](int j) {
    Out o{};
    kel::FArray<double, 3> rm, cm, conpos;
    double a, b, st, fr, th, ph, sl;
    int s = 1, p = 1, n = 4, type = 5, ipoc, kpoc;
    kele1::kele1(s, p, j, n, type, o.cf, rm, cm, conpos, a, b, st, o.force, fr, th, ph, o.gap, sl,
                 ipoc, kpoc);
    return o;
  };
  place(0.0, 0.0);
  const double expect[4] = {c1, c1, c2, c2};
  for (int j = 1; j <= 4; ++j) {
    const Out o = surface(j);
    EXPECT_NEAR(o.gap, expect[j - 1], 1e-12) << j;
    EXPECT_EQ(o.force, 0.0) << j;
  }
  // Pushed along pocket axis 2 past surface 1 (and along -1 towards surface 3, short of it):
  // only surface 1 carries a load, which pushes the cage along the pocket's axis 2.
  const double delta = 0.002;
  place(-0.5 * c2, c1 + delta);
  const double gaps[4] = {-delta, 2.0 * c1 + delta, 0.5 * c2, 1.5 * c2};
  for (int j = 1; j <= 4; ++j) {
    const Out o = surface(j);
    EXPECT_NEAR(o.gap, gaps[j - 1], 1e-12) << j;
    if (j > 1) {
      EXPECT_EQ(o.force, 0.0) << j;
    } else {
      ASSERT_GT(o.force, 0.0);
      double ic[9], ip[9], n2[3] = {0.0, 1.0, 0.0}, q[3], dir[3];
      m3::copy(vecmats.inerttocage.at(1, 1, 1), ic);
      m3::copy(brggeom.cagetopoc.at(1, 1, 1, 1), ip);
      m3::mtv(ip, n2, q);
      m3::mtv(ic, q, dir);
      for (int k = 1; k <= 3; ++k) EXPECT_NEAR(o.cf(k), o.force * dir[k - 1], 1e-9 * o.force) << k;
    }
  }
}

// The spherical example's cage (wall 28 to 32 mm) with the flat faces generated for pocket shape
// 0 in place of its window bars, 0.1 mm off the roller each side, and its barrel rollers on a 65.09 mm pitch circle (crown radius 37.8 mm, conformity 0.51, 10 degrees,
// 30 um clearance): every roller axis lies beyond the outside of the cage wall. Sunk along the
// gravity (-y) from the start of the run until the roller at the side in pocket 1 (where the
// motion is across the pocket) presses 1 um into the edge of its face, the cage hangs on that
// edge and on the one of the opposite pocket 9, each gap the distance of the edge from the roller
// axis less the roller radius; every other pocket stays clear. Frictionless pockets, so that the
// loads act along the contact normals alone.
TEST_F(PocketRun, SphericalCageSunkUnderItsWeightHangsOnTheEdgesOfItsFaces) {
  std::string data = kt::read_file(std::string(KEL_SOURCE_DIR) + "/examples/spherical/DATA.txt");
  const auto k = data.find("GEOM");
  data.replace(
      k, data.find('\n', k) - k,
      "GEOM      11.0E-3  37.8E-3  10.0E-3  0.5E-3  0.5E-3  65.09E-3  30.0E-6  0.51  0.51  10.0  "
      "0.1E-6  0.1E-6");
  // Pocket shape 0 and its clearance in place of the window bars.
  for (const char* label : {"POCGS1", "POCGS2"}) {
    const auto kg = data.find(label);
    data.erase(kg, data.find('\n', kg) + 1 - kg);
  }
  const auto k0 = data.find("REC7.0");
  data.replace(k0, data.find('\n', k0) - k0, "REC7.0    0  0  0  0  0  0  111  0  2  1  1");
  const auto k1 = data.find("REC7.1");
  data.replace(k1, data.find('\n', k1) - k1,
               "REC7.1    64.0E-3  56.0E-3  18.0E-3  0.5E-3  0.5E-3  0.2E-3  0.2E-3  0.0  10.0");
  const auto kp = data.find("REPOCKET");
  data.replace(kp, data.find('\n', kp) - kp, "REPOCKET  0.0  0.0  0.0  0.0  1.0E-6");
  kt::write_file("DATA.txt", data);
  kela1::kela1();
  kela2::kela2();
  kelto::initialconditions();
  auto& g = brggeom;
  ASSERT_EQ(g.kpoccontype, 13);
  ASSERT_EQ(g.npoc(1), 16);
  cage = 1 + 12 * g.nre;
  errors.ierind = 0;
  kelb1::kelb1();
  // Rollers 1 and 9 in their pockets: beyond the wall limit across it, centred between the faces.
  const double zlim = g.poclimz(2, 1, 1), c = g.pocgscen(2, 1, 1, 1),
               r = g.recrn(1) + g.recurcen(2, 1);
  const double h1 = solutions.rrepocps(3, 1, 1) - zlim, h9 = solutions.rrepocps(3, 9, 1) - zlim;
  ASSERT_GT(std::fmin(h1, h9), 0.05 * r);
  ASSERT_NEAR(solutions.rrepocps(2, 1, 1), 0.0, 1e-9);
  ASSERT_NEAR(solutions.rrepocps(2, 9, 1), 0.0, 1e-9);
  const double delta = 1.0e-6 / constants.slen;
  const double sink = c - std::sqrt((r - delta) * (r - delta) - h1 * h1);
  genvecs.x(cage + 2) -= sink;
  errors.ierind = 0;
  kelb1::kelb1();
  ASSERT_TRUE(errors.ierind == 0 || errors.ierind == 99) << errors.ierind;
  const double d1 = std::hypot(c - sink, h1), d9 = std::hypot(c - sink, h9);
  ASSERT_LT(d9, r);
  double fy = 0.0;
  for (int p = 1; p <= 16; ++p)
    for (int j = 1; j <= 2; ++j) {
      SCOPED_TRACE("pocket " + std::to_string(p) + " surface " + std::to_string(j));
      if ((p == 1 && j == 1) || (p == 9 && j == 2)) {
        const double d = p == 1 ? d1 : d9;
        EXPECT_NEAR(solutions.pocdef(j, p, 1), d - r, 1e-9 * r);
        EXPECT_GT(solutions.pocforce(j, p, 1), 0.0);
        // Along the line from the roller axis to the edge: upwards by (c - sink) / d of the load.
        fy += solutions.pocforce(j, p, 1) * (c - sink) / d;
      } else {
        EXPECT_GT(solutions.pocdef(j, p, 1), 0.0);
        EXPECT_EQ(solutions.pocforce(j, p, 1), 0.0);
      }
    }
  ASSERT_GT(fy, 0.0);
  EXPECT_NEAR(solutions.cageforce(2, 1), fy, 1e-9 * fy);
}

// The bearing of spherical-dte.txt without its guide lands, its rollers held on their pitch circle
// at their spacing (all their degrees of freedom held): the cage sinks under its weight by the
// pocket clearance, until the faces of the pockets whose sink runs across them (at the top and
// bottom of the bearing, gravity along -y) catch it on the rollers there, and it stays within
// that clearance.
TEST_F(PocketRun, SphericalCageWithoutLandsHangsOnItsGeneratedFacesWhileTheRollersKeepTheirPlaces) {
  std::string data = kt::read_file(std::string(KEL_SOURCE_DIR) +
                                   "/tests/input/data/spherical-dte.txt");
  auto replace = [&data](const std::string& label, const std::string& line) {
    const auto k = data.find(label);
    data.replace(k, data.find('\n', k) - k, line);
  };
  auto remove = [&data](const std::string& label) {
    const auto k = data.find("\n" + label);
    data.erase(k, data.find('\n', k + 1) - k);
  };
  replace("REC1", "REC1      0  0  5  0  0  1  200  5  0  20  0  400  1  5");
  replace("REC7.0", "REC7.0    0  0  0  0  0  0  111  0  0");
  remove("REC7.2.1");
  remove("REC7.2.2");
  remove("CAGERACE");
  kt::write_file("DATA.txt", data);
  kela1::kela1();
  kela2::kela2();
  kelto::initialconditions();
  auto& g = brggeom;
  ASSERT_EQ(g.ngl, 0);
  ASSERT_EQ(g.kpoccontype, 13);
  ASSERT_LT(opcond.gravityvec(2), 0.0);
  cage = 1 + 12 * g.nre;
  // The roller axes at the middle of the cage wall, the faces the pocket clearance from the
  // rollers each side.
  const double c = g.pocgscen(2, 1, 1, 1) - g.rerad(1);
  ASSERT_GT(c, 0.0);
  errors.ierind = 0;
  kelb1::kelb1();
  errors.ierind = 0;
  double reach = 0.0, load = 0.0;
  // A third of a shaft revolution: the cage falls the clearance in about a fifth.
  const double tend = genvecs.x(1) + 0.0067 / constants.stime;
  while (genvecs.x(1) < tend) {
    kelg1::kelg1();
    ASSERT_TRUE(errors.ierind == 0 || errors.ierind == 101) << errors.ierind;
    errors.ierind = 0;
    errors.iterminate = 0;
    reach = std::fmax(reach, std::hypot(genvecs.x(cage + 2), genvecs.x(cage + 3)));
    for (int p = 1; p <= g.npoc(1); ++p)
      for (int j = 1; j <= 2; ++j) load = std::fmax(load, solutions.pocforce(j, p, 1));
  }
  EXPECT_GT(reach, 0.9 * c);
  EXPECT_LT(reach, c + 0.05 * c);
  EXPECT_GT(load, 0.0);
}

}  // namespace
