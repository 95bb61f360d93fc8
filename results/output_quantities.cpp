// Output quantities of the current state. Until the full set is in place: the revolutions of
// each race from its rotation angle about the bearing axis.
#include "core/hooks.h"
#include "results/results.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/genvecs.h"
#include "state/solutions.h"

namespace kelto {

void setupoutputdata() {
  if (hooks::setupoutputdata) return hooks::setupoutputdata();
  for (int r = 1; r <= 2; ++r) {
    const int k = 1 + 12 * (brggeom.nre + brggeom.ncseg + r - 1);
    solutions.racerot(r) = k + 7 <= genvecs.neqns ? genvecs.x(k + 7) / constants.tpi : 0.0;
  }
}

}  // namespace kelto
