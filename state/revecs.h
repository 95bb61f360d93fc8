// The current rolling element and race contact: element and race slot, the frames between
// element, race and contact, the line-contact grid and slice data, and the flange loads.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

// Matrices are 3 x 3 stored column by column; "a to b" gives components in b from those in a.
struct Revecs {
  static constexpr int RS = parameters::maxRace;
  static constexpr int NG = parameters::maxGrid;
  int ire = 0;                    // current rolling element, set by the caller
  int irace = 0;                  // current race slot
  kel::FArray<double, 3, 3> tia;  // bearing frame to current element azimuth frame
  kel::FArray<double, 3>
      reflngfor;  // flange forces (normal and traction) on the current element, azimuth frame
  kel::FArray<double, 3> reflngmom;  // their moments about the element centre, azimuth frame
  kel::FArray<double, 3, 2>
      raceflngfor;  // flange force of the current element on races 1-2, race azimuth frame
  kel::FArray<double, 3, 2> raceflngmom;   // flange moment of the current element on races 1-2
  kel::FArray<double, 3, 2> raceflngnfor;  // normal part of raceflngfor, bearing frame
  kel::FArray<double, 3, 2> raceflngnmom;  // its moment about the race centre, bearing frame
  // Race contacts.
  kel::FArray<int, RS> krace;   // 1 for a race slot that is evaluated, 0 otherwise
  int ngrid = 0;                // slices of a line contact (12)
  int ngm = 0;                  // ngrid + 1: slot of the values at the middle of the contact length
  kel::FArray<double, NG> xgl;  // slice abscissae on the normalised length [-1, 1]
  kel::FArray<double, NG> wgl;  // slice weights
  kel::FArray<double, RS> baseang;     // base contact angle: 0 slots 1, 3; pi slots 2, 4 (rad)
  kel::FArray<double, 3, 3> tbia;      // element frame to element azimuth frame
  kel::FArray<double, 3, 3> tir;       // bearing frame to current race frame
  kel::FArray<double, 3, 3> tbr;       // element frame to race frame
  kel::FArray<double, 3, 3, RS> tbrs;  // tbr of each race slot
  kel::FArray<double, 3, 3> tria;      // race frame to element azimuth frame
  kel::FArray<double, 3, 3>
      tra;  // race frame to race azimuth frame at sii, or at the current slice
  kel::FArray<double, 3, 3, RS> tras;  // race frame to race azimuth frame at sii, per race slot
  kel::FArray<double, 3, 3> tac;  // element azimuth frame to contact frame of the current contact
  kel::FArray<double, 3, 3> tbc;  // element frame to contact frame of the current contact or slice
  kel::FArray<double, 3, 3> trc;  // race frame to contact frame of the current contact or slice
  kel::FArray<double, 3>
      bgrgr;  // element geometric centre from the race geometric centre, race frame
  kel::FArray<double, 3, RS>
      bcbgrs;       // element profile curvature centre from the element centre, race frame
  double sii = 0;   // angle of the element centre about the race axis (rad)
  double brad = 0;  // element radius at the current slice
  double rrad = 0;  // race radius at the current slice
  kel::FArray<double, 3> ccbgb;  // contact point from the element geometric centre, element frame
  kel::FArray<double, 3> ccbgr;  // contact point from the element geometric centre, race frame
  kel::FArray<double, 3> ccrgr;  // contact point from the race geometric centre, race frame
  kel::FArray<double, 2, NG, 2>
      asc;  // (cos, sin) of the slice azimuth, races 1-2; slot ngm the middle
  kel::FArray<double, 3, NG, 2>
      cbsl;  // slice moment arm about the element mass centre, contact frame
  kel::FArray<double, 3, NG, 2> crsl;  // slice moment arm about the race mass centre, contact frame
  kel::FArray<double, RS> radx;        // effective radius of the contact in the rolling direction
  kel::FArray<double, 3> bflngfor;     // normal flange forces on the current element, azimuth frame
  kel::FArray<double, 3> bflngmom;     // their moments about the element centre, azimuth frame
  int idflngsol = 0;                   // flange contacts of the current element with positive load
};
inline Revecs revecs{};
