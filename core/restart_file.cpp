// Restart file layout: line 1 two blanks, I6 step, ES23.15 step size; then the state, five
// ES23.15 values a line behind two blanks. Every value carries its exponent. A step number
// of more than six digits widens its field to fit, so the step size moves right.
#include "core/restart_file.h"

#include <algorithm>
#include <string>

#include "core/error_report.h"
#include "io/file_units.h"
#include "io/format.h"
#include "io/numbers.h"
#include "io/stop.h"
#include "state/devices.h"
#include "state/genvecs.h"

namespace {
constexpr int kw = 23;  // width of a real field
constexpr int kd = 15;  // digits after the point

[[noreturn]] void bad_restart(const std::string& what) {
  const std::string head = fmt::x(5) + "Execution terminating due to an unreadable restart file \"" +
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

// The field at pos as the user sees it, blanks trimmed and quoted.
std::string quoted_field(const std::string& line, std::size_t pos, std::size_t len) {
  std::string f = pos < line.size() ? fmt::trimr(line.substr(pos, len)) : std::string();
  const auto first = f.find_first_not_of(' ');
  return "\"" + (first == std::string::npos ? std::string() : f.substr(first)) + "\"";
}
}  // namespace

void write_restart_file() {
  const int unit = devices.final;
  fio::rewind(unit);
  const std::string step = std::to_string(genvecs.istp);
  fio::write(unit, fmt::x(2) + fmt::i(genvecs.istp, std::max(6, int(step.size()))) +
                       fmt::es(genvecs.currstp, kw, kd));
  std::string line;
  for (int n = 1; n <= genvecs.neqns; ++n) {
    if (line.empty()) line = fmt::x(2);
    line += fmt::es(genvecs.x(n), kw, kd);
    if ((n % 5) == 0 || n == genvecs.neqns) {
      fio::write(unit, line);
      line.clear();
    }
  }
  if (const int ios = fio::close(unit); ios != 0) {
    const std::string head = fmt::x(5) + "Execution terminating due to a restart file that could not be written: \"" +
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

void read_restart_file() {
  const int unit = devices.final;
  std::string line;
  if (!fio::read(unit, line)) bad_restart("line 1 (step number and step size) is missing");
  // The step field is columns 3 to 8, or longer when the number written there runs on.
  std::size_t send = line.find_first_not_of(' ', std::min<std::size_t>(2, line.size()));
  send = send == std::string::npos ? line.size() : line.find(' ', send);
  send = std::max<std::size_t>(8, send == std::string::npos ? line.size() : send);
  int istp = 0;
  if (!num::parse_int(line.substr(std::min<std::size_t>(2, line.size()), send - 2), istp))
    bad_restart("line 1, step number " + quoted_field(line, 2, send - 2) + " is not an integer");
  double currstp = 0;
  if (line.size() <= send || !num::parse_real(line.substr(send, kw), currstp))
    bad_restart("line 1, step size " + quoted_field(line, send, kw) + " is not a number");
  const int neqns = genvecs.neqns;
  int n = 0;
  while (n < neqns) {
    if (!fio::read(unit, line))
      bad_restart("the file ends after " + std::to_string(n) + " of the " + std::to_string(neqns) +
                  " state values of this bearing");
    const int lineno = fio::line_number(unit);
    const int expected = std::min(5, neqns - n);
    const std::size_t used = fmt::trimr(line).size();
    if (used > 2 + std::size_t(expected) * kw)
      bad_restart("line " + std::to_string(lineno) + " holds more than the " +
                  std::to_string(neqns) + " state values of this bearing: the file belongs to "
                  "a bearing with other numbers of rolling elements or cage segments");
    for (int k = 0; k < expected; ++k) {
      const std::size_t pos = 2 + std::size_t(k) * kw;
      double v = 0;
      if (pos >= used || !num::parse_real(line.substr(pos, kw), v))
        bad_restart("line " + std::to_string(lineno) + ", state value " + std::to_string(n + 1) +
                    " " + quoted_field(line, pos, kw) + " is not a number");
      genvecs.x(++n) = v;
    }
  }
  if (fio::read(unit, line) && !fmt::trimr(line).empty())
    bad_restart("line " + std::to_string(fio::line_number(unit)) + " holds more than the " +
                std::to_string(neqns) + " state values of this bearing: the file belongs to "
                "a bearing with other numbers of rolling elements or cage segments");
  genvecs.istp = istp;
  genvecs.currstp = currstp;
}
