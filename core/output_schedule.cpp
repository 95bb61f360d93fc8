// Output scheduling of one output step (lives, plot and graphics records, thermal cycle,
// screen line, report, window of periodic variables) and the thermal update cycle.
#include "core/derivatives.h"
#include "core/kelto.h"
#include "input/materials.h"
#include "io/file_units.h"
#include "io/format.h"
#include "lubrication/lubrication.h"
#include "results/results.h"
#include "services/error_report.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setuph1.h"
#include "state/solutions.h"
#include "state/tracprop.h"

namespace kelto {
namespace {

// Every interval-th step or cycle; an interval of zero or below means never.
bool every(int step, int interval) { return interval > 0 && step % interval == 0; }

// Enters the current step into the window of the last mstepcount output steps.
void store_periodic_variables() {
  auto& s = solutions;
  int slot;
  if (s.kstore == s.mstepcount) {
    for (int k = 1; k < s.mstepcount; ++k) {
      s.currtime(k) = s.currtime(k + 1);
      for (int v = 1; v <= s.mvars; ++v) s.pervar(v, k) = s.pervar(v, k + 1);
    }
    slot = s.mstepcount;
  } else {
    slot = ++s.kstore;
  }
  s.currtime(slot) = genvecs.x(1);
  s.pervar(1, slot) = s.powerloss;
  s.pervar(2, slot) = s.chrnfrac;
  s.pervar(3, slot) = s.reorbvelr(1);
  s.pervar(4, slot) = s.rewrtt(1);
  s.pervar(5, slot) = s.racewrt(1);
  s.pervar(6, slot) = s.racewrt(2);
  if (s.mvars > 6) {
    s.pervar(7, slot) = s.cagewrt(1);
    s.pervar(8, slot) = s.cageangvelr(1);
    s.pervar(9, slot) = s.cagewhirlr(1);
  }
}

}  // namespace

void processoutput() {
  const int istp = genvecs.istp;
  setupoutputdata();
  if (every(istp, options.klifefreq)) {
    kelf1::kelf1();
    ifc = 1;
  } else {
    ifc = 2;
  }
  // A heat balance closing its window at this step comes first, so that the step's records
  // carry the temperatures and heat fluxes it found.
  if (options.ktherm > 0) thermalinteractions();
  if (every(istp, options.kpltfreq)) {
    storesolutions();
    istore = 1;
  }
  if (options.kvgraf > 0 && every(istp, options.kvgraf)) {
    gransolutions();
    iga = 1;
  }

  // The screen line of the output step.
  std::string line;
  line.reserve(128);
  auto field = [&line](const char* label, double value) {
    line += label;
    fmt::append_es(line, value, 10, 3);
  };
  line += " Step #";
  line += fmt::ig(istp, 6);
  field(" Time=", genvecs.x(1));
  field(" Step=", genvecs.currstp);
  field(" Revs=", solutions.racerot(krot));
  if (brggeom.ncseg > 0) {
    field(" cWhirl=", solutions.cagewhirlr(1));
    field(" cAngV=", solutions.cageangvelr(1));
  } else {
    field(" OrbVelR=", solutions.reorbvelr(1));
    field(" AxIncl=", solutions.reangvels(2, 1));
  }
  field(" chrnFrac=", solutions.chrnfrac);
  field(" powerLoss=", solutions.powerloss * constants.cqv);
  fio::write(fio::screen, line);

  if (istp - istrtstp == genvecs.maxstps || genvecs.x(1) >= genvecs.ftime) jcall = 1;
  if (every(istp, options.kprtfreq)) {
    kela3::kela3(icall, jcall, ifc, itc);
    iprint = 1;
  }
  store_periodic_variables();
}

void zero_thermal_window() {
  setuph1.resva.fill(0.0);
  setuph1.flngsva.fill(0.0);
  setuph1.pocsva.fill(0.0);
  setuph1.clandsva.fill(0.0);
  setuph1.avepowerloss = 0.0;
  setuph1.curravetime = 0.0;
}

// The window's time is accumulated together with its power integrals, interval by interval,
// by the time averaging; so the mean powers of the heat balance are the integrals divided by
// exactly the time they were gathered over. The balance is made from the state the run has
// reached at the end of the window, and every output of this step (lives, report, records,
// screen line, the window of periodic variables) describes that state with the temperatures,
// properties and operating geometry the balance found; the state the new model places takes
// over when the run goes on (thermalrestart).
void thermalinteractions() {
  if (genvecs.x(1) <= setuph1.skiptime) return;
  if (setuph1.avetime > 0.0) {
    if (ihstrt == 0) {
      ihstrt = genvecs.istp;
      zero_thermal_window();
    }
    // A window of n steps whose summed lengths fall short of avetime by rounding alone is full.
    if (setuph1.curravetime < setuph1.avetime * (1.0 - 1.0e-9)) return;
    ihend = genvecs.istp;
  } else {
    ihend = genvecs.istp;
    ihstrt = genvecs.istp - 1;
  }
  if (!(setuph1.curravetime > 0.0)) return;  // no time integrated: no mean power yet

  kelh1();
  solutions.itherstart = ihstrt;
  solutions.itherend = ihend;
  setuph1.mstpth += 1;
  if (every(setuph1.mstpth, options.kmatpropmod)) {
    kela7::kela7();
    kela71();
    if (options.kpochydro == 1 || options.kgshydro == 1) {
      tracprop.currtemp = opcond.cagetemp(1);
      tracprop.currpres = 0.0;
      keld7();
      if (options.kpochydro == 1) tracprop.pocvis = tracprop.vislub;
      if (options.kgshydro == 1) tracprop.gsvis = tracprop.vislub;
    }
  }
  if (every(setuph1.mstpth, options.kgeomod)) kelc2();
  ithupd = 1;
  kelf1::kelf1();
  ifc = 1;
  kela3::kela3(icall, jcall, ifc, itc);
  ihstrt = ihend;
  zero_thermal_window();
}

// New temperatures, properties and operating geometry are a jump of the model the integrator
// follows. The state is evaluated once in the thermal mode, which places the loaded race and
// the rolling elements (kTherm 1, run mode 2) or the rolling elements (run mode 1) at their
// quasi-static equilibrium under the new model; its derivatives are those of that mode (races
// held in run mode 2), a slope that the other stages of the next step would not share, an
// error that no step shortens. So the derivatives are taken again in the run mode at the new
// state, and the step control starts afresh, as at the start of a run: the error of the last
// step belongs to the model before the jump. The derivative history of the Adams method,
// taken under the model before the jump, is taken anew from this state (the method builds its
// differences again when ten points are held). The running averages take the new state as the
// value their next interval starts from. A heat balance at the last step of the run changes
// no step: the run ends in the state it reached.
void thermalrestart() {
  if (ithupd == 0) return;
  ithupd = 0;
  const int mode = options.mode;
  options.mode = options.modeth;
  kelb1::kelb1();
  options.mode = mode;
  if (!answer_step_request()) kela9();
  if (options.modeth != options.mode) {
    kelb1::kelb1();
    if (!answer_step_request()) kela9();
  }
  genvecs.currmaxerr = 0.0;
  genvecs.errprev = 0.0;
  nhist = 0;
  genvecs.initg2 = 0;
  sstp = 0.0;
  setupoutputdata();
  timeaveraging(sstp);
}

}  // namespace kelto
