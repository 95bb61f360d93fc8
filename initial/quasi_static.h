// Quasi-static equilibrium of races and rolling elements: element ielem alone between held
// races, or (ielem = 0) the race with all elements.
#pragma once

namespace kela4 {
void kela4(int ielem);
}  // namespace kela4
