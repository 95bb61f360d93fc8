// Life-modification factors of the fatigue lives: the STLE lubrication factor from the film
// parameter, and the Tallian defect model with its constants, defect sums and modified sums.
#include <cmath>

#include "results/fatigue_life.h"
#include "results/results.h"
#include "services/numerics.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/options.h"
#include "state/parameters.h"
#include "state/solutions.h"

namespace kelf1 {

namespace {

// STLE lubrication factor against the film parameter; the factors are single-precision data.
constexpr int nstle = 11;
constexpr double stlelamdas[nstle] = {0.6, 0.8, 1.0, 1.1, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0, 10.0};
constexpr double stlefactors[nstle] = {double(0.19f), double(0.28f), double(0.47f), double(1.0f),
                                       double(1.75f), double(2.13f), double(2.46f), double(2.62f),
                                       double(2.83f), double(2.88f), double(3.03f)};

// Life-modification code of race slot k: slots 1 and 3 belong to race 1, 2 and 4 to race 2.
int slotcode(int k) { return options.klifemod((k - 1) % 2 + 1); }

RepeatedPow bulk;                            // bulk-defect term 0.39^(beta zeta)
RepeatedPow clean[parameters::maxRace + 1];  // clean-surface traction term of slot k
RepeatedPow asperity;  // material term (alpha - 0.9)^0.75 of the asperity traction

}  // namespace

void stlelubfactor(int k, int i, double& lamda, double& f) {
  const double h = solutions.filmthk(k, i);
  if (h <= 0.0) {
    lamda = 0.0;
    f = stlefactors[0];
    return;
  }
  lamda = h * solutions.filmmodfac(k, i) / fatiguecons.rmsaspht(k);
  if (lamda <= stlelamdas[0]) {
    f = stlefactors[0];
  } else if (lamda >= stlelamdas[nstle - 1]) {
    f = stlefactors[nstle - 1];
  } else {
    int i1 = 0, i2 = 0;
    f = kelg5(lamda, stlelamdas, stlefactors, nstle, i1, i2);
  }
}

double filmterm(double x) {
  if (x == 0.0) return 0.5;
  if (x > 5.0) return 0.0;
  const double x2 = x * x;
  const double s = (16.0 * std::exp(-(2.0 - std::sqrt(2.0)) * x2) + 7.0 * std::exp(-x2 / 2.0) +
                    std::exp(-x2) * (7.0 + 0.25 * constants.pi * x2)) /
                   30.0;
  return 0.5 - 0.5 * std::sqrt(1.0 - s);
}

void tallianconstants() {
  auto& f = fatiguecons;
  f.bzeta = f.flbeta * f.flzeta;
  f.bzeta1 = 1.0 / f.bzeta;
  f.zeta1 = 1.0 / f.flzeta;
  for (int k = 1; k <= 2; ++k) {
    f.em(k) = 1.0 / (constants.ererace(k) * constants.cpres);
    f.ds(k) = 0.0306 * f.flalfa / (f.sigtheta(k) * f.sigtheta(k));
    f.phi0(k) = f.shearlmt(k) * std::pow(3.0, f.bzeta1) * std::pow(10.0, -45.0 * f.bzeta1 - 6.0);
    f.phi2b(k) = f.facproc(k) * f.phi2blp;
    f.phi2f(k) = f.faccont(k) * f.phi2clean;
    f.am(k) = 12.0 * f.fla / std::pow(f.facmat(k), 1.0 / f.flbeta);
  }
  f.phi0re = 0.0;
  f.phi2bre = f.facprocre * f.phi2blp;
  f.phi2fre = f.faccontre * f.phi2clean;
  f.amre = 12.0 * f.fla / std::pow(f.facmatre, 1.0 / f.flbeta);
  const int n = brggeom.nre;
  for (int j = 1; j <= n; ++j) f.sk(j) = std::pow(constants.tpi * j / n, f.flbeta - 1.0);
}

void defectsums(int k, int i, double& d, double& de) {
  const auto& f = fatiguecons;
  const auto& s = solutions;
  d = de = 0.0;
  const bool race = slotcode(k) > 0, element = options.klifemodre > 0;
  if (!race && !element) return;

  // Film parameter and the share of asperities that pierce the film.
  const double lamda = s.filmthk(k, i) * s.filmmodfac(k, i) / f.rmsaspht(k);
  const double x = lamda > 0.4 ? lamda - 0.4 : 0.0;
  const double film = filmterm(x);
  const double a = film > 0.0 ? f.ds(k) * film : 0.0;  // a film that covers every asperity
  const double p = bulk(0.39, f.bzeta);

  // Asperity traction: the dry coefficient without film, fading as the film parameter grows.
  double mua = 0.0;
  if (lamda == 0.0) {
    mua = f.asptrac(k);
  } else if (lamda < 4.3) {
    mua = std::fmin(f.asptrac(k), 0.05 * f.asptrac(k) * f.em(k) * f.rmsaspslope(k) *
                                      std::exp(7.5 * std::sqrt(4.3 - lamda) - 15.5) *
                                      asperity(f.flalfa - 0.9, 0.75) / s.conpress(k, i));
  }
  const double tt = logpow((std::fabs(s.reracetrac(k, i)) + mua) * 1.22 + 1.25 * f.zfrac, f.bzeta);
  const double tc = clean[k](f.asptrac(k) * 1.2200000286102295 + 1.25 * f.zfrac, f.bzeta);

  if (race) d = f.phi1b * f.phi2b(k) * p + f.phi1a * a * tt + f.phi1f * f.phi2f(k) * tc;
  if (element) de = f.phi1b * f.phi2bre * p + f.phi1a * a * tt + f.phi1f * f.phi2fre * tc;
}

double modifiedsum(double st, double s4, double c, double r, double phi0, double am) {
  const auto& f = fatiguecons;
  if (s4 == 0.0) return r;
  const double l = term(f.bzeta1, std::log(st / (c * s4))) + term(f.zeta1, std::log(r));
  // Without a fatigue limit the root and the power cancel in one exponent.
  if (phi0 == 0.0) return std::isnan(l) ? 0.0 : std::exp(term(f.flzeta, l)) / am;
  // Below the fatigue limit of the defect model the inverse life is 0 (an infinite life).
  const double base = std::exp(l) - phi0;
  if (!(base > 0.0)) return 0.0;
  return logpow(base, f.flzeta) / am;
}

}  // namespace kelf1
