// Bearing stiffness table: at each race speed of the requested range the quasi-static solution,
// then the inner race moved a little in each direction with the elements re-solved, the change
// of the resultant inner-race contact load per unit displacement.
#include <cmath>
#include <string>

#include "core/error_report.h"
#include "initial/initial_conditions.h"
#include "initial/quasi_static.h"
#include "input/materials.h"
#include "io/format.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupa4.h"
#include "state/solutions.h"
#include "state/units.h"
#include "state/vecmats.h"

namespace kelto {
namespace {

void solve() {
  kela4::kela4(0);
  if (errors.ierind != 0) kela9();
}

}  // namespace

void raceload(double* f) {
  const auto& v = vecmats;
  const auto& s = solutions;
  f[0] = f[1] = f[2] = 0.0;
  for (int i = 1; i <= brggeom.nre; ++i) {
    const double q = s.conload(2, i);
    if (q == 0.0) continue;
    // Normal of the inner contact in bearing axes: third row of (azimuth -> contact) times
    // (bearing -> azimuth).
    for (int j = 1; j <= 3; ++j) {
      double n = 0.0;
      for (int l = 1; l <= 3; ++l) n += v.tacs(3, l, 2, i) * v.inerttoiaz(l, j, i);
      f[j - 1] += q * n;
    }
  }
}

void stiffness() {
  auto& a4 = setupa4;
  auto& v = vecmats;
  auto& s = solutions;
  const auto& g = brggeom;
  const auto& o = opcond;
  const int n = options.kstif;
  const int nre = g.nre;
  double sx[parameters::maxRE];
  for (int i = 1; i <= parameters::maxRE; ++i) sx[i - 1] = a4.sx(i);
  const int ib = a4.ib;
  const double w1 = v.raceangvel(1, 1), w2 = v.raceangvel(1, 2);
  double ho = 0.0, hi = 0.0;
  if (n > 1) {
    ho = (o.rpmrange(2) - o.rpmrange(1)) / (n - 1);
    hi = (o.rpmrange(4) - o.rpmrange(3)) / (n - 1);
    v.raceangvel(1, 1) = o.rpmrange(1);
    v.raceangvel(1, 2) = o.rpmrange(3);
  }

  const auto& c = constants;
  const auto& u = units;
  report(c.ff);
  report("");
  report(fmt::x(20) + "BEARING STIFFNESS COMPUTATIONS" + fmt::x(12) + fmt::a(c.iver, 12));
  report(fmt::x(20) + std::string(30, '-') + fmt::x(12) + fmt::a(g.runid, 36));
  report("");
  report(fmt::x(20) + "Displacement Increment/IR Contact Deflection at RE #1  = " + fmt::es(o.pctdisp, 12, 5));
  report("");
  report("");
  report(fmt::x(8) + "Race Angular Velocities" + fmt::x(9) + "Relative Race Displacements" + fmt::x(3) +
         "Stiffness" + fmt::x(3) + "Stiffness" + fmt::x(3) + "Stiffness");
  report(fmt::x(14) + "Outer" + fmt::x(7) + "Inner" + fmt::x(11) + "X" + fmt::x(11) + "Y" + fmt::x(11) + "Z" +
         fmt::x(10) + "XX" + fmt::x(10) + "YY" + fmt::x(10) + "ZZ");
  std::string l = fmt::x(7);
  for (int m = 0; m < 2; ++m) l += fmt::x(7) + "(rpm)";
  for (int m = 0; m < 3; ++m) l += fmt::x(8) + fmt::a(u.ulen, 4);
  for (int m = 0; m < 3; ++m) l += fmt::x(4) + fmt::a(u.ustif, 8);
  report(l);
  report("");

  double rx[parameters::maxRE], rr[parameters::maxRE];
  for (int p = 1; p <= n; ++p) {
    kelc2();
    if (errors.ierind != 0) kela9();
    solve();
    double f0[3], f[3], cc[3], k[3] = {0.0, 0.0, 0.0};
    for (int m = 1; m <= 3; ++m) cc[m - 1] = v.racegc(m, 2);
    for (int i = 1; i <= nre; ++i) {
      rx[i - 1] = v.regc(1, i);
      rr[i - 1] = v.regc(2, i);
    }
    a4.kfq = 1;
    for (int i = 1; i <= parameters::maxRE; ++i) a4.sx(i) = 1.0;
    a4.ib = nre;
    // The base load comes from the same element-by-element solution as the displaced ones:
    // the race solution meets the load only to its own tolerance, a few tenths of a percent,
    // which is of the order of the load change of a one-percent displacement.
    solve();
    raceload(f0);
    for (int i = 1; i <= nre; ++i) {
      v.regc(1, i) = rx[i - 1];
      v.regc(2, i) = rr[i - 1];
    }
    // Without an inner contact at element 1 there is no displacement scale: the row shows
    // zero stiffness.
    const double delta = o.pctdisp * s.condef(2, 1);
    if (delta > 0.0) {
      for (int d = 1; d <= 3; ++d) {
        if (cc[0] == 0.0 && d < 3) continue;
        v.racegc(d, 2) = cc[d - 1] + delta;
        solve();
        raceload(f);
        k[d - 1] = (f0[d - 1] - f[d - 1]) / delta;
        v.racegc(d, 2) = cc[d - 1];
        for (int i = 1; i <= nre; ++i) {
          v.regc(1, i) = rx[i - 1];
          v.regc(2, i) = rr[i - 1];
        }
      }
    }
    auto& al = s.alist;
    al(1) = v.raceangvel(1, 1) * c.cangvel;
    al(2) = v.raceangvel(1, 2) * c.cangvel;
    for (int m = 1; m <= 3; ++m) {
      al(2 + m) = cc[m - 1] * c.slen;
      al(5 + m) = k[m - 1] * c.cstiff;
    }
    std::string row = fmt::x(3) + fmt::i(p, 2) + ". ";
    for (int m = 1; m <= 8; ++m) row += fmt::es(al(m), 12, 3);
    report(row);
    a4.kfq = 0;
    for (int i = 1; i <= parameters::maxRE; ++i) a4.sx(i) = sx[i - 1];
    a4.ib = ib;
    v.raceangvel(1, 1) += ho;
    v.raceangvel(1, 2) += hi;
  }
  v.raceangvel(1, 1) = w1;
  v.raceangvel(1, 2) = w2;
  kelc2();
  if (errors.ierind != 0) kela9();
}

}  // namespace kelto
