// Input echo of the thermal inputs, the constants of the four fatigue-life models with the
// life-modification factors, and the initial operating conditions that close the echo.
#include "input/input_reader.h"
#include "io/format.h"
#include "io/stop.h"
#include "lubrication/lubrication.h"
#include "results/input_echo.h"
#include "services/error_report.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/genvecs.h"
#include "state/matprop.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupa4.h"
#include "state/setupf3.h"
#include "state/setuph1.h"
#include "state/units.h"

namespace kela1::echo {

namespace {

// Indexed by the base temperature code 0 to 5; entry 6 is the text for a code outside that range.
// Every entry is padded to 15 characters so that the right edge of the echo stays put.
const char* const btemptypes[7] = {"  Outer Race OD", "     Housing OD", "   Coolant Exit",
                                   "  Coolant Inlet", "  Inner Race ID", "       Shaft ID",
                                   "      Undefined"};
const char* noyes(bool yes) { return yes ? " Yes" : "  No"; }

// Columns of a life-model row that a model or the rolling element leaves blank.
constexpr int no_depth = 1 << 1;  // the SM model has no depth exponent
// The bit number is the position in LifeRow::v, counted from 0. Flags are combined with |: the
// element row of the SM table gets 2 | 16 = 18 and so leaves columns 1 and 4 blank.
constexpr int no_ratio = 1 << 4;  // an element row has no elastic property ratio

// A row of a life-model table: name, six columns of scientific 13.4 (shear-stress, depth
// and life exponents, Weibull slope, elastic property ratio, adjustment factor; blank ones
// 13 blanks), the capacity constant in scientific 16.4 and its unit label.
struct LifeRow {
  // The references need to last only for the call, since each row is built in the argument of
  // life_row and printed at once.
  const std::string& name;
  double v[6];
  int blank;
  double constant;
  const std::string& unit;
};

// The name ends on column 20, the six values end on columns 33 to 98 in steps of 13, and the
// constant ends on column 114. life_heading is laid out to the same edges, so a width changed here
// has to change there too.
void life_row(const LifeRow& r) {
  Line l;
  l.x(5).a(r.name, 15, 15);
  for (int c = 0; c < 6; ++c) {
    // A blank column still takes its 13 characters; otherwise the later values would move left
    // under the wrong heading. The number in v is then ignored, so callers may pass a filler.
    if (r.blank & (1 << c))
      l.x(13);
    else
      l.es(r.v[c], 13, 4);
  }
  l.es(r.constant, 16, 4).a(r.unit, 15, 15).put();
}

// Two heading lines for the columns of life_row. The caller's texts are printed as they come, so
// they must have the exact column widths: 13 characters for the life text, as in "  Stress-Life",
// and 16 for the constant text, as in " Stress Capacity".
void life_heading(std::string_view title, std::string_view life, std::string_view constant) {
  empty();
  Line().x(5).t(title).put();
  Line()
      .x(21)
      .t("Shear Stress")
      .x(8)
      .t("Depth")
      .t(life)
      .x(6)
      .t("Weibull")
      .x(6)
      .t("Elastic")
      .x(3)
      .t("Adjustment")
      .t(constant)
      .put();
  Line l;
  l.x(20);
  for (int k = 0; k < 3; ++k) l.x(5).t("Exponent");
  l.x(8).t("Slope").x(3).t("Prop Ratio").x(7).t("Factor").x(8).t("Constant").put();
}

// The constants of one stress-capacity model: per race slot, and for the rolling element.
struct RaceConstants {
  // The members are references into the state arrays and are filled by position. Five of them have
  // the same type, so two arrays swapped in a braced list would compile and print under the wrong
  // headings.
  const kel::FArray<double, 4>& shear;
  const kel::FArray<double, 4>& depth;
  const kel::FArray<double, 4>& life;
  const kel::FArray<double, 4>& factor;
  const kel::FArray<double, 4>& capacity;
  const kel::FArray<std::string, 2>& unit;
};
// The rolling element has a single value per constant where the races have one per slot, so the
// numbers are held by value and only the unit label by reference.
struct ElementConstants {
  double shear, depth, life, factor, capacity;
  const std::string& unit;
};

// The text is copied from elename on the first call and that copy is returned for the rest of the
// run, so elename must be set before the first table is printed. The static also gives the rows a
// name that outlives them.
const std::string& element_name() {
  static const std::string name = elename;
  return name;
}

// A stress-capacity table: heading, the two race rows and the element row; the races share
// their Weibull slopes and elastic property ratios with the original model.
void stress_table(std::string_view title, int blank, const RaceConstants& r,
                  const ElementConstants& e) {
  const Fatiguecons& fc = fatiguecons;
  life_heading(title, "  Stress-Life", " Stress Capacity");
  for (int k = 1; k <= 2; ++k)
    life_row({racename(k),
              {r.shear(k), r.depth(k), r.life(k), fc.wbdis(k), fc.er(k), r.factor(k)},
              blank,
              r.capacity(k),
              r.unit(k)});
  // The element has its own Weibull slope. The 0 fills the elastic ratio slot and is not printed,
  // because no_ratio is added to whatever the model itself leaves blank.
  life_row({element_name(),
            {e.shear, e.depth, e.life, fc.wbdisre, 0, e.factor},
            blank | no_ratio,
            e.capacity,
            e.unit});
}

// Rows of the life-modification tables: three factors, the two codes and the two names.
void factor_row(const std::string& name, double a, double b, double c, int k1, int k2,
                const std::string& mat, const std::string& proc) {
  // The third factor is 14 columns wide, not 13, to make room for the heading " Contamination" in
  // the Tallian table. factor_units_line and both heading blocks follow the same widths: 13, 13,
  // 14, 9, 9.
  Line()
      .x(5)
      .a(name, 15, 15)
      .es(a, 13, 4)
      .es(b, 13, 4)
      .es(c, 14, 4)
      .i(k1, 9)
      .i(k2, 9)
      .x(1)
      .a(mat, 12, 12)
      .x(1)
      .a(proc, 55, 55)
      .put();
}

void factor_units_line() {
  Line l;
  l.x(20);
  for (int k = 0; k < 2; ++k) l.x(7).t("Factor");
  l.x(8).t("Factor");
  for (int k = 0; k < 2; ++k) l.x(5).t("Code");
  l.put();
}

// Value columns of the operating conditions: scientific 13.5 each.
Line& values(Line& l, std::initializer_list<double> v) {
  // Appends to the caller's Line and does not print it, so a row can take a left-hand value, more
  // text and then a right-hand pair before put().
  for (double x : v) l.es(x, 13, 5);
  return l;
}

}  // namespace

// Echoes the thermal inputs and also checks the base temperature code. The whole section is
// printed before the check acts, so the listing shows the rejected code next to the other inputs.
void thermal_inputs() {
  const Units& u = units;
  const Setuph1& h = setuph1;
  const int kb = options.kbasetemp;
  // Guards the index into btemptypes. A code of 7, for example, is echoed as 7 with the type
  // "Undefined", and the run is then stopped at the end of the section.
  const bool valid = kb >= 0 && kb <= 5;
  empty(2);
  Line().x(5).t("THERMAL ANALYSIS INPUTS").put();
  Line().x(5).rep('-', 23).put();
  empty();
  Line()
      .x(5)
      .t("BASE TEMPERATURE CODE")
      .x(29)
      .iw(kb, 2)
      .x(8)
      .t("BASE TEMPERATURE TYPE")
      .x(16)
      .t(btemptypes[valid ? kb : 6])
      .put();
  Line()
      .x(5)
      .t("COOLANT MEDIA       ")
      .x(17)
      .a(medianame(options.kcoolant), 15, 15)
      .x(8)
      .t("BASE TEMPERATURE    ")
      .x(16)
      .t(u.utemp)
      .es(opcond.basetemp)
      .put();
  Line()
      .x(5)
      .t("DENSITY             ")
      .x(8)
      .t(u.uden)
      .es(h.xro)
      .x(8)
      .t("VISCOSITY           ")
      .x(12)
      .t(u.uvis)
      .es(h.xmu)
      .put();
  Line()
      .x(5)
      .t("SPECIFIC HEAT       ")
      .x(6)
      .t(u.uheatcap)
      .es(h.xcp)
      .x(8)
      .t("THERMAL CONDUCTIVITY")
      .x(4)
      .t(u.uthercond)
      .es(h.xk)
      .put();
  // Only an invalid code gets past this point, to the message and the stop with code 1.
  if (valid) return;
  empty(2);
  Line()
      .x(5)
      .t("Execution terminating in Kela1 due to invalid ")
      .t("Base Temperature code: ")
      .put();
  Line().x(5).t("kBaseTemp on Rec 2.4 = ").iw(kb, 3).t(" is invalid.").put();
  empty(2);
  stop_run(1);
}

void fatigue_life_parameters() {
  const Fatiguecons& fc = fatiguecons;
  const Units& u = units;
  const std::string& re = element_name();
  empty(2);
  Line().x(5).t("FATIGUE LIFE MODELING PARAMETERS").put();
  Line().x(5).rep('-', 32).put();
  empty();
  Line()
      .x(5)
      .t("Survival Probability  =")
      .f(fc.sprob, 8, 4)
      .x(4)
      .t("Baseline Material    = AISI 52100 Steel")
      .put();
  Line()
      .x(5)
      .t("Reliability Factor    =")
      .f(fc.reliabindex, 8, 4)
      .x(4)
      .t("Base Elastic Modulus =")
      .es(kela1::baseem, 11, 4)
      .t(u.upres)
      .put();
  Line()
      .x(5)
      .t("Bearing Weibull Slope =")
      .f(fc.brgwbdis, 8, 4)
      .x(4)
      .t("Base Poisson-s Ratio =")
      .es(kela1::basepr, 11, 4)
      .put();
  // The contact type is taken from race slot 2 alone. A value other than 0 or 1 prints five
  // blanks, the width of the two names.
  const int kmt = fc.kmodeltype(2);
  Line()
      .x(5)
      .t("Contact Type          =")
      .x(3)
      .t(kmt == 1   ? " Line"
         : kmt == 0 ? "Point"
                    : "     ")
      .put();

  // The original model is rated by load, not stress, so it has its own heading texts and does not
  // go through stress_table. It has no element row, since its race lives already include the
  // element lives, as note 7 of the listing says.
  life_heading(
      "ORIGINAL LUNDBERG-PALMGREN (LP) DYNAMIC LOAD CAPACITY MODEL"
      " (Failure Stress: MAXIMUM ORHTOGONAL SHEAR)",
      "    Load-Life", "   Load Capacity");
  // Both races show the fixed ratio erorig here, where the stress tables print the ratio held for
  // each race in fc.er. No column is blank, hence the 0.
  for (int k = 1; k <= 2; ++k)
    life_row(
        {racename(k),
         {fc.shearexplp(k), fc.depthexplp(k), fc.qexp(k), fc.wbdis(k), kela1::erorig, fc.fco(k)},
         0,
         fc.fcon(k),
         u.ufatcon});

  // The three stress-capacity models differ only in their arrays, units and blank columns. Slopes
  // and elastic ratios are read inside stress_table and are therefore the same in all three.
  stress_table(
      "CURRENT LUNDBERG-PALMGREN (LP) DYNAMIC STRESS CAPACITY MODEL"
      " (Failure Stress: MAXIMUM ORHTOGONAL SHEAR)",
      0, {fc.shearexplp, fc.depthexplp, fc.pexplp, fc.fclp, fc.fconlp, u.ufconlp},
      {fc.shearexplpre, fc.depthexplpre, fc.pexplpre, fc.fclpre, fc.fconlpre, u.ufconlpre});
  // This model has no depth exponent, but the depth reference must bind to something, so the shear
  // array is passed a second time. no_depth keeps it, and the element's 0, off the page.
  stress_table("SOVAN-MORVELAN (SM) DYNAMIC STRESS CAPACITY MODEL (Failure Stress: MAXIMUM SHEAR)",
               no_depth, {fc.shearexpsm, fc.shearexpsm, fc.pexpsm, fc.fcsm, fc.fconsm, u.ufconsm},
               {fc.shearexpsmre, 0, fc.pexpsmre, fc.fcsmre, fc.fconsmre, u.ufconsmre});
  stress_table(
      "CURRENT IOANNIDES-HARRIS (IH) DYNAMIC STRESS CAPACITY MODEL"
      " (Failure Stress: MAXIMUM OCTAHEDRAL SHEAR)",
      0, {fc.shearexpih, fc.depthexpih, fc.pexpih, fc.fcih, fc.fconih, u.ufconih},
      {fc.shearexpihre, fc.depthexpihre, fc.pexpihre, fc.fcihre, fc.fconihre, u.ufconihre});

  empty();
  // The octahedral limits in the material table are already multiplied by this modifier, so it
  // must not be applied again when reading them.
  Line().x(5).t("Limit Stress Modifier").x(7).es(matprop.facstrlimit, 13, 4).put();
  empty();
  Line().x(10).t("Operating Residual Stresses*").t(u.upres).put();
  // Both races share one line, with each name in a 13-column field followed by its 13-column
  // value.
  Line()
      .x(7)
      .a(racename(1), 10, 13)
      .es(fc.resstress(1), 13, 4)
      .a(racename(2), 10, 13)
      .es(fc.resstress(2), 13, 4)
      .put();
  Line().x(6).t("*Positive value indicates compressive residual stress").put();

  empty();
  Line().x(5).t("STLE RECOMMENDED LIFE MODIFICATION FACTORS").put();
  Line()
      .x(25)
      .t("Material")
      .x(6)
      .t("Process")
      .x(6)
      .t("Hardness")
      .t(" Material")
      .t("  Process")
      .x(5)
      .t("Material Process")
      .put();
  factor_units_line();
  // The STLE table takes its factors and names from the members ending in lf, with hardness as the
  // third factor.
  for (int k = 1; k <= 2; ++k)
    factor_row(racename(k), fc.facmatlf(k), fc.facproclf(k), fc.hardnesslf(k), options.klifemod(k),
               options.kproc(k), fc.matnamelf(k), fc.procnamelf(k));
  factor_row(re, fc.facmatlfre, fc.facproclfre, fc.hardnesslfre, options.klifemodre,
             options.kprocre, fc.matnamelfre, fc.procnamelfre);

  empty();
  Line().x(5).t("TALLIAN MODEL FOR LIFE MODIFICATION").put();
  Line()
      .x(25)
      .t("Material")
      .x(6)
      .t("Process")
      .t(" Contamination")
      .t(" Material")
      .t("  Process")
      .x(5)
      .t("Material Process")
      .put();
  factor_units_line();
  // The codes are the same ones the STLE table prints, but factors and names are this model's own,
  // and contamination takes the place of hardness as third factor.
  for (int k = 1; k <= 2; ++k)
    factor_row(racename(k), fc.facmat(k), fc.facproc(k), fc.faccont(k), options.klifemod(k),
               options.kproc(k), fc.matname(k), fc.procname(k));
  factor_row(re, fc.facmatre, fc.facprocre, fc.faccontre, options.klifemodre, options.kprocre,
             fc.matnamere, fc.procnamere);

  empty();
  Line().x(20).rep('.', 9).t("Asperity Interactions").rep('.', 9).put();
  Line().x(20).x(4).t("Composite").x(4).t("Composite").x(5).t("Traction").put();
  Line().x(23).t("RMS Height").x(4).t("RMS Slope").t("  Coefficient").put();
  Line().x(29).t(u.ulen).x(7).t(u.uang2).put();
  // Asperity data exist per race contact, so there is no rolling element row.
  for (int k = 1; k <= 2; ++k)
    Line()
        .x(5)
        .a(racename(k), 10, 15)
        .es(fc.rmsaspht(k), 13, 4)
        .es(fc.rmsaspslope(k), 13, 4)
        .es(fc.asptrac(k), 13, 4)
        .put();

  // One array entry is one printed line. Neighbouring literals without a comma are joined into the
  // same line, so a lost comma would merge two lines of the listing; continuation lines start with
  // three blanks to sit under the text.
  static const char* const notes[] = {
      "1. The Load Capacity Constant in the Original LP model includes properties of baseline "
      "material. ",
      "2. Units of Load Capacity Constant depend on Weibull Slope, shear stress and depth "
      "exponents, while ",
      "   the magnitude is determined by correlating model predictions to experimental life data.",
      "3. An input Adjustment Factor (default value = 1.0) may be used to adjust the Load Capacity "
      "Constant.",
      "4. The Stress Capacity Constants are free of any material properties, thereby permitting "
      "material ",
      "   variation over the races and rolling elements.",
      "5. Units of Stress Capacity Constant depend on Weibull Slope, shear stress and depth "
      "exponents, while ",
      "   the magnitude is determined by correlating model predictions to experimental life data.",
      "6. An input Adjustment Factor (default value = 1.0) may be used to adjust the Stress "
      "Capacity Constants.",
      "7. While race lives in the original Load Capacity LP model include the rolling element "
      "lives, ",
      "   the Stress Capacity models compute lives of races and rolling elements separately, thus "
      "permitting ",
      "   model variation over the races and rolling elements.",
      "8. For current bearing materials refer to Material Properties section above.",
  };
  empty();
  Line().x(5).t("NOTES").put();
  for (const char* s : notes) Line().x(5).t(s).put();

  static const char* const references[] = {
      "1. Lundberg, G. and Palmgren, A., \"Dynamic Capacity of Rolling Bearings\", Acta "
      "Polytechnica,",
      "   Mechanical Engineering Series, Vol. 1, No. 3, 1947.",
      "2. Ioannides, E. and Harris, T.A., \"A New Fatigue Life Model for Rolling Bearings\",",
      "   ASME J. Tribol., Vol. 107, 1985, pp. 367-378.",
      "3. Zaretsky, E.V. (Editor), \"STLE Life Factors for Rolling Bearings\", STLE Special",
      "   Publication SP-34, Society of Tribologists and Lubrication Engineers, Park Ridge, 1992.",
  };
  empty();
  Line().x(5).t("References").put();
  for (const char* s : references) Line().x(5).t(s).put();
}

// Prints two blocks side by side. On the left, 5 blanks, 35 characters of label and unit and a
// value end on column 53. After 17 blanks the right-hand label starts at column 71 and takes 30
// characters, so the outer and inner race values end on columns 113 and 126, under their headings.
void operating_conditions() {
  const Opcond& o = opcond;
  const Options& op = options;
  const Units& u = units;
  const Brggeom& g = brggeom;
  const bool cage = g.ncseg > 0;
  report(constants.ff);
  Line().x(5).t("INITIAL OPERATING CONDITIONS").x(57).a(g.runid, 36, 36).put();
  Line().x(5).rep('-', 28).put();
  empty();
  Line().x(103).t("OUTER RACE").x(3).t("INNER RACE").put();
  empty();
  // One Line is reused for the rows below. It is replaced by a new Line before each row, so no row
  // starts with the text of the one before.
  Line l;
  values(l.x(5).t("ROOM TEMPERATURE").x(15).t(u.utemp), {o.roomtemp})
      .x(17)
      .t("INITIAL ANGULAR VELOCITY")
      .t(u.uangvel);
  values(l, {o.rpm(1), o.rpm(2)}).put();
  l = Line();
  values(l.x(5).t("HOUSING TEMPERATURE").x(12).t(u.utemp), {o.hsngtemp})
      .x(17)
      .t("TEMPERATURE")
      .x(15)
      .t(u.utemp);
  values(l, {o.racetemp(1), o.racetemp(2)}).put();
  l = Line();
  values(l.x(5).t("SHAFT TEMPERATURE").x(14).t(u.utemp), {o.shfttemp})
      .x(17)
      .t("MISALIGNMENT-Y")
      .x(10)
      .t(u.uang2);
  values(l, {o.appmis(1, 1), o.appmis(1, 2)}).put();
  l = Line();
  // Only the first entry of the element temperatures is shown, and likewise for the cage below.
  values(l.x(5).t("ROLLING ELEMENT TEMPERATURE").x(4).t(u.utemp), {o.retemp(1)})
      .x(17)
      .t("MISALIGNMENT-Z")
      .x(10)
      .t(u.uang2);
  values(l, {o.appmis(2, 1), o.appmis(2, 2)}).put();
  if (cage) {
    l = Line();
    values(l.x(5).t("CAGE TEMPERATURE").x(15).t(u.utemp), {o.cagetemp(1)}).put();
  }

  // Load and speed variations: outer and inner race values in the right-hand column.
  auto right = [](const std::string& label, double outer, double inner) {
    // 70 blanks stand for the empty left-hand block. The label with its unit must be 30
    // characters, as in "START TIME" (10) + 17 blanks + "(s)" (3).
    Line r;
    values(r.x(70).t(label), {outer, inner}).put();
  };
  // Code 1 prints the rotating load, code 2 the external vibration; with another code nothing is
  // printed, not even the blank line.
  if (op.kvarload == 1) {
    right(std::string("RACE ORBIT FRACTION") + fmt::x(11), o.rotloadfrac(1), o.rotloadfrac(2));
    right(std::string("ROTATING LOAD SPEED") + fmt::x(5) + u.uangvel, o.rotloadrpm(1),
          o.rotloadrpm(2));
    empty();
  } else if (op.kvarload == 2) {
    right(std::string("EXT VIBRATION AMPLITUDE X ") + u.ulen, o.racevibamp(1, 1),
          o.racevibamp(1, 2));
    right(std::string("EXT VIBRATION AMPLITUDE Y ") + u.ulen, o.racevibamp(2, 1),
          o.racevibamp(2, 2));
    right(std::string("EXT VIBRATION AMPLITUDE Z ") + u.ulen, o.racevibamp(3, 1),
          o.racevibamp(3, 2));
    right(std::string("VIBRATION FREQUENCY") + fmt::x(7) + "(Hz)", o.racevibfreq(1),
          o.racevibfreq(2));
    empty();
  }
  if (op.kvarspeed == 1) {
    // The unit is set in a field of 8 so that 22 + 8 gives the 30 characters the right-hand block
    // needs.
    right(std::string("ANGULAR ACCELERATION  ") + fmt::a(u.uangacc, 8), o.raceangaccx(1),
          o.raceangaccx(2));
    right(std::string("START TIME") + fmt::x(17) + "(s)", o.starttime(1), o.starttime(2));
    right(std::string("END TIME") + fmt::x(19) + "(s)", o.endtime(1), o.endtime(2));
    empty();
  } else if (op.kvarspeed == 2) {
    right(std::string("SPEED VARIATION AMP") + fmt::x(3) + fmt::a(u.uangvel, 8), o.racespeedamp(1),
          o.racespeedamp(2));
    right(std::string("SPEED VARIATION FREQ") + fmt::x(6) + "(Hz)", o.racespeedfreq(1),
          o.racespeedfreq(2));
    empty();
  }

  l = Line();
  l.x(5).t("QUASI-STATIC CONSTRAINTS").x(12);
  for (int k = 1; k <= 5; ++k) l.i(op.kfs(k), 2);
  l.x(19).t("TRANSLATIONAL CONSTRAINTS").x(6);
  // The six codes split into two groups of three: after 31 characters of label the first group
  // ends on column 113, and the extra blank before code 4 makes the second end on 126, matching
  // the two race columns. x(1) returns the same Line, so both branches extend l.
  for (int k = 1; k <= 6; ++k) (k == 4 ? l.x(1) : l).i(op.kfd(k), 4);
  l.put();
  l = Line();
  l.x(5)
      .t("CONSTRAINING LOAD FRACTION")
      .x(10)
      .es(genvecs.qfac)
      .x(17)
      .t("ROTATIONAL CONSTRAINTS")
      .x(9);
  for (int k = 1; k <= 6; ++k) (k == 4 ? l.x(1) : l).i(op.kmd(k), 4);
  l.put();
  Line()
      .x(5)
      .t("INITIAL ANGULAR VELOCITY CODE")
      .x(7)
      .i(setupa4.kangvel, 2)
      .x(27)
      .t("ROLLING ELEMENT EQ CODE")
      .x(9)
      .i(setupa4.kreeqcode, 3)
      .put();
  l = Line();
  values(l.x(5).t("ANG VELOCITY VECTOR ORIENT    (deg)"), {o.angvelorient}).put();

  // The orbit data are printed only when a rotating frame is switched on.
  if (op.krotframe != 0) {
    l = Line();
    values(l.x(5).t("BEARING ORBIT RADIUS").x(11).t(u.ulen), {o.brgorbitrad}).put();
    // These labels carry their unit in the text and are 35 characters long, so no unit or filler
    // is added.
    const std::pair<const char*, double> orbit[] = {
        {"INITIAL ANG POS OF BRG CENTER (DEG)", o.brgangposi},
        {"BEARING ORBIT ANG VELOCITY    (RPM)", o.brgangvel},
        {"DYNAMIC LOAD FRACTION ON OUTER RACE", o.brgloadfrac(1)},
        {"DYNAMIC LOAD FRACTION ON INNER RACE", o.brgloadfrac(2)},
    };
    for (const auto& [label, v] : orbit) {
      l = Line();
      values(l.x(5).t(label), {v}).put();
    }
  }

  // From here on the values are vectors, ending on columns 53, 66 and 79 below the component
  // names.
  empty(2);
  Line().x(47).t("X-COMP").x(7).t("Y-COMP").x(7).t("Z-COMP").put();
  empty();
  l = Line();
  values(l.x(5).t("APPLIED LOAD VECTOR").x(10).t(u.uforce),
         {o.appload(1), o.appload(2), o.appload(3)})
      .put();
  l = Line();
  values(l.x(5).t("RELATIVE DISPLACEMENT VECTOR").x(3).t(u.ulen),
         {o.appdisp(1), o.appdisp(2), o.appdisp(3)})
      .put();
  l = Line();
  // The moment has two components only. The 13 blanks skip the X column, so appmoment(1) stands
  // under Y-COMP and appmoment(2) under Z-COMP.
  values(l.x(5).t("APPLIED MOMENT VECTOR").x(6).t(u.umom).x(13), {o.appmoment(1), o.appmoment(2)})
      .put();
  // Gravity is left out of the listing for a negative mode.
  if (op.mode >= 0) {
    l = Line();
    values(l.x(5).t("GRAVITY VECTOR").x(11).a(u.uacc, 10, 10),
           {o.gravityvec(1), o.gravityvec(2), o.gravityvec(3)})
        .put();
  }

  // Several segments are numbered and get two rows each; a single one is printed without a number,
  // and a bearing with no cage skips both branches.
  if (g.ncseg > 1) {
    for (int s = 1; s <= g.ncseg; ++s) {
      l = Line();
      values(l.x(5).t("CAGE SEG #").i(s, 2).t(" GEOM CEN POSITION ").t(u.ulen),
             {o.cagegcpos(1, s), o.cagegcpos(2, s), o.cagegcpos(3, s)})
          .put();
      l = Line();
      values(l.x(5).t("CAGE SEG #").i(s, 2).t(" ANGULAR POSITION").t(u.uang1),
             {o.cageangpos(1, s), o.cageangpos(2, s), o.cageangpos(3, s)})
          .put();
    }
  } else if (g.ncseg == 1) {
    l = Line();
    values(l.x(5).t("CAGE GEOM CEN POSITION").x(9).t(u.ulen),
           {o.cagegcpos(1, 1), o.cagegcpos(2, 1), o.cagegcpos(3, 1)})
        .put();
    l = Line();
    values(l.x(5).t("CAGE ANGULAR POSITION").x(8).t(u.uang1),
           {o.cageangpos(1, 1), o.cageangpos(2, 1), o.cageangpos(3, 1)})
        .put();
  }
  if (cage) {
    l = Line();
    values(l.x(5).t("CAGE WHIRL TO ANG VEL RATIO        "), {o.wvratio}).put();
    l = Line();
    values(l.x(5).t("CAGE ANG VEL TO EPICYCLIC VEL RATIO"), {o.avratio}).put();
  }

  // Everything below belongs to the thermal analysis. A row that must appear in every run has to
  // go above this return.
  if (op.ktherm <= 0) return;
  const Setuph1& h = setuph1;
  const char* computed = cage ? "To be Computed" : "Not Applicable";
  empty();
  l = Line();
  l.x(5).t("ROLL ELE HTC");
  if (op.khtc == 0)
    l.x(22).t("To be Computed");
  else
    values(l.x(5).a(u.uhtc, 18, 18), {o.rehtc});
  values(l.x(17).t("COOLANT FLOW RATE").x(3).t(u.uvolrate), {o.cflowrate}).put();
  l = Line();
  values(l.x(70).t("COOLANT PRESSURE").x(8).t(u.upres), {h.cltpres}).put();
  l = Line();
  l.x(5).t("CAGE HTC");
  // A coefficient is printed only when it was given and there is a cage. Without a cage the text
  // is "Not Applicable" whatever khtc says; both texts have 14 characters, so the right-hand block
  // does not shift.
  if (op.khtc == 0 || !cage)
    l.x(26).t(computed);
  else
    values(l.x(9).t(u.uhtc), {o.cagehtc});
  values(l.x(17).t("AVERAGING TIME").x(13).t("(s)"), {h.avetime}).put();
  l = Line();
  values(l.x(5)
             .t("BRG GEOMETRY VARIATION")
             .x(22)
             .t(noyes(op.kgeomod != 0))
             .x(17)
             .t("SKIP TIME")
             .x(18)
             .t("(s)"),
         {h.skiptime})
      .put();
  // kgeomod is both switch and step count: 0 prints "No" above and ends the echo, while 5 prints
  // "Yes" and a frequency of 5. The material property variation is reported only together with it.
  if (op.kgeomod != 0)
    Line()
        .x(5)
        .t("VARIATION FREQUENCY (Thermal Steps)")
        .i(op.kgeomod, 13)
        .x(17)
        .t("MATERIAL PROP VARIATION")
        .x(16)
        .t(noyes(op.kmatpropmod > 0))
        .put();
}

}  // namespace kela1::echo
