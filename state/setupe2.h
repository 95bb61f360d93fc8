// Set-up of the cage/race guide-land interaction: the circumferential scan grid, the frame of
// the cage segment in the guiding race and the land contact constants of that race.
#pragma once

#include "io/farray.h"

struct Setupe2 {
  // Cleared by the input reader, by the first derivative evaluation and before the land loop
  // of every cage segment.
  int inite2 = 0;  // 0 rebuilds the grid, the segment frame and the land constants at the next call
  int n = 72;      // number of scan angles around the circumference
  double dth = 0;  // angular step 2 pi / n (rad)
  double xtheta[73]{};  // scan angles, index 0..72: 0, dth, ..; entry 0 = -dth (rad)
  double stheta[73]{};  // sine of xtheta, 0..72; entry 0 repeats entry n
  double ctheta[73]{};  // cosine of xtheta, 0..72; entry 0 repeats entry n
  double d1 = 0;        // first-difference factor 1 / (2 dth)
  double d2 = 0;        // second-difference factor 2 / dth (only its sign matters)
  kel::FArray<double, 3, 3> cagetorace;  // cage-segment frame to frame of the guiding race
  kel::FArray<double, 3> rcrr;  // cage geometric centre from the race geometric centre, race frame
  int kgsimp = 0;               // 1 when cage or race land radii vary around the circumference
  // Segment and race the frame and the constants were built for (0 none yet).
  int kseg = 0;   // cage segment of cagetorace, rcrr
  int krace = 0;  // guiding race of cagetorace, rcrr, qland, sland
  kel::FArray<double, 2>
      qland;         // line-contact constants of the cage on that race: deflection, half width
  double sland = 0;  // strain-limit stress of the cage (dimensionless)
};
inline Setupe2 setupe2{};
