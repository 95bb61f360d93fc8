// The current rolling element and race contact: element index, frames, and the flange loads
// of the current element. Further fields come with the race contact routines.
#pragma once

#include "io/farray.h"

struct Revecs {
  int ire = 0;                            // current rolling element, set by the caller
  int irace = 0;                          // current race slot
  kel::FArray<double, 3, 3> tia;          // bearing frame to current element azimuth frame
  kel::FArray<double, 3> reflngfor;       // flange forces on the current element, azimuth frame
  kel::FArray<double, 3> reflngmom;       // their moments about the element centre, azimuth frame
  kel::FArray<double, 3, 2> raceflngfor;  // flange force of the current element on races 1-2, race azimuth frame
  kel::FArray<double, 3, 2> raceflngmom;  // flange moment of the current element on races 1-2
};
inline Revecs revecs{};
