// Integer option codes of the input: run mode, restart, output selection and frequencies,
// thermal options. Further codes are added with the input reader.
#pragma once

struct Options {
  int mode = 0;         // run mode; < 0 quasi-static solution only
  int modeth = 0;       // run mode of the re-evaluation after a thermal update
  int kunit = 0;        // unit system
  int kicopt = 0;       // initial conditions: 0 quasi-static, > 0 continue "FINAL", < 0 restart at time 0
  int nstps = 0;        // sub-steps per output step (at least 1 in use)
  int klifefreq = 1;    // output steps between fatigue-life evaluations
  int kpltfreq = 1;     // output steps between plot records
  int kprtfreq = 1;     // output steps between reports
  int kvgraf = 0;       // graphics records: 0 none, > 0 every kvgraf steps, < 0 only first and last
  int knumpltelem = 0;  // body files SOL1 ... in use
  int ktherm = 0;       // thermal option; > 0 runs the thermal cycle
  int kmatpropmod = 0;  // thermal cycles between material-property updates (0 never)
  int kgeomod = 0;      // thermal cycles between operating-geometry updates (0 never)
  int kpochydro = 0;    // pocket hydrodynamics; 1 viscosity from the lubricant model
  int kgshydro = 0;     // guide-land hydrodynamics; 1 viscosity from the lubricant model
};
inline Options options{};
