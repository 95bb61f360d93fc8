// The dynamic state vector from the quasi-static solution, with the initial cage motion and
// the imposed race motions.
#pragma once

namespace kela6 {
void kela6();
// Euler angles (t1, t2, t3) of the 1-2-3 sequence of transformation t (column by column); on
// entry the previous angles, whose nearness picks the signs of the roots.
void transang(const double* t, double& t1, double& t2, double& t3);
// Reference centres, orbit radii and vibration accelerations of the races for the rotating
// load and the imposed vibration, from the race centres in vecmats.racegc.
void racemotion();
}  // namespace kela6
