// Fatigue-life fixture: a sample bearing read and set up by the real input reader, then contact
// results written straight into the records as the contact and traction routines would leave
// them: Hertz point contacts of balls, line contacts of rollers, rolling kinematics of the races.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "contact/hertz.h"
#include "input/input.h"
#include "input/input_support.h"
#include "results/results.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/genvecs.h"
#include "state/options.h"
#include "state/revecs.h"
#include "state/setupa4.h"
#include "state/solutions.h"
#include "state/vecmats.h"

namespace ktl {

constexpr double kPi = 3.141592653589793;

class LifeTest : public kt::DirTest {
 protected:
  // Reads and sets up a sample input, after `edit` changed its lines; no quasi-static symmetry.
  template <class Edit>
  void load(const std::string& name, Edit edit) {
    auto lines = kti::sample(name);
    edit(lines);
    kt::write_file("DATA.txt", kti::join(lines));
    int status = 0;
    try {
      kela1::kela1();
      kela2::kela2();
    } catch (const RunStop& s) {
      status = s.status;
    }
    fio::flush_all();
    ASSERT_EQ(status, 0) << kt::read_file("PRINT.txt");
    nosymmetry();
  }
  void load(const std::string& name) {
    load(name, [](std::vector<std::string>&) {});
  }

  void nosymmetry() {
    setupa4.ib = brggeom.nre;
    for (int i = 1; i <= brggeom.nre; ++i) {
      setupa4.sx(i) = 1.0;
      setupa4.njb(i) = 0;
    }
  }

  // Mirror symmetry about element 1: element j and nre + 2 - j are a pair.
  void mirror() {
    const int n = brggeom.nre;
    auto& a = setupa4;
    a.ib = n / 2 + 1;
    for (int i = 1; i <= n; ++i) {
      a.sx(i) = 0.0;
      a.njb(i) = 0;
    }
    for (int i = 1; i <= a.ib; ++i) a.sx(i) = (i == 1 || 2 * (i - 1) == n) ? 1.0 : 2.0;
    for (int i = a.ib + 1; i <= n; ++i) a.njb(i) = n + 2 - i;
  }

  double dia() const { return brggeom.bredia; }
  double gamma(double alpha) const { return brggeom.bredia * std::cos(alpha) / brggeom.pitchdia; }

  // Race speeds in rpm, element orbits and spins of rolling without slip at contact angle alpha.
  void speeds(double rpmouter, double rpminner, double alpha = 0.0) {
    auto& v = vecmats;
    const double wo = rpmouter / constants.cangvel, wi = rpminner / constants.cangvel;
    const double g = gamma(alpha);
    for (int k = 1; k <= 4; ++k) {
      v.raceangvel(1, k) = (k % 2 == 1) ? wo : wi;
      fatiguecons.iracerot(k) = v.raceangvel(1, k) != 0.0 ? 2 : 1;
    }
    const double orbit = 0.5 * (wo * (1.0 + g) + wi * (1.0 - g));
    const double spin = std::fabs(wi - wo) * brggeom.pitchdia / (2.0 * dia()) * (1.0 - g * g);
    for (int i = 1; i <= brggeom.nre; ++i) {
      genvecs.x(12 * i - 5) = orbit;
      solutions.reangvels(1, i) = spin;
    }
  }

  // Ball contact of element i on race slot k carrying q newtons at contact angle alpha: the
  // Hertz ellipse of the groove of curvature factor f from the textbook curvature sums.
  void ball(int k, int i, double q, double alpha = 0.0) {
    auto& s = solutions;
    const int race = (k - 1) % 2 + 1;
    const double d = dia(), g = gamma(alpha), f = brggeom.racecurfac(race);
    const double w = race == 1 ? -2.0 * g / (1.0 + g) : 2.0 * g / (1.0 - g);
    const double rho = (4.0 - 1.0 / f + w) / d, fr = (1.0 / f + w) / (4.0 - 1.0 / f + w);
    double as = 0, bs = 0, ds = 0;
    kelc4(fr, as, bs, ds, 0);
    const double qd = q / constants.sforce;
    s.conang(k, 1, i) = race == 1 ? alpha : kPi + alpha;
    s.radconposr(k, i) = 0.5 * (brggeom.pitchdia + (race == 1 ? 1.0 : -1.0) * d * std::cos(alpha));
    s.astar(k, i) = as;
    s.bstar(k, i) = bs;
    s.cursum(k, i) = rho;
    set_hertz(k, i, qd);
  }

  // Load of an existing ball contact changed to q newtons: semi-axes and pressure follow Hertz.
  void set_hertz(int k, int i, double qd) {
    auto& s = solutions;
    const double eta = constants.ererace(k) * constants.cpres;
    const double c = std::cbrt(1.5 * qd * eta / s.cursum(k, i));
    const double a = s.astar(k, i) * c, b = s.bstar(k, i) * c;
    s.conload(k, i) = s.qcl(k, i) = qd;
    s.conwidtha(k, i) = a;
    s.conwidthb(k, i) = b;
    s.acl(k, i) = 4.0 * a / 3.0;
    s.conpress(k, i) = qd > 0.0 ? 1.5 * qd / (kPi * a * b) : 0.0;
  }

  // Line contact of roller i on race slot k carrying q newtons over its whole length.
  void roller(int k, int i, double q) {
    auto& s = solutions;
    const int race = (k - 1) % 2 + 1;
    const double d = dia(), dm = brggeom.pitchdia;
    const double rr = race == 1 ? 0.5 * (dm + d) : 0.5 * (dm - d);
    s.cursum(k, i) = 2.0 / d + (race == 1 ? -1.0 : 1.0) / rr;
    s.radconposr(k, i) = rr;
    s.conwidtha(k, i) = brggeom.relen(i);
    s.acl(k, i) = 2.0 * brggeom.relen(i);
    set_line(k, i, q / constants.sforce);
  }
  void set_line(int k, int i, double qd) {
    auto& s = solutions;
    const double eta = constants.ererace(k) * constants.cpres;
    const double perlength = qd / s.acl(k, i);
    s.conload(k, i) = s.qcl(k, i) = qd;
    for (int n = 1; n <= revecs.ngrid; ++n) s.conloaddis(n, k, i) = perlength;
    s.conpress(k, i) = std::sqrt(perlength * s.cursum(k, i) / (kPi * eta));
    s.astar(k, i) = s.bstar(k, i) = 1.0;
  }

  // Radial load distribution of a bearing without clearance: q max(cos psi, 0)^e over the
  // elements, element 1 at psi = 0, on both races.
  void radial(double qmax, bool line = false) {
    const int n = brggeom.nre;
    for (int i = 1; i <= n; ++i) {
      const double c = std::cos(2.0 * kPi * (i - 1) / n);
      const double q = c > 1.0e-12 ? qmax * std::pow(c, line ? 1.1 : 1.5) : 0.0;
      for (int k = 1; k <= 2; ++k) {
        if (line)
          roller(k, i, q);
        else
          ball(k, i, q);
      }
    }
  }

  // Load flags of the output quantities, then the lives.
  void lives() {
    for (int k = 1; k <= 2; ++k) {
      solutions.kconload(k) = 1;
      for (int i = 1; i <= brggeom.nre; ++i)
        if (solutions.conload(k, i) > 0.0) solutions.kconload(k) = 0;
    }
    kelf1::kelf1();
  }

  // Hours per revolution of a race turning at rpm.
  static double hours(double rpm) { return 1.0 / (60.0 * rpm); }
};

}  // namespace ktl
