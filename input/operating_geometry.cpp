// Operating geometry under temperature and speed: thick rotating rings under fit pressure and
// thermal growth give the operating fits, raceway growth, hoop stresses, radii and clearances.
#include <cmath>
#include <string>

#include "input/materials.h"
#include "input/setup.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "services/hooks.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/matprop.h"
#include "state/opcond.h"
#include "state/setupc2.h"
#include "state/units.h"
#include "state/vecmats.h"

namespace {

// Inner radius a, outer radius b, modulus, Poisson's ratio, density and expansion coefficient of
// one ring. Housing, shaft, races and cage are all put in this form, so one set of formulas serves
// them all.
struct Ring {
  double a, b, e, nu, rho, alpha;
};

// Radial displacement per unit outer pressure, inner pressure, squared speed and temperature
// rise, and hoop stress per unit outer pressure, inner pressure and squared speed, at radius r
// of a plane-stress ring (a <= 0: solid disc).
void ring_coefficients(Ring g, double r, const char* what, double* v, double* st) {
  // A solid disc has no bore, so its a2 terms vanish: with a = 0 and r = b, v[0] becomes -(1 - nu)
  // b / e and st[0] becomes -1. The radius r itself must stay above zero, because the formulas
  // divide by it.
  if (g.a < 0.0) g.a = 0.0;
  const double a2 = g.a * g.a, b2 = g.b * g.b, nu = g.nu, e = g.e;
  // Written as a negated comparison so that a NaN modulus stops the run as well.
  if (!(e > 0.0))
    kela2::geometry_stop("elastic modulus of the ring bounded by the " + std::string(what), e, "",
                         "it must be positive");
  if (!(b2 - a2 > 0.0))
    kela2::geometry_stop(what, 2.0 * g.b * constants.slen, units.ulen,
                         "it must exceed the ring's inside diameter," +
                             fmt::es(2.0 * g.a * constants.slen, 13, 5) + units.ulen);
  const double d = b2 - a2, r2 = r * r;
  // Signs matter to the callers: outer pressure shrinks the ring (v[0] negative), inner pressure
  // widens it (v[1] positive or zero). The fit equations subtract one from the other and rely on
  // this.
  v[0] = -b2 * ((1.0 - nu) * r + (1.0 + nu) * a2 / r) / (e * d);
  v[1] = a2 * ((1.0 - nu) * r + (1.0 + nu) * b2 / r) / (e * d);
  v[2] = g.rho * (1.0 - nu) * (3.0 + nu) * r / (8.0 * e) *
         (a2 + b2 + (1.0 + nu) * a2 * b2 / ((1.0 - nu) * r2) - (1.0 + nu) * r2 / (3.0 + nu));
  v[3] = g.alpha * r;
  st[0] = -b2 * (1.0 + a2 / r2) / d;
  st[1] = a2 * (1.0 + b2 / r2) / d;
  st[2] = g.rho * (3.0 + nu) / 8.0 * (a2 + b2 + a2 * b2 / r2 - (1.0 + 3.0 * nu) * r2 / (3.0 + nu));
}

// A ring or element that thermal or centrifugal growth has shrunk to nothing (or grown past
// what a number holds): the temperatures or speeds cannot be those of a working bearing.
[[noreturn]] void impossible_operating_geometry(const std::string& what, double value,
                                                double temp) {
  const auto& o = opcond;
  const std::string in = fmt::x(5), t = units.utemp;
  report("");
  report(in + "Execution terminating due to an impossible operating geometry");
  report(in + what + " =" + fmt::es(value * constants.slen, 13, 5) + units.ulen +
         " at the operating temperatures and speeds");
  report(in + "Its temperature =" + fmt::es(temp, 13, 5) + t + ", room temperature =" +
         fmt::es(o.roomtemp, 13, 5) + t + " (ambient record): thermal growth is measured from");
  report(in + "the room temperature. Please check the temperatures and speeds of " +
         files_to_check() + ".");
  report("");
  stop_run(1);
}

// Rejects NaN and infinity as well as zero and negative lengths.
bool usable(double length) { return std::isfinite(length) && length > 0.0; }

}  // namespace

void kelc2() {
  kelc2(vecmats.raceangvel(1, 1), vecmats.raceangvel(1, 2), vecmats.cageangvel(1, 1));
}

