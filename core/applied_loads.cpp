// External loads and prescribed motions of the derivative routine: applied race loads,
// gravity or an orbiting bearing frame, load and speed variations, user loads, unloaded rollers.
#include <cmath>

#include "core/derivatives.h"
#include "initial/quasi_static.h"
#include "input/materials.h"
#include "services/mat3.h"
#include "services/transformations.h"
#include "services/user_routines.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupb1.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/subx.h"
#include "state/vecmats.h"

namespace kelb1 {

void raceloads() {
  // The outer race carries minus the applied load, the inner race plus. The applied moments
  // act about the bearing's y and z axes; the race's Euler equations take them in its own
  // frame, which turns with the race, so they are turned into it.
  for (int k = 1; k <= 2; ++k) {
    const double sg = constants.sig(k);
    for (int j = 1; j <= 3; ++j) solutions.raceappforce(j, k) = -sg * opcond.appload(j);
    const double mb[3] = {0.0, -sg * opcond.appmoment(1), -sg * opcond.appmoment(2)};
    m3::mv(vecmats.inerttorace.at(1, 1, k), mb, solutions.raceappmoment.at(1, k));
  }
}

void gravityandframe() {
  if (options.krotframe == 0) {
    for (int j = 1; j <= 3; ++j) work.gacc(j) = opcond.gravityvec(j);
    return;
  }
  movingframeaccs();
}

void movingframeaccs() {
  const double w = opcond.brgangvel, rad = opcond.brgorbitrad;
  opcond.brgangpos = genvecs.x(1) * w + opcond.brgangposi;
  const double s = std::sin(opcond.brgangpos), c = std::cos(opcond.brgangpos);
  const auto& gv = opcond.gravityvec;
  work.gacc(1) = gv(1);
  work.gacc(2) = c * gv(2) + s * gv(3);
  work.gacc(3) = -s * gv(2) + c * gv(3);
  // Centrifugal and Coriolis acceleration of the orbiting frame at (y, z) moving with (vy, vz).
  auto frameacc = [w, rad](double y, double z, double vy, double vz, double* a) {
    a[0] = 0.0;
    a[1] = w * w * y + 2.0 * w * vz;
    a[2] = w * w * (z + rad) - 2.0 * w * vy;
  };
  double a[3];
  for (int i = 1; i <= brggeom.nre; ++i) {
    const auto& v = vecmats;
    frameacc(v.remci(2, i), v.remci(3, i), v.reveli(2, i), v.reveli(3, i), a);
    const double m = brggeom.remass(i);
    const double* t = v.inerttoiaz.at(1, 1, i);
    solutions.remff(1, i) = 0.0;
    solutions.remff(2, i) = m * (m3::el(t, 3, 2) * a[1] + m3::el(t, 3, 3) * a[2]);
    solutions.remff(3, i) = -m * (m3::el(t, 2, 2) * a[1] + m3::el(t, 2, 3) * a[2]);
  }
  for (int s = 1; s <= brggeom.ncseg; ++s) {
    const auto& v = vecmats;
    frameacc(v.cagemc(2, s), v.cagemc(3, s), v.cagevel(2, s), v.cagevel(3, s), a);
    for (int j = 1; j <= 3; ++j) solutions.cagemff(j, s) = brggeom.cagemass(s) * a[j - 1];
  }
  double a1[3], a2[3];
  frameacc(vecmats.racemc(2, 1), vecmats.racemc(3, 1), vecmats.racevel(2, 1), vecmats.racevel(3, 1),
           a1);
  frameacc(vecmats.racemc(2, 2), vecmats.racemc(3, 2), vecmats.racevel(2, 2), vecmats.racevel(3, 2),
           a2);
  const double f1m1 = opcond.brgloadfrac(1) * brggeom.racemass(1);
  const double f2m2 = opcond.brgloadfrac(2) * brggeom.racemass(2);
  const double fy = f2m2 * a2[1] - f1m1 * a1[1];
  const double fz = f2m2 * a2[2] - f1m1 * a1[2];
  solutions.racemff(1, 1) = 0.0;
  solutions.racemff(2, 1) = -fy;
  solutions.racemff(3, 1) = -fz;
  solutions.racemff(1, 2) = 0.0;
  solutions.racemff(2, 2) = fy;
  solutions.racemff(3, 2) = fz;
  solutions.raceforce = solutions.racemff;
  solutions.cageforce = solutions.cagemff;
}

void variations() {
  const double t = genvecs.x(1);
  for (int k = 1; k <= 2; ++k) {
    if (options.kvarload == 1) {
      // Rotating load: the race is pulled back to its reference centre.
      const double w = opcond.rotloadrpm(k);
      subx.raceacc(1, k) = 0.0;
      for (int j = 2; j <= 3; ++j)
        subx.raceacc(j, k) = -w * w * (vecmats.racegc(j, k) - opcond.statpos(j, k));
      setupb1.kload = 0;
    } else if (options.kvarload == 2) {
      const double sn = std::sin(t * opcond.racevibfreq(k));
      for (int j = 1; j <= 3; ++j) subx.raceacc(j, k) = sn * opcond.raceaccamp(j, k);
      setupb1.kload = 0;
    }
    if (options.kvarspeed == 1) {
      setupb1.kload = 0;
      if (opcond.starttime(k) <= t && t <= opcond.endtime(k)) {
        subx.raceangacc(1, k) = opcond.raceangaccx(k);
        kelc2();
      } else {
        subx.raceangacc(1, k) = 0.0;
      }
    } else if (options.kvarspeed == 2) {
      setupb1.kload = 0;
      const double f = opcond.racespeedfreq(k);
      subx.raceangacc(1, k) = opcond.racespeedamp(k) * f * std::cos(t * f);
      kelc2();
    }
  }
}

void userloads() {
  subx.dimlesstime = genvecs.x(1);
  subx.dimtime = constants.stime * genvecs.x(1);
  kelx1();
  for (int k = 1; k <= 2; ++k) {
    double mk[3];
    m3::mv(vecmats.inerttorace.at(1, 1, k), subx.racemx.at(1, k), mk);
    for (int j = 1; j <= 3; ++j) {
      solutions.raceappforce(j, k) += subx.racefx(j, k);
      solutions.raceappmoment(j, k) += mk[j - 1];
    }
  }
  setupb1.kload = 0;
  kelc2();
  if (brggeom.ncseg > 0) {
    for (int s = 1; s <= parameters::maxCS; ++s)
      for (int j = 1; j <= 3; ++j) solutions.cageforce(j, s) += subx.cagefx(j, s);
    for (int s = 1; s <= brggeom.ncseg; ++s) {
      double mc[3];
      m3::mv(vecmats.inerttocage.at(1, 1, s), subx.cagemx.at(1, s), mc);
      for (int j = 1; j <= 3; ++j) solutions.cagemoment(j, s) += mc[j - 1];
    }
  }
}

void withbaserotation(int i) {
  // The quasi-static solver leaves the misalignment rotation alone in remistran; during the
  // run the element frames are built from it with the base rotation composed in. Rebuilding
  // from the angles keeps one composition however often the element is placed.
  double t[9];
  kelb2(0.0, opcond.remis(1, i), opcond.remis(2, i), t);
  m3::mul(t, brggeom.rebasetran.data(), vecmats.remistran.at(1, 1, i));
}

void checkload(int i) {
  const int kbrg = brggeom.kbrg;
  if (kbrg != 2 && kbrg != 4) return;
  const double q = genvecs.qfac;
  bool unloaded = solutions.conload(2, i) <= q || solutions.conload(1, i) <= q;
  if (!unloaded && kbrg == 4)
    unloaded = solutions.flngforce(1, i) + solutions.flngforce(3, i) == 0.0;
  if (!unloaded) return;
  auto& x = genvecs.x;
  const int k = statevec::element(i);
  if (!(x(k + 8) == 0.0 && x(k + 9) == 0.0)) {
    // Align the roller with its base orientation, without misalignment.
    x(k + 8) = 0.0;
    x(k + 9) = 0.0;
    double t[9], p[9];
    kelb2(x(k + 7), 0.0, 0.0, t);
    m3::mul(t, brggeom.rebasetran.data(), p);
    m3::transpose(p, vecmats.retoiaz.at(1, 1, i));
    m3::mul(p, vecmats.inerttoiaz.at(1, 1, i), vecmats.inerttore.at(1, 1, i));
  }
  kela4::kela4(i);
  withbaserotation(i);
  if (errors.ierind != 0) return;
  // The roller follows the races without translating or tilting on its own.
  x(k + 1) = vecmats.regc(1, i);
  x(k + 2) = vecmats.regc(2, i);
  x(k + 4) = 0.0;
  x(k + 5) = 0.0;
  x(k + 11) = 0.0;
  x(k + 12) = 0.0;
  work.kredof(1, i) = 1;
  work.kredof(2, i) = 1;
  work.kredof(5, i) = 1;
  work.kredof(6, i) = 1;
}

}  // namespace kelb1
