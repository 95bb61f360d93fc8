// Restart file layout: line 1 two blanks, I6 step (wider when it does not fit), ES24.16 step
// size, "  VERSION 4"; then the state, five ES24.16 values a line behind two blanks; then
// blocks in the same form, each after its label line: "  ELEMENT TILTS", the two tilts of
// every element; "  LINE CONTACT ENDS", the two ends of the loaded zone of every element's
// contacts with races 1 and 2; "  RACE ORBIT CENTRES", the orbit centres of races 1 and 2;
// "  GEOMETRY SPEEDS", the spins of races 1, 2 and the cage at which the operating geometry
// was set; "  TRUNCATION LIMIT STEPS" with an I6 count of the last steps in a row accepted at
// the smallest step above the tolerance; "  LAST STEP ERROR" with the error estimate of the
// last step, from which the step control goes on; "  BEARING" with the type and the numbers
// of rolling elements and cage segments (I6 each), then the pitch diameter, element diameter
// and length (m) and free contact angle (deg) of the input that wrote the file; "  CHECKSUM"
// with 16 hexadecimal digits, the FNV-1a hash of every value before it (the bits of each
// real, the integers as 64-bit), in order; last "  END". A cut file lacks a label or the END;
// a changed value or two lines swapped fail the checksum. Files of earlier versions hold no
// version on line 1 and end after the state, the truncation count or the last step error;
// they read with a warning. Every value carries its exponent and the 17 significant digits
// that bring a double back unchanged. The reader takes the values as blank-separated numbers
// wherever they stand on their line, so files written with 16 digits in fields of 23 read as
// well.
#include "core/restart_file.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/integrators.h"
#include "core/step_stability.h"
#include "input/record_reader.h"
#include "io/file_units.h"
#include "io/format.h"
#include "io/numbers.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "services/hooks.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupc2.h"
#include "state/solutions.h"
#include "state/state_layout.h"

