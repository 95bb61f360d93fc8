// Report section 1: positions, velocities, forces, wear and temperatures of the rolling
// elements, their race contacts (also the second contacts of split races), churning and,
// without a cage, the contacts between neighbouring elements.
#include <algorithm>
#include <cmath>
#include <string>

#include "io/format.h"
#include "results/report_layout.h"
#include "results/results.h"
#include "services/error_report.h"
#include "services/numerics.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/parameters.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/units.h"
#include "state/vecmats.h"

namespace kela3 {
namespace {

using fmt::a;
using fmt::x;

const char* const kRaces = " Outer Race Inner Race";

// One contact table: the outer-race value of each pair from slot 1 + koff, the inner-race
// value from slot 2 + koff.
template <class Pair>
void contacttable(const std::string& head1, const std::string& head2, const std::string* head3,
                  int koff, int lead, Pair pair) {
  report("");
  report(x(5) + head1);
  report(x(5) + head2);
  if (head3) report(*head3);
  std::string races = x(7);
  for (int c = 0; c < 5; ++c) races += kRaces;
  report(races);
  report("");
  const int n = element_stride();
  for (int i = 1; i <= brggeom.nre; i += n) {
    std::string row = lead == 5 ? x(2) + fmt::i(i, 5) : x(5) + fmt::i(i, 2);
    for (int column = 1; column <= 5; ++column)
      for (int k = 1 + koff; k <= 2 + koff; ++k) row += fmt::es(pair(column, k, i), 11, 3);
    report(row);
  }
}

// Hertz peak pressure of a point contact (crowned rollers too), the peak of the elliptic
// distribution over the half width of a line contact; zero without load.
double contactstress(int k, int i) {
  const auto& s = solutions;
  const auto& c = constants;
  if (!(s.conload(k, i) > 0.0)) return 0.0;
  const double q = s.conload(k, i) * c.sforce;
  const double a = s.conwidtha(k, i) * c.slen, b = s.conwidthb(k, i) * c.slen;
  return brggeom.kcontype(k, i) <= 0 ? pointpressure(q, a, b) : linepressure(q, a, b);
}

// Depth of the outer contact edge below the race shoulder (e1) and axial distance of the
// inner contact edge from the groove centre (e2) of a loaded ball contact; zero otherwise.
void contactedges(int k, int i, double& e1, double& e2) {
  e1 = e2 = 0.0;
  const auto& s = solutions;
  const auto& g = brggeom;
  if (g.kbrg != 1 || !(s.conload(k, i) > 0.0)) return;
  const auto& c = constants;
  const int r = 2 - k % 2;
  const double side = k <= 2 ? 1.0 : -1.0;
  const double rr = g.racecurrad(k), alpha = s.conang(k, 1, i), half = s.conwidtha(k, i);
  e1 = c.sig(r) * c.slen *
       (g.racecurcen(2, k) - g.shoulderdia(r) / 2.0 + rr * std::cos(alpha + side * half / rr));
  e2 = c.slen * (g.racecurcen(1, k) + rr * std::sin(alpha - side * half / rr));
}

// The load x sliding-speed integral of contact (k, i). The running averages turn it into a
// wear rate in place for every contact, the second contacts of split races too, and keep the
// raw value behind the rate; a field the contact has rewritten since still holds the raw
// value. Read from there, it needs no division by the wear-rate constant, which is zero for an
// element without wear.
double loadslip(int k, int i) {
  const auto& s = solutions;
  if (s.rewr(k, i) == s.rewrleft(k, i)) return s.rewrraw(k, i);
  return s.rewr(k, i);
}

// Table A: orbital and axial position, spacing error, contact-centre offsets, attitude and
// angular velocity.
void positions() {
  const auto& s = solutions;
  const auto& c = constants;
  const auto& u = units;
  report("");
  underlined("1. Rolling Element Parameters");
  report("");
  report("");
  report(x(5) + "RE ...Orbital .....Axial ...Rel Orb ..RE Cont Ctr Offset." +
         " ...RE Ang Position... " + repeat('.', 8) + "Angular Velocity" + repeat('.', 8));
  report(x(5) + "no" + "   Position" + "   Position" + "   Position" + kRaces + x(6) + "Theta" +
         x(8) + "Phi  Amplitude" + x(6) + "Theta" + x(8) + "Phi");
  report(x(13) + "(deg)" + x(7) + a(u.ulen, 4) + x(6) + "(rad)" + x(7) + a(u.ulen, 4) + x(7) +
         a(u.ulen, 4) + x(6) + "(deg)" + x(6) + "(deg)" + x(6) + "(rpm)" + x(6) + "(deg)" + x(6) +
         "(deg)");
  report("");
  const int nre = brggeom.nre;
  const double pitch = c.tpi / nre;
  for (int i = 1; i <= nre; i += element_stride()) {
    const auto& v = vecmats;
    double theta = v.regc(3, i);
    if (theta > c.tpi) theta -= c.tpi;
    const double spacing = i > 1 ? v.regc(3, i) - v.regc(3, i - 1) - pitch
                                 : v.regc(3, 1) - v.regc(3, nre) + c.tpi - pitch;
    report(numbered(
        i,
        {theta * c.cang, v.regc(1, i) * c.slen, spacing, s.reconctrpos(1, i) * c.slen,
         s.reconctrpos(2, i) * c.slen, s.reaxis(1, i) * c.cang, s.reaxis(2, i) * c.cang,
         s.reangvels(1, i) * c.cangvel, s.reangvels(2, i) * c.cang, s.reangvels(3, i) * c.cang}));
  }
}

// Table B: orbital velocity, body forces, moving-frame forces, wear, temperature and
// convection coefficient.
void bodyforces() {
  const auto& s = solutions;
  const auto& c = constants;
  const auto& u = units;
  report(x(5) + "RE ...Orbital Centrifugal " + "Gyroscopic " + repeat('.', 6) +
         "Moving Frame Forces" + repeat('.', 6) + " ..Time Ave ......Bulk Convec HTC");
  report(x(5) + "no" + x(3) + "Velocity" + x(6) + "Force" + x(5) + "Moment" + x(14) +
         a(u.uforce, 6) + x(15) + "Wear Rate" + x(7) + "Temp" + x(3) + a(u.uhtc1, 8));
  report(x(13) + "(rpm)" + x(5) + a(u.uforce, 6) + x(3) + a(u.umom, 8) + x(5) + "Radial" + x(4) +
         "Orbital" + x(6) + "Axial" + x(1) + a(u.uvolrate, 10) + x(7) + a(u.utemp, 4) + x(1) +
         a(u.uhtc2, 10));
  report("");
  for (int i = 1; i <= brggeom.nre; i += element_stride())
    report(numbered(i, {genvecs.x(statevec::element(i) + 6) * c.cangvel, s.cenforce(i) * c.sforce,
                        s.gymoment(i) * c.cmom, s.remff(2, i) * c.sforce, s.remff(3, i) * c.sforce,
                        s.remff(1, i) * c.sforce, s.rewrtt(i), opcond.retemp(i), s.rehtcs(i)}));
}

// Table D: drag force, churning moment and their loss.
void churning() {
  const auto& s = solutions;
  const auto& c = constants;
  report(x(5) + "RE ......Drag ..Churning ..Net Loss");
  report(x(5) + "no      Force     Moment  Drag+Chur");
  report(x(12) + a(units.uforce, 6) + x(3) + a(units.umom, 8) + x(1) + a(units.upower, 10));
  for (int i = 1; i <= brggeom.nre; i += element_stride())
    report(
        numbered(i, {s.redragforce(i) * c.sforce, s.rechrnmom(i) * c.cmom, s.recdloss(i) * c.cqv}));
}

// Table E: the contact of each element with the next one, cyclically.
void neighbours() {
  const auto& s = solutions;
  const auto& c = constants;
  const auto& u = units;
  report("");
  report("");
  report(x(5) + "RE " + repeat('.', 13) + "RE/RE Interaction" + repeat('.', 13) + "   Time Ave" +
         " Contact");
  report(x(10) + "Geom Int" + x(7) + "Load   Rel Slip  Cont Loss" + "  Wear Rate" + " Code");
  report(x(14) + a(u.ulen, 4) + x(5) + a(u.uforce, 6) + x(5) + a(u.uvel, 6) + x(1) +
         a(u.upower, 10) + x(1) + a(u.uvolrate, 10));
  report("");
  for (int i = 1; i <= brggeom.nre; i += element_stride())
    report(numbered(i, {s.rereint(i) * c.slen, s.rereload(i) * c.sforce, s.rereslip(i) * c.cvel,
                        s.reresv(i) * c.cqv, s.rerewrt(i)}) +
           fmt::i(s.idrere(i), 3));
}

}  // namespace

void reraceparameters(int koff) {
  const auto& s = solutions;
  const auto& c = constants;
  const auto& u = units;

  contacttable(
      "RE ....Contact Angle.... ...Contact Deflection  ....Contact Load..... ...Contact "
      "Stress...." +
          std::string("....Race Flexing....."),
      "no" + x(9) + "(deg)" + x(18) + a(u.ulen, 4) + x(17) + a(u.uforce, 6) + x(16) +
          a(u.upres, 6) + x(17) + a(u.ulen, 4),
      nullptr, koff, 5, [&](int column, int k, int i) {
        switch (column) {
          case 1:
            return (k % 2 == 1 ? s.conang(k, 1, i) : s.conang(k, 1, i) - c.pi) * c.cang;
          case 2:
            return s.condef(k, i) * c.slen;
          case 3:
            return s.conload(k, i) * c.sforce;
          case 4:
            return contactstress(k, i);
          default:
            return s.conflex(k, i) * c.slen;
        }
      });

  const std::string edges = x(60) + a(u.ulen, 4) + x(18) + a(u.ulen, 4) + x(18) + a(u.ulen, 4);
  contacttable(
      "RE ..Major Half Width... ..Minor Half Width... .Outer Contact Edge.. ..Chordal Distance..." +
          std::string(" .Race Contact Center."),
      "no" + x(9) + a(u.ulen, 4) + x(18) + a(u.ulen, 4) + x(9) +
          "  Depth from Shoulder  of Inner Contact Edge" + x(8) + "Offset",
      &edges, koff, 2, [&](int column, int k, int i) {
        double e1, e2;
        switch (column) {
          case 1:
            return s.conwidtha(k, i) * c.slen;
          case 2:
            return s.conwidthb(k, i) * c.slen;
          case 3:
            contactedges(k, i, e1, e2);
            return e1;
          case 4:
            contactedges(k, i, e1, e2);
            return e2;
          default:
            return s.raceconctrpos(k, i) * c.slen;
        }
      });

  contacttable(
      "RE ...Rolling Velocity.. ......Spin/Roll...... Isothermal Lub Film.. ....Film Reduction..." +
          std::string(" ...Lubricant Film...."),
      "no" + x(8) + a(u.uvel, 6) + x(39) + a(u.ulen, 4) + x(17) + "Factor" + x(17) + a(u.ulen, 4),
      nullptr, koff, 5, [&](int column, int k, int i) {
        switch (column) {
          case 1:
            return std::fabs(s.rollvel(k, i)) * c.cvel;
          case 2:
            return std::fabs(s.spintoroll(k, i)) > c.tolr(1) ? s.spintoroll(k, i) : 0.0;
          case 3:
            return s.filmthk(k, i);
          case 4:
            return s.filmmodfac(k, i);
          default:
            return s.filmthk(k, i) * s.filmmodfac(k, i);
        }
      });

  contacttable(
      "RE ..Max Slip Velocity.. .....Trac Coeff...... ...Shear Thinning.... ...Max Stress*Slip..." +
          std::string(" ..Normalized Position"),
      "no" + x(8) + a(u.uvel, 6) + x(37) + "Factor" + x(13) + a(u.upv, 10) + x(10) +
          "of Max Stress*Slip",
      nullptr, koff, 5, [&](int column, int k, int i) {
        switch (column) {
          case 1:
            return s.reracemaxslip(k, i) * c.cvel;
          case 2:
            return s.reracetrac(k, i);
          case 3:
            return s.shearthinfac(k, i);
          case 4:
            return s.repv(k, i);
          default:
            return s.repvx(1, k, i);
        }
      });

  contacttable(
      "RE ....Contact Loss..... ..Contact Temp Rise.. .....Contact Temp.... ....Lub Film Temp...." +
          std::string(" ....Load*Slip Int...."),
      "no" + x(6) + a(u.upower, 10) + x(15) + a(u.utemp, 4) + x(18) + a(u.utemp, 4) + x(18) +
          a(u.utemp, 4) + x(15) + a(u.upower, 10),
      nullptr, koff, 5, [&](int column, int k, int i) {
        switch (column) {
          case 1:
            return s.resv(k, i) * c.cqv;
          case 2:
            return s.contempr(k, i);
          case 3:
            return s.contemp(2, k, i);
          case 4:
            return s.filmtemp(k, i);
          default:
            return loadslip(k, i) * c.cqv;
        }
      });
}

void rollelementparameters() {
  pageheader();
  positions();
  report("");
  report("");
  bodyforces();
  reraceparameters(0);
  if (brggeom.nrace > 2) {
    report("");
    underlined("Secondary Rolling Element to Race Contacts");
    reraceparameters(2);
  }
  if (options.kchrn > 0) {
    report("");
    report("");
    churning();
  }
  if (brggeom.ncseg == 0) neighbours();
  heaviestelement();
}

}  // namespace kela3
