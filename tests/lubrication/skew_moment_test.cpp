// The moment of the race traction about the skew axis of a barrel roller: the spherical example
// set up from its input, one roller turned about its skew axis, each race contact evaluated on
// its own with a coefficient curve. The moment about a contact normal is that of the contact
// force about the roller centre plus the spin moment of the traction: with a traction
// proportional to the slip, -b ws Q a^2/5 (ws the spin of the roller on the race, Q the load,
// a the major semi-axis: the second moment of the line load 3Q/(4a) (1 - x^2/a^2)), whatever
// the skew; with a traction of constant coefficient it is at most 3/8 mu Q a and falls as the
// skew slides the roller along its raceways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "contact/race_contact.h"
#include "core/derivatives.h"
#include "input/setup.h"
#include "lubrication/lubrication.h"
#include "lubrication/rheology.h"
#include "lubrication/traction_curves.h"
#include "services/mat3.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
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

// The skew-moment curve of the spherical example's heaviest roller at its quasi-static start:
// the roller turned about its skew axis, each race contact evaluated alone, and the moment
// about the contact normal split into what the spin of the contact makes and what the skew's
// own axial sliding makes (the moment with the roller's spin on that race taken away). Each
// is checked against the same traction law integrated here over the contact: the slip of the
// two rigid bodies at points of the major axis, the law at each point's pressure and half
// width, under the line load of the Hertz ellipse, 3Q/(4a) (1 - x^2), by a fine midpoint rule.
enum class Law { curve, newtonian, film };

struct Resultant {
  double f1 = 0, f2 = 0;  // traction on the roller along the major axis and the rolling direction
  double m = 0;           // its moment about the normal through the contact centre
};

