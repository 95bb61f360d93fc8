// Roller end/flange contact data: geometry, frames and kinematics of the current contact set
// by the race contact routine, the search data of the set-up, and the flange contact results.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

struct Flngdata {
  // Set by the race contact routine for the current contact.
  kel::FArray<double, 6> conf;  // load constants: Q = conf(1) d^1.5, semi-axes conf(2..3) Q^(1/3),
                                // linear law conf(4..6)
  double erad = 0;              // sphere radius of the roller end (spherical at or below crnlmt)
  double ecc = 0;               // axial position of the end sphere centre on the roller axis
  double corrad = 0;            // corner radius of the roller end
  double xcc = 0;  // axial position of the corner-circle centre line, roller coordinates
  double rcc = 0;  // radial position of the corner-circle centre line, roller coordinates
  double fht = 0;  // flange height
  kel::FArray<double, 3> rf;         // flange origin in race coordinates (axial, 0, radial)
  kel::FArray<double, 3, 3> trafjk;  // race coordinates to flange frame
  kel::FArray<double, 3, 3> trf;     // race coordinates to contact frame
  kel::FArray<double, 3, 3> ter;     // roller-end frame to race coordinates
  kel::FArray<double, 3> vbr;        // element mass-centre velocity, race coordinates
  kel::FArray<double, 3> ombr;       // element angular velocity, race coordinates
  kel::FArray<double, 3> vrr;        // race mass-centre velocity, race coordinates
  kel::FArray<double, 3>
      omrr;  // race angular velocity relative to the orbital motion, race coordinates
  // Set-up data of the corner search.
  int nth = 0;     // coarse search points around the corner circle (0 ball bearings)
  double xth = 0;  // search step 2 pi / nth (rad)
  kel::FArray<int, 2, 2, parameters::maxRE>
      istat;  // 1 when the contact (flange, race, element) was placed on the flange edge
  // Results of the flange contact.
  kel::FArray<double, 3> ccff;  // roller-end point from the flange origin, flange coordinates
  double delf = 0;              // -ccff(1) as found (positive for a gap)
  double qf = 0;                // normal load
  double qdel = 0;              // its stiffness dQ/d(interference)
  double af = 0;                // major semi-axis
  double bf = 0;                // minor semi-axis
  double th = 0;                // corner-circle angle of the contact (rad)
  double fy = 0;                // race-frame y of the last corner point evaluated
  double fz = 0;                // race-frame z of the last corner point evaluated
  int ict = 0;  // corner function mode: 0 normal coordinate, 1 its angular derivative
  kel::FArray<double, 3, 3> trra;  // rotation about the bearing axis to the contact azimuth
  kel::FArray<double, 3, 3> tif;   // bearing frame to contact frame
  kel::FArray<double, 3> fccrgi;   // contact point from the race geometric centre, bearing frame
  kel::FArray<double, 3> fccbgi;   // contact point from the element geometric centre, bearing frame
  double flngslipjk = 0;           // in-plane slip speed at the contact
  double flngentveljk = 0;         // in-plane rolling speed at the contact
  double flngreconposjk = 0;       // radial distance of the contact point from the roller axis
  double qvf = 0;                  // load x slip speed
  double svf = 0;                  // friction power
  kel::FArray<double, 3> reflngforjk;    // force on the element, element azimuth frame
  kel::FArray<double, 3> reflngmomjk;    // moment on the element, element azimuth frame
  kel::FArray<double, 3> raceflngforjk;  // force on the race, race azimuth frame of the element
  kel::FArray<double, 3> raceflngmomjk;  // moment on the race, race azimuth frame of the element
  kel::FArray<double, 3> rflngforjk;     // normal force on the race, bearing frame
  kel::FArray<double, 3> rflngmomjk;     // its moment about the race centre, bearing frame
  kel::FArray<double, 3> bflngforjk;     // normal force on the element, element azimuth frame
  kel::FArray<double, 3> bflngmomjk;  // its moment about the element centre, element azimuth frame
  kel::FArray<double, 3, 4>
      dbflngforjk;  // derivatives of bflngforjk by the element flange unknowns
  kel::FArray<double, 3, 4>
      dbflngmomjk;  // derivatives of bflngmomjk by the element flange unknowns
  kel::FArray<double, 3, 5> drflngforjk;  // derivatives of rflngforjk by the race unknowns
  kel::FArray<double, 3, 5> drflngmomjk;  // derivatives of rflngmomjk by the race unknowns
  double bfdp = 0;                        // damping factor of the flange contact (never assigned)
};
inline Flngdata flngdata{};
