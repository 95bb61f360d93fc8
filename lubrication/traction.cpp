// Traction over the rolling element/race contacts of one element: slip over each loaded
// contact, the traction law point by point, and the resulting forces and moments.
#include <algorithm>
#include <cmath>
#include <utility>

#include "lubrication/lubrication.h"
#include "lubrication/rheology.h"
#include "lubrication/traction_curves.h"
#include "services/error_report.h"
#include "services/mat3.h"
#include "services/numerics.h"
#include "services/root_finder.h"
#include "services/user_routines.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/opcond.h"
#include "state/revecs.h"
#include "state/setupb1.h"
#include "state/setupd1.h"
#include "state/solutions.h"
#include "state/tracprop.h"
#include "state/vecmats.h"

namespace {

// Integration points of a point contact: the slip segments between the zero-slip points (at
// most three, cut by two roots) take the 4-point Gauss-Legendre rule each (two abscissae, on
// both sides of the segment's middle).
constexpr int maxSegments = 3;
constexpr int maxPoints = maxSegments * 4;

// The contact in progress: its law, dimensional values, maxima and sums.
struct Contact {
  int i = 0, k = 0;
  int law = 0;                   // traction law of this contact (0 after a fall-back to the curve)
  double a = 0, b = 0;           // semi-axes (input units)
  double temp = 0;               // race temperature (absolute)
  double pmax = 0;               // peak pressure (input units)
  kel::FArray<double, 5> curve;  // coefficient curve of the race slot
  double smax = 0, mumax = 0, facmax = 1, pvmax = 0;  // maxima over the points
  double pvx = 0, pvy = 0;                            // position of the largest pressure x slip
  double hf = 0, phi = 0;                             // film and thermal factor of this call
  double flash = 0;  // dimlessdt / (rock sqrt(uroll)): flash factor of the curve law
};
Contact cc;

// A zero-slip search that hit the root finder's iteration limit, held until the element is
// finished: the lubricant evaluator, called later in the same element, resets parts of the
// error record.
struct PendingRoot {
  bool set = false;
  double lo = 0, hi = 0, x = 0;
  int numi = 0;
  kel::FArray<int, 10> iarray;
};
PendingRoot pending;

// Working values of a line contact: inertial to slice-contact frame X, the race angular
// velocity and element centre velocity relative to the azimuth frame in inertial axes.
double xf[9];
double omin[3], vin[3];
// The parts of the slice frames that are the same for every slice: the rotation to a slice
// turns about the first axis, so the first column of race-to-slice (trc) is that of tac,
// and the first terms of its products with the inertial and element frames are fixed too;
// so is the race centre velocity.
double trc1[3], xf1[9], tbc1[9], vrc[3];
// The velocities in race axes, the same for every slice: a slice takes them through its own
// race-to-slice frame alone (race and element angular velocities, race and element centre
// velocities).
double wrr[3], vrr[3], wer[3], ver[3];

// The centres and velocities of the current contact in its frame, read once: the slip at any
// point of the contact is formed from them alone.
struct SlipFrame {
  double dx1 = 0, dy = 0;   // point offset per unit x along the major axis; across it
  double cb[3], cr[3];      // contact centre from the element and race centres
  double ve[3], we[3];      // element centre velocity and angular velocity
  double vr[3], wr[3];      // race centre velocity and angular velocity
  bool sag = false;         // a point contact whose profile drops away along the major axis
  double rad = 0, inv = 0;  // its relative radius and the inverse
  bool imposed = false;     // the traction-curve mode imposes the rolling slip ...
  double u2 = 0;            // ... this one
};

// A point of the contact: its place from the element and race centres, its slip.
struct SlipPoint {
  double e[3], r[3], u[3];
};

// The frame of the current contact, from setupd1.
void slipframe(SlipFrame& f) {
  const auto& sd = setupd1;
  f.dx1 = sd.ai;
  f.dy = sd.bi * sd.ya;
  for (int c = 0; c < 3; ++c) {
    f.cb[c] = sd.cbc(c + 1);
    f.cr[c] = sd.crc(c + 1);
    f.ve[c] = sd.revelc(c + 1);
    f.we[c] = sd.reangvelc(c + 1);
    f.vr[c] = sd.racevelc(c + 1);
    f.wr[c] = sd.raceangvelc(c + 1);
  }
  f.sag = sd.kcti < 1 && sd.prsurrad != 0.0;
  if (f.sag) {
    // Successive contacts of a race mostly share the radius: it is inverted when it changes.
    static double rad = 0.0, inv = 0.0;
    if (sd.prsurrad != rad) {
      rad = sd.prsurrad;
      inv = 1.0 / rad;
    }
    f.rad = rad;
    f.inv = inv;
  }
  f.imposed = sd.itracout != 0;
  if (f.imposed) f.u2 = std::fabs(sd.ur) * sd.storoll;
}

// Sag of the profile of a sagging frame at offset dx along the major axis (held at the quarter
// point of the profile beyond it, where a trial state may press the bodies).
inline double sagat(const SlipFrame& f, double dx) { return kelc9(dx, f.rad, f.inv); }

// Sine and cosine of the tilt of the profile's tangent plane at offset dx along the major
// axis of a sagging frame, where the profile has sag z: the profile drops away from the
// contact centre and its tangent plane tilts with it (a quarter turn at most).
inline void tilt(const SlipFrame& f, double dx, double z, double& sn, double& cs) {
  const double u = dx * f.inv;
  sn = std::fabs(u) < 1.0 ? u : (u > 0.0 ? 1.0 : -1.0);
  cs = 1.0 + z * f.inv;
}

// Slip (element minus race) at offset dx = dx1 x along the major axis of the frame's contact,
// where the profile has sag z (read only for a sagging frame): 1 along the major axis,
// 2 rolling direction, 3 normal.
inline void slipwith(const SlipFrame& f, double dx, double z, SlipPoint& p) {
  double* e = p.e;
  double* r = p.r;
  e[0] = f.cb[0] + dx;
  e[1] = f.cb[1] + f.dy;
  e[2] = f.cb[2];
  r[0] = f.cr[0] + dx;
  r[1] = f.cr[1] + f.dy;
  r[2] = f.cr[2];
  double sn = 0.0, cs = 1.0;
  if (f.sag) {
    e[2] += z;
    r[2] += z;
    tilt(f, dx, z, sn, cs);
  }
  if (f.imposed) {
    p.u[0] = p.u[2] = 0.0;
    p.u[1] = f.u2;
    return;
  }
  double we[3], wr[3];
  kelg4(f.we, e, we);
  kelg4(f.wr, r, wr);
  double v[3];
  for (int c = 0; c < 3; ++c) v[c] = (f.ve[c] + we[c]) - (f.vr[c] + wr[c]);
  p.u[0] = cs * v[0] - sn * v[2];
  p.u[1] = v[1];
  p.u[2] = sn * v[0] + cs * v[2];
}

// Slip at normalised position x along the major axis.
inline void slipat(const SlipFrame& f, double x, SlipPoint& p) {
  const double dx = f.dx1 * x;
  slipwith(f, dx, f.sag ? sagat(f, dx) : 0.0, p);
}

// The point left behind in setupd1 as the current point.
void storepoint(double x, const SlipPoint& p) {
  auto& sd = setupd1;
  sd.xa = x;
  for (int c = 0; c < 3; ++c) {
    sd.rre(c + 1) = p.e[c];
    sd.rrace(c + 1) = p.r[c];
    sd.us(c + 1) = p.u[c];
  }
}

// The contact's maxima over its points: the largest slip (with its coefficient and
// shear-thinning factor) and the largest pressure x slip speed pv and where it lies (xa).
inline void pointmaxima(double sl, double mu, double fac, double pv, double xa) {
  if (sl > cc.smax) {
    cc.smax = sl;
    cc.mumax = mu;
    cc.facmax = fac;
  }
  if (pv > cc.pvmax && std::fabs(pv - cc.pvmax) / pv > constants.tolr(3)) {
    cc.pvmax = pv;
    cc.pvx = xa;
    cc.pvy = setupd1.ya;
  }
}

// The coefficient-curve law at a point whose coefficient mu the curve gave: its components
// and flash-temperature rise (flashrise() with the factors of the contact taken out of the
// point loop); updates the contact's maxima.
inline void curvetraction(double mu, double us1, double us2, double sl, double p, double bx,
                          double xa, double& tx, double& ty, double& dt) {
  const double v = constants.cvel * sl;
  const double r = mu / sl;
  tx = r * us1;
  ty = r * us2;
  dt = cc.flash * std::fabs(v * mu) * p * std::sqrt(bx);
  pointmaxima(sl, mu, 1.0, p * v, xa);
}

// The film integral's arguments at a point of slip (us1, us2), local pressure p and half
// width bx of the current contact: the integral's x axis is the rolling direction.
inline keld6::Point filmpoint(double us1, double us2, double p, double bx) {
  keld6::Point pt;
  pt.p = p;
  pt.w = bx;
  pt.t0 = cc.temp;
  pt.uroll = setupd1.uroll;
  pt.h = setupd1.h;
  pt.usx = constants.cvel * us2;
  pt.usy = constants.cvel * us1;
  return pt;
}

// The coefficient mu and its components tx (major axis), ty (rolling direction), flash rise
// and film temperature from the film integral at a point of slip speed sl and pressure p;
// updates the contact's maxima.
inline void filmresult(const keld6::Point& pt, double sl, double p, double& mu, double& tx,
                       double& ty, double& dt, double& tf) {
  ty = pt.mux;
  tx = pt.muy;
  dt = pt.dtf;
  tf = pt.tf;
  mu = std::sqrt(tx * tx + ty * ty);
  pointmaxima(sl, mu, pt.f, p * (constants.cvel * sl), setupd1.xa);
}

// Whether the contact's law is a film integral (keld6): a lubricant model other than the
// closed-form thermal Newtonian one.
inline bool filmlaw() { return cc.law > 0 && tracprop.kmtype != 1; }

// The film-integral arguments and results of the points of the contact in progress: each is
// written before it is read, so the buffer is not cleared per contact (31 points of twelve
// values each would be set to zero at every call, under every law).
keld6::Point films[parameters::maxGrid + 1];

// The film integrals at the points pts[idx[0]], ..., pts[idx[n - 1]], two at a time (each
// pair as the two points alone).
void filmintegrals(keld6::Point* pts, const int* idx, int n) {
  for (int j = 0; j + 1 < n; j += 2) keld6::keld6pair(pts[idx[j]], pts[idx[j + 1]]);
  if (n % 2 == 1) keld6::keld6(pts[idx[n - 1]]);
}

// Traction coefficient at one point of slip (us1, us2), slip speed sl (dimensionless), local
// pressure p and half width bx (input units) by the contact's law: mu, its components tx
// (major axis) and ty (rolling direction), the shear-thinning factor, flash-temperature rise
// and film temperature; updates the contact's maxima.
void pointtraction(double us1, double us2, double sl, double p, double bx, double& mu, double& tx,
                   double& ty, double& dt, double& tf) {
  auto& sd = setupd1;
  const auto& cn = constants;
  const auto& tp = tracprop;
  double fac = 1.0;
  double v = cn.cvel * sl;
  dt = 0.0;
  tf = 0.0;
  if (cc.law == 0) {
    mu = keld3(sl, cc.curve);
    curvetraction(mu, us1, us2, sl, p, bx, sd.xa, tx, ty, dt);
    return;
  }
  if (cc.law < 0) {
    int icon = 0;
    double s = sl, u = std::fabs(sd.ur), pm = cc.pmax, a = cc.a, b = cc.b;
    mu = kelx7(icon, s, u, pm, a, b, tf);
    const double r = mu / sl;
    tx = r * us1;
    ty = r * us2;
  } else if (tp.kmtype == 1) {
    keld5(p, bx, cc.temp, sd.uroll, sd.h, v, mu, dt, tf);
    const double r = mu / sl;
    tx = r * us1;
    ty = r * us2;
  } else {
    keld6::Point pt = filmpoint(us1, us2, p, bx);
    keld6::keld6(pt);
    filmresult(pt, sl, p, mu, tx, ty, dt, tf);
    return;
  }
  pointmaxima(sl, mu, fac, p * v, sd.xa);
}

// Factor of the coefficient-curve flash temperature of the current contact: a source at rest,
// or a slot without heat-partition data, has no moving-source rise.
void flashfactor() {
  const double rock = constants.rock(cc.k), u = setupd1.uroll;
  cc.flash = (u > 0.0 && rock > 0.0) ? tracprop.dimlessdt / (rock * std::sqrt(u)) : 0.0;
}

// Film of the contact when a lubricant law is selected: a film thinner than the critical
// film of the race slot, or no film at all (a contact at rest), leaves the contact to the
// coefficient curve.
void film() {
  auto& sd = setupd1;
  if (cc.law <= 0) return;
  if (!(cc.pmax > 0.0)) {
    cc.law = 0;
    return;
  }
  sd.xa = sd.ya = 0.0;
  double x0 = 0.0;
  double s0 = std::fabs(keld2(x0)) * constants.cvel;
  double rx = constants.slen * revecs.radx(cc.k);
  keld8(rx, cc.pmax, cc.a, cc.b, constants.ererace(cc.k), cc.temp, sd.uroll, s0, cc.hf, cc.phi);
  sd.h = cc.hf * cc.phi;
  if (!(sd.h > 0.0) || sd.h < tracprop.reracefilm(cc.k)) cc.law = 0;
}

// The slip is that of the centre plus the relative rotation about the offset of the point:
// (ve + we x (cb + p)) - (vr + wr x (cr + p)) = v0 + (we - wr) x p with p = (dx, 0, z).
struct Affine {
  double v0[3], d[3];
  // The rolling-direction slip at p, and all three components (frame axes).
  double rolling(double dx, double z) const { return v0[1] + (d[2] * dx - d[0] * z); }
  void at(double dx, double z, double& w1, double& w2, double& w3) const {
    w1 = v0[0] + d[1] * z;
    w2 = rolling(dx, z);
    w3 = v0[2] - d[1] * dx;
  }
};

Affine affine(const SlipFrame& f) {
  Affine a;
  double we[3], wr[3];
  kelg4(f.we, f.cb, we);
  kelg4(f.wr, f.cr, wr);
  for (int c = 0; c < 3; ++c) {
    a.v0[c] = (f.ve[c] + we[c]) - (f.vr[c] + wr[c]);
    a.d[c] = f.we[c] - f.wr[c];
  }
  return a;
}

// Rolling-direction slip along the major axis of the current point contact, for the root
// searches: the value the contact's points take, without the points themselves (the
// searches only need the value, and they evaluate it some seventeen times per contact).
struct Line {
  const SlipFrame* f = nullptr;  // the contact's frame
  Affine a;                      // its slip, centre and relative angular velocity
  double imposed = -1.0;         // the slip of the traction-curve mode, or -1
};
Line line;

void setline(const SlipFrame& f, const Affine& a) {
  line.f = &f;
  line.a = a;
  line.imposed = f.imposed ? f.u2 : -1.0;
}

// A point the root finder comes back to (its start, the bracket ends) is evaluated again, to
// the same value.
double lineslip(double& x) {
  if (line.imposed >= 0.0) return line.imposed;
  const SlipFrame& f = *line.f;
  const double dx = f.dx1 * x;
  return line.a.rolling(dx, f.sag ? sagat(f, dx) : 0.0);
}

// Hertz peak pressure of the current contact of load q, point or line, dimensionless and in
// input units. A contact without area has no pressure.
void peakpressure(double q, bool point) {
  auto& sd = setupd1;
  const double a = sd.ai, b = sd.bi;
  sd.ph = a * b > 0.0 ? (point ? pointpressure(q, a, b) : linepressure(q, a, b)) : 0.0;
  cc.pmax = constants.cpres * sd.ph;
}

// A search of the zero-slip points that hit the root finder's iteration limit on [lo, hi]
// ending at x: the element's error record, held until the element is finished.
void rootlimit(double lo, double hi, double x) {
  if (pending.set) return;
  pending.set = true;
  pending.lo = lo;
  pending.hi = hi;
  pending.x = x;
  pending.numi = errors.numi;
  pending.iarray = errors.iarray;
}

// The zero of the slip on a piece [lo, hi] of the major axis where the slip is monotone and its
// ends change sign, in closed form. With the drop z = R (sqrt(1 - (dx/R)^2) - 1) of the profile
// the slip v0 + d3 dx - d1 z vanishes where d1 R sqrt(1 - (dx/R)^2) = c + d3 dx, c = v0 + d1 R;
// squared, (d1^2 + d3^2) dx^2 + 2 c d3 dx + v0 (v0 + 2 d1 R) = 0. Its roots are formed without
// cancellation (the larger from a sum of terms of one sign, the smaller from the product of
// the two), and the zero is the root on the piece at which c + d3 dx has the sign of d1 R (the
// other root of the square lies on the far side of the profile's circle). Without drop or
// rotation about the major axis the slip is linear in dx. False where rounding leaves no such
// root on the piece (two zeros that have all but met) or the contact reaches the quarter
// circle of its profile, where the profile is held: the root finder then searches the piece.
bool pieceroot(double lo, double hi, double& x) {
  const SlipFrame& f = *line.f;
  const double ai = f.dx1, v0 = line.a.v0[1], d1 = line.a.d[0], d3 = line.a.d[2];
  const double r = f.sag ? f.rad : 0.0;  // the profile radius, 0 without drop
  double cand[2];
  int nc = 0;
  if (r == 0.0 || d1 == 0.0) {
    if (d3 == 0.0) return false;
    cand[nc++] = -v0 / d3;
  } else {
    if (!(ai < std::fabs(r))) return false;
    const double c = v0 + d1 * r;
    const double qa = d1 * d1 + d3 * d3, qc = v0 * (v0 + 2.0 * d1 * r);
    const double disc = d3 * d3 * (r * r) - qc;
    if (!(disc >= 0.0)) return false;
    const double cd = c * d3;
    const double q = -(cd + std::copysign(std::fabs(d1) * std::sqrt(disc), cd));
    if (q == 0.0) return false;
    const double d1r = d1 * r;
    for (const double dx : {q / qa, qc / q})
      if ((c + d3 * dx) * d1r >= 0.0) cand[nc++] = dx;
  }
  for (int m = 0; m < nc; ++m) {
    const double xr = cand[m] / ai;
    if (lo <= xr && xr <= hi) {
      x = xr;
      return true;
    }
  }
  return false;
}

// Points on the major axis of a point contact where the rolling-direction slip vanishes, and
// the end of the first integration segment when there is none (split). Along the axis the
// slip is the centre slip plus the relative rotation about the offset (dx, 0, z) of the
// profile: linear in dx plus a multiple of the drop z(dx), convex or concave, so it is
// monotone between each end and its extremum and has a zero on such a piece exactly when the
// piece's ends change sign. The zero of each such piece is taken in closed form (pieceroot),
// or where that leaves none, searched from the point where the chord of its ends crosses
// zero. (Searches of the two halves of the axis miss a zero when both lie
// in one half, as spin makes them do; and where the slip comes close to zero without crossing
// it the Newton phase of the root finder ends on its last iterate, which is no zero. Either way
// a segment spans a sign change of the slip or ends where the slip keeps its sign, and the
// traction jumps as the state moves on.) A centre slip within the zero tolerance is a zero at
// the centre, as before. Without a zero the two segments meet at the extremum when it lies on
// the contact (else at the centre): two zeros that close in on each other meet there, so the
// segments go over into these without a jump.
int zeroslip(const SlipFrame& f, const Affine& af, double* roots, double& split) {
  const int k = cc.k, i = cc.i;
  roots[0] = roots[1] = 0.0;
  split = 0.0;
  SlipPoint centre;
  slipat(f, 0.0, centre);
  storepoint(0.0, centre);
  const double r0 = centre.u[1];
  setline(f, af);
  const bool atcentre = std::fabs(r0) <= constants.tolr(1);
  double ends[3] = {-1.0, 1.0, 1.0};
  int npieces = 1;
  if (line.imposed < 0.0 && f.sag && af.d[0] != 0.0) {
    // Extremum: d3 + d1 (u/R)/sqrt(1 - (u/R)^2) = 0 at u = dx = ai x.
    const double t = -af.d[2] / af.d[0];
    const double xe = f.rad * t / (std::sqrt(1.0 + t * t) * f.dx1);
    if (std::fabs(xe) < 1.0) {
      ends[1] = xe;
      npieces = 2;
    }
  }
  double fe[3];
  for (int m = 0; m <= npieces; ++m) {
    double x = ends[m];
    fe[m] = lineslip(x);
  }
  int n = 0;
  bool failed = false;
  for (int piece = 0; piece < npieces; ++piece) {
    const double lo = ends[piece], hi = ends[piece + 1];
    if (atcentre && lo <= 0.0 && (0.0 < hi || hi == 1.0)) {
      roots[n++] = 0.0;
      continue;
    }
    if (!(fe[piece] * fe[piece + 1] < 0.0)) continue;
    double x = 0.0;
    if (pieceroot(lo, hi, x)) {
      roots[n++] = x;
      continue;
    }
    double a = lo, b = hi;
    x = lo + (hi - lo) * fe[piece] / (fe[piece] - fe[piece + 1]);
    int ier = 0;
    rootfinder::find(
        x, a, b, [](double& v) { return lineslip(v); }, ier);
    if (ier == 0) {
      roots[n++] = x;
    } else if (ier == 1) {
      rootlimit(a, b, x);
      failed = true;
      break;
    }
  }
  if (n == 2 && roots[1] < roots[0]) std::swap(roots[0], roots[1]);
  if (n == 0 && npieces == 2) split = ends[1];
  if (!failed) {
    vecmats.kns(k, i) = n;
    vecmats.xys(1, k, i) = roots[0];
    vecmats.xys(2, k, i) = roots[1];
  }
  return n;
}

// The slips of the integration points of a point contact, component by component, and their
// slip speeds.
struct Points {
  double u1[maxPoints], u2[maxPoints], u3[maxPoints], sl[maxPoints];
};

// Points at offsets dxs along the major axis, with profile sags zs.
void pointslips(const SlipFrame& f, const Affine& a, int n, const double* dxs, const double* zs,
                Points& p) {
  if (f.imposed) {
    const double u2 = f.u2, sl = std::sqrt(u2 * u2);
    for (int m = 0; m < n; ++m) {
      p.u1[m] = p.u3[m] = 0.0;
      p.u2[m] = u2;
      p.sl[m] = sl;
    }
    return;
  }
  const bool sag = f.sag;
  for (int m = 0; m < n; ++m) {
    const double dx = dxs[m], z = zs[m];
    double w1, w2, w3;
    a.at(dx, z, w1, w2, w3);
    double sn = 0.0, cs = 1.0;
    if (sag) tilt(f, dx, z, sn, cs);
    const double u1 = cs * w1 - sn * w3;
    p.u1[m] = u1;
    p.u2[m] = w2;
    p.u3[m] = sn * w1 + cs * w3;
    p.sl[m] = u1 * u1 + w2 * w2;
  }
  for (int m = 0; m < n; ++m) p.sl[m] = std::sqrt(p.sl[m]);
}

// Velocity of the centre of race slot k relative to the azimuth frame of element i, which
// orbits about the bearing axis at the element's orbital rate: the element velocities are
// taken in that frame, so the race's must be too (v - w x r with w along x).
void racecentrevelocity(int k, int i, double* v) {
  const auto& vm = vecmats;
  const double thd = vm.revel(3, i);
  v[0] = vm.racevel(1, k);
  v[1] = vm.racevel(2, k) + thd * vm.racegc(3, k);
  v[2] = vm.racevel(3, k) - thd * vm.racegc(2, k);
}

// Point (Hertz) contact: the line-load shape 1 - x^2 of the semi-ellipsoidal pressure along
// the major axis, integrated by the 4-point rule on the segments between zero-slip points.
void pointcontact(double q, const double* ve, const double* omr, kel::FArray<double, 3>& bfor,
                  kel::FArray<double, 3>& bmom, double* rf, double* rm) {
  auto& sd = setupd1;
  auto& s = solutions;
  auto& rv = revecs;
  const auto& cn = constants;
  const int k = cc.k, i = cc.i;
  peakpressure(q, true);
  double t[9];
  m3::mv(rv.tac.data(), ve, sd.revelc.data());
  m3::mv(rv.tac.data(), vecmats.reangveli.at(1, i), sd.reangvelc.data());
  m3::mul(rv.tac.data(), rv.tia.data(), t);
  double vr[3];
  racecentrevelocity(k, i, vr);
  m3::mv(t, vr, sd.racevelc.data());
  m3::mv(rv.tac.data(), omr, sd.raceangvelc.data());
  sd.ur = 0.5 * (sd.crc(1) * sd.raceangvelc(3) - sd.crc(3) * sd.raceangvelc(1) -
                 sd.cbc(3) * sd.reangvelc(1));
  sd.uroll = std::fabs(sd.ur) * cn.cvel;
  sd.prsurrad = brggeom.reprrad(k, i);
  flashfactor();

  // The frame of the contact, at its centre line (ya = 0).
  sd.xa = sd.ya = 0.0;
  SlipFrame frame;
  slipframe(frame);
  const Affine af = affine(frame);
  double roots[2], split = 0.0;
  const int nroots = zeroslip(frame, af, roots, split);
  film();

  double lim[maxSegments + 1] = {-1.0, nroots > 0 ? roots[0] : split, 1.0, 1.0};
  int nseg = 2;
  if (nroots == 2) {
    lim[2] = roots[1];
    nseg = 3;
  }
  // The points and their slips first: the slips are independent of one another, and of the
  // traction law, so they are formed together from the contact's frame.
  double xs[maxPoints], ws[maxPoints];
  int n = 0;
  for (int g = 0; g < nseg; ++g) {
    const double d = lim[g + 1] - lim[g], m = 0.5 * (lim[g] + lim[g + 1]);
    for (int j = 1; j <= 2; ++j) {
      const double w = d / 2.0 * cn.gqw(j);
      for (int side = -1; side <= 1; side += 2) {
        xs[n] = m + side * (d / 2.0) * cn.gqx(j);
        ws[n++] = w;
      }
    }
  }
  double dxs[maxPoints], zs[maxPoints] = {};
  for (int m = 0; m < n; ++m) dxs[m] = frame.dx1 * xs[m];
  if (frame.sag)
    for (int m = 0; m < n; ++m) zs[m] = sagat(frame, dxs[m]);
  Points pts;
  pointslips(frame, af, n, dxs, zs, pts);
  const double* sls = pts.sl;

  // The law at the slipping points: coefficient, components, flash-temperature rise and
  // film temperature; the traction force and its load x slip and friction power terms. A point
  // that does not slip carries the normal load alone.
  const double tol = cn.tolr(1), pmax = cc.pmax, bmax = cc.b;
  bool slips[maxPoints];
  double fs[maxPoints], mus[maxPoints], txs[maxPoints], tys[maxPoints], dts[maxPoints],
      tfs[maxPoints];
  double f1s[maxPoints], f2s[maxPoints], g1s[maxPoints], g2s[maxPoints];
  for (int m = 0; m < n; ++m) {
    fs[m] = 1.0 - xs[m] * xs[m];
    slips[m] = sls[m] > tol;
  }
  const bool curve = cc.law == 0;
  if (curve)
    for (int m = 0; m < n; ++m)
      if (slips[m]) mus[m] = keld3(sls[m], cc.curve);
  // The film integrals of the slipping points first.
  const bool film6 = filmlaw();
  if (film6) {
    int slipping[maxPoints], ns = 0;
    for (int m = 0; m < n; ++m) {
      if (!slips[m]) continue;
      const double r = std::sqrt(fs[m]);
      films[m] = filmpoint(pts.u1[m], pts.u2[m], pmax * r, bmax * r);
      slipping[ns++] = m;
    }
    filmintegrals(films, slipping, ns);
  }
  for (int m = 0; m < n; ++m) {
    if (!slips[m]) {
      mus[m] = txs[m] = tys[m] = dts[m] = tfs[m] = 0.0;
      f1s[m] = f2s[m] = g1s[m] = g2s[m] = 0.0;
      continue;
    }
    const double w = ws[m], f = fs[m], sl = sls[m], r = std::sqrt(f);
    if (curve) {
      tfs[m] = 0.0;
      curvetraction(mus[m], pts.u1[m], pts.u2[m], sl, pmax * r, bmax * r, xs[m], txs[m], tys[m],
                    dts[m]);
    } else if (film6) {
      sd.xa = xs[m];
      filmresult(films[m], sl, pmax * r, mus[m], txs[m], tys[m], dts[m], tfs[m]);
    } else {
      sd.xa = xs[m];
      pointtraction(pts.u1[m], pts.u2[m], sl, pmax * r, bmax * r, mus[m], txs[m], tys[m], dts[m],
                    tfs[m]);
    }
    f1s[m] = -txs[m] * f;
    f2s[m] = -tys[m] * f;
    g1s[m] = w * f * sl;
    g2s[m] = w * mus[m] * f * sl;
  }

  // Where the profile drops away, each point's slip is taken in its own tangent plane, tilted
  // about the rolling direction: its traction acts in that plane and its pressure along that
  // plane's normal, so that the pressure does no work on the slip and the traction's power is
  // the friction power the loss counts. The pressures are scaled so that their resultant along
  // the contact normal is the load (across it they cancel); the traction keeps its magnitude.
  double tilts[maxPoints][2];
  double sw = 0.0, swc = 0.0;
  for (int m = 0; m < n; ++m) {
    double sn = 0.0, cs = 1.0;
    if (frame.sag) tilt(frame, dxs[m], zs[m], sn, cs);
    tilts[m][0] = sn;
    tilts[m][1] = cs;
    const double p = ws[m] * fs[m];
    sw += p;
    swc += cs * p;
  }
  const double scale = sw / swc;
  // The sums, point by point in their order: the traction, its moment and the pressure's about
  // the contact centre (the point lies at (dx, 0, z) from it), load x slip, friction power,
  // flash-temperature rise and film temperature (a point that does not slip adds zero load x
  // slip and friction power, which leaves those sums as they are); the pressures' resultant is
  // the line-load shape's. The moment about a body's centre is that of the summed force at the
  // contact centre plus the summed moment about it; the normal load turns the bodies whether or
  // not the point slips.
  double sf[3] = {0, 0, 0}, sp[3] = {0, 0, 0};
  double sg1 = 0.0, sg2 = 0.0, sdt = 0.0, stf = 0.0;
  for (int m = 0; m < n; ++m) {
    const double w = ws[m], dx = dxs[m], z = zs[m], sn = tilts[m][0], cs = tilts[m][1];
    const double t1 = w * f1s[m], f2 = w * f2s[m], p = -(w * fs[m]) * scale;
    sf[0] += cs * t1;
    sf[1] += f2;
    sf[2] -= sn * t1;
    sp[0] -= z * f2;
    sp[1] += (z * cs * t1 + dx * sn * t1) + p * (z * sn - dx * cs);
    sp[2] += dx * f2;
    sdt += w * dts[m];
    stf += w * tfs[m];
    sg1 += g1s[m];
    sg2 += g2s[m];
  }
  sf[2] -= sw;
  double sme[3], smr[3];
  {
    const double *cb = frame.cb, *cr = frame.cr;
    double mb[3], mc[3];
    kelg4(cb, sf, mb);
    kelg4(cr, sf, mc);
    for (int c = 0; c < 3; ++c) {
      sme[c] = mb[c] + sp[c];
      smr[c] = -(mc[c] + sp[c]);
    }
  }
  for (int m = 0; m < n; ++m) {
    s.xcoord(m + 1, k, i) = xs[m];
    s.conslipdis(m + 1, k, i) = pts.u2[m];
    s.contracdis(m + 1, k, i) = tys[m];
  }
  {
    const int m = n - 1;
    const SlipPoint last = {{frame.cb[0] + dxs[m], frame.cb[1], frame.cb[2] + zs[m]},
                            {frame.cr[0] + dxs[m], frame.cr[1], frame.cr[2] + zs[m]},
                            {pts.u1[m], pts.u2[m], pts.u3[m]}};
    storepoint(xs[m], last);
  }
  // A point contact fills at most maxPoints points; the clearing of an unloaded contact zeroed
  // the rest.
  for (int m = n + 1; m <= maxPoints; ++m) s.conslipdis(m, k, i) = s.contracdis(m, k, i) = 0.0;
  s.npoints(k, i) = n;
  s.contempr(k, i) = 0.5 * sdt;
  s.filmtemp(k, i) = 0.5 * stf;
  // Area factor: the weighted line-load shape times it is the load Q, so the normal
  // component of the pressures is -Q exactly.
  double fc[3], me[3], mr[3], u[3];
  for (int c = 0; c < 3; ++c) {
    fc[c] = q * (sf[c] / sw);
    me[c] = q * (sme[c] / sw);
    mr[c] = q * (smr[c] / sw);
    sd.bforcs(c + 1, k) = fc[c];
  }
  s.rewr(k, i) = q * (sg1 / sw);
  s.resv(k, i) = q * (sg2 / sw);
  m3::mtv(rv.tac.data(), fc, u);
  for (int c = 0; c < 3; ++c) {
    bfor(c + 1) += u[c];
    rf[c] -= u[c];
  }
  m3::mtv(rv.tac.data(), me, u);
  for (int c = 0; c < 3; ++c) bmom(c + 1) += u[c];
  m3::mtv(rv.tac.data(), mr, u);
  for (int c = 0; c < 3; ++c) rm[c] += u[c];
}

// The fixed parts of the slice frames of the current line contact.
void linecontactfixed() {
  const auto& rv = revecs;
  const double *a = rv.tac.data(), *b = setupd1.traz.data();
  for (int i = 0; i < 3; ++i) trc1[i] = a[i] * b[0] + a[i + 3] * b[1] + a[i + 6] * b[2];
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      xf1[i + 3 * j] = trc1[i] * rv.tir.data()[3 * j];
      tbc1[i + 3 * j] = trc1[i] * rv.tbr.data()[3 * j];
    }
  racecentrevelocity(cc.k, cc.i, vrc);
  m3::mv(rv.tir.data(), omin, wrr);
  m3::mv(rv.tir.data(), vrc, vrr);
  m3::mv(rv.tbr.data(), vecmats.reangvel.at(1, cc.i), wer);
  m3::mv(rv.tir.data(), vin, ver);
}

