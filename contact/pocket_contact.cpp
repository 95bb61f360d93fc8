// Rolling element/cage pocket interaction. Not yet in place: no contact in any pocket.
#include "contact/pocket_contact.h"

namespace kele1 {

void kele1(int&, int&, int&, int&, int&, kel::FArray<double, 3>& cageforce,
           kel::FArray<double, 3>& remoment, kel::FArray<double, 3>& cagemoment,
           kel::FArray<double, 3>& conpos, double& a, double& b, double& stiffness,
           double& force, double& friction, double& theta, double& phi, double& gap,
           double& sliding, int& ipoc, int& kpoc) {
  cageforce.fill(0.0);
  remoment.fill(0.0);
  cagemoment.fill(0.0);
  conpos.fill(0.0);
  a = b = stiffness = force = friction = theta = phi = gap = sliding = 0.0;
  ipoc = 0;
  kpoc = 0;
}

}  // namespace kele1
