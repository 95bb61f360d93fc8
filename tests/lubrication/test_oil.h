// The user lubricant of the coolant and heat-balance tests: a light oil of 0.05 Pa s at
// 313.15 K with 2e-8 1/Pa and 4000 K, 870 kg/m^3, 1900 J/kg/K, 0.13 W/m/K, in SI units, to be
// loaded by the next evaluation.
#pragma once

#include "state/tracprop.h"

namespace kt {

inline void test_oil() {
  tracprop.lubname = "Test oil";
  tracprop.reftv = 313.15;
  tracprop.refvis = 0.05;
  tracprop.viscoeff(1) = 2e-8;
  tracprop.viscoeff(2) = 4000.0;
  tracprop.denlub = 870.0;
  tracprop.spheatlub = 1900.0;
  tracprop.thercondlub = 0.13;
  tracprop.ktrac = 9;
  tracprop.initprop = 0;
}

}  // namespace kt