// c = a b where the first terms a(:,1) b(1,:) are given in c1: the operations of m3::mul.
inline void mulfirst(const double* c1, const double* a, const double* b, double* c) {
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      c[i + 3 * j] = c1[i + 3 * j] + a[i + 3] * b[3 * j + 1] + a[i + 6] * b[3 * j + 2];
}

// Race-to-slice frame of slice n of the current line contact, and in its axes the race
// angular velocity wr, race centre velocity vr, element angular velocity we and element centre
// velocity ve.
void linecontacttrans(int n, double* wr, double* vr, double* we, double* ve) {
  auto& sd = setupd1;
  auto& rv = revecs;
  const double cs = rv.asc(1, n, cc.k), sn = rv.asc(2, n, cc.k);
  sd.traz(2, 2) = sd.traz(3, 3) = cs;
  sd.traz(2, 3) = sn;
  sd.traz(3, 2) = -sn;
  // tac times the rotation about the first axis: its last two columns mix those of tac.
  const double* a = rv.tac.data();
  double* t = rv.trc.data();
  for (int c = 0; c < 3; ++c) {
    t[c] = trc1[c];
    t[c + 3] = a[c + 3] * cs + a[c + 6] * -sn;
    t[c + 6] = a[c + 3] * sn + a[c + 6] * cs;
  }
  m3::mv(t, wrr, wr);
  m3::mv(t, vrr, vr);
  m3::mv(t, wer, we);
  m3::mv(t, ver, ve);
}

