// Shared set-up of the results tests: the numbers the input reader sets, and a small bearing.
#pragma once

#include <cmath>

#include "input/input_reader.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/genvecs.h"
#include "state/state_layout.h"
#include "support/fixture.h"

namespace ktr {

// The numerical constants the input reader sets before any output is made, by its own routine.
inline void reader_constants() { kela1::setconstants(); }

// First state entry of body b (elements, cage segments, race 1, race 2), less one.
inline int block(int b) { return statevec::start(b); }

// Reference angle of (p, q) = (y, z) from +z towards -y, in [0, 2 pi).
inline double azimuth(double y, double z) {
  double a = std::atan2(-y, z);
  return a < 0.0 ? a + 2.0 * M_PI : a;
}

// Fresh records with the reader's constants and a bearing of nre elements and ncseg segments.
class ResultsTest : public kt::StateTest {
 protected:
  void SetUp() override {
    kt::StateTest::SetUp();
    reader_constants();
    bearing(3, 1);
  }
  static void bearing(int nre, int ncseg) {
    brggeom.nre = nre;
    brggeom.ncseg = ncseg;
    brggeom.nrace = 2;
    genvecs.neqns = 1 + 12 * (nre + ncseg + 2);
  }
};

}  // namespace ktr
