// Body kinematics unpacked from the state vector: positions, velocities, angular velocities
// and frame transformations of rolling elements, cage segments and races (dimensionless).
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

// Matrices are 3 x 3 stored column by column; "a to b" gives components in b from those in a.
struct Vecmats {
  static constexpr int RE = parameters::maxRE;
  static constexpr int CS = parameters::maxCS;
  static constexpr int RS = parameters::maxRace;
  kel::FArray<double, 3, RE> remc;    // element mass centre (x, r, theta)
  kel::FArray<double, 3, RE> remci;   // element mass centre, bearing frame (x, -r sin, r cos)
  kel::FArray<double, 3, RE> regci;   // element geometric centre, bearing frame
  kel::FArray<double, 3, RE> regc;    // element geometric centre (x, radius, azimuth)
  kel::FArray<double, 3, RE> revel;   // (dx/dt, dr/dt, dtheta/dt); 3 = orbital angular velocity
  kel::FArray<double, 3, RE> reveli;  // element mass-centre velocity, bearing frame
  kel::FArray<double, 3, RE>
      reangvel;  // element angular velocity relative to its azimuth frame, element axes
  kel::FArray<double, 3, RE> reangveli;     // the same angular velocity in the azimuth frame
  kel::FArray<double, 3, 3, RE> rerottran;  // Euler rotation kelb2(t1, t2, t3) of element i
  kel::FArray<double, 3, 3, RE>
      remistran;  // misalignment rotation; with the base rotation during the run
  kel::FArray<double, 3, 3, RE> remistran2;  // its derivative by the first misalignment angle
  kel::FArray<double, 3, 3, RE>
      inerttoiaz;                         // bearing frame to azimuth frame of element i, R1(theta)
  kel::FArray<double, 3, 3, RE> retoiaz;  // element frame to its azimuth frame
  kel::FArray<double, 3, 3, RE> inerttore;    // bearing frame to element frame
  kel::FArray<double, 3, CS> cagemc;          // cage-segment mass centre, bearing frame
  kel::FArray<double, 3, CS> cagegc;          // cage-segment geometric centre, bearing frame
  kel::FArray<double, 3, CS> cagevel;         // cage-segment mass-centre velocity, bearing frame
  kel::FArray<double, 3, CS> cageangvel;      // cage-segment angular velocity, own frame
  kel::FArray<double, 3, 3, CS> inerttocage;  // bearing frame to cage-segment frame
  kel::FArray<double, 3, 2> racemc;           // race mass centre, bearing frame
  kel::FArray<double, 3, RS> racegc;          // race geometric centre, bearing frame (3-4 copy 1-2)
  kel::FArray<double, 3, RS> racevel;  // race mass-centre velocity, bearing frame (3-4 copy 1-2)
  kel::FArray<double, 3, RS>
      raceangvel;  // race angular velocity, own frame; 1 = spin about the axis
  kel::FArray<double, 3, 3, RS> racerottran;  // Euler rotation of race k
  kel::FArray<double, 3, 3, RS> racemistran;  // race misalignment rotation kelb2(0, tilt 1, tilt 2)
  kel::FArray<double, 3, 3, RS> racemistran2;  // its derivative by the first tilt
  kel::FArray<double, 3, 3, RS> racemistran3;  // its derivative by the second tilt
  kel::FArray<double, 3, 3, RS> inerttorace;   // bearing frame to race frame (3-4 copy 1-2)
  kel::FArray<double, 3, 3, RS, RE>
      racetoiaz;  // race frame of slot k to azimuth frame of element i
  kel::FArray<double, 3, 3, RS, RE>
      tacs;                            // element azimuth frame to contact frame of contact (k, i)
  kel::FArray<double, 3, RS, RE> cbs;  // contact point from element mass centre, contact frame
  kel::FArray<double, 3, RS, RE> crs;  // contact point from race mass centre, contact frame
  kel::FArray<int, RS, RE> kns;        // pure-rolling points on contact (k, i), at most 2
  kel::FArray<double, 2, RS, RE> xys;  // their normalised positions along the major axis
};
inline Vecmats vecmats{};
