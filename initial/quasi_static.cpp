// Quasi-static equilibrium solver. Not yet in place: bodies stay where they are.
#include "initial/quasi_static.h"

namespace kela4 {

void kela4(int) {}

}  // namespace kela4
