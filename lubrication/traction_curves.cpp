// Traction-coefficient curves of the coefficient-curve traction law: piecewise-linear with a
// cap, or exponential rise/decay towards a limit; peak-form coefficients fitted by a root.
#include "lubrication/traction_curves.h"

#include <cfloat>
#include <cmath>

#include "services/error_report.h"
#include "services/numerics.h"
#include "services/user_routines.h"
#include "state/errors.h"
#include "state/tmparea.h"

double keld41(double& x) {
  const double c1 = tmparea.rtmp(1), c2 = tmparea.rtmp(2), c3 = tmparea.rtmp(3);
  const double a = c1 - c3 + x;
  if (std::fabs(a) > 1.0e-10) return (c3 - c2) + a * std::exp(-x / a);
  return c3 - c2;
}

namespace {

// Gap between v and the next representable double of the same exponent.
double spacing(double v) {
  if (v == 0.0) return DBL_MIN;
  return std::ldexp(1.0, std::ilogb(v) - (DBL_MANT_DIG - 1));
}

void set_lists(int type, const kel::FArray<double, 4>& cin, int numr) {
  errors.numi = 1;
  errors.iarray(1) = type;
  errors.numr = numr;
  for (int i = 1; i <= numr; ++i) errors.rarray(i) = cin(i);
}

}  // namespace

void keld4(int type, kel::FArray<double, 4>& cin, kel::FArray<double, 5>& c) {
  const double c1 = cin(1), c2 = cin(2), c3 = cin(3), c4 = cin(4);
  if (type == 0) {
    c(1) = c1;
    c(2) = c2;
    c(3) = c3;
    c(4) = c4;
    c(5) = 1.0;
    return;
  }
  if (type == -1) {
    c(1) = c1;
    c(2) = c2;
    c(3) = c3;
    c(4) = c4;
    c(5) = -1.0;
    if (std::fabs(c2 * c3) > 1.0e-10) {
      // Express the exponential curve by its start, peak, limit and peak speed.
      const double x = (c2 - c3 * c1) / (c2 * c3);
      const double e = std::exp(-c3 * x);
      cin(1) = c1 + c4;
      cin(2) = e * (c2 * x + c1) + c4;
      cin(3) = c4;
      cin(4) = x;
    } else {
      // The captions and the terminate flag stay as they are.
      raiseerror(errorcodes::kcurvecoeff, 0, -1, 1).imess(1) =
          "Keld4: Incorrect traction coefficients";
      set_lists(type, cin, 4);
    }
    return;
  }
  if (type == 1) {
    // A peak at zero slip (c4 = 0) has no curve of this form: its slopes would divide by c4.
    if (spacing(c2) >= std::fabs(c2 - c3) || c3 > c2 || c4 == 0.0) {
      auto& e = raiseerror(errorcodes::kcurvecoeff, 0, 1, 1);
      e.imess(1) = "Keld4: Incorrect traction coefficients";
      e.iname = "Model type";
      e.rname = "Input coefficients";
      set_lists(type, cin, 4);
      return;
    }
    tmparea.rtmp(1) = c1;
    tmparea.rtmp(2) = c2;
    tmparea.rtmp(3) = c3;
    tmparea.rtmp(4) = c4;
    double x = 0.0, lo = -1000.0, hi = 1000.0;
    int ier = 0;
    kelg3(x, lo, hi, keld41, ier);
    if (ier != 0) {
      // The terminate flag stays as it is.
      auto& e = raisesearcherror(errorcodes::kcurvefit, ier, -1, 1);
      e.imess(1) = "Keld4/Keld41: Trac coeff convergence problems";
      e.iname = "iteration count";
      e.rname = "solution,function,limit1,limit2";
      e.numr = 4;
      e.rarray(1) = x;
      e.rarray(2) = keld41(x);
      e.rarray(3) = lo;
      e.rarray(4) = hi;
      return;
    }
    const double a = c1 - c3;
    const double b = x / c4;
    c(1) = a;
    c(2) = b;
    c(3) = b / (a + x);
    c(4) = c3;
    c(5) = -1.0;
    return;
  }
  if (type == 2) {
    if (std::fabs(c1 - c2) <= 1.0e-10) {
      c(1) = c1;
      c(2) = 0.0;
      c(3) = 0.0;
      c(4) = 0.0;
      c(5) = -1.0;
    } else {
      c(1) = c1 - c2;
      c(2) = 0.0;
      c(3) = -c3 / (c1 - c2);
      c(4) = c2;
      c(5) = -1.0;
    }
    return;
  }
  auto& e = raiseerror(errorcodes::kcurvetype, 0, -1, 1);
  e.imess(1) = "Keld4: Incorrect traction model type";
  e.iname = "Model type";
  e.rname = "Input coefficients";
  set_lists(type, cin, 0);
}

double contacttraction(int kuser, const kel::FArray<double, 5>& c, int icon, double s,
                       double roll) {
  if (kuser == 0) return keld3(s, c);
  double pres = 0.0, a = 0.0, b = 0.0, temp = 0.0;
  return kelx7(icon, s, roll, pres, a, b, temp);
}
