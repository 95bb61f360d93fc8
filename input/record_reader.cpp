// Free-format reading of the input records and their echo in the report; every input
// problem stops the run with a message naming the record, the value and the line.
#include "input/record_reader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "input/input_reader.h"
#include "io/file_units.h"
#include "io/format.h"
#include "io/numbers.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "state/brggeom.h"
#include "state/devices.h"
#include "state/options.h"
#include "state/units.h"

namespace rec {
namespace {

const std::string indent = fmt::x(5);

std::string quoted(const std::string& text, char quote) {
  std::string s(1, quote);
  s += text;
  s += quote;
  return s;
}

std::string file_name() { return quoted(fmt::trimr(devices.inname), '"'); }

// One message line to the report and the screen.
void both(const std::string& line) {
  report(line);
  fio::write(fio::screen, line);
}

std::string quoted_label() { return quoted(fmt::trimr(kela1::label), '\''); }

std::string head() { return "   " + fmt::pad(kela1::label, 12); }

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool is_control(char c) { return (unsigned char)c < 0x20 || c == 0x7f; }

// A value as the message shows it: control bytes written as \xNN.
std::string visible(const std::string& text) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    if (is_control(c)) {
      out += "\\x";
      out += hex[(unsigned char)c >> 4];
      out += hex[(unsigned char)c & 15];
    } else {
      out += c;
    }
  }
  return out;
}