namespace {
constexpr int kw = 24;      // width of a real field
constexpr int kd = 16;      // digits after the point
constexpr int perline = 5;  // values a line
constexpr const char* tiltlabel = "ELEMENT TILTS";
constexpr const char* endlabel = "LINE CONTACT ENDS";
constexpr const char* centrelabel = "RACE ORBIT CENTRES";
constexpr const char* speedlabel = "GEOMETRY SPEEDS";
constexpr const char* trunclabel = "TRUNCATION LIMIT STEPS";
constexpr const char* errorlabel = "LAST STEP ERROR";
constexpr const char* bearinglabel = "BEARING";
constexpr const char* checklabel = "CHECKSUM";
constexpr const char* endmark = "END";
constexpr const char* versionword = "VERSION";
constexpr int version = 4;  // of the layout written
constexpr int ngeom = 4;    // geometry values of the bearing identification

// FNV-1a over the 8 bytes of every value, least significant first: the same values in the
// same order give the same hash on every platform.
struct Checksum {
  std::uint64_t h = 14695981039346656037ull;
  void add(std::uint64_t v) {
    for (int b = 0; b < 8; ++b) {
      h ^= (v >> (8 * b)) & 0xffu;
      h *= 1099511628211ull;
    }
  }
  void add(double v) { add(std::bit_cast<std::uint64_t>(v)); }
  void add(const double* v, int n) {
    for (int k = 0; k < n; ++k) add(v[k]);
  }
  void add_int(long long v) { add(std::uint64_t(v)); }
  std::string hex() const {
    static const char digits[] = "0123456789abcdef";
    std::string s(16, '0');
    for (int k = 0; k < 16; ++k) s[15 - k] = digits[(h >> (4 * k)) & 0xfu];
    return s;
  }
};

// What identifies the bearing of a file: type, counts and the main geometry of its input,
// lengths in metres, so that the same bearing given in inch-pound units reads as the same.
struct Identity {
  int kbrg = 0, nre = 0, ncseg = 0;
  double geom[ngeom] = {};  // pitch diameter, element diameter, element length, contact angle
};
const char* const geomnames[ngeom] = {"pitch diameter (m)", "element diameter (m)",
                                      "element length (m)", "free contact angle (deg)"};

Identity this_bearing() {
  const auto& g = brggeom;
  const double m = constants.slen * (options.kunit == 1 ? 1.0 : 0.0254);
  Identity id;
  id.kbrg = g.kbrg;
  id.nre = g.nre;
  id.ncseg = g.ncseg;
  id.geom[0] = g.pitchdia * m;
  id.geom[1] = g.bredia * m;
  id.geom[2] = g.brelen * m;
  id.geom[3] = g.freeconang * constants.cang;
  return id;
}

[[noreturn]] void bad_restart(const std::string& what) {
  const std::string head = fmt::x(5) +
                           "Execution terminating due to an unreadable restart file \"" +
                           fmt::trimr(devices.finname) + "\":";
  const std::string detail = fmt::x(5) + what;
  for (int unit : {devices.output, fio::screen}) {
    fio::write(unit, "");
    fio::write(unit, head);
    fio::write(unit, detail);
    fio::write(unit, "");
  }
  stop_run(1);
}

// The next line of the restart file; false at its end. A line without its end within the
// longest line the reader takes stops the run.
bool read_line(int unit, std::string& line) {
  if (!fio::read(unit, line)) return false;
  if (fio::line_too_long(unit))
    bad_restart("line " + std::to_string(fio::line_number(unit)) + " goes on past " +
                std::to_string(fio::max_line) +
                " characters without a line end: no line of a restart file is that long");
  return true;
}

std::string quoted(std::string_view f) {
  std::string q(1, '"');
  q.append(f);
  q += '"';
  return q;
}
std::string text(long long n) { return std::to_string(n); }
std::string values(long long n) { return text(n) + (n == 1 ? " value" : " values"); }

// The blank-separated fields of a line (blanks, tabs; a carriage return left by another
// system's editor counts as a blank).
std::vector<std::string_view> fields(const std::string& line) {
  std::vector<std::string_view> f;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  std::size_t p = 0;
  while (p < line.size()) {
    while (p < line.size() && blank(line[p])) ++p;
    const std::size_t q = p;
    while (p < line.size() && !blank(line[p])) ++p;
    if (p > q) f.emplace_back(line.data() + q, p - q);
  }
  return f;
}

// The fields of a line joined by single blanks: a label however it is spaced.
std::string joined(const std::vector<std::string_view>& f) {
  std::string s;
  for (const auto& w : f) {
    if (!s.empty()) s += ' ';
    s.append(w);
  }
  return s;
}

void write_values(int unit, const double* v, int n) {
  std::string line;
  for (int m = 1; m <= n; ++m) {
    if (line.empty()) line = fmt::x(2);
    line += fmt::es(v[m - 1], kw, kd);
    if ((m % perline) == 0 || m == n) {
      fio::write(unit, line);
      line.clear();
    }
  }
}

// One block of values of the file, five a line.
struct Block {
  const char* one;      // name of a value, "state value"
  const char* many;     // name of the values, "state values"
  const char* foreign;  // what more values than this bearing has mean ("" none)
};

const Block stateblock{"state value", "state values",
                       "the file belongs to a bearing with other numbers of rolling elements or "
                       "cage segments"};
const Block tiltblock{"element tilt", "element tilts",
                      "the file belongs to a bearing with another number of rolling elements"};
const Block endblock{"contact end", "contact ends",
                     "the file belongs to a bearing with another number of rolling elements"};
const Block centreblock{"orbit centre value", "orbit centre values", ""};
const Block speedblock{"geometry speed", "geometry speeds", ""};
const Block truncblock{"truncation limit count", "truncation limit counts", ""};

bool is_label(const std::vector<std::string_view>& f) {
  const std::string s = joined(f);
  return s == tiltlabel || s == endlabel || s == centrelabel || s == speedlabel ||
         s == trunclabel || s == errorlabel || s == bearinglabel || s == checklabel || s == endmark;
}

// Reads the n values of block b into v(1..n) and returns the line of the first; first, when
// not null, receives the first value as it stands in the file.
int read_values(int unit, const Block& b, int n, double* v, std::string* first = nullptr) {
  std::string line;
  int got = 0, firstline = 0;
  while (got < n) {
    if (!read_line(unit, line))
      bad_restart("the file ends after " + text(got) + " of the " + text(n) + " " + b.many +
                  " of this bearing");
    const int lineno = fio::line_number(unit);
    if (got == 0) firstline = lineno;
    const auto f = fields(line);
    const int expected = std::min(perline, n - got);
    const std::string where = "line " + text(lineno);
    if (is_label(f))
      bad_restart(where + " " + quoted(joined(f)) + " follows " + text(got) + " of the " + text(n) +
                  " " + b.many + " of this bearing" +
                  (*b.foreign ? std::string(": ") + b.foreign : ""));
    if (int(f.size()) > expected && expected == n - got && *b.foreign)
      bad_restart(where + " holds more than the " + text(n) + " " + b.many +
                  " of this bearing: " + b.foreign);
    if (int(f.size()) != expected) {
      std::string which(expected > 1 ? b.many : b.one);
      which += ' ';
      which += text(got + 1);
      if (expected > 1) which.append(" to ").append(text(got + expected));
      bad_restart(where + " holds " + values(long(f.size())) + ", not " + text(expected) + " (" +
                  which + ")");
    }
    for (int k = 0; k < expected; ++k) {
      double x = 0;
      if (!num::parse_real(f[k], x))
        bad_restart(where + ", " + b.one + " " + text(got + 1) + " " + quoted(f[k]) +
                    " is not a number");
      if (got == 0 && first) *first = std::string(f[k]);
      v[got++] = x;
    }
  }
  return firstline;
}

// The next line that is not blank, split into fields; false at the end of the file.
bool next_fields(int unit, std::vector<std::string_view>& f, std::string& line) {
  while (read_line(unit, line)) {
    f = fields(line);
    if (!f.empty()) return true;
  }
  return false;
}

// The label line that follows the n values of block prev; false at the end of the file when
// the label may be missing.
bool label_follows(int unit, const char* label, const Block& prev, int n, bool optional) {
  std::vector<std::string_view> f;
  std::string line;
  if (!next_fields(unit, f, line)) {
    if (optional) return false;
    bad_restart("the file ends before the label \"" + std::string(label) + "\"");
  }
  if (joined(f) == label) return true;
  const std::string where = "line " + text(fio::line_number(unit));
  double v = 0;
  if (num::parse_real(f[0], v) && *prev.foreign)
    bad_restart(where + " holds more than the " + text(n) + " " + prev.many +
                " of this bearing: " + prev.foreign);
  bad_restart(where + " " + quoted(joined(f)) + " is not the label \"" + label + "\"");
}

// The fields of the next line of the file, which must hold n values; before names what the
// line holds for a file that ends there, what for a line of another count, and where is set
// to the line's number for the caller's messages. The fields view line.
std::vector<std::string_view> value_line(int unit, std::string& line, std::size_t n,
                                         const std::string& before, const char* what,
                                         std::string& where) {
  if (!read_line(unit, line)) bad_restart("the file ends before " + before);
  auto f = fields(line);
  where = "line " + text(fio::line_number(unit));
  if (f.size() != n)
    bad_restart(where + " holds " + values(long(f.size())) + ", not " + text(long(n)) + " (" +
                what + ")");
  return f;
}

// The count of the truncation-limit block: the steps in a row at the smallest step with the
// error above the tolerance, fewer than the count that ends a run.
int truncation_steps(int unit) {
  std::string line, where;
  const auto f = value_line(unit, line, 1, "the count of truncation limit steps",
                            "truncation limit steps", where);
  int n = 0;
  if (!num::parse_int(f[0], n) || n < 0 || n >= genvecs.mtruncstps)
    bad_restart(where + ", truncation limit steps " + quoted(f[0]) + " is not a count from 0 to " +
                text(genvecs.mtruncstps - 1));
  return n;
}

// The error estimate of the last step: a finite number of at least 0; line receives its line.
double last_step_error(int unit, int& lineno) {
  std::string line, where;
  const auto f = value_line(unit, line, 1, "the last step error", "last step error", where);
  lineno = fio::line_number(unit);
  double e = 0;
  if (!num::parse_real(f[0], e) || !(e >= 0.0) || !std::isfinite(e))
    bad_restart(where + ", last step error " + quoted(f[0]) +
                " is not a finite number of at least 0");
  return e;
}

// Step number of line 1: an integer from 0 up to the largest step number, leaving room for
// the steps of a continued run.
int step_number(std::string_view field) {
  const std::string where = "line 1, step number " + quoted(field);
  std::size_t p = field[0] == '+' || field[0] == '-' ? 1 : 0;
  const bool digits = p < field.size() &&
                      field.find_first_not_of("0123456789", p) == std::string_view::npos;
  if (!digits) bad_restart(where + " is not an integer");
  if (field[0] == '-' && field.find_first_not_of('0', 1) != std::string_view::npos)
    bad_restart(where + " is negative");
  while (p + 1 < field.size() && field[p] == '0') ++p;
  const std::string_view mag = field.substr(p);
  const std::string limit = text(INT_MAX);
  if (mag.size() > limit.size() || (mag.size() == limit.size() && mag > limit))
    bad_restart(where + " is beyond the largest step number, " + limit);
  int istp = 0;
  num::parse_int(field, istp);
  // The step counter of a continued run must hold its last step.
  if (options.kicopt > 0 && options.mode >= 0) {
    const long long steps = std::max(genvecs.maxstps, 0) +
                            (genvecs.intmet >= 11 ? parameters::maxHist : 0);
    if (istp + steps > INT_MAX)
      bad_restart(where + " leaves no room for the " + text(steps) +
                  " steps of this run below the largest step number, " + limit);
  }
  return istp;
}

// The bearing identification after its label: type and counts on one line, then the
// geometry values.
Identity identity(int unit) {
  std::string line, where;
  const auto f = value_line(unit, line, 3, "the type and counts of its bearing",
                            "bearing type, rolling elements, cage segments", where);
  Identity id;
  int* const counts[3] = {&id.kbrg, &id.nre, &id.ncseg};
  const char* const names[3] = {"bearing type", "rolling elements", "cage segments"};
  for (int k = 0; k < 3; ++k)
    if (!num::parse_int(f[k], *counts[k]) || *counts[k] < 0)
      bad_restart(where + ", " + names[k] + " " + quoted(f[k]) + " is not a count");
  static const Block geomblock{"bearing geometry value", "bearing geometry values", ""};
  read_values(unit, geomblock, ngeom, id.geom);
  return id;
}

// The checksum of the values of a file, in their order: step number and step size, the
// state of this bearing's neqns values, the blocks after it for its nre elements, and the
// identification.
std::string checksum(int istp, double step, const double* x, const RestartExtras& e,
                     const Identity& id) {
  const int nre = brggeom.nre;
  Checksum sum;
  sum.add_int(istp);
  sum.add(step);
  sum.add(x, genvecs.neqns);
  sum.add(e.tilts.data(), 2 * nre);
  sum.add(e.ends.data(), 4 * nre);
  sum.add(e.centres.data(), 6);
  sum.add(e.speeds.data(), 3);
  sum.add_int(e.truncsteps);
  sum.add(e.lasterr);
  sum.add_int(id.kbrg);
  sum.add_int(id.nre);
  sum.add_int(id.ncseg);
  sum.add(id.geom, ngeom);
  return sum.hex();
}

// The checksum line against the checksum of the values read.
void check_sum(int unit, const std::string& sum) {
  std::string line, where;
  const auto f = value_line(unit, line, 1, "its checksum", "checksum", where);
  if (f[0] != sum)
    bad_restart(where + ", checksum " + quoted(f[0]) + " does not match the values of the file (" +
                sum +
                "): a value was changed or lines were moved after the file was "
                "written");
}

// A warning on the report and the screen, counted with the run's warnings.
void warn(const std::vector<std::string>& lines) {
  errors.nwarnings += 1;
  for (int unit : {devices.output, fio::screen}) {
    fio::write(unit, "");
    for (const auto& l : lines) fio::write(unit, fmt::x(5) + l);
    fio::write(unit, "");
  }
}

// A file of an earlier version: what the run takes in place of what it lacks.
void earlier_version_warning(int blocks) {
  const std::string file = "the restart file \"" + fmt::trimr(devices.finname) + "\"";
  std::vector<std::string> l;
  if (blocks == 3) {
    warn({"Warning: " + file + " is of an earlier version, which holds no checksum",
          "and no identification of its bearing: its values are taken unchecked, as those of",
          "this bearing."});
    return;
  }
  if (blocks == 1)
    l = {"Warning: " + file + " holds the state only (a file of an earlier",
         "version): the element tilts are taken from the input, the race orbit centres from",
         "the race positions read, and line contacts search their ends anew, so the run",
         "may depart from one that was not interrupted."};
  else
    l = {"Warning: " + file + " holds no error of the last step (a file of an",
         "earlier version): the step control goes on as after a first step, so the run may",
         "depart from one that was not interrupted."};
  l.push_back("It holds no checksum and no identification of its bearing: its values are taken");
  l.push_back("unchecked, as those of this bearing.");
  warn(l);
}

// A file written for another bearing: starting from a similar bearing's state can be meant,
// so the run goes on, with a warning that lists what differs.
void compare_bearings(const Identity& file) {
  const Identity here = this_bearing();
  std::vector<std::string> rows;
  auto row = [&rows](const char* name, const std::string& a, const std::string& b) {
    rows.push_back(fmt::x(2) + fmt::pad(name, 26) + fmt::a(a, 14) + fmt::a(b, 14));
  };
  const int* const fc[3] = {&file.kbrg, &file.nre, &file.ncseg};
  const int* const hc[3] = {&here.kbrg, &here.nre, &here.ncseg};
  const char* const names[3] = {"bearing type", "rolling elements", "cage segments"};
  for (int k = 0; k < 3; ++k)
    if (*fc[k] != *hc[k]) row(names[k], text(*fc[k]), text(*hc[k]));
  // The same input gives the same values; a relative 1e-9 allows for the unit conversion.
  for (int k = 0; k < ngeom; ++k) {
    const double a = file.geom[k], b = here.geom[k];
    if (!(std::fabs(a - b) <= 1.0e-9 * std::max(std::fabs(a), std::fabs(b))))
      row(geomnames[k], fmt::es(a, 14, 5), fmt::es(b, 14, 5));
  }
  if (rows.empty()) return;
  std::vector<std::string> l = {
      "Warning: the restart file \"" + fmt::trimr(devices.finname) +
          "\" was written for another bearing; this",
      "run starts from that bearing's state.",
      fmt::x(2) + fmt::pad("", 26) + fmt::a("in the file", 14) + fmt::a("in the input", 14)};
  l.insert(l.end(), rows.begin(), rows.end());
  warn(l);
}
}  // namespace

