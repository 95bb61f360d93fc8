// Input echo of the materials of elements, races, cage, shaft and housing with the source
// mark of every property, and of the masses, inertias and principal frames of all bodies.
#include "results/input_echo.h"
#include "services/error_report.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/matprop.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/units.h"

namespace kela1::echo {

namespace {

// The components of a property row, in print order, and how far the row goes.
enum class Span { all, to_cage, races };

// One printed row of the property table. Label, blanks and unit together must fill 36 characters,
// or the values slip out from under the headings: POISSON-S RATIO has 15 characters, 21 blanks and
// no unit. The unit is a pointer so that a dimensionless property can pass null.
struct Property {
  const char* label;
  int blanks;
  const std::string* unit;
  int mark;  // source-mark index; 0: a blank after every value
  double re, outer, inner, cage, shaft, housing;
  Span span = Span::all;
};

// Prints one property across up to six bodies. Each value takes 13 columns, 12 for the number and
// 1 for its source mark, so after 5 blanks and the 36-character label part the numbers end on
// columns 53, 66, 79, 92, 105 and 118, where the body headings end too.
void property_row(const Property& p) {
  const Matprop& m = matprop;
  const bool cage = brggeom.ncseg > 0;
  Line l;
  l.x(5).t(p.label).x(p.blanks);
  if (p.unit) l.t(*p.unit);
  auto value = [&](double v, const std::string& mark) {
    l.es(v, 12, 4).a(p.mark == 0 ? std::string() : mark, 1, 1);
  };
  // The marks are looked up before value() decides whether to print them, so an unmarked row still
  // needs a usable index; 1 serves for that and its mark is dropped.
  const int k = p.mark == 0 ? 1 : p.mark;
  value(p.re, m.rem(k));
  value(p.outer, m.racem(k, 1));
  value(p.inner, m.racem(k, 2));
  if (p.span == Span::races) return l.put();
  if (cage) value(p.cage, m.cagem(k));
  if (p.span == Span::to_cage) return l.put();
  // Without a cage its 13 columns stay blank, which keeps shaft and housing under their own
  // headings. Rows that stop at the cage have already been put by now and need no filler.
  if (!cage) l.x(13);
  value(p.shaft, m.shftm(k));
  value(p.housing, m.hsngm(k));
  l.put();
}

// One inertia row: 14 characters of label, then values in scientific 13.5.
void inertia_row(const Line& label, std::initializer_list<double> values) {
  Line l = label;
  for (double v : values) l.es(v, 13, 5);
  l.put();
}

// Blanks and text must add up to the 14 characters that inertia_row builds on: 12 + 2 for RE, 10 +
// 4 for CAGE, 6 + 8 for CAGE SEG.
Line label(int blanks, std::string_view text) {
  Line l;
  l.x(blanks).t(text);
  return l;
}

// 5 blanks, 6 characters of text and a 3-column number again give 14, so the element rows line up
// with the cage and race rows.
Line element_label(int i) {
  Line l;
  l.x(5).t("RE NO ").i(i, 3);
  return l;
}

Line cage_label() { return brggeom.ncseg == 1 ? label(10, "CAGE") : label(6, "CAGE SEG"); }

Line race_label(int k) {
  Line l;
  l.x(4).a(racename(k), 10, 10);
  return l;
}

}  // namespace

void material_properties() {
  const Matprop& m = matprop;
  const Opcond& o = opcond;
  const Units& u = units;
  const bool cage = brggeom.ncseg > 0;
  report(constants.ff);
  Line().x(5).t("MATERIAL PROPERTIES").put();
  Line().x(5).rep('-', 19).put();
  empty();
  Line().x(5).t("Rolling Element Material = ").a(m.remat, 36, 36).put();
  Line().x(5).t("Outer Race Material      = ").a(m.racemat(1), 36, 36).put();
  Line().x(5).t("Inner Race Material      = ").a(m.racemat(2), 36, 36).put();
  // With no cage segments the material name is left blank, in step with the blank CAGE column that
  // property_row leaves below.
  Line().x(5).t("Cage Material            = ").a(cage ? m.cagemat : std::string(), 36, 36).put();
  Line().x(5).t("Shaft Material           = ").a(m.shftmat, 36, 36).put();
  Line().x(5).t("Housing Material         = ").a(m.hsngmat, 36, 36).put();
  empty();
  Line()
      .x(46)
      .t("ROLLING")
      .x(8)
      .t("OUTER")
      .x(8)
      .t("INNER")
      .x(9)
      .t("CAGE")
      .x(8)
      .t("SHAFT")
      .x(6)
      .t("HOUSING")
      .put();
  Line().x(46).t("ELEMENT").x(9).t("RACE").x(9).t("RACE").put();
  // Temperatures come from the operating conditions and carry no source mark; the other values
  // come from matprop, and the mark index picks the matching entry for each body. The zeros fill
  // columns beyond a row's span and are not printed.
  const Property rows[] = {
      {"TEMPERATURE", 21, &u.utemp, 0, o.retemp(1), o.racetemp(1), o.racetemp(2), o.cagetemp(1),
       o.shfttemp, o.hsngtemp},
      {"DENSITY", 17, &u.uden, 1, m.reden, m.raceden(1), m.raceden(2), m.cageden, m.shftden,
       m.hsngden},
      {"ELASTIC MODULUS", 15, &u.upres, 2, m.reem, m.raceem(1), m.raceem(2), m.cageem, m.shftem,
       m.hsngem},
      {"POISSON-S RATIO", 21, nullptr, 3, m.repr, m.racepr(1), m.racepr(2), m.cagepr, m.shftpr,
       m.hsngpr},
      {"COEFF OF THERMAL EXP", 6, &u.ucoeftherexp, 4, m.recte, m.racecte(1), m.racecte(2),
       m.cagecte, m.shftcte, m.hsngcte},
      {"THERMAL CONDUCTIVITY", 0, &u.uthercond, 5, m.retc, m.racetc(1), m.racetc(2), m.cagetc,
       m.shfttc, m.hsngtc},
      {"SPECIFIC HEAT", 9, &u.uheatcap, 6, m.resh, m.racesh(1), m.racesh(2), m.cagesh, 0, 0,
       Span::to_cage},
      {"ELASTIC STRAIN LIMIT", 16, nullptr, 7, m.reesl, m.raceesl(1), m.raceesl(2), m.cageesl, 0, 0,
       Span::to_cage},
      {"HARDNESS", 24, &u.uhrdns, 8, m.reh, m.raceh(1), m.raceh(2), m.cageh, 0, 0, Span::to_cage},
      {"WEAR COEFFICIENT", 20, nullptr, 9, m.rewc, m.racewc(1), m.racewc(2), m.cagewc, 0, 0,
       Span::to_cage},
      {"VON-MISES STRESS", 14, &u.upres, 10, m.revm, m.racevm(1), m.racevm(2), 0, 0, 0,
       Span::races},
      // The octahedral limit follows from the von Mises stress and carries its mark; the lives
      // use it times the limit-stress modifier, and that is the limit shown.
      {"OCTAHEDRAL SHEAR STRESS LIMIT ", 0, &u.upres, 10, m.resl * m.facstrlimit,
       m.racesl(1) * m.facstrlimit, m.racesl(2) * m.facstrlimit, 0, 0, 0, Span::races},
  };
  for (const Property& p : rows) property_row(p);
  Line().x(5).t("__________________").put();
  Line().x(5).t("* Estimated         ^ User input").put();
}

void inertial_parameters() {
  const Brggeom& g = brggeom;
  const Units& u = units;
  // Decides for both tables below whether every rolling element gets its own row or one RE row
  // stands for the set, so the two tables list the same bodies.
  const bool each = options.kreip > 0;
  empty(2);
  Line().x(5).t("INERTIAL PARAMETERS").put();
  Line().x(5).rep('-', 19).put();
  empty();
  Line()
      .x(16)
      .t(".......MASS")
      .x(2)
      .rep('.', 10)
      .t("MOMENT OF INERTIA")
      .rep('.', 10)
      .x(2)
      .rep('.', 9)
      .t("MASS TO GEO CENTER")
      .rep('.', 10)
      .put();
  Line().x(21).t(u.umass).x(14).t(u.umi).x(31).t(u.ulen).put();
  // Seven values of 13 columns follow the 14-character label, so the mass ends on column 27 and
  // the six components on columns 40 to 105, 13 apart.
  Line c;
  c.x(27);
  for (int k = 0; k < 2; ++k) c.x(7).t("X-COMP").x(7).t("Y-COMP").x(7).t("Z-COMP");
  c.put();
  if (each)
    for (int i = 1; i <= g.nre; ++i)
      inertia_row(element_label(i), {g.remass(i), g.remi(1, i), g.remi(2, i), g.remi(3, i),
                                     g.regeocen(1, i), g.regeocen(2, i), g.regeocen(3, i)});
  else
    inertia_row(label(12, "RE"), {g.bremass, g.bremi(1), g.bremi(2), g.bremi(3), g.bregeocen(1),
                                  g.bregeocen(2), g.bregeocen(3)});
  // One row is printed for the cage even when it has several segments; the values are those of
  // segment 1.
  if (g.ncseg > 0)
    inertia_row(cage_label(), {g.cagemass(1), g.cagemi(1, 1), g.cagemi(2, 1), g.cagemi(3, 1),
                               g.cagegeocen(1, 1), g.cagegeocen(2, 1), g.cagegeocen(3, 1)});
  for (int k = 1; k <= 2; ++k)
    inertia_row(race_label(k), {g.racemass(k), g.racemi(1, k), g.racemi(2, k), g.racemi(3, k),
                                g.racegeocen(1, k), g.racegeocen(2, k), g.racegeocen(3, k)});

  empty(2);
  Line().x(16).rep('.', 9).t("PRINCIPAL TO GEO FRAME").rep('.', 8).put();
  Line().x(32).t(u.uang1).put();
  Line().x(21).t("X-COMP").x(7).t("Y-COMP").x(7).t("Z-COMP").put();
  // The three frame angles reuse the row labels and the 13-column values of the first table, so
  // X-COMP ends on column 27 here.
  if (each)
    for (int i = 1; i <= g.nre; ++i)
      inertia_row(element_label(i), {g.reframe(1, i), g.reframe(2, i), g.reframe(3, i)});
  else
    inertia_row(label(12, "RE"), {g.breframe(1), g.breframe(2), g.breframe(3)});
  if (g.ncseg > 0)
    inertia_row(cage_label(), {g.cageframe(1, 1), g.cageframe(2, 1), g.cageframe(3, 1)});
  for (int k = 1; k <= 2; ++k)
    inertia_row(race_label(k), {g.raceframe(1, k), g.raceframe(2, k), g.raceframe(3, k)});
}

}  // namespace kela1::echo
