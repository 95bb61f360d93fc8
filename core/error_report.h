// The error reporter: prints the pending error record to the report and clears it, or ends
// the run when its terminate flag is set.
#pragma once

#include <string>

void kela9();

// Writes one line to the report unit.
void report(const std::string& line);
