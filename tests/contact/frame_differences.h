// Central difference of a body frame by one state entry, through the body kinematics: the
// reference for the frame derivatives the load-derivative tests hand to the contacts.
#pragma once

#include "core/derivatives.h"
#include "state/genvecs.h"

namespace kt {

// d = (frame(x_e + h) - frame(x_e - h)) / 2h for the 3 x 3 frame that the kinematics leaves
// at `frame`; the state and the kinematics are restored afterwards.
inline void dframe(int e, const double* frame, double* d, double h) {
  const double x0 = genvecs.x(e);
  double p[9];
  genvecs.x(e) = x0 + h;
  kelb1::posandvels();
  for (int n = 0; n < 9; ++n) p[n] = frame[n];
  genvecs.x(e) = x0 - h;
  kelb1::posandvels();
  for (int n = 0; n < 9; ++n) d[n] = (p[n] - frame[n]) / (2 * h);
  genvecs.x(e) = x0;
  kelb1::posandvels();
}

}  // namespace kt
