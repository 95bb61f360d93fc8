// Roller slice against the race: interference of the slice at an axial position, and the
// load, half width and stiffness of a line contact from its deflection.
#include "contact/line_contact.h"

#include <cmath>

#include "contact/surface_radii.h"
#include "core/transformations.h"
#include "core/user_routines.h"
#include "state/brggeom.h"
#include "state/loadder.h"
#include "state/options.h"
#include "state/revecs.h"
#include "state/subx.h"

namespace {

// u = a v for 3 x 3 matrices stored column by column.
inline void mv(const double* a, const double* v, double* u) {
  for (int r = 0; r < 3; ++r) u[r] = a[r] * v[0] + a[r + 3] * v[1] + a[r + 6] * v[2];
}
inline void mm(const double* a, const double* b, double* c) {
  for (int j = 0; j < 3; ++j)
    for (int r = 0; r < 3; ++r)
      c[r + 3 * j] = a[r] * b[3 * j] + a[r + 3] * b[3 * j + 1] + a[r + 6] * b[3 * j + 2];
}

}  // namespace

namespace {

// Interference of one slice in three stages, each with a square root or division chain of
// its own: the race azimuth frame and the slice radius (A), the point of the slice circle
// facing the race (B), the race radius under it (C). The slice loop of a line contact runs
// each stage over all slices before the next, so that the chains of different slices overlap.
// Trc, Tbc: the slice frames trc, tbc are formed. Rv: the slice state is left in revecs as
// it forms (user profile and race terms read it).
template <bool Trc, bool Tbc, bool Rv>
inline void stage_a(SliceGeometry& s) {
  auto& rv = revecs;
  double x = s.x;
  // Race azimuth frame at the point of the roller axis at x: the angle atan2(-py, pz) about
  // the race axis, its cosine and sine taken from the point's coordinates.
  const double py = rv.tbr(2, 1) * x + rv.bgrgr(2), pz = rv.tbr(3, 1) * x + rv.bgrgr(3);
  const double rho = std::sqrt(py * py + pz * pz);
  const double st = rho > 0.0 ? -py / rho : 0.0, ct = rho > 0.0 ? pz / rho : 1.0;
  s.ct = ct;
  s.st = st;
  // The azimuth frame turns about the race axis only: its products with the race frames are
  // formed from the non-zero entries (rows 2, 3 of tra tbr, columns 2, 3 of tac tra).
  if constexpr (Rv) {
    double* tra = rv.tra.data();
    tra[0] = 1.0; tra[1] = 0.0; tra[2] = 0.0;
    tra[3] = 0.0; tra[4] = ct;  tra[5] = -st;
    tra[6] = 0.0; tra[7] = st;  tra[8] = ct;
  }
  const double* bg = rv.bgrgr.data();
  s.p2 = ct * bg[1] + st * bg[2];
  const double* tb = rv.tbr.data();
  double* t = s.t;
  for (int j = 0; j < 9; j += 3) {
    t[j] = tb[j];
    t[j + 1] = ct * tb[j + 1] + st * tb[j + 2];
    t[j + 2] = -st * tb[j + 1] + ct * tb[j + 2];
  }
  const double* ac = rv.tac.data();
  if constexpr (Trc) {
    double* rc3 = s.trc;
    for (int r = 0; r < 3; ++r) {
      rc3[r] = ac[r];
      rc3[r + 3] = ac[r + 3] * ct + ac[r + 6] * -st;
      rc3[r + 6] = ac[r + 3] * st + ac[r + 6] * ct;
    }
  }
  if constexpr (Tbc) {
    mm(ac, t, s.tbc);
    s.tc32 = s.tbc[5];
    s.tc33 = s.tbc[8];
  } else {
    // Entries (3, 2), (3, 3) of tbc = tac t alone, summed as the full product sums them.
    s.tc32 = ac[2] * t[3] + ac[5] * t[4] + ac[8] * t[5];
    s.tc33 = ac[2] * t[6] + ac[5] * t[7] + ac[8] * t[8];
  }
  if constexpr (Rv)
    for (int n = 0; n < 9; ++n) {
      rv.tbc.data()[n] = s.tbc[n];
      rv.trc.data()[n] = s.trc[n];
    }
  int i = rv.ire;
  if (subx.jcm(5) != 0) {
    double angle = 0.0;
    s.brad = kelx5(i, s.x, angle);
  } else {
    s.brad = i <= brggeom.nre ? kelc7_element(i, x) : kelc7(i, 0, 0, x, 0.0);
  }
  if constexpr (Rv) rv.brad = s.brad;
}

template <bool Rv>
inline void stage_b(SliceGeometry& s) {
  auto& rv = revecs;
  const double x = s.x, brad = s.brad;
  // Point of the slice circle in the plane through the bearing axis, on the side that faces
  // the race along the contact normal.
  const double t21 = s.t[1], t22 = s.t[4], t23 = s.t[7];
  const double h = std::sqrt(t22 * t22 + t23 * t23);
  const double v = (t21 * x + s.p2) / (brad * h);
  const double w = std::sqrt(1.0 - v * v);
  // Angle phi of that point on the slice circle, tan phi = nu / de, taken in the half turn of
  // positive cosine, as its cosine and sine.
  const double nu = t22 * v + t23 * w, de = t22 * w - v * t23;
  double c, sn;
  const double tn = nu / de;
  if (std::isinf(tn)) {
    c = 0.0;
    sn = std::copysign(1.0, tn);
  } else {
    c = 1.0 / std::sqrt(1.0 + tn * tn);
    sn = tn * c;
  }
  if (s.tc33 * c - s.tc32 * sn <= 0.0) {
    sn = -sn;
    c = -c;
  }
  // Contact point from the element centre (element and race frames) and from the race centre.
  s.ccbgb[0] = x;
  s.ccbgb[1] = -brad * sn;
  s.ccbgb[2] = brad * c;
  mv(rv.tbr.data(), s.ccbgb, s.ccbgr);
  for (int n = 0; n < 3; ++n) s.ccrgr[n] = rv.bgrgr.data()[n] + s.ccbgr[n];
  if constexpr (Rv)
    for (int n = 0; n < 3; ++n) {
      rv.ccbgb.data()[n] = s.ccbgb[n];
      rv.ccbgr.data()[n] = s.ccbgr[n];
      rv.ccrgr.data()[n] = s.ccrgr[n];
    }
}

template <bool Rv>
inline void stage_c(SliceGeometry& s) {
  auto& rv = revecs;
  int k = rv.irace;
  const double* q = s.ccrgr;
  s.beyond = std::fabs(q[0]) > brggeom.racelandlmt(k);
  if (s.beyond) {
    s.g = -1.0;
    return;
  }
  // Azimuth of the point on the race, formed only where the race radius or the user term
  // depends on it.
  const int mr = brggeom.mrace(k), kv = options.kracegeoimp(k);
  double psi = 0.0;
  if (subx.jcm(6) != 0 || kelc7_varies_round(mr, kv)) psi = kelb3(q[1], q[2]);
  double rrad = kelc7_racebody(mr, kv, q[0], psi);
  if constexpr (Rv) {
    rv.rrad = rrad;
    if (subx.jcm(6) != 0) rv.rrad += kelx6(k, rv.ccrgr.data(), psi);
    rrad = rv.rrad;
  }
  s.rrad = rrad;
  const double rc = std::sqrt(q[1] * q[1] + q[2] * q[2]);
  s.g = (rc - rrad) * rv.tac(1, 1);
}

// Interference of the slice at x. Full: the slice frames, radii and contact point are left in
// revecs; otherwise only the value is formed, by the same arithmetic.
template <bool Full>
double interference(double& x) {
  SliceGeometry s;
  s.x = x;
  stage_a<Full, Full, Full>(s);
  stage_b<Full>(s);
  stage_c<Full>(s);
  x = s.x;
  return s.g;
}

}  // namespace

