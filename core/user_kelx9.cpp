// Default user output hook: writes nothing.
#include "core/user_routines.h"

void kelx9(int&) {}
