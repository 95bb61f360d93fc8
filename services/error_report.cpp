// Error reporter: the error record printed to the report, then cleared or the run ended.
#include "services/error_report.h"

#include <algorithm>

#include "io/file_units.h"
#include "io/format.h"
#include "io/stop.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/options.h"

// Keeps one shared error record and ends the run when output is lost. A raiser starts the record
// through raiseerror or raisesearcherror and its caller adds the texts; kela9 later prints it,
// then either stops the run or clears it. Separately, check_written and close_checked hand a
// nonzero I/O status to write_failure, which does not return.
void report(const std::string& line) { fio::write(devices.output, line); }

void write_failure(const std::string& name, int ios) {
  for (int out : {devices.output, fio::screen}) {
    // A closed report unit is skipped, while the screen gets the message in either case.
    if (out != fio::screen && !fio::is_open(out)) continue;
    fio::write(out, "");
    fio::write(out, fmt::x(5) + "Execution terminating due to a failed write to file " + name);
    fio::write(out, fmt::x(5) + "I/O status = " + fmt::i(ios, 6));
    fio::write(out, "");
  }
  stop_run(1);
}

void check_written(int unit) {
  if (const int ios = fio::flush(unit); ios != 0) write_failure(fio::name_of(unit), ios);
}

void close_checked(int unit) {
  // The name is fetched while the unit is still open, because the message needs it after the
  // close.
  const std::string name = fio::name_of(unit);
  if (const int ios = fio::close(unit); ios != 0) write_failure(name, ios);
}

void kela9() {
  if (errors.ierind == 0) return;
  errors.nreports += 1;
  report("");
  report("");
  report(fmt::x(5) + "Encountered error code: " + fmt::i(errors.ierind, 4) + fmt::x(5) +
         "Supplementary code: " + fmt::i(errors.jerind, 4));
  report("");
  // The count is held to 0..10, so 12 prints ten lines and -1 prints none.
  const int numm = std::min(std::max(errors.numm, 0), 10);
  for (int l = 1; l <= numm; ++l) report(fmt::x(5) + fmt::pad(errors.imess(l), 132));
  if (errors.numi > 0) {
    report("");
    report(fmt::x(5) + fmt::pad(errors.iname, 72));
    std::string line = fmt::x(5);
    for (int l = 1; l <= std::min(errors.numi, 10); ++l) line += fmt::iw(errors.iarray(l), 6);
    report(line);
  }
  if (errors.numr > 0) {
    report("");
    report(fmt::x(5) + fmt::pad(errors.rname, 72));
    std::string line = fmt::x(5);
    for (int l = 1; l <= std::min(errors.numr, 16); ++l) line += fmt::es(errors.rarray(l), 12, 4);
    report(line);
  }
  if (errors.iterminate != 0) {
    report("");
    report(fmt::x(5) + "Execution terminated due to error count.");
    report("");
    report("");
    report("");
    stop_run(1);
  }
  // A zero code makes the next kela9 call return at once; nreports keeps its count.
  errors.ierind = 0;
  errors.jerind = 0;
  // A later raiser that fills only some parts of the record must not have the other parts
  // of this error printed again under its own code.
  errors.numm = 0;
  errors.numi = 0;
  errors.numr = 0;
}

Errors& raiseerror(int code, int jer, int terminate, int numm) {
  auto& e = errors;
  e.ierind = code;
  e.jerind = jer;
  // With -1, a terminate flag set by an earlier raise stays in force.
  if (terminate >= 0) e.iterminate = terminate;
  e.numm = numm;
  e.numi = 0;
  e.numr = 0;
  return e;
}

Errors& raisesearcherror(int code, int ier, int terminate, int numm) {
  // Saved first because raiseerror zeroes numi; iarray itself is not touched, so the old entries
  // print again under the restored count.
  const int counted = errors.numi;
  auto& e = raiseerror(code, ier, terminate, numm);
  e.numi = counted;
  return e;
}

std::string files_to_check() {
  std::string files;
  if (options.kicopt != 0) {
    files = "the restart file \"";
    files += fmt::trimr(devices.finname);
    files += "\" the run started from, and ";
  }
  files += "the input data file";
  return files;
}
