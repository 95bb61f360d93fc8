// Ball attitude search of the quasi-static solution: the grid optima remembered between
// calls, cleared at the start of every run. The search adds its working fields.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

struct Setupa5 {
  int igridmin = 0;  // grid index of the race-1 optimum (0 none known)
  int jgridmin = 0;  // grid index of the current race-2 optimum (0 none known)
  kel::FArray<int, 21, parameters::maxRE, 4> mingrid;  // race-1 (3rd index 1) and race-2 (2) grid optima per attitude point and element
  int igridflag = 0;    // grid-search flag, cleared at the start of a run
  int iheatgensol = 0;  // heat-generation solution flag, cleared at the start of a run
};
inline Setupa5 setupa5{};
