// Defaults after input: option codes, materials, life constants, nominal masses and inertias
// of elements, races and cage, clearance and contact angle, race radii, lubrication, pockets.
#include "input/defaults.h"

#include <cmath>
#include <string>

#include "input/input_reader.h"
#include "input/materials.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/devices.h"
#include "state/matprop.h"
#include "state/options.h"
#include "state/solutions.h"
#include "state/units.h"

namespace kela1 {

namespace {

// Crown drop of a profile of radius rc over a length len.
double crown_drop(double len, double rc) {
  const double x = len / rc;
  return rc * (x * x / 8.0 - x * x * x * x / 128.0);
}

// Stops the run with the message lines in the report (the program repeats a stop's message on
// the screen).
[[noreturn]] void stop_lines(std::initializer_list<std::string> lines) {
  report("");
  for (const auto& l : lines) report("     " + l);
  report("");
  report("");
  stop_run(1);
}

// Nominal mass and principal moments of the rolling element.
void element_mass() {
  auto& g = brggeom;
  const double pi = constants.pi, rho = matprop.reden;
  const double d = g.bredia, len = g.brelen, lc = g.brecenlen, rc = g.brecrn;
  double m = 0.0;
  switch (g.kbrg) {
    case 1:
      m = rho * pi * d * d * d / 6.0;
      g.bremi(1) = g.bremi(2) = m * d * d / 10.0;
      break;
    case 2:
    case 3: {
      if (g.kbrg == 2 && !(rc < constants.crnlmt)) {
        m = rho * pi * d * d * len / 4.0;
      } else if (g.kbrg == 2) {
        const double d1 = crown_drop(len, rc);
        const double t1 = std::atan(0.5 * len / (rc - d1));
        double d2 = 0.0, t2 = 0.0;
        if (lc != 0.0) {
          d2 = crown_drop(lc, rc);
          t2 = std::atan(0.5 * lc / (rc - d2));
        }
        const double de = d - 2.0 * (d1 - d2);
        m = rho * pi *
            (len * de * de / 4.0 +
             d * ((t1 - t2) * rc * rc - 0.5 * (len * (rc - d1) - lc * (rc - d2))));
      } else {
        const double dd = crown_drop(len, rc);
        const double t = std::atan(0.5 * len / (rc - dd));
        const double de = d - 2.0 * dd;
        m = rho * pi * (len * de * de / 4.0 + 0.5 * d * (2.0 * t * rc * rc - len * (rc - dd)));
      }
      g.bremi(1) = m * d * d / 8.0;
      g.bremi(2) = m * len * len / 12.0 + g.bremi(1) / 2.0;
      break;
    }
    default: {  // tapered and spherical tapered rollers: frustum of a cone
      const double t = std::tan(0.5 * (g.racetaper(1) - g.racetaper(2)) / constants.cang);
      const double ds = d - t * len, dl = d + t * len;
      const double n = ds * ds + ds * dl + dl * dl;
      m = rho * pi * len * n / 12.0;
      g.bremi(1) = 0.075 * m * (std::pow(dl, 5) - std::pow(ds, 5)) / (dl * dl * dl - ds * ds * ds);
      const double zc = len * (3.0 * ds * ds + dl * dl + 2.0 * ds * dl) / (4.0 * n);
      g.bremi(2) = m * len * len * (dl * dl + 3.0 * dl * ds + 6.0 * ds * ds) / (10.0 * n) -
                   m * zc * zc + g.bremi(1) / 2.0;
    }
  }
  g.bremass = m;
  g.bremi(3) = g.bremi(2);
}

void element_copies() {
  auto& g = brggeom;
  int first = 0;  // first element receiving the nominal values; 0: none
  // A negative code reads no inertia record and has no user routine: nominal, as code 0.
  if (options.kreip <= 0) first = 1;
  if (options.kreip == 1) first = 2;
  // Without dynamics the element inertia record is not read: every element is nominal.
  if (options.mode < 0 && (options.kreip == 1 || options.kreip == 2)) first = 1;
  if (first == 0) return;
  for (int i = first; i <= g.nre; ++i) {
    g.remass(i) = g.bremass;
    g.remi(1, i) = g.bremi(1);
    g.remi(2, i) = g.bremi(2);
    g.remi(3, i) = g.bremi(2);
  }
}

// Ball bearing: groove offsets of shimmed races, clearance or contact angle, end play.
void ball_clearance() {
  auto& g = brggeom;
  const double d = g.bredia, f1 = g.racecurfac(1), f2 = g.racecurfac(2);
  for (int k = 1; k <= 2; ++k) {
    if (g.shimthkns(k) > 0.0) {
      const double s = g.shimthkns(k) / (d * (2.0 * g.racecurfac(k) - 1.0));
      const double c = std::sqrt(1.0 - s * s);
      g.shimang(k) = std::atan2(s, c);
      g.cosshimang(k) = c;
    } else {
      g.shimang(k) = 0.0;
      g.cosshimang(k) = 1.0;
    }
  }
  const double a = (f1 + f2 - 1.0) * d;
  const double b = d * (g.cosshimang(1) * (f1 - 0.5) + g.cosshimang(2) * (f2 - 0.5));
  double sina;
  if (g.freeconang > 0.0) {
    const double alpha = g.freeconang / constants.cang;
    g.freeintcls = 2.0 * (b - a * std::cos(alpha));
    sina = std::sin(alpha);
  } else {
    const double cosa = (b - 0.5 * g.freeintcls) / a;
    if (!(cosa <= 1.0 && cosa >= -1.0)) {
      stop_lines({"Execution terminating in Kela1 (SetDefaults)",
                  "No free contact angle follows from the free internal clearance",
                  "on Record 5A: cos(contact angle) =" + fmt::es(cosa, 12, 4),
                  "Input free internal clearance and contact angle =" +
                      fmt::es(g.freeintcls, 12, 4) + fmt::es(g.freeconang, 12, 4)});
    }
    sina = std::sqrt(1.0 - cosa * cosa);
    g.freeconang = std::atan(sina / cosa) * constants.cang;
  }
  g.freeendplay = 2.0 * a * sina - g.shimthkns(1) - g.shimthkns(2);
}

// Spherical roller bearing: pitch diameter or clearance, no-load angle, end play. The free
// clearance Pd is diametral, as for every bearing type: along the contact line through the
// roller, the rollers have Pd/2 of play between the raceways, Pd/4 at each.
void spherical_clearance() {
  auto& g = brggeom;
  const double alpha = g.freeconang / constants.cang;
  const double d = g.bredia;
  const double ro = 2.0 * g.brecrn * g.racecurfac(1);
  const double ri = 2.0 * g.brecrn * g.racecurfac(2);
  g.racecurrad(1) = ro;
  g.racecurrad(2) = ri;
  // The pitch circle of the rollers between the raceways: the record describes one bearing
  // only when it is the pitch circle given (a pitch diameter replaced by more than a rounding,
  // or a clearance of more than a few times any clearance class, is another bearing).
  const double tol = 0.01;
  auto lefttrim = [](const std::string& t) {
    std::size_t k = 0;
    while (k < t.size() && t[k] == ' ') ++k;
    return t.substr(k);
  };
  auto v = [&](double x, const std::string& unit) { return lefttrim(fmt::es(x, 11, 4)) + unit; };
  std::string len = lefttrim(units.ulen);
  len.insert(len.begin(), ' ');
  const std::string head = "Inconsistent spherical roller bearing on the geometry record of \"" +
                           fmt::trimr(devices.inname) + "\":";
  const std::string raceway = "with breDia = " + v(d, len) + ", breCrn = " + v(g.brecrn, len) +
                              ", raceCurFac(1) = " + v(g.racecurfac(1), "") +
                              " and freeConAng = " + v(g.freeconang, " deg");
  if (g.freeintcls != 0.0) {
    const double dp = std::cos(alpha) * (2.0 * ro - d - g.freeintcls / 2.0);
    if (g.pitchdia != 0.0 && !(std::fabs(dp - g.pitchdia) <= tol * g.pitchdia))
      stop_lines({"Execution terminating in Kela1 (SetDefaults)", head, raceway,
                  "the outer raceway and freeIntCls = " + v(g.freeintcls, len) +
                      " place the rollers on a pitch diameter of " + v(dp, len) + ",",
                  "but pitchDia = " + v(g.pitchdia, len) + ": the two differ by more than 1 %.",
                  "Give the pitch diameter, clearance and raceways of one bearing."});
    g.pitchdia = dp;
  } else if (g.pitchdia != 0.0) {
    g.freeintcls = 2.0 * (2.0 * ro - d - g.pitchdia / std::cos(alpha));
    if (!(std::fabs(g.freeintcls) <= tol * g.pitchdia))
      stop_lines({"Execution terminating in Kela1 (SetDefaults)", head, raceway,
                  "the outer raceway places the rollers on a pitch diameter of " +
                      v(std::cos(alpha) * (2.0 * ro - d), len) + " without clearance;",
                  "for pitchDia = " + v(g.pitchdia, len) +
                      " the clearance (freeIntCls = 0: computed) would be " + v(g.freeintcls, len) +
                      ",",
                  "more than 1 % of the pitch diameter. Give the pitch diameter and raceways of "
                  "one bearing."});
  } else {
    report("");
    report("     Execution terminating in Kela1 (SetDefaults)");
    report("     Both pitch diameter and free internal clearance");
    report("     cannot be zero in spherical roller bearing.");
    report("");
    report("");
    stop_run(1);
  }
  // The outer-race play Pd/4 closed by an axial shift of the rollers over the outer sphere.
  const double c0 = std::cos(alpha) * (1.0 - g.freeintcls / (4.0 * ro));
  if (!(c0 <= 1.0 && c0 >= -1.0)) {
    stop_lines({"Execution terminating in Kela1 (SetDefaults)",
                "No no-load contact angle follows from the free internal clearance",
                "on the bearing geometry record: cos(contact angle) =" + fmt::es(c0, 12, 4),
                "Free internal clearance and contact angle =" + fmt::es(g.freeintcls, 12, 4) +
                    fmt::es(g.freeconang, 12, 4)});
  }
  const double s0 = std::sqrt(1.0 - c0 * c0);
  conangnoload = std::atan(s0 / c0) * constants.cang;
  g.freeendplay = g.freeintcls / 2.0 * std::sin(alpha) + 2.0 * (s0 - std::sin(alpha)) * ro;
}

void race_radii() {
  auto& g = brggeom;
  const double d = g.bredia, pd = g.freeintcls, cang = constants.cang;
  g.racerad(1, 1) = g.brgod / 2.0;
  g.racerad(2, 2) = g.brgbore / 2.0;
  g.racecurcen.fill(0.0);
  switch (g.kbrg) {
    case 1: {
      const double ca = std::cos(g.freeconang / cang);
      g.racecurcen(1, 1) = -g.shimthkns(1) / 2.0;
      g.racecurcen(1, 2) = g.shimthkns(2) / 2.0;
      g.brecrn = d / 2.0;
      for (int i = 1; i <= parameters::maxRE; ++i) g.recrnvar(i) = g.rediavar(i) / 2.0;
      const double ro = d * g.racecurfac(1), ri = d * g.racecurfac(2);
      g.racecurrad(1) = ro;
      g.racecurrad(2) = ri;
      g.racecurcen(2, 1) = g.pitchdia / 2.0 - ca * (ro - d / 2.0);
      g.racecurcen(2, 2) = g.pitchdia / 2.0 + ca * (ri - d / 2.0);
      g.racerad(2, 1) = ro + g.racecurcen(2, 1);
      g.racerad(1, 2) = g.racecurcen(2, 2) - ri;
      break;
    }
    case 2:
      g.racerad(2, 1) = (g.pitchdia + d + pd / 2.0) / 2.0;
      g.racerad(1, 2) = (g.pitchdia - d - pd / 2.0) / 2.0;
      if (g.racecurrad(1) < constants.crnlmt && g.racecenlen(1) <= 0.0)
        g.racecurcen(2, 1) = g.racecurrad(1) + g.racerad(2, 1);
      if (g.racecurrad(2) < constants.crnlmt && g.racecenlen(2) <= 0.0)
        g.racecurcen(2, 2) = g.racerad(1, 2) - g.racecurrad(2);
      break;
    case 3: {
      const double alpha = g.freeconang / cang;
      const double ro = g.racecurrad(1), ri = g.racecurrad(2);
      // Raceways Pd/4 beyond the roller on the contact line, the outer one a sphere about the
      // bearing centre, the inner one's profile centre on the same line.
      g.racerad(2, 1) = (g.pitchdia + (d + pd / 2.0) * std::cos(alpha)) / 2.0;
      g.racerad(1, 2) = (g.pitchdia - (d + pd / 2.0) * std::cos(alpha)) / 2.0;
      g.racecurcen(1, 2) = (ro - d - pd / 2.0 + ri) * std::sin(alpha);
      g.racecurcen(2, 2) = g.racerad(1, 2) + ri * std::cos(alpha);
      break;
    }
    default: {
      const double p1 = g.racetaper(1), p2 = g.racetaper(2);
      const double s1 = std::sin(0.5 * (p1 - p2) / cang), c1 = std::cos(0.5 * (p1 - p2) / cang);
      g.pitchdia = d * std::sin(0.5 * (p1 + p2) / cang) / (s1 * c1);
      g.racerad(2, 1) = std::sin(p1 / cang) * d / (2.0 * s1);
      g.racerad(1, 2) = std::sin(p2 / cang) * d / (2.0 * s1);
      if (g.kbrg == 5) {
        for (int k = 1; k <= 2; ++k) g.racecurrad(k) = 2.0 * g.brecrn * g.racecurfac(k);
        // Raceway profile centres about the nominal roller seated on both cones: its axis
        // through the raceway cone apex (race k's apex at axial xa cos(phi_k), the raceway
        // radii above being xa sin(phi_k)), its centre xc = xa/cos(beta) from the apex and so
        // r/cos(beta) off either cone, where its crown circle touches the cone. Each raceway
        // circle touches the cone at the same point, its centre on the normal beyond the roller.
        const double xa = d / (2.0 * s1), xc = xa / c1, r = d / 2.0, pm = 0.5 * (p1 + p2) / cang;
        const double e1 = g.racecurrad(1) - r / c1, e2 = g.racecurrad(2) - r / c1;
        const double a1 = p1 / cang, a2 = p2 / cang;
        g.racecurcen(1, 1) = xa * std::cos(a1) - xc * std::cos(pm) - e1 * std::sin(a1);
        g.racecurcen(2, 1) = xc * std::sin(pm) - e1 * std::cos(a1);
        g.racecurcen(1, 2) = xa * std::cos(a2) - xc * std::cos(pm) + e2 * std::sin(a2);
        g.racecurcen(2, 2) = xc * std::sin(pm) + e2 * std::cos(a2);
      }
    }
  }
}

void race_masses() {
  auto& g = brggeom;
  for (int k = 1; k <= 2; ++k) {
    // The race inertia record is read only for a positive code in a dynamic run; without
    // it the race is nominal.
    if (options.kraceip(k) > 0 && options.mode >= 0) continue;
    const double r1 = g.racerad(1, k), r2 = g.racerad(2, k), w = g.racewidth(k);
    if (!(r1 > r2)) {
      // A race ring without material between its raceway and its bore or outside diameter.
      stop_lines({"Execution terminating in Kela1 (SetDefaults)",
                  std::string(k == 1 ? "Outer" : "Inner") +
                      " race: its outside radius is not above its inside radius;",
                  "check the bearing dimension record against the geometry record.",
                  "Outside and inside radius =" + fmt::es(r1, 12, 4) + fmt::es(r2, 12, 4)});
    }
    g.racemass(k) = constants.pi * matprop.raceden(k) * w * (r1 * r1 - r2 * r2);
    g.racemi(1, k) = g.racemass(k) * (r1 * r1 + r2 * r2) / 2.0;
    g.racemi(2, k) = g.racemi(3, k) = g.racemi(1, k) / 2.0 + g.racemass(k) * w * w / 12.0;
  }
}

void cage_masses() {
  auto& g = brggeom;
  if (g.ncseg < 1) {
    g.bcagemass = 0.0;
    g.bcagemi.fill(0.0);
    g.cagemass.fill(0.0);
    g.cagemi.fill(0.0);
    return;
  }
  const double pi = constants.pi, d = g.bredia, len = g.brelen;
  const double d1 = g.cagedia(1, 1), d2 = g.cagedia(2, 1), w = g.cagewidth(1);
  const double t = (d1 - d2) / 2.0;
  const double s = d + g.bpoccls(1, 1);
  double vp;
  if (g.kbrg == 1) {
    vp = pi * t * s * s / 4.0;
  } else if ((g.kbrg == 2 || g.kbrg == 3) && g.kpoctype < 0) {
    const double r = s / 2.0;
    vp = len * (pi * r * r - 2.0 * (r * r * std::acos(t / (2.0 * r)) -
                                    (t / 2.0) * std::sqrt(r * r - t * t / 4.0)));
  } else {
    vp = t * s * len;
  }
  g.bcagemass = (pi / 4.0 * (d1 * d1 - d2 * d2) * w - g.nre * vp) * matprop.cageden / g.ncseg;
  g.bcagemi(1) = g.bcagemass * (d1 * d1 + d2 * d2) / 8.0;
  g.bcagemi(2) = g.bcagemi(3) = g.bcagemass * w * w / 12.0 + g.bcagemi(1) / 2.0;
  int first = 0;
  // A negative code reads no cage inertia record and has no user routine: nominal, as code 0.
  if (options.kcageip <= 0) first = 1;
  if (options.kcageip == 1) first = 2;
  if (first == 0) return;
  for (int sg = first; sg <= g.ncseg; ++sg) {
    g.cagemass(sg) = g.bcagemass;
    for (int j = 1; j <= 3; ++j) g.cagemi(j, sg) = g.bcagemi(j);
  }
}

void pockets() {
  auto& g = brggeom;
  if (g.ncseg < 1) return;
  if (g.ncseg == 1) {
    g.npoc(1) = g.nre;
    for (int i = 1; i <= g.nre; ++i) {
      g.ipocre(i, 1) = i;
      g.pocfrac(i, 1) = 1.0;
    }
    g.cseglen(1) = 360.0;
    return;
  }
  for (int s = 1; s <= g.ncseg; ++s) {
    const int start = std::abs(lseg(s));
    const double f1 = (lseg(s) < 0) ? 0.5 : 1.0;
    const int n = (s < g.ncseg) ? lseg(s + 1) : lseg(1);
    const double f2 = (n < 0) ? 0.5 : 1.0;
    const int e = (n >= 0) ? n - 1 : std::abs(n);
    int np = e - start + 1;
    if (np <= 0) np += g.nre;
    g.npoc(s) = np;
    for (int k = 1; k <= np; ++k) {
      int el = start + k - 1;
      if (el > g.nre) el -= g.nre;
      g.ipocre(k, s) = el;
      g.pocfrac(k, s) = 1.0;
    }
    if (np < 2) {
      g.cseglen(s) = 360.0 / g.nre;
    } else {
      if (f1 < 1.0) g.pocfrac(1, s) = -f1;
      if (f2 < 1.0) g.pocfrac(np, s) = f2;
      g.cseglen(s) = (np - 2 + f1 + f2) * 360.0 / g.nre;
    }
  }
}

}  // namespace

void racegeometry() {
  if (brggeom.kbrg == 1) ball_clearance();
  if (brggeom.kbrg == 3) spherical_clearance();
  race_radii();
}

void setdefaults() {
  auto& g = brggeom;
  // Flange indicators.
  if (g.kflngind(1, 1) != 0 || g.kflngind(2, 1) != 0) g.kflngindr(1) = 1;
  if (g.kflngind(1, 2) != 0 || g.kflngind(2, 2) != 0) g.kflngindr(2) = 1;
  if (g.kflngindr(1) != 0 || g.kflngindr(2) != 0) g.kflnginds = 1;

  // Material codes and properties.
  if (options.kremat == 0) options.kremat = 100;
  for (int k = 1; k <= 2; ++k)
    if (options.kracemat(k) == 0) options.kracemat(k) = 100;
  if (options.khsngmat == 0) options.khsngmat = 111;
  if (options.kshftmat == 0) options.kshftmat = 111;
  if (options.kcagemat == 0) options.kcagemat = 111;
  kela7::kela7();

  setlifeconstants();
  element_mass();
  element_copies();
  racegeometry();
  race_masses();
  cage_masses();
  setlubrication();
  pockets();
  solutions.mvars = (g.ncseg >= 1) ? 9 : 6;
}

}  // namespace kela1
