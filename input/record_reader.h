// Free-format reader of the input records of "DATA.txt" and the echo of each record in the
// report: label, values over as many lines as needed, r*value, empty values, slash, quotes.
#pragma once

#include <string>
#include <vector>

namespace rec {

// Echo layouts of the records.
enum class Layout { I6, I4, I3, E8, E9, E9_1, E10, A36, A12, Free };

// One record being read. The constructor starts on a new line and reads the label into
// kela1::label; the value calls fill the fields in order (a field keeps its value when its
// entry is empty or after a slash); end() drops the rest of the line and echoes the record.
// A value that does not convert, a quote left open, a control character in a text, or the
// end of the file, stops the run with a message. A text longer than its field is cut at a
// character boundary (UTF-8), never inside a character.
class Record {
 public:
  explicit Record(const std::string& name);
  Record& i(int& v);
  Record& i(int* v, int n);
  Record& r(double& v);
  Record& r(double* v, int n);
  Record& t(std::string& v, int len);
  // An optional last value of a record whose older form ends before it: taken only from the
  // line the record's values end on, and only where the entry there is written as a number
  // (a sign, a digit or a point first; NaN and Infinity count, and are refused as unreadable).
  // Anything else there, a word or nothing, begins the rest of the line that end() ignores:
  // v keeps its value and given is false.
  Record& r_trailing(double& v, bool& given);
  // Ends the record: the rest of the current line is ignored, the fields are echoed.
  void end(Layout layout);
  const std::string& name() const { return name_; }

 private:
  enum class Kind { Int, Real, Text };
  struct Field {
    Kind kind;
    void* p;
    int len;
  };
  // Next entry of the record: false for an empty entry or after the slash.
  bool next(std::string& token, bool& quoted);
  bool fill_line();
  void skip_blanks();
  void after_value();
  void take(Kind kind, void* p, int len);
  [[noreturn]] void end_of_file() const;
  [[noreturn]] void unterminated(const std::string& text) const;
  void control_characters(const std::string& token) const;

  std::string name_;
  std::string line_;
  std::size_t pos_ = 0;
  bool slash_ = false;
  bool comma_ = false;        // the last separator read was a comma
  int repeat_ = 0;            // remaining repetitions of the pending entry
  bool repeat_null_ = false;  // the pending repetitions are empty entries
  std::string repeat_token_;
  bool repeat_quoted_ = false;
  int position_ = 0;  // entries read after the label
  std::vector<Field> fields_;
};

// Echo lines of the layouts.
void echo_ints(const std::vector<int>& v, int width);
void echo_reals(const std::vector<double>& v, int per_line);

// Stop after a value that lies outside what the program can hold or use: writes to the
// report and the screen the record, its label and the reason, then stops the run.
[[noreturn]] void bad_value(const std::string& record, const std::string& reason);

// Plausibility bounds of the input: values beyond them belong to no bearing. In SI units;
// the checks below convert them to the run's unit system.
namespace bounds {
constexpr double min_temperature = 10.0;    // K: below every liquid or gas a bearing runs in
constexpr double max_temperature = 2000.0;  // K: above the melting point of bearing steels
constexpr double min_length = 1.0e-9;       // m
constexpr double max_length = 10.0;         // m
constexpr double max_load = 1.0e9;          // N
constexpr double max_moment = 1.0e9;        // N m
constexpr double max_stress = 1.0e10;       // Pa: above the strength of every bearing material
constexpr double max_speed = 1.0e6;         // rpm
// rpm: one turn in two years; a speed other than 0 below it is no motion of a bearing
constexpr double min_speed = 1.0e-6;
// mm x rpm: the speed of a race times the bearing's mean diameter, n x dm (the fastest
// bearings in service reach about 4E6)
constexpr double max_speed_criterion = 1.0e7;
// m/s^2: about 1e5 g, the shock of a gun-launched projectile, beyond every bearing's service
constexpr double max_acceleration = 1.0e6;
}  // namespace bounds

// "(k)": the index of an input field named with it ("appLoad(2)").
std::string subscript(int k);

// Stops through bad_value unless v is an absolute temperature (K or R) within the bounds.
void absolute_temperature(const std::string& record, const std::string& name, double v);
// A length the geometry needs positive, within the length bounds (`what` names it):
void positive_length(const std::string& record, const std::string& name, const std::string& what,
                     double v);
// A length or roughness that may be zero but, as a size, never negative; when not zero,
// within the length bounds:
void nonnegative_length(const std::string& record, const std::string& name, const std::string& what,
                        double v);
// A radius the geometry needs positive, at least the smallest length; no upper bound, since
// 1.0E10 and every radius from 1.0E6 on stand for an infinite one:
void positive_radius(const std::string& record, const std::string& name, const std::string& what,
                     double v);
// |v| at most `limit` (in the run's units, printed with `unit`), for signed quantities:
// `what` says what the bound is.
void magnitude_at_most(const std::string& record, const std::string& name, double v, double limit,
                       const std::string& unit, const std::string& what);
// |v| of a load, a moment or a stress within its bound; of a speed (rpm) within its bound and,
// unless 0, not below the smallest; of an acceleration (length unit per s^2) within its
// bound.
void load(const std::string& record, const std::string& name, double v);
void moment(const std::string& record, const std::string& name, double v);
void stress(const std::string& record, const std::string& name, double v);
void speed(const std::string& record, const std::string& name, double v);
void acceleration(const std::string& record, const std::string& name, double v);
// A displacement or position that keeps the body within the bearing: |v| at most the
// rolling-element diameter (read before it).
void within_bearing(const std::string& record, const std::string& name, const std::string& what,
                    double v);

// The SI bounds in the run's units.
double length_in_run_units(double metres);
double load_in_run_units(double newtons);

}  // namespace rec
