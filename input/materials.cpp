// Material properties from the built-in database. Not yet in place.
#include "input/materials.h"

namespace kela7 {
void kela7() {}
}  // namespace kela7
