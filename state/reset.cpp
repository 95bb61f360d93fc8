// Resets every shared record to its initial values.
#include "state/reset.h"

#include "state/brggeom.h"
#include "state/constants.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/fatiguecons.h"
#include "state/flngdata.h"
#include "state/genvecs.h"
#include "state/hydro.h"
#include "state/input_kept.h"
#include "state/loadder.h"
#include "state/matprop.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/revecs.h"
#include "state/setupa4.h"
#include "state/setupa5.h"
#include "state/setupb1.h"
#include "state/setupc2.h"
#include "state/setupd1.h"
#include "state/setupe1.h"
#include "state/setupe2.h"
#include "state/setupf2.h"
#include "state/setupf3.h"
#include "state/setuph1.h"
#include "state/solutions.h"
#include "state/subx.h"
#include "state/tmparea.h"
#include "state/tracprop.h"
#include "state/units.h"
#include "state/vecmats.h"

// Replaces each shared record with a freshly constructed one, so member initialisers, not blanket
// zeros, set the starting values; the kelto run flags are not assigned here and have their own
// reset_flags.
void reset_state() {
  brggeom = Brggeom{};
  constants = Constants{};
  devices = Devices{};
  errors = Errors{};
  fatiguecons = Fatiguecons{};
  flngdata = Flngdata{};
  genvecs = Genvecs{};
  hydro = Hydro{};
  loadder = Loadder{};
  matprop = Matprop{};
  opcond = Opcond{};
  // Some defaults are non-zero: the three output frequencies return to 1, kfs to all ones and
  // kraceeq to 2.
  options = Options{};
  revecs = Revecs{};
  setupa4 = Setupa4{};
  // Rebuilds the xoa grid through gridpositions; entry 20, for example, is -0.95 + 0.05 * 19 = 0.
  setupa5 = Setupa5{};
  setupb1 = Setupb1{};
  // Clearing initc2 and kept stops reference radii cached for an earlier bearing from passing as
  // current.
  setupc2 = Setupc2{};
  setupd1 = Setupd1{};
  setupe1 = Setupe1{};
  setupe2 = Setupe2{};
  setupf2 = Setupf2{};
  setupf3 = Setupf3{};
  setuph1 = Setuph1{};
  solutions = Solutions{};
  subx = Subx{};
  tmparea = Tmparea{};
  tracprop = Tracprop{};
  units = Units{};
  vecmats = Vecmats{};
  kela1::reset_saved();
}
