// Model set-up after input: derived material constants, scaling, element, race, flange and
// cage geometry, operating geometry, grid and equation count, no-load state, split races, symmetry.
#include "input/setup.h"

#include <cmath>
#include <string>

#include "input/input.h"
#include "input/materials.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "services/hooks.h"
#include "services/user_protocol.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/genvecs.h"
#include "state/matprop.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/parameters.h"
#include "state/revecs.h"
#include "state/setupa4.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/subx.h"
#include "state/tracprop.h"
#include "state/units.h"
#include "state/vecmats.h"

namespace kela2 {

bool infinite_radius(double r) { return r >= constants.crnlmt; }

void geometry_stop(const char* where, const std::string& what, double value) {
  report("");
  report("     Execution terminating in " + std::string(where));
  report("     Input geometry is impossible: " + what + " = " + fmt::es(value, 13, 5));
  report("     Please check input data file.");
  report("");
  stop_run(1);
}

double checked_sqrt(double v, const char* where, const char* what) {
  if (!(v >= 0.0)) geometry_stop(where, what, v);
  return std::sqrt(v);
}

double checked_asin(double v, const char* where, const char* what) {
  if (!(v >= -1.0 && v <= 1.0)) geometry_stop(where, what, v);
  return std::asin(v);
}

void otherparam() {
  // Line-contact grid: the 4-point Gauss-Legendre rule on [-1,-0.5], [-0.5,0.5], [0.5,1].
  static const double xg[4] = {-0.861136311594053, -0.339981043584856, 0.339981043584856,
                               0.861136311594053};
  static const double wg[4] = {0.347854845137454, 0.652145154862546, 0.652145154862546,
                               0.347854845137454};
  static const double ends[4] = {-1.0, -0.5, 0.5, 1.0};
  for (int m = 1; m <= 3; ++m) {
    const double a = ends[m - 1], b = ends[m], h = (b - a) / 2.0, cm = (b + a) / 2.0;
    for (int q = 1; q <= 4; ++q) {
      revecs.xgl(4 * (m - 1) + q) = cm + h * xg[q - 1];
      revecs.wgl(4 * (m - 1) + q) = h * wg[q - 1];
    }
  }
  revecs.ngrid = 12;
  revecs.ngm = revecs.ngrid + 1;
  if (revecs.ngm > parameters::maxGrid) {
    report("");
    report("");
    report("     Execution terminating in Kela2-OtherParam");
    report("");
    report("     Number of grids encountered     = " + fmt::i(revecs.ngm, 4));
    report("");
    report("     Max permissible number of grids = " + fmt::i(parameters::maxGrid, 4));
    report("");
    report("");
    stop_run(1);
  }

  // Equation count and run statistics.
  genvecs.neqns = statevec::count();
  genvecs.ndercalls = 0;
  genvecs.actmaxerr = 0.0;
  genvecs.actminstp = 1.0e8;
  genvecs.actmaxstp = -1.0e8;

  // User routines: initialise the active ones once, then leave all in run mode.
  subx.raceacc.fill(0.0);
  subx.raceinitvel.fill(0.0);
  for (int k = 1; k <= 2; ++k)
    for (int m = 1; m <= 3; ++m) subx.raceinitangvel(m, k) = vecmats.raceangvel(m, k);
  userroutines::initialise();
}

namespace {

// Slot j = k + 2 becomes the second groove half of the shimmed race k.
void split_race(int k) {
  const int j = k + 2;
  auto& g = brggeom;
  auto& f = fatiguecons;
  revecs.krace(j) = 1;
  g.nrace = 4;
  revecs.baseang(j) = revecs.baseang(k);
  for (int i = 1; i <= parameters::maxRE; ++i) g.reprrad(j, i) = g.reprrad(k, i);
  g.racecurcen(1, j) = -g.racecurcen(1, k);
  g.racecurcen(2, j) = g.racecurcen(2, k);
  g.racecurrad(j) = g.racecurrad(k);
  g.racecur(j) = g.racecur(k);
  g.racerad(1, j) = g.racerad(1, k);
  g.racerad(2, j) = g.racerad(2, k);
  auto& v = vecmats;
  for (int m = 1; m <= 3; ++m) {
    v.racegc(m, j) = v.racegc(m, k);
    v.raceangvel(m, j) = v.raceangvel(m, k);
    for (int n = 1; n <= 3; ++n) {
      v.inerttorace(m, n, j) = v.inerttorace(m, n, k);
      for (int i = 1; i <= parameters::maxRE; ++i)
        v.racetoiaz(m, n, j, i) = v.racetoiaz(m, n, k, i);
    }
  }
  constants.ererace(j) = constants.ererace(k);
  constants.qmrerace(j) = constants.qmrerace(k);
  constants.rock(j) = constants.rock(k);
  opcond.racetemp(j) = opcond.racetemp(k);
  for (int m = 1; m <= 5; ++m) tracprop.reracecoeff(m, j) = tracprop.reracecoeff(m, k);
  tracprop.reracefilm(j) = tracprop.reracefilm(k);
  matprop.reracedmpg(j) = matprop.reracedmpg(k);
#define KEL_COPY(x) f.x(j) = f.x(k)
  KEL_COPY(resstress);
  KEL_COPY(fcon);
  KEL_COPY(qexp);
  KEL_COPY(qexpinv);
  KEL_COPY(fco);
  KEL_COPY(wbdis);
  KEL_COPY(wbdisinv);
  KEL_COPY(ellp);
  KEL_COPY(fconlp);
  KEL_COPY(fclp);
  KEL_COPY(shearexplp);
  KEL_COPY(qexplp);
  KEL_COPY(depthexplp);
  KEL_COPY(g1explp);
  KEL_COPY(g2explp);
  KEL_COPY(g3explp);
  KEL_COPY(gexplp);
  KEL_COPY(pexplp);
  KEL_COPY(uexplp);
  KEL_COPY(ckapaptlp);
  KEL_COPY(ckapalnlp);
  KEL_COPY(fconsm);
  KEL_COPY(elsm);
  KEL_COPY(fcsm);
  KEL_COPY(shearexpsm);
  KEL_COPY(qexpsm);
  KEL_COPY(g1expsm);
  KEL_COPY(g2expsm);
  KEL_COPY(g3expsm);
  KEL_COPY(gexpsm);
  KEL_COPY(pexpsm);
  KEL_COPY(uexpsm);
  KEL_COPY(ckapaptsm);
  KEL_COPY(ckapalnsm);
  KEL_COPY(taursm);
  KEL_COPY(tauhsm);
  KEL_COPY(fconih);
  KEL_COPY(elih);
  KEL_COPY(fcih);
  KEL_COPY(shearexpih);
  KEL_COPY(qexpih);
  KEL_COPY(g1expih);
  KEL_COPY(g2expih);
  KEL_COPY(g3expih);
  KEL_COPY(gexpih);
  KEL_COPY(pexpih);
  KEL_COPY(uexpih);
  KEL_COPY(ckapaptih);
  KEL_COPY(ckapalnih);
  KEL_COPY(taurih);
  KEL_COPY(iracerot);
  KEL_COPY(facmat);
  KEL_COPY(shearlmt);
  KEL_COPY(rmsaspht);
  KEL_COPY(sigtheta);
  KEL_COPY(asptrac);
  KEL_COPY(facproc);
  KEL_COPY(faccont);
#undef KEL_COPY
}

// Independent elements of the quasi-static problem and their weights in the race sums.
void symmetry() {
  auto& a = setupa4;
  const int nre = brggeom.nre;
  a.ib = nre;
  a.sx.fill(1.0);
  a.njb.fill(0);
  if (options.kicopt != 0) return;
  const auto& o = opcond;
  const auto& kfs = options.kfs;
  const bool usable = subx.ksymetry == 0 && options.kregeoimp == 0 && options.kcagepocimp == 0 &&
                      options.kracegeoimp(1) == 0 && options.kracegeoimp(2) == 0 && kfs(2) != 0 &&
                      o.appdisp(2) == 0.0 && o.appmis(2, 1) == 0.0 && o.appmis(2, 2) == 0.0 &&
                      kfs(5) != 0 && subx.jcm(6) == 0;
  if (!usable) return;
  // One element stands for all only with the race's tilt about y held as well: the elements'
  // tilting moments about y cancel round the bearing, which one element's moment times their
  // number cannot show, and a free tilt would be driven by it.
  if (o.appmis(1, 1) == 0.0 && o.appmis(1, 2) == 0.0 && kfs(3) != 0 && o.appdisp(3) == 0.0 &&
      kfs(4) != 0) {
    a.ib = 1;
    a.sx(1) = nre;
    for (int i = 2; i <= nre; ++i) a.njb(i) = 1;
    return;
  }
  a.ib = (nre + 2) / 2;
  for (int j = nre - a.ib + 2; j <= nre; ++j) a.njb(j) = nre + 2 - j;
  for (int i = 2; i <= a.ib; ++i) a.sx(i) = 2.0;
  if (nre % 2 == 0 && a.ib > 1) {
    a.sx(a.ib) = 1.0;
    a.njb(a.ib) = 0;
  }
}

// A unit label without the blanks that right-justify it in its field.
std::string unit_label(const std::string& u) {
  std::string s;
  const std::size_t b = u.find_first_not_of(' ');
  if (b == std::string::npos) return s;
  s.reserve(u.size() - b + 1);
  s.push_back(' ');
  s.append(u, b, std::string::npos);
  return s;
}

// Where the mass and moments of a body came from, and what the user supplies instead: the
// option code that chose the source, the record or routine it names.
struct InertiaSource {
  std::string code;  // "kCageIP =  7 on record 7.0"
  std::string from;  // what the code took the values from
  std::string fix;   // what to supply
  std::string or_;   // the other sources
};

InertiaSource inertia_source(const std::string& name, const char* on, int code, bool record,
                             const char* record_name, const char* fields, const char* body) {
  InertiaSource s;
  s.code = name + " =" + fmt::iw(code, 3) + " on " + on;
  if (record) {
    s.from = std::string("takes them from the ") + record_name + ":";
    s.fix = "give a positive mass and three positive principal moments of inertia on it,";
    s.or_ = "or take the nominal values (" + name + " = 0).";
  } else if (code >= 3) {
    s.from = "leaves them to the user routine kelx8, which did not supply them:";
    s.fix = std::string("set the mass and principal moments of every ") + body + " (" + fields +
            ") in kelx8,";
    s.or_ = std::string("give them on the ") + record_name + " (" + name +
            " = 1 or 2), or take the nominal values (" + name + " = 0).";
  } else {
    s.from = "takes the nominal values from the geometry and the material density:";
    s.fix = "please check the dimensions and the density of the input data file.";
  }
  return s;
}

// Every body the equations of motion move needs a positive mass and positive principal
// moments of inertia, from whatever source: a massless body has no acceleration, and the
// run would go on until its derivative is no number.
void body_inertia() {
  const auto& g = brggeom;
  const auto& o = options;
  auto check = [](const std::string& body, double m, const double* mi, const InertiaSource& src) {
    if (m > 0.0 && std::isfinite(m) && mi[0] > 0.0 && mi[1] > 0.0 && mi[2] > 0.0 &&
        std::isfinite(mi[0] + mi[1] + mi[2]))
      return;
    const std::string in = fmt::x(5);
    report("");
    report(in +
           "Execution terminating in Kela2 due to a body without a positive mass and moments "
           "of inertia");
    report(in + body + ": mass =" + fmt::es(m, 13, 5) + unit_label(units.umass) +
           ", principal moments of inertia =" + fmt::es(mi[0], 13, 5) + fmt::es(mi[1], 13, 5) +
           fmt::es(mi[2], 13, 5) + unit_label(units.umi));
    report(in + src.code + " " + src.from);
    report(in + src.fix);
    if (!src.or_.empty()) report(in + src.or_);
    report("");
    stop_run(1);
  };
  const bool dynamic = o.mode >= 0;
  for (int i = 1; i <= g.nre; ++i) {
    // Without dynamics the element inertia record is not read: the elements are nominal.
    const bool record = dynamic && (o.kreip == 2 || (o.kreip == 1 && i == 1));
    check("Rolling element " + std::to_string(i), g.remass(i), g.remi.at(1, i),
          inertia_source("kREIP", "the variation record", o.kreip, record, "element inertia record",
                         "brggeom.remass, brggeom.remi", "rolling element"));
  }
  for (int k = 1; k <= 2; ++k) {
    const std::string n = "kRaceIP(" + std::to_string(k) + ")";
    const bool record = dynamic && o.kraceip(k) > 0;
    InertiaSource src = inertia_source(n, "the variation record", o.kraceip(k), record,
                                       "race inertia record", "", "race");
    check(std::string(k == 1 ? "Outer" : "Inner") + " race", g.racemass(k), g.racemi.at(1, k), src);
  }
  for (int s = 1; s <= g.ncseg; ++s) {
    const bool record = o.kcageip == 2 || (o.kcageip == 1 && s == 1);
    check("Cage segment " + std::to_string(s), g.cagemass(s), g.cagemi.at(1, s),
          inertia_source("kCageIP", "record 7.0", o.kcageip, record, "cage inertia record",
                         "brggeom.cagemass, brggeom.cagemi", "cage segment"));
  }
}

}  // namespace

void kela2() {
  if (hooks::kela2) return hooks::kela2();
  auto& g = brggeom;
  auto& o = opcond;
  auto& c = constants;

  // Race slots.
  revecs.krace.fill(0);
  revecs.krace(1) = revecs.krace(2) = 1;
  g.nrace = 2;
  revecs.baseang(1) = 0.0;
  revecs.baseang(2) = c.pi;

  body_inertia();
  kela71();

  // Starting temperatures.
  for (int i = 2; i <= g.nre; ++i) o.retemp(i) = o.retemp(1);
  o.hsngt(1) = o.hsngt(2) = o.hsngtemp;
  o.shftt(1) = o.shftt(2) = o.shfttemp;
  o.ctempin = o.ctempex = o.basetemp;
  for (int i = 1; i <= g.nre; ++i) {
    double* ct = solutions.contemp.at(1, 1, i);
    if (i == 1) {
      ct[0] = o.racetemp(1);
      ct[1] = o.retemp(1);
      ct[2] = o.racetemp(2);
      ct[3] = o.retemp(1);
    } else {
      for (int n = 0; n < 4; ++n) ct[n] = o.retemp(i);
    }
  }

  dimorg();
  vecmats.tacs.fill(0.0);
  regeoparam();
  racegeoparam();
  if (g.ncseg != 0) cagegeoparam();
  kelc2();
  g.nte = g.nre + g.ncseg + 2;

  // Equivalent-load exponents of the line contact (race, rotation column).
  auto& f = fatiguecons;
  for (int r = 1; r <= 2; ++r) {
    f.expload(r, 1) = f.qexp(r) * f.wbs;
    f.expload(r, 2) = f.qexp(r);
    for (int col = 1; col <= 2; ++col) {
      f.exploadi(r, col) = 1.0 / f.expload(r, col);
      f.explen(r, col) = (f.expload(r, col) - 1.0) / f.expload(r, col);
    }
  }
  for (int k = 1; k <= 2; ++k) f.iracerot(k) = o.rpm(k) == 0.0 ? 1 : 2;
  if (tracprop.ktrac > 0) tracprop.kfilm = g.kcontype(1, 1) == 0 ? 2 : 1;

  // Reciprocal mean radial play of each cage segment.
  for (int s = 1; s <= g.ncseg; ++s) {
    const double c1 = g.cagegscls(1, s), c2 = g.cagegscls(2, s);
    double play;
    if (c1 > 0.0 && c2 > 0.0)
      play = (c1 + c2) / 4.0;
    else if (c1 > 0.0)
      play = c1 / 2.0;
    else if (c2 > 0.0)
      play = c2 / 2.0;
    else
      play = g.bpoccls(1, s) / 2.0;
    if (!(play > 0.0))
      geometry_stop("Kela2",
                    "cage segment without guide-land clearance needs a positive pocket clearance I "
                    "(cage record 7.1); bpoccls",
                    g.bpoccls(1, s) * c.slen);
    g.cagegsclss(s) = 1.0 / play;
  }

  otherparam();
  noloadpos();

  // Race reference position.
  setupa4.racerefpos(1) = vecmats.racegc(1, 2) - vecmats.racegc(1, 1);
  setupa4.racerefpos(2) = 0.0;
  setupa4.rerefpos(1) = vecmats.regc(1, 1);
  setupa4.rerefpos(2) = vecmats.regc(2, 1);
  // The no-load place stands on the grown raceway, with the user race term under element 1
  // (setupa4 rerefuser, kept by the placement).
  setupa4.rerefexp = opcond.raceexp(1);
  report("");
  report(std::string(14, ' ') + "RACE REFERENCE POSITION:" + std::string(21, ' ') + "AXIAL =" +
         fmt::es(setupa4.racerefpos(1) * c.slen, 13, 5) + " " + fmt::pad(units.ulen, 4) +
         std::string(8, ' ') + "RADIAL =" + fmt::es(setupa4.racerefpos(2) * c.slen, 13, 5) + " " +
         fmt::pad(units.ulen, 4));
  report("");
  report("");

  for (int k = 1; k <= 2; ++k)
    if (g.shimthkns(k) > 0.0) split_race(k);

  setupdatafiles();
  symmetry();
}

}  // namespace kela2
