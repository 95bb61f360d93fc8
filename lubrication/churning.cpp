// Churning and drag of rolling elements and cage. Not yet in place: no drag.
#include "lubrication/lubrication.h"

void kelf2(int, double, kel::FArray<double, 2>&, double, double& drag,
           kel::FArray<double, 2>& bodymoms, double& endmom) {
  drag = 0.0;
  bodymoms.fill(0.0);
  endmom = 0.0;
}
