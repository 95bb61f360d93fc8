// Report section 3: forces, moments, accelerations and temperatures of cage and races, fits,
// clearance and power loss; the fatigue lives by four life models; after a heat balance the
// thermal summary.
#include <string>

#include "io/format.h"
#include "results/report_layout.h"
#include "results/results.h"
#include "services/error_report.h"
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

// Indexed by model number m, 0 to 3, in both capacities() and lives(), so the order must match the
// pointer tables there. Each label is 12 wide: after the 6 leading blanks the numbers start at
// column 18, where the headings start too.
const char* const kModels[4] = {" Original LP", "  Current LP", "          SM", "          IH"};
// Four headings of 11 characters each, the width of the scientific 11.3 fields printed below them.
// A changed heading must keep its 11 characters.
const char* const kLifeColumns = " Outer Race Inner Race  Roll Elem    Bearing";
const char* const kComponents = "     Comp-x     Comp-y     Comp-z";

// Row label of cage segment s in the tables of applied parameters.
Row& cagelabel(Row& r, int s) {
  // Both forms fill 15 columns: 10 blanks and 5 characters (" Cage", or "CS#" with a two-digit
  // number). Callers add 3 blanks to reach column 18.
  return brggeom.ncseg == 1 ? r.x(10).t(" Cage") : r.x(10).t("CS#").i(s, 2);
}

// The three components of column j of v, scaled, each scientific 11.3.
template <class Matrix>
Row& components(Row& r, const Matrix& v, int j, double scale) {
  // Column j is a cage segment or a race, depending on the matrix passed. The scale turns stored
  // values into output units, and the row comes back so that calls can be chained.
  return r.values({v(1, j) * scale, v(2, j) * scale, v(3, j) * scale});
}

// Table A1: forces and moments with fits, clearance, power loss and churning fraction.
void forces() {
  // The table has two halves sharing the same lines: six component columns on the left and, from
  // column 87, single values that have nothing to do with the row they stand on.
  const auto& so = solutions;
  const auto& c = constants;
  const auto& u = units;
  report("");
  Row().x(18).t("....Forces in Inertial Frame....").t(" ...Moments in Body-Fixed Frame...").put();
  Row()
      .x(18)
      .t(kComponents)
      .t(kComponents)
      .x(3)
      .t("Outer Race Fit*")
      .x(10)
      .a(u.ulen, 4)
      .es(opcond.opracefit(1) * c.slen, 12, 3)
      .put();
  // Each unit is brought to the 11 columns of its number, as 5 blanks + 6 characters for a force
  // and 3 + 8 for a moment, so it ends where the number ends.
  Row()
      .x(18)
      .x(5)
      .a(u.uforce, 6)
      .x(5)
      .a(u.uforce, 6)
      .x(5)
      .a(u.uforce, 6)
      .x(3)
      .a(u.umom, 8)
      .x(3)
      .a(u.umom, 8)
      .x(3)
      .a(u.umom, 8)
      .x(3)
      .t("Inner Race Fit*")
      .x(10)
      .a(u.ulen, 4)
      .es(opcond.opracefit(2) * c.slen, 12, 3)
      .put();
  // No components stand on this line, so the blanks replace them: 18 for the label, 6 x 11 = 66
  // for the components and 3 as a gap give 87.
  Row().x(87).t("Internal Clearance").x(7).a(u.ulen, 4).es(opcond.opintcls * c.slen, 12, 3).put();
  // Without cage segments (ncseg 0) the loop prints nothing, and the coefficient at the right end
  // of its rows goes with it.
  for (int s = 1; s <= brggeom.ncseg; ++s) {
    Row r;
    cagelabel(r, s).x(3);
    components(r, so.cageforce, s, c.sforce);
    components(r, so.cagemoment, s, c.cmom)
        .x(3)
        .t("Cage HTC   ")
        .a(u.uhtc1, 8)
        .a(u.uhtc2, 10)
        .es(so.cagehtcs(s), 12, 3)
        .put();
  }
  // Lays out the left half of a race row: 6 blanks, a label that must be 9 characters and 3 blanks
  // reach column 18. The row is returned unprinted, so the caller can add a right-hand value
  // before put().
  auto race = [&](Row& r, const char* label, const kel::FArray<double, 3, 2>& f,
                  const kel::FArray<double, 3, 2>& m, int k) -> Row& {
    r.x(6).t(label).x(3);
    components(r, f, k, c.sforce);
    return components(r, m, k, c.cmom);
  };
  {
    Row r;
    race(r, "Int ORace", so.raceforce, so.racemoment, 1)
        .x(3)
        .t("Total Power Loss")
        .x(3)
        .a(u.upower, 10)
        .es(so.powerloss * c.cqv, 12, 3)
        .put();
  }
  {
    Row r;
    race(r, "Int IRace", so.raceforce, so.racemoment, 2)
        .x(3)
        .t("Churning Loss Fraction")
        .x(7)
        .es(so.chrnfrac, 12, 3)
        .put();
  }
  {
    Row r;
    race(r, "Ext ORace", so.raceappforce, so.raceappmoment, 1).put();
  }
  Row r;
  race(r, "Ext IRace", so.raceappforce, so.raceappmoment, 2);
  // Explains the asterisk on the two fit labels. It shares the last race row, so that row is
  // printed only after this test.
  if (options.ktherm == 0) r.x(2).t("*Positive value indicates interference fit");
  r.put();
}

