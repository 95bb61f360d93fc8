// End of report section 1: the most heavily loaded rolling element in detail: slip, traction
// and stress over its ball contacts or load along the roller, its traction curves over a
// range of imposed slide-to-roll ratios, and the roller end/flange contacts and wear.
#include <cmath>
#include <string>
#include <utility>

#include "io/format.h"
#include "lubrication/lubrication.h"
#include "results/report_layout.h"
#include "results/results.h"
#include "services/error_report.h"
#include "services/numerics.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/flngdata.h"
#include "state/options.h"
#include "state/revecs.h"
#include "state/setupd1.h"
#include "state/solutions.h"
#include "state/tracprop.h"
#include "state/units.h"
#include "state/vecmats.h"

namespace kela3 {
namespace {

using fmt::a;
using fmt::x;

const char* const kRaceNames[2] = {"Outer Race", "Inner Race"};
const char* const kShortNames[2] = {"Outer", "Inner"};

// Points of ball contact k of element i in ascending normalised coordinate, by neighbour
// exchanges; slip and traction travel with their points.
void sortpoints(int k, int i) {
  auto& s = solutions;
  const int n = s.npoints(k, i);
  for (int p = 1; p <= n - 1; ++p)
    for (int j = 1; j <= n - p; ++j)
      if (s.xcoord(j, k, i) > s.xcoord(j + 1, k, i)) {
        std::swap(s.xcoord(j, k, i), s.xcoord(j + 1, k, i));
        std::swap(s.conslipdis(j, k, i), s.conslipdis(j + 1, k, i));
        std::swap(s.contracdis(j, k, i), s.contracdis(j + 1, k, i));
      }
}

// Table 1a of a ball: slip, traction coefficient and pressure x slip along the major axis.
void balldistribution(int im) {
  auto& s = solutions;
  const auto& c = constants;
  pageheader();
  sortpoints(1, im);
  sortpoints(2, im);
  report("");
  underlined("1a. Slip and Traction Distribution for Ball no." + fmt::i(im, 3));
  report("");
  report(x(5) + " Race" + "  Point" + " Normalized" + "       Slip" + "   Traction" +
         "     Stress");
  report(x(5) + "Index" + "  Index" + " Coordinate" + "   Velocity" + "      Coeff" +
         "      *Slip");
  report(x(33) + a(units.uvel, 6) + x(12) + a(units.upv, 10));
  for (int k = 1; k <= 2; ++k) {
    if (s.conload(k, im) == 0.0) {
      report("");
      report(x(5) + "No contact with " + a(kRaceNames[k - 1], 10));
      continue;
    }
    const double pmax = pointpressure(c.sforce * s.conload(k, im), c.slen * s.conwidtha(k, im),
                                      c.slen * s.conwidthb(k, im));
    for (int j = 1; j <= s.npoints(k, im); ++j) {
      const double xn = s.xcoord(j, k, im), slip = s.conslipdis(j, k, im) * c.cvel;
      const std::string vals = values(
          {xn, slip, s.contracdis(j, k, im), pmax * std::sqrt(1.0 - xn * xn) * slip});
      if (j == 1) {
        report("");
        report(x(5) + a(kShortNames[k - 1], 5) + x(2) + fmt::i(j, 5) + vals);
      } else {
        report(x(12) + fmt::i(j, 5) + vals);
      }
    }
    report(x(5) + "Normalized x coordinate for pure rolling point");
    for (int m = 1; m <= vecmats.kns(k, im); ++m)
      report(x(12) + fmt::i(m, 5) + fmt::es(vecmats.xys(m, k, im), 11, 3));
  }
}

// Table 1a of a roller with line contact: interference, half width, load and traction of
// every slice on both races.
void rollerdistribution(int im) {
  const auto& s = solutions;
  const auto& c = constants;
  const auto& u = units;
  pageheader();
  report("");
  report("");
  underlined("1a. Load Distribution Along Roller no." + fmt::i(im, 3));
  report("");
  report("");
  report(x(8) + repeat('.', 18) + "Outer Race Contact" + repeat('.', 18) + x(1) + repeat('.', 18) +
         "Inner Race Contact" + repeat('.', 18));
  const std::string names = "  Axial Pos    Geo Int Half Width   Nor Load  Trac Coeff";
  report(x(7) + names + names);
  std::string unitline = x(7);
  for (int k = 0; k < 2; ++k)
    unitline += x(7) + a(u.ulen, 4) + x(7) + a(u.ulen, 4) + x(7) + a(u.ulen, 4) + x(3) +
                a(u.ustif, 8) + x(11);
  report(unitline);
  report("");
  for (int j = 1; j <= revecs.ngrid; ++j) {
    std::string row = x(2) + fmt::i(j, 5);
    for (int k = 1; k <= 2; ++k)
      row += values({s.xcoord(j, k, im) * c.slen, s.condefdis(j, k, im) * c.slen,
                     s.conwidthdis(j, k, im) * c.slen, s.conloaddis(j, k, im) * c.cstiff,
                     s.contracdis(j, k, im)});
    report(row);
  }
}

// Table 1b: the traction routine runs on element im at 41 imposed slide-to-roll ratios from
// zero up to the larger of 0.15 and four times the outer (twice the inner) ratio of the
// current state. A race on which the element carries no load has no curve: its columns are
// left blank, as its normal force is zero. The element's dynamic results are saved before
// and restored after the pass.
void tractioncurves(int im) {
  auto& s = solutions;
  auto& sd = setupd1;
  const auto& g = brggeom;
  savedynamiccontacts(im);
  revecs.ire = im;
  sd.itracout = 1;
  double ratio[2];
  for (int k = 1; k <= 2; ++k)
    ratio[k - 1] = s.rollvel(k, im) != 0.0 ? s.reracemaxslip(k, im) / s.rollvel(k, im) : 0.0;
  const double range = ratio[0] > ratio[1] ? 4.0 * ratio[0] : 2.0 * ratio[1];
  const double step = std::fmax(0.15, range) * 0.25 / 10.0;
  sd.storoll = 0.0;
  report("");
  report("");
  underlined("1b. Traction Curves for Rolling Element #" + fmt::i(im, 2));
  report("");
  report(x(5) + " Slide/Roll" + " .....Trac Coeff......" + " ...Isothermal Film..." +
         " ...Thermal Rec Fac..." + " ......Net Film.......");
  report(x(47) + a(units.ulen, 4) + x(40) + a(units.ulen, 4));
  report(x(16) + " Outer Race Inner Race" + " Outer Race Inner Race" + " Outer Race Inner Race" +
         " Outer Race Inner Race");
  report("");
  for (int k = 1; k <= g.nrace; ++k) revecs.radx(k) = s.radiusx(k, im);
  const bool loaded[2] = {s.conload(1, im) > 0.0, s.conload(2, im) > 0.0};
  // A value of race k, or blanks when that race carries no load.
  auto field = [&](int k, double v) { return loaded[k - 1] ? fmt::es(v, 11, 3) : x(11); };
  kel::FArray<double, 3> bfor, bmom;
  kel::FArray<double, 3, 2> rfor, rmom;
  for (int p = 1; p <= 41; ++p) {
    keld1(bfor, bmom, rfor, rmom);
    std::string row = x(5) + fmt::es(sd.storoll, 11, 3);
    for (int k = 1; k <= 2; ++k)
      row += field(k, loaded[k - 1] ? sd.bforcs(2, k) / sd.bforcs(3, k) : 0.0);
    for (int k = 1; k <= 2; ++k) row += field(k, s.filmthk(k, im));
    for (int k = 1; k <= 2; ++k) row += field(k, s.filmmodfac(k, im));
    for (int k = 1; k <= 2; ++k) row += field(k, s.filmthk(k, im) * s.filmmodfac(k, im));
    report(row);
    if (tracprop.itherconv > 0) {
      report(x(5) + "***Additional solutions terminated.");
      report("");
      break;
    }
    sd.storoll += step;
  }
  restoredynamiccontacts(im);
}

// Tables 1c: roller end/flange contacts of the printed elements per flanged race, and the
// wear of every roller end and race flange.
void flanges() {
  const auto& s = solutions;
  const auto& c = constants;
  const auto& g = brggeom;
  const auto& u = units;
  const int n = element_stride();
  report("");
  underlined("1c. Race Flange Interaction");
  auto flanged = [&](int r) { return g.kflngind(1, r) + g.kflngind(2, r) > 0; };
  const std::string pair = x(3) + "Flange I  Flange II";
  for (int r = 1; r <= 2; ++r) {
    if (!flanged(r)) continue;
    report("");
    report("");
    report(x(5) + "RE " + repeat('.', 39) + "Roller/" + a(kRaceNames[r - 1], 10) +
           " Flange Interaction" + repeat('.', 41));
    report(x(11) + "Geom Interaction" + x(7) + "Contact Load" + x(7) + "RE Radial Position" + x(4) +
           "Flange Radial Pos" + x(7) + "Contact loss" + x(5) + "Contact  Sol");
    report(x(16) + a(u.ulen, 4) + x(17) + a(u.uforce, 6) + x(17) + a(u.ulen, 4) + x(18) +
           a(u.ulen, 4) + x(15) + a(u.upower, 10) + x(9) + "Code" + " Code");
    report(x(7) + pair + pair + pair + pair + pair + "   I II I II");
    report("");
    const int f1 = 2 * r - 1, f2 = 2 * r;
    for (int i = 1; i <= g.nre; i += n)
      report(numbered(i, {s.flngdef(f1, i) * c.slen, s.flngdef(f2, i) * c.slen,
                          s.flngforce(f1, i) * c.sforce, s.flngforce(f2, i) * c.sforce,
                          s.flngreconpos(f1, i) * c.slen, s.flngreconpos(f2, i) * c.slen,
                          s.flngconposz(f1, i) * c.slen, s.flngconposz(f2, i) * c.slen,
                          s.flngsv(f1, i) * c.cqv, s.flngsv(f2, i) * c.cqv}) +
             fmt::i(s.idflngcon(f1, i), 4) + fmt::i(s.idflngcon(f2, i), 3) +
             fmt::i(flngdata.istat(1, r, i), 2) + fmt::i(flngdata.istat(2, r, i), 3));
  }
  for (int r = 1; r <= 2; ++r) {
    if (!flanged(r)) continue;
    report("");
    report("");
    report(x(5) + "RE " + repeat('.', 26) + "Roller/" + a(kRaceNames[r - 1], 10) +
           " Flange Interaction" + repeat('.', 25));
    report(x(11) + "Major Half Width" + x(6) + "Minor Half Width" + x(5) + "Relative Slip Velo" +
           x(5) + "Entrainment Velo");
    report(x(16) + a(u.ulen, 4) + x(17) + a(u.ulen, 4) + x(17) + a(u.uvel, 6) + x(16) +
           a(u.uvel, 6));
    report(x(7) + pair + pair + pair + pair);
    report("");
    const int f1 = 2 * r - 1, f2 = 2 * r;
    for (int i = 1; i <= g.nre; i += n)
      report(numbered(i, {s.flngconwidtha(f1, i) * c.slen, s.flngconwidtha(f2, i) * c.slen,
                          s.flngconwidthb(f1, i) * c.slen, s.flngconwidthb(f2, i) * c.slen,
                          s.flngslip(f1, i) * c.cvel, s.flngslip(f2, i) * c.cvel,
                          s.flngentvel(f1, i) * c.cvel, s.flngentvel(f2, i) * c.cvel}));
  }

  report("");
  report("");
  underlined("1c. Roller End and Race Flange Wear Distribution");
  report("");
  report("");
  std::string h1, h2, h3;
  for (int q = 0; q < 4; ++q) {
    h1 += x(5) + "RE  Time Ave Wear Rate.." + x(4);
    h2 += x(5) + "no" + x(6) + a(u.uvolrate, 10) + x(10);
    h3 += x(13) + "End I" + x(5) + "End II" + x(4);
  }
  report(h1);
  report(h2);
  report(h3);
  report("");
  for (int i = 1; i <= g.nre; i += 4) {
    std::string row = x(5) + fmt::i(i, 2) + values({s.reendwrt(1, i), s.reendwrt(2, i)});
    for (int e = i + 1; e <= i + 3 && e <= g.nre; ++e)
      row += x(9) + fmt::i(e, 2) + values({s.reendwrt(1, e), s.reendwrt(2, e)});
    report(row);
  }
  report("");
  report("");
  report(x(8) + "......Time Ave Race Flange Wear Rates......");
  report(x(24) + a(u.uvolrate, 10));
  report(x(11) + "Outer I   Outer II    Inner I   Inner II");
  report(x(7) + values({s.raceflngwrt(1), s.raceflngwrt(2), s.raceflngwrt(3), s.raceflngwrt(4)}));
}

}  // namespace

int heaviestloaded() {
  const auto& s = solutions;
  int im = 1;
  for (int i = 2; i <= brggeom.nre; ++i)
    if (s.conload(2, i) > s.conload(2, im)) im = i;
  return im;
}

void heaviestelement() {
  const auto& g = brggeom;
  const int im = heaviestloaded();
  if (g.kbrg == 1) balldistribution(im);
  if (g.kcontype(1, im) > 0 || g.kcontype(2, im) > 0)
    rollerdistribution(im);
  else if (g.kflnginds > 0)
    pageheader();
  if (solutions.kconload(1) == 0 && solutions.kconload(2) == 0) tractioncurves(im);
  setupd1.itracout = 0;
  if (g.kflnginds > 0) flanges();
}

}  // namespace kela3
