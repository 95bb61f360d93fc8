// Default user rolling-element radius term: inactive, returns 0.
#include "services/user_routines.h"
#include "state/subx.h"

double kelx5(int&, double&, double&) {
  if (subx.icm(5) < 0) subx.jcm(5) = 0;
  return 0.0;
}
