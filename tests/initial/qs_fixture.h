// Bearings read from the sample inputs through the input reader and set up, at rest, at room
// temperature and without gravity, for the quasi-static equilibrium tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/derivatives.h"
#include "core/initial_conditions.h"
#include "initial/quasi_static.h"
#include "input/input.h"
#include "input/input_support.h"
#include "io/file_units.h"
#include "io/stop.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/loadder.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/reset.h"
#include "state/revecs.h"
#include "state/setupa4.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/vecmats.h"
#include "support/fixture.h"

namespace ktq {

constexpr double kPi = 3.141592653589793;

class QuasiStatic : public kt::DirTest {
 public:
  using Edits = std::vector<std::pair<std::string, std::string>>;

  static int el(int i) { return statevec::element(i); }
  static int race(int k) { return statevec::race(k); }

  // Reads sample `name` with the records replaced (label, record), races at rest, every
  // temperature at the room temperature, no gravity; sets the model up and unpacks the state.
  static void setup(const std::string& name, const Edits& edits = {}) {
    fio::close_all(true);
    reset_state();
    kelto::reset_flags();
    auto lines = kti::sample(name);
    kti::set(lines, "TEMPS", "TEMPS     293.15  293.15  293.15  293.15  293.15  293.15");
    kti::set(lines, "GRAVITY", "GRAVITY   0.0  0.0  0.0");
    for (const auto& e : edits) {
      if (e.second.empty())
        kti::remove(lines, e.first);  // an empty record drops the label's record
      else
        kti::set(lines, e.first, e.second);
    }
    kt::write_file("DATA.txt", kti::join(lines));
    kela1::kela1();
    kela2::kela2();
    hooks::quasistaticstart = [] {};  // the no-load state of the set-up
    kelto::initialconditions();
    kelb1::posandvels();
    setupa4.kfq = 0;
    setupa4.mde = 0;
  }

  // One solution with argument ielem; the run status (1 after a stop).
  static int solve(int ielem = 0) {
    try {
      kela4::kela4(ielem);
    } catch (const RunStop& s) {
      return s.status;
    }
    return 0;
  }

  // Applied load (x, y, z) on the inner race in newtons, dimensionless.
  static void load(double fx, double fy, double fz) {
    opcond.appload(1) = fx / constants.sforce;
    opcond.appload(2) = fy / constants.sforce;
    opcond.appload(3) = fz / constants.sforce;
  }
};

}  // namespace ktq
