// Churning medium of the churning and drag routine: first-call flags, the effective
// properties and conditions of the medium, and the drag and moment factors of the bodies.
#pragma once

#include "io/farray.h"

struct Setupf2 {
  int initf2 = 0;      // first-call flag of the churning routine
  int kchrnprop = 0;   // 1 once the medium's properties are evaluated
  double chrnden = 0;  // effective density of the medium (divided by ag(kunit) at the end of input)
  double chrnvis = 0;  // effective viscosity of the medium
  double denratio = 0;         // density multiplier (divided by ag(kunit) at the end of input)
  double visratio = 0;         // viscosity multiplier
  double chrnpres = 0;         // gauge pressure of the medium
  double chrntemp = 0;         // temperature of the medium (absolute)
  double satpt = 0;            // saturation temperature from the fluid database
  double proptemp = 0;         // chrntemp at which chrnden and chrnvis were last evaluated
  kel::FArray<double, 12> xr;  // ln Re of the drag-coefficient table
  kel::FArray<double, 12> yr;  // ln Cd of the table, ball or roller column
  double rndc = 0;             // Reynolds factor of the orbital drag
  double dragfc = 0;           // force factor of the orbital drag
  double rnbc = 0;  // Reynolds factor of a roller body in its pocket clearance (0 for balls)
  double tnbc = 0;  // Taylor factor of a roller body in its pocket clearance (0 for balls)
  double cmbc = 0;  // moment factor of a roller body in its pocket clearance
  double rnbe = 0;  // Reynolds factor of the element spin (rotating disk)
  double cmbe = 0;  // moment factor of the element spin
  kel::FArray<double, 2> rncc;  // Reynolds factors of the cage outer (1) and inner (2) surfaces
  kel::FArray<double, 2> cmcc;  // moment factors of the cage outer (1) and inner (2) surfaces
  double rnce = 0;              // Reynolds factor of the cage end faces
  double cmce = 0;              // moment factor of the cage end faces
  double r5lam = 0;             // laminar radius factor of the cage end faces, (ro^4 - ri^4) ro
  double r5tur = 0;  // turbulent radius factor of the cage end faces, ro^0.4 (ro^4.6 - ri^4.6)
};
inline Setupf2 setupf2{};
