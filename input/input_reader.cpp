// Input reader. Until the record readers are in place: opens "DATA.txt" and "PRINT.txt" and
// sets a small fixed model (a ball bearing of 10 elements with one cage segment).
#include "core/hooks.h"
#include "io/file_units.h"
#include "io/stop.h"
#include "input/input.h"
#include "state/brggeom.h"
#include "state/devices.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"

namespace kela1 {

void reset_saved() {
  label.clear();
  kfilenames = 0;
  lseg = {};
  reracetc = {};
  reflngtc = {};
  recagetc = {};
  cageracetc = {};
  reretc = {};
  conangnoload = baseem = basepr = baseepratio = erorig = 0.0;
}

void kela1() {
  if (hooks::kela1) return hooks::kela1();
  if (fio::open(devices.input, devices.inname, fio::Status::old) != 0) {
    fio::write(fio::screen, " Cannot open input file " + devices.inname);
    stop_run(1);
  }
  if (fio::open(devices.output, devices.outname, fio::Status::replace) != 0) {
    fio::write(fio::screen, " Cannot open output file " + devices.outname);
    stop_run(1);
  }
  brggeom.kbrg = 1;
  brggeom.nre = 10;
  brggeom.ncseg = 1;
  brggeom.cagegsclss(1) = 1.0;
  opcond.rpm(1) = 0.0;
  opcond.rpm(2) = 10000.0;
  options.mode = 2;
  options.nstps = 1;
  options.kprtfreq = 5;
  options.kpltfreq = 1;
  options.klifefreq = 1;
  options.knumpltelem = 1;
  genvecs.intmet = 5;
  genvecs.maxstps = 10;
  genvecs.stpinit = 1.0e-3;
  genvecs.stpmin = 1.0e-6;
  genvecs.stpmax = 1.0e-2;
  genvecs.ftime = 1.0e10;
  genvecs.tol = 1.0e-4;
}

}  // namespace kela1
