// Continued runs of the examples: N steps continued from their "FINAL" for M more repeat the
// run of N + M steps, at a fixed and at an adapted step; a restart file of an earlier version
// continues with a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "input/input_support.h"
#include "io/format.h"
#include "support/fixture.h"

namespace {

using Lines = std::vector<std::string>;

class ContinuedRuns : public kt::DirTest {
 protected:
  struct Output {
    Lines steps;  // the screen's step lines
    Lines final;  // "FINAL"
  };
  // The example with record 2 replaced (unless rec2 is empty), kICOpt, maxStps and nStps set.
  static Lines example(const std::string& name, const std::string& rec2, int kicopt, int steps,
                       int nstps = 1) {
    Lines d = kt::read_lines(std::string(KEL_SOURCE_DIR) + "/examples/" + name + "/DATA.txt");
    std::istringstream in(d.at(kti::find(d, "REC1")));
    std::vector<std::string> f;
    for (std::string v; in >> v && f.size() < 15;) f.push_back(v);
    f.at(4) = std::to_string(kicopt);
    f.at(12) = std::to_string(steps);
    f.at(13) = std::to_string(nstps);
    std::string rec1;
    for (const auto& v : f) rec1 += v + " ";
    kti::set(d, "REC1", rec1);
    if (!rec2.empty()) kti::set(d, "REC2", "REC2 " + rec2);
    return d;
  }
  Output run(const Lines& data) {
    kt::write_file("DATA.txt", kti::join(data));
    const int status = kt::run_program();
    EXPECT_EQ(status, 0) << kt::read_file("screen.txt");
    Output o;
    for (const auto& l : kt::read_lines("screen.txt"))
      if (l.rfind(" Step #", 0) == 0) o.steps.push_back(l);
    o.final = kt::read_lines("FINAL");
    return o;
  }
};

// The run of N + M steps, and N steps continued for M more: every state value of "FINAL"
// within 1e-10 of the largest value of its column in the file, the element tilts and orbit
// centres after the state and the step line as written, and every screen line of the M steps
// equal. The continued run's first line shows the state it starts from and the step it takes
// next. Balls need the tilts of their spin axes from the quasi-static start; at an adapted
// step the file holds the next step, not the last; line contacts search their ends from
// those of the evaluation before; after 600 steps the ball example's cage has left the speed
// of the first evaluation, whose operating geometry (cage growth, land and pocket
// clearances) the continued run keeps.
TEST_F(ContinuedRuns, ContinuedRunRepeatsTheUninterruptedRun) {
  struct Case {
    const char* example;
    const char* rec2;  // "" keeps the example's adapted step
    int n, m;
    int nstps = 1;  // sub-steps of an output step
  } cases[] = {
      {"ball", "1.0E-6 1.0E-6 1.0E-6 1.0E10 1.0E-4 0.0", 5, 5},
      {"ball", "", 5, 5},
      {"ball", "", 30, 10, 20},
      {"cylindrical", "1.0E-7 1.0E-7 1.0E-7 1.0 1.0E-5 -1.0", 10, 10},
      {"tapered", "1.0E-7 1.0E-7 1.0E-7 1.0 1.0E-5 -1.0", 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.example) + (*c.rec2 ? " fixed step " : " adapted step ") +
                 std::to_string(c.n));
    const Output whole = run(example(c.example, c.rec2, 0, c.n + c.m, c.nstps));
    const Output first = run(example(c.example, c.rec2, 0, c.n, c.nstps));
    const Output cont = run(example(c.example, c.rec2, 1, c.m, c.nstps));
    ASSERT_EQ(whole.steps.size(), std::size_t(c.n + c.m + 1));
    ASSERT_EQ(cont.steps.size(), std::size_t(c.m + 1));
    EXPECT_EQ(cont.steps[0].substr(0, 29), whole.steps[c.n].substr(0, 29));
    EXPECT_EQ(cont.steps[0].substr(29, 16),
              " Step=" + fmt::es(std::stod(first.final.at(0).substr(8)), 10, 3));
    if (c.nstps == 1) {
      EXPECT_EQ(cont.steps[0].substr(29, 16), whole.steps[c.n + 1].substr(29, 16));
    }
    EXPECT_EQ(cont.steps[0].substr(45, 16), whole.steps[c.n].substr(45, 16));
    for (int s = 1; s <= c.m; ++s)
      EXPECT_EQ(cont.steps[s], whole.steps[c.n + s]) << "step " << c.n + s;

    ASSERT_EQ(cont.final.size(), whole.final.size());
    EXPECT_EQ(cont.final[0], whole.final[0]);
    std::size_t tail = 1;
    while (tail < whole.final.size() && whole.final[tail] != "  ELEMENT TILTS") ++tail;
    ASSERT_LT(tail, whole.final.size());
    for (std::size_t l = tail; l < whole.final.size(); ++l)
      EXPECT_EQ(cont.final[l], whole.final[l]) << l;
    // Columns 1 to 5 of the state lines.
    std::vector<std::vector<double>> a(5), b(5);
    for (std::size_t l = 1; l < tail; ++l) {
      std::istringstream ia(whole.final[l]), ib(cont.final[l]);
      double va, vb;
      for (int col = 0; ia >> va; ++col) {
        ASSERT_TRUE(ib >> vb) << l;
        a[col].push_back(va);
        b[col].push_back(vb);
      }
    }
    for (int col = 0; col < 5; ++col) {
      double scale = 0.0;
      for (double v : a[col]) scale = std::max(scale, std::fabs(v));
      for (std::size_t r = 0; r < a[col].size(); ++r)
        EXPECT_LE(std::fabs(a[col][r] - b[col][r]), 1e-10 * scale)
            << "line " << r + 2 << " column " << col + 1;
    }
  }
}

