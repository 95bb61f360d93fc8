// The trapezoidal running time average shared by the output quantities and the time
// averaging: each averaged quantity X keeps its average Xt since the start and its value Xp
// at the previous update.
#pragma once

#include "core/kelto.h"
#include "state/genvecs.h"

namespace kelto {

// One update over the interval dt ending at the current time. The first output of a run
// from step 0 starts the average at the current value; the first output of a restarted run
// (its averages are not in the restart file) leaves it alone; otherwise the average advances
// by the trapezoid of the interval and the previous value is refreshed.
struct RunningAverage {
  enum class Mode { start, keep, advance };
  Mode mode;
  double dt;  // interval (dimensionless time)
  double t;   // current time, the end of the interval

  explicit RunningAverage(double interval)
      : mode(genvecs.istp == 0          ? Mode::start
             : genvecs.istp == istrtstp ? Mode::keep
                                        : Mode::advance),
        dt(interval),
        t(genvecs.x(1)) {}

  // Updates (x, xt, xp); returns the integral of x over the interval (0 unless advancing).
  double operator()(double x, double& xt, double& xp) const {
    if (mode == Mode::start) {
      xt = x;
      xp = x;
      return 0.0;
    }
    if (mode == Mode::keep) return 0.0;
    const double increment = 0.5 * dt * (xp + x);
    xt = (xt * (t - dt) + increment) / t;
    xp = x;
    return increment;
  }
};

}  // namespace kelto
