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
  bool comma_ = false;       // the last separator read was a comma
  int repeat_ = 0;           // remaining repetitions of the pending entry
  bool repeat_null_ = false; // the pending repetitions are empty entries
  std::string repeat_token_;
  bool repeat_quoted_ = false;
  int position_ = 0;         // entries read after the label
  std::vector<Field> fields_;
};

// Echo lines of the layouts.
void echo_ints(const std::vector<int>& v, int width);
void echo_reals(const std::vector<double>& v, int per_line);

// Stop after a value that lies outside what the program can hold or use: writes to the
// report and the screen the record, its label and the reason, then stops the run.
[[noreturn]] void bad_value(const std::string& record, const std::string& reason);

// Stops through bad_value unless v is above zero. An absolute temperature (K or R):
void absolute_temperature(const std::string& record, const std::string& name, double v);
// A length the geometry needs positive (`what` names it in the message):
void positive_length(const std::string& record, const std::string& name, const std::string& what, double v);
// A length or roughness that may be zero but, as a size, never negative:
void nonnegative_length(const std::string& record, const std::string& name, const std::string& what, double v);

}  // namespace rec
