// Replaceable services for tests: when a hook is set, the routine of that name runs the
// hook instead of its own work, so the run sequence can be driven over a small model or a
// plain ODE. Production runs leave every hook empty.
#pragma once

namespace hooks {
inline void (*kela1)() = nullptr;  // input reader
inline void (*kela2)() = nullptr;  // model set-up
inline void (*kelb1)() = nullptr;  // derivative evaluation (after the call count)
inline void (*kela3)(int&, int&, int&, int&) = nullptr;  // results report
inline void (*kelf1)() = nullptr;                        // fatigue lives
inline void (*setupoutputdata)() = nullptr;              // output quantities
inline void (*storesolutions)() = nullptr;               // plot records
inline void (*gransolutions)() = nullptr;                // graphics records
inline void (*kelh1)() = nullptr;                        // heat balance of one thermal update
inline void (*kelc2)() = nullptr;     // operating geometry (models without ring geometry)
inline void (*kela4)(int) = nullptr;  // quasi-static solver (models without contact geometry)
inline void (*quasistaticstart)() =
    nullptr;  // state of a fresh start (models without contact geometry)
inline void (*restartbounds)() = nullptr;  // bounds of a restart file (models that are no bearing)

inline void clear() {
  kela1 = nullptr;
  kela2 = nullptr;
  kelb1 = nullptr;
  kela3 = nullptr;
  kelf1 = nullptr;
  setupoutputdata = nullptr;
  storesolutions = nullptr;
  gransolutions = nullptr;
  kelh1 = nullptr;
  kelc2 = nullptr;
  kela4 = nullptr;
  quasistaticstart = nullptr;
  restartbounds = nullptr;
}
}  // namespace hooks
