// The trapezoidal running time average shared by the output quantities and the time
// averaging: each averaged quantity X keeps its average Xt since the start of the run and its
// value Xp at the previous update.
#pragma once

#include "state/genvecs.h"
#include "state/run_flags.h"

namespace kelto {

// One update over the interval dt ending at the current time. The first output of a run
// starts the average at the current value; later the average advances by the trapezoid of
// the interval and the previous value is refreshed. The average runs over the time since the
// run started: a continued run, whose earlier averages are not in the restart file, averages
// from its restart time on.
struct RunningAverage {
  bool start;
  double dt;    // interval (dimensionless time)
  double span;  // time from the start of the run to the end of the interval

  explicit RunningAverage(double interval)
      : start(genvecs.istp == istrtstp), dt(interval), span(genvecs.x(1) - strttime) {}

  // Updates (x, xt, xp); returns the integral of x over the interval (0 at the start).
  double operator()(double x, double& xt, double& xp) const {
    if (start) {
      xt = x;
      xp = x;
      return 0.0;
    }
    const double increment = 0.5 * dt * (xp + x);
    xt = (xt * (span - dt) + increment) / span;
    xp = x;
    return increment;
  }
};

}  // namespace kelto
