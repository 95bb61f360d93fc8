// Small 3 x 3 frame-matrix and 3-vector products on column-by-column storage, the Euler frame
// of the 1-2-3 sequence and the rotation about the first axis.
#pragma once

#include <cmath>

namespace m3 {

// Element (i, j), 1-based, of a matrix stored column by column.
inline double& el(double* a, int i, int j) { return a[(i - 1) + 3 * (j - 1)]; }
inline double el(const double* a, int i, int j) { return a[(i - 1) + 3 * (j - 1)]; }

// The products read every operand before they write the result, so the result may overwrite
// an operand. Each entry is the sum of its three products taken left to right, as written.

// Column (p, q, r) = a (x, y, z).
struct Col {
  double p, q, r;
};
inline Col col(const double* a, double x, double y, double z) {
  return {a[0] * x + a[3] * y + a[6] * z, a[1] * x + a[4] * y + a[7] * z,
          a[2] * x + a[5] * y + a[8] * z};
}
// Column (p, q, r) = transpose(a) (x, y, z).
inline Col colt(const double* a, double x, double y, double z) {
  return {a[0] * x + a[1] * y + a[2] * z, a[3] * x + a[4] * y + a[5] * z,
          a[6] * x + a[7] * y + a[8] * z};
}
inline void put(const Col& k, double* c) {
  c[0] = k.p;
  c[1] = k.q;
  c[2] = k.r;
}

// c = a, or transpose(a) by f = colt, times the matrix of entries (i, j) at
// b[(i - 1) along + (j - 1) across]: b itself for (1, 3), transpose(b) for (3, 1).
template <Col (*f)(const double*, double, double, double), int along, int across>
inline void product(const double* a, const double* b, double* c) {
  const Col k1 = f(a, b[0], b[along], b[2 * along]);
  const Col k2 = f(a, b[across], b[across + along], b[across + 2 * along]);
  const Col k3 = f(a, b[2 * across], b[2 * across + along], b[2 * across + 2 * along]);
  put(k1, c);
  put(k2, c + 3);
  put(k3, c + 6);
}

// c = a b.
inline void mul(const double* a, const double* b, double* c) { product<col, 1, 3>(a, b, c); }

// c = transpose(a) b.
inline void mul_tn(const double* a, const double* b, double* c) { product<colt, 1, 3>(a, b, c); }

// c = a transpose(b).
inline void mul_nt(const double* a, const double* b, double* c) { product<col, 3, 1>(a, b, c); }

// c = transpose(a).
inline void transpose(const double* a, double* c) {
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) c[i + 3 * j] = a[j + 3 * i];
}

inline void identity(double* a) {
  for (int n = 0; n < 9; ++n) a[n] = (n % 4 == 0) ? 1.0 : 0.0;
}

inline void copy(const double* a, double* c) {
  for (int n = 0; n < 9; ++n) c[n] = a[n];
}

// u = a v.
inline void mv(const double* a, const double* v, double* u) { put(col(a, v[0], v[1], v[2]), u); }

// u = transpose(a) v.
inline void mtv(const double* a, const double* v, double* u) { put(colt(a, v[0], v[1], v[2]), u); }

// u = b transpose(a) v: a vector of the frame a (a: inertial to a) written in the frame b
// (b: inertial to b).
inline void reframe(const double* a, const double* b, const double* v, double* u) {
  double w[3];
  mtv(a, v, w);
  mv(b, w, u);
}

// Sines and cosines of the three angles of a body-fixed 1-2-3 Euler sequence.
struct EulerSC {
  double s1, s2, s3, c1, c2, c3;
};

// Sine and cosine of an angle; most frames turn about one or two axes only, and a zero angle
// (of either sign) has its own sine and a cosine of exactly one.
inline void sincos_of(double a, double& s, double& c) {
  if (a == 0.0) {
    s = a;
    c = 1.0;
  } else {
    s = std::sin(a);
    c = std::cos(a);
  }
}

inline EulerSC eulersc(double t1, double t2, double t3) {
  EulerSC e;
  sincos_of(t1, e.s1, e.c1);
  sincos_of(t2, e.s2, e.c2);
  sincos_of(t3, e.s3, e.c3);
  return e;
}

// T = R3(t3) R2(t2) R1(t1) (passive, parent to body) from the sines and cosines.
inline void euler123(const EulerSC& e, double* t) {
  const double s1 = e.s1, s2 = e.s2, s3 = e.s3, c1 = e.c1, c2 = e.c2, c3 = e.c3;
  t[0] = c2 * c3;
  t[1] = -c2 * s3;
  t[2] = s2;
  t[3] = c1 * s3 + s1 * s2 * c3;
  t[4] = c1 * c3 - s1 * s2 * s3;
  t[5] = -s1 * c2;
  t[6] = s1 * s3 - c1 * s2 * c3;
  t[7] = s1 * c3 + c1 * s2 * s3;
  t[8] = c1 * c2;
}

// R1(theta): the passive rotation about the first axis, rows (1,0,0), (0,c,s), (0,-s,c).
inline void r1(double s, double c, double* a) {
  a[0] = 1.0;
  a[1] = 0.0;
  a[2] = 0.0;
  a[3] = 0.0;
  a[4] = c;
  a[5] = -s;
  a[6] = 0.0;
  a[7] = s;
  a[8] = c;
}

}  // namespace m3
