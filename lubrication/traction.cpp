// Traction over the rolling element/race contacts. Not yet in place: no traction.
#include "lubrication/lubrication.h"

void keld1(kel::FArray<double, 3>& bfor, kel::FArray<double, 3>& bmom,
           kel::FArray<double, 3, 2>& rfor, kel::FArray<double, 3, 2>& rmom) {
  bfor.fill(0.0);
  bmom.fill(0.0);
  rfor.fill(0.0);
  rmom.fill(0.0);
}
