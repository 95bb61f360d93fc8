// Input reader: reconciliations of the option records, record syntax, echo layouts, unit
// systems, scale table, degree-of-freedom flags, and every stop on unusable input.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "input_support.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/fatiguecons.h"
#include "state/genvecs.h"
#include "state/matprop.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupa4.h"
#include "state/setupa5.h"
#include "state/setupb1.h"
#include "state/setupc2.h"
#include "state/setupd1.h"
#include "state/setupe1.h"
#include "state/setupe2.h"
#include "state/setupf2.h"
#include "state/setupf3.h"
#include "state/setuph1.h"
#include "state/solutions.h"
#include "state/subx.h"
#include "state/tracprop.h"
#include "state/units.h"

namespace {

using Lines = std::vector<std::string>;

// Fixture for the tests that each need their own edit of an input deck. kti::run returns 0 when
// the reader gets through the deck and 1 when it stops, and the tests then look at the report and
// at the global state structures. Those structures outlive a run, so a test that reads more than
// one deck calls reset_state before the next one.
class InputReader : public kt::DirTest {
 protected:
  // GoogleTest builds a new fixture object for each test, so edits made to this copy in one test
  // do not reach another. Tests that loop over cases take their own kti::sample instead, because
  // edits to this member would pile up within the test.
  Lines ball = kti::sample("ball");
  // Report lines after the echo of `label`.
  Lines after(const std::string& label) {
    // Finds the first report line equal to the echo of the label and returns what follows it, down
    // to the end of the report. Comparing the whole result with a list therefore also proves that
    // nothing more was printed after those lines.
    Lines p = kti::print();
    const std::string echo = kti::echo_of(label);
    for (std::size_t k = 0; k < p.size(); ++k)
      if (p[k] == echo) return Lines(p.begin() + long(k) + 1, p.end());
    // ADD_FAILURE records the failure without leaving the function, so an empty list goes back to
    // the caller. Callers that index with at() then get an exception rather than a read past the
    // end.
    ADD_FAILURE() << "no echo of " << label;
    return {};
  }
};

// Pins the report's column layout character by character. The label field ends at column 15.
// Record 1 then has integers six wide, records 3.2, 3.3 and 7.0 integers four wide, and reals take
// eleven columns. For example "   REC1" followed by 13 blanks and "0" is 21 characters, which is
// 15 + 6.
TEST_F(InputReader, HeadingAndEchoLayouts) {
  ASSERT_EQ(kti::run(ball), 0);
  const Lines p = kti::print();
  ASSERT_GE(p.size(), 6u);
  EXPECT_EQ(p[0], "\f");
  EXPECT_EQ(p[1], "");
  EXPECT_EQ(p[2], "   Listing of input data records");
  EXPECT_EQ(p[3], "   -----------------------------");
  EXPECT_EQ(p[4], "");
  EXPECT_EQ(p[5], "");
  EXPECT_EQ(p[6],
            "   REC1             0     0     0     0     0     0     5     1     0     1     0    "
            "10     1     5");
  EXPECT_EQ(p[7],
            "   REC2         1.0000E-03 1.0000E-09 1.0000E-02 1.0000E+10 1.0000E-04 0.0000E+00");
  EXPECT_EQ(p[8], "   RUNID       Deep-groove ball bearing 6205, SI   ");
  EXPECT_EQ(p[9], "   REC3.2         1   1   9   1   0   0   0   0   0   0   0   0");
  EXPECT_EQ(kti::echo_of("REC3.3"),
            "   REC3.3         0   0   0   1   1   1   0   0 100 100 100 111 111   0");
  // Nine reals to a line, the rest on a line indented by 15.
  EXPECT_EQ(kti::echo_of("GEOM5A"),
            "   GEOM5A       7.9380E-03 3.8500E-02 0.0000E+00 1.5000E-05 5.2000E-01 5.2000E-01 "
            "4.5000E-02 3.2000E-02 0.0000E+00");
  // GEOM5A has twelve values: nine fill the first line, which makes 15 + 9 x 11 = 114 characters,
  // and the last three go here. The extra blank beyond the indent of 15 belongs to the first
  // eleven-column field.
  EXPECT_EQ(after("GEOM5A").at(0), "                0.0000E+00 1.0000E-07 1.0000E-07");
  EXPECT_EQ(kti::echo_of("REC7.0"), "   REC7.0         0   0   0   0   0   0 111   0   1   1");
  EXPECT_EQ(kti::echo_of("MOM9.1"),
            "   MOM9.1       0.0000E+00 0.0000E+00 0.0000E+00 0.0000E+00 0.0000E+00 0.0000E+00 "
            "0.0000E+00 1.0000E+04");
  // A negative real fills its field and runs into the previous one.
  EXPECT_EQ(kti::echo_of("GRAVITY"), "   GRAVITY      0.0000E+00-9.8066E+00 0.0000E+00");
  // Entries 0 and 1, the two lines between the last echo and this heading, are left unchecked
  // here.
  EXPECT_EQ(after("GRAVITY").at(2), "   Input from optional user subroutines");
  EXPECT_EQ(after("GRAVITY").at(3), "   ------------------------------------");
}

// Every echoed integer stands apart from the one before it: record 7.0 and the segment
// record in four-character fields (a material code has three digits, a shared segment start
// a sign and two), and a value that fills its field, or more, after a blank.
TEST_F(InputReader, EchoedIntegersStandApart) {
  // One edited deck with its expected exit status and echo. The edits are a list because one case
  // has to change two records together: the segment count on record 3.2 and the SEGMENTS record
  // that it calls for.
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> edits;  // label, new record
    int status;
    const char* label;
    const char* echo;
  };
  // Two of the cases expect status 1 and still compare the echo, which shows that a record is
  // echoed before its values are judged. Fields grow when they must: the seven-digit interval
  // takes eight columns instead of six, a blank and the digits, and the code 1000 takes five
  // instead of four. "-20" fits its four columns with one blank to spare.
  const Case cases[] = {
      {"cage material of three digits",
       {{"REC7.0", "REC7.0 0 0 0 0 0 0 207 0 1 1"}},
       0,
       "REC7.0",
       "   REC7.0         0   0   0   0   0   0 207   0   1   1"},
      {"shared segment start",
       {{"REC3.2", "REC3.2 1 1 9 2 0 0 0 0 0 0 0 0"},
        {"REC7.0", "REC7.0 0 0 0 0 0 0 111 0 1 1\nSEGMENTS 1 -20"}},
       1,
       "SEGMENTS",
       "   SEGMENTS       1 -20"},
      {"report interval of seven digits",
       {{"REC1", "REC1 0 0 0 0 0 0 1000000 1 0 1 0 10 1 5"}},
       0,
       "REC1",
       "   REC1             0     0     0     0     0     0 1000000     1     0     1     0    "
       "10     1     5"},
      {"material code of four digits",
       {{"REC3.3", "REC3.3 0 0 0 1 1 1 0 0 1000 100 100 111 111 0"}},
       1,
       "REC3.3",
       "   REC3.3         0   0   0   1   1   1   0   0 1000 100 100 111 111   0"},
  };
  for (const Case& c : cases) {
    // The state is cleared before each deck, so that flags and values from the previous case
    // cannot decide the outcome of this one.
    reset_state();
    Lines l = kti::sample("ball");
    // An edit replaces the record that carries the label, and the new text may contain a line
    // break. That is how the REC7.0 edit of the second case also brings in the SEGMENTS record
    // behind it.
    for (const auto& [label, line] : c.edits) kti::set(l, label, line);
    EXPECT_EQ(kti::run(l), c.status) << c.name;
    EXPECT_EQ(kti::echo_of(c.label), c.echo) << c.name;
    // The cases share one run directory and the same report name, so the files of this run are
    // closed before the next one starts.
    fio::close_all(false);
  }
}

// The cylindrical example's record 7.0: eleven values, eleven fields.
TEST_F(InputReader, CylindricalExampleEchoesElevenCageOptions) {
  // Reads the deck shipped in the examples directory rather than a test sample, so this test also
  // fails if that example is edited into something the reader refuses.
  Lines l = kt::read_lines(std::string(KEL_SOURCE_DIR) + "/examples/cylindrical/DATA.txt");
  ASSERT_EQ(kti::run(l), 0);
  // Skips the 15-column label field and splits the rest at blanks. Two values printed without a
  // blank between them would come out as one word, and the list would be shorter than eleven. The
  // eleven are nine leading values, the ninth being the guide-land count 2, and one guide code for
  // each of the two lands.
  std::istringstream echo(kti::echo_of("REC7.0").substr(15));
  Lines fields;
  for (std::string f; echo >> f;) fields.push_back(f);
  EXPECT_EQ(fields, (Lines{"0", "0", "0", "0", "0", "0", "111", "0", "2", "1", "1"}));
}

