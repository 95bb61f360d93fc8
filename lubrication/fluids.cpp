// Thermophysical properties of churning media and coolants from the fluid database. Not yet
// in place: returns zero properties and a blank name.
#include "lubrication/lubrication.h"
#include "state/setupf3.h"

void kelf3(int, double, double, double& den, double& vis, double& cp, double& k, double& satpt) {
  den = vis = cp = k = satpt = 0.0;
  setupf3.cname = "               ";
}
