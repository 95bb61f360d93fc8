// Default user race radius term: inactive, returns 0 and leaves the position term unchanged.
#include "services/user_routines.h"
#include "state/subx.h"

double kelx6(int&, double*, double&) {
  if (subx.icm(6) < 0) subx.jcm(6) = 0;
  return 0.0;
}
