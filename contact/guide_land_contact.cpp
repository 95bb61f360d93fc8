// Cage/race guide-land interaction. Not yet in place: the lands never touch.
#include "contact/guide_land_contact.h"

namespace kele2 {

void kele2(int&, int&, int&, kel::FArray<double, 3>& cageforce,
           kel::FArray<double, 3>& cagemoment, kel::FArray<double, 3>& racemoment,
           double& stiffness) {
  cageforce.fill(0.0);
  cagemoment.fill(0.0);
  racemoment.fill(0.0);
  stiffness = 0.0;
}

}  // namespace kele2
