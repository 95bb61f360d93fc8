// Conditional sections of the input echo written from records filled by hand: cage segments,
// land, element, race and pocket variations, materials and inertia, traction curves, the
// lubricant block with its unit labels, churning, cage films, thermal inputs, life constants,
// load and speed variations, and the stops on invalid codes. Each section is present and
// absent once; expected lines are written from the layout items and the values set here.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "input/input_reader.h"
#include "io/file_units.h"
#include "io/stop.h"
#include "results/input_echo.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/devices.h"
#include "state/fatiguecons.h"
#include "state/matprop.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupf2.h"
#include "state/setupf3.h"
#include "state/setuph1.h"
#include "state/tracprop.h"
#include "state/units.h"
#include "support/fixture.h"

namespace {

using Lines = std::vector<std::string>;
namespace echo = kela1::echo;

// Blank run that spells out a column gap in an expected line. The cast to an unsigned size means n
// must not be negative: -1 would become a huge length and the string constructor would throw.
std::string b(int n) { return std::string(std::size_t(n), ' '); }

// Formats v as %E, right-aligned. With the defaults, es(350.0) is " 3.50000E+02": 11 characters in
// a field of 12. The width is a minimum, so a longer number is never cut but shifts the rest of
// the expected line.
std::string es(double v, int w = 12, int d = 5) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*E", w, d, v);
  return buf;
}
// Fixed-point counterpart of es: f(297.0, 14, 3) gives seven blanks and then 297.000.
std::string f(double v, int w, int d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", w, d, v);
  return buf;
}
// Right-aligned integer; the sign counts towards the width, so i(-1, 2) is "-1" with no blank
// before it, while i(2, 2) is " 2".
std::string i(int v, int w) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*d", w, v);
  return buf;
}

// Harness of the section tests. A test fills the global state records, calls one echo section
// directly and compares the text file it wrote. Because the records are global, a value set for
// one print stays in force for the next print of the same test unless it is overwritten or
// reset_state() is called.
class EchoSection : public kt::DirTest {
 protected:
  void SetUp() override {
    // The base set-up goes first; the unit labels, the degree factor and the open print file are
    // then put on top of it.
    kt::DirTest::SetUp();
    units_(1);
    // Degrees per radian, derived from the pi already held in the state, so constants.pi must be
    // filled by this point.
    constants.cang = 180.0 / constants.pi;
    // Replacing the file makes it start empty, so the line indices in the tests count from the
    // first line the section writes. Tests that print twice close and open it again for the same
    // reason.
    fio::open(devices.output, devices.outname, fio::Status::replace);
  }
  // Sets the unit code before calling setunits(), which builds the label strings from it. The
  // expected labels such as " (m)" and "  (Pa.s)" belong to code 1. After reset_state() this has
  // to be called again before a section prints.
  static void units_(int kunit) {
    options.kunit = kunit;
    kela1::setunits();
  }
  static Lines lines() {
    // The print file is still open while it is read, so buffered text has to reach the disk first;
    // otherwise the last lines could be missing. The file is read by its fixed name, which must be
    // the one devices.outname opened.
    fio::flush_all();
    return kt::read_lines("PRINT.txt");
  }
  // Runs one section; returns the stop status (0 when it returned).
  static int run(const std::function<void()>& section) {
    // A section that stops throws RunStop, which lets the test go on and look at the lines written
    // before the stop. Other exception types are not caught here and fail the test.
    try {
      section();
    } catch (const RunStop& s) {
      return s.status;
    }
    return 0;
  }
  // Matches only at column 0, since rfind with start position 0 can find nothing further right.
  // The leading blanks of a line are therefore part of the prefix and must be given exactly.
  static bool has(const Lines& p, const std::string& prefix) {
    for (const auto& l : p)
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }
  // Index of the first line with the prefix, used to anchor a block whose distance from the top is
  // not of interest. When nothing matches, the failure is recorded but the test continues with
  // p.size(), an index one past the end, so p[k] may be read directly only when the line exists.
  static std::size_t at(const Lines& p, const std::string& prefix) {
    for (std::size_t k = 0; k < p.size(); ++k)
      if (p[k].rfind(prefix, 0) == 0) return k;
    ADD_FAILURE() << "no line \"" << prefix << "\"";
    return p.size();
  }
  // Compares consecutive lines from index k on and says nothing about what follows them. Tests
  // that must exclude extra output therefore check p.size() as well.
  static void expect_lines(const Lines& p, std::size_t k, const Lines& expected) {
    for (std::size_t n = 0; n < expected.size(); ++n) {
      // The fatal assertion returns from this helper only, not from the calling test; it keeps p[k
      // + n] within range when the output is too short. It also requires the helper to return
      // void.
      ASSERT_LT(k + n, p.size()) << "line " << n;
      EXPECT_EQ(p[k + n], expected[n]) << "line " << n;
    }
  }
};

// ---------------------------------------------------------------------------------------
// Cage

void one_piece_ball_cage() {
  // Starting state of the cage tests: 26 balls in a single cage segment. The number of guide lands
  // is not set here, so a test that wants the land table sets ngl after this call.
  auto& g = brggeom;
  g.kbrg = 1;
  g.nre = 26;
  g.ncseg = 1;
  g.cagedia(1, 1) = 0.05;
  g.cagedia(2, 1) = 0.04;
}

// Segment 1 has 22 pockets, four more than one line holds, and so needs a continuation line;
// segment 2 with 5 pockets fits on one. The two together show where the wrap happens and that the
// next segment starts a fresh row.
TEST_F(EchoSection, TwoSegmentCageListsPocketsEighteenPerLine) {
  one_piece_ball_cage();
  auto& g = brggeom;
  g.ncseg = 2;
  g.kpoctype = 2;  // ball pockets: no guide-surface lines whatever the shape
  g.npoc(1) = 22;
  g.npoc(2) = 5;
  // Segment 1 takes elements 1 to 22 and segment 2 takes 21 + p, that is 22 to 26. Element 22 sits
  // in the last pocket of one and the first pocket of the other, so both rows must list it.
  for (int p = 1; p <= 22; ++p) g.ipocre(p, 1) = p;
  for (int p = 1; p <= 5; ++p) g.ipocre(p, 2) = 21 + p;
  // Only the end pockets get a fraction, because the table prints just the first and the last of a
  // segment. The last one is found through npoc: index 22 for segment 1 and index 5 for segment 2.
  g.pocfrac(1, 1) = 0.5;
  g.pocfrac(22, 1) = 1.0;
  g.pocfrac(1, 2) = 1.0;
  g.pocfrac(5, 2) = 0.5;
  // The two arcs close the circle: 297 + 63 = 360 degrees.
  g.cseglen(1) = 297.0;
  g.cseglen(2) = 63.0;
  echo::cage_geometry();
  const Lines p = lines();
  EXPECT_FALSE(has(p, "     GS ANGLe1"));
  std::string first = b(5) + "    1" + f(297.0, 14, 3) + b(3) + "   0.500" + "   1.000" + b(3) +
                      "     22" + b(3);
  // The first line carries 18 element numbers, each four wide. The text in front of them is
  // 5+5+14+3+8+8+3+7+3 = 56 characters, which is why the continuation line with elements 19 to 22
  // begins with 56 blanks.
  for (int e = 1; e <= 18; ++e) first += i(e, 4);
  const std::size_t k = at(p, "     SEG #");
  EXPECT_EQ(p[k - 1], "");
  expect_lines(p, k,
               {
                   b(5) + "SEG #" + "    SEG LENGTH" + "   POCKET FRACTIONS" + "     TOTAL" +
                       "     ROLLING ELEMENT ASSIGNMENTS",
                   b(18) + " (deg)" + b(2) + "    FIRST" + "    LAST" + "   POCKETS",
                   first,
                   b(56) + "  19  20  21  22",
                   b(5) + "    2" + f(63.0, 14, 3) + b(3) + "   1.000" + "   0.500" + b(3) +
                       "      5" + b(3) + "  22  23  24  25  26",
               });
  // Two heading lines, two lines for segment 1 and one for segment 2 make five, so nothing may
  // follow the table.
  EXPECT_EQ(p.size(), k + 5);
}

// Counterpart of the segment and land table tests. The exact line count catches any stray output
// that the two prefix checks would let through.
TEST_F(EchoSection, OnePieceCageHasNoSegmentTableAndNoLandsNoLandTable) {
  one_piece_ball_cage();
  echo::cage_geometry();
  const Lines p = lines();
  EXPECT_EQ(p.size(), 5u);  // two empty lines and the three cage lines
  EXPECT_FALSE(has(p, "     SEG #"));
  EXPECT_FALSE(has(p, "     GUIDE"));
}

// Land radius variations: which blocks print, and the unit line of each option pair.
struct LandCase {
  // An option of 0 leaves that block out. Option 1 puts metres under parameters 1 and 2; option 2
  // puts metres under parameter 1 and degrees under parameter 3.
  int kc, kr;            // cage and race land options
  int parameter_blocks;  // blocks of three parameters per row
};

