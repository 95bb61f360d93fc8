// Bearing stiffness table: at each race speed of the requested range the quasi-static solution,
// then the inner race moved a little in each direction with the elements re-solved, the change
// of the resultant load of the elements on the inner race per unit displacement.
#include "initial/stiffness.h"

#include <cmath>
#include <string>

#include "initial/quasi_static.h"
#include "input/materials.h"
#include "io/format.h"
#include "services/error_report.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/loadder.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/revecs.h"
#include "state/setupa4.h"
#include "state/setupa5.h"
#include "state/setupb1.h"
#include "state/solutions.h"
#include "state/units.h"
#include "state/vecmats.h"

namespace kelto {
namespace {

// The run's quasi-static solution, which the table starts from and leaves as it found it:
// the table reports on the bearing, the run goes on from its own operating point. A point
// the solver fails on also starts the next point from here.
struct Solution {
  Vecmats v;
  Solutions s;
  Opcond o;
  Genvecs g;
  Setupa4 a4;
  Setupa5 a5;
  Loadder ld;
  Revecs rv;
  Setupb1 b1;
};
Solution operating;

void keep() {
  operating.v = vecmats;
  operating.s = solutions;
  operating.o = opcond;
  operating.g = genvecs;
  operating.a4 = setupa4;
  operating.a5 = setupa5;
  operating.ld = loadder;
  operating.rv = revecs;
  operating.b1 = setupb1;
}

void restore() {
  vecmats = operating.v;
  solutions = operating.s;
  opcond = operating.o;
  genvecs = operating.g;
  setupa4 = operating.a4;
  setupa5 = operating.a5;
  loadder = operating.ld;
  revecs = operating.rv;
  setupb1 = operating.b1;
}

// The equilibrium at a table point. A failure that would end the run is the point's: false,
// with the error record left for its row; so are elements left out of their equilibrium,
// whose loads would make the stiffness. Other diagnostics are reported as in the run.
bool solved() {
  kela4::kela4(0);
  if (errors.ierind == 0) return true;
  if (errors.iterminate != 0 || errors.ierind == errorcodes::kitcntre) return false;
  kela9();
  return true;
}

enum class Outcome { solved, failed, nocontact };

// One point at the current race speeds and operating geometry: the base solution with the race
// equations, its inner-race centre cc, then the stiffness k in x, y and z from the races held
// and every element solved by itself. A direction held in the equilibrium (the axial one of a
// race centred under pure radial load, say) is a direction of the bearing's stiffness all
// the same: every direction is displaced whatever the base position.
Outcome point(double* cc, double* k) {
  auto& a4 = setupa4;
  auto& v = vecmats;
  const int nre = brggeom.nre;
  k[0] = k[1] = k[2] = 0.0;
  if (!solved()) return Outcome::failed;
  for (int m = 1; m <= 3; ++m) cc[m - 1] = v.racegc(m, 2);
  double rx[parameters::maxRE], rr[parameters::maxRE];
  for (int i = 1; i <= nre; ++i) {
    rx[i - 1] = v.regc(1, i);
    rr[i - 1] = v.regc(2, i);
  }
  a4.kfq = 1;
  a4.sx.fill(1.0);
  a4.ib = nre;
  // The base load comes from the same element-by-element solution as the displaced ones:
  // the race solution meets the load only to its own tolerance, a few tenths of a percent,
  // which is of the order of the load change of a one-percent displacement.
  if (!solved()) return Outcome::failed;
  double f0[3], f[3];
  raceload(f0);
  for (int i = 1; i <= nre; ++i) {
    v.regc(1, i) = rx[i - 1];
    v.regc(2, i) = rr[i - 1];
  }
  // Without an inner contact at element 1 there is no displacement scale.
  const double delta = opcond.pctdisp * solutions.condef(2, 1);
  if (!(delta > 0.0)) return Outcome::nocontact;
  for (int d = 1; d <= 3; ++d) {
    v.racegc(d, 2) = cc[d - 1] + delta;
    if (!solved()) return Outcome::failed;
    raceload(f);
    k[d - 1] = (f0[d - 1] - f[d - 1]) / delta;
    v.racegc(d, 2) = cc[d - 1];
    for (int i = 1; i <= nre; ++i) {
      v.regc(1, i) = rx[i - 1];
      v.regc(2, i) = rr[i - 1];
    }
  }
  return Outcome::solved;
}

// The message line of the pending error without its trailing blanks.
std::string reason() {
  std::string m = errors.numm > 0 ? errors.imess(1) : std::string();
  m.erase(m.find_last_not_of(' ') + 1);
  return m;
}

}  // namespace

void raceload(double* f) {
  const auto& v = vecmats;
  const auto& s = solutions;
  const auto& g = brggeom;
  f[0] = f[1] = f[2] = 0.0;
  for (int i = 1; i <= g.nre; ++i) {
    // Raceway contacts, both halves of a split race: the load along the contact normal in
    // bearing axes, the third row of (azimuth -> contact) times (bearing -> azimuth).
    for (int k = 2; k <= g.nrace; k += 2) {
      if (revecs.krace(k) == 0) continue;
      const double q = s.conload(k, i);
      if (q == 0.0) continue;
      for (int j = 1; j <= 3; ++j) {
        double n = 0.0;
        for (int l = 1; l <= 3; ++l) n += v.tacs(3, l, k, i) * v.inerttoiaz(l, j, i);
        f[j - 1] += q * n;
      }
    }
    // Flange contacts of the race, normal load and friction, from the element's azimuth frame.
    if (g.kbrg > 1)
      for (int j = 1; j <= 3; ++j)
        for (int l = 1; l <= 3; ++l)
          f[j - 1] += v.inerttoiaz(l, j, i) * setupb1.raceflngfors(l, 2, i);
  }
}

void stiffness() {
  auto& a4 = setupa4;
  auto& v = vecmats;
  const auto& g = brggeom;
  const auto& o = opcond;
  const int n = options.kstif;
  keep();
  double wo = v.raceangvel(1, 1), wi = v.raceangvel(1, 2);
  double ho = 0.0, hi = 0.0;
  if (n > 1) {
    ho = (o.rpmrange(2) - o.rpmrange(1)) / (n - 1);
    hi = (o.rpmrange(4) - o.rpmrange(3)) / (n - 1);
    wo = o.rpmrange(1);
    wi = o.rpmrange(3);
  }

  const auto& c = constants;
  const auto& u = units;
  report(c.ff);
  report("");
  report(fmt::x(20) + "BEARING STIFFNESS COMPUTATIONS" + fmt::x(12) + fmt::a(c.iver, 12));
  report(fmt::x(20) + std::string(30, '-') + fmt::x(12) + fmt::a(g.runid, 36));
  report("");
  report(fmt::x(20) +
         "Displacement Increment/IR Contact Deflection at RE #1  = " + fmt::es(o.pctdisp, 12, 5));
  report("");
  report("");
  report(fmt::x(8) + "Race Angular Velocities" + fmt::x(9) + "Relative Race Displacements" +
         fmt::x(3) + "Stiffness" + fmt::x(3) + "Stiffness" + fmt::x(3) + "Stiffness");
  report(fmt::x(14) + "Outer" + fmt::x(7) + "Inner" + fmt::x(11) + "X" + fmt::x(11) + "Y" +
         fmt::x(11) + "Z" + fmt::x(10) + "XX" + fmt::x(10) + "YY" + fmt::x(10) + "ZZ");
  std::string l = fmt::x(7);
  for (int m = 0; m < 2; ++m) l += fmt::x(7) + "(rpm)";
  for (int m = 0; m < 3; ++m) l += fmt::x(8) + fmt::a(u.ulen, 4);
  for (int m = 0; m < 3; ++m) l += fmt::x(4) + fmt::a(u.ustif, 8);
  report(l);
  report("");

  const int ib = a4.ib;
  for (int p = 1; p <= n; ++p) {
    v.raceangvel(1, 1) = wo;
    v.raceangvel(1, 2) = wi;
    kelc2();
    if (errors.ierind != 0) kela9();
    double cc[3], k[3];
    const Outcome r = point(cc, k);
    auto& al = solutions.alist;
    al(1) = wo * c.cangvel;
    al(2) = wi * c.cangvel;
    for (int m = 1; m <= 3; ++m) {
      al(2 + m) = cc[m - 1] * c.slen;
      al(5 + m) = k[m - 1] * c.cstiff;
    }
    // A point that cannot be solved shows why in its row; the table goes on from the
    // operating point.
    std::string row = fmt::x(3) + fmt::i(p, 2) + ". ";
    const int shown = r == Outcome::solved ? 8 : (r == Outcome::nocontact ? 5 : 2);
    for (int m = 1; m <= shown; ++m) row += fmt::es(al(m), 12, 3);
    if (r == Outcome::failed) {
      row += "  Not solved, error code " + std::to_string(errors.ierind) + ": " + reason();
      errors = Errors{};
      restore();
    } else if (r == Outcome::nocontact) {
      row += "  No stiffness: rolling element 1 has no inner-race contact";
    }
    report(row);
    a4.kfq = 0;
    a4.sx = operating.a4.sx;
    a4.ib = ib;
    wo += ho;
    wi += hi;
  }
  restore();
  kelc2();
  if (errors.ierind != 0) kela9();
}

}  // namespace kelto
