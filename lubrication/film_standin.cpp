// Film thickness and flash-temperature factor until the film models are in place: no film
// (every lubricated contact runs on its coefficient curve) and no flash-temperature rise.
#include "lubrication/lubrication.h"
#include "state/tracprop.h"

void keld8(double&, double&, double&, double&, double&, double&, double&, double&, double& h,
           double& phi) {
  h = 0.0;
  phi = 0.0;
}

void kelh2() { tracprop.dimlessdt = 0.0; }
