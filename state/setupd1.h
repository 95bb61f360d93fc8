// Traction set-up of the element/race contacts: the first-call flag and the traction-curve
// mode flag that a run starts from cleared. The traction routine adds its working fields.
#pragma once

struct Setupd1 {
  int initd1 = 0;    // first-call flag of the element/race traction routine
  int itracout = 0;  // traction-curve mode: non-zero while the report imposes the slide-to-roll ratio
};
inline Setupd1 setupd1{};
