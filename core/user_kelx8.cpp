// Default user imperfection routine: supplies no imperfections.
#include "services/user_routines.h"

void kelx8(int&) {}
