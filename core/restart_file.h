// The restart file "FINAL": step number, next step size and the state vector in one fixed
// layout, then what the state does not hold but a continued run needs (the rolling elements'
// tilts, the ends of the loaded zones of line contacts, the orbit centres of the races, the
// speeds of the operating geometry, the integrator's count of truncation-limit steps and the
// error of its last step), the identification of the bearing, a checksum and an end line;
// written at the end of every run and read when a run continues from it.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

// Writes istp, the step the integrator would take next, x(1) ... x(neqns), the elements'
// tilts opcond.remis, the ends solutions.conlmts of their contacts with races 1 and 2, the
// races' orbit centres opcond.statpos, the spins setupc2.speeds of the last operating
// geometry, the count genvecs.kstpcnt, the last step's error genvecs.currmaxerr, the type,
// counts and main geometry of the bearing and the checksum of all of it to the restart unit,
// and closes it.
void write_restart_file();

// The step the integrator in use would take next: the last step changed by the rule of its
// error estimate (the last step itself at a constant step or before any step).
double next_step();

// What a restart file holds after the state. Files of earlier versions may end with the state.
struct RestartExtras {
  bool present = false;                               // the file holds the lines below
  kel::FArray<double, 2, parameters::maxRE> tilts;    // opcond.remis of every element
  kel::FArray<double, 2, 2, parameters::maxRE> ends;  // solutions.conlmts (end, race 1-2, element)
  kel::FArray<double, 3, 2> centres;                  // opcond.statpos of races 1 and 2
  kel::FArray<double, 3> speeds;                      // setupc2.speeds: race 1, race 2, cage
  int truncsteps = 0;                                 // genvecs.kstpcnt
  double lasterr = 0;        // genvecs.currmaxerr of the last step (0: none)
  bool signed_file = false;  // the file carries a checksum (the present version)
  // Lines of the file on which the values of each block begin, for the messages (0: the file
  // holds no such block).
  int stateline = 0, tiltline = 0, endline = 0, centreline = 0, speedline = 0, errorline = 0;
};

// Reads istp, currstp and x(1) ... x(neqns) from the open restart unit, and the tilts,
// contact ends, orbit centres, geometry speeds, truncation-limit count and last step error
// when the file holds them. Values are read wherever they stand on their line.
// A short, cut, malformed or foreign file, a checksum that does not match the values, a
// negative time or a step number that does not fit ends the run with a message naming the
// file, the line and the value. A file of an earlier version, or one written for another
// bearing (other type or main geometry), reads with a warning on the report and the screen.
RestartExtras read_restart_file();

// Every value the run takes from the restart file just read (genvecs.istp, currstp, x and
// the extras e) within what a run can reach: positions within the bearing, speeds within
// ten times the surface speed of the fastest bearing the input admits, tilts within a quarter
// turn, rotation angles finite and within 1e9 rad, the step within the step bounds of this
// input when the run continues, the time and the last step error not negative and within
// generous figures. The checksum guards against accidents, not edits: a value beyond these
// ends the run with a message naming the block, the line and the value.
void bound_restart_values(const RestartExtras& e);
