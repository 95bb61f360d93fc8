// Pieces of step control both integrators share: the restart of a trial from the start of
// the step, the fatal-error test and the answer to the contacts' step requests (code 99).
#pragma once

#include <cmath>

#include "core/derivatives.h"
#include "core/integrators.h"
#include "services/trial_state.h"
#include "state/errors.h"
#include "state/genvecs.h"

namespace steprequests {

inline bool fatal() { return errors.ierind != 0 && errors.iterminate != 0; }

inline void restore_start() {
  genvecs.x = genvecs.xs;
  genvecs.y = genvecs.ys;
}

// After a stage's derivative evaluation: a fatal error or a step request to be answered ends
// the trial (true); at the minimum step a request is dropped; any other code is remembered for
// the caller and cleared so that the stages go on.
inline bool stage_interrupted(int& remembered, bool requests_dropped) {
  if (errors.ierind == 0) return false;
  if (errors.iterminate != 0) return true;
  if (errors.ierind == errorcodes::kstpchk) {
    if (!requests_dropped) return true;
    errors.ierind = 0;
    return false;
  }
  if (remembered == 0) remembered = errors.ierind;
  errors.ierind = 0;
  return false;
}

// The derivatives at a trial state of the step in progress. Where the step can still be
// shortened (above the minimum step, step requests answered), a lubricant law that the state
// takes outside its range ends the evaluation with a step request for half the step: the step
// is retried shorter, as for a stiff contact. At the minimum step the law stops the run with
// its report, since that state is the one the step will take.
inline void trialderivatives(bool requests_dropped) {
  trialstate::active = !requests_dropped && genvecs.currstp > genvecs.stpmin;
  try {
    kelb1::kelb1();
  } catch (const trialstate::OutOfRange&) {
    if (!fatal()) {
      const double h = 0.5 * genvecs.currstp;
      if (errors.ierind != errorcodes::kstpchk || h < errors.rarray(1)) errors.rarray(1) = h;
      errors.ierind = errorcodes::kstpchk;
    }
  }
  trialstate::active = false;
}

// A non-fatal code left by the stages of a trial, held back while the derivative routine
// runs again (a retry, or the evaluation at the new state), so that the routine neither
// reports it nor merges it with its own, and no step request overwrites it.
struct Pending {
  int ierind, jerind;
  double rarray1;
};

inline Pending hold_pending() {
  const Pending p{errors.ierind, errors.jerind, errors.rarray(1)};
  errors.ierind = 0;
  return p;
}

// Gives the held code back unless the evaluations since raised one of their own; a step
// request left there has nothing to answer and is dropped.
inline void release_pending(const Pending& p) {
  if (errors.ierind == errorcodes::kstpchk || errors.ierind == 0) {
    errors.ierind = p.ierind;
    errors.jerind = p.jerind;
    errors.rarray(1) = p.rarray1;
  }
}

// Answers a pending step request: a shorter step from the suggested one and a new trial,
// at most 100 times; then one trial at the minimum step, where a request is dropped (no
// contact can be answered below it). trial(requests_dropped) runs one trial step.
// Returns false when a fatal error is pending.
template <class Trial>
bool answer(Trial trial) {
  for (int retry = 1; retry <= 100 && errors.ierind == errorcodes::kstpchk; ++retry) {
    const double ratio = genvecs.currstp > 0.0
                             ? kelg1::sigdigits(errors.rarray(1) / genvecs.currstp)
                             : 0.0;
    genvecs.currstp = std::fmax(genvecs.stpmin, genvecs.currstp * genvecs.stpfac * ratio);
    errors.ierind = 0;
    restore_start();
    trial(false);
    if (fatal()) return false;
  }
  if (errors.ierind == errorcodes::kstpchk) {
    genvecs.currstp = genvecs.stpmin;
    errors.ierind = 0;
    restore_start();
    trial(true);
  }
  return !fatal();
}

}  // namespace steprequests
