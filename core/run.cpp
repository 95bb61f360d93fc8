// The main program: input, set-up, initial state, initial report, integrator choice, starter
// steps of the multistep method, the step loop and the end of run.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/derivatives.h"
#include "core/initial_conditions.h"
#include "core/integrators.h"
#include "core/kelto.h"
#include "core/restart_file.h"
#include "core/step_stability.h"
#include "input/input.h"
#include "io/file_units.h"
#include "io/format.h"
#include "io/stop.h"
#include "results/results.h"
#include "services/error_report.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupa4.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/units.h"
#include "state/vecmats.h"

namespace kelto {
namespace {

void screen(const std::string& line) { fio::write(fio::screen, line); }

// Screen line of the initial state.
void initial_screen_line() {
  screen(" Step #" + fmt::ig(genvecs.istp, 6) + " Time=" + fmt::es(genvecs.x(1), 10, 3) + " Step=" +
         fmt::es(genvecs.currstp, 10, 3) + " Revs=" + fmt::es(solutions.racerot(krot), 10, 3));
}

// Screen lines of an integrator error that will end the run.
void terminating_error_lines() {
  if (errors.iterminate == 0) return;
  screen("");
  screen("  Step #" + fmt::ig(genvecs.istp, 6) + fmt::x(5) + "Sub Step #" +
         fmt::ig(genvecs.jstp, 6));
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
  const int k = statevec::cage(1);
  // hypot: a cage thrown far out still gives its finite distance, not an overflowed square.
  const double r = std::hypot(genvecs.x(k + 2), genvecs.x(k + 3)) * brggeom.cagegsclss(1);
  if (!(r > 10.0)) return false;
  const std::string why = fmt::x(5) + "Execution will terminate due to excessive" +
                          " cage mass center motion....";
  const std::string where = fmt::x(5) + "Cage mass center" +
                            " normalized radial position = " + fmt::es(r, 11, 3);
  report("");
  report("");
  report(fmt::x(5) + std::string(26, '*'));
  report(why);
  report("");
  report(where);
  report(fmt::x(5) + std::string(24, '*'));
  report("");
  report("");
  // The run ends in order, with its restart file and last report, but not normally: the
  // screen says why before the termination lines.
  screen("");
  screen(why);
  screen(where);
  return true;
}

}  // namespace

// The body and quantity of state entry n: the time, then twelve entries per body (position
// of the mass centre, its rates, the three Euler angles, their rates) for the rolling
// elements, the cage segments and the outer and inner race.
std::string state_entry(int n) {
  if (n == 1) return "the time";
  const int b = statevec::body_of(n), j = statevec::entry_of(n);
  const int nre = brggeom.nre, ncseg = brggeom.ncseg;
  std::string body;
  if (b <= nre)
    body = "rolling element " + std::to_string(b);
  else if (b <= nre + ncseg)
    body = "cage segment " + std::to_string(b - nre);
  else
    body = b == nre + ncseg + 1 ? "outer race" : "inner race";
  static const char* element[6] = {"axial position", "radial position", "azimuth",
                                   "axial velocity", "radial velocity", "orbital angular velocity"};
  static const char* cartesian[6] = {"axial position", "y position", "z position",
                                     "axial velocity", "y velocity", "z velocity"};
  const std::string what = j <= 6 ? (b <= nre ? element : cartesian)[j - 1]
                                  : "Euler angle " + std::to_string((j - 7) % 3 + 1) +
                                        (j > 9 ? " rate" : "");
  return "the " + what + " of " + body;
}

namespace {

// A value that is not a finite number at the start of a fresh run (its first evaluation or
// step): the start is the quasi-static solution of the input, so the lines name the input
// values it rests on.
void start_values_lines(int unit) {
  if (options.kicopt != 0 || genvecs.istp - istrtstp > 1) return;
  for (const char* line :
       {"The run stopped at its start, the quasi-static solution of the input. It rests on the",
        "loads, displacements, moments and race speeds of record 9.1 (LOAD9.1, MOM9.1), the",
        "temperatures (TEMPS), the geometry and clearances (BRGDIM, GEOM...), the cage-segment",
        "states (CAGE1 ...) and the traction and churning models (REC3.3, REC10.0): please check",
        "them; a value far from those of a running bearing is the likely cause."})
    fio::write(unit, fmt::x(5) + line);
}

// A value that is not a finite number, on the report and the screen; the run stops.
[[noreturn]] void nonfinite_stop(const std::string& kind, const std::string& name, double v,
                                 const std::string& what) {
  fio::set_nonfinite_handler(nullptr);  // the message shows the value itself
  for (int unit : {devices.output, fio::screen}) {
    fio::write(unit, "");
    fio::write(unit, fmt::x(5) + "Execution terminating due to a " + kind +
                         " that is not a finite number");
    fio::write(unit, fmt::x(5) + "at step #" + fmt::ig(genvecs.istp, 6) + ": " + name + " = " +
                         fmt::es(v, 11, 3) + (what.empty() ? "" : ", " + what));
    // A state read from the restart file may carry the cause.
    if (options.kicopt != 0) fio::write(unit, fmt::x(5) + "Please check " + files_to_check() + ".");
    start_values_lines(unit);
    fio::write(unit, "");
  }
  stop_run(1);
}

// A state entry that is not a finite number can only carry the failure on: the run stops at
// the step that produced it, before it is reported as a result or stored for a restart.
void check_finite_state() {
  for (int n = 1; n <= genvecs.neqns; ++n)
    if (!std::isfinite(genvecs.x(n)))
      nonfinite_stop("state value", "x(" + fmt::i(n, 3) + ")", genvecs.x(n), state_entry(n));
}

// Results the step hands on (the derivatives at the new state, the power totals) must be
// finite as well: a load or a loss that overflowed would otherwise be reported as a number.
void check_finite_results() {
  for (int n = 1; n <= genvecs.neqns; ++n)
    if (!std::isfinite(genvecs.y(n)))
      nonfinite_stop("result", "derivative y(" + fmt::i(n, 3) + ")", genvecs.y(n),
                     "the rate of " + state_entry(n));
  if (!std::isfinite(solutions.powerloss))
    nonfinite_stop("result", "power loss", solutions.powerloss, "");
  if (!std::isfinite(solutions.chrnfrac))
    nonfinite_stop("result", "churning fraction", solutions.chrnfrac, "");
}

// A line of the report, a data file or the screen that holds NaN or an infinity: the
// quantity in it could not be computed. The run stops at once, naming the file and quoting
// the line, so that no such number stands in a run that seems to have ended well.
void nonfinite_output(int unit, const std::string& line) {
  fio::set_nonfinite_handler(nullptr);  // the message quotes the line
  const std::string where = unit == fio::screen ? "the screen"
                                                : "\"" + fmt::trimr(fio::name_of(unit)) + "\"";
  std::string text = fmt::trimr(line);
  const std::size_t b = text.find_first_not_of(' ');
  text = b == std::string::npos ? std::string() : text.substr(b);
  for (int out : {devices.output, fio::screen}) {
    fio::write(out, "");
    fio::write(
        out,
        fmt::x(5) +
            "Execution terminating due to a result that is not a finite number (NaN or Infinity)");
    fio::write(out, fmt::x(5) + "at step #" + fmt::ig(genvecs.istp, 6) +
                        ", in this line written to " + where + ":");
    fio::write(out, fmt::x(5) + text);
    fio::write(out, fmt::x(5) + "The quantity cannot be computed from this input: please check " +
                        files_to_check() + ".");
    start_values_lines(out);
    fio::write(out, "");
  }
  stop_run(1);
}

// A unit label without the blanks that right-justify it in its field.
std::string unit(const std::string& label) {
  const std::size_t b = label.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : label.substr(b);
}

// The quasi-static solution of a run that takes no time step, on the screen: where the inner
// race sits, the heaviest contact, the power loss and the cage speed, and where the report is.
void quasistatic_screen_lines() {
  const auto& s = solutions;
  const auto& c = constants;
  const auto& v = vecmats;
  double qmax = -1.0, angle = 0.0;
  int imax = 0, kmax = 0;
  for (int i = 1; i <= brggeom.nre; ++i)
    for (int k = 1; k <= brggeom.nrace; ++k)
      if (s.conload(k, i) > qmax) {
        qmax = s.conload(k, i);
        imax = i;
        kmax = k;
        angle = k % 2 == 1 ? s.conang(k, 1, i) : s.conang(k, 1, i) - c.pi;
      }
  const std::string in = fmt::x(2), len = unit(units.ulen);
  screen("");
  screen(in + "Quasi-static solution (run mode" + fmt::i(options.mode, 3) +
         " on input record 1), no time step:");
  // The inner race's displacement relative to the outer race from the reference position of
  // the set-up (axial, where the unloaded elements touch both races; centred radially).
  std::string at = in + "Inner race displacement from the race reference position " + len + ":";
  const char* axes[3] = {"  axial", "  y", "  z"};
  for (int m = 1; m <= 3; ++m) {
    const double ref = m == 1 ? setupa4.racerefpos(1) : 0.0;
    at += axes[m - 1] + fmt::es((v.racegc(m, 2) - v.racegc(m, 1) - ref) * c.slen, 11, 3);
  }
  screen(at);
  if (qmax > 0.0)
    screen(in + "Heaviest contact load " + unit(units.uforce) + ":" +
           fmt::es(qmax * c.sforce, 11, 3) + " on rolling element" + fmt::i(imax, 3) + ", " +
           (kmax % 2 == 1 ? "outer" : "inner") + " race, contact angle " + unit(units.uang1) + ":" +
           fmt::es(angle * c.cang, 11, 3));
  else
    screen(in + "No rolling element carries a contact load.");
  std::string loss = in + "Power loss " + unit(units.upower) + ":" +
                     fmt::es(s.powerloss * c.cqv, 11, 3);
  if (brggeom.ncseg > 0)
    loss += ", cage speed (rpm):" + fmt::es(s.cageangvels(1, 1) * c.cangvel, 11, 3);
  screen(loss);
  screen(in + "The solution" + (options.kstif >= 1 ? " and the stiffness table are" : " is") +
         " reported in " + fmt::trimr(devices.outname) + ".");
  screen("");
}

// A run that the step limit ended before its final time says so, on the report and the
// screen: the time and the race revolutions it reached of those asked for.
void step_limit_lines() {
  const auto& g = genvecs;
  const auto& c = constants;
  const double t = g.x(1) * c.stime, tf = g.ftime * c.stime;
  const double revs = solutions.racerot(krot), asked = opcond.rpm(krot) * g.ftime / c.tpi;
  const std::string in = fmt::x(5);
  for (int u : {devices.output, fio::screen}) {
    fio::write(u, "");
    fio::write(u, in + "The run ended on its step limit before its final time: maxStps =" +
                      fmt::i(g.maxstps, 11) + " output steps (input record 1).");
    fio::write(u, in + "Time reached" + fmt::es(t, 11, 4) + " s of the" + fmt::es(tf, 11, 4) +
                      " s asked for (fTime, input record 2),");
    fio::write(u, in + (krot == 2 ? "inner" : "outer") + " race revolutions" +
                      fmt::es(revs, 11, 4) + " of" + fmt::es(asked, 11, 4) + ".");
    fio::write(u, in + "Raise maxStps to reach fTime.");
    fio::write(u, "");
  }
}

void invalid_method_stop() {
  report("");
  report(fmt::x(5) + "Execution terminating due to incorrect integration " + "method.");
  report(fmt::x(5) + "Variable intMet on Input Record #1 = " + fmt::iw(genvecs.intmet, 3));
  report("");
  report("");
  stop_run(1);
}

// The derivative at the state just reached enters the points the Adams history is built from.
void addhistorypoint() {
  ++nhist;
  for (int n = 1; n <= genvecs.neqns; ++n) genvecs.yt(n, nhist) = genvecs.y(n);
  genvecs.ts(nhist) = genvecs.x(1);
}

// One step of the Adams method. Its history holds the derivatives of the last ten states of
// the model the run follows. After a heat balance, which changes that model, it holds none:
// steps of the Runge-Kutta-Fehlberg 5(6) pair, with that pair's own step constants, take the
// run on from the state the balance placed, as the starter steps do, until it holds ten, and
// the method then builds its differences from them.
void adamsstep() {
  if (nhist >= parameters::maxHist) {
    kelg2::kelg2();
    return;
  }
  const int intmet = genvecs.intmet;
  genvecs.intmet = 5;
  if (nhist == 0) genvecs.initg1 = 0;
  kelg1::kelg1();
  genvecs.intmet = intmet;
  addhistorypoint();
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

int kelto() {
  // Start of run.
  fio::set_nonfinite_handler(nonfinite_output);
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
  if (options.mode < 0) quasistatic_screen_lines();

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
      thermalrestart();
      iprint = istore = iga = 0;  // each starter step is a full output step
      genvecs.istp += 1;
      kelg1::kelg1();
      stepstability::check();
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
      addhistorypoint();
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
    thermalrestart();
    genvecs.istp += 1;
    iprint = istore = iga = 0;
    sstp = 0.0;
    for (genvecs.jstp = 1; genvecs.jstp <= options.nstps; ++genvecs.jstp) {
      if (adams)
        adamsstep();
      else
        kelg1::kelg1();
      stepstability::check();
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
  // The loop ends on the step limit when neither the final time nor the cage ended it.
  if (options.mode >= 0 && !cagestop && genvecs.x(1) < genvecs.ftime) step_limit_lines();
  close_checked(devices.output);
  if (istore == 0) storesolutions();
  if (options.kvgraf != 0 && iga == 0) gransolutions();
  closedatafiles();
  // The cage left its clearance: the run ended in order, but its results are not those of
  // a working bearing.
  return cagestop ? 1 : 0;
}

namespace {

bool starts_with(const std::string& line, const char* start) {
  const std::size_t b = line.find_first_not_of(' ');
  return b != std::string::npos && line.compare(b, std::strlen(start), start) == 0;
}

// First lines of the messages that end a run.
bool opens_stop_message(const std::string& line) {
  for (const char* start : {"Execution termin", "Execution Temin", "Execution will terminate",
                            "For tapered bearing", "Invalid cage pocket type code"})
    if (starts_with(line, start)) return true;
  return false;
}

// After a stop whose message went to the report only: the message (from its first line, at
// most 12 lines without the empty ones) on the screen, and where the whole report is.
void repeat_stop_message() {
  const std::vector<std::string> lines = fio::lines_since_screen(devices.output);
  int first = -1, last = -1, record = -1;
  for (int k = 0; k < int(lines.size()); ++k) {
    if (fmt::trimr(lines[k]).empty()) continue;
    last = k;
    if (starts_with(lines[k], "Encountered error code"))
      record = k;
    else if (opens_stop_message(lines[k]))
      first = k;
  }
  if (last < 0) return;  // nothing since the last screen line: the screen has the message
  // A fatal error record is shown from its code line on.
  if (record >= 0 && starts_with(lines[last], "Execution terminated due to error count."))
    first = record;
  if (first < 0) first = last;
  screen("");
  int shown = 0;
  for (int k = first; k < int(lines.size()) && shown < 12; ++k) {
    const std::string l = fmt::trimr(lines[k]);
    if (l.empty()) continue;
    screen(l);
    ++shown;
  }
  screen(fmt::x(5) + "See " + fmt::trimr(devices.outname) + " for the whole report.");
  screen("");
}

}  // namespace

int run_program() {
  int status = 0;
  try {
    status = kelto();
  } catch (const RunStop& stop) {
    status = stop.status;
    if (status != 0) repeat_stop_message();
  }
  fio::set_nonfinite_handler(nullptr);
  fio::close_all(status != 0);
  return status;
}

}  // namespace kelto
