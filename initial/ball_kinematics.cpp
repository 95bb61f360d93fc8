// Rolling-element kinematics of the quasi-static solution: orbital speed and angular velocity
// from the rolling conditions at two race contacts, with the ball attitude by race control, by
// input, or by the least friction power of the two contacts over a grid of rolling points.
#include "initial/ball_kinematics.h"

#include <cmath>

#include "initial/quasi_static.h"
#include "lubrication/lubrication.h"
#include "services/error_report.h"
#include "services/numerics.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/revecs.h"
#include "state/setupa4.h"
#include "state/setupa5.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/vecmats.h"

namespace kela5 {
namespace {

constexpr double big = 1.0e30;           // start of every running minimum
constexpr double xcontrol = 0.34729636;  // rolling point of the controlling race, fraction of a

// Arguments of the current call and the rolling points (x_k, z_k) of the two contacts.
struct Call {
  const double* xc = nullptr;
  const double* rad = nullptr;
  const double* cb = nullptr;
  const double* cr = nullptr;
  const kel::FArray<double, 2, 4>* ca = nullptr;
  const kel::FArray<double, 2, 4>* sa = nullptr;
  const double* omr = nullptr;
  double* omb = nullptr;
  double* orb = nullptr;
  double xp[2] = {0.0, 0.0};
  double zp[2] = {0.0, 0.0};
  int nevals = 0;
};
Call g;

// Scratch results of the traction routine, discarded by the search.
kel::FArray<double, 3> sbfor, sbmom;
kel::FArray<double, 3, 2> srfor, srmom;

inline bool failed() { return errors.ierind != 0; }

// Rolling point k (0 outer, 1 inner) at grid position c of its contact.
inline void gridpoint(int k, double xoa) {
  g.xp[k] = g.xc[k] * xoa;
  g.zp[k] = kelc9(g.xp[k], g.rad[k]);
}

// Coefficients of the rolling condition P w_x + Q w_z + G w_c = R of contact k at its point.
void rolling(int k, double& p, double& q, double& gk, double& r) {
  const double s = (*g.sa)(1, k + 1), c = (*g.ca)(1, k + 1);
  const double s2 = (*g.sa)(2, k + 1), c2 = (*g.ca)(2, k + 1);
  const double* cb = g.cb + 3 * k;
  const double* cr = g.cr + 3 * k;
  const double* om = g.omr + 3 * k;
  const double u = g.xp[k] + cb[0], w = g.zp[k] + cb[2];
  const double uu = g.xp[k] + cr[0], ww = g.zp[k] + cr[2];
  p = s * c2 * u - c * w;
  q = c * c2 * u + s * w;
  gk = s * c2 * uu - c * ww;
  r = gk * om[0] - s2 * uu * om[1] + (c * c2 * uu + s * ww) * om[2];
}

inline double det3(const double* m) {  // rows of three
  return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
         m[2] * (m[3] * m[7] - m[4] * m[6]);
}

// Kinematic equations at the current rolling points: attitude beta given (mode >= 3), or the
// controlling race m = mode rolling without spin. A singular system leaves the element at rest.
void angularvelocities(int mode, double beta) {
  double p[2], q[2], gg[2], r[2];
  rolling(0, p[0], q[0], gg[0], r[0]);
  rolling(1, p[1], q[1], gg[1], r[1]);
  double* om = g.omb;
  double& orb = *g.orb;
  const double cb = std::cos(beta), sb = std::sin(beta);
  if (orb != 0.0) {
    const double ob = (r[0] - gg[0] * orb) / (p[0] * cb + q[0] * sb);
    om[0] = ob * cb;
    om[1] = 0.0;
    om[2] = ob * sb;
    return;
  }
  om[0] = om[1] = om[2] = 0.0;
  if (mode >= 3) {
    const double a1 = p[0] * cb + q[0] * sb, a2 = p[1] * cb + q[1] * sb;
    const double d = a1 * gg[1] - gg[0] * a2;
    if (d == 0.0) return;
    const double ob = (r[0] * gg[1] - gg[0] * r[1]) / d;
    orb = (a1 * r[1] - r[0] * a2) / d;
    om[0] = ob * cb;
    om[2] = ob * sb;
    return;
  }
  const int m = mode;
  const double s = (*g.sa)(1, m), c = (*g.ca)(1, m), s2 = (*g.sa)(2, m), c2 = (*g.ca)(2, m);
  const double* omm = g.omr + 3 * (m - 1);
  const double a[9] = {p[0], q[0], gg[0], p[1], q[1], gg[1], c2 * s, c2 * c, c2 * s};
  const double b[3] = {r[0], r[1], c2 * (s * omm[0] + c * omm[2]) - s2 * omm[1]};
  const double d = det3(a);
  if (d == 0.0) return;
  double t[9];
  double sol[3];
  for (int col = 0; col < 3; ++col) {
    for (int n = 0; n < 9; ++n) t[n] = a[n];
    for (int row = 0; row < 3; ++row) t[3 * row + col] = b[row];
    sol[col] = det3(t) / d;
  }
  om[0] = sol[0];
  om[2] = sol[1];
  orb = sol[2];
}

// Heat generation of the kinematics of attitude beta at the current rolling points.
double trial(double beta) {
  g.omb[0] = g.omb[1] = g.omb[2] = 0.0;
  *g.orb = 0.0;
  angularvelocities(3, beta);
  return heatgeneration(g.omb, *g.orb);
}

// Vertex of the parabola through (b1, h1), (b2, h2), (b3, h3); false when D is 0 or the vertex
// lies beyond 1 in magnitude.
bool vertex(double b1, double b2, double b3, double h1, double h2, double h3, double& v) {
  const double d = (h3 - h2) * (b1 - b2) - (h1 - h2) * (b3 - b2);
  if (d == 0.0) return false;
  v = -0.5 * ((h1 - h2) * (b3 * b3 - b2 * b2) - (h3 - h2) * (b1 * b1 - b2 * b2)) / d;
  return std::fabs(v) < 1.0;
}

inline int windowlo(int m) { return m != 0 ? std::max(m - 3, 1) : 1; }
inline int windowhi(int m) { return m != 0 ? std::min(m + 3, 39) : 39; }
inline int inner(int m) { return m == 1 ? 2 : (m == 39 ? 38 : m); }

// The optimum m of a window must have both grid neighbours evaluated before the parabola
// through them is taken: a neighbour outside the window is evaluated, and while one is lower
// the optimum walks to it. eval(j) evaluates grid point j once and updates m and hmin.
template <class Eval>
void bracket(int& m, const bool* done, Eval eval) {
  for (;;) {
    m = inner(m);
    const int before = m;
    if (!done[m - 2]) eval(m - 1);
    if (!done[m]) eval(m + 1);
    if (m == before) return;
  }
}

// Race-2 rolling point for race-1 grid position c (the race-1 point is set): the window
// around the current race-2 optimum, then the parabola over its neighbours into xgms(c).
void race2search(int c, double beta) {
  auto& a5 = setupa5;
  bool done[39] = {};
  double hmin = big;
  auto eval = [&](int j) {
    if (failed()) return;
    gridpoint(1, a5.xoa(j));
    const double h = trial(beta);
    done[j - 1] = true;
    a5.hg2s(j, c) = h;
    if (h < hmin) {
      hmin = h;
      a5.jgridmin = j;
    }
  };
  const int lo = windowlo(a5.jgridmin), hi = windowhi(a5.jgridmin);
  for (int j = lo; j <= hi; ++j) eval(j);
  if (failed()) return;
  if (a5.jgridmin == 0) a5.jgridmin = lo;  // no finite value seen
  bracket(a5.jgridmin, done, eval);
  const int m = a5.jgridmin;
  double v = 0.0;
  a5.xgms(c) = vertex(a5.xoa(m - 1), a5.xoa(m), a5.xoa(m + 1), a5.hg2s(m - 1, c), a5.hg2s(m, c),
                      a5.hg2s(m + 1, c), v)
                   ? v
                   : a5.xoa(m);
}

// Rolling-point search at attitude beta: the heat generation of its best pair of rolling
// points; the kinematics of that pair are left in omb and orb.
double contactheatgen(double beta) {
  auto& a5 = setupa5;
  a5.hg1s.fill(0.0);
  a5.hg2s.fill(0.0);
  a5.xgms.fill(0.0);
  bool done[39] = {};
  double hmin = big;
  auto eval = [&](int c) {
    if (failed()) return;
    gridpoint(0, a5.xoa(c));
    race2search(c, beta);
    if (failed()) return;
    gridpoint(1, a5.xgms(c));
    const double h = trial(beta);
    done[c - 1] = true;
    a5.hg1s(c) = h;
    if (h < hmin) {
      hmin = h;
      a5.igridmin = c;
    }
  };
  const int lo = windowlo(a5.igridmin), hi = windowhi(a5.igridmin);
  for (int c = lo; c <= hi; ++c) eval(c);
  if (failed()) return 0.0;
  if (a5.igridmin == 0) a5.igridmin = lo;
  bracket(a5.igridmin, done, eval);
  if (failed()) return 0.0;
  const int m = a5.igridmin;
  const double x1 = a5.xoa(m - 1), x2 = a5.xoa(m), x3 = a5.xoa(m + 1);
  double v = 0.0;
  a5.xgmin(1) = vertex(x1, x2, x3, a5.hg1s(m - 1), a5.hg1s(m), a5.hg1s(m + 1), v) ? v : x2;
  // Race-2 optimum at the race-1 optimum: quadratic through the three grid points, linear
  // when their slopes agree.
  const double y1 = a5.xgms(m - 1), y2 = a5.xgms(m), y3 = a5.xgms(m + 1);
  const double s1 = (y2 - y1) / (x2 - x1), s2 = (y3 - y2) / (x3 - x2);
  const double x = a5.xgmin(1);
  a5.xgmin(2) = std::fabs(s2 - s1) > 1.0e-6
                    ? y1 + s1 * (x - x1) + (s2 - s1) / (x3 - x1) * (x - x1) * (x - x2)
                    : y2 + s2 * (x - x2);
  gridpoint(0, a5.xgmin(1));
  gridpoint(1, a5.xgmin(2));
  return trial(beta);
}

// Attitude between the three attitudes b(0..2) with heats h(0..2) where the parabola through
// them has its minimum; the middle attitude when the parabola has no minimum among them. The
// attitudes lie near pi, so the vertex is taken where it lies, not by its size.
double leastheatattitude(const double* b, const double* h) {
  const double s1 = (h[1] - h[0]) / (b[1] - b[0]), s2 = (h[2] - h[1]) / (b[2] - b[1]);
  const double curvature = (s2 - s1) / (b[2] - b[0]);
  if (!(curvature > 0.0)) return b[1];
  const double v = 0.5 * (b[0] + b[1]) - s1 / (2.0 * curvature);
  return (v - b[0]) * (v - b[2]) <= 0.0 ? v : b[1];
}

// Attitude of least heat generation: a row of attitudes until the heat first rises, the
// parabola through the last three; without a rise the best attitude seen, with a warning.
void attitudesearch(double& beta, double alpha1) {
  auto& a5 = setupa5;
  auto& s = solutions;
  const int i = revecs.ire;
  const double h = 3.0 * alpha1 / 20.0;
  int n = 21;
  double start = constants.pi - 1.5 * alpha1;
  if (s.betaminenergy(i) > 0.0) {
    n = 5;
    start = s.betaminenergy(i) - 2.0 * h;
  }
  double ab[21], hg[21];
  double hmin = big, bmin = start;
  bool found = false;
  for (int j = 1; j <= n; ++j) {
    ab[j - 1] = start + (j - 1) * h;
    a5.igridmin = a5.mingrid(j, i, 1);
    a5.jgridmin = a5.mingrid(j, i, 2);
    hg[j - 1] = contactheatgen(ab[j - 1]);
    if (failed()) return;
    a5.mingrid(j, i, 1) = a5.igridmin;
    a5.mingrid(j, i, 2) = a5.jgridmin;
    if (hmin >= hg[j - 1]) {
      hmin = hg[j - 1];
      bmin = ab[j - 1];
    }
    if (j >= 3 && hg[j - 1] > hg[j - 2]) {
      beta = leastheatattitude(ab + j - 3, hg + j - 3);
      found = true;
      break;
    }
  }
  if (!found) {
    a5.iwarn = 1;
    beta = bmin;
  }
  s.betaminenergy(i) = beta;
  contactheatgen(beta);
}

// Spin-to-roll ratio of contact k (0, 1).
double spintoroll(int k) {
  const double s = (*g.sa)(1, k + 1), c = (*g.ca)(1, k + 1);
  const double* om = g.omb;
  const double rel = g.omr[3 * k] - *g.orb;
  const double den = rel * c - (om[0] * c - om[2] * s);
  if (den == 0.0) return 0.0;
  return (rel * s - (om[0] * s + om[2] * c)) / den;
}

}  // namespace

int evaluations() { return g.nevals; }

double heatgeneration(const double* omb, double orb) {
  auto& v = vecmats;
  const int i = revecs.ire;
  v.revel(1, i) = 0.0;
  v.revel(2, i) = 0.0;
  v.revel(3, i) = orb;
  v.reangveli(1, i) = omb[0];
  v.reangveli(2, i) = 0.0;
  v.reangveli(3, i) = omb[2];
  keld1(sbfor, sbmom, srfor, srmom);
  ++g.nevals;
  return solutions.resv(1, i) + solutions.resv(2, i);
}

void kela5(int& mode, double& beta, const double* xc, const double* rad, const double* cb,
           const double* cr, const kel::FArray<double, 2, 4>& ca,
           const kel::FArray<double, 2, 4>& sa, const double* omr, double* omb, double& orb,
           double* sr) {
  auto& a5 = setupa5;
  const int i = revecs.ire;
  g.xc = xc;
  g.rad = rad;
  g.cb = cb;
  g.cr = cr;
  g.ca = &ca;
  g.sa = &sa;
  g.omr = omr;
  g.omb = omb;
  g.orb = &orb;
  g.nevals = 0;
  const double alpha1 = solutions.conang(1, 1, i);
  if (mode == 0 && std::fabs(alpha1) <= constants.tolr(2)) {
    mode = 3;
    beta = constants.pi;
  }
  g.xp[0] = g.xp[1] = g.zp[0] = g.zp[1] = 0.0;
  a5.iwarn = 0;
  omb[0] = omb[1] = omb[2] = 0.0;
  switch (mode) {
    case 0:
      mode = 3;
      attitudesearch(beta, alpha1);
      mode = 0;
      break;
    case 3:
      a5.igridmin = a5.mingrid(1, i, 1);
      a5.jgridmin = a5.mingrid(1, i, 2);
      solutions.betaminenergy(i) = beta;
      contactheatgen(beta);
      a5.mingrid(1, i, 1) = a5.igridmin;
      a5.mingrid(1, i, 2) = a5.jgridmin;
      break;
    case 1:
    case 2: {
      const int m = mode - 1;
      g.xp[m] = xcontrol * xc[m];
      g.zp[m] = kelc9(g.xp[m], rad[m]);
      orb = 0.0;
      angularvelocities(mode, beta);
      break;
    }
    default:
      angularvelocities(mode, beta);
      break;
  }
  if (failed()) return;
  sr[0] = spintoroll(0);
  sr[1] = spintoroll(1);
}

}  // namespace kela5

