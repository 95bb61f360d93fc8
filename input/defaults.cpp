// Defaults, option reconciliation, materials, masses, life constants and lubrication after
// the input is read. Not yet in place: leaves every value as read.
#include "input/input_reader.h"

namespace kela1 {

void setdefaults() {}

}  // namespace kela1
