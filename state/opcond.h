// Operating conditions: applied loads and motions, race speeds, temperatures, variations;
// operating values computed during the run. Further fields come with the input reader.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

struct Opcond {
  kel::FArray<double, 2> rpm;                         // initial angular velocity per race (rpm)
  kel::FArray<double, parameters::maxCS> cagetemp;    // cage segment temperatures (absolute)
};
inline Opcond opcond{};
