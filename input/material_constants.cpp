// Derived material constants: contact compliances and load constants of every body pair,
// strain-limit stresses, life-model ratios, heat shares, conduction, heat-transfer geometry, wear.
#include <cmath>

#include "contact/cage_land_constants.h"
#include "input/materials.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/matprop.h"
#include "state/options.h"
#include "state/setuph1.h"
#include "state/solutions.h"

namespace {

// Pointers to the six density fields, in the order element, race 1, race 2, shaft, housing, cage.
double* density(int i) {
  switch (i) {
    case 1:
      return &matprop.reden;
    case 2:
      return &matprop.raceden(1);
    case 3:
      return &matprop.raceden(2);
    case 4:
      return &matprop.shftden;
    case 5:
      return &matprop.hsngden;
    default:
      return &matprop.cageden;
  }
}

}  // namespace

void kela71() {
  auto& mp = matprop;
  auto& c = constants;
  const double pi = c.pi;
  const double f = c.sforce, l = c.slen;
  const int ku = options.kunit;

  // A density field still holding the value scaled by the previous call (an input material,
  // which the material routine leaves alone) is taken back to input units first, so that
  // repeated calls see the same material state.
  for (int i = 1; i <= 6; ++i) {
    double* d = density(i);
    if (mp.kdenscaled(i) == 1 && *d == mp.densc(i)) *d = mp.denin(i);
  }

  // Geometry in input length units: as it stands at the set-up call, kept for later calls
  // that come after the dimensionless scaling.
  if (mp.kgeomin == 0) {
    const auto& g = brggeom;
    const double v[8] = {g.bredia,        g.brelen,       g.bpoccls(1, 1), g.cagedia(1, 1),
                         g.cagedia(2, 1), g.cagewidth(1), g.racewidth(1),  g.racewidth(2)};
    for (int i = 1; i <= 8; ++i) mp.geomin(i) = v[i - 1];
    mp.kgeomin = 1;
  }
  const double d = mp.geomin(1), len = mp.geomin(2), bpoc = mp.geomin(3);
  const double cdo = mp.geomin(4), cdi = mp.geomin(5), cw = mp.geomin(6);
  const double rw[3] = {0.0, mp.geomin(7), mp.geomin(8)};

  const double cre = (1.0 - mp.repr * mp.repr) / mp.reem;
  const double ccage = cagecompliance();
  double crace[3];
  for (int k = 1; k <= 2; ++k) crace[k] = racecompliance(k);

  // Element/race contacts.
  for (int k = 1; k <= 2; ++k) {
    const double e = cre + crace[k];
    c.ererace(k) = e;
    c.qrerace(1, k) = 0.39 * std::pow(4.0 * f * e, 0.9) / std::pow(l, 1.8);
    c.qrerace(2, k) = 2.0 * f * e / (pi * l * l);
    c.qmrerace(k) = f * e / (l * l);
    c.srerace(k) = mp.raceesl(k) * mp.raceem(k) * l * l / f;
  }
  c.srere = mp.reesl * mp.reem * l * l / f;

  // Cage/race guide lands of segment 1.
  for (int j = 1; j <= 2; ++j) {
    const int r = brggeom.icageguide(j, 1);
    if (r > 0) {
      const CageRaceConstants cr = cageraceconstants(r);
      c.ecagerace(j) = cr.e;
      c.qcagerace(1, j) = cr.q1;
      c.qcagerace(2, j) = cr.q2;
      c.qmcagerace(j) = cr.qm;
      c.scagerace(j) = cr.s;
    } else {
      c.ecagerace(j) = 0.0;
      c.qcagerace(1, j) = 0.0;
      c.qcagerace(2, j) = 0.0;
      c.qmcagerace(j) = 0.0;
      c.scagerace(j) = 0.0;
    }
  }

  // Element/cage pocket contacts.
  const double erecage = ccage + cre;
  c.qrecage(1) = 0.39 * std::pow(4.0 * f * erecage, 0.9) / std::pow(l, 1.8);
  c.qrecage(2) = 2.0 * f * erecage / (pi * l * l);
  c.qmrecage = f * erecage / (l * l);
  c.srecage = mp.cageesl * mp.cageem * l * l / f;

  // Element/element: dimensionless load = qrere(1) x deflection**1.5.
  c.qrere(1) = mp.reem * std::pow(l, 1.5) * std::sqrt(d) / (3.0 * (1.0 - mp.repr * mp.repr) * f);
  c.qrere(2) = 0.0;

  // Life models.
  auto& fc = fatiguecons;
  for (int k = 1; k <= 2; ++k) {
    fc.er(k) = fc.em0 / (crace[k] + cre);
    fc.shearlmtih(k) = mp.racesl(k) * l * l / f * mp.facstrlimit;
  }
  fc.er(3) = fc.er(1);
  fc.er(4) = fc.er(2);
  fc.shearlmtih(3) = fc.shearlmtih(1);
  fc.shearlmtih(4) = fc.shearlmtih(2);
  fc.shearlmtihre = mp.resl * l * l / f * mp.facstrlimit;

  // Friction heat partition by thermal effusivity sqrt(pi rho cp k).
  auto eff = [pi](double rho, double cp, double k) { return std::sqrt(pi * rho * cp * k); };
  const double ere = eff(mp.reden, mp.resh, mp.retc);
  const double ecg = eff(mp.cageden, mp.cagesh, mp.cagetc);
  for (int k = 1; k <= 2; ++k) {
    const double er = eff(mp.raceden(k), mp.racesh(k), mp.racetc(k));
    c.rock(k) = er + ere;
    solutions.heatfracrerace(k) = ere / (er + ere);
    solutions.heatfraccagerace(k) = ecg / (er + ecg);
  }
  solutions.heatfracrecage = ere / (ere + ecg);

  // Conduction constants.
  const double cqv = c.cqv;
  for (int k = 1; k <= 2; ++k) c.racecc(k) = cqv / (2.0 * pi * mp.racetc(k) * rw[k]);
  c.shftcc = cqv / (2.0 * pi * mp.shfttc * rw[2]);
  c.hsngcc = cqv / (2.0 * pi * mp.hsngtc * rw[1]);
  if (brggeom.kbrg == 1)
    c.recc = 3.0 * cqv / (pi * mp.retc * d);
  else
    c.recc = 2.0 * cqv / (pi * mp.retc * len);

  // Heat-transfer lengths and areas of elements and cage.
  const double h = (cdo - cdi) / 2.0;
  const double s = d + bpoc;
  double ao, aw;
  setuph1.recharlen = d;
  if (brggeom.kbrg == 1) {
    setuph1.reconvecarea = pi * d * (d - h);
    ao = pi * s * s / 4.0;
    aw = pi * s * h;
  } else {
    setuph1.reconvecarea = 2.0 * (pi * d * d - (s + len) * h) + pi * d * len;
    ao = len * s;
    aw = 2.0 * h * (s + len);
  }
  if (brggeom.ncseg >= 1) {
    setuph1.cagecharlen = s;
    c.cagecc = cqv / (2.0 * pi * mp.cagetc * cw);
    setuph1.cageconvecarea = pi * ((cdo + cdi) * cw + (cdo * cdo - cdi * cdi) / 2.0) +
                             brggeom.nre * (aw - 2.0 * ao);
  } else {
    setuph1.cagecharlen = 0.0;
    c.cagecc = 0.0;
    setuph1.cageconvecarea = 0.0;
  }

  // Wear-rate constants.
  const double hc = c.hcons(ku);
  c.crewr = mp.rewc * cqv / (mp.reh * hc);
  for (int k = 1; k <= 2; ++k) c.cracewr(k) = mp.racewc(k) * cqv / (mp.raceh(k) * hc);
  c.ccagewr = (mp.cageh != 0.0) ? mp.cagewc * cqv / (mp.cageh * hc) : 0.0;

  // Densities for the centrifugal terms: rho/ag x (slen/stime)**2, kept with their input values.
  const double fac = 1.0 / c.ag(ku) * (l / c.stime) * (l / c.stime);
  for (int i = 1; i <= 6; ++i) {
    double* dd = density(i);
    mp.denin(i) = *dd;
    *dd *= fac;
    mp.densc(i) = *dd;
    mp.kdenscaled(i) = 1;
  }
}
