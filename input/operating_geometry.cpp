// Operating geometry under temperature and speed. Not yet in place.
#include "input/materials.h"

void kelc2() {}
