// Reduced dense linear solver: unknowns flagged fixed are held at zero, the rest solved by
// Cramer's rule (one to three unknowns) or Gaussian elimination without row exchanges.
#include "services/numerics.h"

namespace {

double det2(double a11, double a21, double a12, double a22) { return a11 * a22 - a12 * a21; }

// 3 x 3 determinant of the columns c1, c2, c3, expanded along the first column.
double det3(const double* c1, const double* c2, const double* c3) {
  return c1[0] * (c2[1] * c3[2] - c3[1] * c2[2]) - c1[1] * (c2[0] * c3[2] - c3[0] * c2[2]) +
         c1[2] * (c2[0] * c3[1] - c3[0] * c2[1]);
}

}  // namespace

void kelg0(int n, const int* ifix, const double* a, double* b, int& ier) {
  constexpr int nmax = kelg0_max_order;
  if (n > nmax) {
    ier = 1;
    return;
  }
  int idx[nmax];
  int m = 0;
  for (int i = 0; i < n; ++i)
    if (ifix[i] == 0) idx[m++] = i;
  double ar[nmax * nmax];  // reduced matrix, column-major with leading dimension m
  double br[nmax];
  for (int l = 0; l < m; ++l)
    for (int k = 0; k < m; ++k) ar[k + l * m] = a[idx[k] + idx[l] * n];
  for (int k = 0; k < m; ++k) br[k] = b[idx[k]];

  double xr[nmax] = {};  // reduced solution: each path below writes the m entries read at the end
  ier = 0;
  if (m == 1) {
    if (ar[0] != 0.0)
      xr[0] = br[0] / ar[0];
    else
      ier = 1;
  } else if (m == 2) {
    const double d = det2(ar[0], ar[1], ar[2], ar[3]);
    if (d != 0.0) {
      xr[0] = det2(br[0], br[1], ar[2], ar[3]) / d;
      xr[1] = det2(ar[0], ar[1], br[0], br[1]) / d;
    } else {
      ier = 1;
    }
  } else if (m == 3) {
    const double* c1 = ar;
    const double* c2 = ar + 3;
    const double* c3 = ar + 6;
    const double d = det3(c1, c2, c3);
    if (d != 0.0) {
      xr[0] = det3(br, c2, c3) / d;
      xr[1] = det3(c1, br, c3) / d;
      xr[2] = det3(c1, c2, br) / d;
    } else {
      ier = 1;
    }
  } else if (m >= 4) {
    for (int k = 0; k < m - 1; ++k) {
      const double pivot = ar[k + k * m];
      if (pivot == 0.0) {
        ier = 1;
        return;
      }
      for (int i = k + 1; i < m; ++i) {
        const double f = ar[i + k * m] / pivot;
        for (int l = k; l < m; ++l) ar[i + l * m] -= f * ar[k + l * m];
        br[i] -= f * br[k];
      }
    }
    for (int k = m - 1; k >= 0; --k) {
      const double pivot = ar[k + k * m];
      if (pivot == 0.0) {
        ier = 1;
        return;
      }
      double s = br[k];
      for (int l = k + 1; l < m; ++l) s -= ar[k + l * m] * xr[l];
      xr[k] = s / pivot;
    }
  }
  // With one to three unknowns and a zero determinant the reduced right-hand side is
  // scattered in place of a solution (the caller tests ier).
  if (ier != 0)
    for (int k = 0; k < m; ++k) xr[k] = br[k];
  int next = 0;
  for (int i = 0; i < n; ++i) b[i] = ifix[i] != 0 ? 0.0 : xr[next++];
}
