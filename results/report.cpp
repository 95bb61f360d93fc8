// Results report of the current state: the sections chosen by the report-detail option, the
// user output, one row of the time-step summary, and on the last report the termination
// lines, the averages over the window of stored output steps and the step statistics.
#include <string>

#include "io/farray.h"
#include "io/file_units.h"
#include "io/format.h"
#include "results/report_layout.h"
#include "results/results.h"
#include "services/error_report.h"
#include "services/hooks.h"
#include "services/user_routines.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/options.h"
#include "state/setupb1.h"
#include "state/solutions.h"
#include "state/subx.h"
#include "state/units.h"
#include "state/vecmats.h"

namespace kela3 {
namespace {

using fmt::x;

// Traction results of one element at its race contacts, as the dynamics left them.
using ContactField = kel::FArray<double, parameters::maxRace, parameters::maxRE>;
constexpr int kContactFields = 12;
struct DynamicContacts {
  kel::FArray<double, parameters::maxRace> field[kContactFields];
  kel::FArray<double, 2, parameters::maxRace> repvx, xys;
  kel::FArray<double, parameters::maxGrid, parameters::maxRace> xcoord, conslipdis, contracdis;
  kel::FArray<int, parameters::maxRace> kns, npoints;
  kel::FArray<double, 3> bfors, bmoms;
  kel::FArray<double, 3, 2> rfors, rmoms;
};
DynamicContacts saved;

// Copies the contact results of element i into the saved set (save) or back (restore).
void exchange(int i, bool save) {
  auto& s = solutions;
  auto& v = vecmats;
  auto& b = setupb1;
  auto move = [save](auto& field, auto& copy) {
    if (save)
      copy = field;
    else
      field = copy;
  };
  ContactField* const fields[kContactFields] = {
      &s.repv,         &s.filmtemp, &s.filmthk, &s.filmmodfac, &s.reracemaxslip, &s.reracetrac,
      &s.shearthinfac, &s.rewr,     &s.resv,    &s.contempr,   &s.rollvel,       &s.spintoroll};
  for (int k = 1; k <= parameters::maxRace; ++k) {
    for (int f = 0; f < kContactFields; ++f) move((*fields[f])(k, i), saved.field[f](k));
    move(v.kns(k, i), saved.kns(k));
    move(s.npoints(k, i), saved.npoints(k));
    for (int c = 1; c <= 2; ++c) {
      move(s.repvx(c, k, i), saved.repvx(c, k));
      move(v.xys(c, k, i), saved.xys(c, k));
    }
    for (int n = 1; n <= parameters::maxGrid; ++n) {
      move(s.xcoord(n, k, i), saved.xcoord(n, k));
      move(s.conslipdis(n, k, i), saved.conslipdis(n, k));
      move(s.contracdis(n, k, i), saved.contracdis(n, k));
    }
  }
  for (int c = 1; c <= 3; ++c) {
    move(b.bfors(c, i), saved.bfors(c));
    move(b.bmoms(c, i), saved.bmoms(c));
    for (int r = 1; r <= 2; ++r) {
      move(b.rfors(c, r, i), saved.rfors(c, r));
      move(b.rmoms(c, r, i), saved.rmoms(c, r));
    }
  }
}

// Heading of the time-step summary.
void timestepheading() {
  report("");
  report("");
  Row().x(5).t("4. Time Step Summary").put();
  Row().x(5).rep('-', 20).put();
  report("");
  Row().x(41).rep('.', 21).t("Time Average Parameters").rep('.', 21).put();
  Row()
      .x(3)
      .t("Step")
      .x(7)
      .t("Time Outer Race Inner Race      Power RE Orbital")
      .t(" Cage Omega Cage Whirl       Cage")
      .t(" Average RE")
      .put();
  Row()
      .x(5)
      .t("no")
      .x(11)
      .x(3)
      .t("Rotation")
      .x(3)
      .t("Rotation")
      .x(7)
      .t("Loss")
      .x(2)
      .t("Vel Ratio")
      .x(6)
      .t("Ratio")
      .x(6)
      .t("Ratio")
      .t("  Wear Rate")
      .t("  Excursion")
      .put();
  Row()
      .x(15)
      .t("(s)")
      .x(6)
      .t("(rev)")
      .x(6)
      .t("(rev)")
      .a(units.upower, 10)
      .x(34)
      .a(units.uvolrate, 10)
      .x(7)
      .a(units.ulen, 4)
      .put();
  report("");
}

// One line of the window averages: label, unit field, value.
void averageline(const char* label, const std::string& unit, double value) {
  Row().x(10).pad(label, 43).a(unit, 10).t(" =").es(value, 12, 3).put();
}

// Time averages of the stored periodic variables over the span of the window.
void windowaverages() {
  auto& s = solutions;
  const int kk = s.kstore;
  const double span = s.currtime(kk) - s.currtime(1);
  for (int v = 1; v <= s.mvars; ++v) {
    double area = 0.0;
    for (int j = 1; j < kk; ++j)
      area += (s.pervar(v, j + 1) + s.pervar(v, j)) * (s.currtime(j + 1) - s.currtime(j)) *
              constants.one2;
    // A window without a time span (all its steps at one time) averages to its last value.
    s.apervar(v) = span > 0.0 ? area / span : s.pervar(v, kk);
  }
  s.apervar(1) *= constants.cqv;

  const std::string none = x(10);
  report("");
  report(x(10) + "Average Performance Variables over the last" + fmt::i(kk, 4) + " Steps: ");
  averageline("Average Power Loss", units.upower, s.apervar(1));
  averageline("Churning Fraction", none, s.apervar(2));
  averageline("Rolling Element #1 Orbital Velocity Ratio", none, s.apervar(3));
  averageline("Rolling Element #1 Time-Averaged Wear Rate", units.uvolrate, s.apervar(4));
  averageline("Outer Race Time-Averaged Wear Rate", units.uvolrate, s.apervar(5));
  averageline("Inner Race Time-Averaged Wear Rate", units.uvolrate, s.apervar(6));
  if (s.mvars > 6) {
    averageline("Cage Segment #1 Time-Averaged Wear Rate", units.uvolrate, s.apervar(7));
    averageline("Cage Segment #1 Angular Velocity Ratio", none, s.apervar(8));
    averageline("Cage Segment #1 Whirl Velocity Ratio", none, s.apervar(9));
  }
}

// Termination lines on the report and the screen, then the statistics of the run.
void finalstatistics(int itc) {
  const std::string how = itc == 0 ? "Normal termination: " : "Abnormal termination: ";
  const std::string step = "Last Step Number = " + fmt::i(genvecs.istp, 10);
  const std::string time = "Final Time = " + fmt::es(genvecs.x(1), 12, 4);
  report("");
  report(x(10) + how + step + x(5) + time);
  fio::write(fio::screen, "");
  fio::write(fio::screen, "");
  fio::write(fio::screen, x(2) + how + step);
  fio::write(fio::screen,
             x(2 + int(how.size()) + 6) + time);  // "Final Time = " under "Last Step Number = "
  fio::write(fio::screen, "");
  // A run that printed error reports or warnings says so: its results need their reading.
  if (errors.nreports > 0 || errors.nwarnings > 0) {
    auto count = [](int n, const char* what) {
      return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    std::string what;
    if (errors.nreports > 0) what = count(errors.nreports, "error report");
    if (errors.nreports > 0 && errors.nwarnings > 0) what += " and ";
    if (errors.nwarnings > 0) what += count(errors.nwarnings, "warning");
    fio::write(fio::screen,
               x(2) + "The run wrote " + what + " to " + fmt::trimr(devices.outname) + ".");
    fio::write(fio::screen, "");
  }

  report("");
  report(x(10) + "Statistics of this Run");
  report(x(10) + repeat('-', 22));
  if (solutions.kstore >= 2) windowaverages();
  report("");
  report(x(10) + "Minimum Step Size      = " + fmt::es(genvecs.actminstp, 12, 5));
  report(x(10) + "Maximum Step Size      = " + fmt::es(genvecs.actmaxstp, 12, 5));
  report(x(10) + "Last Step Size         = " + fmt::es(genvecs.actlaststp, 12, 5));
  report(x(10) + "Max Truncation         = " + fmt::es(genvecs.actmaxerr, 12, 5));
  report(x(10) + "Total Derivative Calls = " + fmt::i(genvecs.ndercalls, 12));
}

}  // namespace

void savedynamiccontacts(int i) { exchange(i, true); }
void restoredynamiccontacts(int i) { exchange(i, false); }

void pageheader(bool useroutput) {
  const auto& s = solutions;
  report(constants.ff);
  Row()
      .x(5)
      .t("step")
      .x(10)
      .t("tau")
      .x(12)
      .t("Time")
      .x(7)
      .t("Outer Race Rot  Inner Race Rot")
      .x(5)
      .a(constants.iver, 12)
      .put();
  Row().x(6).t("no").x(27).t("(s)").x(12).t("(rev)").x(11).t("(rev)").put();
  Row line;
  if (useroutput)
    line.x(4).ig(genvecs.istp, 5);
  else
    line.x(3).ig(genvecs.istp, 6);
  for (double value : {genvecs.x(1), s.ctime, s.racerot(1), s.racerot(2)})
    line.x(6).es(value, 10, 3);
  line.x(7).pad(brggeom.runid, 36).put();
  Row equals;
  equals.x(4).t("=====");
  for (int q = 0; q < 4; ++q) equals.x(6).rep('=', 10);
  equals.x(7).rep('=', 36).put();
  report("");
}

void kela3(int& icall, int& jcall, int& ifc, int& itc) {
  if (hooks::kela3) return hooks::kela3(icall, jcall, ifc, itc);
  (void)ifc;  // whether lives were computed does not change the report
  auto& s = solutions;
  const auto& c = constants;
  s.ctime = genvecs.x(1) * c.stime;

  const int kprtopt = options.kprtopt;
  if (kprtopt >= 1) rollelementparameters();
  if (kprtopt >= 0) racecageparameters();
  if (kprtopt >= -1) appliedparameters();

  if (subx.jcm(1) >= 2) {
    pageheader(true);
    report("");
    report("");
    report(x(5) + "Output From Optional Subroutines");
    report(x(5) + repeat('-', 32));
    report("");
    const int mode = subx.icm(1);
    subx.icm(1) = 2;
    kelx1();
    subx.icm(1) = mode;
  }

  // Reports without sections form one table: its heading is repeated only after user output.
  if (kprtopt != -2 || icall == 0 || subx.jcm(1) == 2) timestepheading();
  s.alist(1) = s.ctime;
  s.alist(2) = s.racerot(1);
  s.alist(3) = s.racerot(2);
  s.alist(4) = s.plt * c.cqv;
  s.alist(5) = s.reovt;
  s.alist(6) = s.cavt;
  Row row;
  row.x(1).ig(genvecs.istp, 6);
  for (int v = 1; v <= 6; ++v) row.es(s.alist(v), 11, 3);
  row.values({s.cwvt, s.cwrt, s.avereex * c.slen}).put();

  // A report cut by a full disk stops the run at the output step it was lost at, and before
  // the last report tells the screen the run ended normally.
  check_written(devices.output);
  if (jcall != 1) return;
  finalstatistics(itc);
}

}  // namespace kela3
