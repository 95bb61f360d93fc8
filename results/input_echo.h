// Layout helpers and constant texts shared by the sections of the input echo: one line
// builder, the value-group row writer of the geometry tables, and the stop of a bad code.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kela1::echo {

// One report line assembled left to right from the fields of the report layout.
class Line {
 public:
  Line& x(int n);                  // n blanks
  Line& t(std::string_view text);  // a quoted text, as it stands
  Line& a(const std::string& text, int len,
          int w);                             // a text variable of length len in a field of w
  Line& i(long long v, int w);                // integer w
  Line& iw(long long v, int w);               // integer w, one too wide written whole
  Line& f(double v, int w, int d);            // fixed w.d
  Line& es(double v, int w = 12, int d = 5);  // scientific w.d
  Line& rep(char c, int n);                   // n copies of c
  void put() const;                           // writes the line to the report
  const std::string& str() const { return s_; }

 private:
  std::string s_;
};

// A value group of the geometry and cage tables: blanks, label, unit label (none when
// null) and a value in scientific 12.5. A group without value prints its label only; an
// integer group prints the value as integer 2.
struct Group {
  enum Kind { real, integer, label_only };
  int blanks;
  const char* label;
  const std::string* unit;
  double value;
  Kind kind = real;
};

// Writes one line of groups.
void groups(std::initializer_list<Group> line);

// An empty line, and n of them.
void empty(int n = 1);

// Writes the message lines of a bad input code (each after 5 blanks; an empty line before,
// two after) and stops the run.
[[noreturn]] void stop_with(std::initializer_list<std::string> lines);

// Text tables.
const std::string& racename(int k);  // 1 outer, 2 inner race; 10 characters
extern const char* const elename;    // 15 characters

// The sections, in the order of the echo.
void title_block();
void bearing_geometry();
void flange_table();
void cage_geometry();
void element_variations();
void race_variations();
void cage_variations();
void material_properties();
void inertial_parameters();
void lubrication_parameters();
void churning_parameters();
void cage_hydrodynamics();
void lubricant_references();
void thermal_inputs();
void fatigue_life_parameters();
void operating_conditions();

}  // namespace kela1::echo
