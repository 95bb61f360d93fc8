// The stop function: throws to the program's entry, which closes the files.
#include "io/stop.h"

void stop_run(int status) { throw RunStop{status}; }
