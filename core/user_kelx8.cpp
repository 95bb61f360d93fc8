// Default user imperfection routine: supplies no imperfections.
#include "core/user_routines.h"

void kelx8(int&) {}
