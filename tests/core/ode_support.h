// Plain ODEs with known solutions for the integrator tests, plugged in through the
// derivative hook: x(1) is the time, x(2) solves y' = y cos t (y = exp(sin t)) and x(3)
// solves y' = -2 t y^2 (y = 1 / (1 + t^2)).
#pragma once

#include <cmath>

#include "state/errors.h"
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

// A non-fatal code raised by the first evaluation of a step (111, supplementary 7, real 3.5)
// and, once, by the first evaluation of the retry that follows (recognised by a step below
// first_step): nothing, a step request, or a code of its own (supplementary 8, real 4.5).
// pending_seen counts the evaluations entered with a code still pending.
struct Held {
  int calls = 0, pending_seen = 0, retry_code = 0;
  bool retry_raised = false;
  double first_step = 0.0;
};
inline Held held;
inline void held_rhs() {
  ++held.calls;
  if (errors.ierind != 0) ++held.pending_seen;
  smooth_rhs();
  if (held.calls == 1) {
    errors.ierind = 111;
    errors.jerind = 7;
    errors.rarray(1) = 3.5;
  } else if (!held.retry_raised && genvecs.currstp < held.first_step) {
    held.retry_raised = true;
    if (held.retry_code == 0) return;
    errors.ierind = held.retry_code;
    errors.jerind = 8;
    errors.rarray(1) = held.retry_code == errorcodes::kstpchk ? 0.5 * genvecs.currstp : 4.5;
  }
}
struct HeldCase {
  const char* name;
  int retry_code;
  int code, sup;  // what the caller gets
  double r1;
};
inline const HeldCase held_cases[] = {
    {"retry without a code of its own", 0, 111, 7, 3.5},
    {"retry asking for a shorter step", errorcodes::kstpchk, 111, 7, 3.5},
    {"retry with a code of its own", 112, 112, 8, 4.5},
};
inline void start_held(const HeldCase& c, double first_step) {
  held = Held{};
  held.retry_code = c.retry_code;
  held.first_step = first_step;
}

}  // namespace odet