// Inertial-to-slice (xf) and element-to-slice (tbc) frames of the slice whose race-to-slice
// frame trc holds.
void sliceframes() {
  auto& rv = revecs;
  mulfirst(xf1, rv.trc.data(), rv.tir.data(), xf);
  mulfirst(tbc1, rv.trc.data(), rv.tbr.data(), rv.tbc.data());
}

// Peak pressure of a slice (dimensional): its load per unit length wn spread over the
// semi-elliptical profile of half width bn.
double slicepressure(double wn, double bn) {
  const auto& cn = constants;
  return 2.0 * cn.cpres * wn / (cn.pi * bn);
}

// Force per unit length of slice n, whose centre point is pt, on the element (slice contact
// frame) and its moments about the element and race centres; g1, g2, dt, tf the slice's
// load x slip, friction power, flash-temperature rise and film temperature.
// The film integral's result of a slice is taken from film where the caller formed it.
void incrementaltraction(int n, const SlipPoint& pt, double* df, double* dm, double* dmr,
                         double& g1, double& g2, double& dt, double& tf,
                         const keld6::Point* film = nullptr) {
  auto& s = solutions;
  const auto& cn = constants;
  const int k = cc.k, i = cc.i;
  const double us1 = pt.u[0], us2 = pt.u[1];
  g1 = g2 = dt = tf = 0.0;
  const double wn = s.conloaddis(n, k, i), bn = s.conwidthdis(n, k, i);
  df[0] = df[1] = 0.0;
  df[2] = -wn;
  const double sl = std::sqrt(us1 * us1 + us2 * us2);
  s.conslipdis(n, k, i) = us2;
  s.contracdis(n, k, i) = 0.0;
  // A slice without load (or width) has no pressure to carry traction.
  if (sl > cn.tolr(1) && wn > 0.0 && bn > 0.0) {
    const double p = slicepressure(wn, bn), bx = cn.slen * bn;
    double mu = 0.0, tx = 0.0, ty = 0.0;
    if (cc.law == 0) {
      // The coefficient curve, as pointtraction takes it, without the call.
      mu = keld3(sl, cc.curve);
      curvetraction(mu, us1, us2, sl, p, bx, setupd1.xa, tx, ty, dt);
    } else if (film != nullptr) {
      filmresult(*film, sl, p, mu, tx, ty, dt, tf);
    } else {
      pointtraction(us1, us2, sl, p, bx, mu, tx, ty, dt, tf);
    }
    g1 = wn * sl;
    g2 = wn * sl * mu;
    df[0] = -tx * wn;
    df[1] = -ty * wn;
    s.contracdis(n, k, i) = ty;
  }
  kelg4(pt.e, df, dm);
  kelg4(pt.r, df, dmr);
}

