// User-routine interface: call modes and activity flags of kelx1..kelx6, user loads and
// motions, prescribed accelerations, degree-of-freedom flags and the time handed to the user.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

struct Subx {
  static constexpr int RE = parameters::maxRE;
  kel::FArray<int, 6>
      icm;  // call mode of kelx1..kelx6: -1 inquiry, 0 initialise, 1 run, 2 print, 3 store
  kel::FArray<int, 6> jcm;           // activity of kelx1..kelx6: 0 inactive, non-zero active
  kel::FArray<double, 3, RE> refx;   // user force on element i, azimuth frame
  kel::FArray<double, 3, RE> remx;   // user moment on element i, azimuth frame
  kel::FArray<double, 3, 3> cagefx;  // user force on cage segment s, bearing frame
  kel::FArray<double, 3, 3> cagemx;  // user moment on cage segment s, bearing-frame components
  kel::FArray<double, 3, 2> racefx;  // user force on race k, bearing frame
  kel::FArray<double, 3, 2> racemx;  // user moment on race k, bearing-frame components
  kel::FArray<double, 3, 2>
      raceacc;  // race acceleration: prescribed when flagged, else the computed value
  kel::FArray<double, 3, 2>
      raceangacc;  // race angular acceleration (own frame): prescribed or computed
  kel::FArray<double, 3, 3>
      cageacc;  // cage-segment acceleration, prescribed for flagged components
  kel::FArray<double, 3, 3>
      cageangacc;  // cage-segment angular acceleration, prescribed for flagged components
  kel::FArray<double, 3, 2> raceinitvel;     // initial race velocity (kelx1 active)
  kel::FArray<double, 3, 2> raceinitangvel;  // initial race angular velocity (kelx1 active)
  kel::FArray<double, 3, RE> reacc;          // reserved for user routines
  kel::FArray<double, 3, RE> reangacc;       // reserved for user routines
  kel::FArray<double, 3, RE> reinitvel;      // reserved for user routines
  kel::FArray<double, 3, RE> reinitangvel;   // reserved for user routines
  kel::FArray<double, 3, 3> cageinitvel;     // reserved for user routines
  kel::FArray<double, 3, 3> cageinitangvel;  // reserved for user routines
  double dimtime = 0;                        // current time (seconds)
  double dimlesstime = 0;                    // current time (dimensionless)
  int numstep = 0;                           // current output step (copy of genvecs.istp)
  kel::FArray<int, 6>
      kredof;  // element flags: 1-3 axial, radial, orbital; 4-6 rotations; non-zero held
  kel::FArray<int, 6, 3>
      kcagedof;  // cage-segment flags; non-zero prescribed by cageacc, cageangacc
  kel::FArray<int, 6, 2> kracedof;  // race flags; non-zero leaves the acceleration entry 0
  int ksymetry = 0;  // non-zero disables the mirror-element symmetry (user routine only)
};
inline Subx subx{};
