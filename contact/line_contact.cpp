// Roller slice against the race: interference of the slice at an axial position, and the
// load, half width and stiffness of a line contact from its deflection.
#include "contact/line_contact.h"

#include <cmath>

#include "contact/surface_radii.h"
#include "services/mat3.h"
#include "services/transformations.h"
#include "services/user_routines.h"
#include "state/brggeom.h"
#include "state/loadder.h"
#include "state/options.h"
#include "state/revecs.h"
#include "state/subx.h"

namespace {

// Interference of one slice in three stages, each with a square root or division chain of
// its own: the race azimuth frame and the slice radius (A), the point of the slice circle
// facing the race (B), the race radius under it (C). The slices of a line contact take each
// stage in turn, over all slices before the next (each slice's value as alone).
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
    tra[0] = 1.0;
    tra[1] = 0.0;
    tra[2] = 0.0;
    tra[3] = 0.0;
    tra[4] = ct;
    tra[5] = -st;
    tra[6] = 0.0;
    tra[7] = st;
    tra[8] = ct;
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
    m3::mul(ac, t, s.tbc);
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
  m3::mv(rv.tbr.data(), s.ccbgb, s.ccbgr);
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

// The three stages over all n slices at s, each stage over all before the next; the slice
// state stays in s alone.
template <bool Trc, bool Tbc>
inline void inpasses(int n, SliceGeometry* s) {
  for (int m = 0; m < n; ++m) stage_a<Trc, Tbc, false>(s[m]);
  for (int m = 0; m < n; ++m) stage_b<false>(s[m]);
  for (int m = 0; m < n; ++m) stage_c<false>(s[m]);
}

// User profile or race terms on: their routines read the slice state in revecs as it forms.
inline bool userterms() { return subx.jcm(5) != 0 || subx.jcm(6) != 0; }

}  // namespace

double kelc5(double& x) { return interference<true>(x); }

void kelc5_slices(int n, SliceGeometry* s) {
  // User profile and race terms see the slice state in revecs: each slice in turn.
  if (userterms()) {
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
    inpasses<true, true>(n, s);
  else
    inpasses<true, false>(n, s);
  // The radii of the last slice stay in revecs, as after a slice-by-slice loop.
  for (int m = 0; m < n; ++m) {
    revecs.brad = s[m].brad;
    if (!s[m].beyond) revecs.rrad = s[m].rrad;
  }
}

double kelc5_value(double& x) {
  // User profile and race terms see the slice state in revecs: it is formed for them.
  if (userterms()) return interference<true>(x);
  return interference<false>(x);
}

double kelc5_axial(double x) {
  SliceGeometry s;
  s.x = x;
  // User profile and race terms see the slice state in revecs: it is formed for them.
  if (userterms()) {
    stage_a<true, true, true>(s);
    stage_b<true>(s);
  } else {
    stage_a<false, false, false>(s);
    stage_b<false>(s);
  }
  return s.ccrgr[0];
}

bool kelc5_values(int n, const double* x, double* g) {
  if (userterms()) return false;
  // The stages of kelc5_value, each over all points before the next.
  SliceGeometry s[kelc5_values_max];
  for (int m = 0; m < n; ++m) s[m].x = x[m];
  inpasses<false, false>(n, s);
  for (int m = 0; m < n; ++m) g[m] = s[m].g;
  return true;
}
