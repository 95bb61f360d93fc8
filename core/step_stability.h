// The stability of the explicit step at the minimum step size: a step the Runge-Kutta pair
// accepted there with its error above the tolerance, because the motion it follows is faster
// than the step can take stably, ends the run with a message saying so.
#pragma once

#include <string>

namespace stepstability {

// Growth factor of one step of the pair in use on y' = z y (z = step x rate, real).
double amplification(double z);

// The longest step, in multiples of the time constant of a decaying motion, that the pair
// in use takes stably: the first s > 0 at which |amplification(-s)| exceeds 1.
double limit();

// Rate of the fastest motion at the accepted state x (the dominant eigenvalue of the
// derivatives' Jacobian, negative for a motion that settles), by power iteration from state
// entry e; the derivatives, the contact results and the element pairing of x are restored.
// False when a moved state cannot be evaluated.
bool rate(int e, double& lambda);

// After a step accepted at the minimum step with its error above the tolerance (error 101):
// when the fastest motion, found from the equation of the largest error, settles faster than
// the minimum step can follow stably, writes the message and stops the run; otherwise returns.
void check();

}  // namespace stepstability

namespace kelto {
// The body and quantity of state entry n, as a message names it ("the radial velocity of
// rolling element 3"); defined with the main program.
std::string state_entry(int n);
}  // namespace kelto
