// Lubricant identity, traction model codes, traction-coefficient curves, critical films,
// user-lubricant data and the in/out fields of the lubricant evaluator.
#pragma once

#include <string>

#include "io/farray.h"

struct Tracprop {
  // Model codes (record of traction models).
  int ktrac = 0;      // element/race model: < 0 user routine, 0 coefficient curve, 1..20 lubricant
  int ktractype = 0;  // element/race curve model type
  int kcptrac = 0;    // element/pocket: 0 coefficient curve, else user routine
  int kcptractype = 0;  // its curve model type
  int kcrtrac = 0;      // cage/land: 0 coefficient curve, else user routine
  int kcrtractype = 0;  // its curve model type
  int krftrac = 0;      // element/flange: 0 coefficient curve, else user routine
  int krftractype = 0;  // its curve model type
  int krrtrac = 0;      // element/element: 0 coefficient curve, else user routine
  int krrtractype = 0;  // its curve model type
  int itherm = 0;       // film-temperature iteration flag
  // Traction-coefficient curve records (A, B, C, D, E).
  kel::FArray<double, 5, 4> reracecoeff;  // element/race per race slot
  kel::FArray<double, 5> recagecoeff;     // element/pocket
  kel::FArray<double, 5> cageracecoeff;   // cage/land
  kel::FArray<double, 5> reflngcoeff;     // element/flange
  kel::FArray<double, 5> rerecoeff;       // element/element
  // Critical films (length until scaled).
  double reflngfilm = 0;    // element/flange
  double rerefilm = 0;      // element/element
  double recagefilm = 0;    // element/pocket
  double cageracefilm = 0;  // cage/land
  kel::FArray<double, 4>
      reracefilm;  // element/race film below which the curve replaces the lubricant model (length)
  double strparam = 0;  // inlet-starvation parameter of the film thickness
  // User-defined lubricant (code 9).
  std::string lubname = "None";         // lubricant name, 50 characters
  double reftv = 0;                     // reference temperature (absolute)
  double refvis = 0;                    // reference viscosity
  kel::FArray<double, 9> viscoeff;      // viscosity-law coefficients
  double reftracvis = 0;                // reference traction viscosity
  kel::FArray<double, 9> tracviscoeff;  // traction-fit coefficients (1 pressure, 4 temperature)
  // Lubricant evaluator in/out (input units).
  double currtemp = 0;     // absolute temperature of the next lubricant evaluation
  double currpres = 0;     // pressure of the next lubricant evaluation
  double vislub = 0;       // viscosity left by the evaluator
  double dvislub = 0;      // its temperature derivative
  double denlub = 0;       // density (user lubricant input, or left by the evaluator)
  double spheatlub = 0;    // specific heat (user lubricant input, or left by the evaluator)
  double thercondlub = 0;  // thermal conductivity (user lubricant input, or left by the evaluator)
  int initprop = 0;        // 0: the next evaluation reloads the lubricant
  int initkeld6 = 0;       // 0: the next evaluation reloads the rheology set-up
  double betalub = 0;      // temperature-viscosity coefficient at the element temperature
  double pocvis = 0;       // viscosity of the pocket film model (input units)
  double gsvis = 0;        // viscosity of the guide-land film model (input units)
  int kfilm = 0;           // film-thickness formula: 2 point contact, 1 line contact
  // Lubricant evaluator: identity and model codes loaded with the lubricant.
  std::string vismodname = "None";   // viscosity model name, 50 characters
  std::string tracmodname = "None";  // traction model name, 50 characters
  std::string shthmodname = "None";  // shear-thinning model name, 50 characters
  int kvtype = 0;                    // viscosity model code (printed only)
  int kmtype = 0;  // traction model: 1 thermal Newtonian fit, 0 measured rheology, 2 visco-elastic
  int kshthtype = 0;  // shear thinning: 0 none, 1 single-term table, 2 two-term Carreau-Yasuda
  // Shear thinning and limiting traction of the measured rheology.
  double cn = 0;                   // power-law exponent n of the (first) shear-thinning term
  double aexp = 0;                 // exponent a of the (first) term
  double cshearmod = 0;            // critical stress of the (first) term (pressure units)
  double cn1 = 0;                  // n of the second term
  double a1exp = 0;                // a of the second term
  double cshearmod1 = 0;           // critical stress of the second term (pressure units)
  double cexp = 0;                 // (n - 1)/(a n) of the first term
  double cexp1 = 0;                // (n - 1)/(a n) of the second term
  static constexpr int nstf = 40;  // entries of the shear-thinning table
  kel::FArray<double, 40> stfac{{1.0,   0.999, 0.995, 0.99, 0.985, 0.98, 0.975, 0.97, 0.965,
                                 0.96,  0.955, 0.95,  0.94, 0.93,  0.92, 0.91,  0.90, 0.88,
                                 0.86,  0.84,  0.82,  0.80, 0.75,  0.70, 0.65,  0.60, 0.55,
                                 0.50,  0.45,  0.40,  0.35, 0.30,  0.25, 0.20,  0.15, 0.10,
                                 0.075, 0.06,  0.05,  0.01}};  // viscosity ratios of the
                                                               // shear-thinning table (1..40)
  kel::FArray<double, 40> slamda;  // Newtonian stress / critical stress paired with stfac (1..40)
  double tcl = 0;                  // limiting traction coefficient
  double gshearmod = 8e10;         // creep shear modulus (pressure units)
  // Traction fit of the thermal Newtonian model (results of each evaluation).
  double tracvis = 0;   // traction-fit viscosity
  double tracalfa = 0;  // its pressure coefficient (1/pressure)
  double tracbeta = 0;  // its temperature coefficient (1/temperature)
  // Limiting shear stress of that model over the local pressure, tau_L = lambda p: measured
  // limiting traction coefficients of oils lie at 0.03 to 0.12. Each built-in lubricant takes
  // that of its class; the default is the user lubricant's when its record gives none.
  static constexpr double default_limshearcoeff = 0.1;
  double limshearcoeff = default_limshearcoeff;
  double reftractemp = 0;  // reference temperature of the traction fit (K)
  // Visco-elastic moduli.
  double smod = 0;          // current shear modulus (pressure units)
  double cshear = 0;        // current critical shear stress (pressure units)
  double refshearmod = 0;   // reference shear modulus (pressure units)
  double refcritshear = 0;  // reference critical stress (pressure units)
  kel::FArray<double, 9>
      shearmodcoeff;  // shear-modulus coefficients, viscosity-law layout (unused)
  kel::FArray<double, 9> critshearcoeff;  // critical-stress coefficients, same layout (unused)
  double refts = 0;                       // reference temperature of shearmodcoeff
  double reftg = 0;                       // reference temperature of critshearcoeff
  // Yasutomi-Bair law constants (SI).
  double ya1 = 0, ya2 = 0, yb1 = 0, yb2 = 0, yc1 = 0, yc2 = 0;
  double ytg0 = 0;   // glass temperature at zero pressure (K)
  double yxmug = 0;  // viscosity at the glass temperature (Pa s)
  // Hybrid formulation constants (SI).
  double ha0 = 0, ha1 = 0, ha2 = 0, hb0 = 0, hb1 = 0, hc0 = 0, hc1 = 0;
  double hcf = 0;     // free-volume factor
  double hmuinf = 0;  // viscosity at infinite temperature (Pa s)
  double htinf = 0;   // singular (Vogel) temperature (K)
  // Flash temperature.
  double dimlessdt = 0;  // mean temperature factor of a fast semi-elliptical heat source
  int itherconv =
      0;  // visco-elastic film-temperature iterations that did not converge in one traction call
};
inline Tracprop tracprop{};
