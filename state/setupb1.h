// Set-up and per-element stores of the derivative routine: first-call flag, simple-load and
// held-element flags, step coefficient, applied-load copies, traction and flange results.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

struct Setupb1 {
  static constexpr int RE = parameters::maxRE;
  int initb1 = 0;  // first-call flag: 0 until the first evaluation's set-up, then 1
  int kload = 0;   // 1: ball bearing in mode 1 under pure axial load, no placement per element
  int kreeq = 0;   // 1: all six element degree-of-freedom flags set
  kel::FArray<int, RE> kregc;       // 1: mass centre of element i offset from its geometric centre
  kel::FArray<int, RE> iseg;        // cage segment whose pocket holds element i (0: none)
  double stpcoeff = 0;              // step coefficient 2 pi / 8 of the step request
  kel::FArray<double, 3> apploads;  // applied force at the first evaluation
  kel::FArray<double, 2> appmoments;  // applied moments at the first evaluation
  kel::FArray<double, 3, RE> bfors;   // traction force on element i, azimuth frame
  kel::FArray<double, 3, RE> bmoms;   // traction moment on element i, azimuth frame
  kel::FArray<double, 3, 2, RE>
      rfors;  // traction forces on races 1-2 from element i, azimuth frame
  kel::FArray<double, 3, 2, RE>
      rmoms;  // traction moments on races 1-2 from element i, azimuth frame
  kel::FArray<double, 3, RE> reflngfors;       // flange force on element i, azimuth frame
  kel::FArray<double, 3, RE> reflngmoms;       // flange moment on element i, azimuth frame
  kel::FArray<double, 3, 2, RE> raceflngfors;  // flange forces on races 1-2 from element i
  kel::FArray<double, 3, 2, RE> raceflngmoms;  // flange moments on races 1-2 from element i
};
inline Setupb1 setupb1{};