// Table A2: accelerations and bulk temperatures.
void accelerations() {
  const auto& c = constants;
  const auto& u = units;
  const auto& o = opcond;
  report("");
  Row()
      .x(18)
      .t("....MC Acc in Inertial Frame....")
      .t(" ...Ang Acc in Body-Fixed Frame...")
      .t("  Bulk Temp")
      .put();
  Row().x(30).a(u.uacc, 10).x(22).a(u.uangacc, 8).x(21).a(u.utemp, 4).put();
  Row().x(18).t(kComponents).t(kComponents).put();
  for (int s = 1; s <= brggeom.ncseg; ++s) {
    Row r;
    cagelabel(r, s).x(3);
    components(r, subx.cageacc, s, c.cacc);
    components(r, subx.cageangacc, s, c.cangacc).es(o.cagetemp(s), 11, 3).put();
  }
  // These arrays count from 0 while the race data count from 1, hence k - 1 below. Race 1, the
  // outer, is paired with the housing temperature and race 2, the inner, with the shaft
  // temperature.
  const char* const labels[2] = {"ORace", "IRace"};
  const char* const bulk[2] = {"  Hsng Bulk Temp ", "  Shft Bulk Temp "};
  const double bulktemp[2] = {o.hsngtemp, o.shfttemp};
  for (int k = 1; k <= 2; ++k) {
    Row r;
    r.x(10).t(labels[k - 1]).x(3);
    components(r, subx.raceacc, k, c.cacc);
    components(r, subx.raceangacc, k, c.cangacc)
        .es(o.racetemp(k), 11, 3)
        .t(bulk[k - 1])
        .a(u.utemp, 4)
        .es(bulktemp[k - 1], 12, 3)
        .put();
  }
}

// Table L1: the STLE life factors of both races and the rolling elements.
void stlefactors() {
  const auto& so = solutions;
  const auto& f = fatiguecons;
  const auto& o = options;
  // The blanks make up for the label length so that both fill 15 columns, for example 7 + 8 for
  // "Material" and 4 + 11 for "Lubrication". The row is returned by value, because the Row built
  // here is a temporary that ends with the call.
  auto three = [](const char* label, int blanks, double v1, double v2, double v3) {
    return Row().x(blanks).t(label).x(3).es(v1, 13, 3).es(v2, 13, 3).es(v3, 13, 3);
  };
  report("");
  Row().x(5).t("STLE Recommended Life Factors").put();
  Row().x(20).t(" Outer Race").t("   Inner Race").t("  Rolling Ele").put();
  // Two rows are filled in parallel and printed one after the other. Each entry takes 13 columns
  // in both, 5 + 2 + 6 for a code and 1 + 12 for a name, to match the 13-wide factors below.
  Row codes, names;
  codes.x(7).t("Mat Code").x(3);
  names.x(7).t("Mat Name").x(3);
  for (int code : {o.klifemod(1), o.klifemod(2), o.klifemodre}) codes.x(5).i(code, 2).x(6);
  for (const std::string* name : {&f.matnamelf(1), &f.matnamelf(2), &f.matnamelfre})
    names.x(1).pad(*name, 12);
  codes.put();
  names.put();
  three("Material", 7, f.facmatlf(1), f.facmatlf(2), f.facmatlfre).put();
  three("Processing", 5, f.facproclf(1), f.facproclf(2), f.facproclfre).put();
  three("Hardness", 7, f.hardnesslf(1), f.hardnesslf(2), f.hardnesslfre).put();
  // Unlike the three factors above, which come from the fatigue constants, the lubrication factor
  // and its lambda are read from the current solution.
  three("Lubrication", 4, so.stlelubfac(1), so.stlelubfac(2), so.stlelubfacre).put();
  three("for LAMDA =", 4, so.stlelamda(1), so.stlelamda(2), so.stlelamdare)
      .t(" at heaviest loaded rolling element")
      .put();
}

