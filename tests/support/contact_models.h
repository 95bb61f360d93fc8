// Small bearings filled directly into the records, in the dimensionless system (element
// radius 1): a deep-groove ball bearing and a cylindrical roller bearing, for the race-contact
// tests and benchmarks.
#pragma once

#include "services/mat3.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/genvecs.h"
#include "state/revecs.h"
#include "state/solutions.h"
#include "state/vecmats.h"

namespace kt::models {

inline int el(int i) { return 1 + 12 * (i - 1); }
inline int race(int k) { return 1 + 12 * (brggeom.nre + brggeom.ncseg + k - 1); }
inline void place(int i, double xa, double r, double th) {
  genvecs.x(el(i) + 1) = xa;
  genvecs.x(el(i) + 2) = r;
  genvecs.x(el(i) + 3) = th;
}

inline constexpr double rp = 5.0;       // pitch radius
inline constexpr double qm = 3.5e-4;    // Hertz load constant: 1/E* in scaled units
inline constexpr double ql1 = 1.07e-3;  // line-contact deflection constant
inline constexpr double ql2 = 2.24e-4;  // line-contact half-width constant

inline void common(int kbrg, int nre) {
  auto& g = brggeom;
  g.kbrg = kbrg;
  g.nre = nre;
  g.ncseg = 0;
  g.nrace = 2;
  genvecs.neqns = 1 + 12 * (nre + 2);
  revecs.krace(1) = revecs.krace(2) = 1;
  revecs.baseang(1) = 0.0;
  revecs.baseang(2) = constants.pi;
  constants.one10 = 0.1;
  m3::identity(g.rebasetran.data());
  for (int i = 1; i <= parameters::maxRE; ++i) {
    m3::identity(vecmats.remistran.at(1, 1, i));
    g.remass(i) = 1.0;
    for (int c = 1; c <= 3; ++c) g.remi(c, i) = 0.4;
  }
  for (int k = 1; k <= parameters::maxRace; ++k) {
    m3::identity(vecmats.racemistran.at(1, 1, k));
    m3::identity(g.racegeotoprin.at(1, 1, k));
    g.racemass(k) = 20.0;
    for (int c = 1; c <= 3; ++c) g.racemi(c, k) = 300.0;
  }
  for (int k = 1; k <= 2; ++k) {
    g.mrace(k) = nre + k;
    constants.qmrerace(k) = qm;
    constants.qrerace(1, k) = ql1;
    constants.qrerace(2, k) = ql2;
    fatiguecons.iracerot(k) = 1;
    fatiguecons.expload(k, 1) = fatiguecons.expload(k, 2) = 4.0;
    fatiguecons.exploadi(k, 1) = fatiguecons.exploadi(k, 2) = 0.25;
    fatiguecons.explen(k, 1) = fatiguecons.explen(k, 2) = 0.75;
  }
  // Line-contact grid: three intervals of four Gauss points on [-1, 1].
  const double xg[4] = {-0.861136311594053, -0.339981043584856, 0.339981043584856,
                        0.861136311594053};
  const double wg[4] = {0.347854845137454, 0.652145154862546, 0.652145154862546, 0.347854845137454};
  const double ends[4] = {-1.0, -0.5, 0.5, 1.0};
  for (int m = 0; m < 3; ++m) {
    const double h = (ends[m + 1] - ends[m]) / 2, c = (ends[m + 1] + ends[m]) / 2;
    for (int q = 0; q < 4; ++q) {
      revecs.xgl(4 * m + q + 1) = c + h * xg[q];
      revecs.wgl(4 * m + q + 1) = h * wg[q];
    }
  }
  revecs.ngrid = 12;
  revecs.ngm = 13;
}

// Deep-groove ball bearing with groove curvature factor f on both races, no clearance.
inline void ballbearing(int nre, double f) {
  common(1, nre);
  auto& g = brggeom;
  g.bredia = 2.0;
  const double rr = 2.0 * f;
  g.racecurrad(1) = g.racecurrad(2) = rr;
  g.racecurcen(2, 1) = rp - (rr - 1.0);
  g.racecurcen(2, 2) = rp + (rr - 1.0);
  g.racerad(2, 1) = rr + g.racecurcen(2, 1);
  g.racerad(1, 2) = g.racecurcen(2, 2) - rr;
  for (int i = 1; i <= parameters::maxRE; ++i) {
    g.rerad(i) = 1.0;
    g.redia(i) = 2.0;
    g.recrn(i) = 1.0;
    g.recur(1, i) = g.recur(2, i) = 1.0;
    g.kcontype(1, i) = g.kcontype(2, i) = 0;
  }
  for (int i = 1; i <= nre; ++i) place(i, 0.0, rp, constants.tpi * (i - 1) / nre);
}

// Cylindrical roller bearing: rollers of half length 1.5 with a usable profile of +-1.4,
// straight uncrowned raceways at radius rp +- 1.
inline void rollerbearing(int nre) {
  common(2, nre);
  auto& g = brggeom;
  g.bredia = 2.0;
  for (int k = 1; k <= 2; ++k) {
    g.racecurrad(k) = 1.0e10;
    g.racecrn(k) = 1.0e10;
    g.racecenlen(k) = 2.0;
    g.racelandlmt(k) = 2.0;
  }
  g.racerad(2, 1) = rp + 1.0;
  g.racerad(1, 2) = rp - 1.0;
  for (int i = 1; i <= parameters::maxRE; ++i) {
    g.rerad(i) = 1.0;
    g.redia(i) = 2.0;
    g.recrn(i) = 1.0e10;
    g.recur(1, i) = 1.0;
    g.recur(2, i) = 0.0;
    g.relen(i) = 1.5;
    g.reconlmt(1, i) = g.recenlmt(1, i) = -1.4;
    g.reconlmt(2, i) = g.recenlmt(2, i) = 1.4;
    g.kcontype(1, i) = g.kcontype(2, i) = 1;
    m3::identity(vecmats.tacs.at(1, 1, 1, i));
    for (int n = 0; n < 9; ++n) vecmats.tacs.at(1, 1, 2, i)[n] = 0.0;
    vecmats.tacs(1, 1, 2, i) = -1.0;
    vecmats.tacs(2, 2, 2, i) = 1.0;
    vecmats.tacs(3, 3, 2, i) = -1.0;
    solutions.conang(2, 1, i) = constants.pi;
  }
  for (int i = 1; i <= nre; ++i) place(i, 0.0, rp, constants.tpi * (i - 1) / nre);
}

}  // namespace kt::models
