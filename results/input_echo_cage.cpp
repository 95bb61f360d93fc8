// Input echo of the cage: cage block, pocket guide surfaces, guide lands and their radius
// variations, segments; and the geometric variations of elements, races and pockets.
#include <algorithm>

#include "io/format.h"
#include "results/input_echo.h"
#include "services/error_report.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/options.h"
#include "state/units.h"

namespace kela1::echo {

namespace {

// The four labels are 14 characters long, so after 5 blanks the parameters start at column 20.
// race_variations opens its continuation lines with x(19) for that reason, and a label of another
// length would break the alignment.
const char* const raceimp[4] = {
    "RACE RADIUS:  ", "CUR FACTOR:   ", "LAND OFFSET:  ", "LAND TAPER:   "};

// Continuation lines of guide surfaces 2 to 2 kpoctype of segment 1: three entries of
// `three` and entry `which` of the width/length pair, each under its labelled column.
void surface_rows(const kel::FArray<double, 3, Brggeom::PGS, Brggeom::CS>& three, int which) {
  // The entries go out unlabelled under the line of surface 1 that guide_surfaces writes first.
  // The 20 blanks stand for 5 blanks plus label and unit: 11 + 4 characters for the lengths, 9 + 6
  // for the angles. With kpoctype 2 the loop writes surfaces 2, 3 and 4, and the bound PGS keeps j
  // inside the arrays when the pocket type asks for more.
  const Brggeom& g = brggeom;
  for (int j = 2; j <= 2 * g.kpoctype && j <= Brggeom::PGS; ++j)
    Line()
        .x(20)
        .es(three(1, j, 1))
        .x(20)
        .es(three(2, j, 1))
        .x(20)
        .es(three(3, j, 1))
        .x(20)
        .es(g.bpocgslen(which, j, 1))
        .put();
}

// Surface 1 is written with labels in two blocks, angles with width and then centers with length,
// and the further surfaces follow each block directly so that they share its columns. The second
// argument of surface_rows must match the last column of the block above: 1 picks the width, 2 the
// length. With kpoctype 1 the labelled lines stand alone.
void guide_surfaces() {
  const Brggeom& g = brggeom;
  const std::string* L = &units.ulen;
  const std::string* A = &units.uang1;
  groups({{5, "GS ANGLe1", A, g.bpocgsang(1, 1, 1)},
          {5, "GS ANGLE2", A, g.bpocgsang(2, 1, 1)},
          {5, "GS ANGLE3", A, g.bpocgsang(3, 1, 1)},
          {5, "GS WIDTH   ", L, g.bpocgslen(1, 1, 1)}});
  if (g.kpoctype > 1) surface_rows(g.bpocgsang, 1);
  groups({{5, "GS CENTER1 ", L, g.bpocgscen(1, 1, 1)},
          {5, "GS CENTER2 ", L, g.bpocgscen(2, 1, 1)},
          {5, "GS CENTER3 ", L, g.bpocgscen(3, 1, 1)},
          {5, "GS LENGTH  ", L, g.bpocgslen(2, 1, 1)}});
  if (g.kpoctype > 1) surface_rows(g.bpocgscen, 2);
}

// Start of a guide-land row: land number and guiding race.
Line land(int l) {
  // The prefix is 5 + 5 + 2 + 5 = 17 characters wide, which the headings and unit lines of both
  // land tables rely on. The line comes back unwritten, so the caller appends its values and calls
  // put.
  Line r;
  r.x(5).i(l, 5).x(2).i(brggeom.icageguide(l, 1), 5);
  return r;
}

// After the 17 characters of the row prefix come four columns of 15. The heading fills one with 5
// blanks and the 10 characters of GUIDE LAND, the unit line with 11 blanks and a length label of
// 4. A changed value width in the rows has to be repeated in those three lines.
void guide_lands() {
  const Brggeom& g = brggeom;
  const std::string& L = units.ulen;
  empty();
  Line l;
  l.x(5).t("GUIDE").x(2).t("GUIDE");
  for (int k = 0; k < 4; ++k) l.x(5).t("GUIDE LAND");
  l.put();
  Line()
      .x(6)
      .t("LAND")
      .x(3)
      .t("TYPE")
      .x(12)
      .t("DIA")
      .x(12)
      .t("CLS")
      .x(10)
      .t("WIDTH")
      .x(7)
      .t("POSITION")
      .put();
  Line u;
  u.x(17);
  for (int k = 0; k < 4; ++k) u.x(11).t(L);
  u.put();
  for (int n = 1; n <= g.ngl; ++n)
    land(n)
        .es(g.cagegsdia(n, 1), 15, 5)
        .es(g.cagegscls(n, 1), 15, 5)
        .es(g.cagegswidth(n, 1), 15, 5)
        .es(g.cagegspos(n, 1), 15, 5)
        .put();
}

// Units of the three parameters of a land radius variation: an ellipse has two lengths,
// a lobed land an amplitude, a number of lobes and a phase angle.
Line& variation_units(Line& l, int option, int lead) {
  // The blanks place the labels at the right edge of 15-wide columns, given labels of 4 characters
  // for length and 6 for angle. A lead of 28 ends the first label at 32, which is 17 + 15. For
  // option 1 the second ends at 47. Otherwise 24 blanks skip the number of lobes, which has no
  // unit, and the angle ends at 62.
  l.x(lead).t(units.ulen);
  if (option == 1) return l.x(11).t(units.ulen);
  return l.x(24).t(units.uang1);
}

// The table has one or two blocks of three parameters, depending on which of the two options is
// nonzero. cage_geometry calls this only when at least one is, and the heading choice depends on
// it: with both zero the race title would appear over rows without values.
void land_variations() {
  const Brggeom& g = brggeom;
  const int kc = options.kcagegsimp, kr = options.kracegsimp;
  const char* cage = "........Cage Land Radius Variation........";
  const char* race = "........Race Land Radius Variation........";
  empty();
  Line h;
  h.x(5).t("GUIDE").t("  GUIDE").x(3);
  if (kc != 0 && kr != 0)
    h.t(cage).x(3).t(race);
  else
    h.t(kc == 0 ? race : cage);
  h.put();
  Line c;
  c.x(6).t("LAND").x(3).t("TYPE");
  for (int n = 0; n < (kc != 0 && kr != 0 ? 2 : 1); ++n)
    c.x(4).t("Parameter 1").x(4).t("Parameter 2").x(4).t("Parameter 3");
  c.put();
  // With both blocks present, the unit line is written only if both codes are 1 or 2; for another
  // code the whole line is left out, not just its half.
  if (kc != 0 && kr != 0) {
    if ((kc == 1 || kc == 2) && (kr == 1 || kr == 2)) {
      Line u;
      variation_units(u, kc, 28);
      // The second block must start its first unit so that it ends at column 77. An ellipse leaves
      // the line at 47, so 26 blanks and 4 characters are needed; a lobed land leaves it at 62, so
      // 11 are enough.
      variation_units(u, kr, kc == 1 ? 26 : 11);
      u.put();
    }
  } else {
    Line u;
    variation_units(u, kc != 0 ? kc : kr, 28);
    u.put();
  }
  // The tests on kc and kr repeat those of the headings, and cage values come before race values
  // as in the title line. Changing the order in one place requires the other to follow.
  for (int n = 1; n <= g.ngl; ++n) {
    Line r = land(n);
    if (kc != 0)
      for (int p = 1; p <= 3; ++p) r.es(g.cagegsradvar(p, n, 1), 15, 5);
    if (kr != 0)
      for (int p = 1; p <= 3; ++p) r.es(g.racegsradvar(p, n, 1), 15, 5);
    r.put();
  }
}

void segments() {
  const Brggeom& g = brggeom;
  empty();
  Line()
      .x(5)
      .t("SEG #")
      .t("    SEG LENGTH")
      .t("   POCKET FRACTIONS")
      .t("     TOTAL")
      .t("     ROLLING ELEMENT ASSIGNMENTS")
      .put();
  Line().x(18).a(units.uang1, 6, 6).x(2).t("    FIRST").t("    LAST").t("   POCKETS").put();
  for (int s = 1; s <= g.ncseg; ++s) {
    // The pocket count also picks the last pocket fraction. It is clamped to 1..RE for that
    // subscript, so a segment without pockets still reads a valid entry and shows the first
    // fraction twice.
    const int n = g.npoc(s);
    Line l;
    l.x(5)
        .i(s, 5)
        .f(g.cseglen(s), 14, 3)
        .x(3)
        .f(g.pocfrac(1, s), 8, 3)
        .f(g.pocfrac(std::clamp(n, 1, Brggeom::RE), s), 8, 3)
        .x(3)
        .i(n, 7)
        .x(3);
    // p runs on across both loops. The segment's own line takes up to 18 element numbers, and the
    // rest wrap onto lines of 18: 40 pockets give 18, 18 and 4. The 56 blanks of a wrapped line
    // equal the width of the fields before the first number, 5+5+14+3+8+8+3+7+3. With no pockets
    // the line ends after the count.
    int p = 1;
    for (; p <= std::min(n, 18); ++p) l.i(g.ipocre(p, s), 4);
    l.put();
    while (p <= n) {
      Line c;
      c.x(56);
      for (int k = 0; k < 18 && p <= n; ++k, ++p) c.i(g.ipocre(p, s), 4);
      c.put();
    }
  }
}

// Heading of the roller variation tables.
void roller_heading(bool crown) {
  // The flag must equal the one by which element_variations appends the crown value, since it adds
  // the fifth column to all three heading lines. The unit line starts with 14 blanks, the width of
  // element_row, and then uses 13 per column.
  empty();
  Line().x(5).t("VARIATIONS IN ROLLER GEOMETRY").put();
  Line().x(5).rep('-', 29).put();
  empty();
  Line h;
  h.x(12).t("RE").x(7).t("ROLLER").x(7).t("ROLLER").x(9).t("LAND").x(9).t("LAND");
  if (crown) h.x(8).t("CROWN");
  h.put();
  Line c;
  c.x(12).t("NO").x(5).t("DIAMETER").x(7).t("LENGTH").x(7).t("LENGTH").t("   CENTRALITY");
  if (crown) c.x(7).t("RADIUS");
  c.put();
  Line u;
  u.x(14);
  for (int k = 0; k < (crown ? 5 : 4); ++k) u.x(9).t(units.ulen);
  u.put();
}

// Returns an unwritten line of 14 characters, the element number right-justified in its last four.
// The roller, end face and ball tables append 13-wide fields to it.
Line element_row(int i) {
  Line r;
  r.x(10).i(i, 4);
  return r;
}

}  // namespace

// The two opening lines pair outer values (index 1) with inner ones (index 2). The blocks that
// follow depend on the input: guide surfaces need a bearing code above 1 and a pocket type above
// 0, lands need ngl above 0, and segments are listed only when there is more than one, because a
// single segment is covered by the lines above.
void cage_geometry() {
  const Brggeom& g = brggeom;
  const std::string* L = &units.ulen;
  const std::string* A = &units.uang1;
  empty(2);
  groups({{5, "CAGE OD    ", L, g.cagedia(1, 1)},
          {5, "CAGE WIDTH ", L, g.cagewidth(1)},
          {5, "POC CLS  I ", L, g.bpoccls(1, 1)},
          {5, "OUTER CLS  ", L, g.cagecls(1, 1)}});
  groups({{5, "CAGE ID    ", L, g.cagedia(2, 1)},
          {5, "SEG CUT  ", A, g.cageangcut},
          {5, "POC CLS II ", L, g.bpoccls(2, 1)},
          {5, "INNER CLS  ", L, g.cagecls(2, 1)}});
  Line()
      .x(5)
      .t("CAGE CONE")
      .t(*A)
      .es(g.cageconeang(1))
      .x(5)
      .t("POCKET SHAPE")
      .i(g.kpoctype, 6)
      .x(14)
      .t("NO OF C/R LANDS")
      .i(g.ngl, 3)
      .x(14)
      .t("NO OF CAGE SEGS ")
      .i(g.ncseg, 2)
      .put();
  if (g.kbrg > 1 && g.kpoctype > 0) guide_surfaces();
  if (g.ngl > 0) guide_lands();
  // land_variations runs over the same ngl lands as guide_lands and needs one of the two options
  // nonzero to have any column to print.
  if (g.ngl > 0 && (options.kcagegsimp != 0 || options.kracegsimp != 0)) land_variations();
  if (g.ncseg > 1) segments();
}

// Bearing codes 2 and 4 give the roller tables and return; the other codes fall through to the
// ball table, which has the diameter variation alone.
void element_variations() {
  const Brggeom& g = brggeom;
  const int kimp = options.kregeoimp;
  if (g.kbrg == 2 || g.kbrg == 4) {
    // An option of 3 or more adds the crown column and the end face table. It excludes the RMS
    // line, which belongs to option 1.
    const bool user = kimp >= 3;
    if (user) report(constants.ff);
    roller_heading(user);
    for (int i = 1; i <= g.nre; ++i) {
      Line r = element_row(i);
      r.es(g.rediavar(i), 13, 5)
          .es(g.relenvar(i), 13, 5)
          .es(g.recenlenvar(i), 13, 5)
          .es(g.recenlenoffset(i), 13, 5);
      if (user) r.es(g.recrnvar(i), 13, 5);
      r.put();
    }
    // Seven blanks and the 7 characters of the text equal the 14 of element_row, so the deviations
    // stand under their columns. There is no crown deviation, as that column does not exist for
    // option 1.
    if (kimp == 1)
      Line()
          .x(7)
          .t("RMS Dev")
          .es(g.rermsdiavar, 13, 5)
          .es(g.rermslenvar, 13, 5)
          .es(g.rermscenlenvar, 13, 5)
          .es(g.rermsclenoffset, 13, 5)
          .put();
    if (!user) return;
    empty(2);
    Line()
        .x(12)
        .t("RE")
        .t("  .....ORIENTATION OF END FACE I.......")
        .t("  .....ORIENTATION OF END FACE II......")
        .put();
    Line c;
    c.x(12).t("NO");
    for (int k = 0; k < 2; ++k) c.x(8).t("X-ROT").x(8).t("Y-ROT").x(8).t("Z-ROT");
    c.put();
    Line u;
    u.x(14);
    for (int k = 0; k < 6; ++k) u.x(7).t(units.uang1);
    u.put();
    empty();
    for (int i = 1; i <= g.nre; ++i) {
      Line r = element_row(i);
      for (int face = 1; face <= 2; ++face)
        for (int c3 = 1; c3 <= 3; ++c3) r.es(g.reendframe(c3, face, i), 13, 5);
      r.put();
    }
    return;
  }
  empty();
  Line().x(5).t("VARIATIONS IN BALL SIZE").put();
  Line().x(5).rep('-', 23).put();
  empty();
  Line().x(12).t("RE").x(9).t("BALL").put();
  Line().x(12).t("NO").x(5).t("DIAMETER").put();
  Line().x(23).t(units.ulen).put();
  for (int i = 1; i <= g.nre; ++i) element_row(i).es(g.rediavar(i), 13, 5).put();
  if (kimp == 1) Line().x(7).t("RMS Dev").es(g.rermsdiavar, 13, 5).put();
}

// A race with type 0 or less is skipped, and one with 3 or more gets a note instead of values.
// Types 1 and 2 differ only in the race radius line, an ellipse or a lobed form; the lines after
// it are the same for both.
void race_variations() {
  const Brggeom& g = brggeom;
  const std::string& L = units.ulen;
  // Gives text of width 11 with 4 decimals, narrower than the default 12.5 of Line::es, so values
  // are inserted with t.
  auto v = [](double x) { return fmt::es(x, 11, 4); };
  empty();
  Line().x(5).t("VARIATIONS IN RACE GEOMETRY").put();
  Line().x(5).rep('-', 27).put();
  for (int k = 1; k <= 2; ++k) {
    const int type = options.kracegeoimp(k);
    if (type <= 0) continue;
    empty();
    Line().x(5).a(racename(k), 10, 10).t(" GEOMETRIC IMPERFECTION TYPE =").i(type, 2).put();
    if (type >= 3) {
      Line().x(5).t("Geometrical imperfections modeled in optional").t(" subroutine KelX6").put();
      continue;
    }
    if (type == 1)
      Line()
          .x(5)
          .t(raceimp[0])
          .t("MAJOR AXIS PAR ")
          .t(L)
          .t(" = ")
          .t(v(g.rlradvar(1, k)))
          .t("  MINOR AXIS PAR ")
          .t(L)
          .t(" = ")
          .t(v(g.rlradvar(2, k)))
          .t("  ORIENTATION (deg) = ")
          .t(v(g.rlradvar(3, k)))
          .put();
    else
      Line()
          .x(5)
          .t(raceimp[0])
          .t("AMPLITUDE      ")
          .t(L)
          .t(" = ")
          .t(v(g.rlradvar(1, k)))
          .t("  FREQUENCY          ")
          .t(" = ")
          .t(v(g.rlradvar(2, k)))
          .t("  PHASE ANG   (deg) = ")
          .t(v(g.rlradvar(3, k)))
          .put();
    // Odd bearing codes print the curvature factor variation, even ones the land offset and taper.
    // The latter records have four entries, a constant ahead of amplitude, frequency and phase, so
    // they take two lines each.
    if (g.kbrg % 2 == 1) {
      Line()
          .x(5)
          .t(raceimp[1])
          .t("AMPLITUDE          ")
          .t(" = ")
          .t(v(g.cfacvar(1, k)))
          .t("  FREQUENCY          ")
          .t(" = ")
          .t(v(g.cfacvar(2, k)))
          .t("  PHASE ANG   (deg) = ")
          .t(v(g.cfacvar(3, k)))
          .put();
    } else {
      Line().x(5).t(raceimp[2]).t("CONSTANT       ").t(L).t(" = ").t(v(g.rloffset(1, k))).put();
      Line()
          .x(19)
          .t("AMPLITUDE      ")
          .t(L)
          .t(" = ")
          .t(v(g.rloffset(2, k)))
          .x(2)
          .t("FREQUENCY      ")
          .x(4)
          .t(" = ")
          .t(v(g.rloffset(3, k)))
          .x(2)
          .t("PHASE ANG   (deg) = ")
          .t(v(g.rloffset(4, k)))
          .put();
      Line().x(5).t(raceimp[3]).t("CONSTANT      (rad) = ").t(v(g.rltaper(1, k))).put();
      Line()
          .x(19)
          .t("AMPLITUDE     (rad) = ")
          .t(v(g.rltaper(2, k)))
          .x(2)
          .t("FREQUENCY           = ")
          .t(v(g.rltaper(3, k)))
          .x(2)
          .t("PHASE ANG   (deg) = ")
          .t(v(g.rltaper(4, k)))
          .put();
    }
  }
}

// Every pocket of every segment gets one row, with no test of an imperfection option here.
void cage_variations() {
  const Brggeom& g = brggeom;
  empty(2);
  Line().x(5).t("VARIATIONS IN CAGE GEOMETRY").put();
  Line().x(5).rep('-', 27).put();
  empty();
  Line()
      .x(11)
      .t("SEG  POC")
      .x(4)
      .t("CLEARANCE")
      .x(4)
      .t("CLEARANCE")
      .x(7)
      .t("POCKET")
      .t(" AXIAL POS OF")
      .t("   ANG POS OF")
      .x(2)
      .t("...POCKET ORIENTATION...")
      .put();
  Line()
      .x(12)
      .t("NO   NO")
      .x(12)
      .t("I")
      .x(11)
      .t("II")
      .x(4)
      .t("THICKNESS")
      .t("   POC CENTER")
      .t("   POC CENTER")
      .x(8)
      .t("Y-ROT")
      .x(8)
      .t("Z-ROT")
      .put();
  // The 19 blanks cover the segment and pocket numbers (10+4+5). Four length labels and then three
  // angle labels fill the 13-wide columns, so the split must follow the record: the second entry
  // of poccenvar is already an angle, although the first is a length.
  Line u;
  u.x(19);
  for (int k = 0; k < 4; ++k) u.x(9).t(units.ulen);
  for (int k = 0; k < 3; ++k) u.x(7).t(units.uang1);
  u.put();
  // The first seven values of each pocket's variation record, in record order.
  for (int s = 1; s <= g.ncseg; ++s)
    for (int p = 1; p <= g.npoc(s); ++p)
      Line()
          .x(10)
          .i(s, 4)
          .i(p, 5)
          .es(g.pocclsvar(1, p, s), 13, 5)
          .es(g.pocclsvar(2, p, s), 13, 5)
          .es(g.pocthknsvar(p, s), 13, 5)
          .es(g.poccenvar(1, p, s), 13, 5)
          .es(g.poccenvar(2, p, s), 13, 5)
          .es(g.pocangvar(1, p, s), 13, 5)
          .es(g.pocangvar(2, p, s), 13, 5)
          .put();
}

}  // namespace kela1::echo
