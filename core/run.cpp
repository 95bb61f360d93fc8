// The main program: input, set-up, initial state, initial report, integrator choice, starter
// steps of the multistep method, the step loop and the end of run.
#include <cmath>
#include <cstdlib>

#include "core/derivatives.h"
#include "core/error_report.h"
#include "core/integrators.h"
#include "core/kelto.h"
#include "core/restart_file.h"
#include "initial/initial_conditions.h"
#include "input/input.h"
#include "io/file_units.h"
#include "io/format.h"
#include "io/stop.h"
#include "results/results.h"
#include "state/brggeom.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/solutions.h"

namespace kelto {
namespace {

void screen(const std::string& line) { fio::write(fio::screen, line); }

// Screen line of the initial state.
void initial_screen_line() {
  screen(" Step #" + fmt::i(genvecs.istp, 6) + " Time=" + fmt::es(genvecs.x(1), 10, 3) +
         " Step=" + fmt::es(genvecs.currstp, 10, 3) +
         " Revs=" + fmt::es(solutions.racerot(krot), 10, 3));
}

// Screen lines of an integrator error that will end the run.
void terminating_error_lines() {
  if (errors.iterminate == 0) return;
  screen("");
  screen("  Step #" + fmt::i(genvecs.istp, 6) + fmt::x(5) + "Sub Step #" + fmt::i(genvecs.jstp, 6));
  screen("  Terminating due to Error Code: " + fmt::i(errors.ierind, 3));
  screen("");
}

// Report of the state at which an integrator error occurred.
void error_banner_and_report() {
  const std::string stars = fmt::x(5) + std::string(34, '*');
  report("");
  report(stars);
  report(fmt::x(5));
  report(fmt::x(5) + "Output generated due to Error Code");
  report(fmt::x(5));
  report(stars);
  report("");
  setupoutputdata();
  ifc = 2;
  kela3::kela3(icall, jcall, ifc, itc);
}

// Cage mass-centre test of a single cage segment; true when the run must stop.
bool checksolutions() {
  if (brggeom.ncseg != 1) return false;
  const int k = 1 + 12 * brggeom.nre;
  // hypot: a cage thrown far out still gives its finite distance, not an overflowed square.
  const double r = std::hypot(genvecs.x(k + 2), genvecs.x(k + 3)) * brggeom.cagegsclss(1);
  if (!(r > 10.0)) return false;
  report("");
  report("");
  report(fmt::x(5) + std::string(26, '*'));
  report(fmt::x(5) + "Execution will terminate due to excessive" + " cage mass center motion....");
  report("");
  report(fmt::x(5) + "Cage mass center" + " normalized radial position = " + fmt::es(r, 11, 3));
  report(fmt::x(5) + std::string(24, '*'));
  report("");
  report("");
  return true;
}

// A state entry that is not a finite number can only carry the failure on: the run stops at
// the step that produced it, before it is reported as a result or stored for a restart.
void check_finite_state() {
  for (int n = 1; n <= genvecs.neqns; ++n) {
    if (std::isfinite(genvecs.x(n))) continue;
    for (int unit : {devices.output, fio::screen}) {
      fio::write(unit, "");
      fio::write(unit, fmt::x(5) + "Execution terminating due to a state value that is not a finite number");
      fio::write(unit, fmt::x(5) + "at step #" + fmt::i(genvecs.istp, 6) + ": x(" + fmt::i(n, 3) +
                           ") = " + fmt::es(genvecs.x(n), 11, 3));
      fio::write(unit, "");
    }
    stop_run(1);
  }
}

// Results the step hands on (the derivatives at the new state, the power totals) must be
// finite as well: a load or a loss that overflowed would otherwise be reported as a number.
void check_finite_results() {
  auto stop = [](const std::string& what, double v) {
    for (int unit : {devices.output, fio::screen}) {
      fio::write(unit, "");
      fio::write(unit, fmt::x(5) + "Execution terminating due to a result that is not a finite number");
      fio::write(unit, fmt::x(5) + "at step #" + fmt::i(genvecs.istp, 6) + ": " + what + " = " + fmt::es(v, 11, 3));
      fio::write(unit, "");
    }
    stop_run(1);
  };
  for (int n = 1; n <= genvecs.neqns; ++n)
    if (!std::isfinite(genvecs.y(n))) stop("derivative y(" + fmt::i(n, 3) + ")", genvecs.y(n));
  if (!std::isfinite(solutions.powerloss)) stop("power loss", solutions.powerloss);
  if (!std::isfinite(solutions.chrnfrac)) stop("churning fraction", solutions.chrnfrac);
}

void invalid_method_stop() {
  report("");
  report(fmt::x(5) + "Execution terminating due to incorrect integration " + "method.");
  report(fmt::x(5) + "Variable intMet on Input Record #1 = " + fmt::i(genvecs.intmet, 3));
  report("");
  report("");
  stop_run(1);
}

}  // namespace

bool answer_step_request() {
  if (errors.ierind != errorcodes::kstpchk) return errors.ierind == 0;
  double h = genvecs.currstp;
  if (genvecs.currstp > errors.rarray(1)) h = 0.8 * errors.rarray(1);
  errors.ierind = 0;
  genvecs.currstp = std::max(genvecs.stpmin, h);
  return true;
}

void reset_flags() {
  icall = jcall = ifc = itc = krot = istrtstp = 0;
  iprint = istore = iga = ihstrt = ihend = 0;
  sstp = 0.0;
  strttime = 0.0;
  reangp = 0.0;
}

void kelto() {
  // Start of run.
  kela1::kela1();
  if (errors.ierind != 0) kela9();
  kela2::kela2();
  // A data file that could not be opened ends the run here: the restart branch of the
  // initial conditions would otherwise drop the pending error below.
  if (errors.ierind == errorcodes::kfopen) kela9();
  initialconditions();
  check_finite_state();
  icall = 0;
  krot = std::fabs(opcond.rpm(2)) >= std::fabs(opcond.rpm(1)) ? 2 : 1;
  jcall = 0;
  itc = 0;
  errors.ierind = 0;
  sstp = 0.0;

  kelb1::kelb1();
  // A continued run takes the step the integrator chose for it: a step request here is left
  // to the stages of that step, as the uninterrupted run leaves the one of the evaluation
  // that closed its last step.
  if (options.kicopt > 0 && errors.ierind == errorcodes::kstpchk) errors.ierind = 0;
  if (!answer_step_request()) kela9();

  ifc = 1;
  setupoutputdata();
  kelf1::kelf1();
  timeaveraging(sstp);
  check_finite_results();
  if (options.mode < 0) {
    // No time step follows, also after a continued restart: the step limit then counts
    // from this step 0, not from the step the restart file held.
    genvecs.istp = 0;
    istrtstp = 0;
    genvecs.maxstps = -1;
  } else {
    initial_screen_line();
    if (genvecs.istp - istrtstp == genvecs.maxstps) jcall = 1;
  }
  if (genvecs.istp == 0) {
    storesolutions();
    if (options.kvgraf != 0) {
      gransolutions();
      iga = 1;
    }
  }
  kela3::kela3(icall, jcall, ifc, itc);
  icall = 1;

  // Integrator choice.
  bool adams = false;
  if (genvecs.intmet >= 1 && genvecs.intmet <= 8) {
    istore = 1;
    iprint = 1;
  } else if (genvecs.intmet >= 11 && genvecs.intmet <= 18) {
    // Starter steps fill the derivative history of the multistep method.
    const int intmet = genvecs.intmet;
    genvecs.jstp = 0;
    genvecs.intmet = 5;
    for (int step = 1; step <= parameters::maxHist; ++step) {
      iprint = istore = iga = 0;  // each starter step is a full output step
      genvecs.istp += 1;
      kelg1::kelg1();
      if (errors.ierind != 0) {
        terminating_error_lines();
        error_banner_and_report();
        kela9();
      }
      check_finite_state();
      kelb1::kelb1();
      // A step request shortens the next step; any other error is reported at once, as at
      // the initial state, since the next step would start from this derivative.
      if (!answer_step_request()) kela9();
      for (int n = 1; n <= genvecs.neqns; ++n) genvecs.yt(n, step) = genvecs.y(n);
      genvecs.ts(step) = genvecs.x(1);
      check_finite_results();
      processoutput();
      timeaveraging(genvecs.currstp);
    }
    genvecs.intmet = intmet;
    adams = true;
  } else {
    invalid_method_stop();
  }

  // Step loop.
  zero_thermal_window();
  options.nstps = std::max(options.nstps, 1);
  bool cagestop = false;
  while (genvecs.istp - istrtstp < genvecs.maxstps) {
    genvecs.istp += 1;
    iprint = istore = iga = 0;
    sstp = 0.0;
    for (genvecs.jstp = 1; genvecs.jstp <= options.nstps; ++genvecs.jstp) {
      if (adams)
        kelg2::kelg2();
      else
        kelg1::kelg1();
      if (errors.ierind != 0) {
        terminating_error_lines();
        kela9();
        error_banner_and_report();
      }
      sstp += genvecs.currstp;
      timeaveraging(genvecs.currstp);
    }
    genvecs.jstp = options.nstps;
    check_finite_state();
    check_finite_results();
    processoutput();
    if (genvecs.x(1) >= genvecs.ftime) break;
    if (checksolutions()) {
      cagestop = true;
      break;
    }
  }

  // End of run.
  write_restart_file();
  if (iprint == 0) {
    jcall = 1;
    if (cagestop) itc = 1;
    kela3::kela3(icall, jcall, ifc, itc);
  }
  fio::close(devices.output);
  if (istore == 0) storesolutions();
  if (options.kvgraf != 0 && iga == 0) gransolutions();
  closedatafiles();
}

int run_program() {
  int status = 0;
  try {
    kelto();
  } catch (const RunStop& stop) {
    status = stop.status;
  }
  fio::close_all(status != 0);
  return status;
}

}  // namespace kelto
