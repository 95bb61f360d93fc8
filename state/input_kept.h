// Values the input reader keeps between its procedures for the whole run: the record label
// being read and the curve coefficients, segment starts and baseline material it hands on to
// the defaults and the input echo.
#pragma once

#include <string>

#include "io/farray.h"

namespace kela1 {

inline std::string label;         // label of the record being read, 12 characters
inline int kfilenames = 0;        // > 0: the file-name record is present
inline kel::FArray<int, 3> lseg;  // first element of each cage segment (negative: shared pocket)
inline kel::FArray<double, 4, 2> reracetc;  // element/race curve coefficients, column per race
inline kel::FArray<double, 4> reflngtc;     // element/flange curve coefficients
inline kel::FArray<double, 4> recagetc;     // element/pocket curve coefficients
inline kel::FArray<double, 4> cageracetc;   // cage/land curve coefficients
inline kel::FArray<double, 4> reretc;       // element/element curve coefficients
inline double conangnoload = 0;  // no-load contact angle of a spherical roller bearing (deg)
inline double baseem = 0;        // elastic modulus of the baseline steel (input units)
inline double basepr = 0;        // its Poisson's ratio
inline double baseepratio = 0;   // its elastic property ratio
inline double erorig = 0;        // elastic property ratio shown for the original LP model

// Clears the kept values (start of a run and of every test).
inline void reset_saved() {
  label.clear();
  kfilenames = 0;
  lseg = {};
  reracetc = {};
  reflngtc = {};
  recagetc = {};
  cageracetc = {};
  reretc = {};
  conangnoload = baseem = basepr = baseepratio = erorig = 0.0;
}

}  // namespace kela1
