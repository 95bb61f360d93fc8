// The initial state of a run: from the restart file or from the quasi-static equilibrium.
#pragma once

namespace kelto {
void initialconditions();
}  // namespace kelto
