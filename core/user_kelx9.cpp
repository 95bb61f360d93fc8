// Default user output hook: writes nothing.
#include "services/user_routines.h"

void kelx9(int&) {}
