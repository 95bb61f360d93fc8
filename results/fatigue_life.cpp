// Fatigue lives of contacts, races, rolling elements and bearing by the original Lundberg-Palmgren
// load-capacity model and the LP, SM and IH stress-capacity models, basic and modified.
#include <cmath>

#include "core/hooks.h"
#include "results/fatigue_life.h"
#include "results/results.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/genvecs.h"
#include "state/options.h"
#include "state/parameters.h"
#include "state/revecs.h"
#include "state/setupa4.h"
#include "state/solutions.h"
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
RepeatedPow elastic[maxRace + 1][6];  // elastic ratio of slot k to the six pressure exponents
RepeatedPow zpow[5][maxRace + 1];     // Z^(1 - 1/slope) of model m on stationary slot k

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
      f.qcc(k) = f.fcon(k) * half * std::pow(r, 0.41) * std::pow(f.dd, 0.3) * std::pow(g.bredia, 1.8);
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

// Inverse lives of one loaded contact: race side phi(1..4), element side phie(2..4).
struct Inverse {
  double phi[5] = {0, 0, 0, 0, 0};
  double phie[5] = {0, 0, 0, 0, 0};
};

// Capacities of the loaded contact (k, i) at the speed ratios vr (race) and ve (element), and its
// inverse lives. A contact that makes no load cycles has infinite capacities and no damage.
void contact(int k, int i, double vr, double ve, Inverse& v) {
  const auto& f = fatiguecons;
  const auto& g = brggeom;
  auto& s = solutions;
  const double x = constants.xinf;

  PowersOf vrp(vr), vep(ve);

  // Original model.
  double q = s.conload(k, i);
  if (vr > 0.0) {
    if (f.kmodeltype(1) == 0) {
      s.qcap(k, i) = f.qcc(k) * std::pow(1.0 + f.dd * std::cos(s.conang(k, 1, i)), 1.39) / vrp(f.qexpinv(k));
    } else {
      q = s.qcl(k, i);
      s.qcap(k, i) = f.qcc(k) * std::pow(s.acl(k, i), 0.778) / vrp(f.qexpinv(k));
    }
    v.phi[orig] = std::pow(q / s.qcap(k, i), f.qexp(k));
  } else {
    s.qcap(k, i) = x;
  }

  // Geometric parameters of the stress models.
  const double as = s.astar(k, i), bs = s.bstar(k, i), rho = s.cursum(k, i);
  const double rr = 2.0 * s.radconposr(k, i), d = g.redia(i), e = f.er(k), e0 = f.baseep;
  const bool point = f.kmodeltype(2) == 0;
  PowersOf rhop(rho);
  if (point) {
    PowersOf asp(as), bsp(bs), absp(as * bs);
    s.gparamlp(k, i) = rr * asp(f.g1explp(k)) * bsp(f.g2explp(k)) * rhop(f.g3explp(k));
    s.gparamlpre(k, i) = d * asp(f.g1explpre) * bsp(f.g2explpre) * rhop(f.g3explpre);
    s.gparamsm(k, i) = rr * absp(f.g1expsm(k)) * rhop(f.g3expsm(k));
    s.gparamsmre(k, i) = d * absp(f.g1expsmre) * rhop(f.g3expsmre);
    s.gparamih(k, i) = rr * asp(f.g1expih(k)) * bsp(f.g2expih(k)) * rhop(f.g3expih(k));
    s.gparamihre(k, i) = d * asp(f.g1expihre) * bsp(f.g2expihre) * rhop(f.g3expihre);
  } else {
    const double a = s.conwidtha(k, i);
    s.gparamlp(k, i) = rr * a * rhop(f.g3explp(k));
    s.gparamlpre(k, i) = d * a * rhop(f.g3explpre);
    s.gparamsm(k, i) = rr * a / rho;
    s.gparamsmre(k, i) = d * a / rho;
    s.gparamih(k, i) = rr * a * rhop(f.g3expih(k));
    s.gparamihre(k, i) = d * a * rhop(f.g3expihre);
  }

  // Stress capacities: constant x kappa x elastic ratio term x geometric term x speed term.
  auto pcap = [e, k](int n, double fcon, double kappa, double prexp, double gp, double gexp,
                     PowersOf& v, double uexp) {
    return fcon * kappa * elastic[k][n](e, prexp) * std::pow(gp, gexp) * v(uexp);
  };
  if (vr > 0.0) {
    s.pcaplp(k, i) = pcap(0, f.fconlp(k), point ? f.ckapaptlp(k) : f.ckapalnlp(k), f.prexplp(k),
                          s.gparamlp(k, i), f.gexplp(k), vrp, f.uexplp(k));
    s.pcapsm(k, i) = pcap(1, f.fconsm(k), point ? f.ckapaptsm(k) : f.ckapalnsm(k), f.prexpsm(k),
                          s.gparamsm(k, i), f.gexpsm(k), vrp, f.uexpsm(k));
    s.pcapih(k, i) = pcap(2, f.fconih(k), point ? f.ckapaptih(k) : f.ckapalnih(k), f.prexpih(k),
                          s.gparamih(k, i), f.gexpih(k), vrp, f.uexpih(k));
  } else {
    s.pcaplp(k, i) = s.pcapsm(k, i) = s.pcapih(k, i) = x;
  }
  if (ve > 0.0) {
    s.pcaplpre(k, i) = pcap(3, f.fconlpre, point ? f.ckapaptlpre : f.ckapalnlpre, f.prexplpre,
                            s.gparamlpre(k, i), f.gexplpre, vep, f.uexplpre);
    s.pcapsmre(k, i) = pcap(4, f.fconsmre, point ? f.ckapaptsmre : f.ckapalnsmre, f.prexpsmre,
                            s.gparamsmre(k, i), f.gexpsmre, vep, f.uexpsmre);
    s.pcapihre(k, i) = pcap(5, f.fconihre, point ? f.ckapaptihre : f.ckapalnihre, f.prexpihre,
                            s.gparamihre(k, i), f.gexpihre, vep, f.uexpihre);
  } else {
    s.pcaplpre(k, i) = s.pcapsmre(k, i) = s.pcapihre(k, i) = x;
  }

  // Load capacities: the Hertz load at which the maximum pressure reaches the stress capacity.
  auto qcap = [&](double p) {
    if (p >= x) return x;
    if (point) {
      const double t = constants.pi * as * bs * p, c = rho * e * e0;
      return 2.0 * t * t * t / (3.0 * c * c);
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
  const double p = s.conpress(k, i);
  if (vr > 0.0) {
    v.phi[lp] = std::pow(p / s.pcaplp(k, i), f.pexplp(k));
    const double ssm = 1.0 - (f.taursm(k) + f.tauhsm(k)) / (f.zetasm * p);
    if (ssm > 0.0) v.phi[sm] = std::pow(p / s.pcapsm(k, i), f.pexpsm(k)) * std::pow(ssm, f.shearexpsm(k));
    const double qih = f.zetaih * p;
    const double s1 = 1.0 - f.shearlmtih(k) / qih;
    const double s2 = 1.0 - (f.shearlmtih(k) + f.taurih(k) + f.tauhih(k)) / qih;
    if (s1 > 0.0 && s2 > 0.0)
      v.phi[ih] = std::pow(p / s.pcapih(k, i), f.pexpih(k)) *
                  std::pow(s2, f.shearexpih(k) * f.wbdisinv(k)) *
                  std::pow(s1, (2.0 - f.depthexpih(k)) * f.wbdisinv(k));
  }
  if (ve > 0.0) {
    v.phie[lp] = std::pow(p / s.pcaplpre(k, i), f.pexplpre);
    v.phie[sm] = std::pow(p / s.pcapsmre(k, i), f.pexpsmre);
    const double se = 1.0 - f.shearlmtihre / (f.zetaih * p);
    if (se > 0.0)
      v.phie[ih] = std::pow(p / s.pcapihre(k, i), f.pexpihre) *
                   std::pow(se, f.shearexpihre * f.wbdisreinv) *
                   std::pow(se, (2.0 - f.depthexpihre) * f.wbdisreinv);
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
    if (q > 0.0) s2 += std::pow(q, f.expload(k, rot)) * (rv.wgl(n) * a);
  }
  return s2 > 0.0 ? std::pow(s2, f.exploadi(k, rot)) * std::pow(len, f.explen(k, rot)) : 0.0;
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
      for (int i = 1; i <= maxRE; ++i) elemsum(m, i, j) = 0.0;
    }

  const bool elemcode = options.klifemodre > 0;
  for (int k = 1; k <= g.nrace; ++k) {
    const bool racecode = options.klifemod((k - 1) % 2 + 1) > 0;
    const bool rotating = f.iracerot(k) == 2;
    for (int i = 1; i <= ib; ++i) {
      const double orbit = genvecs.x(12 * i - 5);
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
            racesum(m, k, 1) += a4.sx(i) * std::pow(phi, w);
            racesum(m, k, 3) += a4.sx(i) * std::pow(phi * dr, w);
          }
        }
        // Tallian terms of the contact.
        double dsum = 0.0, dsume = 0.0;
        defectsums(k, i, dsum, dsume);
        for (int m = orig; m <= ih; ++m) {
          phi4(m, i) = std::pow(inv.phi[m], f.flbeta);
          phit(m, i) = phi4(m, i) * dsum;
        }
        for (int m = lp; m <= ih; ++m) {
          phi4e(m, k, i) = elemcode ? phi4(m, i) : 0.0;
          phite(m, k, i) = elemcode ? phi4(m, i) * dsume : 0.0;
        }
      } else {
        for (int m = orig; m <= ih; ++m) phi4(m, i) = phit(m, i) = phi4e(m, k, i) = phite(m, k, i) = 0.0;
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
        for (int j = 1; j <= 3; ++j) racesum(m, k, j) = zfac * std::pow(racesum(m, k, j), winv);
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
      for (int j = 1; j <= 3; ++j) bsum[m][j] += a4.sx(i) * std::pow(elemsum(m, i, j), f.wbs);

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
      bsum[orig][j] += std::pow(t[orig][j], f.wbs);
      for (int m = lp; m <= ih; ++m) bsum[m][j] += std::pow(t[m][j], f.brgwbdis);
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
    s.brglife(j) = bsum[orig][1] > 0.0 ? life(l0, std::pow(bsum[orig][j], f.wbsinv)) : xinf;
    s.brglifelp(j) = bsum[lp][1] > 0.0 ? life(l, std::pow(bsum[lp][j], f.brgwbdisinv)) : xinf;
    s.brglifesm(j) = bsum[sm][1] > 0.0 ? life(l, std::pow(bsum[sm][j], f.brgwbdisinv)) : xinf;
    s.brglifeih(j) = bsum[ih][1] > 0.0 ? life(l, std::pow(bsum[ih][j], f.brgwbdisinv)) : xinf;
  }
}

}  // namespace kelf1
