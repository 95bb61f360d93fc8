// Bracketed root finder over a function pointer.
#include "services/root_finder.h"

#include "services/numerics.h"

void kelg3(double& x, double& a, double& b, RealFunction f, int& ier) {
  rootfinder::find(x, a, b, f, ier);
}
