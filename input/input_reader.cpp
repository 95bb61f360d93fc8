// Input reader: fixes the numerical constants, opens "DATA.txt" and "PRINT.txt", reads and
// echoes every record in order, sets the degree-of-freedom flags and the scale constants.
#include "input/input_reader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "input/record_reader.h"
#include "io/file_units.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "services/hooks.h"
#include "services/user_protocol.h"
#include "services/user_routines.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/fatiguecons.h"
#include "state/genvecs.h"
#include "state/matprop.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupa4.h"
#include "state/setupa5.h"
#include "state/setupb1.h"
#include "state/setupc2.h"
#include "state/setupd1.h"
#include "state/setupe1.h"
#include "state/setupe2.h"
#include "state/setupf2.h"
#include "state/setupf3.h"
#include "state/setuph1.h"
#include "state/solutions.h"
#include "state/subx.h"
#include "state/tracprop.h"
#include "state/units.h"

namespace kela1 {

namespace {

void screen(const std::string& line) { fio::write(fio::screen, line); }

}  // namespace

void setconstants() {
  Constants& c = constants;
  c.cang = 180.0 / c.pi;
  c.one2 = c.one / c.two;
  c.one3 = c.one / c.three;
  c.one4 = c.one / c.four;
  c.one5 = c.one / c.five;
  c.one6 = c.one / c.six;
  c.one7 = c.one / c.seven;
  c.one8 = c.one / c.eight;
  c.one9 = c.one / c.nine;
  c.one10 = c.one / c.ten;
  c.tpi = 2.0 * c.pi;
  c.s2pi = std::sqrt(2.0 * c.pi);
  c.pi2 = c.pi / 2.0;
  c.tempc = 9.0 / 5.0;
  c.unitymat = {};
  for (int k = 1; k <= 3; ++k) c.unitymat(k, k) = 1.0;
  c.pressc = 1.45037891e-4;
  c.visc = 1.45037891e-4;
  c.denc = 3.61269212944e-5;
  c.spheatc = 2.230373307176302;
  c.thercondc = 0.12489385722222222;
}

namespace {

// First-call flags and fields that a run must start from known values.
void clear_fields() {
  setupa4.kreeqcode = 0;
  setupa4.inita4 = 0;
  setupa5.igridmin = 0;
  setupa5.jgridmin = 0;
  setupa5.mingrid.fill(0);
  setupa5.igridflag = 0;
  setupa5.iheatgensol = 0;
  setupa5.iwarn = 0;
  setupb1.initb1 = 0;
  setupc2.initc2 = 0;
  setupc2.kept = 0;
  setupd1.initd1 = 0;
  setupd1.itracout = 0;
  setupe1.inite1 = 0;
  setupe2.inite2 = 0;
  setupf2.initf2 = 0;
  setupf2.chrnden = 0.0;
  setupf2.chrnvis = 0.0;
  setupf3.initf3 = 0;
  setuph1.inith1 = 0;
  fatiguecons.initf1 = 0;
  solutions.kstore = 0;
  solutions.preheatfluxcoolant = 0.0;
  solutions.betaminenergy.fill(0.0);
  matprop.rem.fill(" ");
  matprop.racem.fill(" ");
  matprop.cagem.fill(" ");
  matprop.hsngm.fill(" ");
  matprop.shftm.fill(" ");
  opcond.racevibamp.fill(0.0);
  opcond.racevibfreq.fill(0.0);
  opcond.raceangaccx.fill(0.0);
  opcond.racespeedamp.fill(0.0);
  opcond.racespeedfreq.fill(0.0);
  opcond.starttime.fill(0.0);
  opcond.endtime.fill(0.0);
}

// Screen lines of a file that cannot be opened; the fifth and sixth lines say why.
[[noreturn]] void open_failure(const std::string& name, const std::string& fifth,
                               const std::string& sixth) {
  const std::string in = fmt::x(5);
  screen("");
  screen(in + "****************");
  screen(in + "Execution terminating in subroutine Kela1");
  screen(in + "File open error for file " + fmt::pad(name, 10));
  screen(in + fifth);
  screen(in + sixth);
  screen(in + "****************");
  screen("");
  stop_run(1);
}

void open_files() {
  errors.jerind = fio::open(devices.input, devices.inname, fio::Status::old);
  if (errors.jerind != 0) {
    // A directory, a FIFO or a device of that name exists, but holds no input records.
    const std::string kind = fio::not_regular(devices.inname, errors.jerind);
    if (!kind.empty())
      open_failure(devices.inname,
                   "The input data file, \"" + fmt::trimr(devices.inname) + "\", " + kind + ".",
                   "The input is read from a regular file in the current run directory.");
    else
      open_failure(devices.inname,
                   "The input data file, " + fmt::pad(devices.inname, 10) + " must exist in the ",
                   "in the current run directory.");
  }
  errors.jerind = fio::open(devices.output, devices.outname, fio::Status::replace);
  if (errors.jerind != 0) {
    const std::string kind = fio::not_regular(devices.outname, errors.jerind);
    open_failure(devices.outname,
                 "The output data file, " + fmt::pad(devices.outname, 10) + " cannot be created.",
                 // A link in its place is left alone: it would have the file it points to
                 // overwritten.
                 errors.jerind == ELOOP
                     ? "It is a symbolic link, which the report is not written through: remove it."
                 : !kind.empty() ? "It " + kind + ": remove it."
                                 : "Please check write permission in the current run directory.");
  }
}

// Degree-of-freedom flags from the degree-of-freedom code and the run mode.
void dof_flags() {
  subx.kracedof.fill(0);
  subx.kredof.fill(0);
  subx.kcagedof.fill(0);
  auto re = [](std::initializer_list<int> l) {
    for (int k : l) subx.kredof(k) = 1;
  };
  auto cage = [](std::initializer_list<int> l) {
    for (int s = 1; s <= 3; ++s)
      for (int k : l) subx.kcagedof(k, s) = 1;
  };
  switch (options.kdof) {
    case 1:
      re({1});
      cage({1});
      break;
    case 2:
      re({1, 5, 6});
      cage({1, 5, 6});
      break;
    case 3:
      re({1});
      break;
    case 4:
      re({1, 5, 6});
      break;
    case 5:
      re({1, 2, 3, 4, 5, 6});
      break;
    default:
      break;
  }
  if (options.mode >= 1) {
    re({1, 2});
    if (brggeom.kbrg > 1) re({5, 6});
  }
}

// Places text at 1-based columns of one line.
struct Line {
  std::string s;
  Line& at(int col, const std::string& text) {
    if (int(s.size()) < col - 1) s.resize(std::size_t(col - 1), ' ');
    s.resize(std::size_t(col - 1));
    s += text;
    return *this;
  }
};

// Integers as given (codes and counts) are written whole when wider than their field.
void scale_table() {
  auto e = [](double v) { return fmt::es(v, 13, 5); };
  report("");
  report("");
  report(fmt::x(5) + "SCALE FACTORS AND OUTPUT CONTROLS");
  report(fmt::x(5) + std::string(33, '-'));
  report("");
  report(Line{}
             .at(15, "......SCALE FACTORS.......")
             .at(54, "......STEP SIZE INFO......")
             .at(93, "NO OF STEPS " + fmt::iw(genvecs.maxstps, 6))
             .s);
  report(Line{}
             .at(15, "LENGTH")
             .at(24, fmt::pad(units.ulen, 4) + e(constants.slen))
             .at(54, "MINIMUM")
             .at(67, e(genvecs.stpmin))
             .at(93, "DATA CONTROL  " + fmt::iw(options.kprtopt, 4) + fmt::iw(options.kprtfreq, 6))
             .s);
  report(Line{}
             .at(15, "LOAD")
             .at(22, fmt::pad(units.uforce, 6) + e(constants.sforce))
             .at(54, "MAXIMUM")
             .at(67, e(genvecs.stpmax))
             .at(93, "AUTO PLOTS")
             .at(107, fmt::iw(options.kpltelemind(1), 4) + fmt::iw(options.kpltelemind(2), 6) +
                          fmt::iw(options.kpltelemind(3), 6))
             .s);
  report(Line{}
             .at(15, "TIME")
             .at(25, "(S)" + e(constants.stime))
             .at(54, "INITIAL")
             .at(67, e(genvecs.stpinit))
             .at(107, fmt::iw(options.kpltelemind(4), 4) + fmt::iw(options.kpltelemind(5), 6) +
                          fmt::iw(options.kpltelemind(6), 6))
             .s);
  report(Line{}
             .at(54, "ERROR LIMIT  " + e(genvecs.tol))
             .at(93, "INT METHOD")
             .at(107, fmt::iw(genvecs.intmet, 4))
             .s);
}

void base_scales() {
  Constants& c = constants;
  c.slen = c.one2 * brggeom.bredia;
  // The largest load the run carries: one along a held direction that nothing in the run
  // carries leaves the run, its scales included, as without it.
  c.sforce = 0.0;
  for (int j = 1; j <= 3; ++j)
    if (carriedload(j)) c.sforce = std::max(c.sforce, std::fabs(opcond.appload(j)));
  // No load, or loads far below the default (a thousandth of it): the default scale. A load
  // scale of 1e-30 N made every contact force of the dimensionless system 1e30 and the time
  // scale 1e15 s, and the state overflowed; a bearing this lightly loaded is carried in the
  // units of an unloaded one.
  const double unloaded = options.kunit == 1 ? 444.82216 : 100.0;
  if (!(c.sforce >= 1.0e-3 * unloaded)) c.sforce = unloaded;
  c.stime = std::sqrt(brggeom.bremass * c.slen / (c.sforce * c.ag(options.kunit)));
}

// Every quantity of the run is made dimensionless by these scales: one that overflowed (loads
// near the limit of double precision) would turn every result into infinity or NaN.
void scales_finite() {
  const Constants& c = constants;
  const struct {
    const char* name;
    double v;
  } scale[] = {{"length", c.slen},       {"load", c.sforce},
               {"time", c.stime},        {"angular velocity", c.cangvel},
               {"velocity", c.cvel},     {"angular acceleration", c.cangacc},
               {"acceleration", c.cacc}, {"stiffness", c.cstiff},
               {"power", c.cqv},         {"moment", c.cmom},
               {"pressure", c.cpres}};
  for (const auto& s : scale) {
    if (std::isfinite(s.v) && s.v > 0.0) continue;
    const std::string in = fmt::x(5);
    for (const std::string& l :
         {std::string(),
          in + "Execution terminating in Kela1 due to a scale factor that is not a positive finite "
               "number",
          in + "The " + s.name + " scale = " + fmt::es(s.v, 12, 5) + ", from the length scale" +
              fmt::es(c.slen, 12, 5) + units.ulen + ", the load scale" + fmt::es(c.sforce, 12, 5) +
              " " +
              units.uforce.substr(
                  std::min(units.uforce.find_first_not_of(' '), units.uforce.size())) +
              " and the time scale" + fmt::es(c.stime, 12, 5) + " (s)",
          in + "The load scale is the largest applied load of the load record, the length scale "
               "half the",
          in + "rolling-element diameter and the time scale follows from the rolling-element mass: "
               "each must be",
          in + "a positive number that double precision can hold.", std::string()}) {
      report(l);
      screen(l);
    }
    stop_run(1);
  }
}

void derived_scale_factors() {
  Constants& c = constants;
  c.cangvel = 30.0 / (c.pi * c.stime);
  c.cvel = c.slen / c.stime;
  c.cangacc = c.cangvel / c.stime;
  c.cacc = c.slen / (c.stime * c.stime);
  c.cstiff = c.sforce / c.slen;
  c.cqv = c.sforce * c.slen / c.stime;
  c.cmom = c.sforce * c.slen;
  c.cpres = c.sforce / (c.slen * c.slen);
  scales_finite();
}

}  // namespace

void setscales() {
  base_scales();
  derived_scale_factors();
}

void kela1() {
  if (hooks::kela1) return hooks::kela1();
  setconstants();
  clear_fields();
  open_files();
  report(constants.ff);
  report("");
  report("   Listing of input data records");
  report("   " + std::string(29, '-'));
  report("");
  report("");
  inputopts();
  setunits();
  inputreracegeom();
  if (brggeom.ncseg > 0) inputcagegeom();
  inputmatprop();
  inputopcond();
  inputtracprop();
  rec::Record("gravity record").r(opcond.gravityvec.data(), 3).end(rec::Layout::E8);
  for (int k = 1; k <= 3; ++k)
    rec::acceleration("gravity record", "gravityVec" + rec::subscript(k), opcond.gravityvec(k));
  geomimp();
  dof_flags();
  userroutines::inquiry();
  setdefaults();
  printinput();
  base_scales();
  scale_table();
  derived_scale_factors();
  // The churning densities enter the drag as masses: divided by the unit system's g_c.
  setupf2.denratio /= constants.ag(options.kunit);
  setupf2.chrnden /= constants.ag(options.kunit);
  checkdata();
}

}  // namespace kela1
