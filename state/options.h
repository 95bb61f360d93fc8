// Integer option codes of the input: run mode, units, degrees of freedom, restart, models,
// materials, imperfections, variations, output selection and frequencies, thermal options.
#pragma once

#include "io/farray.h"

struct Options {
  int mode = 0;  // run mode: < 0 quasi-static only, 0 dynamics, 1 elements quasi-static, 2 races
                 // quasi-static
  int modeth =
      0;  // run mode of the re-evaluation after a thermal update (2 when ktherm <= 1, else 1)
  int kdcr = 0;   // > 0: the race constraint record is present
  int kdof = 0;   // degree-of-freedom code 1..5 (other values hold nothing)
  int kunit = 0;  // unit system: 1 SI, 2 inch-pound
  int kicopt =
      0;  // initial conditions: 0 quasi-static, > 0 continue "FINAL", < 0 restart at time 0
  int kprtopt = 0;    // report detail: -2 summary, -1 applied parameters, 0 races and cage, n every
                      // n-th element
  int nstps = 0;      // sub-steps per output step (at least 1 in use)
  int klifefreq = 1;  // output steps between fatigue-life evaluations (at least 1)
  int kpltfreq = 1;   // output steps between plot records (at least 1)
  int kprtfreq = 1;   // output steps between reports (at least 1)
  int kvgraf = 0;     // graphics records: 0 none, > 0 every kvgraf steps, < 0 only first and last
  int knumpltelem = 0;              // per-body plot files in use, 0..6
  kel::FArray<int, 6> kpltelemind;  // body of each per-body file: 1..nre element, then cage
                                    // segments, outer, inner race
  int ktherm = 0;                   // thermal analysis: 0 off, >= 1 on
  int kmatpropmod = 0;              // thermal cycles between material-property updates (0 never)
  int kgeomod = 0;                  // thermal cycles between operating-geometry updates (0 never)
  int kpochydro = 0;  // pocket hydrodynamics: 0 none, 1 lubricant viscosity, 2 input viscosity
  int kgshydro = 0;   // guide-land hydrodynamics: 0 none, 1 lubricant viscosity, 2 input viscosity
  kel::FArray<int, 6>
      kfd;  // translational race constraint flags, entry 3(k-1)+j: 1 prescribed, 0 integrated
  kel::FArray<int, 6> kmd;  // rotational race constraint flags, same indexing
  int kraceflex = 0;        // race flexibility: echoed, then always 0
  int kregeoimp = 0;  // element geometric imperfections: 0 none, 1 random, 2 explicit diameters, >=
                      // 3 user routine
  kel::FArray<int, 4>
      kracegeoimp;  // race geometric imperfection per race slot (3, 4 copies of 1, 2)
  kel::FArray<int, 5> kfs{
      {1, 1, 1, 1,
       1}};       // quasi-static flags of the loaded race (x, y, z, about y, about z): 1 prescribed
  int kstif = 0;  // speed points of the stiffness map (>= 1: stiffness-map record present)
  int kchrn = 0;  // churning medium: 0 none, 1 lubricant, 2 arbitrary, 3..13 fluid database
  int kremat = 0;  // element material code: 1 input, 2 user routine, 100..207 database, 0 default
  kel::FArray<int, 2> kracemat;  // race material code per race
  int khsngmat = 0;              // housing material code
  int kshftmat = 0;              // shaft material code
  int klifecons = 0;             // 1: the four life-constant records are present
  int kvarload = 0;  // race load variation: 0 none, 1 rotating load, 2 external vibration
  int kvarspeed =
      0;  // race speed variation: 0 none, 1 constant acceleration in a window, 2 sinusoidal
  int krotframe = 0;  // != 0: the bearing orbits (orbit record present)
  int kreip =
      0;  // element inertia: 0 nominal, 1 or 2 inertia record (2 copies to all), >= 3 user routine
  kel::FArray<int, 2> kraceip;  // race inertia per race: >= 1 race inertia record present
  int kcoolant =
      0;  // coolant: 1 lubricant, 2 arbitrary (coolant record present), 3..14 fluid database
  int kbasetemp = 0;  // base-temperature location: 0 outer race OD, 1 housing OD, 2 coolant exit, 3
                      // inlet, 4 inner race ID, 5 shaft ID
  int khtc = 0;  // 0 heat-transfer coefficients from correlations, != 0 from the thermal record
  int kcagepocimp = 0;  // pocket imperfections: 1..3 record present, >= 4 user routine, 0 none
  int kcagegsimp = 0;   // cage land radius variation: 1 ellipse, 2 lobes, 0 none
  int kracegsimp = 0;   // race land radius variation: 1 ellipse, 2 lobes, 0 none
  int kcagemat = 0;     // cage material code
  int kcageip = 0;      // cage inertia: 1 or 2 record present, >= 3 user routine, 0 nominal
  kel::FArray<int, 2> klifemod;  // life-modification material class per race (99 user material)
  int klifemodre = 0;         // life-modification material class of the elements (99 user material)
  kel::FArray<int, 2> kproc;  // life-modification processing code per race
  int kprocre = 0;            // life-modification processing code of the elements
  int kraceeq = 2;            // race slot whose quasi-static equilibrium is solved (the inner race)
  int kvgrafpars = 0;         // parameter values in the graphics-file header
  int kvgrafsols = 0;         // values per graphics record
};
inline Options options{};
