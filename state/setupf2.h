// Churning medium of the churning and drag routine: first-call flags and the effective
// properties and conditions of the medium.
#pragma once

struct Setupf2 {
  int initf2 = 0;        // first-call flag of the churning routine
  int kchrnprop = 0;     // 1 once the medium's properties are evaluated
  double chrnden = 0;    // effective density of the medium (divided by ag(kunit) at the end of input)
  double chrnvis = 0;    // effective viscosity of the medium
  double denratio = 0;   // density multiplier (divided by ag(kunit) at the end of input)
  double visratio = 0;   // viscosity multiplier
  double chrnpres = 0;   // gauge pressure of the medium
  double chrntemp = 0;   // temperature of the medium (absolute)
  double satpt = 0;      // saturation temperature from the fluid database
};
inline Setupf2 setupf2{};