// Table L2: stress and load capacities at the heaviest-loaded element.
void capacities() {
  const auto& so = solutions;
  const auto& c = constants;
  // A stress is a force over an area, so its scale is the force scale divided by the square of the
  // length scale; load capacities need the force scale alone.
  const double ps = c.sforce / (c.slen * c.slen), fs = c.sforce;
  const char* const bodies = " Outer Race Inner Race ...Rolling Element...";
  report("");
  Row()
      .x(5)
      .t("Computed Dynamic Capacities at Heaviest Loaded")
      .t(" Rolling Element on Primary Race Segments ***")
      .put();
  Row()
      .x(13)
      .t("Model ")
      .rep('.', 13)
      .t("Stress Capacities")
      .rep('.', 13)
      .x(1)
      .rep('.', 14)
      .t("Load Capacities")
      .rep('.', 14)
      .put();
  Row().x(37).a(units.upres, 6).x(38).a(units.uforce, 6).put();
  Row().x(18).t(bodies).t(bodies).put();
  // Splits the rolling-element column pair of each group into its values against the outer and the
  // inner race; the first 22 blanks after the label pass over the race columns.
  Row().x(18).x(22).t(" Outer Race Inner Race").x(22).t(" Outer Race Inner Race").put();
  report("");
  // The original model gives load capacities for the races only. The 44 blanks skip its four
  // stress columns, and the two rolling-element load columns stay empty at the end of the row.
  Row().x(6).t(kModels[0]).x(44).values({so.qcapacity(1) * fs, so.qcapacity(2) * fs}).put();
  using Cap = kel::FArray<double, parameters::maxRace>;
  // Arguments are stress capacities of races and rolling element (p, pre), then load capacities in
  // the same order (q, qre). In each, index 1 belongs to the outer race and 2 to the inner.
  auto model = [&](int m, const Cap& p, const Cap& pre, const Cap& q, const Cap& qre) {
    Row()
        .x(6)
        .t(kModels[m])
        .values({p(1) * ps, p(2) * ps, pre(1) * ps, pre(2) * ps, q(1) * fs, q(2) * fs, qre(1) * fs,
                 qre(2) * fs})
        .put();
  };
  model(1, so.pcapacitylp, so.pcapacitylpre, so.qcapacitylp, so.qcapacitylpre);
  model(2, so.pcapacitysm, so.pcapacitysmre, so.qcapacitysm, so.qcapacitysmre);
  model(3, so.pcapacityih, so.pcapacityihre, so.qcapacityih, so.qcapacityihre);
}