TEST_F(InputReader, EchoLayoutsOfMaterialTextAndFreeFormatRecords) {
  // The ninth value changes from 100 to 1, and with that code the deck needs the REMAT and RELIFE
  // records inserted below. They must follow record 7.2.1 in this order, since the reader takes
  // records by position and not by label.
  kti::set(ball, "REC3.3", "REC3.3 0 0 0 1 1 1 0 0 1 100 100 111 111 0");
  kti::insert_after(ball, "REC7.2.1", "REMAT 7800 2.0E11 0.3 1.1E-5 40 460 0.001 60 1.0E-9 -1.5E9");
  kti::insert_after(ball, "REMAT", "RELIFE 1.0 2.0 3.0 4.0 5.0 6.0");
  ASSERT_EQ(kti::run(ball), 0);
  // This record prints all ten reals on one line, unlike GEOM5A, which breaks after nine. The last
  // value is negative, fills its eleven columns and so touches the value before it.
  EXPECT_EQ(kti::echo_of("REMAT"),
            "   REMAT        7.8000E+03 2.0000E+11 3.0000E-01 1.1000E-05 4.0000E+01 4.6000E+02 "
            "1.0000E-03 6.0000E+01 1.0000E-09-1.5000E+09");
  fio::close_all(false);
  reset_state();
  Lines tap = kti::sample("tapered");
  // Builds a name of exactly 60 characters: the 12 characters of "Synthetic oi" overwrite the
  // first 12 of 60 x's. The quotes are needed because the name contains a blank, which would
  // otherwise end the value.
  kti::set(tap, "LUBNAME", "LUBNAME '" + std::string(60, 'x').replace(0, 12, "Synthetic oi") + "'");
  ASSERT_EQ(kti::run(tap), 0);
  // Two different cuts apply to the same name. The stored one keeps 50 characters (12 + 38), while
  // the echo shows only the first 36 (12 + 24).
  EXPECT_EQ(tracprop.lubname, "Synthetic oi" + std::string(38, 'x'));
  EXPECT_EQ(kti::echo_of("LUBNAME"), "   LUBNAME     Synthetic oi" + std::string(24, 'x'));
  fio::close_all(false);
  reset_state();
  ASSERT_EQ(kti::run(kti::sample("sphtapered")), 0);
  // This echo is checked by value and not by text: the label is read off first, then numbers until
  // extraction fails. The count of eleven is asserted before v[1] and v[10] are used, so a
  // shortened echo cannot lead to a read past the end.
  std::istringstream geom(kti::echo_of("GEOM"));
  std::vector<double> v;
  std::string tok;
  geom >> tok;
  for (double x; geom >> x;) v.push_back(x);
  ASSERT_EQ(v.size(), 11u);
  EXPECT_DOUBLE_EQ(v[1], 2.5);
  EXPECT_DOUBLE_EQ(v[10], 4.0e-6);
}

TEST_F(InputReader, FileNamesCutToTenCharacters) {
  // The fifth value of record 1 becomes 1, which goes with the file-names record inserted after
  // record 2. The record carries ten names, and the second is quoted because it contains a blank.
  kti::set(ball, "REC1", "REC1 0 0 0 0 1 0 5 1 0 1 0 10 1 5");
  kti::insert_after(ball, "REC2", "FILES FINALRESTARTFILE 'plot one.dat' P2 P3 P4 P5 P6 P7 P8 P9");
  ASSERT_EQ(kti::run(ball), 0);
  // Ten characters are kept, blanks included: "FINALRESTARTFILE" becomes "FINALRESTA" and "plot
  // one.dat" becomes "plot one.d".
  EXPECT_EQ(devices.finname, "FINALRESTA");
  EXPECT_EQ(devices.pltnames(1), "plot one.d");
  // Each name takes twelve columns, ten for the text and two blanks, starting after column 17. Six
  // names fit on the first line and the other four go to the next. Short names are padded, so the
  // expected text ends in blanks that must stay.
  EXPECT_EQ(
      kti::echo_of("FILES"),
      "   FILES         FINALRESTA  plot one.d  P2          P3          P4          P5        ");
  EXPECT_EQ(after("FILES").at(0),
            "                 P6          P7          P8          P9        ");
}

TEST_F(InputReader, RecordOneFrequenciesAndThermalMode) {
  // Feeds zero and negative values into the frequency fields. The reader turns the three
  // frequencies into 1 but leaves kvgraf at -3, so a negative value there survives. modeth comes
  // out as 2 although no value on the record is 2, so it too is set by the reader's reconciliation
  // and not simply copied.
  kti::set(ball, "REC1", "REC1 0 0 0 0 0 0 0 -3 -3 -1 0 10 1 5");
  ASSERT_EQ(kti::run(ball), 0);
  EXPECT_EQ(options.kprtfreq, 1);
  EXPECT_EQ(options.kpltfreq, 1);
  EXPECT_EQ(options.klifefreq, 1);
  EXPECT_EQ(options.kvgraf, -3);
  EXPECT_EQ(options.modeth, 2);
  // The echo shows the values as read.
  EXPECT_EQ(kti::echo_of("REC1"),
            "   REC1             0     0     0     0     0     0     0    -3    -3    -1     0    "
            "10     1     5");
}

TEST_F(InputReader, DefaultToleranceInTheScaleTable) {
  // The fifth value is the error limit, and a negative one asks for the default.
  kti::set(ball, "REC2", "REC2 1.0E-3 1.0E-6 1.0E-2 1.0E10 -1.0 0.0");
  ASSERT_EQ(kti::run(ball), 0);
  // The default is 1.0E-4 in single precision widened to double, hence 9.999999747378752e-05. A
  // comparison with the double 1.0e-4 would fail here, while the five decimals of the printed
  // table hide the difference.
  EXPECT_EQ(genvecs.tol, 9.999999747378752e-05);
  EXPECT_TRUE(kti::contains(kti::print(),
                            "                                                     ERROR LIMIT    "
                            "1.00000E-04             INT METHOD       5"));
}

TEST_F(InputReader, ScaleTableSi) {
  ASSERT_EQ(kti::run(ball), 0);
  const Lines a = after("GRAVITY");
  // The scale table follows the echo of the input, two empty lines before its heading.
  std::size_t k = 2;
  while (k + 2 < a.size() && a[k + 2] != "     SCALE FACTORS AND OUTPUT CONTROLS") ++k;
  // If the heading is not found, the search stops with k + 2 at the end of the list and this
  // assertion fails. Without it the checks below would index past the end.
  ASSERT_GT(a.size(), k + 9);
  EXPECT_EQ(a[k], "");
  EXPECT_EQ(a[k + 1], "");
  EXPECT_EQ(a[k + 2], "     SCALE FACTORS AND OUTPUT CONTROLS");
  EXPECT_EQ(a[k + 3], "     ---------------------------------");
  EXPECT_EQ(a[k + 4], "");
  EXPECT_EQ(a[k + 5],
            "              ......SCALE FACTORS.......             ......STEP SIZE INFO......       "
            "      NO OF STEPS     10");
  EXPECT_EQ(a[k + 6],
            "              LENGTH    (m)  3.96900E-03             MINIMUM        1.00000E-09       "
            "      DATA CONTROL     0     5");
  EXPECT_EQ(a[k + 7],
            "              LOAD      (N)  1.00000E+03             MAXIMUM        1.00000E-02       "
            "      AUTO PLOTS       1     0     0");
  EXPECT_EQ(a[k + 9],
            "                                                     ERROR LIMIT    1.00000E-04       "
            "      INT METHOD       5");
  // The length scale is half the ball diameter: 7.938E-3 / 2 = 3.969E-3, as printed in the table.
  // Both values are compared exactly, so the reader must get them with the same arithmetic.
  EXPECT_EQ(constants.slen, 7.938e-3 / 2.0);
  EXPECT_EQ(constants.sforce, 1000.0);
}

