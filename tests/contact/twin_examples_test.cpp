// Symmetric twin elements in the examples: at the quasi-static start state every element's
// derivatives are the same whether the derivative routine copies a twin's results or every
// element is computed on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/derivatives.h"
#include "core/initial_conditions.h"
#include "input/input.h"
#include "state/brggeom.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/setupa4.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "support/fixture.h"

namespace {

// An input file with the fields after the label of some records replaced.
std::string edited(const std::string& path, const std::vector<std::string>& records) {
  std::istringstream in(kt::read_file(std::string(KEL_SOURCE_DIR) + "/" + path));
  std::string out;
  for (std::string line; std::getline(in, line);) {
    for (const auto& r : records)
      if (line.compare(0, r.find(' '), r, 0, r.find(' ')) == 0 && line[r.find(' ')] == ' ')
        line = r;
    out += line + "\n";
  }
  return out;
}
std::string example(const std::string& name, const std::vector<std::string>& records = {}) {
  return edited("examples/" + name + "/DATA.txt", records);
}
std::string sample(const std::string& name) {
  return edited("tests/input/data/" + name + ".txt", {});
}

class TwinExamples : public kt::DirTest {
 protected:
  // Input, set-up and the quasi-static start of the bearing; its state and pairing.
  void start(const std::string& data) {
    reset_state();
    kelto::reset_flags();
    kt::write_file("DATA.txt", data);
    kela1::kela1();
    kela2::kela2();
    kelto::initialconditions();
    errors.ierind = 0;
    x0 = genvecs.x;
    njb0 = setupa4.njb;
  }
  // Derivatives of the start state, as the run evaluates them first.
  std::vector<double> derivatives() {
    genvecs.x = x0;
    kelb1::kelb1();
    errors.ierind = 0;
    return std::vector<double>(genvecs.y.data(), genvecs.y.data() + genvecs.neqns);
  }
  decltype(genvecs.x) x0;
  decltype(setupa4.njb) njb0;
};

TEST_F(TwinExamples, CopiedAsComputedAtTheStartState) {
  struct Case {
    std::string what, data;
    bool paired;  // the set-up pairs elements for the quasi-static solution
    bool copies;  // the pairing still stands after the first evaluation
  };
  const Case cases[] = {
      {"ball, free along y",
       example("ball", {"REC3.3    0  0  0  1  1  1  0  1  100  100  100  111  111  0"}), false,
       false},
      // Mirror pairs about the plane of element 1 and the axis, which holds the radial load.
      {"ball", example("ball"), true, false},
      {"cylindrical", example("cylindrical"), true, false},
      {"tapered", example("tapered"), true, false},
      {"spherical", example("spherical"), true, false},
      {"spherical-tapered", example("spherical-tapered"), true, false},
      {"tapered sample", sample("tapered"), true, false},
      {"spherical sample", sample("spherical"), false, false},
      // Axial symmetry: the inner race held radially and square, a pure thrust.
      {"ball, thrust",
       example("ball", {"REC3.3    0  1  1  1  1  1  0  0  100  100  100  111  111  0",
                        "LOAD9.1   500.0  0.0  0.0  0.0  0.0  0.0"}),
       true, true},
      {"tapered, thrust",
       example("tapered", {"REC3.3    0  1  1  1  1  1  0  0  100  100  100  111  111  0",
                           "LOAD9.1   1000.0  0.0  0.0  0.0  0.0  0.0"}),
       true, true},
  };
  for (const auto& c : cases) {
    start(c.data);
    const int nre = brggeom.nre;
    int pairs = 0;
    for (int i = 1; i <= nre; ++i) pairs += njb0(i) > 0;
    ASSERT_EQ(pairs > 0, c.paired) << c.what;
    const auto paired = derivatives();
    EXPECT_EQ(setupa4.njb(nre) != 0, c.copies) << c.what;
    // Every element computed on its own at the same state.
    setupa4.njb.fill(0);
    setupa4.ib = nre;
    setupa4.sx.fill(1.0);
    const auto own = derivatives();
    // Against the accelerations the element's heaviest race contact alone would give.
    for (int i = 1; i <= nre; ++i) {
      const double q = std::max(solutions.conload(1, i), solutions.conload(2, i));
      for (int e = 1; e <= statevec::entries; ++e) {
        const int k = statevec::element(i) + e - 1;  // y(element(i) + e), counted from y(1)
        const double scale = e <= 6 ? q / brggeom.remass(i)
                                    : q * brggeom.rerad(i) /
                                          std::min({brggeom.remi(1, i), brggeom.remi(2, i),
                                                    brggeom.remi(3, i)});
        EXPECT_NEAR(paired[k], own[k], 1e-9 * scale)
            << c.what << ", element " << i << " (twin of " << njb0(i) << "), derivative " << e;
      }
    }
    // The mirror pairs of the start are mirror images: equal loads, the normal's angle in the
    // plane of the orbit reflected.
    for (int i = 1; i <= nre; ++i) {
      const int j = njb0(i);
      if (j <= 1) continue;
      for (int k = 1; k <= 2; ++k) {
        const double q = solutions.conload(k, j);
        EXPECT_NEAR(solutions.conload(k, i), q, 1e-9 * q) << c.what << " " << i << " " << k;
        EXPECT_NEAR(solutions.conang(k, 2, i), -solutions.conang(k, 2, j), 1e-9)
            << c.what << " " << i << " " << k;
      }
    }
  }
}

}  // namespace
