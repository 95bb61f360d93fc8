// Input checks of the values read: warnings and stops on unusable combinations.
// Not yet in place: accepts every input.
#include "input/input_reader.h"

namespace kela1 {

void checkdata() {}

}  // namespace kela1
