// The bearing stiffness table and the resultant load of the elements on the inner race.
#pragma once

namespace kelto {
// Table of the bearing stiffness in the three directions of the inner race over the requested
// race speeds, written to the report.
void stiffness();
// Resultant contact load on the inner race, bearing axes.
void raceload(double* f);
}  // namespace kelto
