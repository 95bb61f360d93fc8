// Input echo of lubrication: the traction-coefficient curve of every contact interface, the
// lubricant and its traction model, the churning medium and the cage film options.
#include <algorithm>

#include "input/input_reader.h"
#include "io/format.h"
#include "io/stop.h"
#include "lubrication/lubrication.h"
#include "results/input_echo.h"
#include "services/error_report.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/options.h"
#include "state/setupf2.h"
#include "state/setupf3.h"
#include "state/tracprop.h"
#include "state/units.h"

namespace kela1::echo {

namespace {

// Codes in the Interface data count from 1, so they are reduced by one before use here. Entry 8 is
// the blank row name of the interfaces with a single row, whose name already stands in the header.
const char* const intname[8] = {"OUTER RACE", "INNER RACE", "RE/CAGE", "RACE/CAGE",
                                "RE/FLANGE",  "RE/RE",      "RE/RACE", ""};

// One contact interface: its traction option and curve type, and per row the critical
// film, the four input coefficients and the curve record built from them.
struct Interface {
  // A negative option means a user routine, and then type is not looked at. Otherwise type must
  // lie in -1..2.
  int option, type;
  int header;           // intname entry of the header
  const char* user;     // line printed when a user routine gives the traction
  const char* invalid;  // message and variable name of an invalid curve type
  const char* variable;
  struct Row {
    int label;  // intname entry of the row
    double film;
    const double* input;  // 4 input coefficients
    const double* curve;  // curve record A, B, C, D
  };
  // Only the first nrows entries are read. Where one row is given, the second is zero-initialized
  // and its pointers are null, so nrows must never exceed the rows supplied. The pointers own
  // nothing; they refer to four consecutive values in the shared state.
  Row rows[2];
  int nrows;
};

// There are three layouts. Type 0 has four columns, because its curve record itself holds the
// zero-slip coefficient, two slopes and the transition velocity. Type 2 has three inputs, and
// types 1 and -1 have four, each followed by A to D. The columns must match the fields that
// curve_table writes: 27 characters up to the film, then 13 per value.
void curve_header(const Interface& f) {
  const Units& u = units;
  empty();
  Line().x(4).a(intname[f.header - 1], 10, 10).t("HYPOTHETICAL MODEL TYPE:").i(f.type, 2).put();
  Line l;
  if (f.type == 0) {
    Line()
        .x(16)
        .t("   CRITICAL")
        .x(3)
        .t("TRAC COEFF")
        .x(5)
        .t("TRACTION")
        .x(5)
        .t("TRACTION")
        .x(3)
        .t("TRANSITION")
        .put();
    Line().x(23).t("FILM AT ZERO SLIP").x(7).t("SLOPE1").x(7).t("SLOPE2").x(5).t("VELOCITY").put();
    Line().x(23).t(u.ulen).x(20).t(u.uvelcoeff).x(7).t(u.uvelcoeff).x(7).t(u.uvel).put();
    return;
  }
  if (f.type == 2) {
    // The last 13 blanks keep the place of the fourth input, which type 2 lacks, so that A to D
    // stand in the same columns as for types 1 and -1.
    l.x(16).t("   CRITICAL").x(3).t("TRAC COEFF").x(6).t("MAXIMUM").x(3).t("TRAC SLOPE").x(13);
    for (int k = 0; k < 4; ++k) l.t("  COEFFICIENT");
    l.put();
    Line()
        .x(23)
        .t("FILM AT ZERO SLIP")
        .x(3)
        .t("TRAC COEFF AT ZERO SLIP")
        .x(25)
        .t("A")
        .x(12)
        .t("B")
        .x(12)
        .t("C")
        .x(12)
        .t("D")
        .put();
    Line().x(23).t(u.ulen).x(33).t(u.uvelcoeff).x(33).t(u.uvelcoeff).x(7).t(u.uvelcoeff).put();
    return;
  }
  l.x(16)
      .t("   CRITICAL")
      .x(3)
      .t("TRAC COEFF")
      .x(6)
      .t("MAXIMUM")
      .x(3)
      .t("TRAC COEFF")
      .x(2)
      .t("SLIP AT MAX");
  for (int k = 0; k < 4; ++k) l.t("  COEFFICIENT");
  l.put();
  Line()
      .x(23)
      .t("FILM AT ZERO SLIP")
      .x(3)
      .t("TRAC COEFF  AT INF SLIP")
      .x(5)
      .t("TRACTION")
      .x(12)
      .t("A")
      .x(12)
      .t("B")
      .x(12)
      .t("C")
      .x(12)
      .t("D")
      .put();
  Line().x(23).t(u.ulen).x(46).t(u.uvel).x(20).t(u.uvelcoeff).x(7).t(u.uvelcoeff).put();
}

// Prints the complete table of one interface, or a single line when a user routine supplies the
// traction.
void curve_table(const Interface& f) {
  if (f.option < 0) {
    Line().x(4).t(f.user).put();
    return;
  }
  // The check comes before the header, so a bad type ends the run without a half-written table. A
  // type of 3 for the rolling element and race contact, for instance, stops with a message naming
  // kTracType.
  if (f.type < -1 || f.type > 2)
    stop_with({f.invalid,
               std::string(f.variable) + " = " + fmt::iw(f.type, 4) + " on input Record 10.0"});
  curve_header(f);
  for (int r = 0; r < f.nrows; ++r) {
    const Interface::Row& row = f.rows[r];
    Line l;
    l.x(4).a(intname[row.label - 1], 10, 10).x(2).es(row.film, 11, 4);
    // Type 0 passes both tests and prints the curve record alone. Types 1 and -1 give
    // 4+10+2+11+8*13 = 131 characters.
    if (f.type == 1 || f.type == -1)
      for (int k = 0; k < 4; ++k) l.es(row.input[k], 13, 5);
    if (f.type == 2) {
      for (int k = 0; k < 3; ++k) l.es(row.input[k], 13, 5);
      l.x(13);
    }
    for (int k = 0; k < 4; ++k) l.es(row.curve[k], 13, 5);
    l.put();
  }
}

// The unit labels that the lubricant block prints one blank after their values.
std::string* lubricant_labels[] = {&units.uvis,          &units.utemp,         &units.uthercond,
                                   &units.uden,          &units.uheatcap,      &units.uprcoeff,
                                   &units.utempcoeff1,   &units.uprtempcoeff1, &units.utempcoeff2,
                                   &units.uprtempcoeff2, &units.upres};

// Moves the text of each label to the left or right end of its own width, so "  ab" becomes "ab  "
// and back. The length never changes, which the column layouts need. This edits the shared units,
// and moving right does not recall the earlier state: a label that had blanks on both sides ends
// up flush right.
void align_labels(bool left) {
  for (std::string* s : lubricant_labels) {
    const std::size_t n = s->size();
    const std::size_t first = s->find_first_not_of(' ');
    // A label that is all blanks has nothing to move, and without this test substr would get npos
    // as its start and throw.
    if (first == std::string::npos) continue;
    const std::size_t last = s->find_last_not_of(' ');
    const std::string core = s->substr(first, last - first + 1);
    *s = left ? core + std::string(n - core.size(), ' ') : std::string(n - core.size(), ' ') + core;
  }
}

// Label, value (scientific 12.5), one blank and the unit label.
Line& with_unit(Line& l, std::string_view label, double v, const std::string& unit) {
  // Returns the line it was given, so that put or a second label and value can follow on the same
  // line.
  return l.x(5).t(label).es(v).x(1).t(unit);
}

// The labels are moved left at the start, since here they follow their values, and right again at
// the end for the sections that print them ahead of values or above columns. An early return added
// between the two would leave the shared labels shifted for the rest of the echo.
void lubricant_block() {
  const Tracprop& t = tracprop;
  const Units& u = units;
  align_labels(true);
  empty();
  Line().x(5).t("RE/RACE ELASTOHYDRODYNAMIC MODEL CODE:").i(t.ktrac, 3).put();
  empty();
  Line().x(5).t("Lubricant Name").x(13).a(t.lubname, 50, 50).put();
  // Named lines are needed because with_unit takes a non-const reference, to which a temporary
  // Line() cannot bind.
  Line l1, l2, l3, l4;
  with_unit(l1, "Current Temperature       ", t.currtemp, u.utemp).put();
  with_unit(l2, "Density                   ", t.denlub, u.uden).put();
  with_unit(l3, "Specific Heat             ", t.spheatlub, u.uheatcap).put();
  with_unit(l4, "Thermal Conductivity      ", t.thercondlub, u.uthercond).put();
  empty();
  Line().x(5).t("Viscosity Model Code:   ").i(t.kvtype, 4).put();
  Line().x(5).t("Viscosity Model Name:      ").a(t.vismodname, 50, 50).put();
  Line v;
  with_unit(v, "Current Viscosity         ", t.vislub, u.uvis).x(3);
  with_unit(v, "Eff Pres-Viscosity Coeff  ", t.viscoeff(1), u.uprcoeff).put();
  Line b;
  with_unit(b, "Eff Temp-Viscosity Coeff  ", t.betalub, u.utempcoeff2).put();
  empty();
  Line().x(5).t("Traction Model Code:    ").i(t.kmtype, 4).put();
  Line().x(5).t("Traction Model Name:       ").a(t.tracmodname, 50, 50).put();
  // The codes print different material data: 0 a limiting coefficient and a creep modulus, 1 the
  // viscosities with their pressure and temperature coefficients, 2 and 3 a shear modulus and a
  // critical shear.
  switch (t.kmtype) {
    case 0: {
      Line().x(5).t("Additional effects:").put();
      Line().x(5).t("Limiting traction coeff   ").es(t.tcl).put();
      Line g;
      with_unit(g, "Creep shear modulus       ", t.gshearmod, u.upres).put();
      break;
    }
    case 1: {
      Line a, c;
      with_unit(a, "Current tracViscosity     ", t.tracvis, u.uvis).x(3);
      with_unit(a, "tracPres-Viscosity Coeff  ", t.tracalfa, u.uprcoeff).put();
      with_unit(c, "Reference tracViscosity   ", t.reftracvis, u.uvis).x(3);
      with_unit(c, "tracTemp-Viscosity Coeff  ", t.tracbeta, u.utempcoeff1).put();
      // The limiting shear stress over pressure that caps the film stress: the largest
      // traction coefficient the law gives.
      Line().x(5).t("Limiting traction coeff   ").es(t.limshearcoeff).put();
      break;
    }
    case 2:
    case 3: {
      Line a, c;
      with_unit(a, "Current Shear Modulus     ", t.smod, u.upres).put();
      with_unit(c, "Current Critical Shear    ", t.cshear, u.upres).put();
      break;
    }
    // An unknown code reaches this point after the first part of the block has been written. The
    // message goes to the report before stop_run(1) is called, so the reason stands at its end.
    default:
      empty(2);
      Line()
          .x(5)
          .t("Execution terminating due to invalid traction ")
          .t("model type, kMType = ")
          .i(t.kmtype, 2)
          .put();
      empty(2);
      stop_run(1);
  }
  empty();
  Line().x(5).t("Shear-Thinning Model Code:").i(t.kshthtype, 2).put();
  Line().x(5).t("Shear-Thinning Model Name: ").a(t.shthmodname, 50, 50).put();
  if (t.kshthtype > 0) {
    Line m;
    with_unit(m, "Effective shear modulus   ", t.cshearmod, u.upres);
    // The modulus line is still open here, because a nonzero cn1 means a second set of parameters
    // that goes beside the first. An exact zero marks a single set, and the line is closed at
    // once.
    if (t.cn1 == 0.0) {
      m.put();
      Line().x(5).t("Shear-thinning exponent n ").es(t.cn).put();
      Line().x(5).t("Shear-thinning exponent a ").es(t.aexp).put();
    } else {
      m.x(2).es(t.cshearmod1).x(1).t(u.upres).put();
      // The 9 blanks set the second exponent under the second modulus: above, a blank, a unit
      // label of 6 characters and 2 blanks lie between the values.
      Line().x(5).t("Shear-thinning exponent n ").es(t.cn).x(9).es(t.cn1).put();
      Line().x(5).t("Shear-thinning exponent a ").es(t.aexp).x(9).es(t.a1exp).put();
    }
  }
  align_labels(false);
}

}  // namespace

// Writes the interface tables first and the lubricant data last. The Interface objects are
// temporaries that live until curve_table returns, which is long enough because it keeps no
// reference to them.
void lubrication_parameters() {
  const Tracprop& t = tracprop;
  const Brggeom& g = brggeom;
  report(constants.ff);
  Line().x(5).t("LUBRICATION PARAMETERS").put();
  Line().x(5).rep('-', 22).put();
  // This is the one interface with two rows, outer and inner race. Its header uses name 7, while
  // the rows use names 1 and 2; column 1 or 2 of the coefficient arrays goes with the same race.
  curve_table({t.ktrac,
               t.ktractype,
               7,
               "RE/Race traction defined in user procedure Kelx7",
               "Invalid RE/RACE hypothetical model type",
               "kTracType",
               {{1, t.reracefilm(1), kela1::reracetc.at(1, 1), t.reracecoeff.at(1, 1)},
                {2, t.reracefilm(2), kela1::reracetc.at(1, 2), t.reracecoeff.at(1, 2)}},
               2});
  // With a cage the elements touch its pockets and the cage touches the race, so two tables
  // appear. Without segments the elements touch each other, and the table for that contact takes
  // their place.
  if (g.ncseg > 0) {
    curve_table({t.kcptrac,
                 t.kcptractype,
                 3,
                 "RE/Cage traction defined in user procedure Kelx7",
                 "Invalid RE/CAGE hypothetical model type",
                 "kCPTracType",
                 {{8, t.recagefilm, kela1::recagetc.at(1), t.recagecoeff.at(1)}},
                 1});
    curve_table({t.kcrtrac,
                 t.kcrtractype,
                 4,
                 "Cage/Race traction defined in user procedure Kelx7",
                 "Invalid CAGE/RACE hypothetical model type",
                 "kCRTracType",
                 {{8, t.cageracefilm, kela1::cageracetc.at(1), t.cageracecoeff.at(1)}},
                 1});
  } else {
    curve_table({t.krrtrac,
                 t.krrtractype,
                 6,
                 "RE/RE traction defined in user procedure Kelx7",
                 "Invalid RE/RE hypothetical model type",
                 "kRRTracType",
                 {{8, t.rerefilm, kela1::reretc.at(1), t.rerecoeff.at(1)}},
                 1});
  }
  // The flange table is written when the sum of the flange entries is positive, so it appears once
  // however many flanges are set.
  int flanges = 0;
  for (int f : g.kflngind) flanges += f;
  if (flanges > 0)
    curve_table({t.krftrac,
                 t.krftractype,
                 5,
                 "RE/Race-Flange traction defined in user procedure Kelx7",
                 "Invalid RE/FLANGE hypothetical model type",
                 "kRFTracType",
                 {{8, t.reflngfilm, kela1::reflngtc.at(1), t.reflngcoeff.at(1)}},
                 1});
  // A zero or negative option has no lubricant model behind it, so the lubricant block is left out
  // although the tables above were printed.
  if (t.ktrac > 0) lubricant_block();
}

// The first three lines appear for every medium. The blanks ahead of a unit label shrink as the
// label grows, 8 before a density label of 12 characters and 12 before a viscosity label of 8, so
// that the values start in one column.
void churning_parameters() {
  const Setupf2& c = setupf2;
  const Setupf3& f = setupf3;
  const Units& u = units;
  empty(2);
  Line().x(5).t("CHURNING PARAMETERS").put();
  Line().x(5).rep('-', 19).put();
  empty();
  Line()
      .x(5)
      .t("Churning Media      ")
      .x(17)
      .a(medianame(options.kchrn), 15, 15)
      .x(8)
      .t("Media Temperature   ")
      .x(16)
      .t(u.utemp)
      .es(c.chrntemp)
      .put();
  Line()
      .x(5)
      .t("Effective Density   ")
      .x(8)
      .t(u.uden)
      .es(c.chrnden)
      .x(8)
      .t("Density Ratio       ")
      .x(20)
      .es(c.denratio)
      .put();
  Line()
      .x(5)
      .t("Effective Viscosity ")
      .x(12)
      .t(u.uvis)
      .es(c.chrnvis)
      .x(8)
      .t("Viscosity Ratio     ")
      .x(20)
      .es(c.visratio)
      .put();
  // Codes up to 2 end here; the pressure and saturation data belong to the higher ones.
  if (options.kchrn <= 2) return;
  Line p;
  p.x(5)
      .t("MEDIA PRESSURE      ")
      .x(14)
      .t(u.upres)
      .es(c.chrnpres)
      .x(8)
      .t("MEDIA SATURATION POINT ")
      .x(13)
      .t(u.utemp);
  // A saturation point of zero or below counts as not available and prints N/A in place of a
  // number. The line is held open in p because its last field depends on this test.
  if (c.satpt > 0.0)
    p.es(c.satpt);
  else
    p.t(" N/A");
  p.put();
  Line()
      .x(5)
      .t("SATURATION PRESSURE (LOWER LIMIT) ")
      .t(u.upres)
      .es(f.sprlower)
      .x(8)
      .t("SATURATION POINT (LOWER LIMIT)")
      .x(6)
      .t(u.utemp)
      .es(f.stmlower)
      .put();
  Line()
      .x(5)
      .t("SATURATION PRESSURE (UPPER LIMIT) ")
      .t(u.upres)
      .es(f.sprupper)
      .x(8)
      .t("SATURATION POINT (UPPER LIMIT)")
      .x(6)
      .t(u.utemp)
      .es(f.stmupper)
      .put();
}

// The headings are written in all cases, while an interface gets a row only if its option is
// positive. With both options at zero or below, the table is just its headings.
void cage_hydrodynamics() {
  const char* const interface[2] = {"   Cage Pocket", "Cage/Race Land"};
  // Viscosity source by option; a code without a source of its own is shown as undefined.
  auto source = [](int k) {
    // The texts are 13 characters long, as is the field they are printed in. Code 3 would show as
    // undefined, yet its viscosity would still be printed beside it.
    return k == 1 ? "    Lubricant" : k == 2 ? "    Arbitrary" : "    Undefined";
  };
  empty();
  Line().x(4).t("CAGE HYDRODYNAMICS OPTIONS:").put();
  Line().x(14).t("    Interface").x(7).t("OPTION").t("    Viscosity").t("    Viscosity").put();
  Line().x(47).t("Source").x(5).a(units.uvis, 8, 8).put();
  auto row = [&](int which, int option, double vis) {
    Line()
        .x(13)
        .a(interface[which], 14, 14)
        .i(option, 13)
        .a(source(option), 13, 13)
        .es(vis, 13, 5)
        .put();
  };
  // The index picks the interface name and must agree with the option and viscosity passed along:
  // 0 for the pocket, 1 for the guide land.
  if (options.kpochydro > 0) row(0, options.kpochydro, tracprop.pocvis);
  if (options.kgshydro > 0) row(1, options.kgshydro, tracprop.gsvis);
}

// One array element is one report line. Adjacent literals without a comma between them join into
// the same line, so a lost comma would merge two lines. Continuation lines begin with three blanks
// to stand under the text after the number.
void lubricant_references() {
  static const char* const text[] = {
      "1. Hamrock, B.J. and Dowson, D., \"Isothermal Elastohydrodynamic Lubrication of Point "
      "Contacts,",
      "   Part III - Fully Flooded Results\", ASME J. Lubr. Technol., Vol. 99, 1977, pp. 264-276.",
      "2. Roelands, C.J.A., \"Correlational Aspects of the Viscosity-Temperature-Pressure "
      "Relationship",
      "   of Lubricating Oils\", Ph.D. Thesis, Delft University of Technology, 1966.",
      "3. Bair, S. and Winer, W.O., \"A Rheological Model for Elastohydrodynamic Contacts Based on",
      "   Primary Laboratory Data\", ASME J. Lubr. Technol., Vol. 101, 1979, pp. 258-265.",
      "4. Johnson, K.L. and Tevaarwerk, J.L., \"Shear Behaviour of Elastohydrodynamic Oil Films\",",
      "   Proc. R. Soc. Lond. A, Vol. 356, 1977, pp. 215-236.",
      "5. Yasutomi, S., Bair, S. and Winer, W.O., \"An Application of a Free Volume Model to "
      "Lubricant",
      "   Rheology I\", ASME J. Tribol., Vol. 106, 1984, pp. 291-303.",
      "6. Bair, S., \"High Pressure Rheology for Quantitative Elastohydrodynamics\", Elsevier, "
      "2007.",
      "7. Archard, J.F., \"The Temperature of Rubbing Surfaces\", Wear, Vol. 2, 1959, pp. 438-455.",
      "8. Murch, L.E. and Wilson, W.R.D., \"A Thermal Elastohydrodynamic Inlet Zone Analysis\",",
      "   ASME J. Lubr. Technol., Vol. 97, 1975, pp. 212-216.",
  };
  empty();
  Line().x(5).t("References").put();
  // The loop takes its length from the array, so an added entry needs no count changed, but the
  // reference numbers are part of the texts.
  for (const char* s : text) Line().x(5).t(s).put();
}

}  // namespace kela1::echo
