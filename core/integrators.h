// The time integrators: embedded Runge-Kutta-Fehlberg pairs and the Adams predictor-corrector.
// One call advances x by one step of currstp and sets currstp for the next step.
#pragma once

namespace kelg1 {
void kelg1();
}  // namespace kelg1

void kelg2();
