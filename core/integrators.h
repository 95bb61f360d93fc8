// The time integrators: embedded Runge-Kutta-Fehlberg pairs and the Adams predictor-corrector.
// One call advances x by one step of currstp and sets currstp for the next step.
#pragma once

namespace kelg1 {
// One accepted step: step-size change from the last error, trial step, answers to step
// requests of the contacts, truncation retries, derivative at the new state, statistics.
void kelg1();
// One trial step of size currstp from (xs, ys); sets z, currmaxerr, eqnid, the truncation flag.
// With requests_dropped a step request of a stage is cleared and the stages go on (used at
// the minimum step, where no contact may ask for a shorter one).
void integrate(bool requests_dropped = false);
// New currstp from currmaxerr, tol and the pair's exponent.
void changestep();
// The step after an accepted step: from its error currmaxerr and the error errprev of the
// accepted step before it (proportional-integral control); changestep() while there is no
// error before it. No growth after a step that was retried for its error (kretry).
void nextstep();
// v rounded to three significant digits the way the step rules read it back: d.dd x 10^e
// taken from the five-digit scientific form of v.
double sigdigits(double v);
// The truncation flag: 1 when the last trial step's currmaxerr exceeded tol.
int truncation_flag();
}  // namespace kelg1

namespace kelg2 {
// One Adams predictor-corrector step: step change, predictor-corrector step, answers to step
// requests, truncation retries, history update.
void kelg2();
// One predictor-corrector step of size currstp from xs over the divided-difference history.
void stepintegrator(bool requests_dropped = false);
// Integration coefficient: the integral over s from 0 to 1 of prod_{m=0..q} (s - tau(p - m)),
// tau 1-based (tau[k - 1] is tau(k)), q from 0 to 9.
double polycoeff(int p, int q, const double* tau);
// The truncation flag of the last Adams step.
int truncation_flag();
// New currstp from currmaxerr, tol and the order's exponent (no rounding of the ratio).
void changestep();
}  // namespace kelg2
