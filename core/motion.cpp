// Equations of motion of rolling elements, cage segments and races: Newton's equations of the
// mass centres, Euler's equations about the principal axes, Euler-angle second derivatives.
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/derivatives.h"
#include "services/mat3.h"
#include "state/brggeom.h"
#include "state/genvecs.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/subx.h"
#include "state/vecmats.h"

namespace kelb1 {
namespace {

// Gyroscopic terms of a body with principal moments mi and angular velocity w.
inline void gyro(const double* mi, const double* w, double* g) {
  g[0] = (mi[1] - mi[2]) * w[1] * w[2];
  g[1] = (mi[2] - mi[0]) * w[2] * w[0];
  g[2] = (mi[0] - mi[1]) * w[0] * w[1];
}

// Angular acceleration into Euler-angle second derivatives, from the sines and cosines of t2, t3.
void angacctorate(double* a, const double* w, const double* rate, double s2, double c2, double s3,
                  double c3) {
  const double tau = s2 / c2;
  const double c22 = c2 * c2;
  const double a1 = a[0], a2 = a[1], a3 = a[2];
  const double w1 = w[0], w2 = w[1];
  const double td2 = rate[1], td3 = rate[2];
  a[0] = (c3 * a1 - s3 * a2) / c2 + w1 * (c3 * tau * td2 - s3 * td3) / c2 -
         w2 * (c3 * td3 + s3 * tau * td2) / c2;
  a[1] = s3 * a1 + c3 * a2 + td3 * (c3 * w1 - s3 * w2);
  a[2] = a3 - tau * c3 * a1 + tau * s3 * a2 + w1 * (tau * s3 * td3 - c3 * td2 / c22) +
         w2 * (tau * c3 * td3 + s3 * td2 / c22);
}

// Body b with state entries after k: the sines and cosines of its tilt angles are those the
// kinematics of this state computed, unless the angles have been moved since (a zero of the
// other sign counts as moved: its sine has that sign).
void angacctorate(double* a, const double* w, int b, int k) {
  const auto& x = genvecs.x;
  const double* t = work.tilt.at(1, b);
  using bits = std::uint64_t;
  if (std::bit_cast<bits>(t[0]) == std::bit_cast<bits>(x(k + 8)) &&
      std::bit_cast<bits>(t[1]) == std::bit_cast<bits>(x(k + 9)))
    angacctorate(a, w, x.at(k + 10), t[2], t[3], t[4], t[5]);
  else
    kelb1::angacctorate(a, w, x.at(k + 10), x(k + 8), x(k + 9));
}

}  // namespace

void angacctorate(double* a, const double* w, const double* rate, double t2, double t3) {
  angacctorate(a, w, rate, std::sin(t2), std::cos(t2), std::sin(t3), std::cos(t3));
}

void equationsofmotion() {
  auto& x = genvecs.x;
  auto& y = genvecs.y;
  auto& v = vecmats;
  const int nre = brggeom.nre;

  // Rolling elements in cylindrical coordinates of the mass centre. Their Euler angles are
  // taken from the azimuth frame, which turns with the orbital speed about the bearing axis,
  // so Euler's equations are written with the absolute angular velocity
  //   W = w + thetadot a,  a = the bearing axis in element axes,
  // and the relative angular acceleration follows from
  //   dW/dt = dw/dt + thetaddot a - thetadot (w x a).
  for (int i = 1; i <= nre; ++i) {
    const int k = statevec::element(i);
    for (int j = 1; j <= 3; ++j) {
      y(k + j) = x(k + 3 + j);
      y(k + 6 + j) = x(k + 9 + j);
    }
    const double m = brggeom.remass(i);
    const double r = v.remc(2, i), rd = v.revel(2, i), thd = v.revel(3, i);
    double g[3];
    m3::mv(v.inerttoiaz.at(1, 1, i), work.gacc.data(), g);
    y(k + 4) = work.kredof(1, i) != 0 ? 0.0
                                      : g[0] + (work.reforce(1, i) + solutions.remff(1, i)) / m;
    y(k + 5) = work.kredof(2, i) != 0
                   ? 0.0
                   : g[2] + (work.reforce(2, i) + solutions.remff(2, i)) / m + r * thd * thd;
    y(k + 6) = work.kredof(3, i) != 0
                   ? 0.0
                   : ((solutions.remff(3, i) - work.reforce(3, i)) / m - g[1] - 2.0 * rd * thd) / r;
    const double thdd = y(k + 6);

    const double* mi = brggeom.remi.at(1, i);
    const double* w = v.reangvel.at(1, i);
    const double* p = v.inerttore.at(1, 1, i);  // column 1 of P = bearing axis in element axes
    double ax[3];
    // inerttore = P R1(theta) and R1 keeps the axis, so its first column is P's first column.
    ax[0] = p[0];
    ax[1] = p[1];
    ax[2] = p[2];
    double wa[3] = {w[0] + thd * ax[0], w[1] + thd * ax[1], w[2] + thd * ax[2]};
    double gy[3];
    gyro(mi, wa, gy);
    const double wxa[3] = {w[1] * ax[2] - w[2] * ax[1], w[2] * ax[0] - w[0] * ax[2],
                           w[0] * ax[1] - w[1] * ax[0]};
    double alpha[3] = {0.0, 0.0, 0.0};
    for (int c = 1; c <= 3; ++c) {
      if (work.kredof(3 + c, i) != 0) continue;
      alpha[c - 1] = (gy[c - 1] + work.remoment(c, i)) / mi[c - 1] - thdd * ax[c - 1] +
                     thd * wxa[c - 1];
    }
    angacctorate(alpha, w, i, k);
    for (int c = 1; c <= 3; ++c) y(k + 9 + c) = alpha[c - 1];
  }

  // Cage segments in Cartesian coordinates of the bearing frame.
  for (int s = 1; s <= brggeom.ncseg; ++s) {
    const int k = statevec::cage(s);
    for (int j = 1; j <= 3; ++j) {
      y(k + j) = x(k + 3 + j);
      y(k + 6 + j) = x(k + 9 + j);
    }
    const double* mi = brggeom.cagemi.at(1, s);
    const double* w = v.cageangvel.at(1, s);
    double gy[3], alpha[3];
    gyro(mi, w, gy);
    for (int c = 1; c <= 3; ++c) {
      if (subx.kcagedof(3 + c, s) == 0) {
        alpha[c - 1] = (gy[c - 1] + solutions.cagemoment(c, s)) / mi[c - 1];
        subx.cageangacc(c, s) = alpha[c - 1];
      } else {
        alpha[c - 1] = subx.cageangacc(c, s);
      }
    }
    angacctorate(alpha, w, nre + s, k);
    for (int c = 1; c <= 3; ++c) y(k + 9 + c) = alpha[c - 1];
    for (int c = 1; c <= 3; ++c) {
      if (subx.kcagedof(c, s) == 0)
        subx.cageacc(c, s) = solutions.cageforce(c, s) / brggeom.cagemass(s) + work.gacc(c);
      y(k + 3 + c) = subx.cageacc(c, s);
    }
  }

  // Races: integrated, held or prescribed components; a prescribed motion computes back the
  // external load it needs.
  for (int rk = 1; rk <= 2; ++rk) {
    const int k = statevec::race(rk);
    for (int j = 1; j <= 3; ++j) {
      y(k + j) = x(k + 3 + j);
      y(k + 6 + j) = x(k + 9 + j);
    }
    const double mass = brggeom.racemass(rk);
    for (int c = 1; c <= 3; ++c) {
      if (subx.kracedof(c, rk) != 0) continue;
      if (work.kfdi(3 * (rk - 1) + c) == 0) {
        subx.raceacc(c, rk) = work.gacc(c) +
                              (solutions.raceforce(c, rk) + solutions.raceappforce(c, rk)) / mass;
      } else {
        solutions.raceappforce(c, rk) = mass * (subx.raceacc(c, rk) - work.gacc(c)) -
                                        solutions.raceforce(c, rk);
      }
      y(k + 3 + c) = subx.raceacc(c, rk);
    }
    const double* mi = brggeom.racemi.at(1, rk);
    const double* w = v.raceangvel.at(1, rk);
    double gy[3], alpha[3] = {0.0, 0.0, 0.0};
    gyro(mi, w, gy);
    for (int c = 1; c <= 3; ++c) {
      if (subx.kracedof(3 + c, rk) != 0) continue;
      if (work.kmdi(3 * (rk - 1) + c) == 0) {
        alpha[c - 1] = (gy[c - 1] + solutions.racemoment(c, rk) + solutions.raceappmoment(c, rk)) /
                       mi[c - 1];
        subx.raceangacc(c, rk) = alpha[c - 1];
      } else {
        alpha[c - 1] = subx.raceangacc(c, rk);
        solutions.raceappmoment(c, rk) = mi[c - 1] * alpha[c - 1] - gy[c - 1] -
                                         solutions.racemoment(c, rk);
      }
    }
    angacctorate(alpha, w, nre + brggeom.ncseg + rk, k);
    for (int c = 1; c <= 3; ++c) y(k + 9 + c) = alpha[c - 1];
  }
}

}  // namespace kelb1
