// Set-up of the cage/race guide-land interaction. Further fields come with the guide-land
// routines.
#pragma once

struct Setupe2 {
  int inite2 = 0;  // set-up flag of the guide-land routine: 0 rebuild the segment set-up
};
inline Setupe2 setupe2{};
