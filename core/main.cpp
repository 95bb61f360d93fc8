// Program entry: one run in the current directory, exit status 0 after a normal end and 1
// after an error stop.
#include "core/kelto.h"

int main() { return kelto::run_program(); }
