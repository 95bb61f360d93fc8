// Input reader of "DATA.txt": the entry kela1 and its procedures (the values it keeps between
// them are in state/input_kept.h).
#pragma once

#include "state/input_kept.h"

namespace kela1 {

void kela1();            // reads, reconciles and echoes every input record; sets the scales
void inputopts();        // records 1, 2, constraints, file names, run identification, 3.2, 3.3,
                         // variations, 2.4
void setunits();         // unit labels of the chosen unit system
void inputreracegeom();  // bearing, rolling-element and race geometry records
void inputcagegeom();    // cage records
void inputmatprop();     // material and life-constant records
void inputopcond();      // operating-condition records
void inputtracprop();    // traction and lubricant records
void geomimp();          // geometric and inertial imperfections
void setdefaults();      // defaults, option reconciliation, materials, masses, life constants,
                         // lubrication
void printinput();       // echo of all input in the report
void checkdata();        // input checks
void setconstants();     // the run's numerical constants: fractions of pi, unit matrix, unit
                         // conversions
void setscales();        // length, load and time scales and every scale derived from them

// Whether the run carries load component k of record 9.1 (1 to 3 the forces, 4 and 5 the
// moments): not along a held direction, unless the time steps apply it to a race left free
// along it.
bool carriedload(int k);

}  // namespace kela1
