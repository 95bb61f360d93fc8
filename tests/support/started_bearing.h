// A bearing read from DATA.txt in the working directory and started: input, set-up, the
// quasi-static initial state and one derivative evaluation, so that every body's frames and
// contacts stand as at step 0.
#pragma once

#include "core/derivatives.h"
#include "core/initial_conditions.h"
#include "input/input.h"
#include "state/errors.h"

namespace kt {

inline void start_bearing() {
  kela1::kela1();
  kela2::kela2();
  kelto::initialconditions();
  errors.ierind = 0;
  kelb1::kelb1();
  errors.ierind = 0;
}

}  // namespace kt
