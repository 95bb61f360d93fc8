// Input reader and model set-up.
#pragma once

#include "input/input_reader.h"

namespace kela2 {
void kela2();
}  // namespace kela2
