// Results of the run: contact results, body forces, lives, output quantities and their time
// averages, the window of periodic variables. Fields are added by the routines that write them.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

struct Solutions {
  kel::FArray<double, 2> racerot;                        // revolutions of race 1 and 2
  kel::FArray<double, parameters::maxCS> cagewhirlr;     // cage whirl ratio per segment
  kel::FArray<double, parameters::maxCS> cageangvelr;    // cage angular-velocity ratio per segment
  kel::FArray<double, parameters::maxRE> reorbvelr;      // element orbital-velocity ratio
  kel::FArray<double, 3, parameters::maxRE> reangvels;   // element angular velocity (magnitude, polar angle, azimuth)
  double powerloss = 0;                                  // total power loss (dimensionless)
  double chrnfrac = 0;                                   // churning fraction of the power loss
  kel::FArray<double, parameters::maxRE> rewrtt;         // element wear-rate averages
  kel::FArray<double, 2> racewrt;                        // race wear-rate averages
  kel::FArray<double, parameters::maxCS> cagewrt;        // cage wear-rate averages
  // Window of periodic variables for the final averages.
  static constexpr int mstepcount = 200;                 // slots of the window
  int kstore = 0;                                        // filled slots
  int mvars = 6;                                         // variables per slot (9 with a cage)
  kel::FArray<double, 200> currtime;                     // slot times
  kel::FArray<double, 10, 200> pervar;                   // variables per slot
  int itherstart = 0;                                    // first step of the latest thermal window
  int itherend = 0;                                      // last step of the latest thermal window
  // Body force sums, orbiting-frame loads and contact results of the derivative routine.
  kel::FArray<double, parameters::maxRE> cenforce;         // centrifugal force m r thetadot^2 of element i
  kel::FArray<double, parameters::maxRE> gymoment;         // gyroscopic moment of element i
  kel::FArray<double, 3, parameters::maxRE> remff;         // orbiting-frame load on element i (axial, radial, tangential)
  kel::FArray<double, 3, 3> cagemff;                       // orbiting-frame load on cage segment s, bearing frame
  kel::FArray<double, 3, 2> racemff;                       // orbiting-frame load on race k, bearing frame
  kel::FArray<double, 3, 2> raceforce;                     // internal force on race k, bearing frame
  kel::FArray<double, 3, 2> racemoment;                    // internal moment on race k, race frame
  kel::FArray<double, 3, 3> cageforce;                     // force on cage segment s, bearing frame
  kel::FArray<double, 3, 3> cagemoment;                    // moment on cage segment s, segment frame
  kel::FArray<double, 3, 2> raceappforce;                  // external (applied or computed-back) force on race k, bearing frame
  kel::FArray<double, 3, 2> raceappmoment;                 // external moment on race k, race frame
  kel::FArray<double, parameters::maxRace, parameters::maxRE> conload;  // normal load of contact (race slot k, element i)
  kel::FArray<double, parameters::maxFlng, parameters::maxRE> flngforce;  // normal load of flange contact f of element i
  kel::FArray<int, parameters::maxRE> idrere;              // contact code of the element pair (i, i+1)
  kel::FArray<double, parameters::maxRE> rereint;          // gap or interference of the pair (i, i+1)
  kel::FArray<double, parameters::maxRE> rereload;         // normal load of the pair (i, i+1)
  kel::FArray<double, parameters::maxRE> rereslip;         // sliding speed of the pair (i, i+1)
  kel::FArray<double, parameters::maxRE> reresv;           // friction power of the pair (i, i+1)
  kel::FArray<double, parameters::maxRE> rerewr;           // wear measure of element i over both neighbours
  kel::FArray<int, parameters::maxPgs, parameters::maxRE, parameters::maxCS> ipoc;  // stress-limit flag of pocket surface (j, p, s)
  kel::FArray<int, parameters::maxRE, parameters::maxCS> kpoc;  // edge flag of pocket (p, s)
  kel::FArray<double, parameters::maxPgs, parameters::maxRE, parameters::maxCS> pocforce;  // normal force at pocket surface
  kel::FArray<double, parameters::maxPgs, parameters::maxRE, parameters::maxCS> pocdef;    // gap (+) or interference (-) at pocket surface
  kel::FArray<double, parameters::maxPgs, parameters::maxRE, parameters::maxCS> pocsv;     // friction power at pocket surface
  kel::FArray<double, parameters::maxPgs, parameters::maxRE, parameters::maxCS> pocwr;     // wear rate at pocket surface
  kel::FArray<double, 2, parameters::maxPgs, parameters::maxRE, parameters::maxCS> pocconang;    // the two contact angles
  kel::FArray<double, 2, parameters::maxPgs, parameters::maxRE, parameters::maxCS> pocconpos;    // contact position, components 1 and 3
  kel::FArray<double, 2, parameters::maxPgs, parameters::maxRE, parameters::maxCS> pocconwidth;  // the two contact semi-axes
  kel::FArray<double, 3, parameters::maxRE, parameters::maxCS> rrepocps;  // element centre in the frame of pocket (p, s)
  kel::FArray<double, parameters::maxRE> redragforce;      // drag force on element i
  kel::FArray<double, parameters::maxRE> rechrnmom;        // churning moment on element i
  kel::FArray<double, parameters::maxRE> recdloss;         // churning and drag power of element i
  kel::FArray<double, 3, 3> cagechrnmom;                   // churning moments of segment s: race 1, race 2, end faces
  kel::FArray<double, 3> cagecdloss;                       // churning power of segment s
  // Cleared by the input reader at the start of a run.
  double preheatfluxcoolant = 0;                         // heat flux to the coolant of the previous thermal analysis
  kel::FArray<double, parameters::maxRE> betaminenergy;  // ball attitude of minimum heat generation per element
  // Shares of friction heat from the thermal effusivities (derived material constants).
  kel::FArray<double, 2> heatfracrerace;                 // element share of element/race heat (race 1..2)
  double heatfracrecage = 0;                             // element share of element/pocket heat
  kel::FArray<double, 2> heatfraccagerace;               // cage share of guide-land heat (race 1..2)
};
inline Solutions solutions{};
