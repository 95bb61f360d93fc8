// Adams predictor-corrector integrator. Until the multistep method is in place: one explicit
// Euler step of the current size.
#include "core/derivatives.h"
#include "core/integrators.h"
#include "state/genvecs.h"

void kelg2() {
  kelb1::kelb1();
  const double h = genvecs.currstp;
  for (int n = 1; n <= genvecs.neqns; ++n) genvecs.x(n) += h * genvecs.y(n);
}
