// Initial state vector: element, cage and race blocks of position, velocity, Euler angles and
// their rates from the quasi-static solution, with the input cage spin and whirl and the
// imposed race motions of a rotating load or an external vibration.
#include "initial/state_vector.h"

#include <cmath>

#include "services/mat3.h"
#include "services/transformations.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/state_layout.h"
#include "state/subx.h"
#include "state/vecmats.h"

namespace kela6 {
namespace {

// Of two candidate angles the one nearer the previous value; on a tie the second.
inline double nearer(double a, double b, double prev) {
  return std::fabs(a - prev) < std::fabs(b - prev) ? a : b;
}

// Euler-angle rates x(k+10..k+12) of body angular velocity w (body axes) at the angles
// x(k+8), x(k+9); rates of the second and third angle at round-off level are zero.
void eulerrates(int k, const double* w) {
  auto& x = genvecs.x;
  const double c2 = std::cos(x(k + 8)), s2 = std::sin(x(k + 8));
  const double c3 = std::cos(x(k + 9)), s3 = std::sin(x(k + 9));
  const double p = (w[0] * c3 - w[1] * s3) / c2;
  double d2 = w[0] * s3 + w[1] * c3;
  double d3 = w[2] - s2 * p;
  if (std::fabs(d2) <= constants.tolr(1)) d2 = 0.0;
  if (std::fabs(d3) <= constants.tolr(1)) d3 = 0.0;
  x(k + 10) = p;
  x(k + 11) = d2;
  x(k + 12) = d3;
}

// Mass centre c - T^T off of a body with geometric centre c, frame T and mass-centre offset off.
inline void masscentre(const double* c, const double* t, const double* off, double* m) {
  double d[3];
  m3::mtv(t, off, d);
  for (int n = 0; n < 3; ++n) m[n] = c[n] - d[n];
}

// Direction angle of the inner race centre from the outer one.
double offsetangle(double& e) {
  const auto& v = vecmats;
  const double dy = v.racegc(2, 2) - v.racegc(2, 1), dz = v.racegc(3, 2) - v.racegc(3, 1);
  e = std::sqrt(dy * dy + dz * dz);
  return kelb3(dy, dz);
}

}  // namespace

void transang(const double* t, double& t1, double& t2, double& t3) {
  const double t31 = m3::el(t, 3, 1), t33 = m3::el(t, 3, 3), t11 = m3::el(t, 1, 1);
  const double c = std::sqrt(std::fabs(1.0 - t31 * t31));
  t2 = nearer(kelb3(-t31, c), kelb3(-t31, -c), t2);
  const double ct2 = std::cos(t2);
  const double gg = t33 / ct2, gs = std::sqrt(std::fabs(1.0 - gg * gg));
  t1 = nearer(kelb3(-gs, gg), kelb3(gs, gg), t1);
  const double o = t11 / ct2, os = std::sqrt(std::fabs(1.0 - o * o));
  t3 = nearer(kelb3(-os, o), kelb3(os, o), t3);
}

void racemotion() {
  auto& o = opcond;
  const auto& v = vecmats;
  double e = 0.0;
  const double phi = offsetangle(e);
  for (int k = 1; k <= 2; ++k) {
    o.orbrad(k) = o.rotloadfrac(k) * e;
    o.statpos(1, k) = v.racegc(1, k);
    o.statpos(2, k) = v.racegc(2, k) + o.orbrad(k) * std::sin(phi);
    o.statpos(3, k) = v.racegc(3, k) - o.orbrad(k) * std::cos(phi);
    if (options.kvarload == 2) {
      const double f = o.racevibfreq(k);
      for (int c = 1; c <= 3; ++c) o.raceaccamp(c, k) = -f * f * o.racevibamp(c, k);
    }
  }
}

void kela6() {
  auto& x = genvecs.x;
  auto& v = vecmats;
  auto& o = opcond;
  const auto& g = brggeom;
  double t[9], tp[9];

  // Rolling elements.
  double xsum = 0.0, wsum = 0.0;
  for (int i = 1; i <= g.nre; ++i) {
    const int k = statevec::element(i);
    x(k + 7) = x(k + 8) = x(k + 9) = 0.0;
    if (options.kreip == 0) {
      m3::copy(v.inerttore.at(1, 1, i), t);
    } else {
      m3::mul(g.regeotoprin.at(1, 1, i), v.inerttore.at(1, 1, i), t);
      transang(t, x(k + 7), x(k + 8), x(k + 9));
    }
    const double r = v.regc(2, i), th = v.regc(3, i);
    const double c[3] = {v.regc(1, i), -r * std::sin(th), r * std::cos(th)};
    double m[3];
    masscentre(c, t, g.regeocen.at(1, i), m);
    x(k + 1) = m[0];
    x(k + 2) = std::sqrt(m[1] * m[1] + m[2] * m[2]);
    x(k + 3) = kelb3(m[1], m[2]);
    x(k + 4) = x(k + 5) = 0.0;
    double w[3];
    m3::mv(g.regeotoprin.at(1, 1, i), v.reangvel.at(1, i), w);
    eulerrates(k, w);
    xsum += v.regc(1, i);
    wsum += x(k + 6);
  }
  const double xmean = xsum / g.nre, wmean = wsum / g.nre;

  // Cage segments: centred on their guiding races, spinning and whirling at the input
  // fractions of the mean orbital speed.
  for (int s = 1; s <= g.ncseg; ++s) {
    const int k = statevec::cage(s);
    v.cagegc(1, s) = g.rerad(1) * g.retantaper(1) * std::cos(g.reax) + xmean + o.cagegcpos(1, s);
    const int g1 = g.icageguide(1, s), g2 = g.icageguide(2, s);
    for (int c = 2; c <= 3; ++c) {
      double base = 0.0;
      if (g1 >= 1 && g2 >= 1)
        base = 0.5 * (v.racegc(c, g1) + v.racegc(c, g2));
      else if (g1 >= 1)
        base = v.racegc(c, g1);
      else if (g2 >= 1)
        base = v.racegc(c, g2);
      v.cagegc(c, s) = o.cagegcpos(c, s) + base;
    }
    for (int c = 1; c <= 3; ++c) x(k + 6 + c) = o.cageangpos(c, s);
    kelb2(x(k + 7), x(k + 8), x(k + 9), t);
    m3::copy(t, v.inerttocage.at(1, 1, s));
    if (options.kcageip != 0) {
      m3::mul(g.cagegeotoprin.at(1, 1, s), v.inerttocage.at(1, 1, s), t);
      transang(t, x(k + 7), x(k + 8), x(k + 9));
    }
    double m[3];
    masscentre(v.cagegc.at(1, s), t, g.cagegeocen.at(1, s), m);
    for (int c = 1; c <= 3; ++c) x(k + c) = m[c - 1];
    const double spin = o.avratio * wmean;
    v.cageangvel(1, s) = spin;
    const double w[3] = {spin, 0.0, 0.0};
    eulerrates(k, w);
    const double whirl = o.wvratio * wmean;
    x(k + 4) = 0.0;
    x(k + 5) = -whirl * x(k + 3);
    x(k + 6) = whirl * x(k + 2);
    o.cageinitwhirl = whirl * whirl;
  }

  // Races.
  racemotion();
  double e = 0.0;
  const double phi = offsetangle(e);
  for (int r = 1; r <= 2; ++r) {
    const int k = statevec::race(r);
    x(k + 7) = x(k + 8) = x(k + 9) = 0.0;
    m3::copy(v.inerttorace.at(1, 1, r), t);
    if (options.kraceip(r) != 0) {
      m3::mul(g.racegeotoprin.at(1, 1, r), v.inerttorace.at(1, 1, r), tp);
      m3::copy(tp, t);
      transang(t, x(k + 7), x(k + 8), x(k + 9));
    }
    double m[3];
    masscentre(v.racegc.at(1, r), t, g.racegeocen.at(1, r), m);
    for (int c = 1; c <= 3; ++c) x(k + c) = m[c - 1];
    x(k + 4) = x(k + 5) = x(k + 6) = 0.0;
    if (options.kvarload == 1) {
      const double b = o.orbrad(r) * o.rotloadrpm(r);
      x(k + 5) = -b * std::cos(phi);
      x(k + 6) = -b * std::sin(phi);
    } else if (options.kvarload == 2) {
      for (int c = 1; c <= 3; ++c) x(k + 3 + c) = o.racevibfreq(r) * o.racevibamp(c, r);
    }
    if (subx.jcm(1) > 0) {
      for (int c = 1; c <= 3; ++c) x(k + 3 + c) = subx.raceinitvel(c, r);
      for (int rr = 1; rr <= 2; ++rr)
        for (int c = 1; c <= 3; ++c) v.raceangvel(c, rr) = subx.raceinitangvel(c, rr);
    }
    eulerrates(k, v.raceangvel.at(1, r));
  }
}

}  // namespace kela6
