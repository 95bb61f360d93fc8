// Quasi-static solver set-up: independent elements and symmetry weights, solver switches,
// the ball angular-velocity model and reference positions.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

struct Setupa4 {
  int ib = 0;                                    // independent elements solved (1..ib)
  kel::FArray<double, parameters::maxRE> sx;     // weight of each independent element in the race sums
  kel::FArray<int, parameters::maxRE> njb;       // independent element whose solution element j takes (0 independent)
  int kfq = 0;                                   // 0: the element solve also solves the race
  int mde = 0;                                   // 1: the solver keeps the element angular velocities
  int kangvel = 0;                               // ball angular-velocity model: 0 minimum heat, 1 race control, 2 given attitude
  int kreeqcode = 0;                             // solver code, cleared at the start of a run
  int inita4 = 0;                                // first-call flag of the solver
  kel::FArray<double, 2> racerefpos;             // axial offset of the inner race at no load, 0
  kel::FArray<double, 2> rerefpos;               // axial and radial position of element 1 at no load
  kel::FArray<double, 2> renoloadpos;            // no-load position of element 1 (axial, radial)
  kel::FArray<int, 2> kf;                        // hold the axial (1) and radial (2) element position in the solver
};
inline Setupa4 setupa4{};