// Slice sums of a line contact: force on the race (inertial axes), moment on the element
// (element axes) and on the race (race axes); g1, g2 the load x slip and friction power.
void linecontactintegral(double* fr, double* mb, double* mr, double& sg1, double& sg2) {
  auto& sd = setupd1;
  auto& s = solutions;
  auto& rv = revecs;
  const int k = cc.k, i = cc.i;
  const double a = s.conwidtha(k, i);
  for (int c = 0; c < 3; ++c) fr[c] = mb[c] = mr[c] = 0.0;
  sd.xa = 0.0;
  sg1 = sg2 = 0.0;
  double sdt = 0.0, stf = 0.0;
  // Force on the element and moment on it, summed in race axes.
  double frr[3] = {0, 0, 0}, mbr[3] = {0, 0, 0};
  // The contact's offsets and mode; each slice fills in its centres and velocities.
  SlipFrame f;
  slipframe(f);
  SlipPoint pt{};
  auto slice = [&](int n) {
    linecontacttrans(n, f.wr, f.vr, f.we, f.ve);
    for (int c = 0; c < 3; ++c) {
      f.cb[c] = rv.cbsl(c + 1, n, k);
      f.cr[c] = rv.crsl(c + 1, n, k);
    }
    slipat(f, sd.xa, pt);
  };
  // Under a film-integral law the film integrals of the slipping, loaded slices first.
  const bool film6 = filmlaw();
  if (film6) {
    const auto& cn = constants;
    int slipping[parameters::maxGrid], ns = 0;
    for (int n = 1; n <= rv.ngrid; ++n) {
      slice(n);
      const double wn = s.conloaddis(n, k, i), bn = s.conwidthdis(n, k, i);
      const double us1 = pt.u[0], us2 = pt.u[1], sl = std::sqrt(us1 * us1 + us2 * us2);
      if (!(sl > cn.tolr(1) && wn > 0.0 && bn > 0.0)) continue;
      films[n] = filmpoint(us1, us2, slicepressure(wn, bn), cn.slen * bn);
      slipping[ns++] = n;
    }
    filmintegrals(films, slipping, ns);
  }
  for (int n = 1; n <= rv.ngrid; ++n) {
    slice(n);
    double df[3], dm[3], dmr[3], g1, g2, dt, tf, u[3];
    incrementaltraction(n, pt, df, dm, dmr, g1, g2, dt, tf, film6 ? &films[n] : nullptr);
    const double w = rv.wgl(n) * a;
    m3::mtv(rv.trc.data(), df, u);
    for (int c = 0; c < 3; ++c) frr[c] += w * u[c];
    m3::mtv(rv.trc.data(), dm, u);
    for (int c = 0; c < 3; ++c) mbr[c] += w * u[c];
    m3::mtv(rv.trc.data(), dmr, u);
    for (int c = 0; c < 3; ++c) mr[c] -= w * u[c];
    sg1 += w * g1;
    sg2 += w * g2;
    sdt += w * dt;
    stf += w * tf;
  }
  // The sums into inertial axes (force on the race) and element axes.
  m3::mtv(rv.tir.data(), frr, fr);
  for (int c = 0; c < 3; ++c) fr[c] = -fr[c];
  m3::mtv(rv.tbr.data(), mbr, mb);
  // The last slice is left behind as the current one.
  if (rv.ngrid >= 1) {
    sliceframes();
    for (int c = 0; c < 3; ++c) {
      sd.cbc(c + 1) = f.cb[c];
      sd.crc(c + 1) = f.cr[c];
      sd.raceangvelc(c + 1) = f.wr[c];
      sd.racevelc(c + 1) = f.vr[c];
      sd.reangvelc(c + 1) = f.we[c];
      sd.revelc(c + 1) = f.ve[c];
    }
    storepoint(sd.xa, pt);
  }
  s.filmtemp(k, i) = a > 0.0 ? stf / (2.0 * a) : 0.0;
  s.contempr(k, i) = a > 0.0 ? sdt / (2.0 * a) : 0.0;
}