class SkewMomentCurve : public kt::DirTest, public ::testing::WithParamInterface<Law> {
 protected:
  void start(Law l) {
    law = l;
    std::string d = kt::read_file(std::string(KEL_SOURCE_DIR) + "/examples/spherical/DATA.txt");
    const auto rec33 = [&](const char* kchrn) {
      replace_record(
          d, "REC3.3",
          std::string("REC3.3    1  1  0  1  1  0  0  ") + kchrn + "  100  100  100  111  111  0");
    };
    if (l == Law::film) {  // PAO-100, its measured rheology; it is no churning medium
      replace_record(d, "REC10.0", "REC10.0   13  0  0  0  0  0  0  0  0  0  0");
      rec33("0");
    } else if (l == Law::curve) {  // a coefficient of 0.05 whatever the slip
      replace_record(d, "REC10.0", "REC10.0   0  0  0  0  0  0  0  0  0  0  0");
      const auto f = d.find("\nFILM");
      ASSERT_NE(f, std::string::npos);
      d.erase(f, d.find('\n', f + 1) - f);
      replace_record(d, "RERACE", "RERACE    0.05  0.0  0.0  0.0");
      rec33("0");
    }
    kt::write_file("DATA.txt", d);
    kt::start_bearing();
    ASSERT_EQ(errors.ierind, 0);
    // The heaviest roller of the zone.
    roller = 1;
    for (int i = 2; i <= brggeom.nre; ++i)
      if (solutions.conload(1, i) > solutions.conload(1, roller)) roller = i;
    const int k = statevec::element(roller);
    ASSERT_EQ(genvecs.x(k + 9), 0.0);
    spin = genvecs.x(k + 10);
  }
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
  // Contact k's normal (row 3 of the contact frame) in the roller's azimuth frame.
  void normal(int k, double* n) const {
    for (int c = 1; c <= 3; ++c) n[c - 1] = vecmats.tacs(3, c, k, roller);
  }
  // Relative spin of the roller on race k about the contact normal, and the race's angular
  // velocity relative to the azimuth frame (azimuth axes).
  double relspin(int k, double* wr) const {
    const auto& v = vecmats;
    m3::mv(v.racetoiaz.at(1, 1, k, roller), v.raceangvel.at(1, k), wr);
    wr[0] -= v.revel(3, roller);
    double n[3], s = 0.0;
    normal(k, n);
    for (int c = 0; c < 3; ++c) s += (v.reangveli(c + 1, roller) - wr[c]) * n[c];
    return s;
  }
  // The traction routine's resultant of race contact k alone; nospin takes the roller's spin on
  // that race away first (and puts it back).
  Resultant program(int k, bool nospin) {
    const int i = roller, o = 3 - k;
    const double qo = solutions.conload(o, i);
    solutions.conload(o, i) = 0.0;
    double save[3], wr[3], n[3];
    for (int c = 0; c < 3; ++c) save[c] = vecmats.reangveli(c + 1, i);
    const double s = relspin(k, wr);
    normal(k, n);
    if (nospin)
      for (int c = 0; c < 3; ++c) vecmats.reangveli(c + 1, i) = save[c] - s * n[c];
    kel::FArray<double, 3> bfor, bmom;
    kel::FArray<double, 3, 2> rfor, rmom;
    keld1(bfor, bmom, rfor, rmom);
    solutions.conload(o, i) = qo;
    const auto& f = setupd1.bforcs;
    Resultant r;
    r.f1 = f(1, k);
    r.f2 = f(2, k);
    for (int c = 0; c < 3; ++c) r.m += bmom(c + 1) * n[c];
    r.m -= vecmats.cbs(1, k, i) * f(2, k) - vecmats.cbs(2, k, i) * f(1, k);
    if (nospin) {
      independent_nospin = integral(k);
      for (int c = 0; c < 3; ++c) vecmats.reangveli(c + 1, i) = save[c];
    } else {
      independent_full = integral(k);
    }
    return r;
  }
  // The same law integrated here over contact k as the bodies stand (after the traction
  // routine has found the contact's film).
  Resultant integral(int k) const {
    const auto& v = vecmats;
    const auto& cn = constants;
    const int i = roller;
    const double* tac = v.tacs.at(1, 1, k, i);
    auto tocontact = [&](const double* az, double* c) { m3::mv(tac, az, c); };
    // Velocities relative to the azimuth frame, which orbits with the roller.
    const double ve_az[3] = {v.revel(1, i), 0.0, v.revel(2, i)};
    double wr_az[3], vr_in[3], vr_az[3];
    relspin(k, wr_az);
    const double thd = v.revel(3, i);
    vr_in[0] = v.racevel(1, k);
    vr_in[1] = v.racevel(2, k) + thd * v.racegc(3, k);
    vr_in[2] = v.racevel(3, k) - thd * v.racegc(2, k);
    m3::mv(v.inerttoiaz.at(1, 1, i), vr_in, vr_az);
    double ve[3], we[3], vr[3], wr[3];
    tocontact(ve_az, ve);
    tocontact(v.reangveli.at(1, i), we);
    tocontact(vr_az, vr);
    tocontact(wr_az, wr);
    const double cb[3] = {v.cbs(1, k, i), v.cbs(2, k, i), v.cbs(3, k, i)};
    const double cr[3] = {v.crs(1, k, i), v.crs(2, k, i), v.crs(3, k, i)};
    auto surface = [](const double* vel, const double* w, const double* r, double* u) {
      u[0] = vel[0] + w[1] * r[2] - w[2] * r[1];
      u[1] = vel[1] + w[2] * r[0] - w[0] * r[2];
      u[2] = vel[2] + w[0] * r[1] - w[1] * r[0];
    };
    const double q = solutions.conload(k, i), a = solutions.conwidtha(k, i),
                 b = solutions.conwidthb(k, i);
    const double pmax = cn.cpres * 1.5 * q / (cn.pi * a * b);
    double ue[3], ur[3];
    surface(ve, we, cb, ue);
    surface(vr, wr, cr, ur);
    double uroll = std::fabs(0.5 * (ue[1] + ur[1])) * cn.cvel;
    double h = solutions.filmthk(k, i) * solutions.filmmodfac(k, i);
    double t0 = opcond.racetemp(k);
    const auto cv = curve(k);
    const double rad = brggeom.reprrad(k, i);
    const int n = 4000;
    Resultant r;
    double sw = 0.0;
    for (int j = 0; j < n; ++j) {
      // The contact surface bends along the major axis with the mean curvature of the two
      // profiles: a point at dx lies z below the tangent plane, where that plane is tilted by
      // asin(dx / R) about the rolling direction, and its slip is taken in the tilted plane.
      const double x = -1.0 + (j + 0.5) * 2.0 / n, f = 1.0 - x * x, dx = a * x;
      const double cs = std::sqrt(1.0 - (dx / rad) * (dx / rad)), sn = dx / rad,
                   z = rad * (cs - 1.0);
      const double pe[3] = {cb[0] + dx, cb[1], cb[2] + z}, pr[3] = {cr[0] + dx, cr[1], cr[2] + z};
      surface(ve, we, pe, ue);
      surface(vr, wr, pr, ur);
      const double v1 = ue[0] - ur[0], v3 = ue[2] - ur[2];
      const double s1 = cs * v1 - sn * v3, s2 = ue[1] - ur[1], sl = std::hypot(s1, s2);
      sw += f;
      if (!(sl > 0.0)) continue;
      double p = pmax * std::sqrt(f), bx = cn.slen * b * std::sqrt(f);
      double t1 = 0.0, t2 = 0.0;
      if (law == Law::curve) {
        const double mu = keld3(sl, cv);
        t1 = -mu * s1 / sl;
        t2 = -mu * s2 / sl;
      } else if (law == Law::newtonian) {
        double us = cn.cvel * sl, mu = 0.0, dtf = 0.0, tf = 0.0;
        keld5(p, bx, t0, uroll, h, us, mu, dtf, tf);
        t1 = -mu * s1 / sl;
        t2 = -mu * s2 / sl;
      } else {
        keld6::Point pt;
        pt.p = p;
        pt.w = bx;
        pt.t0 = t0;
        pt.uroll = uroll;
        pt.h = h;
        pt.usx = cn.cvel * s2;
        pt.usy = cn.cvel * s1;
        keld6::keld6(pt);
        t1 = -pt.muy;
        t2 = -pt.mux;
      }
      r.f1 += cs * t1 * f;
      r.f2 += t2 * f;
      r.m += dx * t2 * f;
    }
    r.f1 *= q / sw;
    r.f2 *= q / sw;
    r.m *= q / sw;
    return r;
  }
  kel::FArray<double, 5> curve(int k) const {
    kel::FArray<double, 5> c;
    for (int m = 1; m <= 5; ++m) c(m) = tracprop.reracecoeff(m, k);
    return c;
  }
  Law law = Law::newtonian;
  int roller = 1;
  double spin = 0.0;
  Resultant independent_full, independent_nospin;
};

