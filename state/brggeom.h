// Bearing geometry: type, counts, element, race, flange, cage and pocket geometry.
// Further fields are added with the input reader and the model set-up.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

struct Brggeom {
  int kbrg = 0;   // bearing type: 1 ball, 2 cylindrical, 3 spherical, 4 tapered, 5 spherical tapered
  int nre = 0;    // rolling elements
  int ncseg = 0;  // cage segments (0 = no cage)
  kel::FArray<double, parameters::maxCS> cagegsclss;  // reciprocal half radial play of each cage segment (1/length)
};
inline Brggeom brggeom{};
