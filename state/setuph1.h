// Thermal inputs, coolant properties, heat-transfer sizes and the frictional-power
// accumulators of the thermal averaging window.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

struct Setuph1 {
  int inith1 = 0;      // first-call flag of the heat balance
  double cltpres = 0;  // coolant gauge pressure
  double avetime =
      0;  // averaging window (s as read; dimensionless after scaling; <= 0 one output step)
  double skiptime = 0;        // time before which no thermal update is made (s as read)
  double xro = 0;             // coolant density
  double xmu = 0;             // coolant viscosity
  double xcp = 0;             // coolant specific heat
  double xk = 0;              // coolant thermal conductivity
  double recharlen = 0;       // characteristic length of element heat transfer (length)
  double reconvecarea = 0;    // convective area of one element
  double cagecharlen = 0;     // characteristic length of cage heat transfer (length)
  double cageconvecarea = 0;  // convective area of the cage
  double curravetime = 0;     // time accumulated in the current window
  int mstpth = 0;             // thermal updates done
  kel::FArray<double, 4, parameters::maxRE> resva;  // element/race power integrals (slot, element)
  kel::FArray<double, 4, parameters::maxRE> flngsva;  // flange power integrals (flange, element)
  kel::FArray<double, 6, parameters::maxRE, parameters::maxCS> pocsva;  // pocket power integrals
  kel::FArray<double, 4, parameters::maxCS> clandsva;  // guide-land power integrals
  double avepowerloss = 0;                             // total power integral
  kel::FArray<double, 2> drace;                        // ln(outer/inner surface radius) of race k
  kel::FArray<double, 2> dracea;  // radial mean of ln(r/inner radius) of race k
};
inline Setuph1 setuph1{};
