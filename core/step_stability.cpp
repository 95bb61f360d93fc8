// Stability of the explicit step at the minimum step size: growth factor and stability limit
// of the pair in use, the rate of the fastest equation at the accepted state, and the stop of
// a run whose minimum step is too long for it.
#include "core/step_stability.h"

#include <cmath>
#include <string>

#include "core/derivatives.h"
#include "core/kelto.h"
#include "core/step_requests.h"
#include "io/file_units.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/trial_state.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/setupa4.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/tracprop.h"

namespace stepstability {

double amplification(double z) {
  const auto& g = genvecs;
  double k[14];
  int row = 1;
  double r = 1.0;
  for (int j = 1; j <= g.km; ++j) {
    double s = 1.0;
    for (int l = 1; l < j; ++l) s += g.brk(row + l - 1) * k[l - 1];
    if (j > 1) row += j - 1;
    k[j - 1] = z * s;
    r += g.crk(j) * k[j - 1];
  }
  return r;
}

double limit() {
  // The growth factor is a polynomial in z; scanned in steps of 1/1000 of a time constant,
  // then the crossing refined by bisection.
  double lo = 0.0, hi = 0.0;
  for (int n = 1; n <= 20000; ++n) {
    hi = 1.0e-3 * n;
    if (std::fabs(amplification(-hi)) > 1.0) break;
    lo = hi;
  }
  for (int n = 0; n < 40; ++n) {
    const double m = 0.5 * (lo + hi);
    (std::fabs(amplification(-m)) > 1.0 ? hi : lo) = m;
  }
  return lo;
}

bool rate(int e, double& lambda) {
  auto& g = genvecs;
  const int n = g.neqns;
  const auto x0 = g.x, y0 = g.y;
  const auto pairing = setupa4;
  const auto record = errors;  // the truncation error of the step, terminate flag included
  errors.ierind = 0;
  // Power iteration on the Jacobian of the derivatives, each product a difference quotient
  // along the current direction, from the direction of entry e: the rate of the fastest
  // motion, which a stiff element mode couples out of several entries (an element's axial
  // velocity and its tilt rate).
  static double v[parameters::maxEqns + 1], w[parameters::maxEqns + 1];
  for (int i = 1; i <= n; ++i) v[i] = i == e ? 1.0 : 0.0;
  int lead = e;  // the entry the direction moves most, which sets the size of the move
  bool ok = true;
  double previous = 0.0;
  lambda = 0.0;
  for (int it = 1; it <= 30 && ok; ++it) {
    const double eps = 1.0e-7 * std::fmax(1.0, std::fabs(x0(lead)));
    for (int i = 2; i <= n; ++i) g.x(i) = x0(i) + eps * v[i];
    // A moved state is a trial state: a lubricant law it takes outside its range gives no rate.
    trialstate::active = true;
    try {
      kelb1::kelb1();
    } catch (const trialstate::OutOfRange&) {
      ok = false;
    }
    trialstate::active = false;
    if (errors.ierind != 0 && errors.iterminate != 0) ok = false;
    errors.ierind = 0;
    errors.iterminate = 0;
    if (!ok) break;
    double top = 0.0, wv = 0.0, vv = 0.0;
    for (int i = 2; i <= n; ++i) {
      w[i] = (g.y(i) - y0(i)) / eps;
      if (std::fabs(w[i]) > top) {
        top = std::fabs(w[i]);
        lead = i;
      }
      wv += w[i] * v[i];
      vv += v[i] * v[i];
    }
    if (!(top > 0.0) || !std::isfinite(top)) {
      ok = false;
      break;
    }
    lambda = wv / vv;
    if (it > 1 && std::fabs(lambda - previous) <= 1.0e-3 * std::fabs(lambda)) break;
    previous = lambda;
    for (int i = 2; i <= n; ++i) v[i] = w[i] / top;
  }
  ok = ok && std::isfinite(lambda);
  // The accepted state again, with its pairing and every result the report takes from it.
  g.x = x0;
  setupa4 = pairing;
  kelb1::kelb1();
  g.y = y0;
  errors = record;
  return ok;
}

namespace {

void both(const std::string& line) {
  fio::write(devices.output, line);
  fio::write(fio::screen, line);
}

}  // namespace

void check() {
  auto& g = genvecs;
  if (errors.ierind != errorcodes::ktruncerror || !(g.currstp <= g.stpmin)) return;
  const int e = g.eqnid;
  double lambda = 0.0;
  if (e < 2 || e > g.neqns || !rate(e, lambda) || !(lambda < 0.0)) return;
  const double s = limit();
  const double hz = g.currstp * -lambda;
  if (!(std::fabs(amplification(-hz)) > 1.0)) return;
  const double ts = constants.stime;
  const double tau = ts / -lambda, longest = s * tau;
  const std::string b = fmt::x(5);
  both("");
  both(b + "Execution terminating: the run cannot go on at the minimum step size");
  both(b + "Step #" + fmt::ig(g.istp, 6) + ": the minimum step (stpmin on input record 2) of" +
       fmt::es(g.stpmin * ts, 10, 3) + " s left a truncation error of" +
       fmt::es(g.currmaxerr, 10, 3) + " above the tolerance of" + fmt::es(g.tol, 10, 3) + ",");
  both(b + "largest in x(" + fmt::i(e, 3) + "), " + kelto::state_entry(e) +
       ", in a motion that settles with a time constant of about" + fmt::es(tau, 9, 2) + " s.");
  both(b + "The integration method follows such a motion stably only with steps up to about" +
       fmt::f(s, 5, 2) + " time constants (" + fmt::es(longest, 9, 2) +
       " s); at longer steps it grows from step to step.");
  both(b + "Lower stpmin below" + fmt::es(longest, 9, 2) + " s to follow it at this state.");
  const int body = statevec::body_of(e);
  if (body <= brggeom.nre && tracprop.ktrac > 0) {
    // The largest rolling-direction traction coefficient of any race contact point.
    double mu = 0.0;
    for (int i = 1; i <= brggeom.nre; ++i)
      for (int k = 1; k <= brggeom.nrace; ++k)
        for (int n = 1; n <= parameters::maxGrid; ++n)
          mu = std::fmax(mu, std::fabs(solutions.contracdis(n, k, i)));
    std::string name = tracprop.lubname;
    name.erase(name.find_last_not_of(' ') + 1);
    both(b + "That motion follows the race traction, whose coefficient reaches" +
         fmt::es(mu, 9, 2) + " here (kTrac = " + std::to_string(tracprop.ktrac) +
         " on input record 10.0, " + name + ")");
    both(b +
         "and changes steeply with the slip; a traction model with a limiting shear stress, or a "
         "traction curve, makes it slower.");
  }
  both("");
  stop_run(1);
}

}  // namespace stepstability