double next_step() {
  const bool adams = genvecs.intmet >= 11 && genvecs.initg2 != 0;
  if (genvecs.currmaxerr == 0.0 || (!adams && genvecs.isc != 0)) return genvecs.currstp;
  const double last = genvecs.currstp;
  if (adams)
    kelg2::changestep();
  else
    kelg1::nextstep();
  const double next = genvecs.currstp;
  genvecs.currstp = last;
  return next;
}

void write_restart_file() {
  const int unit = devices.final;
  const int nre = brggeom.nre;
  fio::rewind(unit);
  const double next = next_step();
  // What follows the state, in the layout the reader's record holds it: the contact ends of
  // races 1 and 2 of every element as (end, race, element).
  RestartExtras e;
  for (int i = 1; i <= nre; ++i) {
    for (int c = 1; c <= 2; ++c) e.tilts(c, i) = opcond.remis(c, i);
    for (int k = 1; k <= 2; ++k)
      for (int n = 1; n <= 2; ++n) e.ends(n, k, i) = solutions.conlmts(n, k, i);
  }
  e.centres = opcond.statpos;
  e.speeds = setupc2.speeds;
  e.truncsteps = genvecs.kstpcnt;
  e.lasterr = genvecs.currmaxerr;
  const Identity id = this_bearing();
  fio::write(unit, fmt::x(2) + fmt::ig(genvecs.istp, 6) + fmt::es(next, kw, kd) + fmt::x(2) +
                       versionword + " " + std::to_string(version));
  write_values(unit, genvecs.x.data(), genvecs.neqns);
  fio::write(unit, fmt::x(2) + tiltlabel);
  write_values(unit, e.tilts.data(), 2 * nre);
  fio::write(unit, fmt::x(2) + endlabel);
  write_values(unit, e.ends.data(), 4 * nre);
  fio::write(unit, fmt::x(2) + centrelabel);
  write_values(unit, e.centres.data(), 6);
  fio::write(unit, fmt::x(2) + speedlabel);
  write_values(unit, e.speeds.data(), 3);
  fio::write(unit, fmt::x(2) + trunclabel);
  fio::write(unit, fmt::x(2) + fmt::i(e.truncsteps, 6));
  fio::write(unit, fmt::x(2) + errorlabel);
  write_values(unit, &e.lasterr, 1);
  fio::write(unit, fmt::x(2) + bearinglabel);
  fio::write(unit, fmt::x(2) + fmt::i(id.kbrg, 6) + fmt::i(id.nre, 6) + fmt::i(id.ncseg, 6));
  write_values(unit, id.geom, ngeom);
  fio::write(unit, fmt::x(2) + checklabel);
  fio::write(unit, fmt::x(2) + checksum(genvecs.istp, next, genvecs.x.data(), e, id));
  fio::write(unit, fmt::x(2) + endmark);
  if (const int ios = fio::close(unit); ios != 0) {
    const std::string head =
        fmt::x(5) + "Execution terminating due to a restart file that could not be written: \"" +
        fmt::trimr(devices.finname) + "\" (I/O status " + std::to_string(ios) + ")";
    for (int out : {devices.output, fio::screen}) {
      fio::write(out, "");
      fio::write(out, head);
      fio::write(out, fmt::x(5) + "Any previous restart file is unchanged.");
      fio::write(out, "");
    }
    stop_run(1);
  }
}

