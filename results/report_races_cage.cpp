// Report section 2: pocket and guide-land interactions of the cage, its churning, the
// moving-frame forces, and the motion, hoop stress and wear of cage segments and races.
#include <string>

#include "io/format.h"
#include "results/report_layout.h"
#include "results/results.h"
#include "services/error_report.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/solutions.h"
#include "state/units.h"

namespace kela3 {
namespace {

// Five characters each, as wide as the cage labels, so race and cage rows share the same value
// columns. Races count from 1, hence the index k - 1.
const char* const kRaceLabels[2] = {"ORace", "IRace"};

// Row label of cage segment s: " Cage" for a one-piece cage, "CS#" and the number otherwise.
Row& cagelabel(Row& r, int s) {
  // Both forms fill 7 columns: 2 blanks plus " Cage", or 2 blanks, "CS#" and a number of width 2.
  // The caller's own row is returned, so values can be chained on.
  return brggeom.ncseg == 1 ? r.x(2).t(" Cage") : r.x(2).t("CS#").i(s, 2);
}

// Table P: every surface of every printed pocket.
void pockets() {
  const auto& g = brggeom;
  const auto& so = solutions;
  const auto& c = constants;
  const auto& u = units;
  // These two flags pick one of three layouts for the whole table. The surface test looks at
  // pocket 1 of segment 1 alone, and with several segments the surface column appears regardless
  // of it.
  const bool several = g.ncseg >= 2, surfaces = g.npocsur(1, 1) > 1;
  // Ten headings of 11 characters each, one per value: eight for the surface and two for the
  // pocket clearances.
  const char* const rest =
      "    Geo Int    Contact    Con Ang    Con Ang    Contact    Contact    Contact   Time Ave"
      "  Operating  Operating";
  report("");
  report("");
  // Each variant fills 17 columns before the contact code (5 + 12, 14 + 3 or 11 + 6), so the
  // heading lines after it serve all three.
  if (several) {
    Row().x(5).t("CS PO RE GS ").rep('.', 35).t("RE/Cage Interaction").rep('.', 35).put();
    Row().x(5).t("NO NO NO NO C").t(rest).put();
  } else if (!surfaces) {
    Row().x(14).t("RE ").rep('.', 46).t("RE/Cage Interaction").rep('.', 46).put();
    Row().x(14).t("NO C").t(rest).put();
  } else {
    Row().x(11).t("RE GS ").rep('.', 46).t("RE/Cage Interaction").rep('.', 46).put();
    Row().x(11).t("NO NO C").t(rest).put();
  }
  Row()
      .x(17)
      .t("C")
      .x(17)
      .t("Force")
      .x(6)
      .t("THETA")
      .x(8)
      .t("PHI")
      .x(6)
      .t("Pos X")
      .x(6)
      .t("Pos Z")
      .x(7)
      .t("Loss")
      .t("  Wear Rate")
      .t("  Poc Cls I")
      .t(" Poc Cls II")
      .put();
  // Unit names are right-aligned in fixed widths, and longer ones are cut, so no name can shift
  // the columns after it. The fields end at columns 29, 40, 51 and so on in steps of 11, up to
  // 128.
  Row()
      .x(25)
      .a(u.ulen, 4)
      .x(5)
      .a(u.uforce, 6)
      .x(6)
      .t("(deg)")
      .x(6)
      .t("(deg)")
      .x(7)
      .a(u.ulen, 4)
      .x(7)
      .a(u.ulen, 4)
      .x(1)
      .a(u.upower, 10)
      .x(1)
      .a(u.uvolrate, 10)
      .x(7)
      .a(u.ulen, 4)
      .x(7)
      .a(u.ulen, 4)
      .put();
  report("");
  // element_stride only caps large values, so a zero or negative option is caught here; a stride
  // of 0 would never advance the pocket loop. A stride of 3 prints pockets 1, 4, 7 and so on.
  const int n = options.kprtopt > 0 ? element_stride() : 1;
  for (int s = 1; s <= g.ncseg; ++s)
    for (int p = 1; p <= g.npoc(s); p += n)
      for (int m = 1; m <= g.npocsur(p, s); ++m) {
        Row r;
        // Number prefix of the row: 17 columns wide for a one-piece cage, 16 when segments are
        // listed. The marker literal is split because two question marks followed by ">" form a
        // trigraph, which older language standards replace by a brace; joined, it is five
        // characters, like the blanks of the other case. With segments, the segment number stands
        // only on the first row of pocket 1, which any stride prints, and further surfaces show
        // just their own number.
        if (!several && !surfaces)
          r.x(9)
              .t(so.kpoc(p, s) == 1 ? "<?"
                                      "?>>"
                                    : "     ")
              .i(g.ipocre(p, s), 3);
        else if (!several)
          r.x(11).i(g.ipocre(p, s), 3).i(m, 3);
        else if (m >= 2)
          r.x(13).i(m, 3);
        else if (p == 1)
          r.x(4).i(s, 3).i(1, 3).i(g.ipocre(p, s), 3).i(1, 3);
        else
          r.x(7).i(p, 3).i(g.ipocre(p, s), 3).i(m, 3);
        // Stored values are multiplied by the factors in constants to reach the units of the
        // heading. The wear rate goes out as it is, being the running average that timeaveraging
        // keeps.
        r.i(so.ipoc(m, p, s), 2)
            .values({so.pocdef(m, p, s) * c.slen, so.pocforce(m, p, s) * c.sforce,
                     so.pocconang(1, m, p, s) * c.cang, so.pocconang(2, m, p, s) * c.cang,
                     so.pocconpos(1, m, p, s) * c.slen, so.pocconpos(2, m, p, s) * c.slen,
                     so.pocsv(m, p, s) * c.cqv, so.pocwrt(m, p, s)});
        // The clearances of a pocket stand on its first surface's row when segments are listed.
        if (!several || m < 2)
          r.values({g.poccls(1, p, s) * 2.0 * c.slen, g.poccls(2, p, s) * 2.0 * c.slen});
        r.put();
      }
}

// Table L: the contact points of every active guide land.
void lands() {
  const auto& g = brggeom;
  const auto& so = solutions;
  const auto& c = constants;
  const auto& u = units;
  const bool several = g.ncseg >= 2;
  // Each heading below is built on a temporary Row that lives only to the end of its statement, so
  // the chain must finish with put() in that same statement.
  report("");
  (several ? Row().x(11).t("CS LD C ") : Row().x(14).t("LD C "))
      .rep('.', 11)
      .t("Race/Cage Interaction")
      .rep('.', 11)
      .t("  Effective")
      .t("    Contact")
      .t("   Time Ave")
      .put();
  (several ? Row().x(11).t("NO NO C") : Row().x(14).t("NO C"))
      .x(4)
      .t("Geo Int")
      .t("      Force  Con Angle  Att Angle")
      .t("   Dia Play")
      .x(7)
      .t("Loss")
      .t("  Wear Rate")
      .put();
  Row()
      .x(25)
      .a(u.ulen, 4)
      .x(5)
      .a(u.uforce, 6)
      .x(6)
      .t("(deg)")
      .x(6)
      .t("(deg)")
      .x(7)
      .a(u.ulen, 4)
      .x(1)
      .a(u.upower, 10)
      .x(1)
      .a(u.uvolrate, 10)
      .put();
  report("");
  for (int s = 1; s <= g.ncseg; ++s)
    for (int l = 1; l <= g.ngl; ++l) {
      // timeaveraging applies the same test, so a skipped land has no averages being advanced
      // either.
      if (g.icageguide(l, s) <= 0) continue;
      // A land with zero points prints no row, and its loss and wear are then not listed.
      for (int j = 1; j <= so.nlandpts(l, s); ++j) {
        // All three prefixes fill 16 columns (16, 10 + 6 or 13 + 3), which keeps the contact code
        // in one place.
        Row r;
        if (j > 1)
          r.x(16);
        else if (several)
          r.x(10).i(s, 3).i(l, 3);
        else
          r.x(13).i(l, 3);
        r.i(so.iland(j, l, s), 2)
            .values({so.clanddef(j, l, s) * c.slen, so.clandforce(j, l, s) * c.sforce,
                     so.clandconang(j, l, s) * c.cang, so.clandattang(j, l, s) * c.cang});
        // The land's clearance, loss and wear stand on its first point's row.
        if (j == 1)
          r.values({g.cagegscls(l, s) * c.slen, so.clandsv(l, s) * c.cqv, so.clandwrt(l, s)});
        r.put();
      }
    }
}

// Table C: churning moments and loss of every cage segment.
void cagechurning() {
  const auto& so = solutions;
  const auto& c = constants;
  report("");
  Row().x(9).t(".....Cage Churning Moment......").x(7).t("Cage").put();
  Row().x(19).a(units.umom, 8).x(15).t("Chrn Loss").put();
  Row().x(13).t("Outer").x(6).t("Inner").x(3).t("End Face").x(1).a(units.upower, 10).put();
  report("");
  // Rows carry no segment number; their order tells the segments apart. The loss in the last
  // column is the one timeaveraging adds to the churning share of the power loss.
  for (int s = 1; s <= brggeom.ncseg; ++s)
    Row()
        .x(7)
        .values({so.cagechrnmom(1, s) * c.cmom, so.cagechrnmom(2, s) * c.cmom,
                 so.cagechrnmom(3, s) * c.cmom, so.cagecdloss(s) * c.cqv})
        .put();
}

// Table F: loads of the orbiting frame on cage segments and races.
void movingframe() {
  const auto& so = solutions;
  const double f = constants.sforce;
  report("");
  report("");
  Row().x(9).rep('.', 6).t("Moving Frame Forces").rep('.', 6).put();
  Row().x(22).a(units.uforce, 6).put();
  Row().x(12).t("Comp-x").x(5).t("Comp-y").x(5).t("Comp-z").put();
  report("");
  for (int s = 1; s <= brggeom.ncseg; ++s) {
    // A named row is needed because cagelabel takes a non-const reference, which cannot bind to a
    // temporary.
    Row r;
    cagelabel(r, s)
        .values({so.cagemff(1, s) * f, so.cagemff(2, s) * f, so.cagemff(3, s) * f})
        .put();
  }
  for (int k = 1; k <= 2; ++k)
    Row()
        .x(2)
        .t(kRaceLabels[k - 1])
        .values({so.racemff(1, k) * f, so.racemff(2, k) * f, so.racemff(3, k) * f})
        .put();
}

// Table M: mass-centre position and orbital speed, angular velocity, attitude, hoop stress
// and wear of cage segments and races.
void motion() {
  const auto& so = solutions;
  const auto& c = constants;
  const auto& u = units;
  Row()
      .x(8)
      .t(" ......Mass Center Position..... ...Orbital")
      .t(" ........Angular Velocity........ ....Ang Position..... ")
      .t("......Hoop ..Time Ave")
      .put();
  Row()
      .x(13)
      .t("Axial")
      .x(5)
      .t("Radial")
      .x(4)
      .t("Orbital")
      .x(3)
      .t("Velocity  Amplitude")
      .x(6)
      .t("Theta")
      .x(8)
      .t("Phi")
      .x(6)
      .t("Theta")
      .x(8)
      .t("Phi")
      .x(4)
      .t("Stress*  Wear Rate")
      .put();
  // Built in steps because four angle columns in a row share "(deg)". The fields end at columns
  // 18, 29, 40 and on to 128, matching a 7-column label and eleven values of width 11.
  Row units_line;
  units_line.x(14).a(u.ulen, 4).x(7).a(u.ulen, 4).x(6).t("(deg)").x(6).t("(rpm)").x(6).t("(rpm)");
  for (int q = 0; q < 4; ++q) units_line.x(6).t("(deg)");
  units_line.x(5).a(u.upres, 6).x(1).a(u.uvolrate, 10).put();
  report("");
  for (int s = 1; s <= brggeom.ncseg; ++s) {
    // The angular velocity is printed as an amplitude and two angles, so only its first component
    // takes the speed factor. The hoop stress is a single value repeated for every segment,
    // whereas the wear rate is the segment's own.
    Row r;
    cagelabel(r, s)
        .values({so.cagepos(1, s) * c.slen, so.cagepos(2, s) * c.slen, so.cagepos(3, s) * c.cang,
                 so.cagevels(3, s) * c.cangvel, so.cageangvels(1, s) * c.cangvel,
                 so.cageangvels(2, s) * c.cang, so.cageangvels(3, s) * c.cang,
                 so.cageaxis(1, s) * c.cang, so.cageaxis(2, s) * c.cang, opcond.cagehoop,
                 so.cagewrt(s)})
        .put();
  }
  // Same eleven columns as the cage rows, but here the hoop stress is held per race.
  for (int k = 1; k <= 2; ++k)
    Row()
        .x(2)
        .t(kRaceLabels[k - 1])
        .values({so.racepos(1, k) * c.slen, so.racepos(2, k) * c.slen, so.racepos(3, k) * c.cang,
                 so.racevels(3, k) * c.cangvel, so.raceangvels(1, k) * c.cangvel,
                 so.raceangvels(2, k) * c.cang, so.raceangvels(3, k) * c.cang,
                 so.raceaxis(1, k) * c.cang, so.raceaxis(2, k) * c.cang, opcond.racehoop(k),
                 so.racewrt(k)})
        .put();
  report(fmt::x(2) + "*Positive value indicates tensile hoop stress");
}

}  // namespace

// Without a cage only the race rows of the motion table follow the section heading; the
// table keeps its column headings so that the rows can be read.
void racecageparameters() {
  pageheader();
  report("");
  underlined("2. Race and Cage Parameters");
  // Returning here also keeps pockets() from choosing its layout by the first pocket of a cage
  // that does not exist.
  if (brggeom.ncseg == 0) {
    motion();
    return;
  }
  pockets();
  // Without guide lands the table would be headings alone.
  if (brggeom.ngl > 0) lands();
  if (options.kchrn != 0) cagechurning();
  if (options.krotframe != 0) movingframe();
  // motion() starts directly with its column headings, so the spacing from the preceding table is
  // written here.
  report("");
  report("");
  motion();
}

}  // namespace kela3
