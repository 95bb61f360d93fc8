// The one way a run stops before its normal end: unwinds to main, which closes the files
// and exits with the given status (1 after an error).
#pragma once

struct RunStop {
  int status;
};

// Stops the run; the caller has already written its message.
[[noreturn]] void stop_run(int status = 1);
