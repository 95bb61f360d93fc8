// Report section 2: pocket and guide-land interactions of the cage, its churning, the
// moving-frame forces, and the motion, hoop stress and wear of cage segments and races.
#include <string>

#include "core/error_report.h"
#include "io/format.h"
#include "results/report_layout.h"
#include "results/results.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/solutions.h"
#include "state/units.h"

namespace kela3 {
namespace {

using fmt::a;
using fmt::x;

const char* const kRaceLabels[2] = {"ORace", "IRace"};

// Row label of cage segment s: " Cage" for a one-piece cage, "CS#" and the number otherwise.
std::string cagelabel(int s) { return brggeom.ncseg == 1 ? x(2) + " Cage" : x(2) + "CS#" + fmt::i(s, 2); }

// Table P: every surface of every printed pocket.
void pockets() {
  const auto& g = brggeom;
  const auto& so = solutions;
  const auto& c = constants;
  const auto& u = units;
  const bool several = g.ncseg >= 2, surfaces = g.npocsur(1, 1) > 1;
  const std::string rest = x(4) + "Geo Int" + x(4) + "Contact" + x(4) + "Con Ang" + x(4) + "Con Ang" + x(4) +
                           "Contact" + x(4) + "Contact" + x(4) + "Contact" + "   Time Ave" + "  Operating" +
                           "  Operating";
  report("");
  report("");
  if (several) {
    report(x(5) + "CS PO RE GS " + repeat('.', 35) + "RE/Cage Interaction" + repeat('.', 35));
    report(x(5) + "NO NO NO NO C" + rest);
  } else if (!surfaces) {
    report(x(14) + "RE " + repeat('.', 46) + "RE/Cage Interaction" + repeat('.', 46));
    report(x(14) + "NO C" + rest);
  } else {
    report(x(11) + "RE GS " + repeat('.', 46) + "RE/Cage Interaction" + repeat('.', 46));
    report(x(11) + "NO NO C" + rest);
  }
  report(x(17) + "C" + x(17) + "Force" + x(6) + "THETA" + x(8) + "PHI" + x(6) + "Pos X" + x(6) + "Pos Z" + x(7) +
         "Loss" + "  Wear Rate" + "  Poc Cls I" + " Poc Cls II");
  report(x(25) + a(u.ulen, 4) + x(5) + a(u.uforce, 6) + x(6) + "(deg)" + x(6) + "(deg)" + x(7) + a(u.ulen, 4) +
         x(7) + a(u.ulen, 4) + x(1) + a(u.upower, 10) + x(1) + a(u.uvolrate, 10) + x(7) + a(u.ulen, 4) + x(7) +
         a(u.ulen, 4));
  report("");
  const int n = options.kprtopt > 0 ? element_stride() : 1;
  for (int s = 1; s <= g.ncseg; ++s)
    for (int p = 1; p <= g.npoc(s); p += n)
      for (int m = 1; m <= g.npocsur(p, s); ++m) {
        const std::string contact =
            values({so.pocdef(m, p, s) * c.slen, so.pocforce(m, p, s) * c.sforce, so.pocconang(1, m, p, s) * c.cang,
                    so.pocconang(2, m, p, s) * c.cang, so.pocconpos(1, m, p, s) * c.slen,
                    so.pocconpos(2, m, p, s) * c.slen, so.pocsv(m, p, s) * c.cqv, so.pocwrt(m, p, s)});
        const std::string clearances = values({g.poccls(1, p, s) * 2.0 * c.slen, g.poccls(2, p, s) * 2.0 * c.slen});
        const std::string flag = fmt::i(so.ipoc(m, p, s), 2), re = fmt::i(g.ipocre(p, s), 3);
        if (!several && !surfaces)
          report(x(9) + (so.kpoc(p, s) == 1 ? "<?" "?>>" : x(5)) + re + flag + contact + clearances);
        else if (!several)
          report(x(11) + re + fmt::i(m, 3) + flag + contact + clearances);
        else if (m >= 2)
          report(x(13) + fmt::i(m, 3) + flag + contact);
        else if (p == 1)
          report(x(4) + fmt::i(s, 3) + fmt::i(1, 3) + re + fmt::i(1, 3) + flag + contact + clearances);
        else
          report(x(7) + fmt::i(p, 3) + re + fmt::i(m, 3) + flag + contact + clearances);
      }
}

// Table L: the contact points of every active guide land.
void lands() {
  const auto& g = brggeom;
  const auto& so = solutions;
  const auto& c = constants;
  const auto& u = units;
  const bool several = g.ncseg >= 2;
  report("");
  const std::string lead = several ? x(11) + "CS LD C " : x(14) + "LD C ";
  report(lead + repeat('.', 11) + "Race/Cage Interaction" + repeat('.', 11) + "  Effective" + "    Contact" +
         "   Time Ave");
  report((several ? x(11) + "NO NO C" : x(14) + "NO C") + x(4) + "Geo Int" + "      Force  Con Angle  Att Angle" +
         "   Dia Play" + x(7) + "Loss" + "  Wear Rate");
  report(x(25) + a(u.ulen, 4) + x(5) + a(u.uforce, 6) + x(6) + "(deg)" + x(6) + "(deg)" + x(7) + a(u.ulen, 4) +
         x(1) + a(u.upower, 10) + x(1) + a(u.uvolrate, 10));
  report("");
  for (int s = 1; s <= g.ncseg; ++s)
    for (int l = 1; l <= g.ngl; ++l) {
      if (g.icageguide(l, s) <= 0) continue;
      for (int j = 1; j <= so.nlandpts(l, s); ++j) {
        const std::string point =
            values({so.clanddef(j, l, s) * c.slen, so.clandforce(j, l, s) * c.sforce,
                    so.clandconang(j, l, s) * c.cang, so.clandattang(j, l, s) * c.cang});
        const std::string flag = fmt::i(so.iland(j, l, s), 2);
        if (j > 1) {
          report(x(16) + flag + point);
          continue;
        }
        const std::string id = several ? x(10) + fmt::i(s, 3) + fmt::i(l, 3) : x(13) + fmt::i(l, 3);
        report(id + flag + point + values({g.cagegscls(l, s) * c.slen, so.clandsv(l, s) * c.cqv, so.clandwrt(l, s)}));
      }
    }
}

// Table C: churning moments and loss of every cage segment.
void cagechurning() {
  const auto& so = solutions;
  const auto& c = constants;
  report("");
  report(x(9) + ".....Cage Churning Moment......" + x(7) + "Cage");
  report(x(19) + a(units.umom, 8) + x(15) + "Chrn Loss");
  report(x(13) + "Outer" + x(6) + "Inner" + x(3) + "End Face" + x(1) + a(units.upower, 10));
  report("");
  for (int s = 1; s <= brggeom.ncseg; ++s)
    report(x(7) + values({so.cagechrnmom(1, s) * c.cmom, so.cagechrnmom(2, s) * c.cmom,
                          so.cagechrnmom(3, s) * c.cmom, so.cagecdloss(s) * c.cqv}));
}

// Table F: loads of the orbiting frame on cage segments and races.
void movingframe() {
  const auto& so = solutions;
  const double f = constants.sforce;
  report("");
  report("");
  report(x(9) + repeat('.', 6) + "Moving Frame Forces" + repeat('.', 6));
  report(x(22) + a(units.uforce, 6));
  report(x(12) + "Comp-x" + x(5) + "Comp-y" + x(5) + "Comp-z");
  report("");
  for (int s = 1; s <= brggeom.ncseg; ++s)
    report(cagelabel(s) + values({so.cagemff(1, s) * f, so.cagemff(2, s) * f, so.cagemff(3, s) * f}));
  for (int k = 1; k <= 2; ++k)
    report(x(2) + kRaceLabels[k - 1] + values({so.racemff(1, k) * f, so.racemff(2, k) * f, so.racemff(3, k) * f}));
}

// Table M: mass-centre position and orbital speed, angular velocity, attitude, hoop stress
// and wear of cage segments and races.
void motion() {
  const auto& so = solutions;
  const auto& c = constants;
  const auto& u = units;
  report(x(8) + " ......Mass Center Position..... ...Orbital" +
         " ........Angular Velocity........ ....Ang Position..... " + "......Hoop ..Time Ave");
  report(x(13) + "Axial" + x(5) + "Radial" + x(4) + "Orbital" + x(3) + "Velocity  Amplitude" + x(6) + "Theta" + x(8) +
         "Phi" + x(6) + "Theta" + x(8) + "Phi" + x(4) + "Stress*  Wear Rate");
  std::string units_line = x(14) + a(u.ulen, 4) + x(7) + a(u.ulen, 4) + x(6) + "(deg)" + x(6) + "(rpm)" + x(6) + "(rpm)";
  for (int q = 0; q < 4; ++q) units_line += x(6) + "(deg)";
  report(units_line + x(5) + a(u.upres, 6) + x(1) + a(u.uvolrate, 10));
  report("");
  for (int s = 1; s <= brggeom.ncseg; ++s)
    report(cagelabel(s) + values({so.cagepos(1, s) * c.slen, so.cagepos(2, s) * c.slen, so.cagepos(3, s) * c.cang,
                                  so.cagevels(3, s) * c.cangvel, so.cageangvels(1, s) * c.cangvel,
                                  so.cageangvels(2, s) * c.cang, so.cageangvels(3, s) * c.cang,
                                  so.cageaxis(1, s) * c.cang, so.cageaxis(2, s) * c.cang, opcond.cagehoop,
                                  so.cagewrt(s)}));
  for (int k = 1; k <= 2; ++k)
    report(x(2) + kRaceLabels[k - 1] +
           values({so.racepos(1, k) * c.slen, so.racepos(2, k) * c.slen, so.racepos(3, k) * c.cang,
                   so.racevels(3, k) * c.cangvel, so.raceangvels(1, k) * c.cangvel, so.raceangvels(2, k) * c.cang,
                   so.raceangvels(3, k) * c.cang, so.raceaxis(1, k) * c.cang, so.raceaxis(2, k) * c.cang,
                   opcond.racehoop(k), so.racewrt(k)}));
  report(x(2) + "*Positive value indicates tensile hoop stress");
}

}  // namespace

// Without a cage only the race rows of the motion table follow the section heading; the
// table keeps its column headings so that the rows can be read.
void racecageparameters() {
  pageheader();
  report("");
  underlined("2. Race and Cage Parameters");
  if (brggeom.ncseg == 0) {
    motion();
    return;
  }
  pockets();
  if (brggeom.ngl > 0) lands();
  if (options.kchrn != 0) cagechurning();
  if (options.krotframe != 0) movingframe();
  report("");
  report("");
  motion();
}

}  // namespace kela3
