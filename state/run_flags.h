// Flags and times the main program keeps for the current run, shared with its procedures, the
// report, the plot records, the running averages and the initial conditions.
#pragma once

namespace kelto {

inline int icall = 0;        // 0 while the initial report is printed, then 1
inline int jcall = 0;        // 1 when the report is the last of the run
inline int ifc = 0;          // 1 lives computed for the reported state, 2 otherwise
inline int itc = 0;          // 1 when the run ends on excessive cage motion
inline int krot = 0;         // race whose revolutions the screen and plot records show
inline int istrtstp = 0;     // step at which this run started
inline int iprint = 0;       // report printed for the current output step
inline int istore = 0;       // plot records written for the current output step
inline int iga = 0;          // graphics records written for the current output step
inline int ihstrt = 0;       // first step of the thermal averaging window
inline int ihend = 0;        // last step of the thermal averaging window
inline int ithupd = 0;       // 1 from a heat balance until the next step starts from its model
inline int nhist = 0;        // points of the Adams history taken since the start or a heat balance
inline double sstp = 0;      // time integrated so far in the current output step
inline double strttime = 0;  // time at which this run started; its running averages start there
inline double reangp = 0;    // orbital angle of element 1 (revolutions)

// Resets the flags (start of a run in tests).
inline void reset_flags() {
  icall = jcall = ifc = itc = krot = istrtstp = 0;
  iprint = istore = iga = ihstrt = ihend = ithupd = nhist = 0;
  sstp = 0.0;
  strttime = 0.0;
  reangp = 0.0;
}

}  // namespace kelto
