// Default user flange contact term: inactive, returns 0.
#include "services/user_routines.h"
#include "state/subx.h"

double kelx2(double&) {
  if (subx.icm(2) < 0) subx.jcm(2) = 0;
  return 0.0;
}
