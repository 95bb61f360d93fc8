// No-load configuration: race misalignment frames, element azimuths and frames, the inner race
// moved towards its load until the elements touch both races, and the element positions.
#include <cmath>

#include "contact/surface_radii.h"
#include "input/setup.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "services/mat3.h"
#include "services/transformations.h"
#include "services/user_routines.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupa4.h"
#include "state/subx.h"
#include "state/vecmats.h"

namespace kela2 {

namespace {

// Raceway radius of race k at axial position 0 and azimuth phi, with the user term (left alone
// in user when asked).
double race_radius(int k, double phi, double* user = nullptr) {
  const int ib = brggeom.nre + brggeom.ncseg + k, isurf = 1, kvar = options.kracegeoimp(k);
  double x = 0.0;
  double r = kelc7(ib, isurf, kvar, x, phi);
  double u = 0.0;
  if (subx.jcm(6) != 0) {
    u = kelx6(k, &x, phi);
    r += u;
  }
  if (user != nullptr) *user = u;
  return r;
}

[[noreturn]] void invalid_type() {
  report("");
  report("     Execution terminating in Kela2 (NoLoadPos)");
  report("     Invalid bearing type, kBrg = " + fmt::iw(brggeom.kbrg, 2));
  report("");
  report("");
  stop_run(1);
}

}  // namespace

void noloadpos() {
  auto& g = brggeom;
  auto& v = vecmats;
  auto& o = opcond;
  const auto& c = constants;
  const auto& kfs = options.kfs;

  if (g.kbrg < 1 || g.kbrg > 5) invalid_type();

  // Races: the outer race at the origin, both with their misalignment frames.
  setupa4.kf(1) = setupa4.kf(2) = 0;
  v.racegc.fill(0.0);
  for (int k = 1; k <= 2; ++k) {
    kelb2(0.0, o.appmis(1, k), o.appmis(2, k), v.racemistran.at(1, 1, k));
    for (int n = 0; n < 9; ++n) v.inerttorace.at(1, 1, k)[n] = v.racemistran.at(1, 1, k)[n];
    m3::identity(v.racerottran.at(1, 1, k));
  }
  bool misaligned = false;
  for (int n = 0; n < 4; ++n) misaligned = misaligned || o.appmis.data()[n] != 0.0;

  // Element azimuths and frames.
  for (int i = 1; i <= g.nre; ++i) {
    const double th = g.ncseg == 1 ? g.pocang(1, i, 1) : (i - 1) * c.tpi / g.nre;
    v.regc(3, i) = th;
    double* ti = v.inerttoiaz.at(1, 1, i);
    kelb2(th, 0.0, 0.0, ti);
    m3::identity(v.rerottran.at(1, 1, i));
    o.remis(2, i) = 0.0;
    m3::identity(v.remistran.at(1, 1, i));
    o.remis(1, i) = 0.0;
    if ((g.kbrg == 2 || g.kbrg == 4) && misaligned) {
      o.remis(1, i) = ((o.appmis(1, 1) + o.appmis(1, 2)) * ti[4] +
                       (o.appmis(2, 1) + o.appmis(2, 2)) * ti[7]) /
                      2.0;
      kelb2(0.0, o.remis(1, i), 0.0, v.remistran.at(1, 1, i));
    }
    kel::FArray<double, 3, 3> mm;
    m3::mul(v.remistran.at(1, 1, i), g.rebasetran.data(), mm.data());
    m3::mul(mm.data(), ti, v.inerttore.at(1, 1, i));
    for (int a = 1; a <= 3; ++a)
      for (int b = 1; b <= 3; ++b) v.retoiaz(a, b, i) = mm(b, a);
    for (int k = 1; k <= 2; ++k)
      m3::mul_nt(ti, v.inerttorace.at(1, 1, k), v.racetoiaz.at(1, 1, k, i));
  }

  // Load direction psi: the loaded race moves in the direction of its load (or of its
  // prescribed displacement), with y = -r sin(psi), z = r cos(psi).
  double psi;
  if (kfs(2) == 0 && kfs(3) == 0) {
    psi = kelb3(o.appload(2), o.appload(3));
  } else if (kfs(2) == 0) {
    psi = o.appload(2) < 0.0 ? c.pi / 2.0 : 1.5 * c.pi;
  } else if (kfs(3) == 0) {
    psi = o.appload(3) < 0.0 ? c.pi : 0.0;
  } else {
    psi = kelb3(o.appdisp(2), o.appdisp(3));
  }
  kel::FArray<double, 3, 3> t;
  kelb2(psi, 0.0, 0.0, t);

  // Reference points of the races and the offset of race 2.
  double rc[3][2];
  for (int k = 1; k <= 2; ++k) {
    if (!infinite_radius(g.racecurrad(k))) {
      rc[k][0] = g.racecurcen(1, k);
      rc[k][1] = g.racecurcen(2, k);
    } else {
      rc[k][0] = 0.0;
      rc[k][1] = race_radius(k, psi);
    }
  }
  const double ddx = rc[2][0] - rc[1][0], ddr = rc[2][1] - rc[1][1];
  const double a = g.racecurrad(1) + g.racecurrad(2) - g.redia(1);
  const char* where = "Kela2 (NoLoadPos)";
  double dx = 0.0, dr = 0.0;
  switch (g.kbrg) {
    case 1:
      if (ddr > a) {
        dx = -ddx;
      } else if (kfs(1) == 0) {
        dx = std::sqrt(a * a - ddr * ddr) - ddx;
      } else if (kfs(2) == 0 || kfs(3) == 0) {
        dr = checked_sqrt(a * a - ddx * ddx, where,
                          "ball: groove-centre distance squared less axial offset squared") -
             ddr;
        setupa4.kf(1) = 1;
      }
      break;
    case 2:
      if (kfs(1) == 0) {
        const double cl = std::max(g.flngcls(1), g.flngcls(2));
        dx = o.appload(1) >= 0.0 ? cl : -cl;
      }
      if (kfs(2) == 0 || kfs(3) == 0) dr = -(g.redia(1) + ddr);
      break;
    case 3:
      if (kfs(2) == 0 || kfs(3) == 0)
        dr =
            -c.sig(options.kraceeq) *
                checked_sqrt(
                    a * a - ddx * ddx, where,
                    "spherical roller: raceway-centre distance squared less axial offset squared") -
            ddr;
      break;
    case 4:
      dx = -2.0 * g.rerad(1) * std::sin(g.racetaper(1) - g.retaper(1));
      break;
    case 5:
      // The raceway curvature centres stand about each race's own cone apex, so race 2 is
      // seated, as in a tapered bearing, with its apex on race 1's.
      if (kfs(1) == 0)
        dx = g.brerad / std::sin(g.bretaper) *
             (std::cos(g.racetaper(1)) - std::cos(g.racetaper(2)));
      break;
  }
  const double off[4] = {0.0, dx, t(3, 2) * dr, t(3, 3) * dr};
  for (int m = 1; m <= 3; ++m)
    v.racegc(m, 2) = (kfs(m) == 0 && o.appdisp(m) == 0.0) ? off[m] : o.appdisp(m);

  // Element placement.
  for (int i = 1; i <= g.nre; ++i) {
    double th = v.regc(3, i);
    const double* ti = v.inerttoiaz.at(1, 1, i);
    // Element 1's place is the reference place of unloaded tapered rollers: the user term
    // of the outer raceway it stands on is kept with it.
    const double r1 = race_radius(1, th, i == 1 ? &setupa4.rerefuser : nullptr);
    double p[3];
    const double gc2[3] = {v.racegc(1, 2), v.racegc(2, 2), v.racegc(3, 2)};
    for (int r = 0; r < 3; ++r) p[r] = ti[r] * gc2[0] + ti[r + 3] * gc2[1] + ti[r + 6] * gc2[2];
    const double r2 = race_radius(2, th);
    // The element lies on the line joining the two reference points; a curved raceway's
    // reference point sits at its curvature centre, axially offset in a spherical roller
    // bearing (inner race) or a shimmed ball bearing, so that offset belongs in both points.
    const double x1 = rc[1][0], x2 = rc[2][0] + p[0];
    const double gam = std::atan((x2 - x1) / (p[2] + r2 - r1));
    double ax, rad;
    if (g.kbrg == 1) {
      const double e = g.racecurrad(1) - g.rerad(i);
      if (dx == 0.0) {
        ax = 0.0;
        rad = r1 + e * std::cos(g.shimang(1));
      } else {
        ax = x1 + std::sin(gam) * e;
        rad = r1 + std::cos(gam) * e;
      }
    } else if (g.kbrg == 2 || g.kbrg == 4) {
      const double cc = g.rerad(i) / std::cos(g.retaper(i));
      ax = -std::sin(g.racetaper(1)) * cc;
      rad = r1 - std::cos(g.racetaper(1)) * cc;
    } else if (g.kbrg == 5) {
      // The roller's crown circle touches the outer raceway circle on the raceway normal at
      // the cone angle, r/cos(beta) from the roller centre.
      const double e = g.racecurrad(1) - g.rerad(i) / g.recostaper(i);
      ax = x1 + std::sin(g.racetaper(1)) * e;
      rad = r1 + std::cos(g.racetaper(1)) * e;
    } else {
      const double e = g.racecurrad(1) - g.redia(i) / 2.0;
      ax = x1 + std::sin(gam) * e;
      rad = r1 + std::cos(gam) * e;
    }
    v.regc(1, i) = ax;
    v.regc(2, i) = rad;
    v.regci(1, i) = ax;
    v.regci(2, i) = ti[5] * rad;
    v.regci(3, i) = ti[8] * rad;
  }
  setupa4.renoloadpos(1) = v.regc(1, 1);
  setupa4.renoloadpos(2) = v.regc(2, 1);
}

}  // namespace kela2
