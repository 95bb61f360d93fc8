// Ball attitude search of the quasi-static solution: the grid of rolling-point positions, the
// heat generation over it and the grid optima remembered between calls.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

namespace setupa5_detail {
inline kel::FArray<double, 39> gridpositions() {
  kel::FArray<double, 39> g;
  for (int c = 1; c <= 39; ++c) g(c) = -0.95 + 0.05 * (c - 1);
  return g;
}
}  // namespace setupa5_detail

struct Setupa5 {
  int igridmin = 0;  // grid index of the race-1 optimum (0 none known)
  int jgridmin = 0;  // grid index of the current race-2 optimum (0 none known)
  kel::FArray<int, 21, parameters::maxRE, 4>
      mingrid;  // race-1 (3rd index 1) and race-2 (2) grid optima per attitude point and element
  int igridflag = 0;    // grid-search flag, cleared at the start of a run
  int iheatgensol = 0;  // heat-generation solution flag, cleared at the start of a run
  kel::FArray<double, 39> xoa =
      setupa5_detail::gridpositions();  // grid of rolling-point positions x/a, -0.95 .. 0.95
  int ngpts = 39;                       // number of grid positions
  kel::FArray<double, 39>
      hg1s;  // heat generation per race-1 position, race 2 at its refined optimum
  kel::FArray<double, 39, 39>
      hg2s;  // heat generation per race-2 position (1st index) and race-1 position (2nd)
  kel::FArray<double, 39> xgms;  // refined race-2 optimum x/a per race-1 position
  kel::FArray<double, 2> xgmin;  // refined optimum x/a on race 1 and race 2
  int iwarn = 0;                 // 1: the last attitude search found no bracketed minimum
};
inline Setupa5 setupa5{};
