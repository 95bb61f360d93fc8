// Restart file layout: line 1 two blanks, I6 step, ES24.16 step size; then the state, five
// ES24.16 values a line behind two blanks; then four blocks in the same form, each after its
// label line: "  ELEMENT TILTS", the two tilts of every element; "  LINE CONTACT ENDS", the
// two ends of the loaded zone of every element's contacts with races 1 and 2; "  RACE ORBIT
// CENTRES", the orbit centres of races 1 and 2; "  GEOMETRY SPEEDS", the spins of races 1, 2
// and the cage at which the operating geometry was set; "  TRUNCATION LIMIT STEPS" with an I6
// count of the last steps in a row accepted at the smallest step above the tolerance; and
// "  LAST STEP ERROR" with the error estimate of the last step, from which the step control
// goes on (a file without it continues as after a first step). Every value carries its
// exponent and the 17 significant digits that bring a double back unchanged. A step number of
// more than six digits widens its field to fit, so the step size moves right. The reader takes
// the values as blank-separated numbers wherever they stand on their line, so files written
// with 16 digits in fields of 23 read as well.
#include "core/restart_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/integrators.h"
#include "io/file_units.h"
#include "io/format.h"
#include "io/numbers.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "state/brggeom.h"
#include "state/devices.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupc2.h"
#include "state/solutions.h"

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
         s == trunclabel || s == errorlabel;
}

// Reads the n values of block b into v(1..n); first, when not null, receives the first value
// as it stands in the file.
void read_values(int unit, const Block& b, int n, double* v, std::string* first = nullptr) {
  std::string line;
  int got = 0;
  while (got < n) {
    if (!fio::read(unit, line))
      bad_restart("the file ends after " + text(got) + " of the " + text(n) + " " + b.many +
                  " of this bearing");
    const int lineno = fio::line_number(unit);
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
}

// The next line that is not blank, split into fields; false at the end of the file.
bool next_fields(int unit, std::vector<std::string_view>& f, std::string& line) {
  while (fio::read(unit, line)) {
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

// The count of the truncation-limit block: the steps in a row at the smallest step with the
// error above the tolerance, fewer than the count that ends a run.
int truncation_steps(int unit) {
  std::string line;
  if (!fio::read(unit, line))
    bad_restart("the file ends before the count of truncation limit steps");
  const auto f = fields(line);
  const std::string where = "line " + text(fio::line_number(unit));
  if (f.size() != 1)
    bad_restart(where + " holds " + values(long(f.size())) + ", not 1 (truncation limit steps)");
  int n = 0;
  if (!num::parse_int(f[0], n) || n < 0 || n >= genvecs.mtruncstps)
    bad_restart(where + ", truncation limit steps " + quoted(f[0]) + " is not a count from 0 to " +
                text(genvecs.mtruncstps - 1));
  return n;
}

// The error estimate of the last step: a finite number of at least 0.
double last_step_error(int unit) {
  std::string line;
  if (!fio::read(unit, line)) bad_restart("the file ends before the last step error");
  const auto f = fields(line);
  const std::string where = "line " + text(fio::line_number(unit));
  if (f.size() != 1)
    bad_restart(where + " holds " + values(long(f.size())) + ", not 1 (last step error)");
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
  fio::rewind(unit);
  const std::string step = std::to_string(genvecs.istp);
  fio::write(unit, fmt::x(2) + fmt::i(genvecs.istp, std::max(6, int(step.size()))) +
                       fmt::es(next_step(), kw, kd));
  write_values(unit, genvecs.x.data(), genvecs.neqns);
  fio::write(unit, fmt::x(2) + tiltlabel);
  write_values(unit, opcond.remis.data(), 2 * brggeom.nre);
  fio::write(unit, fmt::x(2) + endlabel);
  // Races 1 and 2 of every element, in the order the reader's (end, race, element) array
  // holds them.
  RestartExtras ends;
  for (int i = 1; i <= brggeom.nre; ++i)
    for (int k = 1; k <= 2; ++k)
      for (int e = 1; e <= 2; ++e) ends.ends(e, k, i) = solutions.conlmts(e, k, i);
  write_values(unit, ends.ends.data(), 4 * brggeom.nre);
  fio::write(unit, fmt::x(2) + centrelabel);
  write_values(unit, opcond.statpos.data(), 6);
  fio::write(unit, fmt::x(2) + speedlabel);
  write_values(unit, setupc2.speeds.data(), 3);
  fio::write(unit, fmt::x(2) + trunclabel);
  fio::write(unit, fmt::x(2) + fmt::i(genvecs.kstpcnt, 6));
  fio::write(unit, fmt::x(2) + errorlabel);
  write_values(unit, &genvecs.currmaxerr, 1);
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
  if (!fio::read(unit, line)) bad_restart("line 1 (step number and step size) is missing");
  const auto f1 = fields(line);
  if (f1.size() != 2)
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
  read_values(unit, stateblock, neqns, x.data(), &time);
  if (neqns >= 1 && x(1) < 0.0) bad_restart("line 2, time " + quoted(time) + " is negative");

  // A file of an earlier version ends here; any further values belong to another bearing.
  RestartExtras extras;
  const int nre = brggeom.nre;
  if (label_follows(unit, tiltlabel, stateblock, neqns, true)) {
    read_values(unit, tiltblock, 2 * nre, extras.tilts.data());
    label_follows(unit, endlabel, tiltblock, 2 * nre, false);
    read_values(unit, endblock, 4 * nre, extras.ends.data());
    label_follows(unit, centrelabel, endblock, 4 * nre, false);
    read_values(unit, centreblock, 6, extras.centres.data());
    label_follows(unit, speedlabel, centreblock, 6, false);
    read_values(unit, speedblock, 3, extras.speeds.data());
    label_follows(unit, trunclabel, speedblock, 3, false);
    extras.truncsteps = truncation_steps(unit);
    // Files written before the step control took the error of the step before end here.
    if (label_follows(unit, errorlabel, truncblock, 1, true))
      extras.lasterr = last_step_error(unit);
    std::vector<std::string_view> f;
    if (next_fields(unit, f, line))
      bad_restart("line " + text(fio::line_number(unit)) + " " + quoted(joined(f)) +
                  " follows the end of the restart file");
    extras.present = true;
  }
  for (int n = 1; n <= neqns; ++n) genvecs.x(n) = x(n);
  genvecs.istp = istp;
  genvecs.currstp = currstp;
  return extras;
}
