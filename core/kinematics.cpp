// Body kinematics from the state vector: positions, velocities, angular velocities and frame
// transformations of rolling elements, cage segments and races.
#include <cmath>

#include "core/derivatives.h"
#include "services/mat3.h"
#include "services/transformations.h"
#include "state/brggeom.h"
#include "state/fatiguecons.h"
#include "state/genvecs.h"
#include "state/setupb1.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/vecmats.h"

namespace kelb1 {
namespace {

// Euler-angle rates into body angular velocity from the sines and cosines of t2 and t3.
inline void angvel(double& w1, double& w2, double& w3, double s2, double c2, double s3, double c3) {
  const double d1 = w1, d2 = w2, d3 = w3;
  w1 = c2 * c3 * d1 + s3 * d2;
  w2 = -c2 * s3 * d1 + c3 * d2;
  w3 = s2 * d1 + d3;
}

// Sines and cosines of t2 and t3 of a body's Euler angles.
struct Tilt {
  double s2, c2, s3, c3;
};

// The Euler frame t of the body whose state entries follow k, and the sines and cosines of
// its t2 and t3 for the angular velocity.
inline Tilt eulerframe(int k, double* t) {
  const m3::EulerSC e = m3::eulersc(genvecs.x(k + 7), genvecs.x(k + 8), genvecs.x(k + 9));
  m3::euler123(e, t);
  return {e.s2, e.c2, e.s3, e.c3};
}
// Kept for the equations of motion of body b (state entries after k), which need them again.
inline void keeptilt(int b, int k, const Tilt& t) {
  double* w = work.tilt.at(1, b);
  w[0] = genvecs.x(k + 8);
  w[1] = genvecs.x(k + 9);
  w[2] = t.s2;
  w[3] = t.c2;
  w[4] = t.s3;
  w[5] = t.c3;
}
inline void angvel(double& w1, double& w2, double& w3, const Tilt& t) {
  angvel(w1, w2, w3, t.s2, t.c2, t.s3, t.c3);
}

}  // namespace

void ratetoangvel(double& w1, double& w2, double& w3, double t2, double t3) {
  angvel(w1, w2, w3, std::sin(t2), std::cos(t2), std::sin(t3), std::cos(t3));
}

// A cage segment or race: mass centre, geometric centre (offset turned by the body frame
// rot), velocity and angular velocity from the 12 state entries after k.
static void cartesianbody(int k, const double* rot, const Tilt& tl, const double* geocen,
                          double* mc, double* gc, double* vel, double* w) {
  const auto& x = genvecs.x;
  double off[3];
  m3::mtv(rot, geocen, off);
  for (int j = 1; j <= 3; ++j) {
    mc[j - 1] = x(k + j);
    gc[j - 1] = x(k + j) + off[j - 1];
    vel[j - 1] = x(k + 3 + j);
  }
  double w1 = x(k + 10), w2 = x(k + 11), w3 = x(k + 12);
  angvel(w1, w2, w3, tl);
  w[0] = w1;
  w[1] = w2;
  w[2] = w3;
}

void posandvels() {
  auto& x = genvecs.x;
  auto& v = vecmats;
  double t[9], p[9], r[9];
  const int nre = brggeom.nre;

  // Rolling elements: cylindrical mass-centre coordinates, frames relative to the azimuth frame.
  for (int i = 1; i <= nre; ++i) {
    const int k = statevec::element(i);
    const double th = x(k + 3), rr = x(k + 2);
    const double s = std::sin(th), c = std::cos(th);
    v.remc(1, i) = x(k + 1);
    v.remc(2, i) = rr;
    v.remc(3, i) = th;
    v.remci(1, i) = x(k + 1);
    v.remci(2, i) = -rr * s;
    v.remci(3, i) = rr * c;
    const Tilt tl = eulerframe(k, t);
    keeptilt(i, k, tl);
    m3::copy(t, v.rerottran.at(1, 1, i));
    m3::mul(t, v.remistran.at(1, 1, i), p);
    m3::transpose(p, v.retoiaz.at(1, 1, i));
    m3::r1(s, c, r);
    m3::copy(r, v.inerttoiaz.at(1, 1, i));
    m3::mul(p, r, v.inerttore.at(1, 1, i));
    if (setupb1.kregc(i) == 1) {
      double off[3];
      m3::mtv(v.inerttore.at(1, 1, i), brggeom.regeocen.at(1, i), off);
      for (int j = 1; j <= 3; ++j) v.regci(j, i) = v.remci(j, i) + off[j - 1];
      v.regc(1, i) = v.regci(1, i);
      v.regc(2, i) = std::sqrt(v.regci(2, i) * v.regci(2, i) + v.regci(3, i) * v.regci(3, i));
      v.regc(3, i) = kelb3(v.regci(2, i), v.regci(3, i));
    } else {
      for (int j = 1; j <= 3; ++j) {
        v.regc(j, i) = v.remc(j, i);
        v.regci(j, i) = v.remci(j, i);
      }
    }
    const double xd = x(k + 4), rd = x(k + 5), thd = x(k + 6);
    v.revel(1, i) = xd;
    v.revel(2, i) = rd;
    v.revel(3, i) = thd;
    v.reveli(1, i) = xd;
    v.reveli(2, i) = -s * rd - c * rr * thd;
    v.reveli(3, i) = c * rd - s * rr * thd;
    double w1 = x(k + 10), w2 = x(k + 11), w3 = x(k + 12);
    angvel(w1, w2, w3, tl);
    v.reangvel(1, i) = w1;
    v.reangvel(2, i) = w2;
    v.reangvel(3, i) = w3;
    m3::mv(v.retoiaz.at(1, 1, i), v.reangvel.at(1, i), v.reangveli.at(1, i));
    solutions.cenforce(i) = brggeom.remass(i) * rr * thd * thd;
    solutions.gymoment(i) = -brggeom.remi(3, i) * v.reangveli(3, i) * thd;
  }

  // Cage segments: Cartesian mass centre, Euler frame followed by the principal rotation.
  for (int s = 1; s <= brggeom.ncseg; ++s) {
    const int k = statevec::cage(s);
    const Tilt tl = eulerframe(k, t);
    keeptilt(nre + s, k, tl);
    m3::mul_tn(brggeom.cagegeotoprin.at(1, 1, s), t, v.inerttocage.at(1, 1, s));
    cartesianbody(k, t, tl, brggeom.cagegeocen.at(1, s), v.cagemc.at(1, s), v.cagegc.at(1, s),
                  v.cagevel.at(1, s), v.cageangvel.at(1, s));
  }

  // Races: misalignment, Euler rotation, principal rotation.
  for (int rk = 1; rk <= 2; ++rk) {
    const int k = statevec::race(rk);
    const Tilt tl = eulerframe(k, t);
    keeptilt(nre + brggeom.ncseg + rk, k, tl);
    m3::copy(t, v.racerottran.at(1, 1, rk));
    m3::mul(t, v.racemistran.at(1, 1, rk), p);
    m3::mul_tn(brggeom.racegeotoprin.at(1, 1, rk), p, v.inerttorace.at(1, 1, rk));
    cartesianbody(k, p, tl, brggeom.racegeocen.at(1, rk), v.racemc.at(1, rk), v.racegc.at(1, rk),
                  v.racevel.at(1, rk), v.raceangvel.at(1, rk));
    fatiguecons.iracerot(rk) = v.raceangvel(1, rk) != 0.0 ? 2 : 1;
    for (int i = 1; i <= nre; ++i)
      m3::mul_nt(v.inerttoiaz.at(1, 1, i), v.inerttorace.at(1, 1, rk), v.racetoiaz.at(1, 1, rk, i));
  }

  // Split races: the second halves move with their races.
  if (brggeom.nrace == 4) {
    for (int rk = 3; rk <= 4; ++rk) {
      const int from = rk - 2;
      for (int j = 1; j <= 3; ++j) {
        v.raceangvel(j, rk) = v.raceangvel(j, from);
        v.racegc(j, rk) = v.racegc(j, from);
        v.racevel(j, rk) = v.racevel(j, from);
      }
      m3::copy(v.inerttorace.at(1, 1, from), v.inerttorace.at(1, 1, rk));
      for (int i = 1; i <= parameters::maxRE; ++i)
        m3::copy(v.racetoiaz.at(1, 1, from, i), v.racetoiaz.at(1, 1, rk, i));
      fatiguecons.iracerot(rk) = fatiguecons.iracerot(from);
    }
  }
}

}  // namespace kelb1
