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
// must keep in [-1, 1]; otherwise the run stops on the quantity `what` (its records named)
// with its value and `bound`, what the geometry needs of it.
double checked_sqrt(double v, const std::string& what, const std::string& bound);
double checked_asin(double v, const std::string& what, const std::string& bound);
// Stops the run on an impossible geometry: the line "<what> = <value><unit>: <bound>".
[[noreturn]] void geometry_stop(const std::string& what, double value, const std::string& unit,
                                const std::string& bound);
}  // namespace kela2