TEST_F(InputReader, ZeroLoadsGiveTheDefaultForceScaleInEitherSystem) {
  // With no load there is nothing to scale by, and a force scale of zero would end up as a divisor
  // in the time scale. The default is the same force in both systems: 100 lbf, or 100 x 4.4482216
  // = 444.82216 N.
  kti::set(ball, "LOAD9.1", "LOAD9.1 0.0 0.0 0.0 0.0 0.0 0.0");
  ASSERT_EQ(kti::run(ball), 0);
  EXPECT_EQ(constants.sforce, 444.82216);
  // The unit texts are padded to constant widths so that the report columns line up in both
  // systems: 4 characters for length and temperature, 16 for conductivity, and 8 for the first
  // part of the heat transfer unit, which is all blanks in SI. The blanks are part of what is
  // compared.
  EXPECT_EQ(units.ulen, " (m)");
  EXPECT_EQ(units.uthercond, "         (W/m/K)");
  EXPECT_EQ(units.uhtc1, "        ");
  EXPECT_EQ(units.utemp, " (K)");
  fio::close_all(false);
  reset_state();
  Lines inch = kti::sample("sphtapered");
  // The same check in inch-pound units. The length scale of 0.225 in printed below is again half
  // the rolling-element diameter, here 0.45 in.
  kti::set(inch, "LOAD9.1", "LOAD9.1 0.0 0.0 0.0 0.0 0.0 0.0");
  ASSERT_EQ(kti::run(inch), 0);
  EXPECT_EQ(constants.sforce, 100.0);
  EXPECT_EQ(units.uthercond, " (lbf.in/in/R/s)");
  EXPECT_EQ(units.uhtc1, "(lbf*in/");
  EXPECT_EQ(units.utemp, " (R)");
  EXPECT_TRUE(kti::contains(kti::print(),
                            "              LENGTH   (in)  2.25000E-01             MINIMUM        "
                            "1.00000E-09             DATA CONTROL     0     1"));
  EXPECT_TRUE(kti::contains(kti::print(),
                            "              LOAD    (lbf)  1.00000E+02             MAXIMUM        "
                            "1.00000E-04             AUTO PLOTS       0     0     0"));
}

