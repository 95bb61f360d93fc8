// Lubricant database: names, model codes, constant properties and law constants of the
// nineteen built-in lubricants and the user-defined one, converted to the run's units.
#include <cmath>

#include "lubrication/lubricant_data.h"
#include "state/constants.h"
#include "state/options.h"
#include "state/tracprop.h"

namespace lubricant {

namespace {

constexpr double single_tcl = 0.20000000298023224;  // limiting traction coefficient 0.2

void names(int kv, const char* vis, int km, const char* trac, int ksh, const char* shth) {
  Tracprop& t = tracprop;
  t.kvtype = kv;
  t.vismodname = vis;
  t.kmtype = km;
  t.tracmodname = trac;
  t.kshthtype = ksh;
  t.shthmodname = shth;
}

void constant_properties(double den, double cp, double k) {
  const Factors& u = factors;
  tracprop.denlub = den * u.dencon;
  tracprop.spheatlub = cp * u.sphtcon;
  tracprop.thercondlub = k * u.tccon;
}

// Limiting shear stress over pressure of the lubricants of the thermal Newtonian model, by
// class: the middle of the range measured for each (docs/fluids.md gives the sources).
// Traction fluids, whose compact ring molecules lock together under pressure, carry the most,
// esters the least.
constexpr double lambda_mineral = 0.075;          // mineral oils, 0.07 to 0.08
constexpr double lambda_polyphenyl_ether = 0.09;  // 5P4E, 0.08 to 0.1
constexpr double lambda_ester = 0.05;             // diesters and polyol esters, 0.04 to 0.06
constexpr double lambda_traction_fluid = 0.1;     // cycloaliphatic traction fluids

// Traction fit of the thermal Newtonian model: tracvis = v0 exp(c1 (313 - T)),
// tracbeta = c2 (T/313)^c3, pressure coefficient alfa (SI), and the film's limiting shear
// stress over pressure lambda.
void traction_fit(double alfa, double v0, double c1, double c2, double c3, double lambda) {
  tracprop.tracalfa = alfa * factors.ss1[0];
  tracprop.limshearcoeff = lambda;
  law.v0 = v0 * factors.viscon;
  law.c1 = c1;
  law.c2 = c2;
  law.c3 = c3;
}

// Exponential law: reference viscosity and temperature (SI, converted here).
void exponential(double refvis, double reftv) {
  tracprop.refvis = refvis * factors.viscon;
  tracprop.reftv = reftv * factors.tempcon;
  tracprop.viscoeff.fill(0.0);
}

void yasutomi_bair(double a1, double a2, double b1, double b2, double c1, double c2, double d) {
  Tracprop& t = tracprop;
  t.ya1 = a1;
  t.ya2 = a2;
  t.yb1 = b1;
  t.yb2 = b2;
  t.yc1 = c1;
  t.yc2 = c2;
  t.ytg0 = constants.abst(1) - d;
  t.yxmug = 1e12;
}

void hybrid(double muinf, double cf, double tinf, double a0, double a1, double a2, double b0,
            double b1, double c0, double c1) {
  Tracprop& t = tracprop;
  t.hmuinf = muinf;
  t.hcf = cf;
  t.htinf = tinf;
  t.ha0 = a0;
  t.ha1 = a1;
  t.ha2 = a2;
  t.hb0 = b0;
  t.hb1 = b1;
  t.hc0 = c0;
  t.hc1 = c1;
}

// Measured rheology: limiting traction coefficient and creep modulus, single-term shear
// thinning with its table when n > 0.
void rheology(double n, double a, double tauc) {
  Tracprop& t = tracprop;
  t.tcl = single_tcl;
  t.gshearmod = 8e10 * factors.prcon;
  if (n > 0.0) {
    t.cn = n;
    t.aexp = a;
    t.cshearmod = tauc * factors.prcon;
    shear_thinning_table();
  }
}

// The two-term Carreau-Yasuda shear thinning of PAO-100.
void two_term_pao100() {
  Tracprop& t = tracprop;
  t.tcl = single_tcl;
  t.gshearmod = 8e10 * factors.prcon;
  t.cn = 0.89;
  t.aexp = 2.0;
  t.cshearmod = 22000.0 * factors.prcon;
  t.cn1 = 0.5199999809265137;
  t.a1exp = 2.0;
  t.cshearmod1 = 5.08e6 * factors.prcon;
  t.cexp = (0.89 - 1.0) / (2.0 * 0.89);
  t.cexp1 = (t.cn1 - 1.0) / (2.0 * t.cn1);
}

// Santotrac traction fluids: Walther-like law constants A, B, D, E and the pressure factor F;
// density 850, specific heat 2000 (the conductivity is a law of temperature).
void walther_like(double a, double b, double d, double e, double f) {
  names(0, "Customized relationship", 1, "Rheological coefficients fitted to traction data", 0,
        "No shear thinning");
  law.a = a;
  law.b = b;
  law.d = d;
  law.e = e;
  law.f = f;
  tracprop.denlub = 850.0 * factors.dencon;
  tracprop.spheatlub = 2000.0 * factors.sphtcon;
}

const char* const kYB = "Yasutomi-Bair Model";
const char* const kHybrid = "Hybrid Formulation";
const char* const kMeasured = "Measured lubricant rheology";
const char* const kFitted = "Rheological coefficients fitted to traction data";
const char* const kVE = "Type 1 Visco-Elastic";
const char* const kExp = "Exp variation with pressure & inverse temperature";
const char* const kNoST = "No shear thinning";

}  // namespace

void set_factors() {
  Factors& u = factors;
  u = Factors{};
  if (options.kunit == 1) return;
  const Constants& c = constants;
  u.viscon = c.visc;
  u.prcon = c.visc;
  u.tempcon = c.tempc;
  u.tccon = c.thercondc;
  u.sphtcon = c.spheatc;
  u.dencon = c.denc;
  u.dviscon = c.visc / c.tempc;
  u.ss1[0] = 1.0 / c.visc;
  u.ss1[1] = 1.0 / c.tempc;
  u.ss1[2] = 1.0 / (c.visc * c.tempc);
  u.ss2[0] = 1.0 / c.visc;
  u.ss2[1] = c.tempc;
  u.ss2[2] = c.tempc / c.visc;
}

void shear_thinning_table() {
  Tracprop& t = tracprop;
  const double n = t.cn, a = t.aexp;
  t.slamda(1) = 0.0;
  for (int i = 2; i <= t.nstf; ++i) {
    const double r = t.stfac(i);
    t.slamda(i) = std::pow(std::pow(r, a * n / (n - 1.0)) - 1.0, 1.0 / a) / r;
  }
}

void load(int code) {
  Tracprop& t = tracprop;
  const Factors& u = factors;
  const double* s1 = u.ss1;
  const double* s2 = u.ss2;
  law = Law{};
  switch (code) {
    case 1:
      t.lubname = "Mobil DTE (SAE 30)";
      exponential(0.07166, 311.11111111);
      t.viscoeff(1) = 1.9e-8 * s2[0];
      t.viscoeff(4) = 4104.3 * s2[1];
      constant_properties(850.0, 2000.0, 0.096082);
      t.reftracvis = 0.28407 * u.viscon;  // in run units, as every other reference viscosity
      t.reftractemp = 313.0;
      traction_fit(7.2516e-9, 0.28407, 0.023743, 0.028939, 2.1402, lambda_mineral);
      break;
    case 2:
      t.lubname = "5P4E PolyPhenylEther";
      exponential(0.032742, 350.0);
      t.viscoeff(1) = 1.682e-8 * s2[0];
      t.viscoeff(4) = 3613.6 * s2[1];
      t.viscoeff(7) = 1.4749e-5 * s2[2];
      constant_properties(850.0, 2000.0, 0.096482);
      t.tracviscoeff(1) = 5.4679e-9 * s1[0];
      t.tracviscoeff(4) = 0.0828 * s1[1];
      t.reftracvis = 9.6527 * u.viscon;
      t.tracalfa = t.tracviscoeff(1);
      t.tracvis = t.reftracvis;
      t.tracbeta = t.tracviscoeff(4);
      t.limshearcoeff = lambda_polyphenyl_ether;
      break;
    case 3:
      t.lubname = "MIL-L-7808";
      names(0, "Customized logarithmic relationship", 1, kFitted, 0, kNoST);
      t.reftracvis = 0.11431 * u.viscon;
      t.reftractemp = 313.0;
      traction_fit(5.2214e-9, 0.11431, 0.033723, 0.041745, 0.60873, lambda_ester);
      break;
    case 4:
      t.lubname = "MIL-L-23699 (Mobil Jet II)";
      law.g = 776570.0;
      law.h = 3609.6;
      t.spheatlub = 2000.0 * u.sphtcon;
      traction_fit(5.8015e-9, 0.26529, 0.036358, 0.033398, 1.3075000047683716, lambda_ester);
      break;
    case 5:
      t.lubname = "MIL-L-27502 (MCS 1780)";
      law.g = 739040.0;
      law.h = 3710.8;
      t.denlub = 950.0 * u.dencon;
      t.spheatlub = 2000.0 * u.sphtcon;
      traction_fit(5.8015e-9, 0.21655, 0.039220999926328659, 0.032577, 1.0723, lambda_ester);
      break;
    case 6:
      t.lubname = "Santotrac 30";
      walther_like(10.305, 4.1044, 0.817, 6.66e-4, 2.9008e-8);
      traction_fit(9.4275e-9, 0.40063, 0.050459001213312149, 0.034104, 1.093,
                   lambda_traction_fluid);
      break;
    case 7:
      t.lubname = "Santotrac 50";
      walther_like(9.5363, 3.7452, 0.82, 6.21e-4, 3.916e-8);
      traction_fit(7.2519e-9, 10.076, 0.044096998870372772, 0.020794, 6.2743000984191895,
                   lambda_traction_fluid);
      break;
    case 8:
      t.lubname = "MIL-L-7808 VE";
      names(0, kExp, 2, kVE, 0, kNoST);
      exponential(0.030391, 300.0);
      t.viscoeff(1) = 1.2925e-8 * s2[0];
      t.viscoeff(2) = -2.4538e-18 * s2[0] * s2[0];
      t.viscoeff(4) = 672.95 * s2[1];
      t.viscoeff(5) = -2264200.0 * s2[1] * s2[1];
      t.viscoeff(7) = 9.3937e-6 * s2[2];
      t.viscoeff(8) = 2.984e-12 * s2[2] * s2[2];
      t.refshearmod = 8e6 * u.prcon;
      t.refcritshear = 6e6 * u.prcon;
      // Pressure and temperature sets of the two moduli, kept with the lubricant; the model
      // uses the moduli at their reference values.
      t.shearmodcoeff.fill(0.0);
      t.shearmodcoeff(1) = 3.35e-9 * s2[0];
      t.shearmodcoeff(4) = 3000.0 * s2[1];
      t.critshearcoeff.fill(0.0);
      t.critshearcoeff(1) = 1.25e-9 * s2[0];
      t.critshearcoeff(4) = -800.0 * s2[1];
      t.refts = t.reftv;
      t.reftg = t.reftv;
      t.smod = t.refshearmod;
      t.cshear = t.refcritshear;
      break;
    case 9:
      // User lubricant, in the run's units as read. The property record's three viscosity
      // coefficients are, in order, the pressure coefficient, the inverse-temperature
      // coefficient and the pressure x inverse-temperature coefficient of the exponential
      // law, as the built-in exponential lubricants use them: slots 1, 4 and 7 (slots 2 and 3
      // keep the values as read, so a second loading gives the same law).
      t.viscoeff(4) = t.viscoeff(2);
      t.viscoeff(7) = t.viscoeff(3);
      t.tracvis = t.reftracvis;
      t.tracalfa = t.tracviscoeff(1);
      t.tracbeta = t.tracviscoeff(4);
      break;
    case 10:
    case 11:
    case 12:
      t.lubname = "Updated MIL-L-23699";
      if (code == 11)
        names(0, kYB, 0, kMeasured, 1, "Carreau-Yasuda model");
      else
        names(0, kYB, code == 12 ? 2 : 0, code == 12 ? kVE : kMeasured, 0, kNoST);
      yasutomi_bair(5423.058449, 1.021915e-11, 1.290208578e-8, -0.388203465, 15.84407875,
                    18.73143717, 85.6142427);
      rheology(code == 11 ? 0.625 : 0.0, 2.0, 8e6);
      if (code == 12) t.itherm = 0;
      break;
    case 13:
    case 14:
      t.lubname = "PAO-100";
      if (code == 13) {
        names(1, kYB, 0, kMeasured, 2, "Carreau-Yasuda Shear-Thinning (2 terms)");
        yasutomi_bair(281.4, 2.28e-10, 8.75e-9, -0.349, 15.86, 37.25, 74.42);
      } else {
        names(2, kHybrid, 0, kMeasured, 2, "Carreau-Yasuda Shear-Thinning (2 terms)");
        hybrid(1.52521276e-4, 7.85459091971365, 166.2541554, 8.998575332e-9, 1.728069143e-7,
               1.033328563e-3, -3.340194157, 2398.297476, 1.017689851e10, -2.461989014e12);
      }
      constant_properties(854.3879, 2219.0040000000004, 0.162);
      two_term_pao100();
      break;
    case 15:
    case 16:
      t.lubname = "PAO-600";
      if (code == 15) {
        names(0, kYB, 0, kMeasured, 1, "Carreau Shear-Thinning");
        yasutomi_bair(123.71, 8.8391e-10, 1.0548e-8, -0.2282, 15.84, 55.47, 93.21);
      } else {
        names(2, kHybrid, 0, kMeasured, 1, "Carreau Shear-Thinning");
        hybrid(1.26910043e-4, 16.680441255667, 123.5420263, 1.425960994e-8, 1.525678857e-7,
               3.017298333e-4, -3.573976554, 2116.664288, 1.486052242e10, -3.645745616e12);
      }
      constant_properties(854.3879, 2219.0040000000004, 0.162);
      rheology(0.72, 2.0, 48000.0);
      break;
    case 17:
      t.lubname = "PAO-650";
      names(0, kYB, 0, kMeasured, 1, "Carreau-Yasuda Shear-Thinning");
      yasutomi_bair(135.4502529, 7.5951835e-10, 9.347940978e-9, -0.272774276, 15.02180182,
                    43.4712281, 86.57314507);
      constant_properties(854.3879, 2219.0040000000004, 0.162);
      rheology(0.72, 2.0, 48000.0);
      break;
    case 18:
      t.lubname = "Shell T9 mineral oil";
      names(3, "Vogel-Like Model", 0, kMeasured, 1, "Carreau-Yasuda Shear-Thinning");
      rheology(0.35, 5.0, 7e6);
      break;
    case 19:
      t.lubname = "FVA-3 Mineral Oil";
      names(2, kHybrid, 0, kMeasured, 1, "Carreau-Yasuda Shear-Thinning");
      hybrid(4.72e-5, 5.83, 176.4, 8.137e-9, 3.189e-7, 1.0207e-3, -13.111, 6856.0, 7.908e9,
             -2.022e12);
      constant_properties(840.0, 2000.0, 0.14);
      rheology(0.72, 2.0, 48000.0);
      break;
    case 20:
      t.lubname = "Krytox 143az";
      names(0, kYB, 0, kMeasured, 1, "Carreau-Yasuda Shear-Thinning");
      yasutomi_bair(528.4952101, 3.32157789e-10, 3.186759685e-8, -0.306112915, 16.07439334,
                    25.64476906, 96.26408626);
      constant_properties(1910.0, 1200.0, 0.075);
      rheology(0.666, 2.0, 5e5);
      break;
    default:
      break;
  }
}

}  // namespace lubricant
