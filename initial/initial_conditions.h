// The initial state of a run: from the restart file or from the quasi-static equilibrium.
#pragma once

namespace kelto {
void initialconditions();
// Table of the bearing stiffness in the three directions of the inner race over the requested
// race speeds, written to the report.
void stiffness();
// Resultant contact load on the inner race, bearing axes.
void raceload(double* f);
}  // namespace kelto
