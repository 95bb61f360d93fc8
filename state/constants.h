// Numbers, tolerances, scale constants of the dimensionless system, conversion factors and
// the version label. Further fields come with the input reader and the scaling.
#pragma once

#include <string>

struct Constants {
  double pi = 3.14159265358979323846;  // pi
  double twopi = 6.28318530717958647692;  // 2 pi
  double cqv = 1.0;                    // power scale: dimensional power = dimensionless x cqv
  std::string iver = "(KELTO 9.00)";   // version label
};
inline Constants constants{};
