// Scratch record of root-finder callbacks: parameters a caller places for its callback, the
// callback's abort flag, and the sines and cosines of the latest Euler transformation.
#pragma once

#include "io/farray.h"

struct Tmparea {
  kel::FArray<double, 30>
      rtmp;                   // callback parameters; after kelb2: 1..3 sin t1..t3, 4..6 cos t1..t3
  kel::FArray<int, 10> itmp;  // itmp(1): non-zero code of a callback that aborts the search
};
inline Tmparea tmparea{};