// A spherical tapered roller guided by a flange at its large end: its end face must not be
// flatter than a sphere about the cone apex (6.74 in in the example); a flat one ended on a
// contact of NaN at step 0.
TEST_F(InputReader, FlangeGuidedSphericalTaperedRollerEndNotFlatterThanTheApexSphere) {
  Lines l = kt::read_lines(std::string(KEL_SOURCE_DIR) + "/examples/spherical-tapered/DATA.txt");
  // Diameter, length and a third value are common to both decks. The eight values appended below
  // start with the two end radii, so only breEndRad(1) differs between the refused deck and the
  // accepted one.
  const std::string geom = "GEOM 0.45 2.5 0.6 ";
  kti::set(l, "GEOM", geom + "1.0E10 1.0E10 12.0 8.0 0.51 0.51 4.0E-6 4.0E-6");
  // The stop also writes to the screen. Capturing and dropping that text keeps it out of the test
  // log, since the report is what is checked here.
  testing::internal::CaptureStdout();
  ASSERT_EQ(kti::run(l), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(kti::contains(kti::print(),
                            "     breEndRad(1) =  1.00000E+10(in): the large end face of a roller "
                            "guided by a flange must not be flatter than a sphere about the cone "
                            "apex, at  6.74316E+00(in)"));
  reset_state();
  // 6.7 in is just below the apex distance of 6.74316 in, so the end is slightly more curved than
  // the sphere and passes. Together with the refused 1.0E10 this shows that the comparison goes
  // the right way.
  kti::set(l, "GEOM", geom + "6.7 1.0E10 12.0 8.0 0.51 0.51 4.0E-6 4.0E-6");
  EXPECT_EQ(kti::run(l), 0);
}

// Loads below a thousandth of the default force scale are scaled as no load.
TEST_F(InputReader, LoadsFarBelowTheDefaultTakeTheDefaultForceScale) {
  // A thousandth of the default is 444.82216 / 1000 = 0.44482 N. The value -0.4 is below that in
  // magnitude and gets the default, while 0.5 further down is above it and becomes the scale
  // itself. Judged with its sign, every negative load would count as small.
  for (const char* load : {"1.0E-30", "-0.4"}) {
    reset_state();
    Lines l = kti::sample("ball");
    kti::set(l, "LOAD9.1", std::string("LOAD9.1 0.0 ") + load + " 0.0 0.0 0.0 0.0");
    ASSERT_EQ(kti::run(l), 0) << load;
    EXPECT_EQ(constants.sforce, 444.82216) << load;
    fio::close_all(false);
  }
  reset_state();
  Lines l = kti::sample("ball");
  kti::set(l, "LOAD9.1", "LOAD9.1 0.0 0.5 0.0 0.0 0.0 0.0");
  ASSERT_EQ(kti::run(l), 0);
  EXPECT_EQ(constants.sforce, 0.5);
}

TEST_F(InputReader, ForceScaleFromTheLargestLoadComponentWhateverItsSign) {
  // The component largest in magnitude is negative and stands second, so a reader that took the
  // largest signed value, or the first one, would give another scale.
  kti::set(ball, "LOAD9.1", "LOAD9.1 -300.0 -2500.0 0.0 0.0 0.0 0.0");
  ASSERT_EQ(kti::run(ball), 0);
  EXPECT_EQ(constants.sforce, 2500.0);
  EXPECT_EQ(constants.cstiff, 2500.0 / constants.slen);
  // From force = mass x length / time squared, the time scale is the square root of m L / F. The
  // last two checks allow a few units in the last place because the order of the operations may
  // round differently, whereas the two before them are exact.
  EXPECT_DOUBLE_EQ(constants.stime, std::sqrt(brggeom.bremass * constants.slen / 2500.0));
  EXPECT_DOUBLE_EQ(constants.cangvel, 30.0 / (constants.pi * constants.stime));
}

// Every derived scale is the unit of its quantity in the length, load and time scales (the
// angular velocity scale in rpm): a moment is a load times a length, a power a load times a
// velocity, and so on, in either unit system.
TEST_F(InputReader, DerivedScalesAreTheUnitsOfTheirQuantities) {
  // Recomputes each scale from length, force and time alone, once in SI and once in inch-pound
  // units, so a conversion factor missing from one system shows up as a ratio far from 1.
  for (const char* sample : {"ball", "sphtapered"}) {
    reset_state();
    ASSERT_EQ(kti::run(kti::sample(sample)), 0) << sample;
    const auto& c = constants;
    // 60 / (2 pi) = 9.549 turns radians per second into revolutions per minute. It enters the
    // angular acceleration once, not squared, because only the angle and one of the two time units
    // change: rpm per second.
    const double L = c.slen, F = c.sforce, T = c.stime, rpm = 60.0 / (2.0 * 3.141592653589793);
    // In inch-pound units the element mass is divided by 386.088 before it goes with pounds-force,
    // inches and seconds. In SI (kunit 1) no factor is needed. Only the time row uses it directly,
    // and the other rows inherit it through T.
    const double m = brggeom.bremass, gc = options.kunit == 1 ? 1.0 : 386.088;
    const struct {
      const char* name;
      double scale, unit;
    } table[] = {{"time", T, std::sqrt(m * L / (F * gc))},
                 {"velocity", c.cvel, L / T},
                 {"acceleration", c.cacc, L / (T * T)},
                 {"angular velocity", c.cangvel, rpm / T},
                 {"angular acceleration", c.cangacc, rpm / (T * T)},
                 {"stiffness", c.cstiff, F / L},
                 {"power", c.cqv, F * L / T},
                 {"moment", c.cmom, F * L},
                 {"pressure", c.cpres, F / (L * L)}};
    // The ratio is compared with 1, so the tolerance of 1e-14 is relative. The scales differ by
    // many orders of magnitude, and one absolute tolerance would be too loose for some and too
    // tight for others.
    for (const auto& t : table)
      EXPECT_NEAR(t.scale / t.unit, 1.0, 1e-14) << sample << ": " << t.name << " scale";
    fio::close_all(false);
  }
}

TEST_F(InputReader, ChurningDensityDividedByTheMassFactor) {
  Lines inch = kti::sample("sphtapered");
  // The eighth value, 2, goes with the churning record inserted below. The deck has to change in
  // both places, since the reader takes the next record by position.
  kti::set(inch, "REC3.3", "REC3.3 0 0 0 1 1 0 0 2 100 100 100 111 111 0");
  kti::insert_after(inch, "REPOCKET", "CHURN 0.03 1.0E-6");
  ASSERT_EQ(kti::run(inch), 0);
  // The density given as 0.03 is divided by the inch-pound mass factor: 0.03 / 386.088 = 7.77E-5.
  // The density ratio carries the same factor, so both go into the equations in consistent units.
  EXPECT_EQ(setupf2.chrnden, 0.03 / 386.088);
  EXPECT_EQ(setupf2.denratio, 1.0 / 386.088);
  EXPECT_EQ(setupa4.kangvel, 1);  // roller bearings use race control
}

TEST_F(InputReader, ConstantsAndClearedFields) {
  // Everything set from here to the run is deliberately dirty. Zeros found afterwards must then
  // come from the reader clearing the fields, not from the state having started at zero. This
  // matters when several decks are read in one process.
  setupb1.initb1 = 1;
  setupc2.initc2 = 1;
  setupf3.initf3 = 1;
  setupe1.inite1 = 1;
  setupe2.inite2 = 1;
  setuph1.inith1 = 1;
  setupa4.inita4 = 1;
  setupa4.kreeqcode = 3;
  setupd1.initd1 = 1;
  setupd1.itracout = 1;
  setupa5.igridmin = 2;
  setupa5.jgridmin = 3;
  // High indices are used here and for betaminenergy, with 40 the largest rolling-element count
  // the reader accepts. A clearing loop that stopped at the number of elements in the deck, nine
  // here, would leave them set.
  setupa5.mingrid(21, 40, 4) = 7;
  setupa5.igridflag = 1;
  setupa5.iheatgensol = 1;
  fatiguecons.initf1 = 1;
  solutions.kstore = 5;
  solutions.betaminenergy(40) = 1.0;
  setupf2.chrnden = 7.0;
  opcond.racevibamp(3, 2) = 1.0;
  opcond.endtime(2) = 1.0;
  ASSERT_EQ(kti::run(ball), 0);
  for (int v :
       {setupb1.initb1, setupc2.initc2, setupf3.initf3, setupe1.inite1, setupe2.inite2,
        setuph1.inith1, setupa4.inita4, setupa4.kreeqcode, fatiguecons.initf1, solutions.kstore,
        setupd1.initd1, setupd1.itracout, setupa5.igridmin, setupa5.jgridmin,
        setupa5.mingrid(21, 40, 4), setupa5.igridflag, setupa5.iheatgensol})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(solutions.betaminenergy(40), 0.0);
  EXPECT_EQ(setupf2.chrnden, 0.0);
  EXPECT_EQ(opcond.racevibamp(3, 2), 0.0);
  EXPECT_EQ(opcond.endtime(2), 0.0);
  EXPECT_EQ(errors.jerind, 0);
  // Degrees per radian, compared exactly with the double quotient, so pi must be held to full
  // double precision.
  EXPECT_EQ(constants.cang, 180.0 / 3.141592653589793);
  EXPECT_EQ(constants.one9, 1.0 / 9.0);
  EXPECT_EQ(constants.tempc, 1.8);
  // One diagonal and one off-diagonal element stand for the identity matrix.
  EXPECT_EQ(constants.unitymat(2, 2), 1.0);
  EXPECT_EQ(constants.unitymat(1, 2), 0.0);
  // The material names are reset to a single blank, which is not the same as an empty string in
  // these comparisons.
  EXPECT_EQ(matprop.rem(1), " ");
  EXPECT_EQ(matprop.racem(10, 2), " ");
  EXPECT_EQ(matprop.shftm(5), " ");
}

// One row of the table: the two options from record 1, the bearing type, and the degrees of
// freedom from 1 to 6 that must come out as 1 for the rolling elements and for the cage. A number
// missing from a list must come out as 0.
struct Dof {
  int kdof, mode, kbrg;
  std::vector<int> re, cage;
};

TEST_F(InputReader, DegreeOfFreedomFlags) {
  // A mode of 1 or 2 takes precedence over kdof. With kdof 3 and mode 0 only the first flag is
  // set, but with kdof 3 and mode 1 on the cylindrical bearing 1, 2, 5 and 6 are, exactly as for
  // kdof 0 and mode 2. A ball bearing in mode 1 gets only 1 and 2. The last row, kdof 7 with mode
  // -1, sets none.
  const Dof table[] = {
      {0, 0, 1, {}, {}},     {1, 0, 1, {1}, {1}},         {2, 0, 1, {1, 5, 6}, {1, 5, 6}},
      {3, 0, 1, {1}, {}},    {4, 0, 1, {1, 5, 6}, {}},    {5, 0, 1, {1, 2, 3, 4, 5, 6}, {}},
      {0, 1, 1, {1, 2}, {}}, {0, 2, 2, {1, 2, 5, 6}, {}}, {3, 1, 2, {1, 2, 5, 6}, {}},
      {7, -1, 1, {}, {}},
  };
  for (const Dof& d : table) {
    reset_state();
    Lines l = kti::sample(d.kbrg == 1 ? "ball" : "cylindrical");
    // mode is the first value of the record and kdof the third.
    kti::set(l, "REC1",
             "REC1 " + std::to_string(d.mode) + " 0 " + std::to_string(d.kdof) +
                 " 0 0 0 1 1 0 1 0 5 1 5");
    ASSERT_EQ(kti::run(l), 0);
    for (int k = 1; k <= 6; ++k) {
      const bool re = std::count(d.re.begin(), d.re.end(), k) > 0;
      const bool cage = std::count(d.cage.begin(), d.cage.end(), k) > 0;
      // The flags that must be off are checked as well as those that must be on, so one set in
      // addition fails too.
      EXPECT_EQ(subx.kredof(k), re ? 1 : 0)
          << "kdof " << d.kdof << " mode " << d.mode << " dof " << k;
      // All three cage segments, the most the reader accepts, must carry the same flags even
      // though the deck may use fewer.
      for (int s = 1; s <= 3; ++s) EXPECT_EQ(subx.kcagedof(k, s), cage ? 1 : 0);
      // No row of the table frees a race in any direction.
      EXPECT_EQ(subx.kracedof(k, 1) + subx.kracedof(k, 2), 0);
    }
    fio::close_all(false);
  }
}

// Reader conveniences: repeats, empty values, slash, continuation, comments, quoted labels.
TEST_F(InputReader, RepeatCountsAndExponents) {
  // Expands to 250, 250, 250, 0, 0 and 1.0E-6. The three loads and the first two displacements
  // come from repeat counts, and the third displacement is written with a small d as its exponent
  // letter. Reading stops once six values are filled, so the numbers inside the comment are not
  // taken.
  kti::set(ball, "LOAD9.1", "LOAD9.1 3*2.5D2 2*0.0,1.0d-6  trailing comment 1 2 3");
  ASSERT_EQ(kti::run(ball), 0);
  EXPECT_EQ(opcond.appload(3), 250.0);
  EXPECT_EQ(opcond.appdisp(2), 0.0);
  EXPECT_EQ(opcond.appdisp(3), 1.0e-6);
}

TEST_F(InputReader, EmptyValueKeepsThePreviousValue) {
  // The fourth value is left empty by two adjacent commas and the sixth by commas with a blank
  // between them. Both count as positions: the fourth stays at 180 and the sixth at 0, and the 1.0
  // still lands in the seventh. If empty values were skipped, everything after them would move up
  // by one.
  kti::set(ball, "AMBIENT", "AMBIENT 293.15,0.0,0.0,,-2.0, ,1.0");
  ASSERT_EQ(kti::run(ball), 0);
  EXPECT_EQ(opcond.angvelorient, 180.0);
  EXPECT_EQ(opcond.roomtemp, 293.15);
  EXPECT_EQ(kti::echo_of("AMBIENT"),
            "   AMBIENT      2.9315E+02 0.0000E+00 0.0000E+00 1.8000E+02-2.0000E+00 0.0000E+00 "
            "1.0000E+00");
}

TEST_F(InputReader, RepeatedEmptyValues) {
  // "3*" followed by a blank means three empty values, here numbers two to four, which keep what
  // they had. The 5.0 is then the fifth value. Had it been read as 3*5.0, the orientation angle
  // would be 5 and not 180.
  kti::set(ball, "AMBIENT", "AMBIENT 293.15 3* 5.0 6.0 7.0");
  ASSERT_EQ(kti::run(ball), 0);
  EXPECT_EQ(opcond.angvelorient, 180.0);
  EXPECT_EQ(opcond.racefit(1), 0.0);
}

// An ambient record that ends (with a slash) before the limit-stress modifier keeps the materials'
// own octahedral shear limits in the lives, as the modifier 1.0 given explicitly does; a modifier
// of 0 would make every stressed volume fail and the lives drop by orders of magnitude.
TEST_F(InputReader, AmbientRecordEndingEarlyKeepsTheMaterialsOwnStressLimit) {
  // Reads a deck with the given ambient record and hands back the shear limits of the two races
  // and the rolling element. They go through a pointer because ASSERT_EQ can only be used in a
  // function that returns void.
  auto limits = [this](const std::string& ambient, double* ih) {
    fio::close_all(false);
    reset_state();
    Lines d = kti::sample("ball");
    kti::set(d, "AMBIENT", ambient);
    // read_and_set_up goes further than kti::run, because the limits are derived during set-up and
    // not read from the deck.
    ASSERT_EQ(kti::read_and_set_up(kti::join(d)), 0) << ambient;
    EXPECT_EQ(matprop.facstrlimit, 1.0) << ambient;
    ih[0] = fatiguecons.shearlmtih(1);
    ih[1] = fatiguecons.shearlmtih(2);
    ih[2] = fatiguecons.shearlmtihre;
  };
  double given[3];
  limits("AMBIENT 293.15 0.0 0.0 180.0 0.0 0.0 1.0", given);
  // Two sets of zeros would also be equal, so the reference limits must be positive before the
  // comparison below means anything.
  for (double v : given) EXPECT_GT(v, 0.0);
  for (const char* ambient :
       {"AMBIENT 293.15 0.0 0.0 180.0 0.0 0.0 /", "AMBIENT 293.15 0.0 0.0 180.0 /"}) {
    double early[3];
    limits(ambient, early);
    // Exact equality is intended: a multiplier that is left out has to act as the number 1.0
    // itself.
    for (int m = 0; m < 3; ++m) EXPECT_EQ(early[m], given[m]) << ambient << " " << m;
  }
}

TEST_F(InputReader, SlashEndsTheRecordKeepingUnreadFields) {
  // A slash right after the label ends the record with no value read, so what is checked is the
  // state as it stands before record 3.3: the first five options are 1 and the other nine fields
  // 0. The words after the slash are not read.
  kti::set(ball, "REC3.3", "REC3.3 /  the remaining fields keep their values");
  ASSERT_EQ(kti::run(ball), 0);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(options.kfs(k), 1);
  EXPECT_EQ(kti::echo_of("REC3.3"),
            "   REC3.3         1   1   1   1   1   0   0   0   0   0   0   0   0   0");
  fio::close_all(false);
  reset_state();
  // The deck is loaded afresh because the first half of the test replaced its record 3.3.
  ball = kti::sample("ball");
  // The slash touches the number. The number must still be read, and the record must end after two
  // values, leaving the second fit at 0 and the angle at 180.
  kti::set(ball, "AMBIENT", "AMBIENT 300.0 1.0E-6/");
  ASSERT_EQ(kti::run(ball), 0);
  EXPECT_EQ(opcond.racefit(1), 1.0e-6);
  EXPECT_EQ(opcond.racefit(2), 0.0);
  EXPECT_EQ(opcond.angvelorient, 180.0);
}

TEST_F(InputReader, RecordContinuesOverLinesAndQuotedLabels) {
  // The quotes let the label hold a blank, a comma and a slash, each of which would otherwise act
  // as a separator or end the record. The eight values are spread over three lines with an empty
  // one between. The comma at the end of a line joins the line break into one separator, so no
  // empty value arises. After the eighth value, 10000, the rest of the line is dropped.
  kti::set(ball, "MOM9.1",
           "'MOM 9,1/x' 0.0 0.0\n\n   0.0 0.0 0.0,\n 0.0 0.0 10000.0 5.0 rest ignored");
  // Double quotes work like single ones. The echo has room for twelve characters of the label, so
  // the expected line further down shows "LOAD RECORD " and loses "9.1X".
  kti::set(ball, "LOAD9.1", "\"LOAD RECORD 9.1X\" 500.0 0.0 1000.0 0.0 0.0 0.0");
  ASSERT_EQ(kti::run(ball), 0);
  EXPECT_EQ(opcond.rpm(2), 10000.0);
  EXPECT_EQ(opcond.retemp(1), 323.15);  // the next record was read from its own line
  const Lines p = kti::print();
  EXPECT_TRUE(kti::contains(p,
                            "   MOM 9,1/x    0.0000E+00 0.0000E+00 0.0000E+00 0.0000E+00 "
                            "0.0000E+00 0.0000E+00 0.0000E+00 1.0000E+04"));
  EXPECT_TRUE(kti::contains(
      p, "   LOAD RECORD  5.0000E+02 0.0000E+00 1.0000E+03 0.0000E+00 0.0000E+00 0.0000E+00"));
}

// A comma at the start of a continuation line joins the line end into one separator; only a
// comma after a comma makes an empty value there.
TEST_F(InputReader, CommaOpeningAContinuationLine) {
  kti::set(ball, "LOAD9.1", "LOAD9.1 500.0 0.0\n, 1000.0 0.0 0.0 2.0E-6");
  // The first comma comes after the label and an empty line and is only a separator, so five zeros
  // fill values one to five. The comma that ends that line and the one that opens the next enclose
  // an empty sixth value. The seventh and eighth are then the two speeds, 0 and 10000.
  kti::set(ball, "MOM9.1", "MOM9.1\n\n,0.0 0.0 0.0 0.0 0.0,\n,0.0 10000.0");
  // The sixth value of the record is stored here. Setting it beforehand makes the difference
  // visible between a value that is kept and one that is read as zero.
  opcond.appmis(2, 2) = 0.03;
  ASSERT_EQ(kti::run(ball), 0);
  EXPECT_EQ(opcond.appload(1), 500.0);
  EXPECT_EQ(opcond.appload(3), 1000.0);
  EXPECT_EQ(opcond.appdisp(3), 2.0e-6);
  EXPECT_EQ(opcond.appmis(2, 2), 0.03);  // the empty value after "0.0," keeps its value
  EXPECT_EQ(opcond.rpm(1), 0.0);
  EXPECT_EQ(opcond.rpm(2), 10000.0);
}

// The segment record names elements of the bearing: an entry outside them would place
// pockets beyond the element arrays.
TEST_F(InputReader, SegmentRecordNamingNoElementStops) {
  // The sample has nine balls, so the entries lie just below the range, just above it, and far
  // outside it in the shared form with a minus sign. The sign is allowed, but the magnitude still
  // has to be 1 to 9.
  for (const char* entry : {"0", "10", "-50"}) {
    reset_state();
    Lines l = kti::sample("ball");
    // The fourth value asks for two cage segments. The SEGMENTS record inserted next is read only
    // because of it.
    kti::set(l, "REC3.2", "REC3.2 1 1 9 2 0 0 0 0 0 0 0 0");
    kti::insert_after(l, "REC7.0", std::string("SEGMENTS 1 ") + entry);
    testing::internal::CaptureStdout();
    ASSERT_EQ(kti::run(l), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(after("SEGMENTS"), (Lines{"",
                                        "     Execution terminating in Kela1 due to an invalid "
                                        "value in the input file \"DATA.txt\"",
                                        "     Record: segment record, label 'SEGMENTS'",
                                        std::string("     lSeg(2) = ") + entry +
                                            ": the first rolling element of a cage segment must be "
                                            "1 to 9, negative when shared",
                                        ""}));
    fio::close_all(false);
  }
}

// Stops with the program's own wording, and the line that names the record and field.
TEST_F(InputReader, InvalidBearingTypeStops) {
  // Bearing types run from 1 to 5, so 6 is the first value past the end.
  kti::set(ball, "REC3.2", "REC3.2 1 6 9 1 0 0 0 0 0 0 0 0");
  ASSERT_EQ(kti::run(ball), 1);
  EXPECT_EQ(after("REC3.2"),
            (Lines{"", "", "     Execution terminating in Kela1 ", "", "",
                   "     Invalid bearing type encountered..  brgType =  6",
                   "     Read as kBrg, value 2 of record 3.2: 1 ball, 2 cylindrical, 3 spherical, "
                   "4 tapered, 5 spherical tapered roller bearing",
                   "", "", ""}));
}

TEST_F(InputReader, InvalidUnitCodeStopsBeforeTheGeometry) {
  // One code on each side of the valid 1 and 2. The stop comes only after the variation record has
  // been echoed, as the check below shows, although the code itself was read earlier from record
  // 3.2.
  for (const char* code : {"0", "3"}) {
    reset_state();
    Lines l = kti::sample("ball");
    kti::set(l, "REC3.2", std::string("REC3.2 ") + code + " 1 9 1 0 0 0 0 0 0 0 0");
    ASSERT_EQ(kti::run(l), 1);
    EXPECT_EQ(after("VARIATION"),
              (Lines{"", "", "     Execution terminating in SetUnits", "",
                     std::string("     Invalid units code encountered:  kUnit= ") + code,
                     "     Read as kUnit, value 1 of record 3.2: 1 for SI, 2 for inch-pound units",
                     "", "", ""}));
    fio::close_all(false);
  }
}

TEST_F(InputReader, RollerPocketTypeAboveThreeStops) {
  Lines l = kti::sample("cylindrical");
  // Pocket type 4 would need 2 x 4 = 8 guide surfaces where the limit is 6. The deck keeps its two
  // guide lands, and the stop comes after the last land record, 7.2.2, so the message follows that
  // echo and not the one of record 7.0.
  kti::set(l, "REC7.0", "REC7.0 4 0 0 0 0 0 111 0 2 1 1");
  ASSERT_EQ(kti::run(l), 1);
  EXPECT_EQ(
      after("REC7.2.2"),
      (Lines{"", "", "   Invalid cage pocket type code: kPocType =   4  on input data record 7.0",
             "", "   This will results in a total number of ",
             "   pocket guide surfaces greater than the", "   limit:", "", "    maxPgs =  6", "",
             "   specified in data module -Parameters-", "",
             "   The value of maxPgs should be changed to",
             "   a value greater than or equal to 2*kPocType.", "",
             "   On input data record 7.0 a roller cage takes kPocType -1 to 3 (at most 3 pairs of "
             "flat guide",
             "   surfaces, given on the pocket guide-surface records).", "", ""}));
}

TEST_F(InputReader, MissingInputFileStopsOnTheScreen) {
  // No DATA.txt is written in this test. The report left by an earlier run must come through
  // untouched, which means that the input is opened before PRINT.txt is created or emptied.
  kt::write_file("PRINT.txt", "earlier report\n");
  testing::internal::CaptureStdout();
  const int status = kti::read_input();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 1);
  // With no report open, the screen is the only place for this message. The blanks after the file
  // name are padding and belong to the expected text.
  EXPECT_EQ(out,
            "\n     ****************\n     Execution terminating in subroutine Kela1\n"
            "     File open error for file DATA.txt  \n"
            "     The input data file, DATA.txt   must exist in the \n"
            "     in the current run directory.\n     ****************\n\n");
  EXPECT_EQ(kt::read_file("PRINT.txt"), "earlier report\n");
}

// The screen says why the report cannot be created: a directory in its place is no question of
// permissions.
TEST_F(InputReader, ReportThatCannotBeCreatedStopsOnTheScreen) {
  // Each case makes the report impossible to create in its own way and names the sentence that
  // should explain it.
  struct Case {
    const char* name;
    // A plain function pointer, which the lambdas in the table can convert to only as long as they
    // capture nothing.
    void (*block)();
    const char* why;
  } cases[] = {
      {"directory", [] { std::filesystem::create_directory("PRINT.txt"); },
       "     It is a directory, not a regular file: remove it.\n"},
      {"read-only directory",
       [] {
         // Write permission is taken away so that PRINT.txt cannot be created. Read and execute
         // stay, because without execute permission on the directory DATA.txt could not be opened
         // either, and the run would stop with the other message.
         std::filesystem::permissions(
             ".", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
       },
       "     Please check write permission in the current run directory.\n"},
  };
  // The input is valid and written before any case changes the directory, so only the report can
  // fail.
  kt::write_file("DATA.txt", kti::join(ball));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Permissions do not hold back the superuser.
    if (std::string(c.name) == "read-only directory" && ::geteuid() == 0) continue;
    // Takes away the directory that the first case left in place of the report. Otherwise the
    // second case would stop for the first case's reason. It has to come before block(), since
    // removing an entry needs write permission in the directory.
    std::filesystem::remove_all("PRINT.txt");
    c.block();
    testing::internal::CaptureStdout();
    const int status = kti::read_input();
    const std::string out = testing::internal::GetCapturedStdout();
    // Permissions are given back before the checks, so that the directory can be cleaned up
    // whatever their outcome.
    std::filesystem::permissions(".", std::filesystem::perms::owner_all);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(
        out, std::string("\n     ****************\n     Execution terminating in subroutine Kela1\n"
                         "     File open error for file PRINT.txt \n"
                         "     The output data file, PRINT.txt  cannot be created.\n") +
                 c.why + "     ****************\n\n");
  }
}

// Bad input: a message naming the file, record, label, value and line, then an error stop;
// the records echoed so far stay in the report.
struct Bad {
  // Also used for the name of the generated test, where everything but letters and digits turns
  // into an underscore. Two names that differ only in punctuation would therefore clash.
  const char* name;
  const char* label;  // record replaced, or removed when `line` is empty
  // May hold a line break, either to spread one record over two lines or to slip in an extra
  // record behind it.
  const char* line;
  // The lines of the message without the empty line before and after, which the test adds.
  Lines message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Bad.
// It shows the case by its name where the default would print the bytes of the struct.
void PrintTo(const Bad& b, std::ostream* os) { *os << b.name; }

class BadInput : public kt::DirTest, public ::testing::WithParamInterface<Bad> {};

// Limits and places in DATA.txt follow from the ball sample, so changing that sample changes the
// expected texts. The load bound is 1.2E11 x 9 x 7.938E-3 squared = 6.80528E+07 N, the shim bound
// (2 x 0.52 - 1) x 7.938E-3 = 3.1752E-04 m, and the traction at the knee 0 - 1.0E4 x 1.0E-3 = -10.
// Exponents of three digits are printed without the letter, as in 1.00000+308.
const Bad bad_cases[] = {
    {"integer with text",
     "REC3.2",
     "REC3.2 1 1 x9 1 0 0 0 0 0 0 0 0",
     {"     Execution terminating in Kela1 due to an unreadable value in the input file "
      "\"DATA.txt\"",
      "     Record: record 3.2, label 'REC3.2'",
      "     Value number 3 of the record, \"x9\", is not an integer",
      "     Line 4 of \"DATA.txt\""}},
    {"real where an integer belongs",
     "REC1",
     "REC1 0 0 0 0 0 0 5.0 1 0 1 0 10 1 5",
     {"     Execution terminating in Kela1 due to an unreadable value in the input file "
      "\"DATA.txt\"",
      "     Record: record 1, label 'REC1'",
      "     Value number 7 of the record, \"5.0\", is not an integer",
      "     Line 1 of \"DATA.txt\""}},
    {"quoted number",
     "VARIATION",
     "VARIATION 0 0 0 0 0 0 '1' 1 0 0 0 0 0",
     {"     Execution terminating in Kela1 due to an unreadable value in the input file "
      "\"DATA.txt\"",
      "     Record: variation record, label 'VARIATION'",
      "     Value number 7 of the record, \"1\", is not an integer",
      "     Line 6 of \"DATA.txt\""}},
    {"malformed real",
     "LOAD9.1",
     "LOAD9.1 500.0 0.0 1.0E3x 0.0 0.0 0.0",
     {"     Execution terminating in Kela1 due to an unreadable value in the input file "
      "\"DATA.txt\"",
      "     Record: load record, label 'LOAD9.1'",
      "     Value number 3 of the record, \"1.0E3x\", is not a real number",
      "     Line 13 of \"DATA.txt\""}},
    {"file ends before a record",
     "GRAVITY",
     "",
     {"     Execution terminating in Kela1 due to the end of the input file \"DATA.txt\"",
      "     The gravity record is missing (the file ends after line 20)"}},
    {"file ends inside a record",
     "GRAVITY",
     "GRAVITY 0.0 -9.8",
     {"     Execution terminating in Kela1 due to the end of the input file \"DATA.txt\"",
      "     Record: gravity record, label 'GRAVITY': value number 3 is missing (the file ends "
      "after line 21)"}},
    // A value left out: the count of values read and expected, and the word taken for the
    // missing value, wherever it stands.
    {"value left out before the comment",
     "GEOM5A",
     "GEOM5A 7.938E-3 38.5E-3 0.0 15.0E-6 0.52 0.52 45.0E-3 32.0E-3 0.0 0.0 0.1E-6 bredia pitchdia",
     {"     Execution terminating in Kela1 due to a record short of values in the input file "
      "\"DATA.txt\"",
      "     Record: geometry record, label 'GEOM5A'",
      "     Record GEOM5A has 11 values, 12 expected",
      "     Line 8 of \"DATA.txt\" holds \"bredia\" where value 12 would stand: the comment after "
      "the values, as a rule"}},
    {"value left out before the next record",
     "GEOM5A",
     "GEOM5A 7.938E-3 38.5E-3 0.0 15.0E-6 0.52 0.52 45.0E-3 32.0E-3 0.0 0.0 0.1E-6",
     {"     Execution terminating in Kela1 due to a record short of values in the input file "
      "\"DATA.txt\"",
      "     Record: geometry record, label 'GEOM5A'",
      "     Record GEOM5A has 11 values, 12 expected",
      "     Line 9 of \"DATA.txt\" begins with \"REC7.0\" where value 12 would stand: the label of "
      "the next record, as a rule"}},
    {"integer left out",
     "REC3.3",
     "REC3.3 0 0 0 1 1 1 0 0 100 100 100 111 111",
     {"     Execution terminating in Kela1 due to a record short of values in the input file "
      "\"DATA.txt\"",
      "     Record: record 3.3, label 'REC3.3'", "     Record REC3.3 has 13 values, 14 expected",
      "     Line 6 of \"DATA.txt\" begins with \"VARIATION\" where value 14 would stand: the label "
      "of the next record, as a rule"}},
    {"record over two lines, a value left out",
     "REC7.2.1",
     "REC7.2.1\n44.5E-3 4.0E-3",
     {"     Execution terminating in Kela1 due to a record short of values in the input file "
      "\"DATA.txt\"",
      "     Record: record 7.2.1, label 'REC7.2.1'",
      "     Record REC7.2.1 has 2 values, 4 expected",
      "     Line 13 of \"DATA.txt\" begins with \"AMBIENT\" where value 3 would stand: the label "
      "of the next record, as a rule"}},
    // How many guide codes follow depends on nGL, which was not read.
    {"record 7.0 short before its guide-land count",
     "REC7.0",
     "REC7.0 0 0 0 0 0 0 111",
     {"     Execution terminating in Kela1 due to a record short of values in the input file "
      "\"DATA.txt\"",
      "     Record: record 7.0, label 'REC7.0'",
      "     Record REC7.0 has 7 values, at least 9 expected",
      "     Line 10 of \"DATA.txt\" begins with \"REC7.1\" where value 8 would stand: the label of "
      "the next record, as a rule"}},
    // A word that the numbers after it complete to a whole record is a misspelt value.
    {"misspelt value among values",
     "LOAD9.1",
     "LOAD9.1 500.0 zero 1000.0 0.0 0.0 0.0",
     {"     Execution terminating in Kela1 due to an unreadable value in the input file "
      "\"DATA.txt\"",
      "     Record: load record, label 'LOAD9.1'",
      "     Value number 2 of the record, \"zero\", is not a real number",
      "     Line 13 of \"DATA.txt\""}},
    // A record read under the label that the documentation gives another record.
    {"record left out",
     "REC7.2.1",
     "",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: record 7.2.1, label 'AMBIENT'",
      "     cageGSDia =  2.93150E+02 (m): the cage land diameter must lie between 1.00000E-09 and "
      "1.00000E+01 (m)",
      "     Label AMBIENT read where record 7.2.1 stands: is record 7.2.1 missing?"}},
    {"record the options do not ask for",
     "VARIATION",
     "VARIATION 0 0 0 0 0 0 1 1 0 0 0 0 0\nREC2.4 1 0 0 0 0",
     {"     Execution terminating in Kela1 due to a record short of values in the input file "
      "\"DATA.txt\"",
      "     Record: bearing dimension record, label 'REC2.4'",
      "     Record REC2.4 has 5 values, 6 expected",
      "     Line 8 of \"DATA.txt\" begins with \"BRGDIM\" where value 6 would stand: the label of "
      "the next record, as a rule",
      "     Label REC2.4 read where the bearing dimension record stands: is record 2.4 in the file "
      "though the options do not ask for it?"}},
    // The first record read under another's label is the one named, at a later stop too.
    {"record left out, the file ending early",
     "RERACE",
     "",
     {"     Execution terminating in Kela1 due to a record short of values in the input file "
      "\"DATA.txt\"",
      "     Record: cage/race curve record, label 'GRAVITY'",
      "     Record GRAVITY has 3 values, 5 expected",
      "     Line 20 of \"DATA.txt\" holds \"gravity\" where value 4 would stand: the comment "
      "after the values, as a rule",
      "     Label REPOCKET read where the rolling element/race curve record stands: is the rolling "
      "element/race curve record missing?"}},
    {"too many rolling elements",
     "REC3.2",
     "REC3.2 1 1 41 1 0 0 0 0 0 0 0 0",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: record 3.2, label 'REC3.2'",
      "     nRE = 41: the number of rolling elements must be 1 to 40"}},
    {"no rolling element",
     "REC3.2",
     "REC3.2 1 1 0 1 0 0 0 0 0 0 0 0",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: record 3.2, label 'REC3.2'",
      "     nRE = 0: the number of rolling elements must be 1 to 40"}},
    {"too many cage segments",
     "REC3.2",
     "REC3.2 1 1 9 4 0 0 0 0 0 0 0 0",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: record 3.2, label 'REC3.2'",
      "     nCSeg = 4: the number of cage segments must be 0 to 3"}},
    {"too many guide lands",
     "REC7.0",
     "REC7.0 0 0 0 0 0 0 111 0 5 1 1 1 1 1",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: record 7.0, label 'REC7.0'",
      "     nGL = 5: the number of guide lands must be 0 to 4"}},
    {"guide land by no race",
     "REC7.0",
     "REC7.0 0 0 0 0 0 0 111 0 2 1 3",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: record 7.0, label 'REC7.0'",
      "     iCageGuide(2) = 3: the race guiding a cage land must be 0 (none), 1 (outer) or 2 "
      "(inner)"}},
    {"no ball diameter",
     "GEOM5A",
     "GEOM5A 0.0 38.5E-3 0.0 15.0E-6 0.52 0.52 45.0E-3 32.0E-3 0.0 0.0 0.1E-6 0.1E-6",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: geometry record, label 'GEOM5A'",
      "     breDia =  0.00000E+00: the rolling-element diameter must be positive (it sets the "
      "length scale)"}},
    {"too many body plot files",
     "VARIATION",
     "VARIATION 0 0 0 0 0 0 7 1 2 3 4 5 6",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: variation record, label 'VARIATION'",
      "     kNumPltElem = 7: the number of body plot files must be 0 to 6"}},
    {"plot file of a body the bearing lacks",
     "VARIATION",
     "VARIATION 0 0 0 0 0 0 2 12 13 0 0 0 0",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: variation record, label 'VARIATION'",
      "     kPltElemInd(2) = 13: the body of a plot file must be 1 to 12"}},
    {"zero smallest step",
     "REC2",
     "REC2 1.0E-3 0.0 1.0E-2 1.0E10 1.0E-4 0.0",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: record 2, label 'REC2'",
      "     stpMin =  0.00000E+00, stpMax =  1.00000E-02: the smallest step must be positive and "
      "the largest step not below it"}},
    {"largest step below the smallest",
     "REC2",
     "REC2 1.0E-3 1.0E-3 1.0E-4 1.0E10 1.0E-4 0.0",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: record 2, label 'REC2'",
      "     stpMin =  1.00000E-03, stpMax =  1.00000E-04: the smallest step must be positive and "
      "the largest step not below it"}},
    // Values without a bound ran on until a derived quantity was no number.
    {"initial step beyond the largest",
     "REC2",
     "REC2 1.0E308 1.0E-9 1.0E-2 1.0E10 1.0E-4 0.0",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: record 2, label 'REC2'",
      "     stpInit =  1.00000+308: the initial step must not exceed the largest step, stpMax = "
      "1.00000E-02"}},
    {"gravity of no bearing",
     "GRAVITY",
     "GRAVITY 0.0 -9.2E18 0.0",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: gravity record, label 'GRAVITY'",
      "     gravityVec(2) = -9.20000E+18  (m/s**2): no bearing runs under this acceleration; its "
      "magnitude must not exceed 1.00000E+06  (m/s**2)"}},
    {"race curvature factor of no raceway",
     "GEOM5A",
     "GEOM5A 7.938E-3 38.5E-3 0.0 15.0E-6 0.52 1E300 45.0E-3 32.0E-3 0.0 0.0 0.1E-6 0.1E-6",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: geometry record, label 'GEOM5A'",
      "     raceCurFac(2) =  1.00000+300: no raceway is this open; the curvature factor must not "
      "exceed 1.0"}},
    // Initial cage motions and tilts beyond any cage ran on to a state that was no number.
    {"cage spinning beyond both races",
     "CAGE1",
     "CAGE1 1.0E-6 0.0 3.0E5 0.0 0.0 0.0 0.0 0.0 0.0",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: cage-segment state record, label 'CAGE1'",
      "     avRatio =  3.00000E+05: no cage turns this fast against its epicyclic speed; its "
      "magnitude must not exceed 1.00000E+01"}},
    {"cage whirling beyond both races",
     "CAGE1",
     "CAGE1 1.0E-6 -1.0E30 1.0 0.0 0.0 0.0 0.0 0.0 0.0",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: cage-segment state record, label 'CAGE1'",
      "     wvRatio = -1.00000E+30: no cage whirls this fast against its own turning; its "
      "magnitude must not exceed 1.00000E+01"}},
    {"cage angle of many turns",
     "CAGE1",
     "CAGE1 1.0E-6 0.0 1.0 0.0 0.0 0.0 1.0E9 0.0 0.0",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: cage-segment state record, label 'CAGE1'",
      "     cageAngPos(1) =  1.00000E+09 (deg): one turn either way holds every position of the "
      "cage; its magnitude must not exceed 3.60000E+02 (deg)"}},
    {"cage tilted across its races",
     "CAGE1",
     "CAGE1 1.0E-6 0.0 1.0 0.0 0.0 0.0 0.0 -1.0E300 0.0",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: cage-segment state record, label 'CAGE1'",
      "     cageAngPos(2) = -1.00000+300 (deg): no cage tilts this far between its races; its "
      "magnitude must not exceed 1.14592E+01 (deg)"}},
    // Traction curves far beyond any contact gave a traction that was no number at step 1.
    {"race traction coefficient of no contact",
     "RERACE",
     "RERACE -1.0E30 -50.0 0.0 1.0E-3",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: rolling element/race curve record, label 'RERACE'",
      "     reRaceTC(1) = -1.00000E+30: no contact has this traction coefficient (type 0 curve); "
      "its magnitude must not exceed 1.00000E+00"}},
    {"race traction curve falling beyond any contact",
     "RERACE",
     "RERACE 0.0 -1.0 -1.0E6 1.0E-9",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: rolling element/race curve record, label 'RERACE'",
      "     reRaceTC(3) = -1.00000E+06 (s/m): no traction curve is this steep (type 0 curve); its "
      "magnitude must not exceed 1.00000E+04 (s/m)"}},
    {"race traction curve below -1 at its knee",
     "RERACE",
     "RERACE 0.0 -1.0E4 0.0 1.0E-3",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: rolling element/race curve record, label 'RERACE'",
      "     A + B x D = -1.00000E+01 (reRaceTC): no contact has this traction coefficient (type 0 "
      "curve); it must not lie below -1.0"}},
    {"cage/race curve knee beyond any slip",
     "CAGERACE",
     "CAGERACE 0.1 0.0 0.0 1.0E9 1.0E-6",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: cage/race curve record, label 'CAGERACE'",
      "     cageRaceTC(4) =  1.00000E+09 (m/s): no contact slips this fast (type 0 curve); its "
      "magnitude must not exceed 1.00000E+03 (m/s)"}},
    // Pocket clearances beyond the element, or below the smallest length.
    {"pocket clearance beyond the ball",
     "REC7.1",
     "REC7.1 44.0E-3 33.0E-3 10.0E-3 0.5E-3 0.5E-3 -1.0E300 0.2E-3 0.0 0.0",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: record 7.1, label 'REC7.1'",
      "     bPocCls(1) = -1.00000+300 (m): no pocket is this loose (the bound is the "
      "rolling-element diameter); its magnitude must not exceed 7.93800E-03 (m)"}},
    {"pocket clearance below the smallest length",
     "REC7.1",
     "REC7.1 44.0E-3 33.0E-3 10.0E-3 0.5E-3 0.5E-3 1.0E-300 0.2E-3 0.0 0.0",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: record 7.1, label 'REC7.1'",
      "     bPocCls(1) =  1.00000-300 (m): a pocket clearance must be at least 1.00000E-09 (m)"}},
    // An outer race at the speed bound ran the ball sample to a race position of NaN.
    {"race speed beyond every bearing's speed criterion",
     "MOM9.1",
     "MOM9.1 0.0 0.0 0.0 0.0 0.0 0.0 -1.0E6 10000.0",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: moment and speed record, label 'MOM9.1'",
      "     rpm(1) = -1.00000E+06 (rpm): no bearing turns at this speed; with the mean diameter "
      "(brgBore + brgOD)/2 = 3.85000E-02 (m) its n x dm is 3.85000E+07 mm x rpm, beyond "
      "1.0E+07"}},
    {"shim parting the groove halves beyond the ball",
     "GEOM5A",
     "GEOM5A 7.938E-3 38.5E-3 0.0 15.0E-6 0.52 0.52 45.0E-3 32.0E-3 0.0 2.0 0.1E-6 0.1E-6",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: geometry record, label 'GEOM5A'",
      "     shimThkns(2) =  2.00000E+00 (m): a shim this thick parts the groove halves beyond the "
      "ball; it must be less than (2 x raceCurFac - 1) x breDia =  3.17520E-04 (m)"}},
    // A guide land off its cage ran the cage to a position of NaN at step 1.
    {"guide land off its cage",
     "REC7.2.1",
     "REC7.2.1 44.5E-3 4.0E-3 1.0E6 0.4E-3",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: record 7.2.1, label 'REC7.2.1'",
      "     cageGSPos =  1.00000E+06 (m): a guide land lies on the cage (the bound is the cage "
      "width); its magnitude must not exceed 1.00000E-02 (m)"}},
    {"guide land wider than its cage",
     "REC7.2.1",
     "REC7.2.1 44.5E-3 0.5 0.0 0.4E-3",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: record 7.2.1, label 'REC7.2.1'",
      "     cageGSWidth =  5.00000E-01 (m): a guide land cannot be wider than the cage, cageWidth "
      "= 1.00000E-02 (m)"}},
    // A load within the absolute bound that would crush the sample's nine balls.
    {"load crushing the rolling elements",
     "LOAD9.1",
     "LOAD9.1 1.0E9 0.0 1.0E4 0.0 0.0 0.0",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: load record, label 'LOAD9.1'",
      "     appLoad(1) =  1.00000E+09   (N): its rolling elements would be crushed (the bound is "
      "1.2E11 Pa times nRE times their diameter and length); its magnitude must not exceed "
      "6.80528E+07   (N)"}},
    {"shear stress limit multiplier beyond every steel",
     "AMBIENT",
     "AMBIENT 293.15 0.0 0.0 180.0 0.0 0.0 1E308",
     {"     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: ambient record, label 'AMBIENT'",
      "     facStrLimit =  1.00000+308: the multiplier of the materials' shear stress limits must "
      "not exceed 10 (1.0 keeps the materials' own limits)"}},
};

