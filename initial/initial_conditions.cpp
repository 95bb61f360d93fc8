// Initial conditions: a restart reads the state from "FINAL" (continuing its step count, or
// from time 0); a fresh start takes the quasi-static state and prepares a new "FINAL".
#include "initial/initial_conditions.h"

#include "core/error_report.h"
#include "core/kelto.h"
#include "core/restart_file.h"
#include "io/file_units.h"
#include "io/format.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/options.h"

namespace kelto {
namespace {

// Opens the restart file; a failure is fatal through the error record.
bool open_restart(fio::Status status) {
  const int ios = fio::open(devices.final, devices.finname, status);
  if (ios == 0) return true;
  errors.ierind = errorcodes::kfopen;
  errors.jerind = ios;
  errors.numm = 1;
  errors.imess(1) = "Cannot open file: " + fmt::a(devices.finname, 12);
  errors.iterminate = 1;
  kela9();
  return false;
}

}  // namespace

void initialconditions() {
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
  // Quasi-static start: until the equilibrium solver is in place the state is the no-load
  // state left by the set-up.
  genvecs.istp = 0;
  istrtstp = 0;
  genvecs.currstp = genvecs.stpinit;
  // The previous restart file stays intact until the new one is complete.
  open_restart(fio::Status::replace_on_close);
}

}  // namespace kelto
