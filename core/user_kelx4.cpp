// Default user guide-land contact term: inactive, returns 0.
#include "services/user_routines.h"
#include "state/subx.h"

double kelx4(double&) {
  if (subx.icm(4) < 0) subx.jcm(4) = 0;
  return 0.0;
}
