// The derivative routine: the time derivative y of the state x from every load on every body.
#pragma once

namespace kelb1 {
void kelb1();
}  // namespace kelb1