// The longest start of `text` of at most n bytes that ends on a UTF-8 character boundary.
std::string utf8_prefix(const std::string& text, std::size_t n) {
  if (text.size() <= n) return text;
  while (n > 0 && ((unsigned char)text[n] & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

// An entry written as a number: a sign, a digit or a point first, or NaN and Infinity
// (which are refused as unreadable, but as values, not as labels).
bool written_as_number(const std::string& token) {
  if (token.empty()) return false;
  const char c = token[0];
  if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') return true;
  std::string word;
  for (char ch : token) word += char(std::tolower((unsigned char)ch));
  return word == "nan" || word == "inf" || word == "infinity";
}

// The labels that the documentation and the examples give the records, in the order of the
// file; '#' at the end stands for a digit 1 to 9. The label is not checked: a label of
// another record read in a record's place only points, when the input stops, to a record
// left out or one the options do not ask for.
struct Conventional {
  const char* name;  // the record as the messages name it
  const char* label;
};
const Conventional conventional[] = {
    {"record 1", "REC1"},
    {"record 2", "REC2"},
    {"constraint record", "CONSTR"},
    {"file-name record", "FILES"},
    {"run identification", "RUNID"},
    {"record 3.2", "REC3.2"},
    {"record 3.3", "REC3.3"},
    {"variation record", "VARIATION"},
    {"record 2.4", "REC2.4"},
    {"bearing dimension record", "BRGDIM"},
    {"geometry record", "GEOM5A"},
    {"geometry record", "GEOM5B.1"},
    {"geometry record", "GEOM"},
    {"second geometry record", "GEOM5B.2"},
    {"second geometry record", "GEOM2"},
    {"flange record", "FLANGES"},
    {"element imperfection record", "REIMP"},
    {"race imperfection record", "RACEIMP"},
    {"element inertia record", "REINERTIA"},
    {"race inertia record", "RACEINERTIA"},
    {"record 7.0", "REC7.0"},
    {"segment record", "SEGMENTS"},
    {"record 7.1", "REC7.1"},
    {"record 7.2.1", "REC7.2.1"},
    {"record 7.2.2", "REC7.2.2"},
    {"record 7.2.3", "REC7.2.3"},
    {"record 7.2.4", "REC7.2.4"},
    {"pocket guide-surface record", "POCGS#"},
    {"pocket imperfection record", "POCIMP"},
    {"cage land radius-variation record", "CAGELANDVAR"},
    {"race land radius-variation record", "RACELANDVAR"},
    {"cage inertia record", "CAGEINERTIA"},
    {"rolling-element material record", "REMAT"},
    {"race material record", "RACEMAT"},
    {"housing material record", "HSNGMAT"},
    {"shaft material record", "SHFTMAT"},
    {"cage material record", "CAGEMAT"},
    {"life-constant record", "LIFE#"},
    {"life-modification record", "LIFEMOD"},
    {"rolling-element life-modification record", "RELIFEMOD"},
    {"ambient record", "AMBIENT"},
    {"load record", "LOAD9.1"},
    {"moment and speed record", "MOM9.1"},
    {"temperature record", "TEMPS"},
    {"stiffness-map record", "STIFFNESS"},
    {"load-variation record", "LOADVAR"},
    {"speed-variation record", "SPEEDVAR"},
    {"orbit record", "ORBIT"},
    {"cage-segment state record", "CAGE#"},
    {"thermal record", "THERMAL"},
    {"coolant record", "COOLANT"},
    {"record 10.0", "REC10.0"},
    {"rolling element/race curve record", "RERACE"},
    {"rolling element/flange curve record", "REFLANGE"},
    {"film record", "FILM"},
    {"lubricant name record", "LUBNAME"},
    {"lubricant property record", "LUBPROP"},
    {"lubricant traction-fit record", "LUBTRAC"},
    {"rolling element/rolling element curve record", "RERE"},
    {"rolling element/pocket curve record", "REPOCKET"},
    {"cage/race curve record", "CAGERACE"},
    {"cage viscosity record", "CAGEVIS"},
    {"churning-medium record", "CHURN"},
    {"gravity record", "GRAVITY"},
};
constexpr int nconventional = int(sizeof conventional / sizeof conventional[0]);

bool is_label_of(const std::string& label, const Conventional& c) {
  const std::string want = c.label;
  if (want.back() != '#') return label == want;
  const std::size_t n = want.size() - 1;
  return label.size() == n + 1 && label.compare(0, n, want, 0, n) == 0 && label[n] >= '1' &&
         label[n] <= '9';
}

// Place in the file of the first entry of that record name, or of that label; -1 for none.
int place_of_name(const std::string& name) {
  for (int k = 0; k < nconventional; ++k)
    if (name == conventional[k].name) return k;
  return -1;
}
int place_of_label(const std::string& label) {
  for (int k = 0; k < nconventional; ++k)
    if (is_label_of(label, conventional[k])) return k;
  return -1;
}

std::string the(const std::string& name) {
  return name.rfind("record ", 0) == 0 ? name : "the " + name;
}

// The first record of this file that was read under another record's label.
struct Misplaced {
  bool seen = false;
  std::string record, label, owner;  // the record read, the label, the record it belongs to
  bool later = false;                // the owner comes later in the file
};
Misplaced misplaced;

void note_label(const std::string& record, const std::string& read) {
  if (misplaced.seen) return;
  std::string label;
  for (char c : fmt::trimr(read)) label += char(std::toupper((unsigned char)c));
  const int here = place_of_name(record);
  if (here < 0) return;
  for (int k = here; k < nconventional && record == conventional[k].name; ++k)
    if (is_label_of(label, conventional[k])) return;
  const int there = place_of_label(label);
  if (there < 0) return;
  misplaced = {true, record, fmt::trimr(read), conventional[there].name, there > here};
}

// Ends an input stop: the record read under another record's label, if one was, then the
// stop itself.
[[noreturn]] void stop_reading() {
  if (misplaced.seen) {
    const std::string where = indent + "Label " + misplaced.label + " read where " +
                              the(misplaced.record) + " stands: ";
    if (misplaced.later)
      both(where + "is " + the(misplaced.record) + " missing?");
    else
      both(where + "is " + the(misplaced.owner) +
           " in the file though the options do not ask for it?");
  }
  both("");
  stop_run(1);
}

Record* active = nullptr;  // the record being read

}  // namespace

Record::~Record() {
  if (active == this) active = nullptr;
}

Record::Record(const std::string& name) : name_(name) {
  if (fio::line_number(devices.input) == 0) misplaced = Misplaced{};  // a new file
  active = this;
  std::string token;
  bool quoted = false;
  for (;;) {  // blank lines before a record are skipped
    if (!fill_line()) break;
    skip_blanks();
    if (pos_ < line_.size()) break;
  }
  if (pos_ >= line_.size()) {
    both("");
    both(indent + "Execution terminating in Kela1 due to the end of the input file " + file_name());
    both(indent + "The " + name_ + " is missing (the file ends after line " +
         std::to_string(fio::line_number(devices.input)) + ")");
    stop_reading();
  }
  if (next(token, quoted)) {
    control_characters(token);
    kela1::label = utf8_prefix(token, 12);
  }
  note_label(name_, kela1::label);
  position_ = 0;
}

// A text goes into the report as it is read: a control character (NUL, escape, tab ...)
// would corrupt its fixed layout.
void Record::control_characters(const std::string& token) const {
  for (std::size_t k = 0; k < token.size(); ++k) {
    if (!is_control(token[k])) continue;
    const std::string what = quoted(visible(token), '"') + ", holds a control character (code " +
                             std::to_string((unsigned char)token[k]) + ") at character " +
                             std::to_string(k + 1);
    both("");
    both(indent + "Execution terminating in Kela1 due to an invalid text in the input file " +
         file_name());
    if (position_ == 0) {
      both(indent + "Record: " + name_);
      both(indent + "Its label, " + what);
    } else {
      both(indent + "Record: " + name_ + ", label " + quoted_label());
      both(indent + "Value number " + std::to_string(position_) + " of the record, " + what);
    }
    both(indent + "Line " + std::to_string(fio::line_number(devices.input)) + " of " + file_name());
    stop_reading();
  }
}

bool Record::fill_line() {
  if (!fio::read(devices.input, line_)) return false;
  if (fio::line_too_long(devices.input)) {
    both("");
    both(indent + "Execution terminating in Kela1 due to an overlong line in the input file " +
         file_name());
    both(indent + "Record: " + name_);
    both(indent + "Line " + std::to_string(fio::line_number(devices.input)) + " of " + file_name() +
         " goes on past " + std::to_string(fio::max_line) +
         " characters without a line end: no record is that long");
    both("");
    stop_run(1);
  }
  pos_ = 0;
  return true;
}

void Record::skip_blanks() {
  while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
}

// After a value: blanks, then at most one comma, or a slash that ends the record.
void Record::after_value() {
  skip_blanks();
  comma_ = false;
  if (pos_ < line_.size()) {
    if (line_[pos_] == ',') {
      ++pos_;
      comma_ = true;
    } else if (line_[pos_] == '/') {
      ++pos_;
      slash_ = true;
    }
  }
}

void Record::end_of_file() const {
  both("");
  both(indent + "Execution terminating in Kela1 due to the end of the input file " + file_name());
  both(indent + "Record: " + name_ + ", label " + quoted_label() + ": value number " +
       std::to_string(position_) + " is missing (the file ends after line " +
       std::to_string(fio::line_number(devices.input)) + ")");
  stop_reading();
}

void Record::unterminated(const std::string& text) const {
  both("");
  both(indent + "Execution terminating in Kela1 due to an unterminated quote in the input file " +
       file_name());
  if (position_ == 0) {
    both(indent + "Record: " + name_);
    both(indent + "Its label, \"" + visible(text) + "\", has no closing quote");
  } else {
    both(indent + "Record: " + name_ + ", label " + quoted_label());
    both(indent + "Value number " + std::to_string(position_) + " of the record, \"" +
         visible(text) + "\", has no closing quote");
  }
  both(indent + "Line " + std::to_string(fio::line_number(devices.input)) + " of " + file_name());
  stop_reading();
}

// A word where a value should stand. One followed on its line by numbers that complete the
// record is a misspelt value. Any other stands after a value left out: the label of the next
// record when it opens its line, else the comment after the values, as a rule.
void Record::too_few_values() const {
  const int read = short_at_ - 1;
  const int expected = int(fields_.size());
  if (!short_opens_line_ && !at_least_ && numbers_after_ > 0 &&
      1 + numbers_after_ >= expected - read)
    unreadable(short_at_, short_token_, short_what_, short_line_);
  std::string label = fmt::trimr(kela1::label);
  if (label.empty()) label = name_;
  both("");
  both(indent +
       "Execution terminating in Kela1 due to a record short of values in the input file " +
       file_name());
  both(indent + "Record: " + name_ + ", label " + quoted_label());
  both(indent + "Record " + label + " has " + std::to_string(read) +
       (read == 1 ? " value, " : " values, ") + (at_least_ ? "at least " : "") +
       std::to_string(expected) + " expected");
  const std::string at = indent + "Line " + std::to_string(short_line_) + " of " + file_name();
  const std::string word = quoted(visible(short_token_), '"');
  if (short_opens_line_)
    both(at + " begins with " + word + " where value " + std::to_string(short_at_) +
         " would stand: the label of the next record, as a rule");
  else
    both(at + " holds " + word + " where value " + std::to_string(short_at_) +
         " would stand: the comment after the values, as a rule");
  stop_reading();
}

bool Record::next(std::string& token, bool& quoted) {
  opened_line_ = false;
  if (slash_) return false;
  if (repeat_ > 0) {
    --repeat_;
    if (repeat_null_) return false;
    token = repeat_token_;
    quoted = repeat_quoted_;
    return true;
  }
  // The end of a line is a blank: a comma opening the next line joins it into one
  // separator, unless the value before ended with a comma already.
  bool new_line = false;
  for (;;) {
    skip_blanks();
    if (pos_ < line_.size()) {
      if (!(new_line && line_[pos_] == ',' && !comma_)) break;
      ++pos_;
      comma_ = true;
      continue;
    }
    if (!fill_line()) end_of_file();
    new_line = true;
  }
  opened_line_ = new_line;
  const char c = line_[pos_];
  if (c == ',') {  // an empty entry
    ++pos_;
    comma_ = true;
    return false;
  }
  if (c == '/') {
    ++pos_;
    slash_ = true;
    return false;
  }
  auto read_quoted = [&](std::string& out) {
    const std::size_t start = pos_;
    const char q = line_[pos_++];
    out.clear();
    while (pos_ < line_.size()) {
      if (line_[pos_] == q) {
        if (pos_ + 1 < line_.size() && line_[pos_ + 1] == q) {  // doubled quote
          out += q;
          pos_ += 2;
          continue;
        }
        ++pos_;
        return;
      }
      out += line_[pos_++];
    }
    unterminated(fmt::trimr(line_.substr(start)));
  };
  token.clear();
  quoted = c == '\'' || c == '"';
  if (quoted) {
    read_quoted(token);
  } else {
    while (pos_ < line_.size() && !is_blank(line_[pos_]) && line_[pos_] != ',' &&
           line_[pos_] != '/')
      token += line_[pos_++];
    // r*value: r repetitions of the value; r* alone gives r empty entries.
    const std::size_t star = token.find('*');
    bool digits = star != std::string::npos && star > 0 && star < 10;
    for (std::size_t k = 0; digits && k < star; ++k) digits = token[k] >= '0' && token[k] <= '9';
    if (digits) {
      const int r = std::stoi(token.substr(0, star));
      std::string rest = token.substr(star + 1);
      bool rq = false;
      if (rest.empty() && pos_ < line_.size() && (line_[pos_] == '\'' || line_[pos_] == '"')) {
        read_quoted(rest);
        rq = true;
      }
      if (r >= 1) {
        after_value();
        repeat_ = r - 1;
        if (rest.empty() && !rq) {
          repeat_null_ = true;
          return false;
        }
        repeat_null_ = false;
        repeat_token_ = rest;
        repeat_quoted_ = rq;
        token = rest;
        quoted = rq;
        return true;
      }
    }
  }
  after_value();
  return true;
}

void Record::take(Kind kind, void* p, int len) {
  fields_.push_back({kind, p, len});
  ++position_;
  if (short_at_ > 0) return;  // only counted
  std::string token;
  bool quoted = false;
  if (!next(token, quoted)) return;
  bool ok = true;
  const char* what = kind == Kind::Int ? "an integer" : "a real number";
  if (kind == Kind::Int) {
    int v = 0;
    ok = !quoted && num::parse_int(token, v);
    if (ok) *static_cast<int*>(p) = v;
  } else if (kind == Kind::Real) {
    double v = 0;
    const num::RealField got = quoted ? num::RealField::not_a_number : num::read_real(token, v);
    ok = got == num::RealField::ok;
    if (got == num::RealField::out_of_range)
      what = "a finite real number (it lies beyond the range of double precision)";
    if (ok) *static_cast<double*>(p) = v;
  } else {
    control_characters(token);
    *static_cast<std::string*>(p) = utf8_prefix(token, std::size_t(len));
  }
  if (ok) return;
  const int at = fio::line_number(devices.input);  // the line that holds the value
  if (quoted || !written_as_number(token)) {       // a word: a value left out before it?
    short_at_ = position_;
    short_token_ = token;
    short_line_ = at;
    short_what_ = what;
    short_opens_line_ = opened_line_;
    numbers_after_ = 0;
    for (std::size_t q = pos_; q < line_.size();) {  // the numbers that follow it on its line
      while (q < line_.size() && (is_blank(line_[q]) || line_[q] == ',')) ++q;
      std::string entry;
      while (q < line_.size() && !is_blank(line_[q]) && line_[q] != ',' && line_[q] != '/')
        entry += line_[q++];
      if (!written_as_number(entry)) break;
      const std::size_t star = entry.find('*');
      numbers_after_ += star != std::string::npos && star > 0 ? std::atoi(entry.c_str()) : 1;
    }
    return;
  }
  unreadable(position_, token, what, at);
}

void Record::unreadable(int position, const std::string& token, const char* what, int at) const {
  both("");
  both(indent + "Execution terminating in Kela1 due to an unreadable value in the input file " +
       file_name());
  both(indent + "Record: " + name_ + ", label " + quoted_label());
  both(indent + "Value number " + std::to_string(position) + " of the record, \"" + visible(token) +
       "\", is not " + what);
  both(indent + "Line " + std::to_string(at) + " of " + file_name());
  stop_reading();
}

Record& Record::i(int& v) {
  take(Kind::Int, &v, 0);
  return *this;
}
Record& Record::i(int* v, int n) {
  for (int k = 0; k < n; ++k) take(Kind::Int, v + k, 0);
  return *this;
}
Record& Record::r(double& v) {
  take(Kind::Real, &v, 0);
  return *this;
}
Record& Record::r(double* v, int n) {
  for (int k = 0; k < n; ++k) take(Kind::Real, v + k, 0);
  return *this;
}
Record& Record::r_trailing(double& v, bool& given) {
  given = repeat_ > 0 && !repeat_null_ && short_at_ == 0;
  if (!given && !slash_ && repeat_ == 0 && short_at_ == 0) {
    skip_blanks();
    std::string word;
    for (std::size_t q = pos_;
         q < line_.size() && !is_blank(line_[q]) && line_[q] != ',' && line_[q] != '/'; ++q)
      word += line_[q];
    given = written_as_number(word);
  }
  if (given) take(Kind::Real, &v, 0);
  return *this;
}

Record& Record::t(std::string& v, int len) {
  take(Kind::Text, &v, len);
  return *this;
}

void Record::end(Layout layout) {
  if (short_at_ > 0) too_few_values();
  active = nullptr;
  line_.clear();
  pos_ = 0;
  std::vector<int> ints;
  std::vector<double> reals;
  for (const Field& f : fields_) {
    if (f.kind == Kind::Int) ints.push_back(*static_cast<int*>(f.p));
    if (f.kind == Kind::Real) reals.push_back(*static_cast<double*>(f.p));
  }
  switch (layout) {
    case Layout::I6:
      echo_ints(ints, 6);
      break;
    case Layout::I4:
      echo_ints(ints, 4);
      break;
    case Layout::I3:
      echo_ints(ints, 3);
      break;
    case Layout::E8:
      echo_reals(reals, 8);
      break;
    case Layout::E9:
      echo_reals(reals, 9);
      break;
    case Layout::E9_1:
    case Layout::E10:
      echo_reals(reals, int(reals.size()) > 0 ? int(reals.size()) : 1);
      break;
    case Layout::A36:
      report(head() + fmt::pad(*static_cast<std::string*>(fields_.at(0).p), 36));
      break;
    case Layout::A12: {
      std::string l = head();
      for (std::size_t k = 0; k < fields_.size(); ++k) {
        if (k == 6) {
          report(l);
          l = fmt::x(15);
        }
        l += fmt::x(2) + fmt::pad(*static_cast<std::string*>(fields_[k].p), 10);
      }
      report(l);
      break;
    }
    case Layout::Free: {
      std::string l = head();
      for (double v : reals) {
        l += ' ';
        l += fmt::es(v, 23, 15);
      }
      report(l);
      break;
    }
  }
}

void echo_ints(const std::vector<int>& v, int width) {
  const std::size_t per_line = width == 6 ? 14 : 25;
  std::string l = head();
  for (std::size_t k = 0; k < v.size(); ++k) {
    if (k > 0 && k % per_line == 0) {
      report(l);
      l = fmt::x(15);
    }
    // A value too wide for its field is written whole, not as asterisks: the echo shows what
    // was read, also when a check then refuses it. One that fills its field or more gets a
    // blank before it, so that it never runs into the value or label before it.
    const std::string f = fmt::iw(v[k], width);
    if (f[0] != ' ') l += ' ';
    l += f;
  }
  report(l);
}

void echo_reals(const std::vector<double>& v, int per_line) {
  std::string l = head();
  for (std::size_t k = 0; k < v.size(); ++k) {
    if (k > 0 && k % std::size_t(per_line) == 0) {
      report(l);
      l = fmt::x(15);
    }
    l += fmt::es(v[k], 11, 4);
  }
  report(l);
}

void bad_value(const std::string& record, const std::string& reason) {
  // A record short of values: its remaining fields were not read, so a check on them
  // would report a value that is not in the file.
  if (active && active->short_at_ > 0) {
    active->at_least_ = true;
    active->too_few_values();
  }
  both("");
  both(indent + "Execution terminating in Kela1 due to an invalid value in the input file " +
       file_name());
  both(indent + "Record: " + record + ", label " + quoted_label());
  both(indent + reason);
  stop_reading();
}

namespace {
bool inch_pound() { return options.kunit == 2; }
double temperature_in_run_units(double kelvin) { return inch_pound() ? 1.8 * kelvin : kelvin; }
double moment_in_run_units(double nm) { return inch_pound() ? nm / (4.448222 * 0.0254) : nm; }
double stress_in_run_units(double pa) { return inch_pound() ? pa * 1.45037891e-4 : pa; }
std::string value(double v) { return fmt::es(v, 12, 5); }
}  // namespace

double length_in_run_units(double metres) { return inch_pound() ? metres / 0.0254 : metres; }
double load_in_run_units(double newtons) { return inch_pound() ? newtons / 4.448222 : newtons; }

std::string read_as(const std::string& field, int position, const std::string& record,
                    const std::string& allowed) {
  return indent + "Read as " + field + ", value " + std::to_string(position) + " of " + record +
         allowed;
}

std::string subscript(int k) {
  std::string s(1, '(');
  s += std::to_string(k);
  s += ')';
  return s;
}

void absolute_temperature(const std::string& record, const std::string& name, double v) {
  if (!(v > 0.0))
    bad_value(record, name + " = " + value(v) + units.utemp +
                          ": an absolute temperature must be above zero");
  const double lo = temperature_in_run_units(bounds::min_temperature);
  const double hi = temperature_in_run_units(bounds::max_temperature);
  if (!(v >= lo && v <= hi))
    bad_value(record, name + " = " + value(v) + units.utemp +
                          ": no bearing runs at this absolute temperature; it must lie between" +
                          value(lo) + " and" + value(hi) + units.utemp);
}

namespace {
void length_bounds(const std::string& record, const std::string& name, const std::string& what,
                   double v) {
  const double lo = length_in_run_units(bounds::min_length),
               hi = length_in_run_units(bounds::max_length);
  if (!(v >= lo && v <= hi))
    bad_value(record, name + " = " + value(v) + units.ulen + ": the " + what + " must lie between" +
                          value(lo) + " and" + value(hi) + units.ulen);
}
}  // namespace

void positive_length(const std::string& record, const std::string& name, const std::string& what,
                     double v) {
  if (!(v > 0.0))
    bad_value(record, name + " = " + value(v) + ": the " + what + " must be positive");
  length_bounds(record, name, what, v);
}

void nonnegative_length(const std::string& record, const std::string& name, const std::string& what,
                        double v) {
  if (!(v >= 0.0))
    bad_value(record, name + " = " + value(v) + ": the " + what + " cannot be negative");
  if (v != 0.0) length_bounds(record, name, what, v);
}

void positive_radius(const std::string& record, const std::string& name, const std::string& what,
                     double v) {
  if (!(v > 0.0))
    bad_value(record, name + " = " + value(v) + ": the " + what + " must be positive");
  const double lo = length_in_run_units(bounds::min_length);
  if (!(v >= lo))
    bad_value(record, name + " = " + value(v) + units.ulen + ": the " + what + " must be at least" +
                          value(lo) + units.ulen);
}

void magnitude_at_most(const std::string& record, const std::string& name, double v, double limit,
                       const std::string& unit, const std::string& what) {
  if (std::fabs(v) <= limit) return;
  bad_value(record, name + " = " + value(v) + unit + ": " + what +
                        "; its magnitude must not exceed" + value(limit) + unit);
}

void load(const std::string& record, const std::string& name, double v) {
  magnitude_at_most(record, name, v, load_in_run_units(bounds::max_load), units.uforce,
                    "no bearing carries this load");
}
void moment(const std::string& record, const std::string& name, double v) {
  magnitude_at_most(record, name, v, moment_in_run_units(bounds::max_moment), units.umom,
                    "no bearing carries this moment");
}
void stress(const std::string& record, const std::string& name, double v) {
  magnitude_at_most(record, name, v, stress_in_run_units(bounds::max_stress), units.upres,
                    "no bearing material holds this stress");
}
void speed(const std::string& record, const std::string& name, double v) {
  magnitude_at_most(record, name, v, bounds::max_speed, " (rpm)", "no bearing turns at this speed");
  // A speed far below every bearing's, over the run's angular-velocity scale, would near the
  // smallest double, where the drag and friction laws, growing as one over the Reynolds
  // number, overflow.
  if (v != 0.0 && !(std::fabs(v) >= bounds::min_speed))
    bad_value(record, name + " = " + value(v) + " (rpm): no bearing turns this slowly; a speed " +
                          "other than 0 must be at least" + value(bounds::min_speed) +
                          " (rpm) in magnitude, one turn in two years (0 stands still)");
}
void acceleration(const std::string& record, const std::string& name, double v) {
  magnitude_at_most(record, name, v, length_in_run_units(bounds::max_acceleration), units.uacc,
                    "no bearing runs under this acceleration");
}
void within_bearing(const std::string& record, const std::string& name, const std::string& what,
                    double v) {
  magnitude_at_most(
      record, name, v, brggeom.bredia, units.ulen,
      "the " + what + " would leave the bearing (the bound is the rolling-element diameter)");
}

}  // namespace rec
