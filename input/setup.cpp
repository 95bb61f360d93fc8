// Model set-up after input. Until the geometry and scaling are in place: the equation count,
// the run statistics, the no-load state (races spinning at their speeds) and the data files.
#include "core/hooks.h"
#include "input/input.h"
#include "results/results.h"
#include "state/brggeom.h"
#include "state/genvecs.h"
#include "state/opcond.h"

namespace kela2 {

void kela2() {
  if (hooks::kela2) return hooks::kela2();
  genvecs.neqns = 1 + 12 * (brggeom.nre + brggeom.ncseg + 2);
  genvecs.actmaxerr = 0.0;
  genvecs.actminstp = 1.0e8;
  genvecs.actmaxstp = -1.0e8;
  genvecs.ndercalls = 0;
  for (int r = 1; r <= 2; ++r) {
    const int k = 1 + 12 * (brggeom.nre + brggeom.ncseg + r - 1);
    genvecs.x(k + 10) = opcond.rpm(r) * 6.283185307179586 / 60.0 * 1.0e-3;
  }
  setupdatafiles();
}

}  // namespace kela2
