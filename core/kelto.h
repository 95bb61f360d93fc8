// The main program: run sequence, step loop, output scheduling, thermal update cycle and
// end of run, with the saved flags it shares with its procedures and the report.
#pragma once

namespace kelto {

inline int icall = 0;     // 0 while the initial report is printed, then 1
inline int jcall = 0;     // 1 when the report is the last of the run
inline int ifc = 0;       // 1 lives computed for the reported state, 2 otherwise
inline int itc = 0;       // 1 when the run ends on excessive cage motion
inline int krot = 0;      // race whose revolutions the screen and plot records show
inline int istrtstp = 0;  // step at which this run started
inline int iprint = 0;    // report printed for the current output step
inline int istore = 0;    // plot records written for the current output step
inline int iga = 0;       // graphics records written for the current output step
inline int ihstrt = 0;    // first step of the thermal averaging window
inline int ihend = 0;     // last step of the thermal averaging window
inline double sstp = 0;   // time integrated so far in the current output step
inline double strttime = 0; // time at which this run started; its running averages start there
inline double reangp = 0; // orbital angle of element 1 (revolutions)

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

// Answers a step request (code 99) of a derivative evaluation outside the integrators: the
// next step becomes 0.8 times the suggested step when the current one is larger, never below
// the minimum step, and the request is cleared. False when another error is pending.
bool answer_step_request();

// Zeroes the power integrals of the thermal averaging window and its accumulated time.
void zero_thermal_window();

// Resets the saved flags (start of a run in tests).
void reset_flags();

}  // namespace kelto