// The unit line is easiest to check by columns. The text before the parameters is 17 wide and each
// parameter 15, so the columns end at 32, 47 and 62. b(28) plus " (m)" ends at 32, b(11) plus "
// (m)" at 47, and b(24) plus " (deg)" after the first label at 62. A second block continues from
// 62 in the same way.
TEST_F(EchoSection, GuideLandRadiusVariationsByOption) {
  const std::string cage = "........Cage Land Radius Variation........";
  const std::string race = "........Race Land Radius Variation........";
  const std::string both = cage + "   " + race;
  const std::string m = " (m)", d = " (deg)";
  const std::vector<std::pair<LandCase, std::string>> cases = {
      {{0, 1, 1}, b(28) + m + b(11) + m},
      {{2, 0, 1}, b(28) + m + b(24) + d},
      {{1, 1, 2}, b(28) + m + b(11) + m + b(26) + m + b(11) + m},
      {{1, 2, 2}, b(28) + m + b(11) + m + b(26) + m + b(24) + d},
      {{2, 1, 2}, b(28) + m + b(24) + d + b(11) + m + b(11) + m},
      {{2, 2, 2}, b(28) + m + b(24) + d + b(11) + m + b(24) + d},
      {{1, 3, 2}, ""},  // one option outside 1, 2: no unit line
  };
  // Each option pair is printed from a clean state into an empty file, so a heading found by its
  // prefix can only come from the current pair.
  for (const auto& [c, unit] : cases) {
    SCOPED_TRACE("cage " + std::to_string(c.kc) + ", race " + std::to_string(c.kr));
    // The reset also clears the options, so the unit code and labels are set again before anything
    // prints. The old file is closed before the replacing open.
    reset_state();
    units_(1);
    fio::close_all(false);
    fio::open(devices.output, devices.outname, fio::Status::replace);
    one_piece_ball_cage();
    auto& g = brggeom;
    g.ngl = 1;
    g.icageguide(1, 1) = 2;
    // Cage values are multiples of 1e-5 and race values multiples of 2e-6, so a swap of the two
    // blocks or of two parameters shows in the row.
    for (int n = 1; n <= 3; ++n) {
      g.cagegsradvar(n, 1, 1) = 1e-5 * n;
      g.racegsradvar(n, 1, 1) = 2e-6 * n;
    }
    options.kcagegsimp = c.kc;
    options.kracegsimp = c.kr;
    echo::cage_geometry();
    const Lines p = lines();
    const std::size_t k = at(p, "     GUIDE  GUIDE   ........");
    EXPECT_EQ(p[k - 1], "");
    // Any nonzero option counts as present here, 3 included: the pair 1, 3 gets the heading for
    // both blocks and six values although it has no unit line.
    const std::string heading = c.kc && c.kr ? both : c.kc ? cage : race;
    EXPECT_EQ(p[k], b(5) + "GUIDE" + "  GUIDE" + b(3) + heading);
    std::string caption = b(6) + "LAND" + b(3) + "TYPE";
    for (int n = 0; n < c.parameter_blocks; ++n)
      caption += b(4) + "Parameter 1" + b(4) + "Parameter 2" + b(4) + "Parameter 3";
    EXPECT_EQ(p[k + 1], caption);
    std::string row = b(5) + "    1" + b(2) + "    2";
    if (c.kc) row += es(1e-5, 15) + es(2e-5, 15) + es(3e-5, 15);
    if (c.kr) row += es(2e-6, 15) + es(4e-6, 15) + es(6e-6, 15);
    // Without a unit line the data row moves up and directly follows the caption, at k + 2 instead
    // of k + 3.
    if (unit.empty()) {
      EXPECT_EQ(p[k + 2], row);
    } else {
      EXPECT_EQ(p[k + 2], unit);
      EXPECT_EQ(p[k + 3], row);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Geometric variations

void two_rollers(int kbrg, int kregeoimp) {
  // Fills two elements with every variation the section can print, whatever the bearing type or
  // option. A column that is absent from the output is then absent because the section left it
  // out, not because its value was zero.
  auto& g = brggeom;
  g.kbrg = kbrg;
  g.nre = 2;
  options.kregeoimp = kregeoimp;
  for (int e = 1; e <= 2; ++e) {
    g.rediavar(e) = 1e-6 * e;
    // Negative on purpose of the column check: -2.00000E-06 takes 12 of the 13 characters, so the
    // sign still leaves one blank between columns.
    g.relenvar(e) = -2e-6 * e;
    g.recenlenvar(e) = 3e-6 * e;
    g.recenlenoffset(e) = 4e-6 * e;
    g.recrnvar(e) = 0.5 * e;
    for (int c = 1; c <= 3; ++c) {
      g.reendframe(c, 1, e) = 0.01 * c;
      g.reendframe(c, 2, e) = -0.02 * c;
    }
  }
  // Set for each option as well, so the tests without an RMS line show that the option suppresses
  // it.
  g.rermsdiavar = 1e-6;
  g.rermslenvar = 2e-6;
  g.rermscenlenvar = 3e-6;
  g.rermsclenoffset = 4e-6;
}

// Expected row for element e, built from the same factors as two_rollers(); a change to one has to
// be made in the other. For e = 2 the columns are 2e-6, -4e-6, 6e-6 and 8e-6, then the crown value
// 1.0 if asked for.
std::string roller_row(int e, bool crown) {
  std::string s = b(10) + i(e, 4) + es(1e-6 * e, 13) + es(-2e-6 * e, 13) + es(3e-6 * e, 13) +
                  es(4e-6 * e, 13);
  return crown ? s + es(0.5 * e, 13) : s;
}

// Option 1 closes the table with the RMS inputs in the same four columns. The crown values are
// filled but have no column here.
TEST_F(EchoSection, RandomRollerVariationsEndWithTheirRmsInputs) {
  two_rollers(2, 1);
  echo::element_variations();
  const std::string m = " (m)";
  expect_lines(
      lines(), 0,
      {
          "",
          b(5) + "VARIATIONS IN ROLLER GEOMETRY",
          b(5) + std::string(29, '-'),
          "",
          b(12) + "RE" + b(7) + "ROLLER" + b(7) + "ROLLER" + b(9) + "LAND" + b(9) + "LAND",
          b(12) + "NO" + b(5) + "DIAMETER" + b(7) + "LENGTH" + b(7) + "LENGTH" + "   CENTRALITY",
          b(14) + b(9) + m + b(9) + m + b(9) + m + b(9) + m,
          roller_row(1, false),
          roller_row(2, false),
          b(7) + "RMS Dev" + es(1e-6, 13) + es(2e-6, 13) + es(3e-6, 13) + es(4e-6, 13),
      });
}

// Nine lines are a blank, the heading, its underline, a blank, three column headings and two rows.
// The RMS line would be a tenth.
TEST_F(EchoSection, ExplicitRollerVariationsHaveNoRmsLine) {
  two_rollers(4, 2);
  echo::element_variations();
  const Lines p = lines();
  EXPECT_EQ(p.size(), 9u);
  EXPECT_EQ(p.back(), roller_row(2, false));
}

// Option 3 differs from the other two in three ways: a form feed starts the section, the crown
// column appears, and a second table gives the end face angles.
TEST_F(EchoSection, UserRollerVariationsOnANewPageWithCrownAndEndFaces) {
  two_rollers(2, 3);
  echo::element_variations();
  const Lines p = lines();
  const std::string m = " (m)", d = " (deg)";
  expect_lines(p, 0, {"\f", "", b(5) + "VARIATIONS IN ROLLER GEOMETRY"});
  expect_lines(p, 5,
               {
                   b(12) + "RE" + b(7) + "ROLLER" + b(7) + "ROLLER" + b(9) + "LAND" + b(9) +
                       "LAND" + b(8) + "CROWN",
                   b(12) + "NO" + b(5) + "DIAMETER" + b(7) + "LENGTH" + b(7) + "LENGTH" +
                       "   CENTRALITY" + b(7) + "RADIUS",
                   b(14) + b(9) + m + b(9) + m + b(9) + m + b(9) + m + b(9) + m,
                   roller_row(1, true),
                   roller_row(2, true),
                   "",
                   "",
                   b(12) + "RE" + "  .....ORIENTATION OF END FACE I......." +
                       "  .....ORIENTATION OF END FACE II......",
                   b(12) + "NO" + b(8) + "X-ROT" + b(8) + "Y-ROT" + b(8) + "Z-ROT" + b(8) +
                       "X-ROT" + b(8) + "Y-ROT" + b(8) + "Z-ROT",
                   b(14) + b(7) + d + b(7) + d + b(7) + d + b(7) + d + b(7) + d + b(7) + d,
                   "",
                   b(10) + i(1, 4) + es(0.01, 13) + es(0.02, 13) + es(0.03, 13) + es(-0.02, 13) +
                       es(-0.04, 13) + es(-0.06, 13),
               });
  // Five lines lead in, five form the first table, two are blank, three are headings, one is blank
  // and two are end-face rows: 18. The count thus covers the row of element 2, which is not
  // compared above.
  EXPECT_EQ(p.size(), 18u);
}

// Bearing type 3 takes the ball layout. The length, land and crown values filled by two_rollers()
// must not show, and the RMS line shrinks to the diameter alone.
TEST_F(EchoSection, SphericalRollerVariationsAreBallSizes) {
  two_rollers(3, 1);
  echo::element_variations();
  expect_lines(lines(), 0,
               {
                   "",
                   b(5) + "VARIATIONS IN BALL SIZE",
                   b(5) + std::string(23, '-'),
                   "",
                   b(12) + "RE" + b(9) + "BALL",
                   b(12) + "NO" + b(5) + "DIAMETER",
                   b(23) + " (m)",
                   b(10) + i(1, 4) + es(1e-6, 13),
                   b(10) + i(2, 4) + es(2e-6, 13),
                   b(7) + "RMS Dev" + es(1e-6, 13),
               });
}

// Prints twice, first a ball bearing with curvature-factor lines and then a cylindrical one with
// land lines, because the bearing type decides which lines follow the race radius.
TEST_F(EchoSection, RaceVariationsByTypeAndContactKind) {
  auto& g = brggeom;
  // This section uses a narrower number format than the default, 11 wide with four decimals, so
  // 1e-5 prints as " 1.0000E-05".
  auto v = [](double x) { return es(x, 11, 4); };
  // The factor k makes the inner race values twice the outer ones. The wavy inner race below
  // therefore shows 2e-5, 4e-5 and 6e-5, while the elliptical outer race shows 1e-5, 2e-5 and
  // 3e-5.
  for (int k = 1; k <= 2; ++k)
    for (int n = 1; n <= 3; ++n) {
      g.rlradvar(n, k) = 1e-5 * n * k;
      g.cfacvar(n, k) = 0.001 * n * k;
    }
  // Land offset and taper each take four numbers: a constant, then amplitude, frequency and phase.
  // Only the inner race gets them, as it is the one printed in the cylindrical case.
  for (int n = 1; n <= 4; ++n) {
    g.rloffset(n, 2) = 1e-6 * n;
    g.rltaper(n, 2) = 1e-4 * n;
  }
  const std::string m = " (m)";
  {
    // Ball bearing: an elliptical outer race and a user-defined inner race.
    g.kbrg = 1;
    // Type 1 on the outer race prints its parameters. Type 4 on the inner race names the user
    // routine instead, so none of the inner race numbers filled above may appear.
    options.kracegeoimp(1) = 1;
    options.kracegeoimp(2) = 4;
    echo::race_variations();
    expect_lines(
        lines(), 0,
        {
            "",
            b(5) + "VARIATIONS IN RACE GEOMETRY",
            b(5) + std::string(27, '-'),
            "",
            b(5) + "Outer Race GEOMETRIC IMPERFECTION TYPE = 1",
            b(5) + "RACE RADIUS:  MAJOR AXIS PAR " + m + " = " + v(1e-5) + "  MINOR AXIS PAR " + m +
                " = " + v(2e-5) + "  ORIENTATION (deg) = " + v(3e-5),
            b(5) + "CUR FACTOR:   AMPLITUDE          " + " = " + v(0.001) +
                "  FREQUENCY          " + " = " + v(0.002) + "  PHASE ANG   (deg) = " + v(0.003),
            "",
            b(5) + "Inner Race GEOMETRIC IMPERFECTION TYPE = 4",
            b(5) + "Geometrical imperfections modeled in optional subroutine KelX6",
        });
  }
  {
    // Cylindrical bearing: a wavy inner race with land offset and taper.
    fio::close_all(false);
    // Starts an empty file for the second print; the records filled above remain as they are.
    fio::open(devices.output, devices.outname, fio::Status::replace);
    g.kbrg = 2;
    // Type 0 means no imperfection, so the outer race gets neither a title nor values even though
    // its numbers are still filled.
    options.kracegeoimp(1) = 0;
    options.kracegeoimp(2) = 2;
    echo::race_variations();
    const Lines p = lines();
    EXPECT_FALSE(has(p, "     Outer Race"));
    expect_lines(
        p, 3,
        {
            "",
            b(5) + "Inner Race GEOMETRIC IMPERFECTION TYPE = 2",
            b(5) + "RACE RADIUS:  AMPLITUDE      " + m + " = " + v(2e-5) + "  FREQUENCY          " +
                " = " + v(4e-5) + "  PHASE ANG   (deg) = " + v(6e-5),
            b(5) + "LAND OFFSET:  CONSTANT       " + m + " = " + v(1e-6),
            b(19) + "AMPLITUDE      " + m + " = " + v(2e-6) + b(2) + "FREQUENCY      " + b(4) +
                " = " + v(3e-6) + b(2) + "PHASE ANG   (deg) = " + v(4e-6),
            b(5) + "LAND TAPER:   CONSTANT      (rad) = " + v(1e-4),
            b(19) + "AMPLITUDE     (rad) = " + v(2e-4) + b(2) + "FREQUENCY           = " + v(3e-4) +
                b(2) + "PHASE ANG   (deg) = " + v(4e-4),
        });
    // Three heading lines and the seven compared ones. The curvature factors are still filled, so
    // the count also shows that the cylindrical layout leaves them out.
    EXPECT_EQ(p.size(), 10u);
  }
}

TEST_F(EchoSection, CageVariationsHeadingAndPocketRows) {
  auto& g = brggeom;
  options.kcagepocimp = 1;
  echo::cage_variations();  // no cage: the heading only
  // Two blanks, the heading, its underline, a blank and three column headings: the frame of the
  // table is written even when there are no rows.
  EXPECT_EQ(lines().size(), 8u);
  fio::close_all(false);
  fio::open(devices.output, devices.outname, fio::Status::replace);
  g.ncseg = 1;
  g.npoc(1) = 2;
  // Every column has its own factor and each is multiplied by the pocket number, so a mixed-up
  // column or a repeated first pocket gives a wrong number. Pocket 2, for example, starts with
  // 2e-5, 4e-5 and 6e-5.
  for (int p = 1; p <= 2; ++p) {
    g.pocclsvar(1, p, 1) = 1e-5 * p;
    g.pocclsvar(2, p, 1) = 2e-5 * p;
    g.pocthknsvar(p, 1) = 3e-5 * p;
    g.poccenvar(1, p, 1) = 4e-5 * p;
    g.poccenvar(2, p, 1) = 5e-5 * p;
    g.pocangvar(1, p, 1) = 0.1 * p;
    g.pocangvar(2, p, 1) = 0.2 * p;
    g.pocangvar(3, p, 1) = 0.3 * p;  // the second tilt is not printed
  }
  echo::cage_variations();
  const Lines p = lines();
  const std::string m = " (m)", d = " (deg)";
  expect_lines(
      p, 0,
      {
          "",
          "",
          b(5) + "VARIATIONS IN CAGE GEOMETRY",
          b(5) + std::string(27, '-'),
          "",
          b(11) + "SEG  POC" + b(4) + "CLEARANCE" + b(4) + "CLEARANCE" + b(7) + "POCKET" +
              " AXIAL POS OF" + "   ANG POS OF" + b(2) + "...POCKET ORIENTATION...",
          b(12) + "NO   NO" + b(12) + "I" + b(11) + "II" + b(4) + "THICKNESS" + "   POC CENTER" +
              "   POC CENTER" + b(8) + "Y-ROT" + b(8) + "Z-ROT",
          b(19) + b(9) + m + b(9) + m + b(9) + m + b(9) + m + b(7) + d + b(7) + d + b(7) + d,
          b(10) + i(1, 4) + i(1, 5) + es(1e-5, 13) + es(2e-5, 13) + es(3e-5, 13) + es(4e-5, 13) +
              es(5e-5, 13) + es(0.1, 13) + es(0.2, 13),
          b(10) + i(1, 4) + i(2, 5) + es(2e-5, 13) + es(4e-5, 13) + es(6e-5, 13) + es(8e-5, 13) +
              es(1e-4, 13) + es(0.2, 13) + es(0.4, 13),
      });
  // The eight heading lines of the first print plus one row for each of the two pockets.
  EXPECT_EQ(p.size(), 10u);
}

// ---------------------------------------------------------------------------------------
// Materials and inertia

void materials() {
  // Fills names, values, marks and temperatures for all six columns. Neighbouring columns have
  // different values in nearly every row, so a value printed in the wrong column is noticed.
  auto& m = matprop;
  m.remat = "M50";
  m.racemat(1) = "M50 NiL";
  m.racemat(2) = "M50 NiL";
  m.cagemat = "Bronze";
  m.shftmat = "AISI 4340";
  m.hsngmat = "Aluminium";
  m.reden = 7800.0;
  m.raceden(1) = 7810.0;
  m.raceden(2) = 7820.0;
  m.cageden = 8800.0;
  m.shftden = 7850.0;
  m.hsngden = 2700.0;
  m.resh = 460.0;
  m.racesh(1) = 461.0;
  m.racesh(2) = 462.0;
  m.cagesh = 380.0;
  m.revm = 1.0e9;
  m.racevm(1) = 1.1e9;
  m.racevm(2) = 1.2e9;
  m.resl = 4.7e8;
  m.racesl(1) = 5.2e8;
  m.racesl(2) = 5.7e8;
  // The mark is the single character printed right behind a value: blank for plain data, "^" for
  // user input and "*" for an estimate, as the legend under the table says.
  m.rem.fill(" ");
  m.racem.fill("^");
  m.racem(9, 1) = m.racem(9, 2) = "*";  // a database wear coefficient with user properties
  m.rewc = 5e-6;
  m.racewc(1) = m.racewc(2) = 6e-6;
  m.cagewc = 5e-5;
  m.cagem.fill("*");
  m.shftm.fill(" ");
  m.hsngm.fill(" ");
  // The temperatures run from 300 to 305 in the printed order of the columns: element, outer race,
  // inner race, cage, shaft, housing.
  opcond.retemp(1) = 300.0;
  opcond.racetemp(1) = 301.0;
  opcond.racetemp(2) = 302.0;
  opcond.cagetemp(1) = 303.0;
  opcond.shfttemp = 304.0;
  opcond.hsngtemp = 305.0;
}

// One table cell: 12 characters of number and one of mark. The 13 blanks that stand in for a
// missing cage value are the width of this cell.
std::string mat(double v, const char* mark) { return es(v, 12, 4) + mark; }

// Prints the same materials three times: with a cage, with scaled shear limits, and without a
// cage. The records are not reset in between, so each step changes just the one input it is about.
TEST_F(EchoSection, MaterialRowsWithAndWithoutCage) {
  materials();
  brggeom.ncseg = 1;
  echo::material_properties();
  Lines p = lines();
  const std::string cage_head = b(46) + "ROLLING" + b(8) + "OUTER" + b(8) + "INNER" + b(9) +
                                "CAGE" + b(8) + "SHAFT" + b(6) + "HOUSING";
  // Material names fill a field of 36 characters: "M50" needs 33 blanks behind it, "M50 NiL" 29
  // and "AISI 4340" 27. The trailing blanks are part of the line.
  expect_lines(p, 0,
               {
                   "\f",
                   b(5) + "MATERIAL PROPERTIES",
                   b(5) + std::string(19, '-'),
                   "",
                   b(5) + "Rolling Element Material = M50" + b(33),
                   b(5) + "Outer Race Material      = M50 NiL" + b(29),
                   b(5) + "Inner Race Material      = M50 NiL" + b(29),
                   b(5) + "Cage Material            = Bronze" + b(30),
                   b(5) + "Shaft Material           = AISI 4340" + b(27),
                   b(5) + "Housing Material         = Aluminium" + b(27),
                   "",
                   cage_head,
                   b(46) + "ELEMENT" + b(9) + "RACE" + b(9) + "RACE",
                   b(5) + "TEMPERATURE" + b(21) + " (K)" + mat(300, " ") + mat(301, " ") +
                       mat(302, " ") + mat(303, " ") + mat(304, " ") + mat(305, " "),
                   b(5) + "DENSITY" + b(17) + "   (kg/m**3)" + mat(7800, " ") + mat(7810, "^") +
                       mat(7820, "^") + mat(8800, "*") + mat(7850, " ") + mat(2700, " "),
               });
  const std::size_t k = at(p, "     SPECIFIC HEAT");
  // Specific heat stops after the cage column; shaft and housing have no value in this row.
  EXPECT_EQ(p[k], b(5) + "SPECIFIC HEAT" + b(9) + "      (J/kg/K)" + mat(460, " ") + mat(461, "^") +
                      mat(462, "^") + mat(380, "*"));
  // The wear row shows that marks are kept per property: both races are marked "*" here and "^" in
  // the density row.
  EXPECT_EQ(p[k + 3], b(5) + "WEAR COEFFICIENT" + b(20) + mat(5e-6, " ") + mat(6e-6, "*") +
                          mat(6e-6, "*") + mat(5e-5, "*"));
  // No cage value follows in the strength rows, so they end after the inner race.
  EXPECT_EQ(p[k + 4], b(5) + "VON-MISES STRESS" + b(14) + "  (Pa)" + mat(1e9, " ") +
                          mat(1.1e9, "^") + mat(1.2e9, "^"));
  // The octahedral limit carries the von Mises mark.
  EXPECT_EQ(p[k + 5], b(5) + "OCTAHEDRAL SHEAR STRESS LIMIT " + "  (Pa)" + mat(4.7e8, " ") +
                          mat(5.2e8, "^") + mat(5.7e8, "^"));
  EXPECT_EQ(p[k + 6], b(5) + "__________________");
  EXPECT_EQ(p[k + 7], b(5) + "* Estimated         ^ User input");

  // The lives use the octahedral limits times the limit-stress modifier: the row shows them.
  fio::close_all(false);
  fio::open(devices.output, devices.outname, fio::Status::replace);
  // With a modifier of 0.5 the limits 4.7e8, 5.2e8 and 5.7e8 must print as 2.35e8, 2.6e8 and
  // 2.85e8. The marks stay as they were.
  matprop.facstrlimit = 0.5;
  echo::material_properties();
  p = lines();
  EXPECT_EQ(p[at(p, "     OCTAHEDRAL")], b(5) + "OCTAHEDRAL SHEAR STRESS LIMIT " + "  (Pa)" +
                                             mat(2.35e8, " ") + mat(2.6e8, "^") + mat(2.85e8, "^"));
  // Back to 1 so that the last print is again without scaling.
  matprop.facstrlimit = 1.0;

  // Without a cage: no cage name, 13 blanks in the cage column, no cage value at the end.
  fio::close_all(false);
  fio::open(devices.output, devices.outname, fio::Status::replace);
  // The cage name and properties are still filled; the segment count alone decides that they are
  // not shown.
  brggeom.ncseg = 0;
  echo::material_properties();
  p = lines();
  EXPECT_EQ(p[7], b(5) + "Cage Material            = " + b(36));
  EXPECT_EQ(p[11], cage_head);
  // The gap keeps shaft and housing under their headings. In the specific heat row the cage would
  // be the last value, so that row simply ends after the inner race.
  EXPECT_EQ(p[14], b(5) + "DENSITY" + b(17) + "   (kg/m**3)" + mat(7800, " ") + mat(7810, "^") +
                       mat(7820, "^") + b(13) + mat(7850, " ") + mat(2700, " "));
  EXPECT_EQ(p[at(p, "     SPECIFIC HEAT")], b(5) + "SPECIFIC HEAT" + b(9) + "      (J/kg/K)" +
                                                mat(460, " ") + mat(461, "^") + mat(462, "^"));
}

// Covers both ways of listing the elements, and that the cage gets one row however many segments
// it has.
TEST_F(EchoSection, InertiaRowsPerElementOrNominalAndOneCageRow) {
  auto& g = brggeom;
  g.nre = 2;
  // The nominal mass 0.01 differs from both individual masses, so the printed number tells which
  // source was used: bremass for the single row, remass(e) for the rows per element.
  g.bremass = 0.01;
  g.remass(1) = 0.011;
  g.remass(2) = 0.012;
  g.racemass(1) = 0.5;
  g.racemass(2) = 0.4;
  g.cagemass(1) = 0.05;
  // Set on element 2 only. The single nominal row must therefore show zeros, and the value appears
  // once the elements are listed separately.
  g.reframe(3, 2) = 1.5;
  g.cageframe(2, 1) = 2.5;
  // Builds a row from its label and values of width 13. The labels used are all 14 characters
  // wide, for instance b(12) + "RE" and b(4) + "Outer Race", so the columns line up.
  auto row = [](const std::string& label, std::initializer_list<double> v) {
    std::string s = label;
    for (double x : v) s += es(x, 13);
    return s;
  };
  // Three segments, yet one cage row is expected in each table; it holds the values stored for
  // segment 1, mass 0.05 and angle 2.5.
  g.ncseg = 3;
  options.kreip = 0;
  echo::inertial_parameters();
  Lines p = lines();
  expect_lines(p, 0,
               {
                   "",
                   "",
                   b(5) + "INERTIAL PARAMETERS",
                   b(5) + std::string(19, '-'),
                   "",
                   b(16) + ".......MASS" + b(2) + std::string(10, '.') + "MOMENT OF INERTIA" +
                       std::string(10, '.') + b(2) + std::string(9, '.') + "MASS TO GEO CENTER" +
                       std::string(10, '.'),
                   b(21) + "  (kg)" + b(14) + "   (kg*m**2)" + b(31) + " (m)",
                   b(27) + b(7) + "X-COMP" + b(7) + "Y-COMP" + b(7) + "Z-COMP" + b(7) + "X-COMP" +
                       b(7) + "Y-COMP" + b(7) + "Z-COMP",
                   row(b(12) + "RE", {0.01, 0, 0, 0, 0, 0, 0}),
                   row(b(6) + "CAGE SEG", {0.05, 0, 0, 0, 0, 0, 0}),
                   row(b(4) + "Outer Race", {0.5, 0, 0, 0, 0, 0, 0}),
                   row(b(4) + "Inner Race", {0.4, 0, 0, 0, 0, 0, 0}),
                   "",
                   "",
                   b(16) + std::string(9, '.') + "PRINCIPAL TO GEO FRAME" + std::string(8, '.'),
                   b(32) + " (deg)",
                   b(21) + "X-COMP" + b(7) + "Y-COMP" + b(7) + "Z-COMP",
                   row(b(12) + "RE", {0, 0, 0}),
                   row(b(6) + "CAGE SEG", {0, 2.5, 0}),
               });
  // The 19 compared lines plus two more, the race rows that end the second table.
  EXPECT_EQ(p.size(), 21u);

  fio::close_all(false);
  fio::open(devices.output, devices.outname, fio::Status::replace);
  g.ncseg = 0;
  options.kreip = 1;
  echo::inertial_parameters();
  p = lines();
  // Eight heading lines come first, so the data start at index 8. With no cage the outer race
  // follows directly after the last element.
  expect_lines(p, 8,
               {row("     RE NO   1", {0.011, 0, 0, 0, 0, 0, 0}),
                row("     RE NO   2", {0.012, 0, 0, 0, 0, 0, 0}),
                row(b(4) + "Outer Race", {0.5, 0, 0, 0, 0, 0, 0})});
  // Counted from the end: the two race rows are last and element 2 stands just before them.
  EXPECT_EQ(p[p.size() - 3], row("     RE NO   2", {0, 0, 1.5}));
  EXPECT_FALSE(has(p, "          CAGE"));
}

// ---------------------------------------------------------------------------------------
// Traction curves and lubricant

void curve_inputs() {
  // Gives every interface two sets of four numbers, the curve points and the coefficients, each
  // with its own start or step. The outer race has 0.1 to 0.4 and 2 to 5, the inner race 0.2 to
  // 0.8 and 3 to 6, so a table that reads the wrong interface is noticed.
  for (int k = 1; k <= 4; ++k) {
    kela1::reracetc(k, 1) = 0.1 * k;
    kela1::reracetc(k, 2) = 0.2 * k;
    kela1::recagetc(k) = 0.3 * k;
    kela1::cageracetc(k) = 0.4 * k;
    kela1::reretc(k) = 0.5 * k;
    kela1::reflngtc(k) = 0.6 * k;
    tracprop.reracecoeff(k, 1) = 1.0 + k;
    tracprop.reracecoeff(k, 2) = 2.0 + k;
    tracprop.recagecoeff(k) = 3.0 + k;
    tracprop.cageracecoeff(k) = 4.0 + k;
    tracprop.rerecoeff(k) = 5.0 + k;
    tracprop.reflngcoeff(k) = 6.0 + k;
  }
  tracprop.reracecoeff(5, 1) = 99.0;  // the fifth coefficient is not printed
  tracprop.reracefilm(1) = 1e-7;
  tracprop.reracefilm(2) = 2e-7;
  tracprop.recagefilm = 3e-6;
  tracprop.cageracefilm = 4e-6;
  tracprop.rerefilm = 5e-6;
  tracprop.reflngfilm = 6e-6;
}

// n numbers in arithmetic progression, matching curve_inputs(): coeffs(2, 1, 4) stands for 2, 3, 4
// and 5, which is 1.0 + k for k = 1 to 4.
std::string coeffs(double first, double step, int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) s += es(first + step * (k - 1), 13);
  return s;
}

TEST_F(EchoSection, TractionCurveTablesOfEachModelType) {
  curve_inputs();
  const std::string m = " (m)", v = " (m/s)", c = " (s/m)";
  const std::string first = b(16) + "   CRITICAL" + b(3) + "TRAC COEFF";
  struct Case {
    int type;
    Lines header;
    std::string outer;  // the outer-race row
  };
  // The type decides the columns after the film. Type 0 prints just the four coefficients. Type 1
  // puts the four curve points before them. Type 2 prints three curve points and leaves the fourth
  // column as 13 blanks, so the coefficients stay in the same place as for type 1.
  const std::vector<Case> cases = {
      {0,
       {first + b(5) + "TRACTION" + b(5) + "TRACTION" + b(3) + "TRANSITION",
        b(23) + "FILM AT ZERO SLIP" + b(7) + "SLOPE1" + b(7) + "SLOPE2" + b(5) + "VELOCITY",
        b(23) + m + b(20) + c + b(7) + c + b(7) + v},
       b(4) + "OUTER RACE" + b(2) + es(1e-7, 11, 4) + coeffs(2, 1, 4)},
      {1,
       {first + b(6) + "MAXIMUM" + b(3) + "TRAC COEFF" + b(2) + "SLIP AT MAX" +
            "  COEFFICIENT  COEFFICIENT  COEFFICIENT  COEFFICIENT",
        b(23) + "FILM AT ZERO SLIP" + b(3) + "TRAC COEFF  AT INF SLIP" + b(5) + "TRACTION" + b(12) +
            "A" + b(12) + "B" + b(12) + "C" + b(12) + "D",
        b(23) + m + b(46) + v + b(20) + c + b(7) + c},
       b(4) + "OUTER RACE" + b(2) + es(1e-7, 11, 4) + coeffs(0.1, 0.1, 4) + coeffs(2, 1, 4)},
      {2,
       {first + b(6) + "MAXIMUM" + b(3) + "TRAC SLOPE" + b(13) +
            "  COEFFICIENT  COEFFICIENT  COEFFICIENT  COEFFICIENT",
        b(23) + "FILM AT ZERO SLIP" + b(3) + "TRAC COEFF AT ZERO SLIP" + b(25) + "A" + b(12) + "B" +
            b(12) + "C" + b(12) + "D",
        b(23) + m + b(33) + c + b(33) + c + b(7) + c},
       b(4) + "OUTER RACE" + b(2) + es(1e-7, 11, 4) + coeffs(0.1, 0.1, 3) + b(13) +
           coeffs(2, 1, 4)},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE("type " + std::to_string(cs.type));
    fio::close_all(false);
    fio::open(devices.output, devices.outname, fio::Status::replace);
    // Only the element/race type changes. The element/element type stays 0 in each pass, so its
    // table keeps the short layout, which is checked by the row at index 15.
    tracprop.ktractype = cs.type;
    echo::lubrication_parameters();  // no cage: element/element table after the races
    const Lines p = lines();
    expect_lines(p, 0,
                 {"\f", b(5) + "LUBRICATION PARAMETERS", b(5) + std::string(22, '-'), "",
                  b(4) + "RE/RACE   HYPOTHETICAL MODEL TYPE:" + i(cs.type, 2)});
    expect_lines(p, 5, cs.header);
    EXPECT_EQ(p[8], cs.outer);
    // The first 27 characters are the label and the film: 4 + 10 + 2 + 11. They are enough to show
    // that the second row belongs to the inner race.
    EXPECT_EQ(p[9].substr(0, 27), b(4) + "INNER RACE" + b(2) + es(2e-7, 11, 4));
    EXPECT_EQ(p[10], "");
    EXPECT_EQ(p[11], b(4) + "RE/RE     HYPOTHETICAL MODEL TYPE: 0");
    EXPECT_EQ(p[15], b(16) + es(5e-6, 11, 4) + coeffs(6, 1, 4));
    // Five title lines, three headings, two race rows and a blank, then one title, three headings
    // and one row for the element/element table: 16.
    EXPECT_EQ(p.size(), 16u);
  }
  // Type -1 has the columns of type 1.
  fio::close_all(false);
  fio::open(devices.output, devices.outname, fio::Status::replace);
  tracprop.ktractype = -1;
  echo::lubrication_parameters();
  const Lines p = lines();
  EXPECT_EQ(p[4], b(4) + "RE/RACE   HYPOTHETICAL MODEL TYPE:-1");
  expect_lines(p, 5, cases[1].header);
  EXPECT_EQ(p[8], cases[1].outer);
}

// Mixes user procedures and built-in curves in one bearing. An interface with a user procedure is
// reduced to one line, while the pocket interface between them keeps its whole table.
TEST_F(EchoSection, CagedBearingWithFlangesAndUserTractionLines) {
  curve_inputs();
  brggeom.ncseg = 1;
  // One nonzero flange indicator is enough to make the flange interface due.
  brggeom.kflngind(2, 1) = 1;
  // A negative code selects the user procedure; -1 and -2 are both used here and lead to the same
  // kind of line. A code of 0 leads to the curve table.
  tracprop.ktrac = -1;
  tracprop.kcptrac = 0;
  tracprop.kcrtrac = -2;
  tracprop.krftrac = -1;
  tracprop.krrtrac = 0;
  tracprop.krrtractype = 9;  // no element/element table with a cage: never checked
  echo::lubrication_parameters();
  const Lines p = lines();
  expect_lines(p, 3,
               {
                   b(4) + "RE/Race traction defined in user procedure Kelx7",
                   "",
                   b(4) + "RE/CAGE   HYPOTHETICAL MODEL TYPE: 0",
               });
  // The pocket title is at index 5 and its three headings at 6 to 8, so the row of values stands
  // at index 9.
  expect_lines(p, 9,
               {
                   b(16) + es(3e-6, 11, 4) + coeffs(4, 1, 4),
                   b(4) + "Cage/Race traction defined in user procedure Kelx7",
                   b(4) + "RE/Race-Flange traction defined in user procedure Kelx7",
               });
  EXPECT_EQ(p.size(), 12u);
}

// Each interface stops on a curve type outside -1..2 when its table is due.
TEST_F(EchoSection, InvalidCurveTypesStopWithTheirMessages) {
  struct Case {
    int cage, flange;     // cage segments; flange of the inner race
    // A pointer to member lets one loop put the bad value into a different field for each case.
    int Tracprop::*type;  // the invalid curve type
    int value;
    std::string message, variable;
  };
  // The flags make exactly the wanted table due: pocket and cage land types need a cage, the
  // element/element type needs none, and the flange type needs a flange. The values 3 and -2 are
  // the nearest ones outside the permitted range at either end.
  const std::vector<Case> cases = {
      {0, 0, &Tracprop::ktractype, 3, "Invalid RE/RACE hypothetical model type", "kTracType = "},
      {1, 0, &Tracprop::kcptractype, -2, "Invalid RE/CAGE hypothetical model type",
       "kCPTracType = "},
      {1, 0, &Tracprop::kcrtractype, 5, "Invalid CAGE/RACE hypothetical model type",
       "kCRTracType = "},
      {0, 0, &Tracprop::krrtractype, 4, "Invalid RE/RE hypothetical model type", "kRRTracType = "},
      {0, 1, &Tracprop::krftractype, 7, "Invalid RE/FLANGE hypothetical model type",
       "kRFTracType = "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Clears the invalid type of the previous case; otherwise that earlier interface could stop
    // the run first and give the wrong message.
    reset_state();
    units_(1);
    fio::close_all(false);
    fio::open(devices.output, devices.outname, fio::Status::replace);
    brggeom.ncseg = c.cage;
    brggeom.kflngind(1, 2) = c.flange;
    tracprop.*c.type = c.value;
    EXPECT_EQ(run(echo::lubrication_parameters), 1);
    const Lines p = lines();
    ASSERT_GE(p.size(), 5u);
    // The message is compared from the end of the file, because a different number of tables is
    // printed before the stop in each case.
    expect_lines(p, p.size() - 5,
                 {"", b(5) + c.message, b(5) + c.variable + i(c.value, 4) + " on input Record 10.0",
                  "", ""});
  }
}

// A lubricant of the database as the evaluator leaves it.
void lubricant(int kmtype) {
  // Fills the values of every traction model whichever code is asked for, so a line of another
  // model would print real numbers and be seen. The shear-thinning type is not set here and stays
  // as the caller has it.
  auto& t = tracprop;
  t.ktrac = 5;
  t.lubname = "Test oil";
  t.currtemp = 350.0;
  t.denlub = 850.0;
  t.spheatlub = 2000.0;
  t.thercondlub = 0.14;
  t.kvtype = 2;
  t.vismodname = "Roelands";
  t.vislub = 0.02;
  t.viscoeff(1) = 1.5e-8;
  t.betalub = 4000.0;
  t.kmtype = kmtype;
  t.tracmodname = "Model";
  t.tcl = 0.08;
  t.gshearmod = 8e10;
  t.tracvis = 0.03;
  t.tracalfa = 1.6e-8;
  t.reftracvis = 0.04;
  t.tracbeta = 0.025;
  t.smod = 1e9;
  t.cshear = 2e7;
  t.shthmodname = "None";
}

// Inside this block a label stands left-aligned behind its value: "  (Pa.s)" is printed as "(Pa.s)
// " after one blank. The width does not change, so the second value on a line keeps its column.
// The state of the labels afterwards is part of the test.
TEST_F(EchoSection, LubricantBlockPrintsUnitLabelsOneBlankAfterTheirValues) {
  curve_inputs();
  lubricant(0);
  echo::lubrication_parameters();
  const Lines p = lines();
  const std::size_t k = at(p, "     RE/RACE ELASTOHYDRODYNAMIC MODEL CODE:");
  EXPECT_EQ(p[k - 1], "");
  expect_lines(p, k,
               {
                   b(5) + "RE/RACE ELASTOHYDRODYNAMIC MODEL CODE:" + "  5",
                   "",
                   b(5) + "Lubricant Name" + b(13) + "Test oil" + b(42),
                   b(5) + "Current Temperature       " + es(350.0) + " (K) ",
                   b(5) + "Density                   " + es(850.0) + " (kg/m**3)   ",
                   b(5) + "Specific Heat             " + es(2000.0) + " (J/kg/K)      ",
                   b(5) + "Thermal Conductivity      " + es(0.14) + " (W/m/K)         ",
                   "",
                   b(5) + "Viscosity Model Code:   " + "   2",
                   b(5) + "Viscosity Model Name:      " + "Roelands" + b(42),
                   b(5) + "Current Viscosity         " + es(0.02) + " (Pa.s)  " + b(8) +
                       "Eff Pres-Viscosity Coeff  " + es(1.5e-8) + " (1/Pa)  ",
                   b(5) + "Eff Temp-Viscosity Coeff  " + es(4000.0) + " (K) ",
                   "",
                   b(5) + "Traction Model Code:    " + "   0",
                   b(5) + "Traction Model Name:       " + "Model" + b(45),
                   b(5) + "Additional effects:",
                   b(5) + "Limiting traction coeff   " + es(0.08),
                   b(5) + "Creep shear modulus       " + es(8e10) + " (Pa)  ",
                   "",
                   b(5) + "Shear-Thinning Model Code:" + " 0",
                   b(5) + "Shear-Thinning Model Name: " + "None" + b(46),
               });
  // The block is 21 lines long and ends the section.
  EXPECT_EQ(p.size(), k + 21);
  // Right-aligned again for the rest of the run.
  EXPECT_EQ(units.uvis, "  (Pa.s)");
  EXPECT_EQ(units.utemp, " (K)");
  EXPECT_EQ(units.uthercond, "         (W/m/K)");
  EXPECT_EQ(units.upres, "  (Pa)");
}

// The labels are right-aligned after the block rather than put back as they were found: "(Pa.s)  "
// comes in and "  (Pa.s)" is left. A label that this model does not print, (K/Pa), is treated in
// the same way.
TEST_F(EchoSection, LabelStoredLeftAlignedIsRightAlignedAfterTheLubricantBlock) {
  lubricant(0);
  units.uvis = "(Pa.s)  ";
  units.uprtempcoeff2 = "(K/Pa)  ";
  echo::lubrication_parameters();
  EXPECT_EQ(units.uvis, "  (Pa.s)");
  EXPECT_EQ(units.uprtempcoeff2, "  (K/Pa)");
  // Without a lubricant model the labels keep their stored alignment.
  tracprop.ktrac = 0;
  // The block above has just right-aligned this label, so it is set again before the print that
  // must leave it alone.
  units.uvis = "(Pa.s)  ";
  echo::lubrication_parameters();
  EXPECT_EQ(units.uvis, "(Pa.s)  ");
}

// Each of the three parts selects another traction model, and the last two add shear thinning with
// one and with two terms. Values from an earlier part stay in the records unless lubricant() or
// the part itself sets them.
TEST_F(EchoSection, TractionModelLinesByModelCodeAndShearThinningTerms) {
  curve_inputs();
  {
    lubricant(1);
    tracprop.limshearcoeff = 0.07;  // the limit the law uses, printed with its traction data
    echo::lubrication_parameters();
    const Lines p = lines();
    const std::size_t k = at(p, "     Traction Model Name:");
    // For this model the limiting coefficient comes from limshearcoeff, 0.07, and not from tcl,
    // which lubricant() sets to 0.08. There is no heading for additional effects.
    expect_lines(p, k + 1,
                 {
                     b(5) + "Current tracViscosity     " + es(0.03) + " (Pa.s)  " + b(8) +
                         "tracPres-Viscosity Coeff  " + es(1.6e-8) + " (1/Pa)  ",
                     b(5) + "Reference tracViscosity   " + es(0.04) + " (Pa.s)  " + b(8) +
                         "tracTemp-Viscosity Coeff  " + es(0.025) + " (1/K) ",
                     b(5) + "Limiting traction coeff   " + es(0.07),
                     "",
                 });
  }
  {
    fio::close_all(false);
    fio::open(devices.output, devices.outname, fio::Status::replace);
    lubricant(2);
    tracprop.kshthtype = 1;
    tracprop.cshearmod = 5e6;
    tracprop.cn = 0.6;
    tracprop.aexp = 2.0;
    echo::lubrication_parameters();
    const Lines p = lines();
    const std::size_t k = at(p, "     Traction Model Name:");
    expect_lines(p, k + 1,
                 {
                     b(5) + "Current Shear Modulus     " + es(1e9) + " (Pa)  ",
                     b(5) + "Current Critical Shear    " + es(2e7) + " (Pa)  ",
                     "",
                     b(5) + "Shear-Thinning Model Code:" + " 1",
                     b(5) + "Shear-Thinning Model Name: " + "None" + b(46),
                     b(5) + "Effective shear modulus   " + es(5e6) + " (Pa)  ",
                     b(5) + "Shear-thinning exponent n " + es(0.6),
                     b(5) + "Shear-thinning exponent a " + es(2.0),
                 });
    // The model name line and the eight lines after it: the block ends with the exponent a.
    EXPECT_EQ(p.size(), k + 9);
  }
  {
    fio::close_all(false);
    fio::open(devices.output, devices.outname, fio::Status::replace);
    lubricant(3);
    // Type 2 prints a second number beside each of the three of type 1, so six distinct values are
    // set.
    tracprop.kshthtype = 2;
    tracprop.cshearmod = 5e6;
    tracprop.cshearmod1 = 6e6;
    tracprop.cn = 0.6;
    tracprop.cn1 = 0.7;
    tracprop.aexp = 2.0;
    tracprop.a1exp = 2.5;
    echo::lubrication_parameters();
    const Lines p = lines();
    const std::size_t k = at(p, "     Effective shear modulus");
    // The second numbers stand in one column. Behind the modulus come its unit label of 7
    // characters and 2 blanks; the exponents have no unit and take 9 blanks instead.
    expect_lines(
        p, k,
        {
            b(5) + "Effective shear modulus   " + es(5e6) + " (Pa)  " + b(2) + es(6e6) + " (Pa)  ",
            b(5) + "Shear-thinning exponent n " + es(0.6) + b(9) + es(0.7),
            b(5) + "Shear-thinning exponent a " + es(2.0) + b(9) + es(2.5),
        });
  }
}

// Code 4 is the first one beyond the models 0 to 3 used above. The stop comes after the model name
// has been printed, so that line is still found directly before the five closing lines.
TEST_F(EchoSection, InvalidTractionModelCodeStops) {
  lubricant(4);
  EXPECT_EQ(run(echo::lubrication_parameters), 1);
  const Lines p = lines();
  expect_lines(
      p, p.size() - 5,
      {"", "", b(5) + "Execution terminating due to invalid traction model type, kMType =  4", "",
       ""});
  EXPECT_EQ(p[p.size() - 6], b(5) + "Traction Model Name:       " + "Model" + b(45));
}

// Three prints: an arbitrary medium, a medium of the database without a saturation point, and the
// same one with it. The records are kept between them, so the second still holds cname "Arbitrary
// Input" and must not show it.
TEST_F(EchoSection, ChurningByMedium) {
  auto& c = setupf2;
  c.chrntemp = 330.0;
  c.chrnden = 870.0;
  c.denratio = 1.0;
  c.chrnvis = 0.01;
  c.visratio = 1.0;
  setupf3.cname = "Arbitrary Input";
  options.kchrn = 2;
  echo::churning_parameters();
  Lines p = lines();
  expect_lines(p, 0,
               {
                   "",
                   "",
                   b(5) + "CHURNING PARAMETERS",
                   b(5) + std::string(19, '-'),
                   "",
                   b(5) + "Churning Media      " + b(17) + "Arbitrary Input" + b(8) +
                       "Media Temperature   " + b(16) + " (K)" + es(330.0),
                   b(5) + "Effective Density   " + b(8) + "   (kg/m**3)" + es(870.0) + b(8) +
                       "Density Ratio       " + b(20) + es(1.0),
                   b(5) + "Effective Viscosity " + b(12) + "  (Pa.s)" + es(0.01) + b(8) +
                       "Viscosity Ratio     " + b(20) + es(1.0),
               });
  // Five heading lines and three lines of values; the pressure and saturation lines are left out
  // for this medium.
  EXPECT_EQ(p.size(), 8u);

  // A medium of the fluid database: pressure, saturation point and the table limits.
  fio::close_all(false);
  fio::open(devices.output, devices.outname, fio::Status::replace);
  options.kchrn = 14;  // the medium is named by its code: water
  c.chrnpres = 2e5;
  // A saturation point of zero is printed as N/A and not as a number.
  c.satpt = 0.0;
  setupf3.sprlower = 1e3;
  setupf3.stmlower = 280.0;
  setupf3.sprupper = 2e7;
  setupf3.stmupper = 640.0;
  echo::churning_parameters();
  p = lines();
  // The medium name is right-aligned in 15 characters: ten blanks and "Water", where "Arbitrary
  // Input" fills the field. The compared part is 5 + 20 + 17 + 15 = 57 characters long.
  EXPECT_EQ(p[5].substr(0, 57), b(5) + "Churning Media      " + b(17) + b(10) + "Water");
  expect_lines(p, 8,
               {
                   b(5) + "MEDIA PRESSURE      " + b(14) + "  (Pa)" + es(2e5) + b(8) +
                       "MEDIA SATURATION POINT " + b(13) + " (K)" + " N/A",
                   b(5) + "SATURATION PRESSURE (LOWER LIMIT) " + "  (Pa)" + es(1e3) + b(8) +
                       "SATURATION POINT (LOWER LIMIT)" + b(6) + " (K)" + es(280.0),
                   b(5) + "SATURATION PRESSURE (UPPER LIMIT) " + "  (Pa)" + es(2e7) + b(8) +
                       "SATURATION POINT (UPPER LIMIT)" + b(6) + " (K)" + es(640.0),
               });
  fio::close_all(false);
  fio::open(devices.output, devices.outname, fio::Status::replace);
  c.satpt = 373.15;
  echo::churning_parameters();
  // The label and value of the saturation point begin at column 101: 5 + 20 + 14 + 6 + 12 for the
  // pressure half, 8 between, then 23 + 13.
  EXPECT_EQ(lines()[8].substr(101), " (K)" + es(373.15));
}

// Turns on one interface at a time, so the single row also shows that the other is left out.
// Option 1 names the lubricant as the source of the viscosity, option 2 an arbitrary one; pocket
// and land have different viscosities to tell them apart.
TEST_F(EchoSection, CageHydrodynamicsRowsOfTheSelectedInterfaces) {
  options.kpochydro = 1;
  tracprop.pocvis = 0.015;
  tracprop.gsvis = 0.02;
  echo::cage_hydrodynamics();
  // Heading lines common to both prints; the row of the selected interface follows at index 4.
  const std::string head[] = {
      "", b(4) + "CAGE HYDRODYNAMICS OPTIONS:",
      b(14) + "    Interface" + b(7) + "OPTION" + "    Viscosity" + "    Viscosity",
      b(47) + "Source" + b(5) + "  (Pa.s)"};
  Lines p = lines();
  expect_lines(p, 0,
               {head[0], head[1], head[2], head[3],
                b(13) + "   Cage Pocket" + i(1, 13) + "    Lubricant" + es(0.015, 13)});
  EXPECT_EQ(p.size(), 5u);
  fio::close_all(false);
  fio::open(devices.output, devices.outname, fio::Status::replace);
  options.kpochydro = 0;
  options.kgshydro = 2;
  echo::cage_hydrodynamics();
  p = lines();
  EXPECT_EQ(p.size(), 5u);
  EXPECT_EQ(p[4], b(13) + "Cage/Race Land" + i(2, 13) + "    Arbitrary" + es(0.02, 13));
}

// ---------------------------------------------------------------------------------------
// Thermal inputs, life constants, operating conditions

void thermal() {
  // A valid thermal input with base temperature code 1. The stop test later changes just that
  // code, so its output differs for no other reason.
  options.ktherm = 1;
  options.kbasetemp = 1;
  options.kcoolant = 1;  // the lubricant
  opcond.basetemp = 310.0;
  setuph1.xro = 860.0;
  setuph1.xmu = 0.03;
  setuph1.xcp = 1900.0;
  setuph1.xk = 0.13;
}

TEST_F(EchoSection, ThermalInputsAndTheBaseTemperatureStop) {
  thermal();
  echo::thermal_inputs();
  const Lines p = lines();
  expect_lines(p, 0,
               {
                   "",
                   "",
                   b(5) + "THERMAL ANALYSIS INPUTS",
                   b(5) + std::string(23, '-'),
                   "",
                   b(5) + "BASE TEMPERATURE CODE" + b(29) + " 1" + b(8) + "BASE TEMPERATURE TYPE" +
                       b(16) + "     Housing OD",
                   b(5) + "COOLANT MEDIA       " + b(17) + "      Lubricant" + b(8) +
                       "BASE TEMPERATURE    " + b(16) + " (K)" + es(310.0),
                   b(5) + "DENSITY             " + b(8) + "   (kg/m**3)" + es(860.0) + b(8) +
                       "VISCOSITY           " + b(12) + "  (Pa.s)" + es(0.03),
                   b(5) + "SPECIFIC HEAT       " + b(6) + "      (J/kg/K)" + es(1900.0) + b(8) +
                       "THERMAL CONDUCTIVITY" + b(4) + "         (W/m/K)" + es(0.13),
               });
  EXPECT_EQ(p.size(), 9u);

  fio::close_all(false);
  fio::open(devices.output, devices.outname, fio::Status::replace);
  // Code 6 is not a valid one. The whole block is printed first, with the type shown as undefined,
  // and the stop message follows it.
  options.kbasetemp = 6;
  EXPECT_EQ(run(echo::thermal_inputs), 1);
  const Lines q = lines();
  // The type name is right-aligned in 15 characters, so "Undefined" has six blanks before it, as
  // "Housing OD" has five in the valid print.
  EXPECT_EQ(q[5].substr(q[5].size() - 15), "      Undefined");
  expect_lines(
      q, 9,
      {"", "", b(5) + "Execution terminating in Kela1 due to invalid Base Temperature code: ",
       b(5) + "kBaseTemp on Rec 2.4 =   6 is invalid.", "", ""});
  // The nine lines of the normal block and the six of the stop message.
  EXPECT_EQ(q.size(), 15u);
}

TEST_F(EchoSection, FatigueLifeConstantsAndBlankColumns) {
  auto& fc = fatiguecons;
  fc.sprob = 0.9;
  fc.reliabindex = 1.0;
  fc.brgwbdis = 1.1;
  fc.kmodeltype(2) = 1;
  kela1::baseem = 2.0133e11;
  kela1::basepr = 0.277;
  kela1::erorig = 1.0;       // the ratio shown for the original model, as the life set-up keeps it
  kela1::baseepratio = 0.5;  // a second name for it that the echo does not read
  // Both races get the same constants, so the outer row stands for either. The load-life exponent
  // 4 and the stress-life exponent 12 differ, which shows that each model prints its own.
  for (int k = 1; k <= 2; ++k) {
    fc.shearexplp(k) = fc.shearexpsm(k) = 31.0 / 3.0;
    fc.depthexplp(k) = 7.0 / 3.0;
    fc.qexp(k) = 4.0;
    fc.wbdis(k) = 1.5;
    fc.fco(k) = 1.0;
    fc.fcon(k) = 1.2e8;
    fc.pexpsm(k) = 12.0;
    fc.er(k) = 0.98;
    fc.fcsm(k) = 1.0;
    fc.fconsm(k) = 6.4e8;
  }
  // The element has its own exponents, slope, factor and constant, distinct from those of the
  // races, so its row cannot be filled from theirs.
  fc.shearexpsmre = 10.0;
  fc.pexpsmre = 11.0;
  fc.wbdisre = 1.2;
  fc.fcsmre = 0.9;
  fc.fconsmre = 7e8;
  // The label behind a capacity constant is set per constant. Only these two are filled; the SM
  // race rows end in 15 blanks, the width of such a label.
  units.ufatcon = "   (N/m**1.852)";
  units.ufconsmre = "   (N/m**1.777)";
  echo::fatigue_life_parameters();
  const Lines p = lines();
  expect_lines(p, 5,
               {
                   b(5) + "Survival Probability  =" + "  0.9000" + b(4) +
                       "Baseline Material    = AISI 52100 Steel",
                   b(5) + "Reliability Factor    =" + "  1.0000" + b(4) +
                       "Base Elastic Modulus =" + es(2.0133e11, 11, 4) + "  (Pa)",
                   b(5) + "Bearing Weibull Slope =" + "  1.1000" + b(4) +
                       "Base Poisson-s Ratio =" + es(0.277, 11, 4),
                   b(5) + "Contact Type          =" + b(3) + " Line",
                   "",
                   b(5) + "ORIGINAL LUNDBERG-PALMGREN (LP) DYNAMIC LOAD CAPACITY MODEL (Failure "
                          "Stress: MAXIMUM ORHTOGONAL SHEAR)",
                   b(21) + "Shear Stress" + b(8) + "Depth" + b(4) + "Load-Life" + b(6) + "Weibull" +
                       b(6) + "Elastic" + b(3) + "Adjustment" + b(3) + "Load Capacity",
                   b(20) + b(5) + "Exponent" + b(5) + "Exponent" + b(5) + "Exponent" + b(8) +
                       "Slope" + b(3) + "Prop Ratio" + b(7) + "Factor" + b(8) + "Constant",
                   b(5) + "Outer Race     " + es(31.0 / 3.0, 13, 4) + es(7.0 / 3.0, 13, 4) +
                       es(4.0, 13, 4) + es(1.5, 13, 4) + es(1.0, 13, 4) + es(1.0, 13, 4) +
                       es(1.2e8, 16, 4) + "   (N/m**1.852)",
               });
  // The SM rows leave the depth column blank; the element row also the elastic ratio.
  const std::size_t k = at(
      p, "     SOVAN-MORVELAN (SM) DYNAMIC STRESS CAPACITY MODEL (Failure Stress: MAXIMUM SHEAR)");
  EXPECT_EQ(p[k + 3], b(5) + "Outer Race     " + es(31.0 / 3.0, 13, 4) + b(13) + es(12.0, 13, 4) +
                          es(1.5, 13, 4) + es(0.98, 13, 4) + es(1.0, 13, 4) + es(6.4e8, 16, 4) +
                          b(15));
  // The element row is the third below the headings, after both races. Its two blank cells of 13
  // keep the slope and the factor under their headings.
  EXPECT_EQ(p[k + 5], b(5) + "Rolling Element" + es(10.0, 13, 4) + b(13) + es(11.0, 13, 4) +
                          es(1.2, 13, 4) + b(13) + es(0.9, 13, 4) + es(7e8, 16, 4) +
                          "   (N/m**1.777)");
  // The third heading reads stress-life here and load-life in the original model. The first 59
  // characters, 21 + 12 + 8 + 5 + 13, reach just to its end.
  EXPECT_EQ(p[k + 1].substr(0, 59), b(21) + "Shear Stress" + b(8) + "Depth" + "  Stress-Life");
}

// Turns on load option 2, speed option 1 and the rotating frame together in a bearing with two
// cage segments, to fix the order of their blocks. The other load and speed options have their own
// test.
TEST_F(EchoSection, LoadAndSpeedVariationsOrbitAndCageSegments) {
  auto& o = opcond;
  brggeom.ncseg = 2;
  options.mode = 0;
  options.kvarload = 2;
  options.kvarspeed = 1;
  options.krotframe = 1;
  for (int k = 1; k <= 2; ++k) {
    // Component and race both enter the value, so component Y of the outer race and X of the inner
    // race share 2e-6; the other cells then settle the order.
    for (int c = 1; c <= 3; ++c) o.racevibamp(c, k) = 1e-6 * c * k;
    o.racevibfreq(k) = 50.0 * k;
    o.raceangaccx(k) = 100.0 * k;
    o.starttime(k) = 0.01 * k;
    o.endtime(k) = 0.02 * k;
  }
  o.brgorbitrad = 0.1;
  o.brgangposi = 10.0;
  o.brgangvel = 60.0;
  o.brgloadfrac(1) = 0.3;
  o.brgloadfrac(2) = 0.7;
  // Only segment 2 is displaced. Segment 1 must print zeros, which shows that the rows are read
  // per segment.
  o.cagegcpos(1, 2) = 1e-4;
  o.cageangpos(3, 2) = 5.0;
  echo::operating_conditions();
  const Lines p = lines();
  auto v = [](double x) { return es(x, 13); };
  // The variation lines follow the last temperature line, and with a cage that is the cage
  // temperature.
  const std::size_t k = at(p, "     CAGE TEMPERATURE");
  expect_lines(p, k + 1,
               {
                   b(70) + "EXT VIBRATION AMPLITUDE X " + " (m)" + v(1e-6) + v(2e-6),
                   b(70) + "EXT VIBRATION AMPLITUDE Y " + " (m)" + v(2e-6) + v(4e-6),
                   b(70) + "EXT VIBRATION AMPLITUDE Z " + " (m)" + v(3e-6) + v(6e-6),
                   b(70) + "VIBRATION FREQUENCY" + b(7) + "(Hz)" + v(50.0) + v(100.0),
                   "",
                   b(70) + "ANGULAR ACCELERATION  " + " (rpm/s)" + v(100.0) + v(200.0),
                   b(70) + "START TIME" + b(17) + "(s)" + v(0.01) + v(0.02),
                   b(70) + "END TIME" + b(19) + "(s)" + v(0.02) + v(0.04),
                   "",
               });
  const std::size_t r = at(p, "     BEARING ORBIT RADIUS");
  expect_lines(p, r,
               {
                   b(5) + "BEARING ORBIT RADIUS" + b(11) + " (m)" + v(0.1),
                   b(5) + "INITIAL ANG POS OF BRG CENTER (DEG)" + v(10.0),
                   b(5) + "BEARING ORBIT ANG VELOCITY    (RPM)" + v(60.0),
                   b(5) + "DYNAMIC LOAD FRACTION ON OUTER RACE" + v(0.3),
                   b(5) + "DYNAMIC LOAD FRACTION ON INNER RACE" + v(0.7),
                   "",
               });
  // The segments follow the gravity line directly, two lines each, and a single whirl ratio closes
  // the list for all of them.
  const std::size_t s = at(p, "     CAGE SEG # 1");
  EXPECT_EQ(p[s - 1].rfind("     GRAVITY VECTOR", 0), 0u);
  expect_lines(
      p, s,
      {
          b(5) + "CAGE SEG #" + " 1" + " GEOM CEN POSITION " + " (m)" + v(0) + v(0) + v(0),
          b(5) + "CAGE SEG #" + " 1" + " ANGULAR POSITION" + " (deg)" + v(0) + v(0) + v(0),
          b(5) + "CAGE SEG #" + " 2" + " GEOM CEN POSITION " + " (m)" + v(1e-4) + v(0) + v(0),
          b(5) + "CAGE SEG #" + " 2" + " ANGULAR POSITION" + " (deg)" + v(0) + v(0) + v(5.0),
          b(5) + "CAGE WHIRL TO ANG VEL RATIO        " + v(0),
      });
}

TEST_F(EchoSection, RotatingLoadAndSinusoidalSpeed) {
  auto& o = opcond;
  options.kvarload = 1;
  options.kvarspeed = 2;
  o.rotloadfrac(1) = 0.25;
  o.rotloadfrac(2) = 0.75;
  o.rotloadrpm(1) = 500.0;
  o.rotloadrpm(2) = 600.0;
  // Amplitude and frequency are given for the inner race only, so the outer race column must show
  // zeros and not be dropped.
  o.racespeedamp(2) = 30.0;
  o.racespeedfreq(2) = 5.0;
  echo::operating_conditions();
  const Lines p = lines();
  auto v = [](double x) { return es(x, 13); };
  // With no cage the element temperature is the last one, so it serves as the anchor here.
  const std::size_t k = at(p, "     ROLLING ELEMENT TEMPERATURE");
  expect_lines(p, k + 1,
               {
                   // no cage: no cage temperature
                   b(70) + "RACE ORBIT FRACTION" + b(11) + v(0.25) + v(0.75),
                   b(70) + "ROTATING LOAD SPEED" + b(5) + " (rpm)" + v(500.0) + v(600.0),
                   "",
                   b(70) + "SPEED VARIATION AMP" + b(3) + "   (rpm)" + v(0) + v(30.0),
                   b(70) + "SPEED VARIATION FREQ" + b(6) + "(Hz)" + v(0) + v(5.0),
                   "",
                   b(5) + "QUASI-STATIC CONSTRAINTS" + b(12) + " 1 1 1 1 1" + b(19) +
                       "TRANSLATIONAL CONSTRAINTS" + b(6) + "   0   0   0" + b(1) + "   0   0   0",
               });
  // The whirl ratio depends on a cage and the orbit lines on the rotating frame; neither is set in
  // this test.
  EXPECT_FALSE(has(p, "     CAGE WHIRL"));
  EXPECT_FALSE(has(p, "     BEARING ORBIT RADIUS"));
}

// Each line joins two halves that vary independently: the left one depends on the options of the
// case, the right one carries coolant and timing data.
TEST_F(EchoSection, HeatTransferLinesOfAThermalRun) {
  auto& o = opcond;
  auto v = [](double x) { return es(x, 13); };
  o.cflowrate = 1e-5;
  o.rehtc = 150.0;
  o.cagehtc = 120.0;
  setuph1.cltpres = 1e5;
  setuph1.avetime = 0.02;
  setuph1.skiptime = 0.01;
  options.ktherm = 1;
  struct Case {
    int khtc, ncseg, kgeomod, kmatpropmod;
    Lines expected;
  };
  // These four right-hand texts are the same in all cases; the pressure has a line of its own with
  // an empty left half.
  const std::string flow = b(17) + "COOLANT FLOW RATE" + b(3) + "  (m**3/s)" + v(1e-5);
  const std::string pres = b(70) + "COOLANT PRESSURE" + b(8) + "  (Pa)" + v(1e5);
  const std::string avg = b(17) + "AVERAGING TIME" + b(13) + "(s)" + v(0.02);
  const std::string skip = b(17) + "SKIP TIME" + b(18) + "(s)" + v(0.01);
  // With khtc 0 both coefficients are to be computed; with 1 they are printed. Without a cage its
  // coefficient is not applicable, even with khtc 1. A kgeomod of 3 prints Yes and the 3 as
  // frequency; 0 prints No and drops the last line, so the property option 2 of the third case is
  // not shown. Words and numbers fill the same width, for the cage 26 + 14 = 9 + 18 + 13 = 40.
  const std::vector<Case> cases = {
      {0,
       1,
       3,
       5,
       {"", b(5) + "ROLL ELE HTC" + b(22) + "To be Computed" + flow, pres,
        b(5) + "CAGE HTC" + b(26) + "To be Computed" + avg,
        b(5) + "BRG GEOMETRY VARIATION" + b(22) + " Yes" + skip,
        b(5) + "VARIATION FREQUENCY (Thermal Steps)" + i(3, 13) + b(17) +
            "MATERIAL PROP VARIATION" + b(16) + " Yes"}},
      {1,
       1,
       3,
       0,
       {"", b(5) + "ROLL ELE HTC" + b(5) + "        (W/m**2/K)" + v(150.0) + flow, pres,
        b(5) + "CAGE HTC" + b(9) + "        (W/m**2/K)" + v(120.0) + avg,
        b(5) + "BRG GEOMETRY VARIATION" + b(22) + " Yes" + skip,
        b(5) + "VARIATION FREQUENCY (Thermal Steps)" + i(3, 13) + b(17) +
            "MATERIAL PROP VARIATION" + b(16) + "  No"}},
      {1,
       0,
       0,
       2,
       {"", b(5) + "ROLL ELE HTC" + b(5) + "        (W/m**2/K)" + v(150.0) + flow, pres,
        b(5) + "CAGE HTC" + b(26) + "Not Applicable" + avg,
        b(5) + "BRG GEOMETRY VARIATION" + b(22) + "  No" + skip}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("khtc " + std::to_string(c.khtc) + ", cage segments " + std::to_string(c.ncseg));
    fio::close_all(false);
    fio::open(devices.output, devices.outname, fio::Status::replace);
    options.khtc = c.khtc;
    brggeom.ncseg = c.ncseg;
    options.kgeomod = c.kgeomod;
    options.kmatpropmod = c.kmatpropmod;
    echo::operating_conditions();
    const Lines p = lines();
    ASSERT_GE(p.size(), c.expected.size());
    // Compared from the end of the file, so these lines must also be the last ones of the section.
    expect_lines(p, p.size() - c.expected.size(), c.expected);
  }
  // Without the thermal model none of these lines.
  fio::close_all(false);
  fio::open(devices.output, devices.outname, fio::Status::replace);
  // The coefficients and options of the last case are still set, so the thermal switch alone
  // removes the lines.
  options.ktherm = 0;
  echo::operating_conditions();
  EXPECT_FALSE(has(lines(), "     ROLL ELE HTC"));
}

// The bearing type is checked after the section heading is out but before any geometry is printed,
// so the file holds only the heading and the stop message, nine lines in all.
TEST_F(EchoSection, InvalidBearingTypeStopsAtTheGeometry) {
  brggeom.kbrg = 6;
  EXPECT_EQ(run(echo::bearing_geometry), 1);
  expect_lines(lines(), 0,
               {
                   b(5) + "BEARING GEOMETRY",
                   b(5) + std::string(16, '-'),
                   "",
                   "",
                   b(5) + "Execution terminating in PrintInput",
                   b(5) + "Invalid bearing type encountered:  kBrg =  6",
                   "",
                   "",
                   "",
               });
  EXPECT_EQ(lines().size(), 9u);
}

}  // namespace