// Sliced line contact of a roller: each slice in its own contact frame.
void linecontact(double q, const double* ve, const double* omr, kel::FArray<double, 3>& bfor,
                 kel::FArray<double, 3>& bmom, double* rf, double* rm) {
  auto& sd = setupd1;
  auto& s = solutions;
  auto& rv = revecs;
  const auto& cn = constants;
  const int k = cc.k, i = cc.i;
  peakpressure(q, false);
  m3::mtv(rv.tia.data(), omr, omin);
  m3::mtv(rv.tia.data(), ve, vin);
  m3::copy(vecmats.inerttorace.at(1, 1, k), rv.tir.data());
  m3::copy(rv.tbrs.at(1, 1, k), rv.tbr.data());
  linecontactfixed();
  linecontacttrans(rv.ngm, sd.raceangvelc.data(), sd.racevelc.data(), sd.reangvelc.data(),
                   sd.revelc.data());
  sliceframes();
  sd.ur = 0.5 * (sd.crc(1) * sd.raceangvelc(3) - sd.crc(3) * sd.raceangvelc(1) -
                 sd.cbc(3) * sd.reangvelc(1));
  sd.uroll = std::fabs(sd.ur) * cn.cvel;
  flashfactor();
  film();
  double fr[3], mb[3], mr[3], sg1, sg2, u[3];
  linecontactintegral(fr, mb, mr, sg1, sg2);
  m3::mv(rv.tia.data(), fr, u);
  for (int c = 0; c < 3; ++c) {
    bfor(c + 1) -= u[c];
    rf[c] += u[c];
  }
  m3::mv(rv.tria.data(), mr, u);
  for (int c = 0; c < 3; ++c) rm[c] += u[c];
  m3::mv(rv.tbia.data(), mb, u);
  for (int c = 0; c < 3; ++c) bmom(c + 1) += u[c];
  m3::mv(xf, fr, u);
  for (int c = 0; c < 3; ++c) sd.bforcs(c + 1, k) = -u[c];
  s.rewr(k, i) = sg1;
  s.resv(k, i) = sg2;
}

