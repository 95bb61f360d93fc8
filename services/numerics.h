// Numerical helpers shared by the whole model: reduced linear solver, bracketed root finder,
// cross product, table interpolation, Gauss quadrature, elliptic integrals, normal deviates,
// the cube root, and the closed forms of the Hertz peak pressures and of the drop of an arc.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "state/constants.h"

// Arrays are passed as pointers to their first element and read with the model's 1-based
// meaning (p[0] is entry 1); a matrix is stored column by column.

// A callback of one real (passed by reference) returning a real.
using RealFunction = double (*)(double&);

// Solves A x = b for the unknowns whose ifix entry is 0, the others held at 0. A is n x n,
// column-major, not modified; b returns the solution. ier = 0 solved, 1 singular (an exactly
// zero pivot or determinant). Orders above kelg0_max_order are reported singular.
constexpr int kelg0_max_order = 12;
void kelg0(int n, const int* ifix, const double* a, double* b, int& ier);

// Root of f in the bracket [a, b] from the guess x: Newton steps with a forward-difference
// slope, falling back to bisection. ier = 0 found, 1 iteration limit or failed Newton phase,
// 2 no sign change, other = the code the callback left in tmparea.itmp(1). Callers in the
// traction and equilibrium routines rely on ier = 0 meaning a root, and on the iteration count
// that ier 1 and 2 leave in errors.iarray(1) (numi = 1, nothing else of the record set).
void kelg3(double& x, double& a, double& b, RealFunction f, int& ier);

// w = u x v (three components each); w may be u or v.
inline void kelg4(const double* u, const double* v, double* w) {
  const double w1 = u[1] * v[2] - u[2] * v[1];
  const double w2 = u[2] * v[0] - v[2] * u[0];
  const double w3 = u[0] * v[1] - u[1] * v[0];
  w[0] = w1;
  w[1] = w2;
  w[2] = w3;
}

// Linear interpolation in the ascending table (xt, yt) of n entries, extrapolating with the
// end pairs; i1, i2 the bracketing entries.
double kelg5(double x, const double* xt, const double* yt, int n, int& i1, int& i2);

// Bilinear interpolation of z(nx, ny) (column-major) over the abscissae xt and yt at (x, y).
double kelg51(int nx, int ny, const double* xt, const double* yt, const double* z, double x,
              double y);

// As kelg51 on ln z, the result exponentiated (tables of positive values such as viscosity).
double kelg52(int nx, int ny, const double* xt, const double* yt, const double* z, double x,
              double y);

// s = integral of f from a to b by the 10-point Gauss-Legendre rule.
void kelg6(double a, double b, RealFunction f, double& s);

// Complete elliptic integrals K and E of modulus k by the arithmetic-geometric mean.
// ier = 1 when k^2 > 1, 2 without convergence; K = 0, E = 1 then.
void kelg7(double k, double& ek, double& ee, int& ier);

// Standard-normal deviates for imperfections: k = 0 builds the quantile table (then k = 1);
// k >= 1 returns in v(1..n) the quantiles picked from position k of the fixed index list.
void kelg8(int& k, int n, double* v);

// True when p is significant against q.
bool kelg9(double p, double q);

// Peak pressure 3q / (2 pi a b) of the semi-ellipsoidal Hertz pressure of a point contact of
// load q over the semi-axes a, b.
inline double pointpressure(double q, double a, double b) {
  return 3.0 * q / (2.0 * constants.pi * a * b);
}

// Peak pressure q / (pi a b) of a line contact of load q and half length a, whose pressure is
// elliptic over the half width b.
inline double linepressure(double q, double a, double b) { return q / (constants.pi * a * b); }

// Drop R (sqrt(1 - (x/R)^2) - 1) of an arc of radius R (inverse ri = 1 / R) at distance x
// from its apex; a series near the apex avoids the cancellation. At and beyond a quarter
// circle, |x| >= |R|, where the arc has no point at distance x, the drop is held at its quarter
// point, -R: a trial state of the integrator may press two bodies so far together that a
// contact reaches there, and the step control then sees large but finite forces and rejects
// the step. A caller that evaluates many points of one arc passes the inverse it holds.
inline double kelc9(double x, double r, double ri) {
  const double q = x * ri;
  if (std::fabs(q) >= 1.0) return -r;  // a NaN distance gives NaN
  const double u = q * q;
  if (u <= 0.05) {
    const double u2 = u * u;
    const double s = (1.0 + u * (1.0 / 4.0)) +
                     u2 * ((1.0 / 8.0 + u * (5.0 / 64.0)) + u2 * (7.0 / 128.0));
    return -r * (u / 2.0) * s;
  }
  return r * (std::sqrt(1.0 - u) - 1.0);
}
inline double kelc9(const double& x, const double& r) { return kelc9(x, r, 1.0 / r); }

// Cube root by the arithmetic of the GNU C library's cbrt, value for value: the mantissa m in
// [0.5, 1) starts from a sextic fit, takes one Halley step and the cube root of 2^(e mod 3);
// the exponent third is applied last. The exponent is read from the bits; zero, subnormal,
// infinite and NaN arguments go to the library.
inline double cube_root(double x) {
  static constexpr double cbrt2 = 1.2599210498948731648, sqr_cbrt2 = 1.5874010519681994748;
  static constexpr double factor[5] = {1.0 / sqr_cbrt2, 1.0 / cbrt2, 1.0, cbrt2, sqr_cbrt2};
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const int be = int((bits >> 52) & 0x7ff);
  if (be == 0 || be == 0x7ff) return std::cbrt(x);
  const int xe = be - 1022;  // x = m 2^xe
  const double m = std::bit_cast<double>((bits & 0x000fffffffffffffull) |
                                         (std::uint64_t(1022) << 52));
  const double u =
      0.354895765043919860 +
      (1.50819193781584896 +
       (-2.11499494167371287 +
        (2.44693122563534430 +
         (-1.83469277483613086 + (0.784932344976639262 - 0.145263899385486377 * m) * m) * m) *
            m) *
           m) *
          m;
  const double u3 = u * u * u;
  const double ym = u * (u3 + 2.0 * m) / (2.0 * u3 + m) * factor[2 + xe % 3];
  // 2^(xe/3) exactly; the cube root of a normal number is normal, so the product is exact.
  const double scale = std::bit_cast<double>(std::uint64_t(1023 + xe / 3) << 52);
  return (x > 0.0 ? ym : -ym) * scale;
}
