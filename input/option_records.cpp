// Option records of the input: run control, step sizes, race constraints, file names, run
// identification, bearing counts and codes, model and material codes, variations, thermal options.
#include <algorithm>
#include <vector>

#include "input/input_reader.h"
#include "input/record_reader.h"
#include "io/file_units.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "state/brggeom.h"
#include "state/devices.h"
#include "state/genvecs.h"
#include "state/options.h"
#include "state/setupa4.h"

namespace kela1 {
namespace {

using rec::Layout;
using rec::Record;

// Stop on a count or code outside the range the records can hold.
void check_range(const std::string& record, const std::string& name, int value, int lo, int hi,
                 const std::string& what) {
  if (value >= lo && value <= hi) return;
  rec::bad_value(record, name + " = " + std::to_string(value) + ": " + what + " must be " +
                             std::to_string(lo) + " to " + std::to_string(hi));
}

// Stop on a flag that is neither 0 nor 1.
void check_flag(const std::string& record, const std::string& name, int value,
                const std::string& what) {
  if (value == 0 || value == 1) return;
  rec::bad_value(record, name + " = " + std::to_string(value) + ": " + what + " must be 0 or 1");
}

// Stop on a count or interval below zero.
void check_nonnegative(const std::string& record, const std::string& name, int value,
                       const std::string& what) {
  if (value >= 0) return;
  rec::bad_value(record,
                 name + " = " + std::to_string(value) + ": " + what + " cannot be negative");
}

constexpr long long kMaxCount = 2147483647;  // the largest step count the run's counters hold

void run_control_codes() {
  const Options& o = options;
  const std::string r = "record 1";
  check_nonnegative(r, "kTherm", o.ktherm, "the thermal option");
  // The integrator steps of the run, nStps in each output step, must stay countable.
  const long long substeps = (long long)std::max(o.nstps, 1) * std::max(genvecs.maxstps, 1);
  if (substeps > kMaxCount)
    rec::bad_value(r, "nStps = " + std::to_string(o.nstps) +
                          ": the sub-steps of the run, nStps times maxStps = " +
                          std::to_string(genvecs.maxstps) + ", must not exceed " +
                          std::to_string(kMaxCount));
}

// The names of the file-name record are used as they stand, in the run directory: each must
// be a plain file name (not empty, no directory part, not "." or ".."), none may name the
// input or the report, and no two the same file.
void check_file_names() {
  const std::string record = "file-name record";
  std::string names[10];
  std::string roles[10];
  names[0] = fmt::trimr(devices.finname);
  roles[0] = "the restart file";
  for (int k = 1; k <= 9; ++k) {
    names[k] = fmt::trimr(devices.pltnames(k));
    roles[k] = "data file " + std::to_string(k) + " (default SOL" + std::to_string(k) + ")";
  }
  for (int k = 0; k < 10; ++k) {
    const std::string head = "Value number " + std::to_string(k + 1) + ", \"" + names[k] +
                             "\", the name of " + roles[k];
    if (names[k].empty()) rec::bad_value(record, head + ": a file name cannot be empty");
    if (names[k].find('/') != std::string::npos || names[k] == "." || names[k] == "..")
      rec::bad_value(
          record,
          head + ": a file name must name a file of the run directory, without a directory part");
    for (const std::string& own : {fmt::trimr(devices.inname), fmt::trimr(devices.outname)})
      if (names[k] == own)
        rec::bad_value(record, head + ": that name is the run's " +
                                   (own == fmt::trimr(devices.inname) ? "input file" : "report"));
    for (int m = 0; m < k; ++m)
      if (names[k] == names[m])
        rec::bad_value(record,
                       head + ": value number " + std::to_string(m + 1) + " names the same file");
    // The restart file is written to a temporary that then replaces it: a data file of that
    // name would be lost at the end of the run.
    if (k > 0 && names[k] == fio::temp_name(names[0]))
      rec::bad_value(record, head + ": that name is the temporary file of the restart file \"" +
                                 names[0] + "\" (value number 1), which replaces it at the end");
  }
}

// Output files are created in the run directory and never written through a symbolic link,
// which would overwrite the file it points to (and, for the restart file's temporary, leave
// the restart file itself a link elsewhere): a link in the place of one the run writes (the
// restart file's temporary, data files 7 and 9, the graphics file when selected and the body
// files in use) stops the run.
void check_output_links() {
  struct Output {
    std::string name, role;
  };
  std::vector<Output> outputs;
  const std::string fin = fmt::trimr(devices.finname);
  outputs.push_back(
      {fio::temp_name(fin), "the temporary file of the restart file \"" + fin + "\""});
  for (int k = 1; k <= 9; ++k)
    if (k == 7 || k == 9 || (k == 8 && options.kvgraf != 0) || k <= options.knumpltelem)
      outputs.push_back({fmt::trimr(devices.pltnames(k)), "data file " + std::to_string(k)});
  for (const Output& out : outputs) {
    if (!fio::is_link(out.name)) continue;
    const std::string in = fmt::x(5);
    for (int unit : {devices.output, fio::screen}) {
      fio::write(unit, "");
      fio::write(unit,
                 in + "Execution terminating in Kela1 due to a symbolic link in the run directory");
      fio::write(unit, in + "\"" + out.name + "\", " + out.role + ", is a symbolic link.");
      fio::write(unit, in + "Output files are not written through links, which would overwrite "
                            "the file linked to.");
      fio::write(unit,
                 in + "Remove the link, or name another file on the file-name record, and rerun.");
      fio::write(unit, "");
    }
    stop_run(1);
  }
}

void invalid_bearing_type() {
  report("");
  report("");
  report(fmt::x(5) + "Execution terminating in Kela1 ");
  report("");
  report("");
  report(fmt::x(5) + "Invalid bearing type encountered..  brgType = " + fmt::iw(brggeom.kbrg, 2));
  report(rec::read_as(
      "kBrg", 2, "record 3.2",
      ": 1 ball, 2 cylindrical, 3 spherical, 4 tapered, 5 spherical tapered roller bearing"));
  report("");
  report("");
  report("");
  stop_run(1);
}

}  // namespace

void inputopts() {
  Options& o = options;
  Record("record 1")
      .i(o.mode)
      .i(o.kdcr)
      .i(o.kdof)
      .i(o.kicopt)
      .i(kfilenames)
      .i(o.kprtopt)
      .i(o.kprtfreq)
      .i(o.kpltfreq)
      .i(o.kvgraf)
      .i(o.klifefreq)
      .i(o.ktherm)
      .i(genvecs.maxstps)
      .i(o.nstps)
      .i(genvecs.intmet)
      .end(Layout::I6);
  run_control_codes();
  if (o.kprtfreq < 1) o.kprtfreq = 1;
  if (o.kpltfreq < 1) o.kpltfreq = 1;
  if (o.klifefreq < 1) o.klifefreq = 1;
  o.modeth = o.ktherm > 1 ? 1 : 2;

  Record("record 2")
      .r(genvecs.stpinit)
      .r(genvecs.stpmin)
      .r(genvecs.stpmax)
      .r(genvecs.ftime)
      .r(genvecs.tol)
      .r(genvecs.qfac)
      .end(Layout::E8);
  if (genvecs.tol <= 0.0) genvecs.tol = 9.999999747378752e-05;  // 1.0e-4 in single precision
  // The tolerance is the error allowed in a step relative to the state: at 1 (all of it) the
  // step control accepts any step, far beyond it the state was no number after one step.
  if (!(genvecs.tol <= 1.0))
    rec::bad_value("record 2", "tol = " + fmt::es(genvecs.tol, 12, 5) +
                                   ": an error tolerance above 1 controls no step; it must not "
                                   "exceed 1.0 (0 takes 1.0E-04)");
  // Time runs forward from the first step on.
  if (!(genvecs.stpinit > 0.0))
    rec::bad_value("record 2", "stpInit = " + fmt::es(genvecs.stpinit, 12, 5) +
                                   ": the initial step must be positive");
  // A zero or negative smallest step, or a largest step below it, would make the step-size
  // control divide by zero or never accept a step.
  if (!(genvecs.stpmin > 0.0) || !(genvecs.stpmax >= genvecs.stpmin))
    rec::bad_value("record 2",
                   "stpMin = " + fmt::es(genvecs.stpmin, 12, 5) +
                       ", stpMax = " + fmt::es(genvecs.stpmax, 12, 5) +
                       ": the smallest step must be positive and the largest step not below it");
  // The step control never takes a step above the largest one.
  if (!(genvecs.stpinit <= genvecs.stpmax))
    rec::bad_value("record 2", "stpInit = " + fmt::es(genvecs.stpinit, 12, 5) +
                                   ": the initial step must not exceed the largest step, stpMax =" +
                                   fmt::es(genvecs.stpmax, 12, 5));

  o.kfd.fill(1);
  o.kmd.fill(1);
  if (o.kdcr > 0) {
    Record("constraint record").i(o.kfd.data(), 6).i(o.kmd.data(), 6).end(Layout::I6);
    for (int k = 1; k <= 6; ++k) {
      check_flag("constraint record", "kFD(" + std::to_string(k) + ")", o.kfd(k),
                 "a race constraint flag");
      check_flag("constraint record", "kMD(" + std::to_string(k) + ")", o.kmd(k),
                 "a race constraint flag");
    }
  }

  if (kfilenames > 0) {
    Record r("file-name record");
    r.t(devices.finname, 10);
    for (int k = 1; k <= 9; ++k) r.t(devices.pltnames(k), 10);
    r.end(Layout::A12);
    check_file_names();
  }

  Record("run identification").t(brggeom.runid, 36).end(Layout::A36);

  Record("record 3.2")
      .i(o.kunit)
      .i(brggeom.kbrg)
      .i(brggeom.nre)
      .i(brggeom.ncseg)
      .i(o.kraceflex)
      .i(o.kregeoimp)
      .i(o.kracegeoimp.data(), 2)
      .i(brggeom.kflngind.data(), 4)
      .end(Layout::I4);
  if (brggeom.kbrg == 1) brggeom.kflngind.fill(0);
  o.kraceflex = 0;
  o.kracegeoimp(3) = o.kracegeoimp(1);
  o.kracegeoimp(4) = o.kracegeoimp(2);
  if (brggeom.kbrg < 1 || brggeom.kbrg > 5) invalid_bearing_type();
  check_range("record 3.2", "nRE", brggeom.nre, 1, 40, "the number of rolling elements");
  check_range("record 3.2", "nCSeg", brggeom.ncseg, 0, 3, "the number of cage segments");
  // A ball bearing's flange indicators are cleared above: it has no flanges.
  for (int k = 1; k <= 4; ++k)
    check_flag("record 3.2", "kFlngInd(" + std::to_string(k) + ")", brggeom.kflngind.data()[k - 1],
               "a flange indicator");

  Record("record 3.3")
      .i(o.kfs.data(), 5)
      .i(setupa4.kangvel)
      .i(o.kstif)
      .i(o.kchrn)
      .i(o.kremat)
      .i(o.kracemat.data(), 2)
      .i(o.khsngmat)
      .i(o.kshftmat)
      .i(o.klifecons)
      .end(Layout::I4);
  for (int k = 1; k <= 5; ++k)
    check_flag("record 3.3", "kFS(" + std::to_string(k) + ")", o.kfs(k),
               "a quasi-static constraint flag");
  check_flag("record 3.3", "kLifeCons", o.klifecons, "the life-constant flag");
  if (brggeom.kbrg != 1) setupa4.kangvel = 1;

  Record("variation record")
      .i(o.kvarload)
      .i(o.kvarspeed)
      .i(o.krotframe)
      .i(o.kreip)
      .i(o.kraceip.data(), 2)
      .i(o.knumpltelem)
      .i(o.kpltelemind.data(), 6)
      .end(Layout::I4);
  check_range("variation record", "kNumPltElem", o.knumpltelem, 0, 6,
              "the number of body plot files");
  const int bodies = brggeom.nre + brggeom.ncseg + 2;
  for (int k = 1; k <= o.knumpltelem; ++k)
    check_range("variation record", "kPltElemInd(" + std::to_string(k) + ")", o.kpltelemind(k), 1,
                bodies, "the body of a plot file");
  check_output_links();

  if (o.ktherm > 0)
    Record("record 2.4")
        .i(o.kcoolant)
        .i(o.kbasetemp)
        .i(o.khtc)
        .i(o.kgeomod)
        .i(o.kmatpropmod)
        .end(Layout::I6);
}

}  // namespace kela1