// Every result of contact (k, i) as an unloaded contact reports it: a contact that carries
// nothing shows nothing. Spin/roll, rolling velocity, flash-temperature rise and the slip and
// traction distributions are cleared with the rest, the shear-thinning factor is 1 (nothing
// is sheared): kept from an earlier evaluation they would describe a contact that is no
// longer there (a ball in the unloaded zone would show the temperature rise and rolling speed
// of its last pass through the load zone, or of the quasi-static start, as if still rolling
// there). No routine takes these values as input; they go to the report and the data files.
void clearcontact(int k, int i) {
  auto& s = solutions;
  s.repv(k, i) = s.filmtemp(k, i) = s.filmthk(k, i) = s.filmmodfac(k, i) = 0.0;
  s.reracemaxslip(k, i) = s.reracetrac(k, i) = s.rewr(k, i) = s.resv(k, i) = 0.0;
  s.repvx(1, k, i) = s.repvx(2, k, i) = 0.0;
  s.spintoroll(k, i) = s.rollvel(k, i) = s.contempr(k, i) = 0.0;
  s.shearthinfac(k, i) = 1.0;
  for (int n = 1; n <= parameters::maxGrid; ++n)
    s.conslipdis(n, k, i) = s.contracdis(n, k, i) = 0.0;
  for (int c = 1; c <= 3; ++c) setupd1.bforcs(c, k) = 0.0;
  if (brggeom.kcontype(k, i) < 1) {
    for (int n = 1; n <= parameters::maxGrid; ++n) s.xcoord(n, k, i) = 0.0;
    s.npoints(k, i) = 0;
    vecmats.kns(k, i) = 0;
    vecmats.xys(1, k, i) = vecmats.xys(2, k, i) = 0.0;
  }
}

}  // namespace

