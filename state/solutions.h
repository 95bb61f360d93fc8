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
};
inline Solutions solutions{};
