// Set-up and working values of the pocket interaction. Further fields come with the pocket
// contact routines.
#pragma once

#include "io/farray.h"

struct Setupe1 {
  kel::FArray<double, 3> rrepocp;  // centre of the element in the frame of the current pocket
  // Cleared by the input reader at the start of a run.
  int inite1 = 0;  // first-call flag of the pocket interaction
  // Cage set-up.
  kel::FArray<double, 6> bpocconang;  // angles of the flat guide surfaces of a ball pocket, 1..4 (rad)
};
inline Setupe1 setupe1{};
