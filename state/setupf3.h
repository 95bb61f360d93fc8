// Fluid property database: first-call flag and the name of the loaded medium. The loaded
// tables and their limits come with the fluid database.
#pragma once

#include <string>

struct Setupf3 {
  int initf3 = 0;     // first-call flag of the fluid database
  std::string cname;  // name of the churning medium or coolant, 15 characters
  double sprlower = 0;  // lowest saturation pressure of the loaded fluid's table (gauge, pressure)
  double stmlower = 0;  // its saturation temperature (absolute)
  double sprupper = 0;  // highest saturation pressure of the table (gauge, pressure)
  double stmupper = 0;  // its saturation temperature (absolute)
};
inline Setupf3 setupf3{};
