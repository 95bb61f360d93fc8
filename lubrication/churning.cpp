// Churning and drag of the medium filling the bearing: orbital drag of the rolling elements,
// roller bodies turning in their pocket clearance, spinning elements and the cage surfaces.
#include <cmath>

#include "lubrication/lubrication.h"
#include "services/numerics.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/options.h"
#include "state/setupf2.h"
#include "state/tracprop.h"

namespace {

// Drag coefficient of a sphere and of a cylinder in cross flow against the Reynolds number.
constexpr double re_table[12] = {0.1,    1,      10,     100,    1000,   10000,
                                 100000, 200000, 300000, 400000, 500000, 1000000};
constexpr double sphere_cd[12] = {275, 30, 4.2, 1.2, 0.48, 0.4, 0.45, 0.4, 0.1, 0.09, 0.09, 0.09};
constexpr double cylinder_cd[12] = {60, 10, 3, 1.8, 1, 1.2, 1.2, 1.2, 0.9, 0.65, 0.3, 0.3};

// A body slower than this (dimensionless) is at rest in the medium. Its drag and moments fall
// as the speed itself in slow, laminar flow, but are formed as coefficients growing as one
// over the Reynolds number times the speed squared: near the smallest double the coefficient
// overflows, the square is 0, and their product NaN. At 1E-150 the moments are some 1E-150 of
// a running bearing's.
constexpr double at_rest = 1.0e-150;

// Factors folding geometry and the velocity, length and force scales into Reynolds numbers
// and dimensionless forces and moments, from the geometry in force at the first call.
void factors() {
  auto& f2 = setupf2;
  const auto& g = brggeom;
  const auto& c = constants;
  const bool ball = g.kbrg == 1;
  const double* cd = ball ? sphere_cd : cylinder_cd;
  for (int j = 1; j <= 12; ++j) {
    f2.xr(j) = std::log(re_table[j - 1]);
    f2.yr(j) = std::log(cd[j - 1]);
  }
  const double d = g.bredia, l = g.brelen, dp = g.pitchdia, r = 0.5 * d;
  const double v = c.cvel * c.slen, fs = c.sforce;
  const double ro = g.cagerad(1, 1), ri = g.cagerad(2, 1);
  f2.rndc = 0.5 * dp * d * v;
  // Frontal area; a cage hides the strip of its radial thickness.
  double area;
  if (ball)
    area = g.ncseg == 0 ? 0.25 * c.pi * d * d : (0.25 * c.pi * d - (ro - ri)) * d;
  else
    area = g.ncseg == 0 ? l * d : (d - (ro - ri)) * l;
  const double u = 0.5 * dp * v;
  f2.dragfc = 0.5 * u * u * area / fs;
  // A roller body turns in the clearance of its cage pocket; without a cage it has none.
  if (!ball && g.ncseg > 0) {
    const double cp = g.bpoccls(1, 1);
    f2.rnbc = 0.5 * v * d * cp;
    f2.tnbc = std::sqrt(cp * cp * cp * r) * v;
    f2.cmbc = c.pi * l * v * v * r * r * r * r / fs;
  } else {
    f2.rnbc = 0.0;
    f2.tnbc = 0.0;
  }
  f2.rnbe = 0.25 * v * d * d;
  f2.cmbe = r * 0.5 * v * v * r * r * r * r / fs;
  if (g.ncseg == 1) {
    const double rp = g.pocrad(1, 1);
    const double ap = ball ? c.pi * rp * rp : 2.0 * rp * l;
    const double rk[2] = {ro, ri};
    for (int k = 1; k <= 2; ++k) {
      const double rr = rk[k - 1];
      f2.rncc(k) = v * rr * g.cagecls(k, 1);
      f2.cmcc(k) = (c.tpi * g.cagewidth(1) * rr - g.nre * ap) * 0.5 * v * v * rr * rr * rr / fs;
    }
    f2.rnce = v * ro * ro;
    f2.r5lam = (ro * ro * ro * ro - ri * ri * ri * ri) * ro;
    f2.r5tur = std::pow(ro, 0.4) * (std::pow(ro, 4.6) - std::pow(ri, 4.6));
    f2.cmce = 0.5 * v * v / fs;
  }
  f2.initf2 = 1;
}

// Effective density and viscosity of the medium at its current temperature.
void properties() {
  auto& f2 = setupf2;
  const int kchrn = options.kchrn;
  if (kchrn <= 1) {
    tracprop.currtemp = f2.chrntemp;
    tracprop.currpres = 0.0;
    keld7();
    f2.chrnvis = tracprop.vislub * f2.visratio;
    f2.chrnden = tracprop.denlub * f2.denratio;
  } else if (kchrn >= 3) {
    double rho, mu, cp, k;
    kelf3(kchrn, f2.chrntemp, f2.chrnpres, rho, mu, cp, k, f2.satpt);
    f2.chrnden = rho * f2.denratio;
    f2.chrnvis = mu * f2.visratio;
  }
  f2.proptemp = f2.chrntemp;
  f2.kchrnprop = 1;
}

}  // namespace