double keld2(double& x) {
  SlipFrame f;
  slipframe(f);
  SlipPoint p;
  slipat(f, x, p);
  storepoint(x, p);
  return p.u[1];
}

void keld1(kel::FArray<double, 3>& bfor, kel::FArray<double, 3>& bmom,
           kel::FArray<double, 3, 2>& rfor, kel::FArray<double, 3, 2>& rmom) {
  auto& sd = setupd1;
  auto& s = solutions;
  auto& rv = revecs;
  auto& v = vecmats;
  const auto& cn = constants;
  if (sd.initd1 == 0) {
    sd.initd1 = 1;
    sd.xa = sd.ya = 0.0;
    sd.traz.fill(0.0);
    sd.traz(1, 1) = 1.0;
    kelh2();
  }
  tracprop.itherconv = 0;
  pending.set = false;
  const int i = rv.ire;
  bfor.fill(0.0);
  bmom.fill(0.0);
  double rf[4][3], rm[4][3];
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 3; ++c) rf[k][c] = rm[k][c] = 0.0;
  m3::copy(v.inerttoiaz.at(1, 1, i), rv.tia.data());
  m3::copy(v.retoiaz.at(1, 1, i), rv.tbia.data());
  const double ve[3] = {v.revel(1, i), 0.0, v.revel(2, i)};
  for (int k = 1; k <= brggeom.nrace; ++k) {
    const double q = s.conload(k, i);
    if (!(q > 0.0)) {
      clearcontact(k, i);
      continue;
    }
    rv.irace = k;
    m3::copy(v.tacs.at(1, 1, k, i), rv.tac.data());
    m3::copy(v.racetoiaz.at(1, 1, k, i), rv.tria.data());
    for (int c = 1; c <= 3; ++c) {
      sd.cbc(c) = v.cbs(c, k, i);
      sd.crc(c) = v.crs(c, k, i);
    }
    // Race angular velocity relative to the azimuth frame, which turns with the orbit.
    double omr[3];
    m3::mv(rv.tria.data(), v.raceangvel.at(1, k), omr);
    omr[0] -= v.revel(3, i);
    sd.kcti = brggeom.kcontype(k, i);
    sd.ai = s.conwidtha(k, i);
    sd.bi = s.conwidthb(k, i);
    cc.i = i;
    cc.k = k;
    cc.a = cn.slen * sd.ai;
    cc.b = cn.slen * sd.bi;
    cc.temp = opcond.racetemp(k);
    cc.law = tracprop.ktrac;
    for (int m = 1; m <= 5; ++m) cc.curve(m) = tracprop.reracecoeff(m, k);
    cc.smax = cc.mumax = cc.pvmax = cc.pvx = cc.pvy = 0.0;
    cc.facmax = 1.0;
    cc.hf = cc.phi = 0.0;
    sd.h = 0.0;
    if (sd.kcti < 1)
      pointcontact(q, ve, omr, bfor, bmom, rf[k - 1], rm[k - 1]);
    else
      linecontact(q, ve, omr, bfor, bmom, rf[k - 1], rm[k - 1]);
    const double den = sd.raceangvelc(1) - sd.reangvelc(1);
    s.spintoroll(k, i) = den != 0.0 ? (sd.raceangvelc(3) - sd.reangvelc(3)) / den : 0.0;
    s.rollvel(k, i) = sd.ur;
    s.filmthk(k, i) = cc.hf;
    s.filmmodfac(k, i) = cc.phi;
    s.reracemaxslip(k, i) = cc.smax;
    s.reracetrac(k, i) = cc.mumax;
    s.shearthinfac(k, i) = cc.facmax;
    s.repv(k, i) = cc.pvmax;
    s.repvx(1, k, i) = cc.pvx;
    s.repvx(2, k, i) = cc.pvy;
  }
  // The second halves of split races act on their race.
  for (int c = 1; c <= 3; ++c) {
    for (int r = 1; r <= 2; ++r) {
      double f = rf[r - 1][c - 1], m = rm[r - 1][c - 1];
      if (brggeom.nrace > 2) {
        f += rf[r + 1][c - 1];
        m += rm[r + 1][c - 1];
      }
      rfor(c, r) = f;
      rmom(c, r) = m;
    }
  }
  for (int c = 1; c <= 3; ++c) {
    setupb1.bfors(c, i) = bfor(c);
    setupb1.bmoms(c, i) = bmom(c);
    for (int r = 1; r <= 2; ++r) {
      setupb1.rfors(c, r, i) = rfor(c, r);
      setupb1.rmoms(c, r, i) = rmom(c, r);
    }
  }
  if (pending.set) {
    auto& e = raiseerror(errorcodes::krootd1, 1, 1, 1);
    e.imess(1) = "Error while computing zero slip points";
    e.numr = 3;
    e.rarray(1) = pending.lo;
    e.rarray(2) = pending.hi;
    e.rarray(3) = pending.x;
    e.numi = pending.numi;
    e.iarray = pending.iarray;
  }
}
