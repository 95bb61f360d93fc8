// Plot, data and graphics files written from a set state: header lines, value counts against
// the control line, the values and their conversions, the open and write failures.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/kelto.h"
#include "data_file_reader.h"
#include "input/input_reader.h"
#include "input/setup.h"
#include "io/file_units.h"
#include "io/format.h"
#include "io/stop.h"
#include "results/results.h"
#include "results_support.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/solutions.h"
#include "state/subx.h"
#include "state/units.h"
#include "support/full_disk.h"

namespace {

using ktr::block;

// Degrees per radian, about 57.2958. fresh() stores it as the angle factor, so expected angles are
// multiplied by it and inputs given in degrees are divided by it.
constexpr double kDeg = 180.0 / M_PI;

// es11.3 keeps four significant digits: a value read back is within half a unit of the last.
void expect_written(double read, double value, const std::string& what) {
  // Half a unit of the fourth digit is 0.0005 on a mantissa from 1 to 10, so 5.0e-4 times the
  // value covers it: tight at 1.000, loose near 9.999. For an expected 0 just the 1e-300 is left,
  // so in effect the file must hold a zero.
  EXPECT_NEAR(read, value, 5.0e-4 * std::fabs(value) + 1e-300) << what;
}

// The code under test works on global records, so a case follows a fixed order: fresh() or a
// geometry helper, the state values, setupdatafiles() to open the files and write the headers,
// storesolutions() or gransolutions() once per record, then finish(), and last the files are read
// back. Reading before finish() would look at files that are still open.
class DataFiles : public kt::DirTest {
 protected:
  // fresh() is separate from SetUp and static because tests that loop over cases call it again at
  // the top of a round, so that values set in one round cannot leak into the next.
  void SetUp() override {
    kt::DirTest::SetUp();
    fresh();
  }
  // Fresh records: the reader's constants, round scale factors, SI labels, 9 balls and a cage.
  static void fresh() {
    // The resets and the reader's constants come before the assignments below, which must have the
    // last word on the scale factors.
    reset_state();
    kelto::reset_flags();
    ktr::reader_constants();
    auto& c = constants;
    c.cang = kDeg;
    c.one10 = 0.1;
    // The factors from here to crewr differ from one another, so a value converted with the wrong
    // one misses its expected number: a velocity of 0.1 must read 0.2 (cvel), not 0.5 (cangvel).
    c.slen = 0.004;
    c.sforce = 100.0;
    c.cvel = 2.0;
    c.cacc = 3.0;
    c.cangvel = 5.0;
    c.cangacc = 7.0;
    c.cqv = 13.0;
    c.cmom = 2.5;
    c.crewr = 0.5;
    options.kunit = 1;
    // The unit labels follow from kunit, so a test that changes kunit has to call setunits() again
    // before it sets up the files.
    kela1::setunits();
    brggeom.runid = "Deep-groove ball bearing 6205, SI";
    kelto::krot = 2;
    solutions.bangvel = 1.0;
    ball(9, true);
  }
  // A ball bearing of nre balls, with a one-piece cage of one pocket per ball or without.
  static void ball(int nre, bool cage) {
    // Bodies are numbered elements first, then cage segments, then outer and inner race. With 9
    // balls and a cage, the cage is 10, the races are 11 and 12, nte is 12 and neqns is 1 + 12 *
    // 12 = 145. Without a cage the races move down by one.
    auto& g = brggeom;
    g.kbrg = 1;
    g.nre = nre;
    g.ncseg = cage ? 1 : 0;
    g.npoc(1) = cage ? nre : 0;
    g.kpoctype = 0;
    g.kflnginds = 0;
    g.nte = nre + g.ncseg + 2;
    genvecs.neqns = 1 + 12 * g.nte;
  }
  // A roller bearing with `surfaces` guide surfaces per pocket; flanges on the outer race.
  static void roller(int kbrg, int nre, bool cage, int kpoctype, int surfaces, bool flanges) {
    // ball() sets the counts and also writes kbrg, kpoctype and kflnginds, so it must run first
    // and the roller values overwrite its own.
    ball(nre, cage);
    auto& g = brggeom;
    g.kbrg = kbrg;
    g.kpoctype = kpoctype;
    for (int p = 1; p <= nre; ++p) g.npocsur(p, 1) = surfaces;
    g.kflnginds = flanges ? 1 : 0;
    g.kflngindr(1) = flanges ? 1 : 0;
    g.kflngind(1, 1) = g.kflngind(2, 1) = flanges ? 1 : 0;
  }
  // Body files following `bodies`, in order.
  static void follow(const std::vector<int>& bodies) {
    // The place in the list picks the file, not the body number: {3, 10} sends element 3 to SOL1
    // and body 10 to SOL2. An empty list asks for no body files.
    options.knumpltelem = int(bodies.size());
    for (std::size_t n = 0; n < bodies.size(); ++n) options.kpltelemind(int(n) + 1) = bodies[n];
  }
  static void set_up_files() {
    kela2::setupdatafiles();
    // A failed ASSERT leaves just this helper, not the calling test, and it needs a void function;
    // one_record() returns a value and therefore uses EXPECT.
    ASSERT_EQ(errors.ierind, 0);
  }
  static void finish() { kelto::closedatafiles(); }
  // Sets up the files, writes one plot record and reads file `name` back.
  static ktd::DataFile one_record(const std::string& name) {
    // Setting up again starts the named file afresh, so the single-record check also holds when a
    // test calls this in a loop. As EXPECT does not stop the test, callers check the record count
    // again before they index records[0].
    kela2::setupdatafiles();
    EXPECT_EQ(errors.ierind, 0);
    kelto::storesolutions();
    finish();
    auto d = ktd::read_data_file(name);
    EXPECT_EQ(d.records.size(), 1u);
    return d;
  }
  static std::string file(int n) { return "SOL" + std::to_string(n); }
};

// The unit-label line: "/" and the first 9 characters of each of the 8 labels, 2 blanks
// after each, then two blank entries of 10 with their 2 blanks (122 characters). gfortran gives
// the same 120 characters for the format (2x,8('/',a9,2x),2(a10,2x)) and drops the 2 blanks
// that end the record.
const std::string si_units = std::string(
                                 "  /(m)        /(N)        /(m/s)      /(m/s**2)   /(W)        "
                                 "/(N.m)      /(m**3/s)   /(K)") +
                             std::string(32, ' ');
// The cut at 9 characters shows in the fifth label, which loses its closing parenthesis,
// "(lbf.in/s". The control line still gives the length of the whole label.
const std::string ip_units = std::string(
                                 "  /(in)       /(lbf)      /(in/s)     /(in/s**2)  /(lbf.in/s  "
                                 "/(lbf.in)   /(in**3/s)  /(R)") +
                             std::string(32, ' ');

TEST_F(DataFiles, HeaderLinesOfEveryFileInBothUnitSystems) {
  struct Case {
    int kunit;
    std::string units;
    std::string lengths;  // the ten label lengths as written in the control line
  };
  // Each length counts the slash and the uncut label: "/(m)" is 4, "/(m/s**2)" is 9, "/(lbf.in/s)"
  // is 11. The two blank entries at the end count 0.
  const Case cases[] = {
      {1, si_units, "     4     4     6     9     4     6     9     4     0     0"},
      {2, ip_units, "     5     6     7    10    11     9    10     4     0     0"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("kunit " + std::to_string(k.kunit));
    fresh();
    options.kunit = k.kunit;
    kela1::setunits();
    options.kvgraf = 1;
    brggeom.icageguide(1, 1) = 1;
    follow({3, 10, 11, 12});
    set_up_files();
    finish();
    // Guards the expected text itself: a miscounted blank in the constant would otherwise look
    // like an error in the written header.
    ASSERT_EQ(si_units.size(), 122u);
    const std::string title = "  (KELTO 9.00)     Deep-groove ball bearing 6205, SI   ";
    const std::string tail = "     1     0     1";  // kbrg, kpoctype, npocsur(1,1)
    // The first number is the values per record: 23 for the bearing, 33 for an element, 24 + 4 * 9
    // = 60 for a cage of 9 ball pockets, 24 for a race. The fifth is the body number, 0 in the
    // bearing-level file.
    EXPECT_EQ(kt::read_lines("SOL7"),
              (std::vector<std::string>{
                  title, "  Power Dissipation and Life$",
                  "      23     9     9     1     0     0     0" + k.lengths + tail, k.units}));
    EXPECT_EQ(kt::read_lines("SOL1"),
              (std::vector<std::string>{
                  title, "  Rolling Element No.  3$",
                  "      33     9     9     1     3     0     0" + k.lengths + tail, k.units}));
    EXPECT_EQ(kt::read_lines("SOL2"),
              (std::vector<std::string>{
                  title, "  Cage $",
                  "      60     9     9     1    10     0     0" + k.lengths + tail, k.units}));
    EXPECT_EQ(kt::read_lines("SOL3")[1], "  Outer Race $");
    EXPECT_EQ(kt::read_lines("SOL3")[2],
              "      24     9     9     1    11     0     0" + k.lengths + tail);
    EXPECT_EQ(kt::read_lines("SOL4")[1], "  Inner Race $");
    // Five lines: title, control line, units, and two lines for the 19 parameters at up to 12 per
    // line. The last number of the control line is 33 * 9 + 28 = 325 values per record.
    const auto g = kt::read_lines("SOL8");
    ASSERT_EQ(g.size(), 5u);
    EXPECT_EQ(g[0], title + "  VGR");
    EXPECT_EQ(g[1], "       1     9" + fmt::i(k.kunit, 6) +
                        "     1     0     0     0     0     0    19   325");
    EXPECT_EQ(g[2], k.units);
    EXPECT_EQ(options.kvgrafpars, 19);
    EXPECT_EQ(options.kvgrafsols, 325);
    EXPECT_TRUE(std::filesystem::exists("SOL9"));
    // Setup creates SOL9 along with SOL8 when kvgraf is set, but writes no header into it.
    EXPECT_EQ(kt::read_file("SOL9"), "");
  }
}

// The count in the control line is fixed at setup, while the values are written later by
// storesolutions(). A reader of the file relies on the two agreeing, so they are compared for the
// geometries that change the length.
TEST_F(DataFiles, ValueCountsOfEveryRecordAgreeWithTheControlLine) {
  struct Case {
    std::string name;
    int kbrg, nre;
    bool cage;
    int kpoctype, surfaces;
    bool flanges;
    int element, cage_values;  // values per record
  };
  // An element has 33 values, 12 more with flanges and 3 more without a cage. The tapered case has
  // 6 surfaces, so 3 pairs of 6 values in each of 40 pockets: 24 + 40 * 18 = 744.
  const Case cases[] = {
      // 24 cage values and 4 per ball pocket.
      {"ball with cage", 1, 10, true, 0, 1, false, 33, 24 + 40},
      {"ball without cage", 1, 15, false, 0, 1, false, 33 + 3, 0},
      // 6 values per pair of guide surfaces.
      {"cylindrical with flanges", 2, 14, true, 0, 2, true, 45, 24 + 14 * 6},
      {"tapered, largest cage record", 4, 40, true, 3, 6, true, 45, 744},
      {"flanged rollers without cage", 2, 20, false, 0, 2, true, 45 + 3, 0},
      {"cylindrical pockets", 3, 16, true, -1, 2, false, 33, 24 + 16 * 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    fresh();
    if (k.kbrg == 1)
      ball(k.nre, k.cage);
    else
      roller(k.kbrg, k.nre, k.cage, k.kpoctype, k.surfaces, k.flanges);
    const int nc = k.cage ? 1 : 0;
    // First and last element, then both races. The cage goes to the end of the list, so that the
    // first four entries keep their places whether there is a cage or not; counts below is built
    // in the same order.
    std::vector<int> bodies = {1, k.nre, k.nre + nc + 1, k.nre + nc + 2};
    if (k.cage) bodies.push_back(k.nre + 1);
    follow(bodies);
    set_up_files();
    for (int step = 0; step <= 2; ++step) {
      genvecs.istp = step;
      kelto::storesolutions();
    }
    finish();
    std::vector<int> counts = {k.element, k.element, 24, 24};
    if (k.cage) counts.push_back(k.cage_values);
    const auto sol7 = ktd::read_data_file("SOL7");
    EXPECT_EQ(sol7.count, 23);
    EXPECT_EQ(sol7.records.size(), 3u);
    for (std::size_t n = 0; n < bodies.size(); ++n) {
      SCOPED_TRACE("file " + std::to_string(n + 1));
      const auto d = ktd::read_data_file(file(int(n) + 1));
      EXPECT_EQ(d.count, counts[n]);
      EXPECT_EQ(d.control[4], bodies[n]);
      // An ASSERT, because records[2] is indexed below and must exist.
      ASSERT_EQ(d.records.size(), 3u);
      for (const auto& r : d.records) EXPECT_EQ(int(r.values.size()), counts[n]);
      EXPECT_EQ(d.records[2].step, 2);
    }
  }
}

TEST_F(DataFiles, BearingLevelRecordWholeLinesAndWearBelowTheSmallestPlottedValue) {
  // The inputs are chosen so that each of the 23 values can be told apart in the expected lines:
  // 12 on the first line and 11 on the second, after a head with the step, two rotations, the step
  // size and the time.
  auto& s = solutions;
  genvecs.istp = 12;
  s.racerot(2) = 3.25;
  kelto::reangp = 0.125;
  s.cstp = 1.5e-6;
  s.ctime = 2.5e-3;
  s.powerloss = 0.75;
  s.chrnfrac = 0.2;
  s.brglifelp(1) = 1234.5;
  // The largest number that es11.3 can show with a two-digit exponent.
  s.brglifesm(1) = 9.999e99;
  // Race 1 gets 0.1, 0.2, 0.3 and race 2 gets 0.4, 0.5, 0.6. The file goes component by component
  // with the races side by side, so after the factor 2.5 it reads 0.25, 1.0, 0.5, 1.25, 0.75, 1.5.
  for (int r = 1; r <= 2; ++r)
    for (int m = 1; m <= 3; ++m) s.racemoment(m, r) = 0.1 * (m + 3 * (r - 1));
  // 5.0e-33 lies under the limit of 1e-32 and the next value is negative, so both are written as
  // 0. The third stands exactly on the limit and is kept.
  s.rewrtt(1) = 5.0e-33;
  s.racewrt(1) = -1.0e-20;
  s.racewrt(2) = 1.0e-32;
  s.cagewrt(1) = 3.5e-9;
  opcond.ctempin = 300.5;
  opcond.ctempex = 310.25;
  opcond.hsngt(2) = 320.0;
  opcond.shftt(1) = 330.0;
  opcond.hsngt(1) = 305.0;
  s.totavepowerloss = 0.7;
  s.heatfluxcoolant = 0.4;
  s.heatfluxrace(1) = 0.1;
  s.heatfluxrace(2) = 0.2;
  set_up_files();
  kelto::storesolutions();
  finish();
  // Generated with gfortran: (2x,i16,4es16.7) and (2x,12es11.3) of the converted values.
  const auto lines = kt::read_lines("SOL7");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[4],
            "                12   3.2500000E+00   1.2500000E-01   1.5000000E-06   2.5000000E-03");
  // 0.75 * 13 gives the 9.75 at the start. 1234.5 is an exact tie in the fourth digit and goes to
  // the even one, 1.234; so does 310.25, written as 3.102 on the next line.
  EXPECT_EQ(lines[5],
            "    9.750E+00  2.000E-01  1.234E+03  9.999E+99  2.500E-01  1.000E+00  5.000E-01  "
            "1.250E+00  7.500E-01"
            "  1.500E+00  0.000E+00  0.000E+00");
  EXPECT_EQ(lines[6],
            "    1.000E-32  3.500E-09  3.005E+02  3.102E+02  3.200E+02  3.300E+02  3.050E+02  "
            "9.100E+00  5.200E+00"
            "  1.300E+00  2.600E+00");

  // Each wear column on its own: zero, negative, positive below 1e-32, 1e-32 itself.
  struct Wear {
    double value, written;
  };
  const Wear wears[] = {
      {0.0, 0.0}, {-2.0e-5, 0.0}, {9.99e-33, 0.0}, {1.0e-32, 1.0e-32}, {4.2e-10, 4.2e-10}};
  // In file order: these are values 11 to 14 of the record, at indices 10 to 13. The other three
  // hold 1.0 in each round, which shows that one column's cut to zero does not touch its
  // neighbours.
  double* fields[] = {&s.rewrtt(1), &s.racewrt(1), &s.racewrt(2), &s.cagewrt(1)};
  for (const Wear& w : wears) {
    for (int col = 0; col < 4; ++col) {
      SCOPED_TRACE("wear " + std::to_string(w.value) + " in value " + std::to_string(11 + col));
      for (double* f : fields) *f = 1.0;
      *fields[col] = w.value;
      set_up_files();
      kelto::storesolutions();
      finish();
      const auto d = ktd::read_data_file("SOL7");
      ASSERT_EQ(d.records.size(), 1u);
      // Exact comparison is possible because the numbers used have at most four significant digits
      // and so survive es11.3 unchanged.
      for (int m = 0; m < 4; ++m)
        EXPECT_EQ(d.records[0].values[10 + m], m == col ? w.written : 1.0);
    }
  }
}

// Element state of element i: the 12 block entries and their derivatives, distinct values.
void element_state(int i) {
  // block(i) is the offset just before the element's entries, which are k + 1 to k + 12. For i = 5
  // the azimuth x(k + 3) is 0.03 + 0.5 = 0.53 rad.
  const int k = block(i);
  for (int j = 1; j <= 12; ++j) {
    genvecs.x(k + j) = 0.01 * j + 0.1 * i;
    genvecs.y(k + j) = -0.02 * j;
  }
}

TEST_F(DataFiles, ElementRecordValuesAndConversions) {
  auto& s = solutions;
  const auto& c = constants;
  roller(2, 12, true, 0, 2, true);
  const int i = 5;
  element_state(i);
  s.reaxis(1, i) = 0.3;
  s.reaxis(2, i) = 0.4;
  s.reangvels(1, i) = 8.0;
  s.reangvels(2, i) = 0.5;
  s.reangvels(3, i) = 0.6;
  s.conload(1, i) = 1.5;
  s.conload(2, i) = 2.5;
  s.conang(1, 1, i) = 0.2;
  // The inner contact angle is stored near pi and written less 180 degrees, so 0.1 rad, or 5.73
  // degrees, is expected.
  s.conang(2, 1, i) = M_PI + 0.1;
  s.spintoroll(1, i) = 0.01;
  s.spintoroll(2, i) = -0.02;
  s.reracemaxslip(1, i) = 0.03;
  s.reracemaxslip(2, i) = 0.04;
  // The rates set below are these values times crewr, as the two must agree: the writer gets 0.7
  // back as rate / crewr, and the power factor makes it 9.1.
  s.rewrraw(1, i) = 0.7;  // what the averaging keeps of the load x sliding speed
  s.rewrraw(2, i) = 0.9;
  s.rewr(1, i) = 0.7 * c.crewr;
  s.rewr(2, i) = 0.9 * c.crewr;
  // The file holds film thickness times its modifying factor, without the length factor: 2.0e-7 *
  // 0.8 = 1.6e-7.
  s.filmthk(1, i) = 2.0e-7;
  s.filmmodfac(1, i) = 0.8;
  s.filmthk(2, i) = 3.0e-7;
  s.filmmodfac(2, i) = 0.5;
  s.resv(1, i) = 0.11;
  s.resv(2, i) = 0.12;
  s.contempr(1, i) = 4.0;
  s.contempr(2, i) = 5.0;
  s.contemp(1, 1, i) = 330.0;
  s.contemp(1, 2, i) = 331.0;
  for (int f = 1; f <= 4; ++f) {
    s.flngforce(f, i) = 0.1 * f;
    s.flngdef(f, i) = -0.01 * f;
    s.flngsv(f, i) = 0.001 * f;
  }
  follow({i});
  const auto d = one_record("SOL1");
  ASSERT_EQ(d.records.size(), 1u);
  const auto& v = d.records[0].values;
  ASSERT_EQ(v.size(), 45u);
  const int k = block(i);
  const auto& x = genvecs.x;
  const auto& y = genvecs.y;
  // Accelerations and velocities come in reverse order, entry 6 first. Entry 6 is angular and
  // takes the factors 7 and 5, while entries 5 and 4 are linear and take 3 and 2.
  const std::vector<double> expected = {
      y(k + 6) * 7.0, y(k + 5) * 3.0, y(k + 4) * 3.0, x(k + 6) * 5.0, x(k + 5) * 2.0,
      x(k + 4) * 2.0, x(k + 3) * kDeg, x(k + 2) * 0.004, x(k + 1) * 0.004, 0.3 * kDeg, 0.4 * kDeg,
      x(k + 7) * kDeg, 40.0, 0.5 * kDeg, 0.6 * kDeg, 150.0, 250.0, 0.2 * kDeg, 0.1 * kDeg, 0.01,
      -0.02, 0.06, 0.08, 0.7 * 13.0, 0.9 * 13.0, 1.6e-7, 1.5e-7, 0.11 * 13.0, 0.12 * 13.0, 4.0, 5.0,
      330.0, 331.0,
      // Race 1 flanges I, II: loads, interferences, powers; then race 2.
      10.0, 20.0, -0.04e-3, -0.08e-3, 0.013, 0.026, 30.0, 40.0, -0.12e-3, -0.16e-3, 0.039, 0.052};
  for (std::size_t n = 0; n < expected.size(); ++n)
    expect_written(v[n], expected[n], "value " + std::to_string(n + 1));
  // The head: step, revolutions of the faster race, this element's orbital angle in turns.
  expect_written(d.records[0].head[1], x(k + 3) / (2.0 * M_PI), "orbital angle");
  // Writing an element's record leaves its orbital angle, in turns, in the global reangp: 0.53 rad
  // gives about 0.084.
  EXPECT_DOUBLE_EQ(kelto::reangp, x(k + 3) / (2.0 * M_PI));
}

// Values 24, 25: the wear rate over the wear constant, in the power unit; with a wear
// coefficient of 0 (no wear rate) the load x sliding-speed integral itself, never 0/0.
TEST_F(DataFiles, LoadTimesSlidingSpeedWithAndWithoutAWearCoefficient) {
  const int i = 2;
  follow({i});
  struct Case {
    double crewr, rate, raw, written;
  };
  // 0.35 / 0.5 = 0.7 and 3.0e-12 / 2.0e-12 = 1.5, so raw and rate agree wherever the coefficient
  // is not zero. In the last case the quotient does not exist and raw alone supplies the 0.7.
  const Case cases[] = {{0.5, 0.35, 0.7, 0.7 * 13.0},
                        {2.0e-12, 3.0e-12, 1.5, 1.5 * 13.0},
                        {0.0, 0.0, 0.7, 0.7 * 13.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.crewr);
    constants.crewr = k.crewr;
    solutions.rewr(1, i) = solutions.rewr(2, i) = k.rate;
    solutions.rewrraw(1, i) = solutions.rewrraw(2, i) = k.raw;
    const auto d = one_record("SOL1");
    ASSERT_EQ(d.records.size(), 1u);
    expect_written(d.records[0].values[23], k.written, "outer");
    expect_written(d.records[0].values[24], k.written, "inner");
  }
}

TEST_F(DataFiles, AnglesReducedByWholeTurnsKeepTheirSignAndAnInnerAngleOfPiIsZero) {
  struct Case {
    double degrees, written;
  };
  // Whole turns are dropped toward zero, not down to a range of 0 to 360: -370 becomes -10 rather
  // than 350, and 1085 loses three turns and becomes 5.
  const Case azimuths[] = {
      {-370.0, -10.0}, {725.0, 5.0}, {-10.0, -10.0}, {359.0, 359.0}, {1085.0, 5.0}};
  const int i = 2;
  follow({i});
  for (const Case& a : azimuths) {
    SCOPED_TRACE(a.degrees);
    genvecs.x(block(i) + 3) = a.degrees / kDeg;
    genvecs.x(block(i) + 7) = a.degrees / kDeg;
    const auto d = one_record("SOL1");
    ASSERT_EQ(d.records.size(), 1u);
    expect_written(d.records[0].values[6], a.written, "azimuth");
    expect_written(d.records[0].values[11], a.written, "first Euler angle");
    // The record head keeps the whole turns.
    expect_written(d.records[0].head[1], a.degrees / 360.0, "orbital angle");
  }
  // Inner contact angle (value 19) less 180 degrees, zero within 1e-10 degrees.
  const Case inner[] = {{180.0, 0.0},
                        {180.0 + 0.5e-10, 0.0},
                        {180.0 - 0.5e-10, 0.0},
                        {180.0 + 1.0e-6, 1.0e-6},
                        {180.0 + 5.0e-9, 5.0e-9},
                        {170.0, -10.0}};
  for (const Case& a : inner) {
    SCOPED_TRACE(a.degrees);
    // The offset is converted to radians by itself and then added to M_PI, which keeps small ones
    // usable: 5.0e-9 degrees is 8.7e-11 rad, about 200,000 times the spacing of doubles near pi.
    solutions.conang(2, 1, i) = a.degrees == 180.0 ? M_PI : M_PI + (a.degrees - 180.0) / kDeg;
    const auto d = one_record("SOL1");
    ASSERT_EQ(d.records.size(), 1u);
    if (a.written == 0.0) {
      EXPECT_EQ(d.records[0].values[18], 0.0);
    } else {
      expect_written(d.records[0].values[18], a.written, "inner contact angle");
    }
  }
}

TEST_F(DataFiles, PocketValuesOfBallAndRollerCages) {
  auto& s = solutions;
  // Ball pocket of four surfaces: the smallest gap is on surfaces 2 and 4; 2 is reported.
  ball(6, true);
  brggeom.npocsur(3, 1) = 4;
  // The force tells which surface was taken: surface 2 gives 0.5 * 2 * 100 = 100, surface 4 would
  // give 200. On equal gaps the first one wins.
  const double gaps[] = {0.3, 0.1, 0.2, 0.1};
  for (int m = 1; m <= 4; ++m) {
    s.pocdef(m, 3, 1) = gaps[m - 1];
    s.pocforce(m, 3, 1) = 0.5 * m;
    s.pocconang(1, m, 3, 1) = 0.01 * m;
    s.pocconang(2, m, 3, 1) = 0.02 * m;
  }
  follow({7});
  auto d = one_record("SOL1");
  // A ball pocket takes 4 values however many surfaces it has, since just one surface is reported;
  // pocket 3 with its four surfaces does not lengthen the record.
  ASSERT_EQ(d.count, 24 + 6 * 4);
  ASSERT_EQ(d.records.size(), 1u);
  // Pocket 3 starts after the 24 general values and two pockets of 4, at index 32.
  const double* p3 = &d.records[0].values[24 + 2 * 4];
  expect_written(p3[0], 100.0, "force at surface 2");
  expect_written(p3[1], 0.1 * 0.004, "gap at surface 2");
  expect_written(p3[2], 0.02 * kDeg, "first angle");
  expect_written(p3[3], 0.04 * kDeg, "second angle");

  // Roller pockets of two pairs: forces, gaps, then second angles (cylindrical pocket) or
  // contact positions (other pockets) of each pair.
  for (int kpoctype : {-1, 2}) {
    SCOPED_TRACE(kpoctype);
    fresh();
    roller(4, 5, true, kpoctype, 4, false);
    for (int m = 1; m <= 4; ++m) {
      s.pocforce(m, 1, 1) = 0.1 * m;
      s.pocdef(m, 1, 1) = 0.01 * m;
      // Angles and positions are both filled, with different slopes, so that taking the wrong
      // array for the pocket type gives a wrong number and not a zero.
      s.pocconang(2, m, 1, 1) = 0.2 * m;
      s.pocconpos(1, m, 1, 1) = 0.3 * m;
    }
    follow({6});
    d = one_record("SOL1");
    ASSERT_EQ(d.count, 24 + 5 * 12);
    ASSERT_EQ(d.records.size(), 1u);
    const double* v = &d.records[0].values[24];
    // Pair j holds surfaces 2j + 1 and 2j + 2, so the second pair, surfaces 3 and 4, fills values
    // 6 to 11 of the pocket. Two pairs make the 12 values per pocket in the count above.
    for (int j = 0; j < 2; ++j) {
      const int a = 2 * j + 1, b = 2 * j + 2;
      expect_written(v[6 * j + 0], 0.1 * a * 100.0, "force");
      expect_written(v[6 * j + 1], 0.1 * b * 100.0, "force");
      expect_written(v[6 * j + 2], 0.01 * a * 0.004, "gap");
      expect_written(v[6 * j + 3], 0.01 * b * 0.004, "gap");
      const double ea = kpoctype == -1 ? 0.2 * a * kDeg : 0.3 * a * 0.004;
      const double eb = kpoctype == -1 ? 0.2 * b * kDeg : 0.3 * b * 0.004;
      expect_written(v[6 * j + 4], ea, "third of the pair");
      expect_written(v[6 * j + 5], eb, "fourth of the pair");
    }
  }
}

TEST_F(DataFiles, CageSegmentsAndRacesAndTheOrbitalAngleLeftBehind) {
  ball(8, true);
  // ball() makes a one-piece cage, so the counts that depend on segments are set again by hand: 8
  // balls + 2 segments + 2 races = 12 bodies. Segment 2 is then body 10 and the outer race body
  // 11.
  brggeom.ncseg = 2;
  brggeom.npoc(1) = 4;
  brggeom.npoc(2) = 4;
  brggeom.nte = 12;
  genvecs.neqns = 1 + 12 * 12;
  solutions.angp1 = 0.375;
  element_state(3);
  // The order matters: the element stands between two other bodies, so its own angle must appear
  // in SOL2 and must be replaced again by angp1 when the race in SOL3 is written.
  follow({10, 3, 11});
  set_up_files();
  kelto::storesolutions();
  finish();
  EXPECT_EQ(kt::read_lines("SOL1")[1], "  Cage Segment No.  2$");
  EXPECT_EQ(kt::read_lines("SOL3")[1], "  Outer Race $");
  // The last body file follows a race: the head shows element 1's orbital angle.
  EXPECT_EQ(kelto::reangp, 0.375);
  auto d = ktd::read_data_file("SOL2");
  ASSERT_EQ(d.records.size(), 1u);
  expect_written(d.records[0].head[1], genvecs.x(block(3) + 3) / (2 * M_PI), "element 3");

  // Without body files the bearing-level head shows the angle as the output step left it.
  for (const char* f : {"SOL1", "SOL2", "SOL3"}) std::filesystem::remove(f);
  fresh();
  follow({});
  // Set after fresh(), which resets the run's flags and state. With no body files nothing
  // overwrites the value, so it reaches the SOL7 head and is still there afterwards.
  kelto::reangp = 0.25;
  set_up_files();
  kelto::storesolutions();
  finish();
  EXPECT_EQ(kelto::reangp, 0.25);
  EXPECT_FALSE(std::filesystem::exists("SOL1"));
  EXPECT_FALSE(std::filesystem::exists("SOL8"));
  d = ktd::read_data_file("SOL7");
  ASSERT_EQ(d.records.size(), 1u);
  EXPECT_EQ(d.records[0].head[1], 0.25);
}

TEST_F(DataFiles, TwoFilesOfOneElementHoldTheSameRecordsAndTheUserModeIsRestored) {
  element_state(4);
  solutions.conload(1, 4) = 0.5;
  follow({4, 4});
  subx.jcm(1) = 1;
  subx.icm(1) = 1;
  set_up_files();
  for (int step = 0; step < 2; ++step) {
    genvecs.istp = step;
    // Moves the azimuth by 0.5 rad before each record, so the two records differ and a file that
    // repeated its first one would be noticed in the comparison of neither count nor step alone.
    genvecs.x(block(4) + 3) += 0.5;
    kelto::storesolutions();
    // Checked after each call, not just at the end: storesolutions() has to hand icm(1) back as it
    // found it, or the second step would start from a changed value.
    EXPECT_EQ(subx.icm(1), 1);
  }
  finish();
  const auto a = kt::read_lines("SOL1"), b = kt::read_lines("SOL2");
  ASSERT_EQ(a.size(), 4u + 2 * 4);  // header, then a head and 12 + 12 + 9 values per record
  EXPECT_EQ(a, b);
}

TEST_F(DataFiles, RaceRecordValues) {
  auto& s = solutions;
  // 9 balls and one cage segment come before the races, so race 2 is body 12.
  const int r = 2, b = 9 + 1 + r;
  const int k = block(b);
  for (int j = 1; j <= 12; ++j) genvecs.x(k + j) = 0.05 * j;
  for (int j = 1; j <= 3; ++j) {
    s.racevels(j, r) = 0.1 * j;
    s.raceforce(j, r) = 1.0 * j;
    s.racemoment(j, r) = 2.0 * j;
    s.raceaccs(j, r) = 3.0 * j;
    s.racepos(j, r) = 0.4 * j;
    s.raceangvels(j, r) = 0.6 * j;
  }
  s.raceaxis(1, r) = 0.7;
  s.raceaxis(2, r) = 0.8;
  follow({b});
  const auto d = one_record("SOL1");
  ASSERT_EQ(d.records.size(), 1u);
  // Velocities, accelerations and racepos are written third component first. That component is
  // angular: 0.3 takes 5.0, 9.0 takes 7.0 and 1.2 rad is written in degrees, whereas the other two
  // take the linear factors.
  const std::vector<double> expected = {
      0.3 * 5.0,    0.2 * 2.0,    0.1 * 2.0,    100.0,      200.0,       300.0,
      5.0,          10.0,         15.0,         9.0 * 7.0,  6.0 * 3.0,   3.0 * 3.0,
      0.05 * 0.004, 0.10 * 0.004, 0.15 * 0.004, 1.2 * kDeg, 0.8 * 0.004, 0.4 * 0.004,
      0.7 * kDeg,   0.8 * kDeg,   0.35 * kDeg,  0.6 * 5.0,  1.2 * kDeg,  1.8 * kDeg};
  ASSERT_EQ(d.records[0].values.size(), expected.size());
  for (std::size_t n = 0; n < expected.size(); ++n)
    expect_written(d.records[0].values[n], expected[n], "value " + std::to_string(n + 1));
}

TEST_F(DataFiles, GraphicsHeaderParametersAndRecordCounts) {
  struct Case {
    std::string name;
    int kbrg, nre;
    bool cage;
    int pars, param_lines;
  };
  // Types 2 and 4 carry 41 parameters, types 1 and 3 carry 19. At 12 to a line that makes 4 lines
  // and 2 lines.
  const Case cases[] = {
      {"12 balls", 1, 12, true, 19, 2},
      {"tapered", 4, 17, true, 41, 4},
      {"cylindrical without cage", 2, 20, false, 41, 4},
      {"spherical", 3, 16, true, 19, 2},
      {"40 rollers, the longest record", 2, 40, true, 41, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    fresh();
    if (k.kbrg == 1)
      ball(k.nre, k.cage);
    else
      roller(k.kbrg, k.nre, k.cage, 0, 2, false);
    auto& g = brggeom;
    g.cagerad(1, 1) = 11.0;
    g.cagerad(2, 1) = 9.0;
    g.redia(1) = 2.0;
    g.relen(1) = 1.5;
    g.retantaper(1) = 0.1;
    g.pitchdia = 20.0;
    g.bpoccls(1, 1) = 0.05;
    g.racetaper(1) = 0.2;
    g.racetaper(2) = 0.3;
    // Numbers the four flanges 1 to 4, race 1 first, which is the order the heights at index 25
    // and the angles at index 29 must show.
    for (int f = 1; f <= 2; ++f)
      for (int r = 1; r <= 2; ++r) {
        g.flnght(f, r) = f + 2 * (r - 1);
        g.flngang(f, r) = 0.01 * (f + 2 * (r - 1));
      }
    g.flngorigin(1, 2, 2) = 7.0;
    options.kvgraf = 5;
    set_up_files();
    for (int step = 0; step < 2; ++step) {
      genvecs.istp = 5 * step;
      kelto::gransolutions();
    }
    finish();
    const auto d = ktd::read_data_file("SOL8", true);
    EXPECT_EQ(int(d.params.size()), k.pars);
    EXPECT_EQ(int(d.header.size()), 3 + k.param_lines);
    // 33 values per element, then 12 for the cage and 8 for each race. 40 rollers give 33 * 40 +
    // 28 = 1348.
    EXPECT_EQ(d.count, 33 * k.nre + 28);
    ASSERT_EQ(d.records.size(), 2u);
    EXPECT_EQ(d.records[1].step, 5);
    for (const auto& r : d.records) EXPECT_EQ(int(r.values.size()), 33 * k.nre + 28);
    expect_written(d.params[0], 11.0 * 0.004, "cage outside radius");
    // Radius at the thin end: half the diameter, 1.0, less half length times taper, 1.5 * 0.1 =
    // 0.15, which leaves 0.85 before the length factor.
    expect_written(d.params[7], (1.0 - 0.15) * 0.004, "roller 1 end radius");
    expect_written(d.params[8], 20.0 * 0.004, "pitch diameter");
    expect_written(d.params[13], 0.05 * 0.004, "pocket clearance");
    for (int n = 14; n < 18; ++n) EXPECT_EQ(d.params[n], 0.0);
    expect_written(d.params[18], 1.5 * 0.004, "roller half length");
    if (k.pars == 41) {
      expect_written(d.params[19], 0.2, "outer cone angle, radians");
      expect_written(d.params[20], 0.3, "inner cone angle, radians");
      for (int f = 0; f < 4; ++f) {
        expect_written(d.params[25 + f], (f + 1) * 0.004, "flange height");
        expect_written(d.params[29 + f], 0.01 * (f + 1), "layback angle");
      }
      // Origins start at index 33 with two coordinates per flange. Flange II of race 2 is the
      // fourth, so three pairs, or 6 values, come before it.
      expect_written(d.params[33 + 6], 7.0 * 0.004,
                     "origin of flange II of race 2, first coordinate");
    }
  }
}

TEST_F(DataFiles, GraphicsRecordGroupsOfElementsCageAndRaces) {
  auto& s = solutions;
  const int nre = 4;
  for (bool cage : {true, false}) {
    SCOPED_TRACE(cage ? "with cage" : "without cage");
    fresh();
    roller(2, nre, cage, 0, 2, false);
    const int nc = cage ? 1 : 0;
    s.bangvel = 2.0;
    for (int i = 1; i <= nre; ++i) element_state(i);
    for (int b = nre + 1; b <= nre + nc + 2; ++b)
      for (int j = 1; j <= 12; ++j) genvecs.x(block(b) + j) = 0.5 * b + 0.01 * j;
    // 20 over the reference speed of 2 is 10, and the file holds a tenth of that ratio, hence the
    // 1.0 expected below.
    s.reangvels(1, 2) = 10.0 * 2.0;  // spin ten times the reference speed
    s.conload(2, 3) = 0.25;
    s.conwidthb(1, 3) = 0.125;
    s.pocconpos(1, 2, 3, 1) = 0.5;
    s.flngforce(4, 3) = 0.75;
    // Cage values are set in both rounds. Without a cage the file must still show zeros there, so
    // they cannot come simply from an unset state.
    s.cagevels(3, 1) = 0.9;
    s.clandforce(1, 2, 1) = 0.3;
    s.racevels(3, 2) = 0.4;
    s.raceangvels(1, 1) = 6.0;
    options.kvgraf = 1;
    genvecs.istp = 3;
    s.ctime = 0.5;
    s.racerot(2) = 1.25;
    set_up_files();
    kelto::gransolutions();
    finish();
    const auto d = ktd::read_data_file("SOL8", true);
    ASSERT_EQ(d.records.size(), 1u);
    const auto& r = d.records[0];
    ASSERT_EQ(int(r.values.size()), 33 * nre + 28);
    EXPECT_EQ(r.step, 3);
    EXPECT_EQ(r.head[0], 1.25);
    EXPECT_EQ(r.head[1], 0.5);
    const auto& v = r.values;
    const auto& x = genvecs.x;
    expect_written(v[33 * 1 + 7], 1.0, "spin ratio of element 2");
    const double* e3 = &v[33 * 2];
    expect_written(e3[0], x(block(3) + 1) * 0.004, "axial position");
    // Graphics records keep angles in radians, unlike the plot files, which convert them to
    // degrees.
    expect_written(e3[2], x(block(3) + 3), "azimuth, radians");
    expect_written(e3[6], x(block(3) + 6) / 2.0, "orbital speed ratio");
    expect_written(e3[13], 25.0, "inner contact load");
    expect_written(e3[16], 0.125 * 0.004, "outer minor semi-axis");
    expect_written(e3[26], 0.5 * 0.004, "pocket contact position, surface 2");
    expect_written(e3[32], 75.0, "load of flange II of race 2");
    // The cage part starts at 33 * 4 = 132, the races at 144 and 152, and the record ends at 160.
    // The cage places stay in the record without a cage, so the races keep their positions.
    const double* cg = &v[33 * nre];
    const double* r1 = cg + 12;
    const double* r2 = r1 + 8;
    if (cage) {
      expect_written(cg[0], x(block(nre + 1) + 1) * 0.004, "cage axial position");
      expect_written(cg[6], 0.45, "whirl ratio");
      expect_written(cg[10], 30.0, "land 2 force");
    } else {
      for (int n = 0; n < 12; ++n) EXPECT_EQ(cg[n], 0.0) << "no cage: value " << n + 1;
    }
    expect_written(r1[0], x(block(nre + nc + 1) + 1) * 0.004, "race 1 axial position");
    expect_written(r1[3], x(block(nre + nc + 1) + 7), "race 1 rotation");
    expect_written(r1[7], 3.0, "race 1 speed ratio");
    expect_written(r2[1], x(block(nre + nc + 2) + 2) * 0.004, "race 2 position y");
    expect_written(r2[6], 0.2, "race 2 whirl ratio");
  }
}

TEST_F(DataFiles, AnOpenFailureFillsTheErrorRecordAndOpensNothingAfter) {
  struct Case {
    std::string blocked;
    std::vector<std::string> opened, not_opened;
  };
  // The cases follow the order of opening: SOL7, SOL8, SOL9, then the body files. Whatever stands
  // before the blocked name must exist and whatever comes after it must not.
  const Case cases[] = {
      {"SOL7", {}, {"SOL8", "SOL9", "SOL1", "SOL2"}},
      {"SOL8", {"SOL7"}, {"SOL9", "SOL1", "SOL2"}},
      {"SOL1", {"SOL7", "SOL8", "SOL9"}, {"SOL2"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.blocked);
    fresh();
    // remove_all, because an earlier round leaves a directory under one of these names, and
    // fresh() resets state but not files.
    for (const char* f : {"SOL1", "SOL2", "SOL7", "SOL8", "SOL9"}) std::filesystem::remove_all(f);
    std::filesystem::create_directory(k.blocked);  // cannot be opened as a file
    options.kvgraf = 1;
    follow({1, 2});
    kela2::setupdatafiles();
    EXPECT_EQ(errors.ierind, 90);
    EXPECT_NE(errors.jerind, 0);
    EXPECT_EQ(errors.iterminate, 1);
    // The name, then what stands in its place.
    ASSERT_EQ(errors.numm, 3);
    EXPECT_EQ(errors.imess(1), "");
    EXPECT_EQ(errors.imess(2), "     File open error for file " + fmt::pad(k.blocked, 10));
    EXPECT_EQ(errors.imess(3), "     \"" + k.blocked + "\" is a directory, not a regular file.");
    // The files opened before the failure are still open here; they are closed before their
    // contents are read below.
    fio::close_all(false);
    for (const auto& f : k.opened) EXPECT_TRUE(std::filesystem::is_regular_file(f)) << f;
    for (const auto& f : k.not_opened) EXPECT_FALSE(std::filesystem::exists(f)) << f;
    if (k.blocked == "SOL1") {
      EXPECT_EQ(kt::read_lines("SOL7").size(), 4u);  // header complete
    }
  }
}

// A value list an earlier search left in the record is not reported with the open failure.
TEST_F(DataFiles, AnOpenFailureIsReportedWithItsOwnPartsOnly) {
  fresh();
  std::filesystem::remove_all("SOL7");
  std::filesystem::create_directory("SOL7");
  // Stands for an earlier message that used these lists. The open failure has to set both counts
  // to 0, or the old 42 would be printed as part of its report.
  errors.numi = 1;
  errors.iarray(1) = 42;
  errors.numr = 3;
  follow({1});
  kela2::setupdatafiles();
  fio::close_all(false);
  EXPECT_EQ(errors.ierind, 90);
  EXPECT_EQ(errors.numm, 3);
  EXPECT_EQ(errors.numi, 0);
  EXPECT_EQ(errors.numr, 0);
}

TEST_F(DataFiles, AFailedWriteStopsTheRunNamingTheFile) {
  // A file on a disk that filled after the file was opened: its lines cannot be stored.
  for (const std::string name : {"SOL7", "SOL1"}) {
    SCOPED_TRACE(name);
    fresh();
    follow({1});
    kela2::setupdatafiles();
    // The disk has to fill after setup: filled earlier, the header lines would fail first and not
    // the record under test.
    ASSERT_TRUE(kt::fill_disk_of(name));
    testing::internal::CaptureStdout();
    // Stays 0 if storesolutions() returns normally, so a write failure that goes unnoticed fails
    // the check for status 1.
    int status = 0;
    try {
      kelto::storesolutions();
    } catch (const RunStop& s) {
      status = s.status;
    }
    const std::string screen = testing::internal::GetCapturedStdout();
    fio::close_all(true);
    EXPECT_EQ(status, 1);
    // 28 is ENOSPC, the Linux error number for no space left on the device, so the message must
    // pass on the system's own reason along with the file name.
    EXPECT_NE(screen.find("\n     Execution terminating due to a failed write to file " + name +
                          "\n     I/O status =     28\n"),
              std::string::npos)
        << screen;
  }
}

}  // namespace