void kelf2(int body, double orbspeed, kel::FArray<double, 2>& bodyspeeds, double spinspeed,
           double& drag, kel::FArray<double, 2>& bodymoms, double& endmom) {
  auto& f2 = setupf2;
  const auto& g = brggeom;
  if (f2.initf2 == 0) factors();
  drag = 0.0;
  bodymoms(1) = 0.0;
  bodymoms(2) = 0.0;
  endmom = 0.0;
  // Evaluated when the caller asks for it, and whenever the heat balance has moved the
  // medium's temperature (a bearing without cage never asks).
  if (f2.kchrnprop == 0 || (options.kchrn != 2 && f2.chrntemp != f2.proptemp)) properties();
  const double rho = f2.chrnden;
  const double q = rho / f2.chrnvis;

  if (body <= g.nre) {
    const double om = orbspeed;
    if (om > at_rest) {
      int i1, i2;
      const double cd = std::exp(
          kelg5(std::log(f2.rndc * q * om), f2.xr.data(), f2.yr.data(), 12, i1, i2));
      drag = cd * f2.dragfc * rho * om * om;
    }
    const double w = bodyspeeds(1);
    if (g.kbrg != 1 && g.ncseg > 0 && w > at_rest) {
      const double re = f2.rnbc * q * w, ta = f2.tnbc * q * w;
      double f = 16.0 / re;
      if (ta > 41.0) f = 1.3 * f * std::pow(ta / 41.0, 0.539474);
      bodymoms(1) = rho * f2.cmbc * w * w * f;
    }
    const double ws = spinspeed;
    if (ws > at_rest) {
      const double re = f2.rnbe * q * ws;
      // Moment coefficient of a free disk wetted on both faces (von Karman laminar, Goldstein
      // turbulent): the coefficient already holds both faces.
      const double cm = re < 300000.0 ? 3.87 / std::sqrt(re) : 0.146 / std::pow(re, 0.2);
      endmom = f2.cmbe * rho * ws * ws * cm;
    }
    return;
  }

  if (g.ncseg != 1) return;
  for (int k = 1; k <= 2; ++k) {
    const double w = bodyspeeds(k);
    if (!(w > at_rest)) continue;
    const double re = f2.rncc(k) * q * w;
    double f = 16.0 / re;
    if (re > 2500.0) f = 3.0 * f * std::pow(re / 2500.0, 0.85596);
    bodymoms(k) = rho * f2.cmcc(k) * w * w * f;
  }
  const double ws = spinspeed;
  if (ws > at_rest) {
    const double re = f2.rnce * q * ws;
    // The two end faces, one side wetted each, together carry the both-face disk coefficient
    // over the annulus.
    const double e = re < 300000.0 ? 3.87 * f2.r5lam / std::sqrt(re)
                                   : 0.146 * f2.r5tur / std::pow(re, 0.2);
    endmom = f2.cmce * rho * ws * ws * e;
  }
}