namespace kela4 {
namespace {

void invalidmodel(int kangvel) {
  auto& e = raiseerror(errorcodes::kinitangvel, 0, 1, 3);
  e.imess(1) = "Execution terminating in Kela4.";
  e.imess(2) = "Invalid initial angular velocity option";
  e.imess(3) = "kAngVel, on Input Record 3.3";
  e.iname = "Input value is:";
  e.numi = 1;
  e.iarray(1) = kangvel;
}

void badelliptic(int ier, double arg) {
  auto& e = raiseerror(errorcodes::kargelpint, ier, 1, 3);
  e.imess(1) = "Execution terminating in Kela4.";
  e.imess(2) = "Invalid argument encountered for";
  e.imess(3) = "elliptical integral function.";
  e.rname = "Argument value is:";
  e.numr = 1;
  e.rarray(1) = arg;
}

// Race-control decision: the inner race controls when the spin resistance Q a E of its contact
// times the cosine of the angle between the two contact normals reaches the outer contact's.
bool innercontrols(int i, bool& ok) {
  const auto& s = solutions;
  double p[2];
  ok = true;
  for (int k = 1; k <= 2; ++k) {
    const double a = s.conwidtha(k, i), b = s.conwidthb(k, i);
    if (!(a > 0.0)) {
      p[k - 1] = 0.0;
      continue;
    }
    const double e = std::sqrt(1.0 - (b / a) * (b / a));
    double ek = 0.0, ee = 0.0;
    int ier = 0;
    kelg7(e, ek, ee, ier);
    if (ier != 0) {
      badelliptic(ier, e);
      ok = false;
      return false;
    }
    p[k - 1] = ee * s.conload(k, i) * a;
  }
  const double a1 = s.conang(1, 1, i), a2 = s.conang(2, 1, i);
  return std::cos(a2 - constants.pi - a1) >= p[0] / p[1];
}

}  // namespace

void angvelocities() {
  auto& v = vecmats;
  auto& s = solutions;
  auto& a4 = setupa4;
  const auto& gm = brggeom;
  const int i = revecs.ire;
  const int b = statevec::element(i);
  const double st = std::sin(v.regc(3, i)), ct = std::cos(v.regc(3, i));
  double fref = 0.0, wk = 0.0;
  elementreference(fref, wk);
  const double sgn = wk < 0.0 ? -1.0 : 1.0;

  double omr[6];
  for (int k = 1; k <= 2; ++k) {
    const double wx = v.raceangvel(1, k), wy = v.raceangvel(2, k), wz = v.raceangvel(3, k);
    omr[3 * (k - 1)] = wx;
    omr[3 * (k - 1) + 1] = wy * ct + wz * st;
    omr[3 * (k - 1) + 2] = -wy * st + wz * ct;
  }
  auto dot = [&](int k) {
    return omr[k] * omr[k] + omr[k + 1] * omr[k + 1] + omr[k + 2] * omr[k + 2];
  };
  if (dot(0) == 0.0 && dot(3) == 0.0) {
    for (int c = 1; c <= 3; ++c) v.reangvel(c, i) = v.reangveli(c, i) = 0.0;
    v.revel(3, i) = 0.0;
    genvecs.x(b + 6) = 0.0;
    s.spintoroll(1, i) = s.spintoroll(2, i) = 0.0;
    s.gridminenergy(1, i) = setupa5.xgmin(1);
    s.gridminenergy(2, i) = setupa5.xgmin(2);
    return;
  }
  double xc[2], rad[2], cb[6], cr[6];
  for (int k = 1; k <= 2; ++k) {
    xc[k - 1] = s.conwidtha(k, i);
    const double rk = gm.racecurrad(k), r = gm.recrn(i);
    rad[k - 1] = 2.0 * rk * r / (rk + r);
    for (int c = 1; c <= 3; ++c) {
      cb[3 * (k - 1) + c - 1] = v.cbs(c, k, i);
      cr[3 * (k - 1) + c - 1] = v.crs(c, k, i);
    }
  }
  const double beta0 = constants.pi - gm.reax - opcond.remis(1, i);
  double orb = 0.0, beta = 0.0;
  int mode = 0;
  const bool ball = gm.kbrg == 1;
  if (xc[1] == 0.0) {
    mode = ball ? 3 : 4;
    beta = beta0;
    orb = sgn * std::sqrt(fref / (gm.remass(i) * v.regc(2, i)));
  } else if (!ball) {
    mode = 4;
    beta = beta0;
  } else if (a4.kangvel == 0) {
    mode = 0;
  } else if (a4.kangvel == 1) {
    bool ok = true;
    mode = innercontrols(i, ok) ? 2 : 1;
    if (!ok) return;
    beta = 0.0;
  } else if (a4.kangvel == 2) {
    mode = 3;
    beta = opcond.angvelorient;
  } else {
    invalidmodel(a4.kangvel);
    return;
  }
  double om[3] = {0.0, 0.0, 0.0}, sr[2] = {0.0, 0.0};
  kela5::kela5(mode, beta, xc, rad, cb, cr, a4.ca, a4.sa, omr, om, orb, sr);
  if (errors.ierind != 0) return;

  s.spintoroll(1, i) = sr[0];
  s.spintoroll(2, i) = sr[1];
  genvecs.x(b + 6) = orb;
  v.revel(3, i) = orb;
  v.reangveli(1, i) = om[0];
  v.reangveli(2, i) = 0.0;
  v.reangveli(3, i) = om[2];
  if (ball) {
    opcond.remis(1, i) = om[0] != 0.0 ? -std::atan(om[2] / om[0]) : 0.0;
    retransformations(i);
    v.reangvel(1, i) = -std::sqrt(om[0] * om[0] + om[2] * om[2]);
    v.reangvel(2, i) = 0.0;
    v.reangvel(3, i) = 0.0;
  } else {
    const double psi = gm.reax + opcond.remis(1, i);
    v.reangvel(1, i) = om[0] * std::cos(psi) - om[2] * std::sin(psi);
    v.reangvel(2, i) = 0.0;
    v.reangvel(3, i) = om[2] * std::cos(psi) + om[0] * std::sin(psi);
  }
  s.gridminenergy(1, i) = setupa5.xgmin(1);
  s.gridminenergy(2, i) = setupa5.xgmin(2);
}

}  // namespace kela4