// Changes one record of the sample, runs it, and requires the same message at the end of the
// report and on the screen.
TEST_P(BadInput, MessageAndErrorStop) {
  const Bad& b = GetParam();
  Lines l = kti::sample("ball");
  // An empty replacement stands for a record left out altogether. The reader then takes the
  // following record in its place, which is what several of the messages describe.
  if (std::string(b.line).empty())
    kti::remove(l, b.label);
  else
    kti::set(l, b.label, b.line);
  testing::internal::CaptureStdout();
  const int status = kti::run(l);
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(status, 1);
  // Puts one empty line before and one after the message, as the reader prints them.
  Lines expected{""};
  expected.insert(expected.end(), b.message.begin(), b.message.end());
  expected.push_back("");
  const Lines p = kti::print();
  // Stepping back from the end by more lines than the report has would be undefined, so the length
  // is asserted first.
  ASSERT_GE(p.size(), expected.size());
  // Only the tail is compared, so the message must be the last thing in the report, whatever was
  // echoed before it.
  EXPECT_EQ(Lines(p.end() - long(expected.size()), p.end()), expected);
  // The case that spoils record 1 is left out because its stop comes while that record is being
  // read, before there is an echo to find.
  if (std::string(b.label) != "REC1") {  // the echo so far is kept
    EXPECT_EQ(kti::echo_of("REC1").substr(0, 7), "   REC1");
  }
  std::string screen;
  for (const auto& m : expected) screen += m + "\n";
  // The captured output must be the message and nothing else: the same lines as in the report,
  // each ended by a line break.
  EXPECT_EQ(out, screen);
}

// GoogleTest accepts only letters, digits and underscores in the name of a parameterised test, so
// the case names are converted: "cage/race curve knee beyond any slip" becomes
// "cage_race_curve_knee_beyond_any_slip".
INSTANTIATE_TEST_SUITE_P(Inputs, BadInput, ::testing::ValuesIn(bad_cases), [](const auto& info) {
  std::string n;
  // Each character goes to isalnum as an unsigned char, because a negative value other than EOF is
  // undefined there.
  for (const char* p = info.param.name; *p; ++p)
    n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

}  // namespace