double kelc5(double& x) { return interference<true>(x); }

void kelc5_slices(int n, SliceGeometry* s) {
  // User profile and race terms see the slice state in revecs: each slice in turn.
  if (subx.jcm(5) != 0 || subx.jcm(6) != 0) {
    for (int m = 0; m < n; ++m) {
      stage_a<true, true, true>(s[m]);
      stage_b<true>(s[m]);
      stage_c<true>(s[m]);
    }
    return;
  }
  // The element frame to slice contact frame is needed only for an element whose mass centre
  // is off its geometric centre (its moment arms).
  if (centre_offset(revecs.ire))
    for (int m = 0; m < n; ++m) stage_a<true, true, false>(s[m]);
  else
    for (int m = 0; m < n; ++m) stage_a<true, false, false>(s[m]);
  for (int m = 0; m < n; ++m) stage_b<false>(s[m]);
  for (int m = 0; m < n; ++m) stage_c<false>(s[m]);
  // The radii of the last slice stay in revecs, as after a slice-by-slice loop.
  for (int m = 0; m < n; ++m) {
    revecs.brad = s[m].brad;
    if (!s[m].beyond) revecs.rrad = s[m].rrad;
  }
}

namespace {

// The interference alone, by the arithmetic of the three stages above, term for term: the
// frames of the contact read once, and of the azimuth frame products only the entries that
// the point of the slice circle and its side need.
struct ValueFrames {
  double tb[9], ac[9], b1, b2, b3;
  int i, k, mr, kv, slot;  // element, race, race body, its outline variation, race slot
  bool varies;             // the race radius depends on the azimuth
  double land, c23, c26;
};

// Own: an element of the bearing (its radius inline); Round: the race radius is known not to
// depend on the azimuth; Slot: the race body is a race slot without outline variation (its
// radius inline).
template <bool Own, bool Round, bool Slot>
inline double value_at(const ValueFrames& f, double xm) {
  const double* tb = f.tb;
  const double* ac = f.ac;
  const double b2 = f.b2, b3 = f.b3;
  const double py = tb[1] * xm + b2, pz = tb[2] * xm + b3;
  const double rho = std::sqrt(py * py + pz * pz);
  const double st = rho > 0.0 ? -py / rho : 0.0, ct = rho > 0.0 ? pz / rho : 1.0;
  const double p2 = ct * b2 + st * b3;
  const double t21 = ct * tb[1] + st * tb[2];
  const double t22 = ct * tb[4] + st * tb[5], t32 = -st * tb[4] + ct * tb[5];
  const double t23 = ct * tb[7] + st * tb[8], t33 = -st * tb[7] + ct * tb[8];
  // Entries (3, 2), (3, 3) of tbc, the first terms from the untouched first row of t.
  const double tc32 = f.c23 + ac[5] * t22 + ac[8] * t32;
  const double tc33 = f.c26 + ac[5] * t23 + ac[8] * t33;
  double brad;
  if constexpr (Own)
    brad = kelc7_element(f.i, xm);
  else
    brad = kelc7(f.i, 0, 0, xm, 0.0);
  const double h = std::sqrt(t22 * t22 + t23 * t23);
  const double v = (t21 * xm + p2) / (brad * h);
  const double w = std::sqrt(1.0 - v * v);
  const double nu = t22 * v + t23 * w, de = t22 * w - v * t23;
  double c, sn;
  const double tn = nu / de;
  if (std::isinf(tn)) {
    c = 0.0;
    sn = std::copysign(1.0, tn);
  } else {
    c = 1.0 / std::sqrt(1.0 + tn * tn);
    sn = tn * c;
  }
  if (tc33 * c - tc32 * sn <= 0.0) {
    sn = -sn;
    c = -c;
  }
  const double e2 = -brad * sn, e3 = brad * c;
  const double q1 = f.b1 + (tb[0] * xm + tb[3] * e2 + tb[6] * e3);
  if (std::fabs(q1) > f.land) return -1.0;
  const double q2 = b2 + (tb[1] * xm + tb[4] * e2 + tb[7] * e3);
  const double q3 = b3 + (tb[2] * xm + tb[5] * e2 + tb[8] * e3);
  const double psi = !Round && f.varies ? kelb3(q2, q3) : 0.0;
  double rrad;
  if constexpr (Slot)
    rrad = kelc7_race(f.slot, q1, psi);
  else
    rrad = kelc7(f.mr, 0, f.kv, q1, psi);
  const double rc = std::sqrt(q2 * q2 + q3 * q3);
  return (rc - rrad) * ac[0];
}

template <bool Own, bool Round, bool Slot>
[[gnu::flatten]] void values_of(const ValueFrames& f, int n, const double* x, double* g) {
  for (int m = 0; m < n; ++m) g[m] = value_at<Own, Round, Slot>(f, x[m]);
}

void values(int n, const double* x, double* gx) {
  const auto& rv = revecs;
  const auto& bg = brggeom;
  ValueFrames f;
  for (int m = 0; m < 9; ++m) {
    f.tb[m] = rv.tbr.data()[m];
    f.ac[m] = rv.tac.data()[m];
  }
  f.b1 = rv.bgrgr(1);
  f.b2 = rv.bgrgr(2);
  f.b3 = rv.bgrgr(3);
  f.i = rv.ire;
  f.k = rv.irace;
  f.mr = bg.mrace(f.k);
  f.kv = options.kracegeoimp(f.k);
  f.slot = f.mr - bg.nre - bg.ncseg;
  f.land = bg.racelandlmt(f.k);
  f.c23 = f.ac[2] * f.tb[3];
  f.c26 = f.ac[2] * f.tb[6];
  f.varies = kelc7_varies_round(f.mr, f.kv);
  const bool own = f.i <= bg.nre;
  // As kelc7_racebody chooses.
  const bool slot = f.kv != 1 && f.kv != 2 && f.slot > 0;
  // (Values formed into a local array, which the compiler knows apart from the records.)
  double g[kelc5_values_max];
  if (own && !f.varies && slot)
    values_of<true, true, true>(f, n, x, g);
  else if (own && slot)
    values_of<true, false, true>(f, n, x, g);
  else if (own)
    values_of<true, false, false>(f, n, x, g);
  else
    values_of<false, false, false>(f, n, x, g);
  for (int m = 0; m < n; ++m) gx[m] = g[m];
}

}  // namespace

double kelc5_value(double& x) {
  // User profile and race terms see the slice state in revecs: it is formed for them.
  if (subx.jcm(5) != 0 || subx.jcm(6) != 0) return interference<true>(x);
  return interference<false>(x);
}

bool kelc5_values(int n, const double* x, double* g) {
  if (subx.jcm(5) != 0 || subx.jcm(6) != 0) return false;
  values(n, x, g);
  return true;
}