RestartExtras read_restart_file() {
  const int unit = devices.final;
  std::string line;
  if (!read_line(unit, line)) bad_restart("line 1 (step number and step size) is missing");
  const auto f1 = fields(line);
  // A file of the present layout says so on line 1; one of an earlier version holds the step
  // number and the step size alone.
  const bool current = f1.size() == 4 && f1[2] == versionword;
  if (current && f1[3] != std::to_string(version))
    bad_restart("line 1, version " + quoted(f1[3]) + " is not the version " +
                std::to_string(version) + " this program writes and reads");
  if (f1.size() != 2 && !current)
    bad_restart("line 1 holds " + values(long(f1.size())) + ", not 2 (step number and step size)");
  const int istp = step_number(f1[0]);
  double currstp = 0;
  if (!num::parse_real(f1[1], currstp))
    bad_restart("line 1, step size " + quoted(f1[1]) + " is not a number");
  if (!(currstp > 0.0)) bad_restart("line 1, step size " + quoted(f1[1]) + " is not positive");

  // The state; nothing runs backwards from a time before the start.
  const int neqns = genvecs.neqns;
  kel::FArray<double, parameters::maxEqns> x;
  std::string time;
  RestartExtras extras;
  extras.stateline = read_values(unit, stateblock, neqns, x.data(), &time);
  if (neqns >= 1 && x(1) < 0.0) bad_restart("line 2, time " + quoted(time) + " is negative");

  // A file of an earlier version may end here, after the truncation count or after the last
  // step error; any further values belong to another bearing. A file of the present layout
  // holds every block: one that ends early was cut.
  const int nre = brggeom.nre;
  int blocks = 0;  // of an earlier version: 1 the state only, 2 up to the truncation count, 3 all
  if (label_follows(unit, tiltlabel, stateblock, neqns, !current)) {
    extras.tiltline = read_values(unit, tiltblock, 2 * nre, extras.tilts.data());
    label_follows(unit, endlabel, tiltblock, 2 * nre, false);
    extras.endline = read_values(unit, endblock, 4 * nre, extras.ends.data());
    label_follows(unit, centrelabel, endblock, 4 * nre, false);
    extras.centreline = read_values(unit, centreblock, 6, extras.centres.data());
    label_follows(unit, speedlabel, centreblock, 6, false);
    extras.speedline = read_values(unit, speedblock, 3, extras.speeds.data());
    label_follows(unit, trunclabel, speedblock, 3, false);
    extras.truncsteps = truncation_steps(unit);
    blocks = 2;
    if (label_follows(unit, errorlabel, truncblock, 1, !current)) {
      extras.lasterr = last_step_error(unit, extras.errorline);
      blocks = 3;
    }
    extras.present = true;
  } else {
    blocks = 1;
  }
  if (current) {
    label_follows(unit, bearinglabel, Block{"", "", ""}, 0, false);
    const Identity file = identity(unit);
    label_follows(unit, checklabel, Block{"", "", ""}, 0, false);
    check_sum(unit, checksum(istp, currstp, x.data(), extras, file));
    std::vector<std::string_view> f;
    if (!next_fields(unit, f, line))
      bad_restart("the file ends before its last line \"" + std::string(endmark) +
                  "\": it was cut short");
    if (joined(f) != endmark)
      bad_restart("line " + text(fio::line_number(unit)) + " " + quoted(joined(f)) +
                  " is not the last line \"" + endmark + "\"");
    if (next_fields(unit, f, line))
      bad_restart("line " + text(fio::line_number(unit)) + " " + quoted(joined(f)) +
                  " follows the end of the restart file");
    compare_bearings(file);
    extras.signed_file = true;
  } else {
    std::vector<std::string_view> f;
    if (blocks > 1 && next_fields(unit, f, line))
      bad_restart("line " + text(fio::line_number(unit)) + " " + quoted(joined(f)) +
                  " follows the end of the restart file");
    earlier_version_warning(blocks);
  }
  for (int n = 1; n <= neqns; ++n) genvecs.x(n) = x(n);
  genvecs.istp = istp;
  genvecs.currstp = currstp;
  return extras;
}

