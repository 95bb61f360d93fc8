// Film integrals of a lubricated rolling element/cage pocket contact: closed forms of the
// pressure integrals across the pocket width and their Gauss quadrature along the film.
#include "contact/pocket_film.h"

#include <algorithm>
#include <cmath>

#include "io/file_units.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/numerics.h"
#include "state/hydro.h"

// With s = z^2 + 1/xll^2 and y across the pocket width (y = 1 at the pocket edge):
//   kele4 variant 1 = (z/xll) * int_{-1}^{1} y^2 / (s + y^2)^3 dy
//   kele4 variant 2 = int_{-1}^{1} 1 / (s + y^2) dy
//   kele5 variant 1 = (2/xll) * int_{-eta}^{1} (y + eta)(y^2 - eta^2) / (s + y^2)^3 dy
//   kele5 variant 2 = 2 * int_{-eta}^{1} 1 / (s + y^2) dy
//   kele51          = s^2 sqrt(s) * int_{-eta}^{1} (y^2 - eta^2) / (s + y^2)^3 dy
// kele51 is positive at eta = 0 and negative at eta = 1, so the film end lies in between.

double kele4(double& z) {
  const double xll = hydro.xll;
  const double a = z * z + 1.0 / (xll * xll);
  const double b = std::sqrt(a);
  const double c = std::atan(1.0 / b);
  if (hydro.itype == 1) {
    return -z * (1.0 / ((a + 1.0) * (a + 1.0)) - c / (2.0 * b * a) - 1.0 / (2.0 * (a + 1.0) * a)) /
           (2.0 * xll);
  }
  return 2.0 * c / b;
}

double kele51(double& eta) {
  const double xll = hydro.xll;
  const double zeta = hydro.zeta;
  const double s = zeta * zeta + 1.0 / (xll * xll);
  const double q = std::sqrt(s);
  const double y[2] = {eta, 1.0};
  double sum = 0.0;
  for (double yk : y) {
    const double t = std::atan(yk / q);
    const double b = s + yk * yk;
    sum += s * t / 8.0 - s * s * q * yk / (4.0 * b * b) + s * q * yk / (8.0 * b) -
           eta * eta * (3.0 * t / 8.0 + s * q * yk / (4.0 * b * b) + 3.0 * q * yk / (8.0 * b));
  }
  return sum;
}

double kele5(double& z) {
  const double xll = hydro.xll;
  hydro.zeta = z;
  // Every search starts afresh from the same guess over the whole pocket half width.
  double eta = 0.9;
  double lo = 0.0;
  double hi = 1.0;
  int ier = 0;
  kelg3(eta, lo, hi, kele51, ier);
  // A film end that is not a number (a film parameter so large that s underflows to zero)
  // would pass the root finder's bracket tests unnoticed: it is a failed search as well.
  if (ier == 0 && !(eta >= 0.0 && eta <= 1.0)) ier = 1;
  if (ier != 0) {
    fio::write(fio::screen, "  Error in Kele5, ier,eta,xLL = " + fmt::i(ier, 3) +
                                fmt::es(z, 12, 5) + fmt::es(xll, 12, 5));
    fio::write(fio::screen, "");
    fio::write(fio::screen, "");
    stop_run(1);
  }
  const double s = z * z + 1.0 / (xll * xll);
  const double q = std::sqrt(s);
  const double x[2] = {eta, 1.0};
  const double sign[2] = {1.0, -1.0};
  double t[2];
  double b[2];
  for (int k = 0; k < 2; ++k) {
    t[k] = std::atan(x[k] / q);
    b[k] = s + x[k] * x[k];
  }
  if (hydro.itype >= 2) return 2.0 * (t[0] + t[1]) / q;
  double sum = 0.0;
  for (int k = 0; k < 2; ++k) {
    const double bb = b[k] * b[k];
    const double p = t[k] / (8.0 * s * q) - x[k] / (4.0 * bb) + x[k] / (8.0 * s * b[k]);
    const double r = x[k] * (1.0 / (2.0 * bb) + 3.0 / (4.0 * s * b[k])) / (2.0 * s) +
                     3.0 * t[k] / (8.0 * s * s * q);
    sum += eta * p - eta * eta * eta * r + sign[k] * (s / 2.0 + x[k] * x[k]) / (2.0 * bb) -
           eta * eta * sign[k] / (4.0 * bb);
  }
  return (2.0 / xll) * sum;
}

namespace {

// Adds the four integrals over one part [a, b] of the film.
void add_part(double a, double b, kel::FArray<double, 4>& w) {
  for (int itype = 1; itype <= 2; ++itype) {
    hydro.itype = itype;
    double s = 0.0;
    kelg6(a, b, kele4, s);
    w(itype) += s;
    kelg6(a, b, kele5, s);
    w(itype + 2) += s;
  }
}

}  // namespace

void kele3(double xll, int nz, double zi, kel::FArray<double, 4>& w) {
  hydro.xll = xll;
  w.fill(0.0);
  if (xll > 10.0) {
    // A long film varies fastest near z = 0: three short parts up to 0.001, 0.01 and 0.1,
    // ended at zi when the film is shorter than that, then equal parts up to zi.
    const double tenth = 0.1;
    const double limits[4] = {0.0, tenth * tenth * tenth, tenth * tenth, tenth};
    for (int k = 0; k < 3; ++k) {
      const double a = std::min(limits[k], zi);
      const double b = std::min(limits[k + 1], zi);
      if (b > a) add_part(a, b, w);
    }
    if (zi > tenth) {
      const int m = std::max(nz, 4) - 3;
      const double width = (zi - tenth) / m;
      double a = tenth;
      for (int k = 1; k <= m; ++k) {
        add_part(a, a + width, w);
        a += width;
      }
    }
    return;
  }
  if (nz <= 0) return;
  const double width = zi / nz;
  double a = 0.0;
  for (int k = 1; k <= nz; ++k) {
    add_part(a, a + width, w);
    a += width;
  }
}
