// Thermal inputs and the frictional-power accumulators of the thermal averaging window.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

struct Setuph1 {
  int inith1 = 0;                                       // first-call flag of the heat balance
  double avetime = 0;                                   // averaging window (dimensionless; <= 0 one output step)
  double skiptime = 0;                                  // time before which no thermal update is made
  double curravetime = 0;                               // time accumulated in the current window
  int mstpth = 0;                                       // thermal updates done
  kel::FArray<double, 4, parameters::maxRE> resva;      // element/race power integrals (slot, element)
  kel::FArray<double, 4, parameters::maxRE> flngsva;    // flange power integrals (flange, element)
  kel::FArray<double, 6, parameters::maxRE, parameters::maxCS> pocsva;  // pocket power integrals
  kel::FArray<double, 4, parameters::maxCS> clandsva;   // guide-land power integrals
  double avepowerloss = 0;                              // total power integral
};
inline Setuph1 setuph1{};
