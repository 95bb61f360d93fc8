// Operating conditions: applied loads and motions, race speeds, fits, temperatures, load and
// speed variations, orbiting frame, cage initial state, thermal data, and derived operating values.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

struct Opcond {
  // Applied loads and motions (user units until scaled).
  kel::FArray<double, 3> appload;    // applied load (x axial, y, z radial) (force)
  kel::FArray<double, 3> appdisp;    // prescribed relative displacement between the races (length)
  kel::FArray<double, 2> appmoment;  // applied moment about y and z (moment)
  kel::FArray<double, 2, 2> appmis;  // misalignment (about y, about z) per race (rad)
  kel::FArray<double, 2> rpm;        // initial angular velocity per race (rpm)
  kel::FArray<double, 2> racefit;  // diametral shrink fit per race, positive interference (length)
  double angvelorient =
      180.0;           // orientation of the element angular-velocity vector (deg until scaled)
  double pctdisp = 0;  // displacement perturbation of the stiffness table (percent until scaled)
  kel::FArray<double, 4>
      rpmrange;  // stiffness-table speeds: outer start, end, inner start, end (rpm)
  kel::FArray<double, 3> gravityvec;  // gravity acceleration (x, y, z) (acceleration)
  // Temperatures (absolute, K or R).
  double roomtemp = 0;              // room temperature, reference of thermal expansion
  double hsngtemp = 0;              // housing bulk temperature
  double shfttemp = 0;              // shaft bulk temperature
  kel::FArray<double, 4> racetemp;  // temperature per race slot
  kel::FArray<double, parameters::maxRE> retemp;    // temperature per rolling element
  kel::FArray<double, parameters::maxCS> cagetemp;  // cage segment temperatures
  // Thermal boundary data.
  double basetemp = 0;           // base temperature at the location kbasetemp
  double cflowrate = 0;          // coolant volume flow rate
  double rehtc = 0;              // element heat-transfer coefficient
  double cagehtc = 0;            // cage heat-transfer coefficient
  double ctempin = 0;            // coolant inlet temperature
  double ctempex = 0;            // coolant exit temperature
  kel::FArray<double, 2> hsngt;  // housing thermal-node temperatures
  kel::FArray<double, 2> shftt;  // shaft thermal-node temperatures
  // Load, speed and vibration variation (cleared before the input is read).
  kel::FArray<double, 2> raceangaccx;    // constant angular acceleration per race (rpm/s)
  kel::FArray<double, 2> starttime;      // start of that acceleration per race (s)
  kel::FArray<double, 2> endtime;        // end of that acceleration per race (s)
  kel::FArray<double, 2> racespeedamp;   // amplitude of the sinusoidal speed variation (rpm)
  kel::FArray<double, 2> racespeedfreq;  // its frequency (Hz)
  kel::FArray<double, 2> rotloadrpm;     // rotating-load speed per race (rpm)
  kel::FArray<double, 2> rotloadfrac;    // race orbit fraction per race for the rotating load
  kel::FArray<double, 3, 2> racevibamp;  // external vibration amplitudes x, y, z per race
  kel::FArray<double, 2> racevibfreq;    // external vibration frequency per race (Hz)
  // Orbiting bearing frame.
  double brgorbitrad = 0;              // orbit radius of the bearing centre (length)
  double brgangvel = 0;                // orbit angular velocity (rpm)
  double brgangposi = 0;               // initial angular position on the orbit (deg)
  kel::FArray<double, 2> brgloadfrac;  // share of the orbit load on the outer and inner race
  double brgangpos = 0;                // current angular position on the orbit
  // Cage initial conditions.
  kel::FArray<double, parameters::maxCS> poclubfilm;  // pocket film thickness per segment (length)
  double wvratio = 0;  // initial ratio of cage whirl to cage angular velocity
  double avratio = 0;  // initial ratio of cage angular velocity to its epicyclic value
  kel::FArray<double, 3, parameters::maxCS>
      cagegcpos;  // initial geometric-centre position per segment (length)
  kel::FArray<double, 3, parameters::maxCS>
      cageangpos;  // initial angular position per segment (deg)
  // Operating values derived during the run.
  kel::FArray<double, 2> opracefit;                 // operating diametral fit per race
  double opintcls = 0;                              // operating internal clearance
  kel::FArray<double, 4> raceexp;                   // radial growth of each raceway
  kel::FArray<double, 4> racehoop;                  // hoop stress per race (pressure)
  double cagehoop = 0;                              // cage hoop stress (pressure)
  kel::FArray<double, 2, parameters::maxRE> remis;  // misalignment angles per element
  kel::FArray<double, 3, 2> statpos;     // reference centre of each race for the rotating load
  kel::FArray<double, 3, 2> raceaccamp;  // vibration acceleration amplitudes per race
  double cageinitwhirl = 0;              // square of the initial cage whirl speed
  kel::FArray<double, 2> orbrad;         // orbit radius per race of the rotating load
};
inline Opcond opcond{};
