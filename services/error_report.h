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

// The files a stop on a quantity that cannot be computed asks to check: the input data file,
// and first the restart file when the run's state was read from it.
std::string files_to_check();