void kelc2(double w1, double w2, double wc) {
  // An installed hook takes over the whole calculation: nothing below runs, not even the one-time
  // setup.
  if (hooks::kelc2) return hooks::kelc2();
  auto& g = brggeom;
  auto& s = setupc2;
  auto& o = opcond;
  const auto& m = matprop;

  // Runs once, because the code further down overwrites the radii in brggeom with expanded ones; a
  // second capture would count the growth twice. The coefficients depend only on the unexpanded
  // radii and the materials, so later calls at other speeds or temperatures reuse them. New
  // dimensions or materials take effect only after initc2 is set back to 0.
  if (s.initc2 == 0) {
    // Order from outside to inside: outer race outside, outer raceway, inner raceway, inner race
    // bore. Race k therefore has its outer radius at 2k - 1 and its inner radius at 2k.
    s.racerads(1) = g.racerad(1, 1);
    s.racerads(2) = g.racerad(2, 1);
    s.racerads(3) = g.racerad(1, 2);
    s.racerads(4) = g.racerad(2, 2);
    for (int n = 1; n <= 6; ++n) s.cagerads(n) = g.cagerad.data()[n - 1];
    for (int j = 1; j <= 3; ++j)
      for (int l = 1; l <= 4; ++l) {
        s.cagegsrads(l, j) = g.cagegsrad(l, j);
        s.racegsrads(l, j) = g.racegsrad(l, j);
      }
    s.racecurcens(1) = g.racecurcen(1, 1);
    s.racecurcens(2) = g.racecurcen(2, 1);
    s.racecurcens(3) = g.racecurcen(1, 2);
    s.racecurcens(4) = g.racecurcen(2, 2);
    // Input fits are on the diameter, while the ring displacements are radial; opracefit doubles
    // the result again.
    for (int k = 1; k <= 2; ++k) s.fits(k) = o.racefit(k) / 2.0;
    s.ctaper = std::cos((g.racetaper(1) + g.racetaper(2)) / 2.0);

    // The housing is evaluated at its bore, the surface that meets the outer race.
    const Ring hsng{s.racerads(1), g.hsngod / 2.0, m.hsngem, m.hsngpr, m.hsngden, m.hsngcte};
    ring_coefficients(hsng, hsng.a, "housing outside diameter hsngod (bearing dimension record)",
                      s.vh.data(), s.sth.data());
    // The shaft is evaluated at its outer surface, where it meets the inner race bore. A zero
    // shftid gives a solid shaft.
    const Ring shft{g.shftid / 2.0, s.racerads(4), m.shftem, m.shftpr, m.shftden, m.shftcte};
    ring_coefficients(shft, shft.b, "inner race bore brgbore (bearing dimension record)",
                      s.vs.data(), s.sts.data());
    for (int k = 1; k <= 2; ++k) {
      const Ring race{s.racerads(2 * k), s.racerads(2 * k - 1), m.raceem(k),
                      m.racepr(k),       m.raceden(k),          m.racecte(k)};
      const char* what = k == 1 ? "outer race outside diameter brgod (bearing dimension record)"
                                : "inner raceway diameter (bearing geometry records)";
      // The second index of vr and str names the surface: 1 for the outer radius, 2 for the inner.
      ring_coefficients(race, race.b, what, s.vr.at(1, 1, k), s.str.at(1, 1, k));
      ring_coefficients(race, race.a, what, s.vr.at(1, 2, k), s.str.at(1, 2, k));
    }
    s.vc.fill(0.0);
    s.stc.fill(0.0);
    if (g.ncseg == 1) {
      const Ring cage{s.cagerads(2), s.cagerads(1), m.cageem, m.cagepr, m.cageden, m.cagecte};
      ring_coefficients(cage, cage.b, "cage outside diameter (cage record 7.1)", s.vc.at(1, 1),
                        s.stc.at(1, 1));
      ring_coefficients(cage, cage.a, "cage outside diameter (cage record 7.1)", s.vc.at(1, 2),
                        s.stc.at(1, 2));
    }
    s.initc2 = 1;
  }

  s.speeds(1) = w1;
  s.speeds(2) = w2;
  s.speeds(3) = wc;
  const double w1s = w1 * w1, w2s = w2 * w2;
  const double dt1 = o.racetemp(1) - o.roomtemp, dt2 = o.racetemp(2) - o.roomtemp;
  const double dth = o.hsngtemp - o.roomtemp, dts = o.shfttemp - o.roomtemp;

  // Outer race, fitted into the housing.
  double u1 = s.vr(3, 1, 1) * w1s + s.vr(4, 1, 1) * dt1;
  double u2 = s.vr(3, 2, 1) * w1s + s.vr(4, 2, 1) * dt1;
  // Hoop stress is taken at the inner surface of the outer race, which is its raceway.
  double sig1 = s.str(3, 2, 1) * w1s;
  // Radial interference after free growth: half the fit, plus growth of the race, less growth of
  // the housing bore, which is taken to turn at the outer race speed. A negative value is a gap,
  // so no pressure acts and the race keeps its free growth.
  const double f1 = s.fits(1) + u1 - s.vh(3) * w1s - s.vh(4) * dth;
  if (f1 > 0.0) {
    // Since vr(1,1,1) is negative, the denominator adds both compliances. With interference 10,
    // housing compliance 3 and race compliance 2, the pressure is 2: the housing opens by 6, the
    // race closes by 4, and the two surfaces meet.
    const double p1 = f1 / (s.vh(2) - s.vr(1, 1, 1));
    u1 += s.vr(1, 1, 1) * p1;
    sig1 += s.str(1, 2, 1) * p1;
    u2 += s.vr(1, 2, 1) * p1;
  }
  o.racehoop(1) = sig1;

  // Inner race, fitted onto the shaft.
  double u3 = s.vr(3, 1, 2) * w2s + s.vr(4, 1, 2) * dt2;
  double u4 = s.vr(3, 2, 2) * w2s + s.vr(4, 2, 2) * dt2;
  double sig2 = s.str(3, 1, 2) * w2s;
  double sig4 = s.str(3, 2, 2) * w2s;
  // Here the shaft is the inner part, so its growth tightens the fit and growth of the race bore
  // u4 loosens it.
  const double f2 = s.fits(2) - u4 + s.vs(4) * dts + s.vs(3) * w2s;
  if (f2 > 0.0) {
    const double p2 = f2 / (s.vr(2, 2, 2) - s.vs(1));
    u4 += s.vr(2, 2, 2) * p2;
    u3 += s.vr(2, 1, 2) * p2;
    sig4 += s.str(2, 2, 2) * p2;
    sig2 += s.str(2, 1, 2) * p2;
  }
  // The reported hoop stress is the one at the bore, whereas the life terms below use sig2, the
  // stress at the raceway.
  o.racehoop(2) = sig4;

  // Life terms from the raceway hoop stresses.
  auto& fc = fatiguecons;
  const double sr[3] = {0.0, sig1, sig2};
  for (int k = 1; k <= 2; ++k) {
    // Tensile hoop stress gives negative terms when khoop and cpres are positive.
    fc.tauhsm(k) = -0.5 * fc.khoop * sr[k] / constants.cpres;
    fc.tauhih(k) = -0.4714045 * fc.khoop * sr[k] / constants.cpres;
  }
  // Fits are reported on the diameter and before contact pressure takes them up; a negative one
  // means a loose fit.
  o.opracefit(1) = 2.0 * f1;
  o.opracefit(2) = 2.0 * f2;
  o.raceexp(1) = u2;
  o.raceexp(2) = u3;

  // One-piece cage; the pocket growth scales with the unexpanded outside radius.
  double c1 = 0.0, c2 = 0.0, dp = 0.0;
  if (g.ncseg == 1) {
    const double dtc = o.cagetemp(1) - o.roomtemp;
    c1 = s.vc(3, 1) * wc * wc + s.vc(4, 1) * dtc;
    c2 = s.vc(3, 2) * wc * wc + s.vc(4, 2) * dtc;
    o.cagehoop = s.stc(3, 2) * wc * wc;
    // The pocket widens in the same proportion as the outside radius: a pocket of 10 with c1 at
    // 0.001 of that radius grows by 0.01.
    dp = (g.bredia + g.bpoccls(1, 1)) * c1 / s.cagerads(1);
  }

  // Operating radii.
  g.racerad(1, 1) = s.racerads(1) + u1;
  g.racerad(2, 1) = s.racerads(2) + u2;
  g.racerad(1, 2) = s.racerads(3) + u3;
  g.racerad(2, 2) = s.racerads(4) + u4;
  // Curvature centres move radially with their raceway; their axial coordinate is left unchanged.
  g.racecurcen(2, 1) = s.racecurcens(2) + u2;
  g.racecurcen(2, 2) = s.racecurcens(4) + u3;
  g.cagerad(1, 1) = s.cagerads(1) + c1;
  g.cagerad(2, 1) = s.cagerads(2) + c2;

  // Races 3 and 4 repeat the results of races 1 and 2, so this must follow the assignments above.
  if (g.nrace > 2) {
    for (int k = 3; k <= 4; ++k) {
      fc.tauhsm(k) = fc.tauhsm(k - 2);
      fc.tauhih(k) = fc.tauhih(k - 2);
      o.raceexp(k) = o.raceexp(k - 2);
      o.racehoop(k) = o.racehoop(k - 2);
      g.racerad(1, k) = g.racerad(1, k - 2);
      g.racerad(2, k) = g.racerad(2, k - 2);
      g.racecurcen(2, k) = g.racecurcen(2, k - 2);
    }
  }

  // Guide lands.
  for (int j = 1; j <= g.ncseg; ++j)
    for (int l = 1; l <= g.ngl; ++l) {
      const int k = g.icageguide(l, j);
      // A cage guided on the outer race runs with its outside surface inside the land, so the
      // clearance is race less cage; on the inner race the difference is reversed. Both are
      // diametral. In a segmented cage c1 and c2 are zero, and only the race land moves.
      if (k == 1) {
        g.cagegsrad(l, j) = s.cagegsrads(l, j) + c1;
        g.racegsrad(l, j) = s.racegsrads(l, j) + u2;
        g.cagegscls(l, j) = 2.0 * (g.racegsrad(l, j) - g.cagegsrad(l, j));
      } else if (k == 2) {
        g.cagegsrad(l, j) = s.cagegsrads(l, j) + c2;
        g.racegsrad(l, j) = s.racegsrads(l, j) + u3;
        g.cagegscls(l, j) = 2.0 * (g.cagegsrad(l, j) - g.racegsrad(l, j));
      } else {
        g.cagegsrad(l, j) = s.cagegsrads(l, j);
        g.racegsrad(l, j) = s.racegsrads(l, j);
      }
    }

  // Element thermal growth, pockets and elements.
  auto growth = [&](int i) { return (o.retemp(i) - o.roomtemp) * m.recte * g.bredia; };
  // Half the diametral clearance is stored. With a base clearance of 0.2, no variation, pocket
  // growth 0.01 and element growth 0.03, the result is 0.09. The array ipocre gives the element
  // that sits in each pocket.
  if (g.ncseg == 1)
    for (int p = 1; p <= g.npoc(1); ++p)
      g.poccls(1, p, 1) = (g.pocclsvar(1, p, 1) + g.bpoccls(1, 1) + dp - growth(g.ipocre(p, 1))) /
                          2.0;
  for (int i = 1; i <= g.nre; ++i) {
    g.redia(i) = g.bredia + g.rediavar(i) + growth(i);
    g.rerad(i) = g.redia(i) / 2.0;
    if (g.kbrg == 1) g.recrn(i) = g.rerad(i);
    // Circumferential curvature of the grown element; a tapered roller keeps its cone factor.
    g.recur(1, i) = g.recostaper(i) / g.rerad(i);
  }

  // Checked before the clearance is formed, so that a collapsed or non-finite radius ends the run
  // with the temperature that belongs to it.
  for (int k = 1; k <= 2; ++k) {
    const char* race = k == 1 ? "Outer race" : "Inner race";
    if (!usable(g.racerad(1, k)))
      impossible_operating_geometry(
          std::string(race) + (k == 1 ? " outside radius" : " raceway radius"), g.racerad(1, k),
          o.racetemp(k));
    if (!usable(g.racerad(2, k)))
      impossible_operating_geometry(
          std::string(race) + (k == 1 ? " raceway radius" : " bore radius"), g.racerad(2, k),
          o.racetemp(k));
  }
  for (int i = 1; i <= g.nre; ++i)
    if (!usable(g.redia(i)))
      impossible_operating_geometry("Rolling element " + std::to_string(i) + " diameter",
                                    g.redia(i), o.retemp(i));
  if (g.ncseg == 1)
    for (int r = 1; r <= 2; ++r)
      if (!usable(g.cagerad(r, 1)))
        impossible_operating_geometry(r == 1 ? "Cage outside radius" : "Cage inside radius",
                                      g.cagerad(r, 1), o.cagetemp(1));

  // Operating internal clearance, element 1 standing for all.
  if (g.kbrg == 1) {
    // Distance between the groove centres plus what each groove radius exceeds the ball radius by,
    // projected through the shim angles. With zero angles, centres -0.38 apart, groove radii 5.2
    // and ball radius 5, the clearance is 2 (-0.38 + 0.2 + 0.2) = 0.04.
    o.opintcls = 2.0 * ((g.racecurcen(2, 1) - g.racecurcen(2, 2)) +
                        (g.racecurrad(1) - g.rerad(1)) * g.cosshimang(1) +
                        (g.racecurrad(2) - g.rerad(1)) * g.cosshimang(2));
  } else if (g.kbrg == 3) {
    // The radial gap is turned into the direction of the free contact angle before the roller
    // diameter is taken off.
    o.opintcls = 2.0 * ((g.racerad(2, 1) - g.racerad(1, 2)) / std::cos(g.freeconang) - g.redia(1));
  } else {
    // A radial gap of 10.02 with a diameter of 10 and ctaper 1 gives 0.04; a negative result means
    // the elements are squeezed.
    o.opintcls = 2.0 * ((g.racerad(2, 1) - g.racerad(1, 2)) - g.redia(1) * s.ctaper);
  }
}
