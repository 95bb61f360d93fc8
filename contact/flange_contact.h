// Roller end/flange contact of the current element, race and flange (data in flngdata).
#pragma once

// iedge 1 when a corner contact was placed on the flange edge; ilinear 1 when the linear
// load law applied.
void kelc3(int& iedge, int& ilinear);
