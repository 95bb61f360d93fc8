// Traction set-up of the element/race contacts: the first-call flag, the traction-curve mode,
// and the working values of the contact (and, for a line contact, the slice) last evaluated.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

struct Setupd1 {
  int initd1 = 0;  // first-call flag: 0 until the first evaluation's set-up, then 1
  int itracout =
      0;  // traction-curve mode: non-zero while the report imposes the slide-to-roll ratio
  double storoll = 0;   // imposed slide-to-roll ratio of the traction-curve mode
  int kcti = 0;         // contact type of the current contact: < 1 point, >= 1 sliced line
  double ai = 0;        // major semi-axis (line: half the loaded length), dimensionless
  double bi = 0;        // minor semi-axis (line: half width), dimensionless
  double ph = 0;        // pressure 3Q/(2 pi a b) (line: Q/(pi a b)), dimensionless
  double prsurrad = 0;  // relative radius of the surfaces along the major axis, dimensionless
  kel::FArray<double, 3> cbc;  // contact (slice) centre from the element mass centre, contact frame
  kel::FArray<double, 3> crc;  // contact (slice) centre from the race mass centre, contact frame
  kel::FArray<double, 3>
      revelc;  // element centre velocity relative to the azimuth frame, contact frame
  kel::FArray<double, 3>
      reangvelc;  // element angular velocity relative to the azimuth frame, contact frame
  kel::FArray<double, 3> racevelc;  // race centre velocity, contact frame
  kel::FArray<double, 3>
      raceangvelc;   // race angular velocity relative to the azimuth frame, contact frame
  double ur = 0;     // rolling (entrainment) velocity, signed, dimensionless
  double uroll = 0;  // rolling speed |ur| x cvel (input units)
  double xa = 0;     // normalised position of the current point along the major axis (-1..1)
  double ya = 0;     // normalised position across it (always 0)
  kel::FArray<double, 3> rre;    // current point from the element mass centre, contact frame
  kel::FArray<double, 3> rrace;  // current point from the race mass centre, contact frame
  kel::FArray<double, 3> us;  // slip velocity element minus race: 1 major axis, 2 rolling, 3 normal
  double h = 0;               // central film (isothermal film x thermal factor), input length unit
  kel::FArray<double, 3, 3>
      traz;  // rotation about the race axis to the current slice of a line contact
  kel::FArray<double, 3, parameters::maxRace>
      bforcs;  // force on the element from race slot k, contact frame (last slice)
};
inline Setupd1 setupd1{};