namespace {

// What a run can reach, in the dimensionless units of the restart file.
struct Reach {
  double width = 0;             // axial position of a body: within the larger race width
  double inner = 0, outer = 0;  // orbit radius of an element: the bore and outside radii
  double shift = 0;             // radial place of a cage or race: within an element diameter
  double rate = 0;              // any speed or angular speed
};

// Rotation angles (spins, orbital angles) grow as the bodies turn: a billion radians are
// 1.6E8 turns, beyond every run, and there double precision still holds the angle to 1E-7.
constexpr double max_angle = 1.0e9;
// Time in units of the time scale (about 1E-4 s in the examples): a billion of them are
// beyond every run, and there double precision still resolves a step of 1E-6.
constexpr double max_time = 1.0e9;
// The error of the last step, per unit of dimensionless time: accepted steps keep it within
// the tolerance (at most 1) or, at the smallest step, somewhat above it.
constexpr double max_step_error = 1.0e30;
// Speeds and angular speeds within ten times the surface speed of a race at the largest
// n x dm the input admits (over the element radius for an angular speed).
constexpr double speed_margin = 10.0;

Reach reach() {
  const auto& g = brggeom;
  const auto& c = constants;
  Reach r;
  r.width = std::max(g.racewidth(1), g.racewidth(2));
  r.inner = 0.5 * g.brgbore;
  r.outer = 0.5 * g.brgod;
  r.shift = g.bredia;
  // n x dm in mm x rpm to a surface speed in m/s, then to the run's units and dimensionless;
  // an angular speed over the element radius, the length scale, has the same bound.
  const double v = speed_margin * c.pi * rec::bounds::max_speed_criterion * 1.0e-3 / 60.0;
  r.rate = rec::length_in_run_units(v) * c.stime / c.slen;
  return r;
}

[[noreturn]] void beyond(const RestartExtras& e, const std::string& where, const std::string& what,
                         double v, const std::string& bound) {
  const std::string head = fmt::x(5) +
                           "Execution terminating due to a value no run can reach in the restart "
                           "file \"" +
                           fmt::trimr(devices.finname) + "\":";
  for (int unit : {devices.output, fio::screen}) {
    fio::write(unit, "");
    fio::write(unit, head);
    fio::write(unit, fmt::x(5) + where + ", " + what + " =" + fmt::es(v, 13, 5) + ":");
    fio::write(unit, fmt::x(5) + bound + ".");
    if (e.signed_file)
      fio::write(unit, fmt::x(5) +
                           "The checksum of the file guards against accidents, not edits: a value "
                           "changed by hand must still be one a run can reach.");
    fio::write(unit, "");
  }
  stop_run(1);
}

// The line of value m (1, 2, ...) of a block whose values begin on line first, five a line.
std::string line_of(const char* block, int first, int m) {
  return std::string(block) + ", line " + text(first + (m - 1) / perline);
}

std::string figure(double v) { return fmt::es(v, 12, 5); }

void within(const RestartExtras& e, const std::string& where, const std::string& what, double v,
            double limit, const std::string& why) {
  if (!(std::fabs(v) <= limit))
    beyond(e, where, what, v, "its magnitude must not exceed" + figure(limit) + " (" + why + ")");
}

void tilt(const RestartExtras& e, const std::string& where, const std::string& what, double v) {
  if (!(std::fabs(v) < 0.5 * constants.pi))
    beyond(e, where, what, v,
           "a tilt lies within a quarter turn," + figure(0.5 * constants.pi) +
               " rad (no bearing holds a body turned so far; there its Euler angles are singular)");
}

void angle(const RestartExtras& e, const std::string& where, const std::string& what, double v) {
  within(e, where, what, v, max_angle, "rad: 1.6E8 turns, beyond every run");
}

void rate(const RestartExtras& e, const std::string& where, const std::string& what, double v,
          const Reach& r) {
  within(e, where, what, v, r.rate,
         "ten times the surface speed of a race at the largest n x dm, 1.0E+07 mm x rpm, in the "
         "file's dimensionless units");
}

// State entry n, at line `where`: a body's position, rates, Euler angles and their rates.
void bound_state_entry(const RestartExtras& e, int n, const Reach& r) {
  const auto& x = genvecs.x;
  const std::string where = line_of("the state", e.stateline, n);
  const std::string what = "x(" + text(n) + "), " + kelto::state_entry(n);
  const double v = x(n);
  if (n == 1) return within(e, where, what, v, max_time, "time scales: beyond every run");
  const int b = statevec::body_of(n), j = statevec::entry_of(n);
  const bool element = b <= brggeom.nre;
  switch (j) {
    case 1:
      return within(e, where, what, v, r.width,
                    "within the bearing: the larger race width, in the file's units");
    case 2:
    case 3:
      if (!element)
        return within(e, where, what, v, r.shift,
                      "within the bearing: the rolling-element diameter, in the file's units");
      if (j == 3) return angle(e, where, what, v);
      if (!(v >= r.inner && v <= r.outer))
        beyond(e, where, what, v,
               "a rolling element orbits within the bearing, between its bore and outside radii," +
                   figure(r.inner) + " and" + figure(r.outer) + " in the file's units");
      return;
    case 7:
      return angle(e, where, what, v);
    case 8:
      return tilt(e, where, what, v);
    case 9:
      // A ball turns freely about every axis; rollers, cage segments and races tilt a little.
      if (element && brggeom.kbrg == 1) return angle(e, where, what, v);
      return tilt(e, where, what, v);
    default:
      return rate(e, where, what, v, r);
  }
}

}  // namespace

