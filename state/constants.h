// Fixed numbers, tolerances and Gauss points, the scale constants of the dimensionless
// system, unit-conversion factors, contact and thermal constants, and the version label.
#pragma once

#include <string>

#include "io/farray.h"

struct Constants {
  // Fixed numbers.
  double zero = 0.0, one = 1.0, two = 2.0, three = 3.0, four = 4.0, five = 5.0;  // 0..5
  double six = 6.0, seven = 7.0, eight = 8.0, nine = 9.0, ten = 10.0;            // 6..10
  double one2 = 0, one3 = 0, one4 = 0, one5 = 0, one6 = 0;  // set by the input reader: 1/2 .. 1/6
  double one7 = 0, one8 = 0, one9 = 0, one10 = 0;           // set by the input reader: 1/7 .. 1/10
  double pi = 3.141592653589793;                            // pi
  double tpi = 6.283185307179586;                           // 2 pi (set again by the input reader)
  double pi2 = 0;                                           // pi/2 (input reader)
  double s2pi = 0;                                          // sqrt(2 pi) (input reader)
  double cang = 0;                     // 180/pi, degrees per radian: the angle scale (input reader)
  kel::FArray<double, 3, 3> unitymat;  // identity matrix (input reader)
  kel::FArray<double, 4> sig{{1.0, -1.0, 1.0, -1.0}};  // sign per race slot: outer +1, inner -1
  kel::FArray<double, 3> tolr{
      {1.0e-10, 1.0e-6, 1.0e-4}};  // absolute zero test, relative test and step, coarse tolerance
  double crnlmt = 1.0e6;   // a radius at or above this is infinite (uncrowned, flat, straight)
  double xinf = 9.999e99;  // infinite life
  kel::FArray<double, 2> gqx{
      {0.33998104, 0.86113631}};  // positive abscissae of the 4-point Gauss-Legendre rule
  kel::FArray<double, 2> gqw{{0.65214515, 0.34785484}};  // their weights
  kel::FArray<double, 2> abst{
      {273.1499938964844, 459.6700134277344}};  // zero of the relative scale in K, R (by kunit)
  kel::FArray<double, 2> ag{
      {1.0, 386.088}};  // gravitational mass factor by kunit (lbm to lbf s^2/in)
  kel::FArray<double, 2> hcons{
      {9.80665e7, 14223.344}};  // pressure of one hardness unit by kunit (Pa, psi)
  // SI to inch-pound conversion factors (input reader).
  double tempc = 0;      // rankine per kelvin, 9/5
  double pressc = 0;     // psi per Pa
  double visc = 0;       // psi s per Pa s
  double denc = 0;       // lbm/in^3 per kg/m^3
  double spheatc = 0;    // lbf in/lbm/R per J/kg/K
  double thercondc = 0;  // lbf in/(in R s) per W/(m K)
  // Scales of the dimensionless system, in the user's units (input reader, after the echo).
  double slen = 0;     // length scale: half the nominal element diameter
  double sforce = 0;   // force scale
  double stime = 0;    // time scale (s)
  double cangvel = 0;  // rpm per dimensionless angular velocity
  double cvel = 0;     // velocity scale
  double cangacc = 0;  // angular-acceleration scale (rpm/s per unit)
  double cacc = 0;     // acceleration scale
  double cstiff = 0;   // stiffness scale
  double cqv = 1.0;    // power scale: dimensional power = dimensionless x cqv
  double cmom = 0;     // moment scale
  double cpres = 0;    // pressure scale
  // Contact constants (derived material constants).
  kel::FArray<double, 4> ererace;       // element/race elastic constant per race slot
  kel::FArray<double, 2> ecagerace;     // cage/race elastic constant per race
  kel::FArray<double, 2, 2> qrerace;    // element/race contact constants
  kel::FArray<double, 2> qrecage;       // element/cage contact constants
  kel::FArray<double, 2, 2> qcagerace;  // cage/race contact constants
  kel::FArray<double, 4> qmrerace;      // element/race constants per race slot
  double qmrecage = 0;                  // element/cage constant
  kel::FArray<double, 2> qmcagerace;    // cage/race constants
  kel::FArray<double, 2> qrere;         // element/element contact constants
  kel::FArray<double, 2> srerace;       // element/race strength constants
  double srecage = 0;                   // element/cage strength constant
  kel::FArray<double, 2> scagerace;     // cage/race strength constants
  double srere = 0;                     // element/element strength constant
  // Heat-partition, conduction and wear constants.
  kel::FArray<double, 4> rock;     // heat-partition constant per race slot
  double recc = 0;                 // element conduction constant
  kel::FArray<double, 2> racecc;   // race conduction constants
  double cagecc = 0;               // cage conduction constant
  double hsngcc = 0;               // housing conduction constant
  double shftcc = 0;               // shaft conduction constant
  double crewr = 0;                // element wear-rate constant
  kel::FArray<double, 2> cracewr;  // race wear-rate constants
  double ccagewr = 0;              // cage wear-rate constant
  kel::FArray<double, 6, 2, 2>
      flngcons;  // Hertz constants of the roller-end/flange contact (constant, flange, race)
  kel::FArray<double, 100> gpop;      // standard-normal quantiles for the imperfection deviates
  std::string ff = "\f";              // form-feed character at the start of report pages
  std::string iver = "(KELTO 9.00)";  // version label, 12 characters
};
inline Constants constants{};
