// Derived contact, strength, conduction and wear constants of the materials. Not yet in place.
#include "input/materials.h"

void kela71() {}
