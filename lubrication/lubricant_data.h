// Lubricant evaluator internals shared by the property laws and the lubricant database: the
// unit factors of the run and the constants of the loaded lubricant's laws.
#pragma once

namespace lubricant {

// Factors from SI to the run's units, set when the lubricant is loaded (all 1 in SI).
struct Factors {
  double viscon = 1;          // viscosity, Pa s -> run unit
  double prcon = 1;           // pressure, Pa -> run unit
  double tempcon = 1;         // temperature, K -> run unit
  double tccon = 1;           // thermal conductivity
  double sphtcon = 1;         // specific heat
  double dencon = 1;          // density
  double dviscon = 1;         // viscosity per temperature
  double ss1[3] = {1, 1, 1};  // 1/Pa, 1/K, 1/(Pa K) -> run units
  double ss2[3] = {1, 1, 1};  // 1/Pa, K, K/Pa -> run units
};
inline Factors factors{};

// Constants of the closed-form laws of the loaded lubricant (SI unless stated).
struct Law {
  double g = 0, h = 0;                // exponential-quadratic law (codes 4, 5)
  double a = 0, b = 0, d = 0, e = 0;  // Walther-like law (codes 6, 7)
  double f = 0;                       // its pressure-coefficient factor
  double v0 = 0;                      // traction-fit viscosity at 313 K (run unit)
  double c1 = 0, c2 = 0, c3 = 0;      // traction-fit temperature constants
};
inline Law law{};

// Unit factors of options.kunit.
void set_factors();

// Loads the constants of lubricant `code` (1..20) into tracprop and law.
void load(int code);

// Writes the single-term shear-thinning table tracprop.slamda from tracprop.cn, aexp.
void shear_thinning_table();

}  // namespace lubricant
