// Default user routine for loads and motions: declares itself inactive at the inquiry and
// does nothing in the initialise, run, print and store modes.
#include "services/user_routines.h"
#include "state/subx.h"

void kelx1() {
  if (subx.icm(1) == -1) subx.jcm(1) = 0;
}
