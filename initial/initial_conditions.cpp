// Initial conditions: a restart reads the state from "FINAL" (continuing its step count, or
// from time 0); a fresh start takes the quasi-static state and prepares a new "FINAL".
#include "initial/initial_conditions.h"

#include "core/error_report.h"
#include "core/kelto.h"
#include "core/restart_file.h"
#include "io/file_units.h"
#include "io/format.h"
#include "state/brggeom.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupa4.h"
#include "state/vecmats.h"

namespace kelto {
namespace {

// Opens the restart file; a failure is fatal through the error record.
bool open_restart(fio::Status status) {
  const int ios = fio::open(devices.final, devices.finname, status);
  if (ios == 0) return true;
  errors.ierind = errorcodes::kfopen;
  errors.jerind = ios;
  errors.numm = 1;
  // File names are 10-character texts, blank-padded, shown in a 12-character field.
  errors.imess(1) = "Cannot open file: " + fmt::a(fmt::pad(devices.finname, 10), 12);
  errors.iterminate = 1;
  kela9();
  return false;
}

// State vector of the no-load configuration: element centres where the set-up placed them,
// the cage centred, races at their geometric positions spinning at their input speeds.
void noload_state() {
  auto& x = genvecs.x;
  for (int i = 1; i <= brggeom.nre; ++i) {
    const int k = 1 + 12 * (i - 1);
    for (int j = 1; j <= 3; ++j) x(k + j) = vecmats.regc(j, i);
  }
  for (int r = 1; r <= 2; ++r) {
    const int k = 1 + 12 * (brggeom.nre + brggeom.ncseg + r - 1);
    for (int j = 1; j <= 3; ++j) x(k + j) = vecmats.racegc(j, r) - brggeom.racegeocen(j, r);
    x(k + 10) = opcond.rpm(r);  // the set-up's scaling has made the speeds dimensionless
  }
}

}  // namespace

void initialconditions() {
  // Prescribed race displacements of the quasi-static solver, which the derivative routine
  // also calls in the quasi-static run modes.
  for (int m = 1; m <= 5; ++m) setupa4.jf(m) = options.kfs(m);
  if (options.kicopt != 0) {
    if (!open_restart(fio::Status::old)) return;
    read_restart_file();
    if (options.kicopt > 0) {
      istrtstp = genvecs.istp;
    } else {
      genvecs.x(1) = 0.0;
      genvecs.istp = 0;
      istrtstp = 0;
      genvecs.currstp = genvecs.stpinit;
    }
    fio::rewind(devices.final);
    return;
  }
  // Quasi-static start: until the equilibrium solver is in place the run starts from the
  // no-load configuration of the set-up, elements at rest and races at their speeds.
  noload_state();
  genvecs.istp = 0;
  istrtstp = 0;
  genvecs.currstp = genvecs.stpinit;
  // The previous restart file stays intact until the new one is complete.
  open_restart(fio::Status::replace_on_close);
}

}  // namespace kelto
