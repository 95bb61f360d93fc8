// Geometric and inertial imperfections of rolling elements, races and pockets.
// Not yet in place: leaves the nominal geometry.
#include "input/input_reader.h"

namespace kela1 {

void geomimp() {}

}  // namespace kela1
