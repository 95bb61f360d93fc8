// Running time averages of the output quantities and the power integrals of the thermal
// window. Until the averages are in place: the totals stay zero; the window time advances.
#include "results/results.h"
#include "state/setuph1.h"
#include "state/solutions.h"

namespace kelto {

void timeaveraging(double& dt) {
  solutions.powerloss = 0.0;
  solutions.chrnfrac = 0.0;
  // The thermal window's time grows by every interval whose power enters its integrals.
  setuph1.curravetime += dt;
}

}  // namespace kelto
