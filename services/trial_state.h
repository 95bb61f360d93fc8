// Derivative evaluations at the trial states of an integrator step. A lubricant law that a
// trial state takes outside its range does not stop the run there: it ends the evaluation, and
// the step control retries with a shorter step. At any other state the law stops the run.
#pragma once

namespace trialstate {

// Thrown by a law evaluated outside its range while a trial evaluation is in progress.
struct OutOfRange {};

// True while an integrator evaluates the derivatives at a trial state of a step it can still
// shorten.
inline bool active = false;

// True while a film integral evaluates the lubricant at a stage of one of its own steps: a
// film temperature outside the law's range there makes the film step shorter.
inline bool film = false;

// Ends the evaluation in progress when it is at such a trial state; otherwise returns, and
// the caller reports the state and stops the run.
inline void reject() {
  if (active || film) throw OutOfRange{};
}

}  // namespace trialstate
