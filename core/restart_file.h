// The restart file "FINAL": step number, step size and the state vector in one fixed layout,
// written at the end of every run and read when a run continues from it.
#pragma once

// Writes istp, currstp and x(1) ... x(neqns) to the restart unit and closes it.
void write_restart_file();

// Reads istp, currstp and x(1) ... x(neqns) from the open restart unit. A short or malformed
// file ends the run with a message naming the file, the line and the value.
void read_restart_file();
