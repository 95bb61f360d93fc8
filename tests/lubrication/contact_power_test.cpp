// Power of the race contacts of a barrel roller (the spherical example). The normal of a body
// of revolution meets its axis, so the normal contact loads turn neither the roller nor a race
// about its own axis, however the roller skews and tilts; and the power of the contact forces,
// summed over the roller and both races (force times the velocity of the body's mass centre
// plus moment times its angular velocity), is minus the power the contacts dissipate, plus the
// work of the normal loads on the approach of the surfaces. That work is taken from the same
// state with a traction of zero coefficient (the same contacts, points and normal loads).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "contact/race_contact.h"
#include "core/derivatives.h"
#include "lubrication/lubrication.h"
#include "services/mat3.h"
#include "state/brggeom.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/revecs.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/tracprop.h"
#include "state/vecmats.h"
#include "support/fixture.h"
#include "support/started_bearing.h"

namespace {

constexpr double kDeg = 3.141592653589793 / 180.0;

class ContactPower : public kt::DirTest {
 protected:
  void start(const std::string& file) {
    kt::write_file("DATA.txt", kt::read_file(std::string(KEL_SOURCE_DIR) + "/" + file));
    kt::start_bearing();
    ASSERT_EQ(errors.ierind, 0);
  }
  // Roller i turned by z about its skew axis and by t about its tilt axis, with angular
  // velocity w (its own axes) and centre velocity (axial, radial) relative to its orbit.
  void pose(int i, double z, double t, const double* w, double xd, double rd) {
    const int k = statevec::element(i);
    genvecs.x(k + 8) = t;
    genvecs.x(k + 9) = z;
    genvecs.x(k + 4) = xd;
    genvecs.x(k + 5) = rd;
    for (int c = 0; c < 3; ++c) genvecs.x(k + 10 + c) = w[c];
    kelb1::posandvels();
    revecs.ire = i;
    kelc1::kelc1();
    ASSERT_EQ(errors.ierind, 0);
  }
  // The traction of zero coefficient: normal loads alone.
  void frictionless() {
    tracprop.ktrac = 0;
    tracprop.reracecoeff.fill(0.0);
  }
  // Power of the contact forces on roller i and its races; the friction power the contacts
  // report in loss.
  double power(int i, double& loss) {
    kel::FArray<double, 3> bfor, bmom;
    kel::FArray<double, 3, 2> rfor, rmom;
    revecs.ire = i;
    keld1(bfor, bmom, rfor, rmom);
    const auto& v = vecmats;
    const double* tia = v.inerttoiaz.at(1, 1, i);
    double ve[3], we[3];
    m3::mv(tia, v.reveli.at(1, i), ve);
    for (int c = 0; c < 3; ++c) we[c] = v.reangveli(c + 1, i);
    we[0] += v.revel(3, i);
    double p = 0.0;
    for (int c = 0; c < 3; ++c) p += bfor(c + 1) * ve[c] + bmom(c + 1) * we[c];
    loss = 0.0;
    for (int k = 1; k <= 2; ++k) {
      double vr[3], wr[3];
      m3::mv(tia, v.racevel.at(1, k), vr);
      m3::mv(v.racetoiaz.at(1, 1, k, i), v.raceangvel.at(1, k), wr);
      for (int c = 0; c < 3; ++c) p += rfor(c + 1, k) * vr[c] + rmom(c + 1, k) * wr[c];
      loss += solutions.resv(k, i);
    }
    return p;
  }
};

TEST_F(ContactPower, TractionPowerIsMinusTheFrictionPowerOfABarrelRoller) {
  start("examples/spherical/DATA.txt");
  // The heaviest-loaded roller, at the bottom of the bearing under the radial load.
  int i = 1;
  for (int j = 1; j <= brggeom.nre; ++j)
    if (solutions.conload(1, j) > solutions.conload(1, i)) i = j;
  const int k = statevec::element(i);
  const double spin = genvecs.x(k + 10);
  ASSERT_GT(std::fabs(spin), 0.0);
  struct Case {
    const char* name;
    double skew, tilt;  // degrees
    double w2, w3;      // angular velocity off the roller axis, fraction of its spin
    double xd, rd;      // centre velocity, fraction of spin x roller radius
  } cases[] = {
      {"square", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
      {"skewed 3 deg", 3.0, 0.0, 0.0, 0.0, 0.0, 0.0},
      {"skewed and tilted", -4.0, 0.05, 0.0, 0.0, 0.0, 0.0},
      {"skewing and sliding axially", 3.0, 0.0, 0.01, -0.02, 0.001, 0.0},
  };
  const double r = brggeom.rerad(i);
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    const double w[3] = {spin, cs.w2 * spin, cs.w3 * spin};
    pose(i, cs.skew * kDeg, cs.tilt * kDeg, w, cs.xd * spin * r, cs.rd * spin * r);
    ASSERT_GT(solutions.conload(1, i), 0.0);
    ASSERT_GT(solutions.conload(2, i), 0.0);
    double loss = 0.0, none = 0.0;
    const double p = power(i, loss);
    const int law = tracprop.ktrac;
    const auto curve = tracprop.reracecoeff;
    frictionless();
    const double normal = power(i, none);
    tracprop.ktrac = law;
    tracprop.reracecoeff = curve;
    ASSERT_GT(loss, 0.0);
    EXPECT_EQ(none, 0.0);
    EXPECT_NEAR(p - normal, -loss, 1e-9 * loss) << "power " << p << " normal " << normal;
  }
}

// The heaviest-loaded roller skewed, tilted and moved along its axis so that it touches both
// races off its middle: the normal loads alone give no moment about the roller axis nor about
// the bearing axis on either race.
TEST_F(ContactPower, NormalLoadsTurnNeitherRollerNorRaceAboutItsAxis) {
  start("examples/spherical/DATA.txt");
  frictionless();
  int i = 1;
  for (int j = 1; j <= brggeom.nre; ++j)
    if (solutions.conload(1, j) > solutions.conload(1, i)) i = j;
  const int k = statevec::element(i);
  const double spin = genvecs.x(k + 10), x0 = genvecs.x(k + 1);
  const double r = brggeom.rerad(i);
  struct Case {
    const char* name;
    double skew, tilt;  // degrees
    double shift;       // along the bearing axis, fraction of the roller radius
  } cases[] = {
      {"square, tilted", 0.0, 0.05, 0.0},
      {"skewed, tilted", 4.0, 0.05, 0.0},
      {"skewed the other way, tilted back", -6.0, -0.03, 0.0},
      {"skewed, shifted", 3.0, 0.0, 0.01},
      {"skewed, tilted, shifted", 5.0, 0.04, -0.01},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    genvecs.x(k + 1) = x0 + cs.shift * r;
    const double w[3] = {spin, 0.0, 0.0};
    pose(i, cs.skew * kDeg, cs.tilt * kDeg, w, 0.0, 0.0);
    kel::FArray<double, 3> bfor, bmom;
    kel::FArray<double, 3, 2> rfor, rmom;
    revecs.ire = i;
    keld1(bfor, bmom, rfor, rmom);
    const auto& v = vecmats;
    double q = 0.0, ma = 0.0;
    for (int c = 1; c <= 3; ++c) ma += bmom(c) * v.retoiaz(c, 1, i);
    for (int rk = 1; rk <= 2; ++rk) {
      SCOPED_TRACE(rk == 1 ? "outer race" : "inner race");
      ASSERT_GT(solutions.conload(rk, i), 0.0);
      q += solutions.conload(rk, i);
      // The race axis in the roller's azimuth frame: the first axis of the race frame.
      double mr = 0.0;
      for (int c = 1; c <= 3; ++c) mr += rmom(c, rk) * v.racetoiaz(c, 1, rk, i);
      EXPECT_NEAR(mr, 0.0, 1e-9 * solutions.conload(rk, i) * r);
    }
    EXPECT_NEAR(ma, 0.0, 1e-9 * q * r);
  }
}

}  // namespace
