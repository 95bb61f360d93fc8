// Echo of all input in the report. Not yet in place: prints nothing.
#include "input/input_reader.h"

namespace kela1 {

void printinput() {}

}  // namespace kela1
