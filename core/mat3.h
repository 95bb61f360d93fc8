// Small 3 x 3 frame-matrix and 3-vector products on column-by-column storage, used by the
// derivative routine for every body on every evaluation.
#pragma once

namespace m3 {

// Element (i, j), 1-based, of a matrix stored column by column.
inline double& el(double* a, int i, int j) { return a[(i - 1) + 3 * (j - 1)]; }
inline double el(const double* a, int i, int j) { return a[(i - 1) + 3 * (j - 1)]; }

// c = a b (c must not alias a or b).
inline void mul(const double* a, const double* b, double* c) {
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      c[i + 3 * j] = a[i] * b[3 * j] + a[i + 3] * b[3 * j + 1] + a[i + 6] * b[3 * j + 2];
}

// c = transpose(a) b.
inline void mul_tn(const double* a, const double* b, double* c) {
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      c[i + 3 * j] = a[3 * i] * b[3 * j] + a[3 * i + 1] * b[3 * j + 1] + a[3 * i + 2] * b[3 * j + 2];
}

// c = a transpose(b).
inline void mul_nt(const double* a, const double* b, double* c) {
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      c[i + 3 * j] = a[i] * b[j] + a[i + 3] * b[j + 3] + a[i + 6] * b[j + 6];
}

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
inline void mv(const double* a, const double* v, double* u) {
  for (int i = 0; i < 3; ++i) u[i] = a[i] * v[0] + a[i + 3] * v[1] + a[i + 6] * v[2];
}

// u = transpose(a) v.
inline void mtv(const double* a, const double* v, double* u) {
  for (int i = 0; i < 3; ++i) u[i] = a[3 * i] * v[0] + a[3 * i + 1] * v[1] + a[3 * i + 2] * v[2];
}

// R1(theta): the passive rotation about the first axis, rows (1,0,0), (0,c,s), (0,-s,c).
inline void r1(double s, double c, double* a) {
  a[0] = 1.0; a[1] = 0.0; a[2] = 0.0;
  a[3] = 0.0; a[4] = c;   a[5] = -s;
  a[6] = 0.0; a[7] = s;   a[8] = c;
}

}  // namespace m3
