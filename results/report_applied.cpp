// Report section 3: forces, moments, accelerations and temperatures of cage and races, fits,
// clearance and power loss; the fatigue lives by four life models; after a heat balance the
// thermal summary.
#include <string>

#include "core/error_report.h"
#include "io/format.h"
#include "results/report_layout.h"
#include "results/results.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/solutions.h"
#include "state/subx.h"
#include "state/units.h"

namespace kela3 {
namespace {

using fmt::a;
using fmt::x;

const char* const kModels[4] = {" Original LP", "  Current LP", "          SM", "          IH"};
const char* const kLifeColumns = " Outer Race Inner Race  Roll Elem    Bearing";

// Row label of cage segment s in the tables of applied parameters.
std::string cagelabel(int s) { return brggeom.ncseg == 1 ? x(10) + " Cage" : x(10) + "CS#" + fmt::i(s, 2); }

std::string components(const kel::FArray<double, 3, 3>& v, int s, double scale) {
  return values({v(1, s) * scale, v(2, s) * scale, v(3, s) * scale});
}
std::string components(const kel::FArray<double, 3, 2>& v, int k, double scale) {
  return values({v(1, k) * scale, v(2, k) * scale, v(3, k) * scale});
}

// Table A1: forces and moments with fits, clearance, power loss and churning fraction.
void forces() {
  const auto& so = solutions;
  const auto& c = constants;
  const auto& u = units;
  const std::string comps = x(5) + "Comp-x" + x(5) + "Comp-y" + x(5) + "Comp-z";
  report("");
  report(x(18) + "....Forces in Inertial Frame...." + " ...Moments in Body-Fixed Frame...");
  report(x(18) + comps + comps + x(3) + "Outer Race Fit*" + x(10) + a(u.ulen, 4) +
         fmt::es(opcond.opracefit(1) * c.slen, 12, 3));
  report(x(18) + x(5) + a(u.uforce, 6) + x(5) + a(u.uforce, 6) + x(5) + a(u.uforce, 6) + x(3) + a(u.umom, 8) + x(3) +
         a(u.umom, 8) + x(3) + a(u.umom, 8) + x(3) + "Inner Race Fit*" + x(10) + a(u.ulen, 4) +
         fmt::es(opcond.opracefit(2) * c.slen, 12, 3));
  report(x(87) + "Internal Clearance" + x(7) + a(u.ulen, 4) + fmt::es(opcond.opintcls * c.slen, 12, 3));
  for (int s = 1; s <= brggeom.ncseg; ++s)
    report(cagelabel(s) + x(3) + components(so.cageforce, s, c.sforce) + components(so.cagemoment, s, c.cmom) +
           x(3) + "Cage HTC   " + a(u.uhtc1, 8) + a(u.uhtc2, 10) + fmt::es(so.cagehtcs(s), 12, 3));
  auto race = [&](const char* label, const kel::FArray<double, 3, 2>& f, const kel::FArray<double, 3, 2>& m, int k) {
    return x(6) + label + x(3) + components(f, k, c.sforce) + components(m, k, c.cmom);
  };
  report(race("Int ORace", so.raceforce, so.racemoment, 1) + x(3) + "Total Power Loss" + x(3) + a(u.upower, 10) +
         fmt::es(so.powerloss * c.cqv, 12, 3));
  report(race("Int IRace", so.raceforce, so.racemoment, 2) + x(3) + "Churning Loss Fraction" + x(7) +
         fmt::es(so.chrnfrac, 12, 3));
  report(race("Ext ORace", so.raceappforce, so.raceappmoment, 1));
  report(race("Ext IRace", so.raceappforce, so.raceappmoment, 2) +
         (options.ktherm == 0 ? x(2) + "*Positive value indicates interference fit" : ""));
}

// Table A2: accelerations and bulk temperatures.
void accelerations() {
  const auto& c = constants;
  const auto& u = units;
  const auto& o = opcond;
  const std::string comps = x(5) + "Comp-x" + x(5) + "Comp-y" + x(5) + "Comp-z";
  report("");
  report(x(18) + "....MC Acc in Inertial Frame...." + " ...Ang Acc in Body-Fixed Frame..." + "  Bulk Temp");
  report(x(30) + a(u.uacc, 10) + x(22) + a(u.uangacc, 8) + x(21) + a(u.utemp, 4));
  report(x(18) + comps + comps);
  for (int s = 1; s <= brggeom.ncseg; ++s)
    report(cagelabel(s) + x(3) + components(subx.cageacc, s, c.cacc) + components(subx.cageangacc, s, c.cangacc) +
           fmt::es(o.cagetemp(s), 11, 3));
  const char* const labels[2] = {"ORace", "IRace"};
  const std::string bulk[2] = {"  Hsng Bulk Temp " + a(u.utemp, 4) + fmt::es(o.hsngtemp, 12, 3),
                               "  Shft Bulk Temp " + a(u.utemp, 4) + fmt::es(o.shfttemp, 12, 3)};
  for (int k = 1; k <= 2; ++k)
    report(x(10) + labels[k - 1] + x(3) + components(subx.raceacc, k, c.cacc) +
           components(subx.raceangacc, k, c.cangacc) + fmt::es(o.racetemp(k), 11, 3) + bulk[k - 1]);
}

// Table L1: the STLE life factors of both races and the rolling elements.
void stlefactors() {
  const auto& so = solutions;
  const auto& f = fatiguecons;
  const auto& o = options;
  auto three = [](double v1, double v2, double v3) {
    return fmt::es(v1, 13, 3) + fmt::es(v2, 13, 3) + fmt::es(v3, 13, 3);
  };
  report("");
  report(x(5) + "STLE Recommended Life Factors");
  report(x(20) + " Outer Race" + "   Inner Race" + "  Rolling Ele");
  std::string codes = x(7) + "Mat Code" + x(3), names = x(7) + "Mat Name" + x(3);
  for (int code : {o.klifemod(1), o.klifemod(2), o.klifemodre}) codes += x(5) + fmt::i(code, 2) + x(6);
  for (const std::string* name : {&f.matnamelf(1), &f.matnamelf(2), &f.matnamelfre}) names += x(1) + fmt::pad(*name, 12);
  report(codes);
  report(names);
  report(x(7) + "Material" + x(3) + three(f.facmatlf(1), f.facmatlf(2), f.facmatlfre));
  report(x(5) + "Processing" + x(3) + three(f.facproclf(1), f.facproclf(2), f.facproclfre));
  report(x(7) + "Hardness" + x(3) + three(f.hardnesslf(1), f.hardnesslf(2), f.hardnesslfre));
  report(x(4) + "Lubrication" + x(3) + three(so.stlelubfac(1), so.stlelubfac(2), so.stlelubfacre));
  report(x(4) + "for LAMDA =" + x(3) + three(so.stlelamda(1), so.stlelamda(2), so.stlelamdare) +
         " at heaviest loaded rolling element");
}

// Table L2: stress and load capacities at the heaviest-loaded element.
void capacities() {
  const auto& so = solutions;
  const auto& c = constants;
  const double ps = c.sforce / (c.slen * c.slen), fs = c.sforce;
  report("");
  report(x(5) + "Computed Dynamic Capacities at Heaviest Loaded" + " Rolling Element on Primary Race Segments ***");
  report(x(13) + "Model " + repeat('.', 13) + "Stress Capacities" + repeat('.', 13) + x(1) + repeat('.', 14) +
         "Load Capacities" + repeat('.', 14));
  report(x(37) + a(units.upres, 6) + x(38) + a(units.uforce, 6));
  const std::string bodies = " Outer Race Inner Race ...Rolling Element...";
  report(x(18) + bodies + bodies);
  report(x(18) + x(22) + " Outer Race Inner Race" + x(22) + " Outer Race Inner Race");
  report("");
  report(x(6) + kModels[0] + x(44) + values({so.qcapacity(1) * fs, so.qcapacity(2) * fs}));
  using Cap = kel::FArray<double, parameters::maxRace>;
  auto model = [&](int m, const Cap& p, const Cap& pre, const Cap& q, const Cap& qre) {
    report(x(6) + kModels[m] + values({p(1) * ps, p(2) * ps, pre(1) * ps, pre(2) * ps, q(1) * fs, q(2) * fs,
                                       qre(1) * fs, qre(2) * fs}));
  };
  model(1, so.pcapacitylp, so.pcapacitylpre, so.qcapacitylp, so.qcapacitylpre);
  model(2, so.pcapacitysm, so.pcapacitysmre, so.qcapacitysm, so.qcapacitysmre);
  model(3, so.pcapacityih, so.pcapacityihre, so.qcapacityih, so.qcapacityihre);
}

// Tables L3 to L5: basic lives, modified lives (Tallian, STLE) and their ratios to the basic
// lives. The original model has no rolling-element life: its column is left blank.
void lives() {
  const auto& so = solutions;
  const kel::FArray<double, 4, 3>* race[4] = {&so.racelife, &so.racelifelp, &so.racelifesm, &so.racelifeih};
  const kel::FArray<double, 3>* element[4] = {nullptr, &so.relifelpm, &so.relifesmm, &so.relifeihm};
  const kel::FArray<double, 3>* bearing[4] = {&so.brglife, &so.brglifelp, &so.brglifesm, &so.brglifeih};
  // The four columns of model m for life kind j, each divided by the basic life when ratio.
  auto columns = [&](int m, int j, bool ratio) {
    auto v = [&](double life, double basic) { return fmt::es(ratio ? life / basic : life, 11, 3); };
    std::string s = v((*race[m])(1, j), (*race[m])(1, 1)) + v((*race[m])(2, j), (*race[m])(2, 1));
    s += element[m] ? v((*element[m])(j), (*element[m])(1)) : x(11);
    return s + v((*bearing[m])(j), (*bearing[m])(1));
  };
  report("");
  report(x(5) + "Basic Life (Hours) with Various Life Models");
  report(x(13) + "Model" + kLifeColumns);
  report("");
  for (int m = 0; m < 4; ++m) report(x(6) + kModels[m] + columns(m, 1, false));

  const char* const headings[2][3] = {
      {"Modified Life with Various Life Models", " .......Tallian Modifed Life (Hours)........",
       " ........STLE Modified Life (Hours)........."},
      {"Life Modification Factors with Various Life Models", " .....Tallian Life Modification Factors.....",
       " ......STLE Life Modification Factors......."}};
  for (int t = 0; t < 2; ++t) {
    report("");
    report(x(5) + headings[t][0]);
    report(x(18) + headings[t][1] + headings[t][2]);
    report(x(13) + "Model" + kLifeColumns + kLifeColumns);
    report("");
    for (int m = 0; m < 4; ++m) report(x(6) + kModels[m] + columns(m, 2, t == 1) + columns(m, 3, t == 1));
  }
  report("");
  report(x(5) + "________________");
  report(x(5) + "Rolling element lives and life" + " modification factors are at the heaviest loaded rolling " +
         "element");
  report(x(5) + "position.");
}

// Table T: the latest heat balance, its window and the temperatures of the thermal nodes.
void thermalsummary() {
  const auto& so = solutions;
  const auto& c = constants;
  const auto& o = opcond;
  const auto& u = units;
  report("");
  underlined("3b. Thermal Modeling Summary");
  report("");
  report(x(5) + "Thermal Analysis Performed at Step #" + fmt::i(so.itherend, 5));
  report(x(5) + "Heat Generation Averaged from Step #" + fmt::i(so.itherstart, 5) + "  to  Step #" +
         fmt::i(so.itherend, 5));
  report("");
  auto left = [](const char* label, const std::string& unit, double v) {
    return x(5) + fmt::pad(label, 40) + a(unit, 10) + " =" + fmt::es(v, 12, 4);
  };
  auto right = [&](const char* label, double v) {
    return x(5) + fmt::pad(label, 30) + a(u.utemp, 4) + " =" + fmt::es(v, 12, 4);
  };
  report(left("Current Averaging Time", "(s)", so.actavetime * c.stime) + right("Base Temp", o.basetemp));
  report(left("Outer Race Heat Flux (roll ele contacts)", u.upower, so.heatfluxrace(1) * c.cqv) +
         right("Coolant Inlet Temp", o.ctempin));
  report(left("Inner Race Heat Flux (roll ele contacts)", u.upower, so.heatfluxrace(2) * c.cqv) +
         right("Coolant Exit Temp", o.ctempex));
  report(x(69) + right("Housing OD Temp", o.hsngt(1)));
  report(x(5) + "Relative Tolerance on Heat Flux to Coolant" + x(8) + " =" + fmt::es(so.tolheatfluxcoolant, 12, 4) +
         right("Outer Race OD/Housing ID Temp", o.hsngt(2)));
  report(left("Heat Flux to Coolant", u.upower, so.heatfluxcoolant * c.cqv) +
         right("Inner Race ID/Shaft OD Temp", o.shftt(1)));
  report(left("Total Bearing Heat Generation", u.upower, so.totavepowerloss * c.cqv) +
         right("Shaft ID Temp", o.shftt(2)));
}

}  // namespace

void appliedparameters() {
  pageheader();
  report("");
  underlined("3. Applied Parameters");
  forces();
  accelerations();
  report("");
  underlined("3a. Fatigue Life Modeling");
  stlefactors();
  capacities();
  lives();
  if (solutions.itherstart != 0) thermalsummary();
}

}  // namespace kela3
