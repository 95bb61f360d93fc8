// Plain ODEs with known solutions for the integrator tests, plugged in through the
// derivative hook: x(1) is the time, x(2) solves y' = y cos t (y = exp(sin t)) and x(3)
// solves y' = -2 t y^2 (y = 1 / (1 + t^2)).
#pragma once

#include <cmath>

#include "state/genvecs.h"

namespace odet {

inline double exact2(double t) { return std::exp(std::sin(t)); }
inline double exact3(double t) { return 1.0 / (1.0 + t * t); }

inline void smooth_rhs() {
  const double t = genvecs.x(1);
  genvecs.y(1) = 1.0;
  genvecs.y(2) = genvecs.x(2) * std::cos(t);
  genvecs.y(3) = -2.0 * t * genvecs.x(3) * genvecs.x(3);
}

// State and derivative at time t on the exact solution.
inline void set_exact(double t) {
  genvecs.neqns = 3;
  genvecs.x(1) = t;
  genvecs.x(2) = exact2(t);
  genvecs.x(3) = exact3(t);
  smooth_rhs();
}

}  // namespace odet