// A restart file of an earlier version ends with the state, the truncation count or the last
// step error, and holds no version on line 1. The run continues from it as before (from the
// state alone, the tilts taken from the input), and the screen and the report say so, with
// the warning counted on the screen.
TEST_F(ContinuedRuns, FileOfAnEarlierVersionContinuesWithAWarning) {
  const char* rec2 = "1.0E-6 1.0E-6 1.0E-6 1.0E10 1.0E-4 0.0";
  struct Case {
    std::size_t lines;  // kept of the file written
    const char* warning;
  } cases[] = {
      {1 + 29,
       "\n     Warning: the restart file \"FINAL\" holds the state only (a file of an earlier\n"
       "     version): the element tilts are taken from the input, the race orbit centres "
       "from\n"},
      {1 + 29 + 1 + 4 + 1 + 8 + 1 + 2 + 1 + 1 + 1 + 1,
       "\n     Warning: the restart file \"FINAL\" holds no error of the last step (a file of "
       "an\n"},
      {1 + 29 + 1 + 4 + 1 + 8 + 1 + 2 + 1 + 1 + 1 + 1 + 2,
       "\n     Warning: the restart file \"FINAL\" is of an earlier version, which holds no "
       "checksum\n"},
  };
  run(example("ball", rec2, 0, 3));
  const Lines written = kt::read_lines("FINAL");
  run(example("ball", rec2, 1, 3));
  const std::string counted = "The run wrote ";
  const std::string current = kt::read_file("screen.txt");
  const std::size_t at = current.find(counted);
  const int before = at == std::string::npos ? 0 : std::stoi(current.substr(at + counted.size()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    Lines f = written;
    f.resize(c.lines);
    f[0].resize(32);  // the step line of an earlier version: step number and step size
    kt::write_file("FINAL", kti::join(f));
    const Output cont = run(example("ball", rec2, 1, 3));
    EXPECT_EQ(cont.steps.size(), 4u);
    const std::string screen = kt::read_file("screen.txt");
    EXPECT_NE(kt::read_file("PRINT.txt").find(c.warning), std::string::npos);
    EXPECT_NE(screen.find(c.warning), std::string::npos) << screen;
    const std::size_t w = screen.find(counted);
    ASSERT_NE(w, std::string::npos) << screen;
    EXPECT_EQ(std::stoi(screen.substr(w + counted.size())), before + 1) << screen;
    if (c.lines == 1 + 29) {
      const std::size_t tilts = std::find(cont.final.begin(), cont.final.end(), "  ELEMENT TILTS") -
                                cont.final.begin();
      ASSERT_LT(tilts + 1, cont.final.size());
      EXPECT_EQ(cont.final[tilts + 1],
                "    0.0000000000000000E+00  0.0000000000000000E+00  0.0000000000000000E+00"
                "  0.0000000000000000E+00  0.0000000000000000E+00");
    }
  }
}

}  // namespace
