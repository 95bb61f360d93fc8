// Sliding and mean rolling velocity at a contact point, and the pocket-to-contact frame.
// Shared by the flange, pocket and guide-land contacts.
#include "contact/contact_kinematics.h"

#include <cmath>

#include "services/mat3.h"
#include "services/numerics.h"
#include "services/transformations.h"

void kele6(const double* ra, const double* va, const double* wa, const double* rb, const double* vb,
           const double* wb, double* sliding, double* rolling) {
  double ua[3], ub[3];
  kelg4(wa, ra, ua);
  kelg4(wb, rb, ub);
  for (int c = 0; c < 3; ++c) {
    sliding[c] = va[c] - vb[c] + ua[c] - ub[c];
    rolling[c] = (ua[c] + ub[c]) / 2.0;
    // Two surfaces moving together (a bearing turning as one body) cancel to rounding: that
    // remainder is no sliding, and must not switch on the friction a sliding speed above zero
    // takes from the coefficient curve.
    const double size = std::fabs(va[c]) + std::fabs(vb[c]) + std::fabs(ua[c]) + std::fabs(ub[c]);
    if (std::fabs(sliding[c]) <= 1.0e-12 * size) sliding[c] = 0.0;
  }
}

void kele9(double p, double q, double* t) {
  kelb2(0.0, 0.0, p, t);
  if (q == 0.0) return;
  double r1[9], r3[9];
  m3::copy(t, r3);
  kelb2(q, 0.0, 0.0, r1);
  m3::mul(r1, r3, t);
}
