// Rolling element/race contacts of element revecs.ire: deflections, loads, contact frames.
#pragma once

namespace kelc1 {
void kelc1();
}  // namespace kelc1
