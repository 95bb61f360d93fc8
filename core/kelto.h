// The main program: run sequence, step loop, output scheduling, thermal update cycle and
// end of run (its saved flags are in state/run_flags.h).
#pragma once

#include "state/run_flags.h"

namespace kelto {

// One run; returns at the end of run (0 after a normal end, 1 after an orderly end on
// excessive cage motion), or through stop_run().
int kelto();

// One run with the stop handling of the program entry: closes every file and returns the
// exit status (0 normal end, 1 after any other end). A stop whose message went to the report
// only repeats it on the screen.
int run_program();

// Output scheduling of one output step.
void processoutput();

// Thermal update cycle, called by processoutput when the thermal option is on.
void thermalinteractions();

// Starts the step after a heat balance from the model the balance made: the state placed and
// evaluated under it, the step control started afresh. Nothing when no balance is pending.
void thermalrestart();

// Answers a step request (code 99) of a derivative evaluation outside the integrators: the
// next step becomes 0.8 times the suggested step when the current one is larger, never below
// the minimum step, and the request is cleared. False when another error is pending.
bool answer_step_request();

// Zeroes the power integrals of the thermal averaging window and its accumulated time.
void zero_thermal_window();

}  // namespace kelto