// Tables L3 to L5: basic lives, modified lives (Tallian, STLE) and their ratios to the basic
// lives. The original model has no rolling-element life: its column is left blank.
void lives() {
  const auto& so = solutions;
  // The three pointer tables follow the order of kModels. The last index of the life arrays is the
  // kind of life: 1 basic, 2 Tallian, 3 STLE.
  const kel::FArray<double, 4, 3>* race[4] = {&so.racelife, &so.racelifelp, &so.racelifesm,
                                              &so.racelifeih};
  const kel::FArray<double, 3>* element[4] = {nullptr, &so.relifelpm, &so.relifesmm, &so.relifeihm};
  const kel::FArray<double, 3>* bearing[4] = {&so.brglife, &so.brglifelp, &so.brglifesm,
                                              &so.brglifeih};
  // The four columns of model m for life kind j, each divided by the basic life when ratio.
  auto columns = [&](Row& r, int m, int j, bool ratio) -> Row& {
    // As a ratio, a basic life of 1000 and a modified life of 2500 print as 2.5; otherwise the
    // life itself is printed.
    auto v = [&](double life, double basic) { r.es(ratio ? life / basic : life, 11, 3); };
    v((*race[m])(1, j), (*race[m])(1, 1));
    v((*race[m])(2, j), (*race[m])(2, 1));
    // The null entry of the original model becomes 11 blanks, which keeps the bearing life under
    // its own heading.
    if (element[m])
      v((*element[m])(j), (*element[m])(1));
    else
      r.x(11);
    v((*bearing[m])(j), (*bearing[m])(1));
    return r;
  };
  report("");
  Row().x(5).t("Basic Life (Hours) with Various Life Models").put();
  Row().x(13).t("Model").t(kLifeColumns).put();
  report("");
  for (int m = 0; m < 4; ++m) {
    Row r;
    columns(r.x(6).t(kModels[m]), m, 1, false).put();
  }

  // The first index is the pass t below: 0 prints lives in hours, 1 prints ratios. Each entry
  // holds the table title and two group headings, each 44 wide to span four columns of 11.
  const char* const headings[2][3] = {
      {"Modified Life with Various Life Models", " .......Tallian Modifed Life (Hours)........",
       " ........STLE Modified Life (Hours)........."},
      {"Life Modification Factors with Various Life Models",
       " .....Tallian Life Modification Factors.....",
       " ......STLE Life Modification Factors......."}};
  for (int t = 0; t < 2; ++t) {
    report("");
    Row().x(5).t(headings[t][0]).put();
    Row().x(18).t(headings[t][1]).t(headings[t][2]).put();
    Row().x(13).t("Model").t(kLifeColumns).t(kLifeColumns).put();
    report("");
    for (int m = 0; m < 4; ++m) {
      Row r;
      // The inner call runs first and appends the four Tallian columns, then the outer one appends
      // the four STLE columns to the same row.
      columns(columns(r.x(6).t(kModels[m]), m, 2, t == 1), m, 3, t == 1).put();
    }
  }
  report("");
  Row().x(5).t("________________").put();
  Row()
      .x(5)
      .t("Rolling element lives and life")
      .t(" modification factors are at the heaviest loaded rolling ")
      .t("element")
      .put();
  Row().x(5).t("position.").put();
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
  Row().x(5).t("Thermal Analysis Performed at Step #").ig(so.itherend, 5).put();
  Row()
      .x(5)
      .t("Heat Generation Averaged from Step #")
      .ig(so.itherstart, 5)
      .t("  to  Step #")
      .ig(so.itherend, 5)
      .put();
  report("");
  // Fills exactly 69 columns (5 + 40 + 10 + 2 + 12), so the temperature that right() appends lines
  // up from row to row.
  auto left = [](Row& r, const char* label, const std::string& unit, double v) -> Row& {
    return r.x(5).pad(label, 40).a(unit, 10).t(" =").es(v, 12, 4);
  };
  auto right = [&](Row& r, const char* label, double v) -> Row& {
    return r.x(5).pad(label, 30).a(u.utemp, 4).t(" =").es(v, 12, 4);
  };
  // The arguments of right() are evaluated before its body runs, so the left half is in the row
  // before the temperature is added.
  auto both = [&](const char* l, const std::string& unit, double lv, const char* rl, double rv) {
    Row r;
    right(left(r, l, unit, lv), rl, rv).put();
  };
  both("Current Averaging Time", "(s)", so.actavetime * c.stime, "Base Temp", o.basetemp);
  both("Outer Race Heat Flux (roll ele contacts)", u.upower, so.heatfluxrace(1) * c.cqv,
       "Coolant Inlet Temp", o.ctempin);
  both("Inner Race Heat Flux (roll ele contacts)", u.upower, so.heatfluxrace(2) * c.cqv,
       "Coolant Exit Temp", o.ctempex);
  {
    Row r;
    // This temperature has no partner on the left; 69 blanks stand in for the half that left()
    // would have filled.
    right(r.x(69), "Housing OD Temp", o.hsngt(1)).put();
  }
  {
    Row r;
    // Written out because this label has 42 characters, more than the 40 of left(). With 8 blanks
    // it takes the same 50 columns as label and unit do there.
    r.x(5)
        .t("Relative Tolerance on Heat Flux to Coolant")
        .x(8)
        .t(" =")
        .es(so.tolheatfluxcoolant, 12, 4);
    right(r, "Outer Race OD/Housing ID Temp", o.hsngt(2)).put();
  }
  both("Heat Flux to Coolant", u.upower, so.heatfluxcoolant * c.cqv, "Inner Race ID/Shaft OD Temp",
       o.shftt(1));
  both("Total Bearing Heat Generation", u.upower, so.totavepowerloss * c.cqv, "Shaft ID Temp",
       o.shftt(2));
}

}  // namespace

// The parts write to the report as they run, so the order of these calls is the order of the
// tables in the section.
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
  // A start step of 0 means there is no averaging window to report, and the thermal summary is
  // left out.
  if (solutions.itherstart != 0) thermalsummary();
}

}  // namespace kela3
