// Lubricant identity, traction model codes, traction-coefficient curves, critical films,
// user-lubricant data and the in/out fields of the lubricant evaluator.
#pragma once

#include <string>

#include "io/farray.h"

struct Tracprop {
  // Model codes (record of traction models).
  int ktrac = 0;         // element/race model: < 0 user routine, 0 coefficient curve, 1..20 lubricant
  int ktractype = 0;     // element/race curve model type
  int kcptrac = 0;       // element/pocket: 0 coefficient curve, else user routine
  int kcptractype = 0;   // its curve model type
  int kcrtrac = 0;       // cage/land: 0 coefficient curve, else user routine
  int kcrtractype = 0;   // its curve model type
  int krftrac = 0;       // element/flange: 0 coefficient curve, else user routine
  int krftractype = 0;   // its curve model type
  int krrtrac = 0;       // element/element: 0 coefficient curve, else user routine
  int krrtractype = 0;   // its curve model type
  int itherm = 0;        // film-temperature iteration flag
  // Traction-coefficient curve records (A, B, C, D, E).
  kel::FArray<double, 5, 4> reracecoeff;  // element/race per race slot
  kel::FArray<double, 5> recagecoeff;     // element/pocket
  kel::FArray<double, 5> cageracecoeff;   // cage/land
  kel::FArray<double, 5> reflngcoeff;     // element/flange
  kel::FArray<double, 5> rerecoeff;       // element/element
  // Critical films (length until scaled).
  double reflngfilm = 0;                  // element/flange
  double rerefilm = 0;                    // element/element
  double recagefilm = 0;                  // element/pocket
  double cageracefilm = 0;                // cage/land
  kel::FArray<double, 4> reracefilm;      // element/race film below which the curve replaces the lubricant model (length)
  double strparam = 0;                    // inlet-starvation parameter of the film thickness
  // User-defined lubricant (code 9).
  std::string lubname = "None";           // lubricant name, 50 characters
  double reftv = 0;                       // reference temperature (absolute)
  double refvis = 0;                      // reference viscosity
  kel::FArray<double, 9> viscoeff;        // viscosity-law coefficients
  double reftracvis = 0;                  // reference traction viscosity
  kel::FArray<double, 9> tracviscoeff;    // traction-fit coefficients (1 pressure, 4 temperature)
  // Lubricant evaluator in/out (input units).
  double currtemp = 0;   // absolute temperature of the next lubricant evaluation
  double currpres = 0;   // pressure of the next lubricant evaluation
  double vislub = 0;     // viscosity left by the evaluator
  double dvislub = 0;    // its temperature derivative
  double denlub = 0;     // density (user lubricant input, or left by the evaluator)
  double spheatlub = 0;  // specific heat (user lubricant input, or left by the evaluator)
  double thercondlub = 0;  // thermal conductivity (user lubricant input, or left by the evaluator)
  int initprop = 0;      // 0: the next evaluation reloads the lubricant
  int initkeld6 = 0;     // 0: the next evaluation reloads the rheology set-up
  double betalub = 0;    // temperature-viscosity coefficient at the element temperature
  double pocvis = 0;     // viscosity of the pocket film model (input units)
  double gsvis = 0;      // viscosity of the guide-land film model (input units)
  int kfilm = 0;         // film-thickness formula: 2 point contact, 1 line contact
  // Lubricant identity and model constants loaded by the evaluator's first call.
  std::string vismodname = "None";    // viscosity model name, 50 characters
  std::string tracmodname = "None";   // traction model name, 50 characters
  std::string shthmodname = "None";   // shear-thinning model name, 50 characters
  int kvtype = 0;        // viscosity model code (printed only)
  int kmtype = 0;        // traction model: 1 thermal Newtonian, 0 measured rheology, 2 visco-elastic
  int kshthtype = 0;     // shear-thinning model: 0 none, 1 single term by table, 2 two terms
  double tracvis = 0;    // viscosity of the fitted traction law
  double tracalfa = 0;   // its pressure coefficient
  double tracbeta = 0;   // its temperature coefficient
  double smod = 0;       // current shear modulus of the visco-elastic model (pressure)
  double cshear = 0;     // current critical shear stress of the visco-elastic model (pressure)
  double tcl = 0;        // limiting traction coefficient of the measured rheology
  double gshearmod = 8e10;  // creep shear modulus of the measured rheology (pressure)
  double cshearmod = 0;  // critical stress of the first shear-thinning term (pressure)
  double cshearmod1 = 0; // critical stress of the second shear-thinning term (pressure)
  double cn = 0;         // power-law exponent n of the first shear-thinning term
  double cn1 = 0;        // the same, second term (0: one term)
  double aexp = 0;       // exponent a of the first shear-thinning term
  double a1exp = 0;      // the same, second term
};
inline Tracprop tracprop{};
