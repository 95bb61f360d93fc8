// The shared error record that carries a failure from the routine that finds it to the
// error reporter, and the named error codes.
#pragma once

#include <string>

#include "io/farray.h"

struct Errors {
  int ierind = 0;                      // error code; 0 = none pending
  int jerind = 0;                      // supplementary code (I/O status, root-finder return, ...)
  int iterminate = 0;                  // 1 = the reporter ends the run
  int numm = 0;                        // message lines in imess (0..10)
  kel::FArray<std::string, 10> imess;  // message lines, 132 characters
  int numi = 0;                        // values in iarray (0..10)
  std::string iname;                   // caption of the integer list, 72 characters
  kel::FArray<int, 10> iarray;         // integer list
  int numr = 0;                        // values in rarray (0..10)
  std::string rname;                   // caption of the real list, 72 characters
  kel::FArray<double, 16> rarray;      // real list; code 99: rarray(1) is the suggested step
  // Of the whole run, for the closing screen lines: error records printed by the reporter
  // and warnings written to the report.
  int nreports = 0;
  int nwarnings = 0;
};
inline Errors errors{};

namespace errorcodes {
constexpr int kinitangvel = 10;    // initial angular-velocity option out of range
constexpr int kflngang = 11;       // flange angle out of bounds
constexpr int kflngcorint = 12;    // root finder failure, roller corner/flange angle
constexpr int kflngconb = 13;      // roller end/flange contact outside the flange
constexpr int kfopen = 90;         // a file cannot be opened
constexpr int kfchk = 91;          // never raised
constexpr int kstpchk = 99;        // a contact asks for a shorter time step
constexpr int ktruncerror = 101;   // error estimate above tolerance at the minimum step
constexpr int kinvcagegeom = 111;  // invalid pocket contact type
constexpr int kroote2 = 112;       // never raised
constexpr int krootlc = 113;       // root finder failure, line-contact limits
constexpr int krootc4 = 114;       // root finder failure, Hertz coefficients
constexpr int krootd1 = 115;       // root finder failure, zero-slip points
constexpr int knoflng = 121;       // tapered roller bearing without a flange
constexpr int kargelpint = 122;    // invalid argument of the elliptic integral
constexpr int ksingmat = 123;      // singular equilibrium matrix
constexpr int kitcntre = 124;      // element equilibrium iteration limit
constexpr int kitcntrace = 125;    // race equilibrium iteration limit
constexpr int kcorrlmtre = 126;    // never raised
constexpr int kcorrlmtrace = 127;  // never raised
// The traction-coefficient curves (keld4) report under the numbers of the flange codes; their
// messages tell them apart.
constexpr int kcurvecoeff = 11;  // incorrect traction-curve coefficients
constexpr int kcurvefit = 12;    // no convergence of the peak-form curve fit
constexpr int kcurvetype = 13;   // incorrect traction-curve model type
}  // namespace errorcodes
