// The moment of the race traction about the skew axis of a barrel roller: the spherical example
// set up from its input, one roller turned about its skew axis, each race contact evaluated on
// its own with a coefficient curve. The moment about a contact normal is that of the contact
// force about the roller centre plus the spin moment of the traction: with a traction
// proportional to the slip, -b ws Q a^2/5 (ws the spin of the roller on the race, Q the load,
// a the major semi-axis: the second moment of the line load 3Q/(4a) (1 - x^2/a^2)), whatever
// the skew; with a traction of constant coefficient it is at most 3/8 mu Q a and falls as the
// skew slides the roller along its raceways.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "contact/race_contact.h"
#include "core/derivatives.h"
#include "input/setup.h"
#include "lubrication/lubrication.h"
#include "services/mat3.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/revecs.h"
#include "state/setupd1.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/tracprop.h"
#include "state/vecmats.h"
#include "support/fixture.h"
#include "support/started_bearing.h"

namespace {

constexpr double kDeg = 3.141592653589793 / 180.0;

void replace_record(std::string& data, const std::string& label, const std::string& line) {
  const auto k = data.find(label);
  ASSERT_NE(k, std::string::npos) << label;
  data.replace(k, data.find('\n', k) - k, line);
}

class SkewMoment : public kt::DirTest {
 protected:
  // spherical-dte.txt at its quasi-static start, the race traction on the coefficient curve
  // (A, B, C, D of curve type 0, B and C per m/s) instead of the lubricant.
  void start(const std::string& curve) {
    std::string d = kt::read_file(std::string(KEL_SOURCE_DIR) +
                                  "/tests/input/data/spherical-dte.txt");
    replace_record(d, "REC10.0", "REC10.0   0  0  0  0  0  0  0  0  0  0  0");
    const auto f = d.find("\nFILM");
    ASSERT_NE(f, std::string::npos);
    d.erase(f, d.find('\n', f + 1) - f);
    replace_record(d, "RERACE", "RERACE    " + curve);
    kt::write_file("DATA.txt", d);
    kt::start_bearing();
    ASSERT_EQ(brggeom.kcontype(1, roller), 0);
    ASSERT_EQ(brggeom.kcontype(2, roller), 0);
    const int k = statevec::element(roller);
    // The quasi-static start leaves the roller square in its azimuth frame and spinning about
    // its own axis alone.
    ASSERT_EQ(genvecs.x(k + 8), 0.0);
    ASSERT_EQ(genvecs.x(k + 9), 0.0);
    spin = genvecs.x(k + 10);
  }
  // The roller turned by z about its own third axis (square to its axis, in the plane of the
  // bearing axis: the skew axis), spinning as before about its own axis.
  void skew(double z) {
    const int k = statevec::element(roller);
    genvecs.x(k + 9) = z;
    genvecs.x(k + 10) = std::cos(z) * spin;
    genvecs.x(k + 11) = std::sin(z) * spin;
    genvecs.x(k + 12) = 0.0;
    kelb1::posandvels();
    revecs.ire = roller;
    kelc1::kelc1();
    ASSERT_EQ(errors.ierind, 0);
  }
  struct Contact {
    double moment;  // about the contact normal, on the roller, from the traction routine
    double arm;     // of the contact force about the roller centre, about the normal
    double spin;    // of the roller on the race about the normal
    double q, a;    // load and major semi-axis
  };
  // Race contact k of the roller alone (the other race's load left out).
  Contact contact(int k) {
    const int i = roller, o = 3 - k;
    const double qo = solutions.conload(o, i);
    solutions.conload(o, i) = 0.0;
    kel::FArray<double, 3> bfor, bmom;
    kel::FArray<double, 3, 2> rfor, rmom;
    keld1(bfor, bmom, rfor, rmom);
    solutions.conload(o, i) = qo;
    const auto& v = vecmats;
    double n[3];  // the contact normal in the roller's azimuth frame
    for (int c = 1; c <= 3; ++c) n[c - 1] = v.tacs(3, c, k, i);
    // Angular velocities in the azimuth frame, both absolute: the roller's about its own axis
    // and with its orbit about the bearing axis, the race's from its frame.
    double we[3], wr[3];
    m3::mv(v.retoiaz.at(1, 1, i), v.reangvel.at(1, i), we);
    we[0] += v.revel(3, i);
    m3::mv(v.racetoiaz.at(1, 1, k, i), v.raceangvel.at(1, k), wr);
    Contact c;
    c.moment = c.spin = 0.0;
    for (int j = 0; j < 3; ++j) {
      c.moment += bmom(j + 1) * n[j];
      c.spin += (we[j] - wr[j]) * n[j];
    }
    const auto& f = setupd1.bforcs;
    c.arm = v.cbs(1, k, i) * f(2, k) - v.cbs(2, k, i) * f(1, k);
    c.q = solutions.conload(k, i);
    c.a = solutions.conwidtha(k, i);
    return c;
  }
  const int roller = 1;  // at the top of the bearing, in the middle of the load zone
  double spin = 0.0;
};

TEST_F(SkewMoment, ViscousTractionGivesTheSpinMomentOfTheContactWhateverTheSkew) {
  start("0.0  0.5  0.5  1.0E-3");  // mu = 0.5 s/m x slip speed: a viscous traction
  const double b = tracprop.reracecoeff(2, 1);
  ASSERT_EQ(tracprop.reracecoeff(3, 1), b);
  struct Case {
    const char* name;
    double skew;
    int race;
  } cases[] = {
      {"outer race, square", 0.0, 1},  {"inner race, square", 0.0, 2},
      {"outer race, +2 deg", 2.0, 1},  {"inner race, +2 deg", 2.0, 2},
      {"outer race, -2 deg", -2.0, 1}, {"inner race, -2 deg", -2.0, 2},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    skew(cs.skew * kDeg);
    const Contact c = contact(cs.race);
    ASSERT_GT(c.q, 0.0);
    // The race turns the roller about the normal against its spin on the race.
    ASSERT_GT(std::fabs(c.spin), 1e-4);
    const double hand = -b * c.spin * c.q * c.a * c.a / 5.0;
    EXPECT_LT(hand * c.spin, 0.0);
    EXPECT_NEAR(c.moment - c.arm, hand, 1e-6 * std::fabs(hand));
  }
}

TEST_F(SkewMoment, ConstantCoefficientSpinMomentFallsAsTheSkewSlidesTheRoller) {
  const double mu = 0.05;
  start("0.05  0.0  0.0  0.0");  // mu = 0.05 whatever the slip
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k == 1 ? "outer race" : "inner race");
    double square = 0.0, last = 0.0;
    for (double z : {0.0, 1.0, 2.0, 4.0}) {
      SCOPED_TRACE(z);
      skew(z * kDeg);
      const Contact c = contact(k);
      const double m = c.moment - c.arm;
      // Against the spin, within the moment of a contact sliding all over in the rolling
      // direction, |mu q(x) x| integrated: 3/8 mu Q a.
      EXPECT_LT(m * c.spin, 0.0);
      EXPECT_LT(std::fabs(m), 0.375 * mu * c.q * c.a);
      if (z == 0.0) {
        square = std::fabs(m);
      } else {
        EXPECT_LT(std::fabs(m), last);
      }
      last = std::fabs(m);
    }
    // The axial sliding of 4 degrees of skew takes away at least two fifths of it.
    EXPECT_LT(last, 0.6 * square);
  }
}

}  // namespace