// The curve: the moment of each contact, its spin part (the moment of the square roller) and
// its skew part (what the skew's axial sliding adds), and the net moment of the two contacts
// about the outer normal. Each contact's traction, force and moment, agrees with the law
// integrated over the contact; the spin part opposes the roller's spin on that race; the axial
// sliding alone turns the roller about no axis, and with the spin it only weakens the spin
// moment, alike for either sense of skew: the race contacts have no moment that turns a skewed
// roller back.
TEST_P(SkewMomentCurve, RaceMomentsOfASkewedRollerAgreeWithTheTractionIntegratedOverTheContact) {
  const double zs[] = {0.0, -4.0, -2.0, -1.0, -0.5, 0.5, 1.0, 2.0, 4.0};
  constexpr int nz = 9;
  start(GetParam());
  const double mscale = constants.sforce * constants.slen * 1e3;  // N mm
  // Per skew and race: the routine's resultant, with the spin taken away, and the integrals.
  Resultant m[nz][2], s[nz][2], im[nz][2], is[nz][2];
  double spins[nz][2], net[nz];
  for (int iz = 0; iz < nz; ++iz) {
    skew(zs[iz] * kDeg);
    double no[3], ni[3];
    normal(1, no);
    normal(2, ni);
    net[iz] = 0.0;
    for (int k = 1; k <= 2; ++k) {
      m[iz][k - 1] = program(k, false);
      im[iz][k - 1] = independent_full;
      s[iz][k - 1] = program(k, true);
      is[iz][k - 1] = independent_nospin;
      double wr[3];
      spins[iz][k - 1] = relspin(k, wr);
      const double nn = k == 1 ? 1.0 : no[0] * ni[0] + no[1] * ni[1] + no[2] * ni[2];
      net[iz] += nn * m[iz][k - 1].m;
    }
  }
  std::printf("roller %d (%.0f N): moments on it, N mm, about each contact's normal\n", roller,
              solutions.conload(1, roller) * constants.sforce);
  std::printf(
      "  skew | outer: total  spin part  skew part | inner: total  spin part  skew part | net\n");
  for (int iz = 0; iz < nz; ++iz) {
    std::printf("  %+4.1f |", zs[iz]);
    for (int k = 0; k < 2; ++k)
      std::printf("      %+9.2f  %+9.2f  %+9.2f |", m[iz][k].m * mscale, m[0][k].m * mscale,
                  (m[iz][k].m - m[0][k].m) * mscale);
    std::printf(" %+7.2f\n", net[iz] * mscale);
  }
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k == 0 ? "outer race" : "inner race");
    const double m0 = m[0][k].m;
    // The spin part opposes the roller's spin on the race.
    EXPECT_LT(m0 * spins[0][k], 0.0);
    // Tolerances: 4 % of the spin moment and 2 % of the largest traction over the curve. The
    // routine takes the law at 4 Gauss points between the zero-slip points; where the skew's
    // sliding holds much of the inner contact at the limiting shear stress (0.05 of the
    // pressure for this ester) the kink of the capped law costs that rule 1.8 % of the spin
    // moment at 2 degrees of skew and 2.9 % at 4; 1.2 % at most at the outer contact.
    double fmax = 0.0;
    for (int iz = 0; iz < nz; ++iz) fmax = std::max(fmax, std::hypot(im[iz][k].f1, im[iz][k].f2));
    const double tm = 0.04 * std::fabs(m0), tf = 0.02 * fmax;
    for (int iz = 0; iz < nz; ++iz) {
      SCOPED_TRACE(zs[iz]);
      EXPECT_NEAR(m[iz][k].m, im[iz][k].m, tm);
      EXPECT_NEAR(m[iz][k].f1, im[iz][k].f1, tf);
      EXPECT_NEAR(m[iz][k].f2, im[iz][k].f2, tf);
      EXPECT_NEAR(s[iz][k].f1, is[iz][k].f1, tf);
      // The axial sliding alone makes no moment about the normal; with the spin it does not
      // add to the spin moment.
      EXPECT_LT(std::fabs(s[iz][k].m), 1e-6 * std::fabs(m0));
      EXPECT_LT(std::fabs(is[iz][k].m), 1e-6 * std::fabs(m0));
      EXPECT_LE(std::fabs(m[iz][k].m), std::fabs(m0) * (1.0 + 1e-9));
    }
    // Alike for either sense of skew.
    for (int iz = 1; iz <= 4; ++iz)
      EXPECT_NEAR(m[iz][k].m, m[nz - iz][k].m, 1e-6 * std::fabs(m0)) << zs[iz];
  }
}

INSTANTIATE_TEST_SUITE_P(Laws, SkewMomentCurve,
                         ::testing::Values(Law::newtonian, Law::film, Law::curve),
                         [](const ::testing::TestParamInfo<Law>& p) {
                           return p.param == Law::newtonian ? std::string("ThermalNewtonian")
                                  : p.param == Law::film    ? std::string("MeasuredRheology")
                                                            : std::string("ConstantCoefficient");
                         });

}  // namespace
