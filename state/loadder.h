// Contact load derivatives for the Jacobian of the quasi-static solver: per race slot of the
// current element, by the element unknowns (x, r, t) and the race unknowns (xx, yy, zz, t2, t3).
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

struct Loadder {
  static constexpr int RS = parameters::maxRace;
  int ider = 0;  // non-zero while the solver wants derivatives (line-contact and flange terms; the
                 // point-contact terms are computed whatever its value)
  kel::FArray<double, RS> dqn;   // point-contact stiffness dQ/d(deflection)
  kel::FArray<double, RS> dqx;   // dQ/dx, element axial position
  kel::FArray<double, RS> dqr;   // dQ/dr, element radial position
  kel::FArray<double, RS> dqt;   // dQ/dt, element second Euler angle
  kel::FArray<double, RS> dmx;   // d(bm)/dx
  kel::FArray<double, RS> dmr;   // d(bm)/dr
  kel::FArray<double, RS> dmt;   // d(bm)/dt
  kel::FArray<double, RS> bm;    // roller tilting moment from the slice loads
  kel::FArray<double, RS> dqxx;  // dQ by the race centre x
  kel::FArray<double, RS> dqyy;  // dQ by the race centre y
  kel::FArray<double, RS> dqzz;  // dQ by the race centre z
  kel::FArray<double, RS> dqt2;  // dQ by the race tilt t2
  kel::FArray<double, RS> dqt3;  // dQ by the race tilt t3
  kel::FArray<double, RS> dmxx;  // race tilting moment by the race centre x
  kel::FArray<double, RS> dmyy;  // race tilting moment by the race centre y
  kel::FArray<double, RS> dmzz;  // race tilting moment by the race centre z
  kel::FArray<double, RS> dmt2;  // race tilting moment by the race tilt t2
  kel::FArray<double, RS> dmt3;  // race tilting moment by the race tilt t3
  kel::FArray<double, 3, 4>
      dbflngfor;  // normal flange force on the element by its four flange unknowns
  kel::FArray<double, 3, 4>
      dbflngmom;  // normal flange moment on the element by its four flange unknowns
  kel::FArray<double, 3, 5, 2>
      drflngfor;  // normal flange force on race 1-2 by the five race unknowns, bearing frame
  kel::FArray<double, 3, 5, 2>
      drflngmom;  // normal flange moment on race 1-2 by the five race unknowns
  kel::FArray<double, 3, 3, RS> inerttorace2;  // d(inerttorace)/dt2 per race slot (solver)
  kel::FArray<double, 3, 3, RS> inerttorace3;  // d(inerttorace)/dt3 per race slot (solver)
  kel::FArray<double, 3, 3> tir2;              // d(inerttorace)/dt2 of the current race slot
  kel::FArray<double, 3, 3> tir3;              // d(inerttorace)/dt3 of the current race slot
  kel::FArray<double, 3, 3> tib2;              // d(inerttore)/dt2 of the element (solver)
  kel::FArray<double, 3, 3> tib3;              // d(inerttore)/dt3 of the element (solver)
};
inline Loadder loadder{};
