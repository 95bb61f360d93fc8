// Quasi-static solver set-up: independent elements and symmetry weights, solver switches,
// the ball angular-velocity model and reference positions.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

struct Setupa4 {
  int ib = 0;                                 // independent elements solved (1..ib)
  kel::FArray<double, parameters::maxRE> sx;  // weight of each independent element in the race sums
  kel::FArray<int, parameters::maxRE>
      njb;          // independent element whose solution element j takes (0 independent)
  int kfq = 0;      // 0: the element solve also solves the race
  int mde = 0;      // 1: the solver keeps the element angular velocities
  int kangvel = 0;  // ball angular-velocity model: 0 minimum heat, 1 race control, 2 given attitude
  int kreeqcode = 0;                   // solver code, cleared at the start of a run
  int inita4 = 0;                      // first-call flag of the solver
  kel::FArray<double, 2> racerefpos;   // axial offset of the inner race at no load, 0
  kel::FArray<double, 2> rerefpos;     // axial and radial position of element 1 at no load
  double rerefexp = 0;                 // outer raceway growth raceexp(1) held in rerefpos(2)
  double rerefuser = 0;                // user race term under element 1 held in rerefpos(2)
  kel::FArray<double, 2> renoloadpos;  // no-load position of element 1 (axial, radial)
  kel::FArray<int, 2> kf;        // hold the axial (1) and radial (2) element position in the solver
  kel::FArray<int, 5> jf;        // 1: race unknown (x, y, z, tilt y, tilt z) keeps its entry value
  double ftol = 0;               // residual at or below which an equation gets no correction
  double corrlmt = 0;            // largest element correction applied unchanged (0.1)
  double xn = 0;                 // load-deflection exponent: 1.5 point, 1.1111111 line contact
  double xn1 = 0;                // 1 / xn
  kel::FArray<double, 4> cons;   // load-deflection constant per race slot, Q = cons delta^xn
  double cfri = 0;               // reference centrifugal force of the current call
  int kvar = 0;                  // 0 contact angles follow the element, 1 fixed at the race tapers
  int imt = 0;                   // 0 element tilt equation active, 1 off
  int ifl = 0;                   // race with the guide flange (tapered types): 1 outer, 2 inner
  int igym = 0;                  // multiplier of the gyroscopic moment in the tilt equation
  kel::FArray<double, 2, 4> ca;  // cos of (contact angle, second normal angle) per race slot
  kel::FArray<double, 2, 4> sa;  // sin of the same
  kel::FArray<int, 5> igs;       // signs of the race corrections of the previous pass
  kel::FArray<int, 3> jgs;       // signs of the element corrections of the previous step
  kel::FArray<double, 3> gx;     // element residuals of the last Newton step
};
inline Setupa4 setupa4{};
