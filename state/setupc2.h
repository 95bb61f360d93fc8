// Operating-geometry set-up: the reference geometry cached on the first call and the thick-ring
// coefficients of housing, shaft, races and a one-piece cage (dimensionless lengths).
#pragma once

#include "io/farray.h"

struct Setupc2 {
  int initc2 = 0;  // 0 until the reference geometry and ring coefficients are set
  kel::FArray<double, 4>
      racerads;  // reference race radii: outer OD, outer raceway, inner raceway, inner bore
  kel::FArray<double, 6> cagerads;       // reference cage radii, outside and inside of each segment
  kel::FArray<double, 4, 3> cagegsrads;  // reference cage guide-land radii (land, segment)
  kel::FArray<double, 4, 3>
      racegsrads;  // reference race land radii facing the cage lands (land, segment)
  kel::FArray<double, 4>
      racecurcens;  // reference curvature centres: (axial, radial) of race 1, then race 2
  kel::FArray<double, 2> fits;  // radial interference per race, half the diametral fit
  double ctaper = 0;            // cos of the mean raceway cone angle
  kel::FArray<double, 4>
      vh;  // housing bore displacement per outer p, bore p, speed^2, temperature rise
  kel::FArray<double, 3> sth;  // housing bore hoop stress per outer p, bore p, speed^2
  kel::FArray<double, 4> vs;   // shaft outside displacement, same four coefficients
  kel::FArray<double, 3> sts;  // shaft outside hoop stress, same three coefficients
  kel::FArray<double, 4, 2, 2>
      vr;  // race displacement (coefficient, radius 1 outer 2 inner surface, race)
  kel::FArray<double, 3, 2, 2> str;  // race hoop stress (coefficient, radius, race)
  kel::FArray<double, 4, 2>
      vc;  // cage displacement at outside (1) and inside (2) radius; one segment only
  kel::FArray<double, 3, 2> stc;  // cage hoop stress at outside and inside radius; one segment only
  kel::FArray<double, 3>
      speeds;    // spins of races 1, 2 and the cage of the last update (dimensionless)
  int kept = 0;  // 1: a continued run set the geometry of the run it continues
};
inline Setupc2 setupc2{};
