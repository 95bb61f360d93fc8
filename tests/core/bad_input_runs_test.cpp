// Whole runs on one-line variants of valid inputs whose values no bearing can have: numbers
// beyond double precision, temperatures at or below absolute zero, lengths that must be
// positive, a spherical raceway no wider than the crown, broken texts. Each ends with status 1
// and a message naming the record and the value, before anything is reported as a result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "core/kelto.h"
#include "input/input_support.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/solutions.h"
#include "support/fixture.h"

namespace {

using Lines = std::vector<std::string>;

// True when the text holds "nan", "inf" or "infinity", in any case, as a word of its own (a
// non-finite number as printed).
bool nonfinite(const std::string& text) {
  std::string word;
  for (std::size_t k = 0; k <= text.size(); ++k) {
    const unsigned char c = k < text.size() ? (unsigned char)text[k] : ' ';
    if (std::isalnum(c) || c == '_') {
      word += char(std::tolower(c));
      continue;
    }
    if (word == "nan" || word == "inf" || word == "infinity") return true;
    word.clear();
  }
  return false;
}

struct Bad {
  const char* name;
  const char* sample;
  const char* label;  // record replaced by `line`
  std::string line;
  Lines message;  // contiguous lines of the report; a line ending in '*' is matched as a prefix
};

void PrintTo(const Bad& b, std::ostream* os) { *os << b.name; }

const std::string unreadable =
    "     Execution terminating in Kela1 due to an unreadable value in the input file \"DATA.txt\"";
const std::string invalid =
    "     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"";
const std::string ballrest =
    "  38.5E-3  0.0  15.0E-6  0.52  0.52  45.0E-3  32.0E-3  0.0  0.0  0.1E-6  0.1E-6";

const Bad bad_cases[] = {
    // Numbers the reader cannot hold.
    {"overflowing ball diameter",
     "ball",
     "GEOM5A",
     "GEOM5A    1e400" + ballrest,
     {unreadable, "     Record: geometry record, label 'GEOM5A'",
      "     Value number 1 of the record, \"1e400\", is not a finite real number (it lies beyond "
      "the range of "
      "double precision)",
      "     Line 8 of \"DATA.txt\""}},
    {"infinite largest step",
     "ball",
     "REC2",
     "REC2      1.0E-3  1.0E-6  inf  1.0E10  1.0E-4  0.0",
     {unreadable, "     Record: record 2, label 'REC2'",
      "     Value number 3 of the record, \"inf\", is not a real number",
      "     Line 2 of \"DATA.txt\""}},
    {"overflowing race temperature",
     "ball",
     "TEMPS",
     "TEMPS     323.15  323.15  1.0D+999  323.15  323.15  323.15",
     {unreadable, "     Record: temperature record, label 'TEMPS'",
      "     Value number 3 of the record, \"1.0D+999\", is not a finite real number (it lies "
      "beyond the range of "
      "double precision)",
      "     Line 15 of \"DATA.txt\""}},
    {"load that is not a number",
     "ball",
     "LOAD9.1",
     "LOAD9.1   500.0  nan  1000.0  0.0  0.0  0.0",
     {unreadable, "     Record: load record, label 'LOAD9.1'",
      "     Value number 2 of the record, \"nan\", is not a real number",
      "     Line 13 of \"DATA.txt\""}},

    // Absolute temperatures above zero, in either unit system.
    {"room temperature of -1 K",
     "ball",
     "AMBIENT",
     "AMBIENT   -1.0  0.0  0.0  180.0  0.0  0.0  1.0",
     {invalid, "     Record: ambient record, label 'AMBIENT'",
      "     roomTemp = -1.00000E+00 (K): an absolute temperature must be above zero"}},
    {"inner race at absolute zero",
     "ball",
     "TEMPS",
     "TEMPS     323.15  323.15  323.15  0.0  323.15  323.15",
     {invalid, "     Record: temperature record, label 'TEMPS'",
      "     raceTemp(2) =  0.00000E+00 (K): an absolute temperature must be above zero"}},
    {"cage below absolute zero",
     "ball",
     "TEMPS",
     "TEMPS     323.15  323.15  323.15  323.15  323.15  -5.0",
     {invalid, "     Record: temperature record, label 'TEMPS'",
      "     cageTemp = -5.00000E+00 (K): an absolute temperature must be above zero"}},

    // Lengths the geometry needs positive.
    {"race width of -1e300 m",
     "ball",
     "BRGDIM",
     "BRGDIM    0.025  0.052  0.0  0.080  -1e300  0.015",
     {invalid, "     Record: bearing dimension record, label 'BRGDIM'",
      "     raceWidth(1) = -1.00000+300: the outer race width must be positive"}},
    {"zero bore",
     "ball",
     "BRGDIM",
     "BRGDIM    0.0  0.052  0.0  0.080  0.015  0.015",
     {invalid, "     Record: bearing dimension record, label 'BRGDIM'",
      "     brgBore =  0.00000E+00: the bearing bore diameter must be positive"}},
    {"negative pitch diameter",
     "ball",
     "GEOM5A",
     "GEOM5A    7.938E-3  -38.5E-3  0.0  15.0E-6  0.52  0.52  45.0E-3  32.0E-3  0.0  0.0  0.1E-6  "
     "0.1E-6",
     {invalid, "     Record: geometry record, label 'GEOM5A'",
      "     pitchDia = -3.85000E-02: the pitch diameter must be positive"}},
    {"roller without length",
     "spherical",
     "GEOM",
     "GEOM      11.0E-3  37.8E-3  0.0  0.5E-3  0.5E-3  65.0E-3  30.0E-6  0.51  0.51  10.0  0.1E-6  "
     "0.1E-6",
     {invalid, "     Record: geometry record, label 'GEOM'",
      "     breLen =  0.00000E+00: the roller length must be positive"}},

    {"negative shaft bore",
     "ball",
     "BRGDIM",
     "BRGDIM    0.025  0.052  -0.01  0.080  0.015  0.015",
     {invalid, "     Record: bearing dimension record, label 'BRGDIM'",
      "     shftID = -1.00000E-02: the shaft bore diameter cannot be negative"}},
    {"negative roughness",
     "ball",
     "GEOM5A",
     "GEOM5A    7.938E-3  38.5E-3  0.0  15.0E-6  0.52  0.52  45.0E-3  32.0E-3  0.0  0.0  -0.1E-6  "
     "0.1E-6",
     {invalid, "     Record: geometry record, label 'GEOM5A'",
      "     rmsAspHt(1) = -1.00000E-07: the composite RMS roughness cannot be negative"}},
    {"negative roughness on the second roller record",
     "tapered",
     "GEOM2",
     "GEOM2     5.5E-3  5.0E-3  1.0E10  5.5E-3  5.0E-3  1.0E10  0.1E-6  -0.1E-6",
     {invalid, "     Record: second geometry record, label 'GEOM2'",
      "     rmsAspHt(2) = -1.00000E-07: the composite RMS roughness cannot be negative"}},
    {"negative cage width",
     "ball",
     "REC7.1",
     "REC7.1    44.0E-3  33.0E-3  -10.0E-3  0.5E-3  0.5E-3  0.2E-3  0.2E-3  0.0  0.0",
     {invalid, "     Record: record 7.1, label 'REC7.1'",
      "     cageWidth = -1.00000E-02: the cage width must be positive"}},
    {"guide land without width",
     "ball",
     "REC7.2.1",
     "REC7.2.1  44.5E-3  0.0  0.0  0.4E-3",
     {invalid, "     Record: record 7.2.1, label 'REC7.2.1'",
      "     cageGSWidth =  0.00000E+00: the cage land width must be positive"}},
    {"negative initial step",
     "ball",
     "REC2",
     "REC2      -1.0E-3  1.0E-6  1.0E-2  1.0E10  1.0E-4  0.0",
     {invalid, "     Record: record 2, label 'REC2'",
      "     stpInit = -1.00000E-03: the initial step must be positive"}},

    // Values no bearing can have, within what double precision holds. Each gave films,
    // lives or losses of NaN or Infinity with status 0.
    {"inner race at 1 K",
     "ball",
     "TEMPS",
     "TEMPS     323.15  323.15  323.15  1.0  323.15  323.15",
     {invalid, "     Record: temperature record, label 'TEMPS'",
      "     raceTemp(2) =  1.00000E+00 (K): no bearing runs at this absolute temperature; it must "
      "lie between "
      "1.00000E+01 and 2.00000E+03 (K)"}},
    {"race width of 1e300 m",
     "ball",
     "BRGDIM",
     "BRGDIM    0.025  0.052  0.0  0.080  1e300  0.015",
     {invalid, "     Record: bearing dimension record, label 'BRGDIM'",
      "     raceWidth(1) =  1.00000+300 (m): the outer race width must lie between 1.00000E-09 and "
      "1.00000E+01 (m)"}},
    {"outside diameter inside the bore",
     "ball",
     "BRGDIM",
     "BRGDIM    0.025  0.020  0.0  0.080  0.015  0.015",
     {invalid, "     Record: bearing dimension record, label 'BRGDIM'",
      "     brgOD =  2.00000E-02 (m): the bearing outside diameter must be greater than "
      "2.50000E-02 (m)"}},
    {"corner radius of 1e300 m",
     "cylindrical",
     "GEOM5B.1",
     "GEOM5B.1  10.0E-3  1.0E10  10.0E-3  10.0E-3  0.5E-3  1e300  46.5E-3  20.0E-6",
     {invalid, "     Record: geometry record, label 'GEOM5B.1'",
      "     breCorRad(2) =  1.00000+300 (m): the roller corner radius must lie between 1.00000E-09 "
      "and 1.00000E+01 (m)"}},
    {"displacement of 1e300 m",
     "ball",
     "LOAD9.1",
     "LOAD9.1   500.0  0.0  1000.0  1e300  0.0  0.0",
     {invalid, "     Record: load record, label 'LOAD9.1'",
      "     appDisp(1) =  1.00000+300 (m): the displacement would leave the bearing (the bound is "
      "the rolling-element "
      "diameter); its magnitude must not exceed 7.93800E-03 (m)"}},
    {"load of 2e9 N",
     "ball",
     "LOAD9.1",
     "LOAD9.1   500.0  0.0  2.0E9  0.0  0.0  0.0",
     {invalid, "     Record: load record, label 'LOAD9.1'",
      "     appLoad(3) =  2.00000E+09   (N): no bearing carries this load; its magnitude must not "
      "exceed 1.00000E+09   (N)"}},
    {"misalignment of a radian",
     "spherical",
     "MOM9.1",
     "MOM9.1    0.0  0.0  0.0  0.0  -1.0  0.0  0.0  3000.0",
     {invalid, "     Record: moment and speed record, label 'MOM9.1'",
      "     appMis(3) = -1.00000E+00 (rad): no bearing runs at this misalignment; its magnitude "
      "must not exceed "
      "2.00000E-01 (rad)"}},
    {"speed of 2e6 rpm",
     "ball",
     "MOM9.1",
     "MOM9.1    0.0  0.0  0.0  0.0  0.0  0.0  0.0  2.0E6",
     {invalid, "     Record: moment and speed record, label 'MOM9.1'",
      "     rpm(2) =  2.00000E+06 (rpm): no bearing turns at this speed; its magnitude must not "
      "exceed 1.00000E+06 (rpm)"}},
    // Inside the magnitude bound, but so slow that the speed over the speed scale neared the
    // smallest double: the cage's churning moment, 16 / Re times the speed squared, was
    // infinity times zero, and the run stopped at step 0 on a derivative that was NaN.
    {"speed of 1e-307 rpm",
     "ball",
     "MOM9.1",
     "MOM9.1    0.0  0.0  0.0  0.0  0.0  0.0  0.0  1e-307",
     {invalid, "     Record: moment and speed record, label 'MOM9.1'",
      "     rpm(2) =  1.00000-307 (rpm): no bearing turns this slowly; a speed other than 0 must "
      "be at least 1.00000E-06 (rpm) in magnitude, one turn in two years (0 stands still)"}},
    {"residual stress of -1e300 Pa",
     "ball",
     "AMBIENT",
     "AMBIENT   293.15  0.0  0.0  180.0  -1e300  0.0  1.0",
     {invalid, "     Record: ambient record, label 'AMBIENT'",
      "     resStress(1) = -1.00000+300  (Pa): no bearing material holds this stress; its "
      "magnitude must not exceed "
      "1.00000E+10  (Pa)"}},
    {"cage position of 1e300 m",
     "ball",
     "CAGE1",
     "CAGE1     1.0E-6  0.0  1.0  0.0  1e300  0.0  0.0  0.0  0.0",
     {invalid, "     Record: cage-segment state record, label 'CAGE1'",
      "     cageGCPos(2) =  1.00000+300 (m): the cage position would leave the bearing (the bound "
      "is the "
      "rolling-element diameter); its magnitude must not exceed 7.93800E-03 (m)"}},
    {"user lubricant pressure coefficient of 1e300",
     "tapered",
     "LUBPROP",
     "LUBPROP   313.15  0.06  1e300  0.0  0.0  0.13  870.0  1900.0",
     {invalid, "     Record: lubricant property record, label 'LUBPROP'",
      "     visCoeff(1) =  1.00000+300: no liquid has this pressure-viscosity coefficient; it must "
      "not exceed "
      "1.00000E-07"}},
    {"ball cage beside the pitch circle",
     "ball",
     "REC7.1",
     "REC7.1    70.0E-3  60.0E-3  10.0E-3  0.5E-3  0.5E-3  0.2E-3  0.2E-3  0.0  0.0",
     {invalid, "     Record: record 7.1, label 'REC7.1'",
      "     cageDia(1) =  7.00000E-02 (m), cageDia(2) =  6.00000E-02 (m): a ball cage must span "
      "the pitch circle, "
      "pitchDia =  3.85000E-02 (m) on the geometry record, to hold the balls"}},
    // Derived from the geometry: the clearance that a zero input takes from the pitch
    // diameter, the rolling elements on their pitch circle.
    {"spherical clearance from the pitch diameter",
     "spherical",
     "GEOM",
     "GEOM      11.0E-3  37.8E-3  10.0E-3  0.5E-3  0.5E-3  60.0E-3  0.0  0.51  0.51  10.0  0.1E-6  "
     "0.1E-6",
     {"     the outer raceway places the rollers on a pitch diameter of 6.5108E-02 (m) without "
      "clearance;",
      "     for pitchDia = 6.0000E-02 (m) the clearance (freeIntCls = 0: computed) would be "
      "1.0373E-02 (m),",
      "     more than 1 % of the pitch diameter. Give the pitch diameter and raceways of one "
      "bearing."}},
    {"forty balls on a 38.5 mm pitch circle",
     "ball",
     "REC3.2",
     "REC3.2    1  1  40  1  0  0  0  0  0  0  0  0",
     {"     Execution terminating due to an impossible mass",
      "     The nominal mass of the cage = -3.7608E-02  (kg) follows from its diameters and width "
      "less its pockets "
      "(record 7.1; a pocket holds an element and its clearance):"}},
    // Inertia left to the user routine, whose default supplies none: a massless cage or
    // element ran on to a derivative that was no number.
    {"cage inertia from a user routine not supplied",
     "ball",
     "REC7.0",
     "REC7.0    0  0  0  0  0  0  111  7  1  1",
     {"     Execution terminating in Kela2 due to a body without a positive mass and moments of "
      "inertia",
      "     Cage segment 1: mass =  0.00000E+00 (kg), principal moments of inertia =  "
      "0.00000E+00  0.00000E+00  0.00000E+00 (kg*m**2)",
      "     kCageIP =  7 on record 7.0 leaves them to the user routine kelx8, which did not "
      "supply them:*"}},
    {"forty balls without a cage",
     "spherical",
     "REC3.2",
     "REC3.2    1  3  40  0  0  0  0  0  0  0  0  0",
     {"     Execution terminating due to rolling elements that do not fit their pitch circle*"}},

    // Flags and codes outside the values they take. Flange indicators 1 and -1 summed to no
    // flange, and 2147483647 overflowed the sum.
    {"flange indicator of -1",
     "tapered",
     "REC3.2",
     "REC3.2    1  4  17  1  0  0  0  0  0  0  1  -1",
     {invalid, "     Record: record 3.2, label 'REC3.2'",
      "     kFlngInd(4) = -1: a flange indicator must be 0 or 1"}},
    {"flange indicator beyond the sum",
     "tapered",
     "REC3.2",
     "REC3.2    1  4  17  1  0  0  0  0  2147483647  0  1  1",
     {invalid, "     Record: record 3.2, label 'REC3.2'",
      "     kFlngInd(1) = 2147483647: a flange indicator must be 0 or 1"}},
    {"constraint flag of 2",
     "ball",
     "REC3.3",
     "REC3.3    0  0  2  1  1  1  0  0  100  100  100  111  111  0",
     {invalid, "     Record: record 3.3, label 'REC3.3'",
      "     kFS(3) = 2: a quasi-static constraint flag must be 0 or 1"}},
    {"life-constant flag of 2",
     "ball",
     "REC3.3",
     "REC3.3    0  0  1  1  1  1  0  0  100  100  100  111  111  2",
     {invalid, "     Record: record 3.3, label 'REC3.3'",
      "     kLifeCons = 2: the life-constant flag must be 0 or 1"}},
    {"negative thermal option",
     "ball",
     "REC1",
     "REC1      0  0  0  0  0  0  5  1  0  1  -1  10  1  5",
     {invalid, "     Record: record 1, label 'REC1'",
      "     kTherm = -1: the thermal option cannot be negative"}},
    // Sub-steps that no step counter holds: the run never reached its first output step.
    {"sub-steps beyond the step counters",
     "ball",
     "REC1",
     "REC1      0  0  0  0  0  0  5  1  0  1  0  10  2147483647  5",
     {invalid, "     Record: record 1, label 'REC1'",
      "     nStps = 2147483647: the sub-steps of the run, nStps times maxStps = 10, must not "
      "exceed 2147483647"}},

    // A negative multiplier of the materials' shear stress limits gave lives of NaN.
    {"negative stress-limit multiplier",
     "ball",
     "AMBIENT",
     "AMBIENT   293.15  0.0  0.0  180.0  0.0  0.0  -1.0",
     {invalid, "     Record: ambient record, label 'AMBIENT'",
      "     facStrLimit = -1.00000E+00: the multiplier of the shear stress limits cannot be "
      "negative"}},

    // Film thicknesses and properties of a liquid lubricant. A negative critical film at the
    // flange kept the integrator on ever smaller steps; a user lubricant without conductivity,
    // or with a viscosity that rises with temperature, gave films and life factors of NaN.
    {"negative critical film at the flange",
     "tapered",
     "REFLANGE",
     "REFLANGE  0.1  0.0  0.0  0.0  -1.0",
     {invalid, "     Record: rolling element/flange curve record, label 'REFLANGE'",
      "     reFlngFilm = -1.00000E+00: the critical film thickness cannot be negative"}},
    {"negative critical film of the races",
     "tapered",
     "FILM",
     "FILM      -1.0E-7  1.0",
     {invalid, "     Record: film record, label 'FILM'",
      "     reRaceFilm = -1.00000E-07: the critical film thickness cannot be negative"}},
    {"user lubricant without conductivity",
     "tapered",
     "LUBPROP",
     "LUBPROP   313.15  0.06  2.0E-8  0.0  0.0  0.0  870.0  1900.0",
     {invalid, "     Record: lubricant property record, label 'LUBPROP'",
      "     therCondLub =  0.00000E+00: the thermal conductivity of the lubricant must be "
      "positive"}},
    {"user lubricant thinning under pressure",
     "tapered",
     "LUBPROP",
     "LUBPROP   313.15  0.06  -1.0  0.0  0.0  0.13  870.0  1900.0",
     {invalid, "     Record: lubricant property record, label 'LUBPROP'",
      "     visCoeff(1) = -1.00000E+00: the pressure-viscosity coefficient cannot be negative"}},
    {"user lubricant thickening with heat",
     "tapered",
     "LUBPROP",
     "LUBPROP   313.15  0.06  2.0E-8  -1.0  0.0  0.13  870.0  1900.0",
     {invalid, "     Record: lubricant property record, label 'LUBPROP'",
      "     visCoeff(2) = -1.00000E+00: the temperature-viscosity coefficient cannot be negative"}},
    {"user lubricant without density",
     "tapered",
     "LUBPROP",
     "LUBPROP   313.15  0.06  2.0E-8  0.0  0.0  0.13  -870.0  1900.0",
     {invalid, "     Record: lubricant property record, label 'LUBPROP'",
      "     denLub = -8.70000E+02: the density of the lubricant must be positive"}},
    {"user lubricant without specific heat",
     "tapered",
     "LUBPROP",
     "LUBPROP   313.15  0.06  2.0E-8  0.0  0.0  0.13  870.0  0.0",
     {invalid, "     Record: lubricant property record, label 'LUBPROP'",
      "     spHeatLub =  0.00000E+00: the specific heat of the lubricant must be positive"}},

    // A raceway without length ran the rollers to a radial position of NaN at step 0.
    {"raceway of no length",
     "cylindrical",
     "GEOM5B.2",
     "GEOM5B.2  1e-300  4.0E-3  1.0E10  4.5E-3  4.0E-3  1.0E10  0.1E-6  0.1E-6",
     {invalid, "     Record: second geometry record, label 'GEOM5B.2'",
      "     raceLandLmt(1) =  1.00000-300 (m): the raceway half length must lie between "
      "1.00000E-09 and 1.00000E+01 (m)"}},
    {"raceway crown of negative radius",
     "tapered",
     "GEOM2",
     "GEOM2     5.5E-3  5.0E-3  -1.0E10  5.5E-3  5.0E-3  1.0E10  0.1E-6  0.1E-6",
     {invalid, "     Record: second geometry record, label 'GEOM2'",
      "     raceCrn(1) = -1.00000E+10: the raceway crown radius must be positive"}},
    // A clearance beyond any bearing's, an end face without radius, a tolerance that
    // controls no step: the report or the state held NaN or an infinity.
    {"clearance beyond the roller",
     "cylindrical",
     "GEOM5B.1",
     "GEOM5B.1  10.0E-3  1.0E10  10.0E-3  10.0E-3  0.5E-3  0.5E-3  46.5E-3  -1e300",
     {invalid, "     Record: geometry record, label 'GEOM5B.1'",
      "     freeIntCls = -1.00000+300 (m): no bearing has this clearance (the bound is the "
      "rolling-element diameter); its magnitude must not exceed 1.00000E-02 (m)"}},
    {"tapered roller end without radius",
     "tapered",
     "GEOM",
     "GEOM      7.5E-3  1.0E10  12.0E-3  12.0E-3  20.0E-3  0.0  0.5E-3  0.5E-3  14.0  10.0",
     {invalid, "     Record: geometry record, label 'GEOM'",
      "     breEndRad(2) =  0.00000E+00: the roller end-face radius must be positive"}},
    {"error tolerance controlling no step",
     "spherical",
     "REC2",
     "REC2      1.0E-6  1.0E-9  1.0E-4  1.0  1e300  0.01",
     {invalid, "     Record: record 2, label 'REC2'",
      "     tol =  1.00000+300: an error tolerance above 1 controls no step; it must not exceed "
      "1.0 (0 takes 1.0E-04)"}},
    // Flanges of no bearing: an infinite play printed as Infinity at step 0.
    {"flange play beyond the roller",
     "tapered",
     "FLANGES",
     "FLANGES   0.0  0.0  7.0  7.0  0.0  0.0  2.0E-3  2.0E-3  0.0  1e300",
     {invalid, "     Record: flange record, label 'FLANGES'",
      "     flngCls(2) =  1.00000+300 (m): a play this large leaves the roller no guidance (the "
      "bound is the roller diameter); its magnitude must not exceed 7.50000E-03 (m)"}},
    {"flange face leaning across the roller end",
     "cylindrical",
     "FLANGES",
     "FLANGES   1e9  0.5  0.0  0.0  2.0E-3  2.0E-3  0.0  0.0  10.0E-6  0.0",
     {invalid, "     Record: flange record, label 'FLANGES'",
      "     flngAng(1) =  1.00000E+09 (deg): no flange face leans this far; its magnitude must not "
      "exceed 4.50000E+01 (deg)"}},
    {"negative flange height",
     "tapered",
     "FLANGES",
     "FLANGES   0.0  0.0  7.0  7.0  0.0  0.0  -7.0  2.0E-3  0.0  10.0E-6",
     {invalid, "     Record: flange record, label 'FLANGES'",
      "     flngHt(3) = -7.00000E+00: the flange height cannot be negative"}},

    // A traction fit beyond any liquid gave a traction that was no number at step 0.
    {"user lubricant traction thinning with pressure beyond any liquid",
     "tapered",
     "LUBTRAC",
     "LUBTRAC   0.05  1.5E-5  0.03",
     {invalid, "     Record: lubricant traction-fit record, label 'LUBTRAC'",
      "     tracVisCoeff(1) =  1.50000E-05: no liquid has this pressure coefficient of its "
      "traction viscosity; it must lie between 0 and 1.00000E-07"}},
    {"user lubricant traction thickening with heat",
     "tapered",
     "LUBTRAC",
     "LUBTRAC   0.05  1.5E-8  -1.0",
     {invalid, "     Record: lubricant traction-fit record, label 'LUBTRAC'",
      "     tracVisCoeff(4) = -1.00000E+00: the temperature coefficient of the traction viscosity "
      "cannot be negative"}},
    {"user lubricant without traction viscosity",
     "tapered",
     "LUBTRAC",
     "LUBTRAC   -0.05  1.5E-8  0.03",
     {invalid, "     Record: lubricant traction-fit record, label 'LUBTRAC'",
      "     refTracVis = -5.00000E-02: the traction viscosity of the lubricant must be positive"}},

    // A spherical raceway of radius 2 x 0.5 x crown radius conforms exactly with the crown.
    {"spherical raceway equal to the crown",
     "spherical",
     "GEOM",
     "GEOM      11.0E-3  37.8E-3  10.0E-3  0.5E-3  0.5E-3  65.0E-3  30.0E-6  0.51  0.50  10.0  "
     "0.1E-6  0.1E-6",
     {invalid, "     Record: geometry record, label 'GEOM'",
      "     raceCurFac(2) =  5.00000E-01: the raceway radius (2 x raceCurFac x breCrn) must exceed "
      "the roller crown "
      "radius, so the factor must be greater than 0.50"}},

    // Loads whose scale would overflow the dimensionless system, refused as loads.
    {"loads of 1e300 N",
     "ball",
     "LOAD9.1",
     "LOAD9.1   1e300  0.0  1e300  0.0  0.0  0.0",
     {invalid, "     Record: load record, label 'LOAD9.1'",
      "     appLoad(1) =  1.00000+300   (N): no bearing carries this load; its magnitude must not "
      "exceed 1.00000E+09   (N)"}},

    // A room temperature far above the parts would shrink the rings below nothing.
    {"absurd room temperature of a ball bearing",
     "ball",
     "AMBIENT",
     "AMBIENT   1.0E5  0.0  0.0  180.0  0.0  0.0  1.0",
     {invalid, "     Record: ambient record, label 'AMBIENT'",
      "     roomTemp =  1.00000E+05 (K): no bearing runs at this absolute temperature; it must lie "
      "between 1.00000E+01 "
      "and 2.00000E+03 (K)"}},

    // Texts.
    {"unterminated quote",
     "ball",
     "RUNID",
     "RUNID     'Deep-groove ball bearing 6205, SI",
     {"     Execution terminating in Kela1 due to an unterminated quote in the input file "
      "\"DATA.txt\"",
      "     Record: run identification, label 'RUNID'",
      "     Value number 1 of the record, \"'Deep-groove ball bearing 6205, SI\", has no closing "
      "quote",
      "     Line 3 of \"DATA.txt\""}},
    {"unterminated quoted label",
     "ball",
     "RUNID",
     "\"RUNID     'Deep-groove ball bearing 6205, SI'",
     {"     Execution terminating in Kela1 due to an unterminated quote in the input file "
      "\"DATA.txt\"",
      "     Record: run identification",
      "     Its label, \"\"RUNID     'Deep-groove ball bearing 6205, SI'\", has no closing quote",
      "     Line 3 of \"DATA.txt\""}},
    // A flanged cylindrical bearing asked to solve its rollers' axial equilibrium stops with the
    // solver's message before its position guess pushes a roller into a flange.
    {"cylindrical bearing with a free axial race",
     "cylindrical",
     "REC3.3",
     "REC3.3    0  0  0  1  1  0  0  0  100  100  100  111  111  0",
     {"     Execution terminating in Kela4 ",
      "     Axial equilibrium on rollers in cylincrical roller bearings",
      "     under guide flange interactions, as requested with displacement"}},
    // A modified life on a race without roughness.
    {"modified life on a smooth race",
     "ball",
     "GEOM5A",
     "GEOM5A    7.938E-3  38.5E-3  0.0  15.0E-6  0.52  0.52  45.0E-3  32.0E-3  0.0  0.0  0.0  "
     "0.1E-6",
     {"     Execution terminating in Kela1 (SetDefaults)", "",
      "     The modified fatigue life of the outer race needs a rough surface: the composite RMS",
      "",
      "     roughness rmsAspHt(1) of the geometry record and the RMS asperity slope must be "
      "positive.",
      "", "     Input rmsAspHt, rmsAspSlope = 0.00000E+00 0.00000E+00"}},

    {"NUL in the title",
     "ball",
     "RUNID",
     std::string("RUNID     'Deep-groove\0ball'", 28),
     {"     Execution terminating in Kela1 due to an invalid text in the input file \"DATA.txt\"",
      "     Record: run identification, label 'RUNID'",
      "     Value number 1 of the record, \"Deep-groove\\x00ball\", holds a control character "
      "(code 0) at character 12",
      "     Line 3 of \"DATA.txt\""}},
    {"control character in a label",
     "ball",
     "RUNID",
     "RU\x01NID     'Deep-groove ball bearing 6205, SI'",
     {"     Execution terminating in Kela1 due to an invalid text in the input file \"DATA.txt\"",
      "     Record: run identification",
      "     Its label, \"RU\\x01NID\", holds a control character (code 1) at character 3",
      "     Line 3 of \"DATA.txt\""}},
    {"escape in the title",
     "ball",
     "RUNID",
     "RUNID     'Deep-groove \x1b[2Jball'",
     {"     Execution terminating in Kela1 due to an invalid text in the input file \"DATA.txt\"",
      "     Record: run identification, label 'RUNID'",
      "     Value number 1 of the record, \"Deep-groove \\x1B[2Jball\", holds a control character "
      "(code 27) at "
      "character 13",
      "     Line 3 of \"DATA.txt\""}},
};

class BadInputRun : public kt::DirTest, public ::testing::WithParamInterface<Bad> {};
class BadInputRunText : public kt::DirTest {};

bool matches(const std::string& line, const std::string& want) {
  if (!want.empty() && want.back() == '*')
    return line.rfind(want.substr(0, want.size() - 1), 0) == 0;
  return line == want;
}

TEST_P(BadInputRun, StopsWithTheRecordAndValue) {
  const Bad& b = GetParam();
  Lines l = kti::sample(b.sample);
  kti::set(l, b.label, b.line);
  kt::write_file("DATA.txt", kti::join(l));
  testing::internal::CaptureStdout();
  const int status = kelto::run_program();
  const std::string screen = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(screen.find("Normal termination"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("FINAL")) << "no restart file from a run that never started";
  const Lines p = kt::read_lines("PRINT.txt");
  bool found = false;
  for (std::size_t k = 0; !found && k + b.message.size() <= p.size(); ++k) {
    found = true;
    for (std::size_t m = 0; found && m < b.message.size(); ++m)
      found = matches(p[k + m], b.message[m]);
  }
  std::string tail;
  for (std::size_t k = p.size() > 8 ? p.size() - 8 : 0; k < p.size(); ++k) tail += p[k] + "\n";
  EXPECT_TRUE(found) << tail;
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadInputRun, ::testing::ValuesIn(bad_cases), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.name; *p; ++p)
    n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

// The race constraint flags of the example are 0 or 1; -1 stops the run (it held the
// direction as 1 does, and 2147483647 printed as asterisks in the echo of the input).
TEST_F(BadInputRunText, RaceConstraintFlagOtherThanZeroOrOneStops) {
  Lines l = kt::read_lines(std::string(KEL_SOURCE_DIR) + "/examples/ball/DATA.txt");
  kti::set(l, "CONSTR", "CONSTR    1  1  1  0  1  0  1  1  1  1  1  -1");
  testing::internal::CaptureStdout();
  EXPECT_EQ(kti::run(l), 1);
  const std::string screen = testing::internal::GetCapturedStdout();
  EXPECT_NE(screen.find("     Record: constraint record, label 'CONSTR'\n"
                        "     kMD(6) = -1: a race constraint flag must be 0 or 1\n"),
            std::string::npos)
      << screen;
}

// A code too wide for its echo field is echoed whole, not as asterisks, before the check
// refuses it.
TEST_F(BadInputRunText, WideCodesAreEchoedWhole) {
  Lines l = kti::sample("tapered");
  kti::set(l, "REC3.2", "REC3.2    1  4  17  1  0  0  0  0  2147483647  0  1  1");
  testing::internal::CaptureStdout();
  EXPECT_EQ(kti::run(l), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(kti::echo_of("REC3.2"),
            "   REC3.2         1   4  17   1   0   0   0   0 2147483647   0   1   1");
}

// A title longer than its 36 characters is cut before a character that would not fit whole,
// never inside a UTF-8 sequence, so the report stays valid UTF-8.
TEST_F(BadInputRunText, LongTitleIsCutAtACharacterBoundary) {
  std::string e_acute = "\xC3\xA9", title = "D", kept = "D";
  for (int n = 0; n < 20; ++n) title += e_acute;  // 41 bytes: byte 36 is inside the 18th letter
  for (int n = 0; n < 17; ++n) kept += e_acute;   // 35 bytes
  Lines l = kti::sample("ball");
  kti::set(l, "RUNID", "RUNID     '" + title + "'");
  testing::internal::CaptureStdout();
  EXPECT_EQ(kti::run(l), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(brggeom.runid, kept);
  EXPECT_EQ(kti::echo_of("RUNID"), "   RUNID       " + kept + " ");
}

}  // namespace

// A churning code below 0 names no medium: the run stops on the code, not on a run without
// churning.
TEST_F(BadInputRunText, NegativeChurningCodeStops) {
  Lines l = kti::sample("ball");
  kti::set(l, "REC3.3", "REC3.3    0  0  0  1  1  1  0  -1  100  100  100  111  111  0");
  kti::set(l, "CAGERACE", "CAGERACE  0.1  0.0  0.0  0.0  1.0E-6\nCHURN     1.0  1.0  0.0  323.15");
  kt::write_file("DATA.txt", kti::join(l));
  testing::internal::CaptureStdout();
  const int status = kelto::run_program();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 1);
  const Lines p = kt::read_lines("PRINT.txt");
  const Lines want = {"     Execution terminating in Kela1 (SetDefaults)", "",
                      "     Invalid churning code kChrn on Record 3.3", "",
                      "     Input kChrn = -1"};
  bool found = false;
  for (std::size_t k = 0; !found && k + want.size() <= p.size(); ++k)
    found = std::equal(want.begin(), want.end(), p.begin() + k);
  EXPECT_TRUE(found);
}

// Valid inputs at the edge of what the numbers hold end normally with a finite report: a race
// turning at the slowest speed admitted, 1e-6 rpm (a speed between it and 0 is refused), and
// a thermal run whose output window has no time span averages to the window's last values.
TEST_F(BadInputRunText, EdgeInputsGiveAFiniteReport) {
  struct Edge {
    const char* name;
    Lines data;
  };
  Lines slow = kti::sample("ball");
  kti::set(slow, "REC1", "REC1      0  0  0  0  0  0  5  1  0  1  0  3  1  5");
  kti::set(slow, "MOM9.1", "MOM9.1    0.0  0.0  0.0  0.0  0.0  0.0  0.0  1e-6");
  Lines thermal = kti::sample("ball-curve");
  kti::set(thermal, "REC1", "REC1      0  1  0  0  0  0  5  1  0  1  1  3  1  5");
  kti::set(thermal, "REC2", "REC2      1.0E-3  1e-300  1.0E-2  1.0E10  1.0E-4  0.0");
  kti::insert_after(thermal, "VARIATION", "REC2.4    2  0  0  1  1");
  kti::insert_after(thermal, "CAGE1", "THERMAL   323.15  1.0E-5  0.0  0.0  0.0  0.0  0.0");
  kti::insert_after(thermal, "THERMAL", "COOLANT   870.0  0.03  1900.0  0.13");
  kti::set(thermal, "REC10.0", "REC10.0   1  0  0  0  0  0  0  0  0  0  0");
  kti::insert_after(thermal, "RERACE", "FILM      1.0E-8  1.0E3");
  // A load far below any bearing's carried in the units of an unloaded bearing: its own
  // scale made the time scale 1e15 s and the state overflowed at step 2.
  Lines light = kti::sample("spherical");
  kti::set(light, "REC1", "REC1      0  0  0  0  0  0  5  1  0  1  0  3  1  5");
  kti::set(light, "LOAD9.1", "LOAD9.1   0.0  0.0  1.0E-30  0.0  0.0  0.0");
  // Codes as large as an integer holds where any large value means the same: every
  // 2147483647th element reported (element 1 alone; the stride overflowed the element
  // counter) and plot bodies beyond the plot files in use (the scale table shows them whole).
  Lines wide = kti::sample("ball");
  kti::set(wide, "REC1", "REC1      0  0  0  0  0  2147483647  5  1  0  1  0  3  1  5");
  kti::set(wide, "VARIATION", "VARIATION 0  0  0  0  0  0  1  1  0  0  0  0  2147483647");
  // The word test finds a printed NaN or infinity, and only as a word.
  ASSERT_TRUE(nonfinite("   PRESSURE       -NaN  1.0E+00") && nonfinite("x=Infinity"));
  ASSERT_FALSE(nonfinite("Nano Infinite 1.0E+inf9"));
  // A field of asterisks: four or more in a line that is not a banner of asterisks alone.
  auto stars = [](const std::string& l) {
    return l.find("****") != std::string::npos && l.find_first_not_of(" *") != std::string::npos;
  };
  for (const Edge& e :
       {Edge{"race at 1e-6 rpm", slow}, Edge{"thermal window without span", thermal},
        Edge{"codes of the largest integer", wide}, Edge{"load of 1e-30 N", light}}) {
    std::string screen;
    ASSERT_EQ(kti::run_program(e.data, screen), 0) << e.name << "\n" << screen;
    const Lines p = kt::read_lines("PRINT.txt");
    for (std::size_t k = 0; k < p.size(); ++k)
      EXPECT_FALSE(nonfinite(p[k]) || stars(p[k])) << e.name << ", line " << k + 1 << ": " << p[k];
    EXPECT_FALSE(nonfinite(screen)) << e.name;
    // The slow race's lives are long and finite, or the report's infinity.
    if (e.data == slow) {
      for (int j = 1; j <= 3; ++j) EXPECT_GT(solutions.brglife(j), 0.0) << j;
    }
  }
}