void bound_restart_values(const RestartExtras& e) {
  if (hooks::restartbounds) return hooks::restartbounds();
  const Reach r = reach();
  const auto& g = genvecs;
  // Line 1: a continued run takes its next step from the file.
  if (options.kicopt > 0) {
    const double lo = std::min(g.stpmin, g.stpinit), hi = g.stpmax, ts = constants.stime;
    const double slack = 1.0e-9;  // a file of the same input in the other unit system
    if (!(g.currstp >= lo * (1.0 - slack) && g.currstp <= hi * (1.0 + slack)))
      beyond(e, "line 1", "the step size (s)", g.currstp * ts,
             "a continued run takes its step from the file, and record 2 of this input bounds it "
             "to" +
                 figure(lo * ts) + " to" + figure(hi * ts) +
                 " s (a run with other step bounds starts its time anew with kICOpt < 0)");
  }
  for (int n = 1; n <= g.neqns; ++n) bound_state_entry(e, n, r);
  if (!e.present) return;
  const int nre = brggeom.nre;
  for (int i = 1; i <= nre; ++i)
    for (int c = 1; c <= 2; ++c)
      tilt(e, line_of("block ELEMENT TILTS", e.tiltline, 2 * (i - 1) + c),
           "tilt " + text(c) + " of rolling element " + text(i), e.tilts(c, i));
  const double length = std::max(brggeom.brelen, brggeom.bredia);
  for (int i = 1; i <= nre; ++i)
    for (int k = 1; k <= 2; ++k)
      for (int n = 1; n <= 2; ++n)
        within(e, line_of("block LINE CONTACT ENDS", e.endline, 4 * (i - 1) + 2 * (k - 1) + n),
               "end " + text(n) + " of the contact of rolling element " + text(i) + " with race " +
                   text(k),
               e.ends(n, k, i), length,
               "within the roller: its length or diameter, in the file's units");
  for (int k = 1; k <= 2; ++k)
    for (int c = 1; c <= 3; ++c)
      within(e, line_of("block RACE ORBIT CENTRES", e.centreline, 3 * (k - 1) + c),
             "component " + text(c) + " of the orbit centre of race " + text(k), e.centres(c, k),
             c == 1 ? r.width : r.shift,
             c == 1 ? "within the bearing: the larger race width, in the file's units"
                    : "within the bearing: the rolling-element diameter, in the file's units");
  static const char* const spun[3] = {"race 1", "race 2", "the cage"};
  for (int c = 1; c <= 3; ++c)
    rate(e, line_of("block GEOMETRY SPEEDS", e.speedline, c),
         std::string("the speed of ") + spun[c - 1], e.speeds(c), r);
  if (e.errorline > 0 && !(e.lasterr <= max_step_error))
    beyond(e, "block LAST STEP ERROR, line " + text(e.errorline), "the error of the last step",
           e.lasterr,
           "the error of an accepted step lies within the tolerance, at most 1, or a "
           "little above it at the smallest step; beyond" +
               figure(max_step_error) + " no step of a run lies");
}
