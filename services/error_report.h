// The error reporter: prints the pending error record to the report and clears it, or ends
// the run when its terminate flag is set.
#pragma once

#include <string>

#include "state/errors.h"

void kela9();

// Starts an error record: code, supplementary code, terminate flag (< 0 leaves it as it is)
// and the number of message lines; both captioned lists empty. The caller fills the lines.
Errors& raiseerror(int code, int jer, int terminate, int numm);

// As raiseerror for a failed root search, whose supplementary code is the root finder's
// return code: the integer list the root finder left (its iteration count) is kept, to be
// printed with the error.
Errors& raisesearcherror(int code, int ier, int terminate, int numm);

// Writes one line to the report unit.
void report(const std::string& line);

// A lost line of the report or a data file cannot be told from a good file afterwards: a write
// that failed (a full disk, a removed device) ends the run, status 1, with the file's name and
// the system's I/O status on the screen. check_written flushes the unit's lines to check them,
// close_checked closes it (the last of its lines reach the file then).
[[noreturn]] void write_failure(const std::string& name, int ios);
void check_written(int unit);
void close_checked(int unit);

// The files a stop on a quantity that cannot be computed asks to check: the input data file,
// and first the restart file when the run's state was read from it.
std::string files_to_check();
