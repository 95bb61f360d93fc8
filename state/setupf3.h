// Fluid property database: first-call flag and the name of the loaded medium. The loaded
// tables and their limits come with the fluid database.
#pragma once

#include <string>

struct Setupf3 {
  int initf3 = 0;     // first-call flag of the fluid database
  std::string cname;  // name of the churning medium or coolant, 15 characters
  double sprlower = 0;  // lowest pressure of the loaded fluid table
  double stmlower = 0;  // lowest temperature of the loaded fluid table
  double sprupper = 0;  // highest pressure of the loaded fluid table
  double stmupper = 0;  // highest temperature of the loaded fluid table
};
inline Setupf3 setupf3{};
