// Bearings of every type filled into the records as the input reader and the defaults leave
// them (user units, derived radii and curvature centres, masses, scales), for the set-up tests.
#pragma once

#include <cmath>

#include "input/defaults.h"
#include "input/input.h"
#include "input/setup.h"
#include "io/file_units.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/genvecs.h"
#include "state/matprop.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/tracprop.h"
#include "state/units.h"
#include "support/fixture.h"

namespace kts {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180.0;

// Unit system of a filled bearing: factors from SI to the user's units.
struct Units {
  int kunit = 1;
  double len = 1.0, mass = 1.0, force = 1.0;  // metre, kg, N in user units
  double pres() const { return force / (len * len); }
  double den() const { return mass / (len * len * len); }
  double temp = 1.0;  // kelvin to the absolute user scale
};

inline Units si() { return {}; }
// Inch-pound with the force unit that makes one lbf accelerate one lbm at 386.088 in/s^2.
inline Units inch_pound() {
  Units u;
  u.kunit = 2;
  u.len = 1.0 / 0.0254;
  u.mass = 1.0 / 0.45359237;
  u.force = 1.0 / (0.45359237 * 0.0254 * 386.088);
  u.temp = 1.8;
  return u;
}

// Constants the input reader sets before any record, and its scale constants: the program's
// own routines, so that a fault in either shows in the tests built on these bearings.
inline void reader_constants() { kela1::setconstants(); }

inline void reader_scales() { kela1::setscales(); }

// Steel everywhere, at room temperature throughout.
inline void materials(const Units& u) {
  auto& m = matprop;
  const double e = 2.0e11 * u.pres(), nu = 0.3, rho = 7800.0 * u.den(), a = 1.2e-5 / u.temp;
  m.reem = m.cageem = m.shftem = m.hsngem = e;
  m.repr = m.cagepr = m.shftpr = m.hsngpr = nu;
  m.reden = m.cageden = m.shftden = m.hsngden = rho;
  m.recte = m.cagecte = m.shftcte = m.hsngcte = a;
  for (int k = 1; k <= 2; ++k) {
    m.raceem(k) = e;
    m.racepr(k) = nu;
    m.raceden(k) = rho;
    m.racecte(k) = a;
  }
  auto& o = opcond;
  o.roomtemp = o.hsngtemp = o.shfttemp = o.basetemp = 293.15 * u.temp;
  for (int k = 1; k <= 4; ++k) o.racetemp(k) = 293.15 * u.temp;
  o.retemp(1) = 293.15 * u.temp;
  for (int s = 1; s <= 3; ++s) o.cagetemp(s) = 293.15 * u.temp;
  // Contact constants the derived material constants would give (dimensional).
  for (int k = 1; k <= 4; ++k) constants.ererace(k) = 2.0 * (1.0 - nu * nu) / e;
  for (int k = 1; k <= 2; ++k) constants.srerace(k) = 2.0e9 * u.pres();
}

inline void common(const Units& u, int nre) {
  reader_constants();
  options.kunit = u.kunit;
  brggeom.nre = nre;
  fatiguecons.wbs = 10.0 / 9.0;
  for (int k = 1; k <= 4; ++k) {
    fatiguecons.qexp(k) = brggeom.kbrg == 1 ? 3.0 : 4.0;
    fatiguecons.rmsaspht(k) = 1.0e-7 * u.len;
    fatiguecons.rmsaspslope(k) = 0.02;
  }
  units.ulen = u.kunit == 1 ? " (m)" : "(in)";
  genvecs.stpinit = 1.0e-6;
  genvecs.stpmin = 1.0e-9;
  genvecs.stpmax = 1.0e-4;
  genvecs.ftime = 0.01;
  genvecs.qfac = 0.01 * u.force;
  materials(u);
}

inline void masses(double m) {
  auto& g = brggeom;
  g.bremass = m;
  g.bremi(1) = g.bremi(2) = g.bremi(3) = m * g.bredia * g.bredia / 10.0;
  for (int i = 1; i <= g.nre; ++i) {
    g.remass(i) = m;
    for (int c = 1; c <= 3; ++c) g.remi(c, i) = g.bremi(c);
  }
  for (int k = 1; k <= 2; ++k) {
    g.racewidth(k) = g.bredia;
    g.racemass(k) = 20.0 * m;
    for (int c = 1; c <= 3; ++c) g.racemi(c, k) = g.racemass(k) * g.racerad(1, k) * g.racerad(1, k);
  }
}

// A one-piece cage guided on the outer race, pockets of the given shape.
inline void cage(const Units& u, int kpoctype) {
  auto& g = brggeom;
  const double d = g.bredia, dp = g.pitchdia;
  g.ncseg = 1;
  g.kpoctype = kpoctype;
  g.cagedia(1, 1) = dp + 0.3 * d;
  g.cagedia(2, 1) = dp - 0.3 * d;
  g.cagewidth(1) = 0.8 * d;
  g.bpoccls(1, 1) = 0.03 * d;
  g.bpoccls(2, 1) = 0.03 * d;
  g.ngl = 1;
  g.icageguide(1, 1) = 1;
  g.cagegsdia(1, 1) = g.cagedia(1, 1);
  g.cagegscls(1, 1) = 0.004 * d;
  g.cagegswidth(1, 1) = 0.1 * d;
  g.npoc(1) = g.nre;
  for (int i = 1; i <= g.nre; ++i) {
    g.ipocre(i, 1) = i;
    g.pocfrac(i, 1) = 1.0;
  }
  g.bcagemass = g.cagemass(1) = 5.0 * g.bremass;
  for (int c = 1; c <= 3; ++c) g.cagemi(c, 1) = g.cagemass(1) * dp * dp / 4.0;
  (void)u;
}

// Deep-groove ball bearing, 10 balls of 12.7 mm on a 63.5 mm pitch, 50 um diametral clearance.
inline void ball(const Units& u, int nre = 10) {
  auto& g = brggeom;
  g.kbrg = 1;
  common(u, nre);
  const double d = 0.0127 * u.len, dp = 0.0635 * u.len, pd = 50.0e-6 * u.len, f1 = 0.52, f2 = 0.52;
  g.bredia = d;
  g.pitchdia = dp;
  g.freeintcls = pd;
  g.racecurfac(1) = f1;
  g.racecurfac(2) = f2;
  g.brgod = 0.09 * u.len;
  g.brgbore = 0.035 * u.len;
  g.hsngod = 0.15 * u.len;
  g.shftid = 0.0;
  for (int k = 1; k <= 2; ++k) {
    g.shimang(k) = 0.0;
    g.cosshimang(k) = 1.0;
  }
  kela1::racegeometry();  // contact angle and end play from the clearance, race radii
  masses(7800.0 * u.den() * kPi * d * d * d / 6.0);
}

// Cylindrical roller bearing, straight rollers 10 x 10 mm with flat ends, flanges on the outer
// race laid back by 0.5 degrees (a flat end on a square flange has no point contact).
inline void cylindrical(const Units& u, int nre = 12) {
  auto& g = brggeom;
  g.kbrg = 2;
  common(u, nre);
  const double d = 0.01 * u.len, l = 0.01 * u.len, dp = 0.06 * u.len, pd = 40.0e-6 * u.len;
  g.bredia = d;
  g.brelen = l;
  g.brecrn = 1.0e10;
  g.brecorrad(1) = g.brecorrad(2) = 0.0005 * u.len;
  g.breendrad(1) = g.breendrad(2) = 1.0e10;
  g.pitchdia = dp;
  g.freeintcls = pd;
  g.brgod = 0.085 * u.len;
  g.brgbore = 0.035 * u.len;
  g.hsngod = 0.14 * u.len;
  for (int k = 1; k <= 2; ++k) {
    g.racecurrad(k) = 1.0e10;  // straight raceway, as the reader leaves it
    g.racecrn(k) = 1.0e10;
    g.cosshimang(k) = 1.0;
  }
  kela1::racegeometry();
  g.kflngind(1, 1) = g.kflngind(2, 1) = 1;
  g.flngcls(1) = 20.0e-6 * u.len;
  g.flnght(1, 1) = g.flnght(2, 1) = 0.3 * d / 2.0;
  g.flngang(1, 1) = g.flngang(2, 1) = 0.5;  // degrees
  masses(7800.0 * u.den() * kPi * d * d * l / 4.0);
}

// Pitch diameter and raceway radii by the program's race geometry, then rings 8 mm thick
// outside the outer raceway and inside the inner one.
inline void rings(const Units& u) {
  auto& g = brggeom;
  kela1::racegeometry();
  g.brgod = 2.0 * (g.racerad(2, 1) + 0.008 * u.len);
  g.brgbore = 2.0 * (g.racerad(1, 2) - 0.008 * u.len);
  g.hsngod = g.brgod + 0.05 * u.len;
  kela1::racegeometry();
}

// Tapered roller bearing, raceway cone angles 15 and 10 degrees.
inline void tapered(const Units& u, int nre = 15) {
  auto& g = brggeom;
  g.kbrg = 4;
  common(u, nre);
  const double d = 0.01 * u.len, l = 0.012 * u.len;
  g.bredia = d;
  g.brelen = l;
  g.brecrn = 1.0e10;
  g.brecorrad(1) = g.brecorrad(2) = 0.0005 * u.len;
  g.breendrad(1) = g.breendrad(2) = 1.0e10;
  g.racetaper(1) = 15.0;
  g.racetaper(2) = 10.0;
  for (int k = 1; k <= 2; ++k) {
    g.racecurrad(k) = 1.0e10;
    g.racecrn(k) = 1.0e10;
    g.cosshimang(k) = 1.0;
  }
  rings(u);
  g.kflngind(2, 2) = 1;
  g.flngcls(2) = 20.0e-6 * u.len;
  g.flnght(2, 2) = 0.2 * d / 2.0;
  masses(7800.0 * u.den() * kPi * d * d * l / 4.0);
}

// Spherical roller bearing, crown radius 40 mm, raceway conformities 0.52, 10 degrees.
inline void spherical(const Units& u, int nre = 14) {
  auto& g = brggeom;
  g.kbrg = 3;
  common(u, nre);
  const double d = 0.01 * u.len, l = 0.01 * u.len, rc = 0.04 * u.len, pd = 40.0e-6 * u.len;
  const double f1 = 0.52, f2 = 0.52;
  g.bredia = d;
  g.brelen = l;
  g.brecrn = rc;
  g.brecenlen = 0.0;
  g.brecorrad(1) = g.brecorrad(2) = 0.0005 * u.len;
  g.breendrad(1) = g.breendrad(2) = 1.0e10;
  g.freeconang = 10.0;
  g.freeintcls = pd;
  g.racecurfac(1) = f1;
  g.racecurfac(2) = f2;
  g.pitchdia = 0.0;  // follows from the clearance
  for (int k = 1; k <= 2; ++k) g.cosshimang(k) = 1.0;
  rings(u);
  masses(7800.0 * u.den() * kPi * d * d * l / 4.0);
}

// Spherical tapered roller bearing, cone angles 15 and 10 degrees, crowned rollers.
inline void spherical_tapered(const Units& u, int nre = 15) {
  tapered(u, nre);
  auto& g = brggeom;
  g.kbrg = 5;
  const double rc = 0.05 * u.len;
  g.brecrn = rc;
  g.brecenlen = 0.0;
  g.racecurfac(1) = g.racecurfac(2) = 0.52;
  g.kflngind.fill(0);
  kela1::racegeometry();  // raceway profile radii and centres about the seated roller
}

// Constraint flags of the loaded race (x, y, z) and its applied load.
inline void load(int kx, int ky, int kz, double fx, double fy, double fz, const Units& u = si()) {
  options.kfs(1) = kx;
  options.kfs(2) = ky;
  options.kfs(3) = kz;
  opcond.appload(1) = fx * u.force;
  opcond.appload(2) = fy * u.force;
  opcond.appload(3) = fz * u.force;
}

// Runs the set-up with the report open in the test directory.
inline void run_setup() {
  reader_scales();
  fio::open(3, "PRINT.txt", fio::Status::replace);
  kela2::kela2();
}

}  // namespace kts
