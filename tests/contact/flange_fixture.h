// Roller bearings with flanges set up from the sample inputs through the input reader and
// the set-up, rollers at their no-load positions, for the roller end/flange contact tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "contact/race_contact.h"
#include "core/derivatives.h"
#include "core/initial_conditions.h"
#include "frame_differences.h"
#include "input/input.h"
#include "input/input_support.h"
#include "io/stop.h"
#include "services/mat3.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/flngdata.h"
#include "state/genvecs.h"
#include "state/loadder.h"
#include "state/opcond.h"
#include "state/revecs.h"
#include "state/setupb1.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/subx.h"
#include "state/tracprop.h"
#include "state/vecmats.h"
#include "support/fixture.h"

namespace kt {

class FlangeTest : public DirTest {
 public:
  static int el(int i) { return statevec::element(i); }
  static int race(int k) { return statevec::race(k); }
  // Flange contact index of flange j of race k.
  static int fl(int j, int k) { return 2 * (k - 1) + j; }

  // Reads the sample input `name` with the record `label` replaced by `record` (when given),
  // sets the model up and puts the elements at their no-load positions.
  static void setup(const std::string& name, const std::string& label = "",
                    const std::string& record = "") {
    auto lines = kti::sample(name);
    if (!label.empty()) kti::set(lines, label, record);
    write_file("DATA.txt", kti::join(lines));
    setup_written();
  }

  // Sets up the model from the DATA.txt in place and puts the elements at their no-load
  // positions.
  static void setup_written() {
    kela1::kela1();
    kela2::kela2();
    hooks::quasistaticstart = [] {};  // the no-load state of the set-up
    kelto::initialconditions();
    // As at the first derivative evaluation: the misalignment rotation carries the element's
    // base rotation (the cone angle of a tapered roller).
    for (int i = 1; i <= brggeom.nre; ++i) {
      double t[9];
      m3::mul(vecmats.remistran.at(1, 1, i), brggeom.rebasetran.data(), t);
      m3::copy(t, vecmats.remistran.at(1, 1, i));
    }
  }

  // setup_written, returning the run status (1 after an error stop) with the files flushed.
  static int setup_status() {
    int status = 0;
    try {
      setup_written();
    } catch (const RunStop& s) {
      status = s.status;
    }
    fio::flush_all();
    return status;
  }

  // Body kinematics from the state, then the race and flange contacts of element i; the run
  // status (1 after an error stop).
  static int contact(int i) {
    int status = 0;
    try {
      kelb1::posandvels();
      revecs.ire = i;
      kelc1::kelc1();
    } catch (const RunStop& s) {
      status = s.status;
    }
    return status;
  }

  // Element i moved by s along its own axis (axial and radial state entries).
  static void shift_along_axis(int i, double s) {
    kelb1::posandvels();
    // Roller axis in the azimuth frame: first column of element to azimuth.
    genvecs.x(el(i) + 1) += s * vecmats.retoiaz(1, 1, i);
    genvecs.x(el(i) + 2) += s * vecmats.retoiaz(3, 1, i);
  }
};

}  // namespace kt
