// Derivative routine. Until the body kinematics and interactions are in place it evaluates
// free motion of every body: positions and angles move with their rates, no loads act.
#include "core/derivatives.h"

#include "core/hooks.h"
#include "state/genvecs.h"

namespace kelb1 {

void kelb1() {
  ++genvecs.ndercalls;
  if (hooks::kelb1) return hooks::kelb1();
  genvecs.y(1) = 1.0;
  for (int k = 1; k + 12 <= genvecs.neqns; k += 12) {
    for (int j = 1; j <= 3; ++j) {
      genvecs.y(k + j) = genvecs.x(k + 3 + j);
      genvecs.y(k + 3 + j) = 0.0;
      genvecs.y(k + 6 + j) = genvecs.x(k + 9 + j);
      genvecs.y(k + 9 + j) = 0.0;
    }
  }
}

}  // namespace kelb1
