// Fatigue lives of contacts, races, rolling elements and bearing by the original Lundberg-Palmgren
// load-capacity model and the LP, SM and IH stress-capacity models, basic and modified.
#include "results/fatigue_life.h"

#include <cmath>

#include "results/results.h"
#include "services/hooks.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/genvecs.h"
#include "state/options.h"
#include "state/parameters.h"
#include "state/revecs.h"
#include "state/setupa4.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/vecmats.h"

namespace kelf1 {

namespace {

using parameters::maxRace;
using parameters::maxRE;

// Models: 1 original LP, 2 LP, 3 SM, 4 IH (the element sums use 2 to 4). Kinds: 1 basic,
// 2 Tallian-modified, 3 STLE-modified. Working sums kept between calls, cleared before use.
constexpr int orig = 1, lp = 2, sm = 3, ih = 4;
kel::FArray<double, 4, maxRace, 3> racesum;  // inverse-life sums of race slot k by model and kind
kel::FArray<double, 4, maxRE, 3> elemsum;    // inverse-life sums of element i by model and kind
kel::FArray<double, 4, maxRE> phi4;          // phi^beta of the current slot's contact of element i
kel::FArray<double, 4, maxRE> phit;          // phi^beta times the race defect sum
kel::FArray<double, 4, maxRace, maxRE> phi4e;  // phi^beta of contact (k, i) for the element
kel::FArray<double, 4, maxRace, maxRE> phite;  // the same times the element defect sum
RepeatedPow zpow[5][maxRace + 1];              // Z^(1 - 1/slope) of model m on stationary slot k

double life(double scale, double inverse) {
  if (!(inverse > 0.0)) return constants.xinf;
  const double l = scale / inverse;
  return l < constants.xinf ? l : constants.xinf;
}

// Every race, element and bearing life infinite.
void infinitelives() {
  auto& s = solutions;
  const double x = constants.xinf;
  for (int j = 1; j <= 3; ++j) {
    for (int k = 1; k <= 4; ++k)
      s.racelife(k, j) = s.racelifelp(k, j) = s.racelifesm(k, j) = s.racelifeih(k, j) = x;
    for (int i = 1; i <= maxRE; ++i) s.relifelp(i, j) = s.relifesm(i, j) = s.relifeih(i, j) = x;
    s.relifelpm(j) = s.relifesmm(j) = s.relifeihm(j) = x;
    s.brglife(j) = s.brglifelp(j) = s.brglifesm(j) = s.brglifeih(j) = x;
  }
}

// Basic load capacities of races 1 and 2 of the original model, Tallian constants, and the
// copies of the second contacts of split races.
void firstcall() {
  auto& f = fatiguecons;
  const auto& g = brggeom;
  f.dd = g.bredia / g.pitchdia;
  for (int k = 1; k <= 2; ++k) {
    const double half = std::pow(0.5, 1.0 / f.qexp(k));
    if (f.kmodeltype(1) == 0) {
      const double c = g.racecurfac(k);
      const double r = c == 0.0 ? 1.0 : 2.0 * c / (2.0 * c - 1.0);
      f.qcc(k) = f.fcon(k) * half * std::pow(r, 0.41) * std::pow(f.dd, 0.3) *
                 std::pow(g.bredia, 1.8);
    } else {
      // The capacity constant already carries its adjustment factor fco.
      const double ca = std::cos(solutions.conang(k, 1, 1));
      f.qcc(k) = f.fcon(k) * half * std::pow(f.dd, 0.22222222) * std::pow(g.bredia, 1.074) *
                 std::pow(1.0 + f.dd * ca, 1.0740741);
    }
  }
  tallianconstants();
  if (g.nrace > 2) {
    for (int k = 3; k <= 4; ++k) {
      const int j = k - 2;
      f.qcc(k) = f.qcc(j);
      f.am(k) = f.am(j);
      f.em(k) = f.em(j);
      f.phi0(k) = f.phi0(j);
      f.phi2b(k) = f.phi2b(j);
      f.phi2f(k) = f.phi2f(j);
      f.ds(k) = f.ds(j);
      f.facmatlf(k) = f.facmatlf(j);
      f.facproclf(k) = f.facproclf(j);
      f.hardnesslf(k) = f.hardnesslf(j);
      f.facprod(k) = f.facprod(j);
      // The set-up's copy of the split race leaves these life constants of the second half out.
      f.rmsaspslope(k) = f.rmsaspslope(j);
      f.prexplp(k) = f.prexplp(j);
      f.prexpsm(k) = f.prexpsm(j);
      f.prexpih(k) = f.prexpih(j);
    }
  }
  f.initf1 = 1;
}

// Inverse lives of one loaded contact: race side phi(1..4), element side phie(2..4), and their
// logarithms (minus infinity for a contact without damage).
struct Inverse {
  double phi[5] = {0, 0, 0, 0, 0};
  double phie[5] = {0, 0, 0, 0, 0};
  double lphi[5] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  double lphie[5] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
};

// Logarithms of the constant factors of the capacities of one race slot for the current call:
// the basic load capacity, and constant x kappa x elastic ratio to the pressure exponent of the
// stress capacities, race side and element side by model. They follow the material constants,
// which the thermal cycle may change.
struct SlotLogs {
  double qcc;
  double race[5];
  double element[5];
};
SlotLogs slotlogs[maxRace + 1];

void capacityconstants(int nrace) {
  const auto& f = fatiguecons;
  const bool point = f.kmodeltype(2) == 0;
  for (int k = 1; k <= nrace; ++k) {
    const double le = std::log(f.er(k));
    auto lc = [le](double fcon, double kappa, double prexp) {
      return std::log(fcon * kappa) + term(prexp, le);
    };
    auto& c = slotlogs[k];
    c.qcc = std::log(f.qcc(k));
    c.race[lp] = lc(f.fconlp(k), point ? f.ckapaptlp(k) : f.ckapalnlp(k), f.prexplp(k));
    c.race[sm] = lc(f.fconsm(k), point ? f.ckapaptsm(k) : f.ckapalnsm(k), f.prexpsm(k));
    c.race[ih] = lc(f.fconih(k), point ? f.ckapaptih(k) : f.ckapalnih(k), f.prexpih(k));
    c.element[lp] = lc(f.fconlpre, point ? f.ckapaptlpre : f.ckapalnlpre, f.prexplpre);
    c.element[sm] = lc(f.fconsmre, point ? f.ckapaptsmre : f.ckapalnsmre, f.prexpsmre);
    c.element[ih] = lc(f.fconihre, point ? f.ckapaptihre : f.ckapalnihre, f.prexpihre);
  }
}

// Capacities of the loaded contact (k, i) at the speed ratios vr (race) and ve (element), and its
// inverse lives. A contact that makes no load cycles has infinite capacities and no damage.
// Every capacity and inverse life is a product of powers of the contact's semi-axes, curvature
// sum, radii, speed ratios and pressure, so each is formed as one exponential of the sum of
// their logarithms times the exponents (within |exponent| x 2.2e-16 relative of the products
// of powers).
void contact(int k, int i, double vr, double ve, Inverse& v) {
  const auto& f = fatiguecons;
  const auto& g = brggeom;
  auto& s = solutions;
  const double x = constants.xinf;
  const SlotLogs& c = slotlogs[k];
  const double lvr = vr > 0.0 ? std::log(vr) : 0.0, lve = ve > 0.0 ? std::log(ve) : 0.0;

  // Original model.
  double q = s.conload(k, i);
  if (vr > 0.0) {
    double lcap;
    if (f.kmodeltype(1) == 0) {
      lcap = c.qcc + 1.39 * std::log(1.0 + f.dd * std::cos(s.conang(k, 1, i)));
    } else {
      q = s.qcl(k, i);
      lcap = c.qcc + 0.778 * std::log(s.acl(k, i));
    }
    lcap -= term(f.qexpinv(k), lvr);
    s.qcap(k, i) = std::exp(lcap);
    v.lphi[orig] = term(f.qexp(k), std::log(q) - lcap);
    v.phi[orig] = std::exp(v.lphi[orig]);
  } else {
    s.qcap(k, i) = x;
  }

  // Geometric parameters of the stress models: a radius times the powers of the semi-axes and
  // the curvature sum; the models that share exponents share the power.
  const double as = s.astar(k, i), bs = s.bstar(k, i), rho = s.cursum(k, i);
  const double rr = 2.0 * s.radconposr(k, i), d = g.redia(i), e = f.er(k), e0 = f.baseep;
  const double lrr = std::log(rr), ld = std::log(d), lrho = std::log(rho);
  const bool point = f.kmodeltype(2) == 0;
  double lg[5], lge[5];  // logarithms of the race-side and element-side parameters
  {
    ExpMemo powers;
    auto parameter = [&](double radius, double lradius, double lpowers, double& gp, double& lgp) {
      gp = radius * powers(lpowers);
      lgp = lradius + lpowers;
    };
    if (point) {
      const double las = std::log(as), lbs = std::log(bs);
      auto three = [&](double g1, double g2, double g3) {
        return term(g1, las) + term(g2, lbs) + term(g3, lrho);
      };
      const double lab = las + lbs;
      parameter(rr, lrr, three(f.g1explp(k), f.g2explp(k), f.g3explp(k)), s.gparamlp(k, i), lg[lp]);
      parameter(d, ld, three(f.g1explpre, f.g2explpre, f.g3explpre), s.gparamlpre(k, i), lge[lp]);
      parameter(rr, lrr, term(f.g1expsm(k), lab) + term(f.g3expsm(k), lrho), s.gparamsm(k, i),
                lg[sm]);
      parameter(d, ld, term(f.g1expsmre, lab) + term(f.g3expsmre, lrho), s.gparamsmre(k, i),
                lge[sm]);
      parameter(rr, lrr, three(f.g1expih(k), f.g2expih(k), f.g3expih(k)), s.gparamih(k, i), lg[ih]);
      parameter(d, ld, three(f.g1expihre, f.g2expihre, f.g3expihre), s.gparamihre(k, i), lge[ih]);
    } else {
      const double a = s.conwidtha(k, i), la = std::log(a);
      parameter(rr * a, lrr + la, term(f.g3explp(k), lrho), s.gparamlp(k, i), lg[lp]);
      parameter(d * a, ld + la, term(f.g3explpre, lrho), s.gparamlpre(k, i), lge[lp]);
      s.gparamsm(k, i) = rr * a / rho;
      s.gparamsmre(k, i) = d * a / rho;
      lg[sm] = lrr + la - lrho;
      lge[sm] = ld + la - lrho;
      parameter(rr * a, lrr + la, term(f.g3expih(k), lrho), s.gparamih(k, i), lg[ih]);
      parameter(d * a, ld + la, term(f.g3expihre, lrho), s.gparamihre(k, i), lge[ih]);
    }
  }

  // Stress capacities: constant x kappa x elastic ratio term x geometric term x speed term.
  // Logarithms of the race and element capacities: formed, and read, only where the race (vr)
  // or the element (ve) turns relative to its orbit.
  double lpc[5] = {}, lpce[5] = {};
  if (vr > 0.0) {
    lpc[lp] = c.race[lp] + term(f.gexplp(k), lg[lp]) + term(f.uexplp(k), lvr);
    lpc[sm] = c.race[sm] + term(f.gexpsm(k), lg[sm]) + term(f.uexpsm(k), lvr);
    lpc[ih] = c.race[ih] + term(f.gexpih(k), lg[ih]) + term(f.uexpih(k), lvr);
    s.pcaplp(k, i) = std::exp(lpc[lp]);
    s.pcapsm(k, i) = std::exp(lpc[sm]);
    s.pcapih(k, i) = std::exp(lpc[ih]);
  } else {
    s.pcaplp(k, i) = s.pcapsm(k, i) = s.pcapih(k, i) = x;
  }
  if (ve > 0.0) {
    lpce[lp] = c.element[lp] + term(f.gexplpre, lge[lp]) + term(f.uexplpre, lve);
    lpce[sm] = c.element[sm] + term(f.gexpsmre, lge[sm]) + term(f.uexpsmre, lve);
    lpce[ih] = c.element[ih] + term(f.gexpihre, lge[ih]) + term(f.uexpihre, lve);
    s.pcaplpre(k, i) = std::exp(lpce[lp]);
    s.pcapsmre(k, i) = std::exp(lpce[sm]);
    s.pcapihre(k, i) = std::exp(lpce[ih]);
  } else {
    s.pcaplpre(k, i) = s.pcapsmre(k, i) = s.pcapihre(k, i) = x;
  }

  // Load capacities: the Hertz load at which the maximum pressure reaches the stress capacity.
  auto qcap = [&](double p) {
    if (p >= x) return x;
    if (point) {
      const double t = constants.pi * as * bs * p, cc = rho * e * e0;
      return 2.0 * t * t * t / (3.0 * cc * cc);
    }
    return 2.0 * constants.pi * s.conwidtha(k, i) * p * p / (e0 * rho);
  };
  auto ratio = [&](double load, double p, double pref) {
    if (load >= x || p >= x) return x;
    const double r = p / pref;
    return point ? load * r * r * r : load * r * r;
  };
  s.qcaplp(k, i) = qcap(s.pcaplp(k, i));
  s.qcaplpre(k, i) = qcap(s.pcaplpre(k, i));
  s.qcapih(k, i) = qcap(s.pcapih(k, i));
  s.qcapihre(k, i) = qcap(s.pcapihre(k, i));
  s.qcapsm(k, i) = ratio(s.qcaplp(k, i), s.pcapsm(k, i), s.pcaplp(k, i));
  s.qcapsmre(k, i) = ratio(s.qcaplpre(k, i), s.pcapsmre(k, i), s.pcaplpre(k, i));

  // Inverse lives from the maximum pressure.
  const double p = s.conpress(k, i), lp0 = std::log(p);
  auto inverse = [](double l, double& phi, double& lphi) {
    lphi = l;
    phi = std::exp(l);
  };
  if (vr > 0.0) {
    inverse(term(f.pexplp(k), lp0 - lpc[lp]), v.phi[lp], v.lphi[lp]);
    const double ssm = 1.0 - (f.taursm(k) + f.tauhsm(k)) / (f.zetasm * p);
    if (ssm > 0.0)
      inverse(term(f.pexpsm(k), lp0 - lpc[sm]) + term(f.shearexpsm(k), std::log(ssm)), v.phi[sm],
              v.lphi[sm]);
    const double qih = f.zetaih * p;
    const double s1 = 1.0 - f.shearlmtih(k) / qih;
    const double s2 = 1.0 - (f.shearlmtih(k) + f.taurih(k) + f.tauhih(k)) / qih;
    if (s1 > 0.0 && s2 > 0.0)
      inverse(term(f.pexpih(k), lp0 - lpc[ih]) +
                  term(f.shearexpih(k) * f.wbdisinv(k), std::log(s2)) +
                  term((2.0 - f.depthexpih(k)) * f.wbdisinv(k), std::log(s1)),
              v.phi[ih], v.lphi[ih]);
  }
  if (ve > 0.0) {
    inverse(term(f.pexplpre, lp0 - lpce[lp]), v.phie[lp], v.lphie[lp]);
    inverse(term(f.pexpsmre, lp0 - lpce[sm]), v.phie[sm], v.lphie[sm]);
    const double se = 1.0 - f.shearlmtihre / (f.zetaih * p);
    if (se > 0.0) {
      const double ls = std::log(se);
      inverse(term(f.pexpihre, lp0 - lpce[ih]) + term(f.shearexpihre * f.wbdisreinv, ls) +
                  term((2.0 - f.depthexpihre) * f.wbdisreinv, ls),
              v.phie[ih], v.lphie[ih]);
    }
  }
}

}  // namespace

double lineload(int k, int i) {
  const auto& s = solutions;
  const auto& f = fatiguecons;
  const auto& rv = revecs;
  if (!(s.conload(k, i) > 0.0)) return 0.0;
  const int rot = f.iracerot(k);
  const double len = s.acl(k, i);
  const double a = len / 2.0;
  double s2 = 0.0;
  for (int n = 1; n <= rv.ngrid; ++n) {
    const double q = s.conloaddis(n, k, i);
    if (q > 0.0) s2 += logpow(q, f.expload(k, rot)) * (rv.wgl(n) * a);
  }
  return s2 > 0.0 ? logpow(s2, f.exploadi(k, rot)) * logpow(len, f.explen(k, rot)) : 0.0;
}

void kelf1() {
  if (hooks::kelf1) return hooks::kelf1();
  auto& f = fatiguecons;
  auto& s = solutions;
  const auto& g = brggeom;
  const auto& a4 = setupa4;
  const auto& v = vecmats;
  const double xinf = constants.xinf;
  if (f.initf1 <= 0) firstcall();

  // Fatigue loads of the line contacts from their slices; a twin takes its partner's.
  for (int k = 1; k <= g.nrace; ++k)
    for (int i = 1; i <= g.nre; ++i)
      if (g.kcontype(k, i) >= 1) {
        const int j = i > a4.ib && a4.njb(i) > 0 ? a4.njb(i) : i;
        s.qcl(k, i) = lineload(k, j);
      }

  if (s.kconload(1) == 1 && s.kconload(2) == 1) return infinitelives();

  // Heaviest-loaded element on the inner race, among the independent elements.
  const int ib = a4.ib, nre = g.nre;
  int imax = 1;
  for (int i = 2; i <= ib; ++i)
    if (s.conload(2, i) > s.conload(2, imax)) imax = i;

  // Reference speed: the faster race; h the hours per revolution of that race.
  const double wref = std::fmax(std::fabs(v.raceangvel(1, 1)), std::fabs(v.raceangvel(1, 2)));
  if (wref == 0.0) return infinitelives();
  const double h = 1.0 / (60.0 * constants.cangvel * wref);
  // A race so slow that one revolution takes longer than the largest life the report holds
  // makes no load cycles in any time the lives can show; its speed ratios would overflow.
  if (!(h < xinf)) return infinitelives();

  for (int j = 1; j <= 3; ++j)
    for (int m = 1; m <= 4; ++m) {
      for (int k = 1; k <= maxRace; ++k) racesum(m, k, j) = 0.0;
      for (int i = 1; i <= nre; ++i) elemsum(m, i, j) = 0.0;
    }

  const bool elemcode = options.klifemodre > 0;
  capacityconstants(g.nrace);
  for (int k = 1; k <= g.nrace; ++k) {
    const bool racecode = options.klifemod((k - 1) % 2 + 1) > 0;
    const bool rotating = f.iracerot(k) == 2;
    for (int i = 1; i <= ib; ++i) {
      const double orbit = genvecs.x(statevec::element(i) + 6);
      const double vr = std::fabs(orbit - v.raceangvel(1, k)) / wref;
      const double ve = std::fabs(orbit - s.reangvels(1, i)) / wref;
      Inverse inv;
      double lamda = 0.0, fstle = 0.0;
      const bool loaded = s.conload(k, i) > 0.0;
      if (loaded) {
        contact(k, i, vr, ve, inv);
        if (racecode || elemcode) stlelubfactor(k, i, lamda, fstle);
        const double dr = racecode ? 1.0 / (f.facprod(k) * fstle) : 1.0;
        const double de = elemcode ? 1.0 / (f.facprodre * fstle) : 1.0;
        // (phi dr)^w of a stationary race as phi^w dr^w: dr^w for the two slopes of the models.
        double drw[5] = {1.0, 1.0, 1.0, 1.0, 1.0};
        if (!rotating && dr != 1.0) {
          const double ldr = std::log(dr);
          drw[orig] = std::exp(term(f.wbs, ldr));
          drw[lp] = drw[sm] = drw[ih] = f.wbdis(k) == f.wbs ? drw[orig]
                                                            : std::exp(term(f.wbdis(k), ldr));
        }
        for (int m = lp; m <= ih; ++m) {
          elemsum(m, i, 1) += inv.phie[m];
          elemsum(m, i, 3) += inv.phie[m] * de;
        }
        for (int m = orig; m <= ih; ++m) {
          const double phi = inv.phi[m];
          if (rotating) {
            racesum(m, k, 1) += a4.sx(i) * phi;
            racesum(m, k, 3) += a4.sx(i) * phi * dr;
          } else {
            const double w = m == orig ? f.wbs : f.wbdis(k);
            const double phiw = std::exp(term(w, inv.lphi[m]));
            racesum(m, k, 1) += a4.sx(i) * phiw;
            racesum(m, k, 3) += a4.sx(i) * phiw * drw[m];
          }
        }
        // Tallian terms of the contact.
        double dsum = 0.0, dsume = 0.0;
        defectsums(k, i, dsum, dsume);
        for (int m = orig; m <= ih; ++m) {
          phi4(m, i) = std::exp(term(f.flbeta, inv.lphi[m]));
          phit(m, i) = phi4(m, i) * dsum;
        }
        for (int m = lp; m <= ih; ++m) {
          phi4e(m, k, i) = elemcode ? phi4(m, i) : 0.0;
          phite(m, k, i) = elemcode ? phi4(m, i) * dsume : 0.0;
        }
      } else {
        for (int m = orig; m <= ih; ++m)
          phi4(m, i) = phit(m, i) = phi4e(m, k, i) = phite(m, k, i) = 0.0;
      }

      s.conllps(k, i) = life(1.0, inv.phi[lp]);
      s.conlsms(k, i) = life(1.0, inv.phi[sm]);
      s.conlihs(k, i) = life(1.0, inv.phi[ih]);
      s.conllpres(k, i) = life(1.0, inv.phie[lp]);
      s.conlsmres(k, i) = life(1.0, inv.phie[sm]);
      s.conlihres(k, i) = life(1.0, inv.phie[ih]);

      if (i == imax) {
        s.qcapacity(k) = s.qcap(k, i);
        s.pcapacitylp(k) = s.pcaplp(k, i);
        s.qcapacitylp(k) = s.qcaplp(k, i);
        s.pcapacitysm(k) = s.pcapsm(k, i);
        s.qcapacitysm(k) = s.qcapsm(k, i);
        s.pcapacityih(k) = s.pcapih(k, i);
        s.qcapacityih(k) = s.qcapih(k, i);
        s.pcapacitylpre(k) = s.pcaplpre(k, i);
        s.qcapacitylpre(k) = s.qcaplpre(k, i);
        s.pcapacitysmre(k) = s.pcapsmre(k, i);
        s.qcapacitysmre(k) = s.qcapsmre(k, i);
        s.pcapacityihre(k) = s.pcapihre(k, i);
        s.qcapacityihre(k) = s.qcapihre(k, i);
        if (loaded) {
          s.stlelubfac(k) = fstle;
          s.stlelamda(k) = lamda;
        }
      }
    }

    // Dependent elements carry the Tallian terms of their partners into the race modification.
    for (int i = ib + 1; i <= nre; ++i)
      for (int m = orig; m <= ih; ++m) {
        phi4(m, i) = phi4(m, a4.njb(i));
        phit(m, i) = phit(m, a4.njb(i));
      }
    for (int m = orig; m <= ih; ++m) {
      double s4 = 0.0, st = 0.0;
      if (racecode)
        for (int i = 1; i <= nre; ++i) {
          const double w = rotating ? f.sk(i) : 1.0;
          s4 += w * phi4(m, i);
          st += w * phit(m, i);
        }
      const double c = m == orig ? f.phi1blp * f.phi2blp * f.phi3blp : f.phi2blp * f.phi3blp;
      racesum(m, k, 2) = racecode ? modifiedsum(st, s4, c, racesum(m, k, 1), f.phi0(k), f.am(k))
                                  : racesum(m, k, 1);
      if (!rotating) {
        // Each contact of a stationary race stresses its own 1/Z of the raceway volume, so the
        // Weibull sum is a power mean over the Z contact positions times Z: a uniformly loaded
        // stationary race lives as long as a rotating one, and a varying load gives the
        // equivalent load (mean of Q^(10/3))^(3/10) of the classical stationary-race life.
        const double winv = m == orig ? f.wbsinv : f.wbdisinv(k);
        const double zfac = zpow[m][k](double(nre), 1.0 - winv);
        for (int j = 1; j <= 3; ++j) racesum(m, k, j) = zfac * logpow(racesum(m, k, j), winv);
      }
    }
  }

  // Element modification: the element's contacts on every race slot, weighted alike.
  for (int i = 1; i <= ib; ++i)
    for (int m = lp; m <= ih; ++m) {
      double s4 = 0.0, st = 0.0;
      if (elemcode)
        for (int k = 1; k <= g.nrace; ++k) {
          s4 += f.sk(i) * phi4e(m, k, i);
          st += f.sk(i) * phite(m, k, i);
        }
      elemsum(m, i, 2) = elemcode ? modifiedsum(st, s4, f.phi2blp * f.phi3blp, elemsum(m, i, 1),
                                                f.phi0re, f.amre)
                                  : elemsum(m, i, 1);
    }
  const int kre = s.conload(1, imax) > s.conload(2, imax) ? 1 : 2;
  s.stlelubfacre = s.stlelubfac(kre);
  s.stlelamdare = s.stlelamda(kre);
  for (int i = ib + 1; i <= nre; ++i)
    for (int m = lp; m <= ih; ++m)
      for (int j = 1; j <= 3; ++j) elemsum(m, i, j) = elemsum(m, a4.njb(i), j);

  // Bearing sums: element terms with the fixed slope, then the race terms.
  double bsum[5][4] = {};
  for (int i = 1; i <= ib; ++i)
    for (int m = lp; m <= ih; ++m)
      for (int j = 1; j <= 3; ++j) bsum[m][j] += a4.sx(i) * logpow(elemsum(m, i, j), f.wbs);

  const double l = 1.0e6 * h, l0 = std::pow(f.reliabindex, f.wbsinv) * l;
  for (int k = 1; k <= 2; ++k) {
    double t[5][4];
    for (int m = orig; m <= ih; ++m)
      for (int j = 1; j <= 3; ++j) t[m][j] = racesum(m, k, j) + racesum(m, k + 2, j);
    for (int j = 1; j <= 3; ++j) {
      s.racelife(k, j) = t[orig][1] > 0.0 ? life(l0, t[orig][j]) : xinf;
      s.racelifelp(k, j) = t[lp][1] > 0.0 ? life(l, t[lp][j]) : xinf;
      s.racelifesm(k, j) = t[sm][1] > 0.0 ? life(l, t[sm][j]) : xinf;
      s.racelifeih(k, j) = t[ih][1] > 0.0 ? life(l, t[ih][j]) : xinf;
      bsum[orig][j] += logpow(t[orig][j], f.wbs);
      for (int m = lp; m <= ih; ++m) bsum[m][j] += logpow(t[m][j], f.brgwbdis);
    }
  }

  for (int i = 1; i <= nre; ++i)
    for (int j = 1; j <= 3; ++j) {
      s.relifelp(i, j) = elemsum(lp, i, 1) > 0.0 ? life(l, elemsum(lp, i, j)) : xinf;
      s.relifesm(i, j) = elemsum(sm, i, 1) > 0.0 ? life(l, elemsum(sm, i, j)) : xinf;
      s.relifeih(i, j) = elemsum(ih, i, 1) > 0.0 ? life(l, elemsum(ih, i, j)) : xinf;
    }
  for (int j = 1; j <= 3; ++j) {
    s.relifelpm(j) = s.relifelp(imax, j);
    s.relifesmm(j) = s.relifesm(imax, j);
    s.relifeihm(j) = s.relifeih(imax, j);
    s.brglife(j) = bsum[orig][1] > 0.0 ? life(l0, logpow(bsum[orig][j], f.wbsinv)) : xinf;
    s.brglifelp(j) = bsum[lp][1] > 0.0 ? life(l, logpow(bsum[lp][j], f.brgwbdisinv)) : xinf;
    s.brglifesm(j) = bsum[sm][1] > 0.0 ? life(l, logpow(bsum[sm][j], f.brgwbdisinv)) : xinf;
    s.brglifeih(j) = bsum[ih][1] > 0.0 ? life(l, logpow(bsum[ih][j], f.brgwbdisinv)) : xinf;
  }
}

}  // namespace kelf1
