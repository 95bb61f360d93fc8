// Call protocol of the user routines kelx1..kelx6: inquiry at input, initialisation at set-up,
// and the print and store calls of kelx1.
#pragma once

namespace userroutines {
// Input stage: heading, call modes -1, every routine called once (each declares itself
// active or not); kelx7 too when the element/race traction is the user law.
void inquiry();
// Set-up stage: call modes 0, each active routine called once under its heading, then run mode.
void initialise();
// kelx1 in print (2) or store (3) mode; the previous call mode is restored.
void callkelx1(int mode);
}  // namespace userroutines
