// Default user pocket contact term: inactive, returns 0.
#include "services/user_routines.h"
#include "state/subx.h"

double kelx3(int&, double&, double&, double&, double*) {
  if (subx.icm(3) < 0) subx.jcm(3) = 0;
  return 0.0;
}
