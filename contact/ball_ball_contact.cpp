// Contact between neighbouring rolling elements. Not yet in place: the elements never touch.
#include "contact/ball_ball_contact.h"

void kelc8(int&, int& code, double& gap, double& load, double& stiffness, double& wear,
           double& slip, double& power, kel::FArray<double, 3>& f1, kel::FArray<double, 3>& f2,
           kel::FArray<double, 3>& g1, kel::FArray<double, 3>& g2) {
  code = 0;
  gap = 0.0;
  load = 0.0;
  stiffness = 0.0;
  wear = 0.0;
  slip = 0.0;
  power = 0.0;
  f1.fill(0.0);
  f2.fill(0.0);
  g1.fill(0.0);
  g2.fill(0.0);
}
