// Procedures of the model set-up after input and the shared geometry checks they use:
// a radius at or above the infinite-radius limit, and guarded square roots and arcsines.
#pragma once

#include <string>

namespace kela2 {
void kela2();
void dimorg();          // every input quantity divided by its scale
void regeoparam();      // rolling-element geometry and contact-type codes
void racegeoparam();    // race and flange geometry, flange Hertz constants
void cagegeoparam();    // cage, pocket and guide-surface geometry
void otherparam();      // line-contact grid, equation count, statistics, user routines
void noloadpos();       // race frames and no-load positions of the rolling elements
void setupdatafiles();  // data files opened and their headers written (results/data_files.cpp)

// A crown, end-face or curvature radius at or above constants.crnlmt is infinite.
bool infinite_radius(double r);

// sqrt(v) of a quantity that input geometry must keep non-negative, and asin(v) of one it
// must keep in [-1, 1]; otherwise the report names the routine, the record and the value
// and the run stops.
double checked_sqrt(double v, const char* where, const char* what);
double checked_asin(double v, const char* where, const char* what);
// Stops the run with the lines "Execution terminating in <where>", <what> and the value.
[[noreturn]] void geometry_stop(const char* where, const std::string& what, double value);
}  // namespace kela2
