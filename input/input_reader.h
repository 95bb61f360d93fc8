// Input reader of "DATA.txt": the entry kela1 and its procedures, and the values the reader
// keeps between its procedures for the defaults and the input echo.
#pragma once

#include <string>

#include "io/farray.h"

namespace kela1 {

void kela1();          // reads, reconciles and echoes every input record; sets the scales
void inputopts();      // records 1, 2, constraints, file names, run identification, 3.2, 3.3, variations, 2.4
void setunits();       // unit labels of the chosen unit system
void inputreracegeom();  // bearing, rolling-element and race geometry records
void inputcagegeom();  // cage records
void inputmatprop();   // material and life-constant records
void inputopcond();    // operating-condition records
void inputtracprop();  // traction and lubricant records
void geomimp();        // geometric and inertial imperfections
void setdefaults();    // defaults, option reconciliation, materials, masses, life constants, lubrication
void printinput();     // echo of all input in the report
void checkdata();      // input checks
void setconstants();   // the run's numerical constants: fractions of pi, unit matrix, unit conversions
void setscales();      // length, load and time scales and every scale derived from them

// Values kept between the procedures for the whole run.
inline std::string label;                 // label of the record being read, 12 characters
inline int kfilenames = 0;                // > 0: the file-name record is present
inline kel::FArray<int, 3> lseg;          // first element of each cage segment (negative: shared pocket)
inline kel::FArray<double, 4, 2> reracetc;  // element/race curve coefficients, column per race
inline kel::FArray<double, 4> reflngtc;   // element/flange curve coefficients
inline kel::FArray<double, 4> recagetc;   // element/pocket curve coefficients
inline kel::FArray<double, 4> cageracetc; // cage/land curve coefficients
inline kel::FArray<double, 4> reretc;     // element/element curve coefficients
inline double conangnoload = 0;           // no-load contact angle of a spherical roller bearing (deg)
inline double baseem = 0;                 // elastic modulus of the baseline steel (input units)
inline double basepr = 0;                 // its Poisson's ratio
inline double baseepratio = 0;            // its elastic property ratio
inline double erorig = 0;                 // elastic property ratio shown for the original LP model

// Clears the kept values (start of a run and of every test).
void reset_saved();

}  // namespace kela1
