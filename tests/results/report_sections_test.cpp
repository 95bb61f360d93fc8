// Report sections over small hand-made states: the heaviest-loaded element, the contact
// stress of every contact type against Hertz, the tables of a ball bearing and of a bearing
// without cage, the pocket rows of each cage layout, the traction-curve pass, and the
// thermal summary. Whole lines are compared exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/input_reader.h"
#include "io/file_units.h"
#include "io/format.h"
#include "results/results.h"
#include "results_support.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/devices.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/revecs.h"
#include "state/setupd1.h"
#include "state/solutions.h"
#include "state/units.h"
#include "state/vecmats.h"

namespace {

using Lines = std::vector<std::string>;

class Sections : public kt::DirTest {
 protected:
  void SetUp() override {
    kt::DirTest::SetUp();
    prepare();
  }
  // Fresh records with SI labels, scales that differ from one, and a ball bearing.
  static void prepare() {
    reset_state();
    ktr::reader_constants();
    options.kunit = 1;
    kela1::setunits();
    auto& c = constants;
    c.cang = 180.0 / M_PI;
    c.slen = 2.0e-3;
    c.sforce = 100.0;
    c.cvel = 3.0;
    c.cqv = 7.0;
    c.cmom = 0.2;
    c.cangvel = 9.5;
    c.cstiff = 5.0e4;
    c.crewr = 0.5;
    c.stime = 1.0e-3;
    brggeom.runid = "Sections";
    brggeom.kbrg = 1;
    brggeom.nrace = 2;
    bearing(3, 1);
    options.kprtopt = 1;
  }
  static void bearing(int nre, int ncseg) {
    brggeom.nre = nre;
    brggeom.ncseg = ncseg;
    genvecs.neqns = 1 + 12 * (nre + ncseg + 2);
  }
  // Lines that `print` writes into a fresh report.
  template <class F>
  Lines printed(F print) {
    fio::open(devices.output, "PRINT.txt", fio::Status::replace);
    print();
    fio::close(devices.output);
    return kt::read_lines("PRINT.txt");
  }
  static long find(const Lines& lines, const std::string& text, long from = 0) {
    for (std::size_t k = std::size_t(from); k < lines.size(); ++k)
      if (lines[k] == text) return long(k);
    return -1;
  }
  // Value number n (from 1) of a row of 11-character fields that begin at column `lead`.
  static double field(const std::string& row, int n, int lead = 7) {
    return std::stod(row.substr(lead + 11 * (n - 1), 11));
  }
  static std::string e(double v) { return fmt::es(v, 11, 3); }
};

const std::string kRaces =
    "        Outer Race Inner Race Outer Race Inner Race Outer Race Inner Race Outer Race Inner "
    "Race Outer Race Inner Race";

// The first element with the largest inner-race load; outer-race loads do not count.
TEST_F(Sections, HeaviestElementIsTheFirstWithTheLargestInnerLoad) {
  struct Case {
    std::vector<double> inner, outer;
    int expected;
  } cases[] = {
      {{1.0, 5.0, 2.0}, {0.0, 0.0, 0.0}, 2},
      {{1.0, 4.0, 4.0}, {0.0, 0.0, 0.0}, 2},
      {{0.0, 0.0, 0.0}, {3.0, 1.0, 2.0}, 1},
      {{2.0, 1.0, 1.0}, {1.0, 1.0, 9.0}, 1},
      {{3.0, 3.0, 3.0, 3.0}, {0.0, 0.0, 0.0, 0.0}, 1},
      {{7.0}, {1.0}, 1},
      {{0.5, 0.5, 0.6, 0.6, 0.1}, {0.0, 0.0, 0.0, 0.0, 0.0}, 3},
  };
  for (const auto& c : cases) {
    brggeom.nre = int(c.inner.size());
    for (int i = 1; i <= brggeom.nre; ++i) {
      solutions.conload(2, i) = c.inner[i - 1];
      solutions.conload(1, i) = c.outer[i - 1];
    }
    EXPECT_EQ(kela3::heaviestloaded(), c.expected) << "first inner load " << c.inner[0];
  }
}

// Contact stress of table C1: the Hertz peak 3Q/(2 pi a b) of every point contact (balls and
// crowned rollers), the peak Q/(pi a b) of the elliptic distribution over the half width of a
// line contact of length 2a, and zero without load. An inner contact angle of pi is 0 degrees.
TEST_F(Sections, ContactStressIsTheHertzPeakOfEveryContactType) {
  const int codes[] = {0, -1, -3, 1, 0};
  brggeom.kbrg = 2;
  bearing(5, 1);
  auto& s = solutions;
  for (int i = 1; i <= 5; ++i)
    for (int k = 1; k <= 2; ++k) {
      brggeom.kcontype(k, i) = codes[i - 1];
      s.conload(k, i) = i == 5 ? 0.0 : 0.3 * i + 0.1 * k;
      s.conwidtha(k, i) = 0.05 * i + 0.01 * k;
      s.conwidthb(k, i) = 0.02 * i + 0.003 * k;
      s.conang(k, 1, i) = k == 1 ? 0.0 : M_PI;
    }
  const Lines lines = printed([] { kela3::reraceparameters(0); });
  const Lines heading = {
      "",
      "     RE ....Contact Angle.... ...Contact Deflection  ....Contact Load..... ...Contact "
      "Stress........Race Flexing.....",
      "     no         (deg)                   (m)                    (N)                  (Pa)    "
      "              (m)",
      kRaces,
      "",
  };
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 5), heading);
  for (int i = 1; i <= 5; ++i) {
    const std::string& row = lines[4 + i];
    SCOPED_TRACE(row);
    EXPECT_EQ(row.size(), 7u + 110u);
    EXPECT_EQ(row.substr(0, 7), "      " + std::to_string(i));
    EXPECT_EQ(row.substr(7, 22), e(0.0) + e(0.0));  // both contact angles
    for (int k = 1; k <= 2; ++k) {
      const double q = s.conload(k, i) * 100.0, a = s.conwidtha(k, i) * 2.0e-3,
                   b = s.conwidthb(k, i) * 2.0e-3;
      const double peak = i == 5              ? 0.0
                          : codes[i - 1] <= 0 ? 1.5 * q / (M_PI * a * b)
                                              : q / (M_PI * a * b);
      EXPECT_EQ(row.substr(7 + 11 * (5 + k), 11), e(peak)) << "race " << k;
      EXPECT_EQ(row.substr(7 + 11 * (3 + k), 11), e(q)) << "race " << k;
    }
  }
}

// The same state printed with inch-pound labels: every line has the length and the columns
// it has with SI labels, each label filling its field; the heading lines differ by labels only.
TEST_F(Sections, EveryTableKeepsItsColumnsInBothUnitSystems) {
  auto all = [this](int kunit) {
    prepare();
    options.kunit = kunit;
    kela1::setunits();
    brggeom.kbrg = 2;
    bearing(6, 1);
    brggeom.kflnginds = 1;
    brggeom.kflngind(1, 1) = brggeom.kflngind(2, 2) = 1;
    brggeom.kcontype(1, 1) = brggeom.kcontype(2, 1) = 1;
    brggeom.ngl = 1;
    brggeom.icageguide(1, 1) = 1;
    brggeom.npoc(1) = 6;
    solutions.nlandpts(1, 1) = 2;
    solutions.kconload(1) = 1;
    options.kchrn = 1;
    options.krotframe = 1;
    solutions.itherstart = 1;
    revecs.ngrid = 12;
    return printed([] {
      kela3::rollelementparameters();
      kela3::racecageparameters();
      kela3::appliedparameters();
    });
  };
  const Lines si = all(1), ip = all(2);
  ASSERT_EQ(si.size(), ip.size());
  ASSERT_GT(si.size(), 200u);
  EXPECT_NE(units.upower, "       (W)");
  int differ = 0;
  for (std::size_t k = 0; k < si.size(); ++k) {
    EXPECT_EQ(si[k].size(), ip[k].size()) << si[k] << "\n" << ip[k];
    differ += si[k] != ip[k];
  }
  EXPECT_GT(differ, 30);  // the heading lines with unit labels
}

// Table C3: rolling speed as a magnitude, a spin-to-roll ratio of magnitude 1e-10 or less
// as zero, the lubricant film as the isothermal film times its reduction factor.
TEST_F(Sections, RollingTableRoundsTinySpinAndReducesTheFilm) {
  struct Case {
    double spin, printed;
  } cases[] = {{1.0e-10, 0.0}, {-1.0e-10, 0.0}, {1.5e-10, 1.5e-10}, {-0.02, -0.02}, {0.0, 0.0}};
  bearing(5, 1);
  auto& s = solutions;
  for (int i = 1; i <= 5; ++i) {
    s.spintoroll(2, i) = cases[i - 1].spin;
    s.rollvel(1, i) = -0.5 * i;
    s.filmthk(1, i) = 2.0e-7;
    s.filmmodfac(1, i) = 0.8;
  }
  const Lines lines = printed([] { kela3::reraceparameters(0); });
  const long c3 = find(lines,
                       "     RE ...Rolling Velocity.. ......Spin/Roll...... Isothermal Lub Film.. "
                       "....Film Reduction... ...Lubricant Film....");
  ASSERT_GT(c3, 0);
  EXPECT_EQ(lines[c3 + 1],
            "     no         (m/s)                                        (m)                 "
            "Factor                  (m)");
  for (int i = 1; i <= 5; ++i) {
    const std::string& row = lines[c3 + 3 + i];
    EXPECT_EQ(row, "      " + std::to_string(i) + e(1.5 * i) + e(0.0) + e(0.0) +
                       e(cases[i - 1].printed) + e(2.0e-7) + e(0.0) + e(0.8) + e(0.0) + e(1.6e-7) +
                       e(0.0));
  }
}

// The load x slip column of table C5 shows the contact's load x sliding-speed integral in
// power units whether the averaging has made a wear rate of it (with any wear constant, zero
// too) or not, and for the second contacts of a split race as the contact left it.
TEST_F(Sections, LoadSlipIntegralWithAndWithoutTheWearRateScaling) {
  struct Case {
    double crewr, field, left, raw, loadslip;
  } cases[] = {
      {0.5, 1.5, 1.5, 3.0, 3.0},  // made a rate: the raw value behind it
      {0.5, 3.0, 1.5, 9.0, 3.0},  // rewritten by the contact since: still raw
      {0.0, 0.0, 0.0, 3.0, 3.0},  // no wear
      {2.0e-9, 6.0e-9, 6.0e-9, 3.0, 3.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.crewr);
    prepare();
    bearing(1, 1);
    brggeom.nrace = 4;
    constants.crewr = c.crewr;
    auto& s = solutions;
    s.rewr(2, 1) = c.field;
    s.rewrleft(2, 1) = c.left;
    s.rewrraw(2, 1) = c.raw;
    s.rewr(3, 1) = 0.25;  // second outer contact: never scaled
    const Lines lines = printed([] {
      kela3::reraceparameters(0);
      kela3::reraceparameters(2);
    });
    const std::string c5 =
        "     RE ....Contact Loss..... ..Contact Temp Rise.. .....Contact Temp.... ....Lub Film "
        "Temp.... ....Load*Slip Int....";
    const long first = find(lines, c5), second = find(lines, c5, first + 1);
    ASSERT_GT(second, first);
    EXPECT_EQ(lines[first + 4].substr(7 + 88, 22), e(0.0) + e(c.loadslip * 7.0));
    EXPECT_EQ(lines[second + 4].substr(7 + 88, 22), e(0.25 * 7.0) + e(0.0));
  }
}

// A split ball bearing after the running averages, which make wear rates of the load x
// sliding-speed values of all four contacts: the four load x slip columns show each contact's
// own value in power units, the second contacts as the first, with a wear constant of the
// size of a real one (the column divided by it would be off by twelve orders otherwise).
TEST_F(Sections, LoadSlipIntegralOfEveryContactThroughTheAveraging) {
  bearing(1, 1);
  brggeom.nrace = 4;
  constants.crewr = 1.0e-11;
  auto& s = solutions;
  const double raw[4] = {0.25, 0.5, 0.75, 1.25};
  for (int k = 1; k <= 4; ++k) s.rewr(k, 1) = raw[k - 1];
  double dt = 0.0;
  kelto::timeaveraging(dt);
  ASSERT_DOUBLE_EQ(s.rewr(3, 1), 0.75e-11);  // the averaging has made a rate of it
  const Lines lines = printed([] {
    kela3::reraceparameters(0);
    kela3::reraceparameters(2);
  });
  const std::string c5 =
      "     RE ....Contact Loss..... ..Contact Temp Rise.. .....Contact Temp.... ....Lub Film "
      "Temp.... ....Load*Slip Int....";
  const long first = find(lines, c5), second = find(lines, c5, first + 1);
  ASSERT_GT(second, first);
  EXPECT_EQ(lines[first + 4].substr(7 + 88, 22), e(0.25 * 7.0) + e(0.5 * 7.0));
  EXPECT_EQ(lines[second + 4].substr(7 + 88, 22), e(0.75 * 7.0) + e(1.25 * 7.0));
}

// Section 1 of a ball bearing with every other element: tables A, B, C1 to C5 and D list
// elements 1, 3, 5; the positions reduce an azimuth beyond a turn once and measure the
// spacing from the preceding element, element 1 from the last across the wrap; the contact
// edges of a loaded ball contact follow the groove circle.
TEST_F(Sections, BallBearingTablesOfEveryOtherElement) {
  bearing(5, 1);
  options.kprtopt = 2;
  options.kchrn = 1;
  auto& v = vecmats;
  auto& s = solutions;
  auto& g = brggeom;
  const double pitch = 2.0 * M_PI / 5.0;
  for (int i = 1; i <= 5; ++i) {
    v.regc(3, i) = 0.1 + (i - 1) * pitch + (i == 3 ? 0.01 : 0.0);
    v.regc(1, i) = 0.001 * i;
  }
  v.regc(3, 5) += 2.0 * M_PI;  // an azimuth beyond one turn
  g.racecurrad(1) = 1.04;
  g.racecurrad(2) = 1.04;
  g.racecurcen(1, 1) = 0.01;
  g.racecurcen(2, 1) = 4.9;
  g.shoulderdia(1) = 11.0;
  s.conload(1, 3) = 0.4;
  s.conang(1, 1, 3) = 0.2;
  s.conwidtha(1, 3) = 0.15;
  const Lines lines = printed([] { kela3::rollelementparameters(); });

  const long a = find(lines, "     1. Rolling Element Parameters");
  ASSERT_GT(a, 0);
  const Lines heading = {
      "     -----------------------------",
      "",
      "",
      "     RE ...Orbital .....Axial ...Rel Orb ..RE Cont Ctr Offset. ...RE Ang Position... "
      "........Angular Velocity........",
      "     no   Position   Position   Position Outer Race Inner Race      Theta        Phi  "
      "Amplitude      Theta        Phi",
      "             (deg)        (m)      (rad)        (m)        (m)      (deg)      (deg)      "
      "(rpm)      (deg)      (deg)",
      "",
  };
  EXPECT_EQ(Lines(lines.begin() + a + 1, lines.begin() + a + 8), heading);
  const double theta[6] = {0, v.regc(3, 1), v.regc(3, 2), v.regc(3, 3), v.regc(3, 4), v.regc(3, 5)};
  const double orbital[3] = {theta[1], theta[3], theta[5] - 2.0 * M_PI};
  const double spacing[3] = {theta[1] - theta[5] + 2.0 * M_PI - pitch, theta[3] - theta[2] - pitch,
                             theta[5] - theta[4] - pitch};
  for (int r = 0; r < 3; ++r) {
    const std::string& row = lines[a + 8 + r];
    EXPECT_EQ(row.substr(0, 7), "      " + std::to_string(1 + 2 * r));
    EXPECT_EQ(row.substr(7, 11), e(orbital[r] * 180.0 / M_PI));
    EXPECT_EQ(row.substr(18, 11), e(0.001 * (1 + 2 * r) * 2.0e-3));
    EXPECT_NEAR(field(row, 3), spacing[r], 1e-13 + 1e-3 * std::fabs(spacing[r]));
  }
  EXPECT_EQ(lines[a + 11], "");

  // Every table lists elements 1, 3, 5 in rows of the element number and its values.
  const char* const tables[] = {
      "     RE ...Orbital Centrifugal Gyroscopic ......Moving Frame Forces...... ..Time Ave "
      "......Bulk Convec HTC",
      "     RE ....Contact Angle.... ...Contact Deflection  ....Contact Load..... ...Contact "
      "Stress........Race Flexing.....",
      "     RE ..Major Half Width... ..Minor Half Width... .Outer Contact Edge.. ..Chordal "
      "Distance... .Race Contact Center.",
      "     RE ...Rolling Velocity.. ......Spin/Roll...... Isothermal Lub Film.. ....Film "
      "Reduction... ...Lubricant Film....",
      "     RE ..Max Slip Velocity.. .....Trac Coeff...... ...Shear Thinning.... ...Max "
      "Stress*Slip... ..Normalized Position",
      "     RE ....Contact Loss..... ..Contact Temp Rise.. .....Contact Temp.... ....Lub Film "
      "Temp.... ....Load*Slip Int....",
      "     RE ......Drag ..Churning ..Net Loss",
  };
  const int skip[] = {4, 4, 5, 4, 4, 4, 3};
  const std::size_t width[] = {7 + 99, 117, 117, 117, 117, 117, 7 + 33};
  long at = a;
  for (int t = 0; t < 7; ++t) {
    at = find(lines, tables[t], at);
    ASSERT_GT(at, 0) << tables[t];
    for (int r = 0; r < 3; ++r) {
      const std::string& row = lines[at + skip[t] + r];
      EXPECT_EQ(row.size(), width[t]) << tables[t] << "\n" << row;
      EXPECT_EQ(std::stoi(row.substr(0, 7)), 1 + 2 * r) << tables[t];
    }
  }
  // C2 of element 3: the outer edge depth below the shoulder and the chordal distance.
  const long c2 = find(lines, tables[2]);
  const std::string& row3 = lines[c2 + 6];
  const double alpha = 0.2, rr = 1.04, half = 0.15;
  EXPECT_EQ(row3.substr(0, 7), "      3");
  EXPECT_EQ(row3.substr(7 + 44, 11), e(2.0e-3 * (4.9 - 5.5 + rr * std::cos(alpha + half / rr))));
  EXPECT_EQ(row3.substr(7 + 66, 11), e(2.0e-3 * (0.01 + rr * std::sin(alpha - half / rr))));
  EXPECT_EQ(row3.substr(7 + 55, 11), e(0.0));  // the unloaded inner contact
  // With a cage there is no element/element table; no secondary contacts without a split race.
  EXPECT_EQ(find(lines, "     RE .............RE/RE Interaction.............   Time Ave Contact"),
            -1);
  EXPECT_EQ(find(lines, "     Secondary Rolling Element to Race Contacts"), -1);
}

// A split race prints the contact tables again for slots 3 and 4 with the contact-edge
// side reversed.
TEST_F(Sections, SplitRaceRepeatsTheContactTablesForTheSecondContacts) {
  bearing(1, 1);
  brggeom.nrace = 4;
  auto& s = solutions;
  auto& g = brggeom;
  for (int k : {1, 3}) {
    s.conload(k, 1) = 0.5;
    s.conang(k, 1, 1) = k == 1 ? 0.3 : -0.3;
    s.conwidtha(k, 1) = 0.1;
    g.racecurrad(k) = 1.04;
    g.racecurcen(2, k) = 4.9;
    g.racecurcen(1, k) = k == 1 ? -0.02 : 0.02;
  }
  s.conwidthb(3, 1) = 0.01;
  s.conload(3, 1) = 0.7;
  g.shoulderdia(1) = 11.0;
  const Lines lines = printed([] {
    kela3::reraceparameters(0);
    kela3::reraceparameters(2);
  });
  const std::string c2 =
      "     RE ..Major Half Width... ..Minor Half Width... .Outer Contact Edge.. ..Chordal "
      "Distance... .Race Contact Center.";
  const long first = find(lines, c2), second = find(lines, c2, first + 1);
  ASSERT_GT(second, first);
  const std::string& row = lines[second + 5];
  EXPECT_EQ(row.substr(7, 11), e(0.1 * 2.0e-3));
  EXPECT_EQ(row.substr(7 + 44, 11), e(2.0e-3 * (4.9 - 5.5 + 1.04 * std::cos(-0.3 - 0.1 / 1.04))));
  EXPECT_EQ(row.substr(7 + 66, 11), e(2.0e-3 * (0.02 + 1.04 * std::sin(-0.3 + 0.1 / 1.04))));
  // The contact load of slot 3 in the second C1 table.
  const long c1 = find(lines,
                       "     RE ....Contact Angle.... ...Contact Deflection  ....Contact Load..... "
                       "...Contact Stress........Race Flexing.....",
                       1);
  const long c1b = find(lines, lines[c1], c1 + 1);
  ASSERT_GT(c1b, c1);
  EXPECT_EQ(lines[c1b + 4].substr(7 + 44, 11), e(70.0));
}

// Without a cage: section 1 ends its element tables with the element/element contacts,
// section 2 holds only the race rows of the motion table under its headings, section 3 has
// no cage rows.
TEST_F(Sections, BearingWithoutCage) {
  bearing(3, 0);
  solutions.kconload(1) = solutions.kconload(2) = 1;  // no traction curves
  auto& s = solutions;
  s.rereint(2) = -0.01;
  s.rereload(2) = 0.25;
  s.rereslip(2) = 0.5;
  s.reresv(2) = 0.125;
  s.rerewrt(2) = 3.0e-12;
  s.idrere(2) = 1;
  s.racepos(1, 2) = 0.01;
  opcond.racehoop(2) = 5.0e6;
  s.racewrt(1) = 1.0e-13;
  const Lines one = printed([] { kela3::rollelementparameters(); });
  const long t = find(one,
                      "     RE .............RE/RE Interaction.............   Time Ave Contact");
  ASSERT_GT(t, 1);
  const Lines table = {
      "",
      "",
      "     RE .............RE/RE Interaction.............   Time Ave Contact",
      "          Geom Int       Load   Rel Slip  Cont Loss  Wear Rate Code",
      "               (m)        (N)      (m/s)        (W)   (m**3/s)",
      "",
      "      1" + e(0) + e(0) + e(0) + e(0) + e(0) + "  0",
      "      2" + e(-2.0e-5) + e(25.0) + e(1.5) + e(0.875) + e(3.0e-12) + "  1",
      "      3" + e(0) + e(0) + e(0) + e(0) + e(0) + "  0",
  };
  EXPECT_EQ(Lines(one.begin() + t - 2, one.begin() + t + 7), table);

  const Lines two = printed([] { kela3::racecageparameters(); });
  const Lines section2 = {
      "",
      "     2. Race and Cage Parameters",
      "     ---------------------------",
      "         ......Mass Center Position..... ...Orbital ........Angular Velocity........ "
      "....Ang Position..... ......Hoop ..Time Ave",
      "             Axial     Radial    Orbital   Velocity  Amplitude      Theta        Phi      "
      "Theta        Phi    Stress*  Wear Rate",
      "               (m)        (m)      (deg)      (rpm)      (rpm)      (deg)      (deg)      "
      "(deg)      (deg)       (Pa)   (m**3/s)",
      "",
      "  ORace" + e(0) + e(0) + e(0) + e(0) + e(0) + e(0) + e(0) + e(0) + e(0) + e(0) + e(1.0e-13),
      "  IRace" + e(2.0e-5) + e(0) + e(0) + e(0) + e(0) + e(0) + e(0) + e(0) + e(0) + e(5.0e6) +
          e(0),
      "  *Positive value indicates tensile hoop stress",
  };
  ASSERT_EQ(two.size(), 6u + section2.size());
  EXPECT_EQ(Lines(two.begin() + 6, two.end()), section2);

  const Lines three = printed([] { kela3::appliedparameters(); });
  const long f = find(
      three,
      "                  ....Forces in Inertial Frame.... ...Moments in Body-Fixed Frame...");
  ASSERT_GT(f, 0);
  EXPECT_EQ(three[f + 4].substr(0, 18), "      Int ORace   ");
  const long acc = find(three,
                        "                  ....MC Acc in Inertial Frame.... ...Ang Acc in "
                        "Body-Fixed Frame...  Bulk Temp");
  EXPECT_EQ(three[acc + 3].substr(0, 18), "          ORace   ");
}

// Pocket rows by cage layout: one segment with one surface (edge marker), one segment with
// several surfaces, several segments (the rows of second surfaces without clearances); the
// report-detail option picks every n-th pocket, all of them at 0.
TEST_F(Sections, PocketRowsOfEveryCageLayout) {
  struct Case {
    int ncseg, surfaces, kprtopt;
    std::string heading1;
    std::vector<std::string> leads;  // the integer columns of each row
    std::vector<std::size_t> widths;
  } cases[] = {
      {1,
       1,
       3,
       "              RE ..............................................RE/Cage "
       "Interaction..............................................",
       {"                1 0",
        "         <?"
        "?>>  4 1",
        "                7 0"},
       {129, 129, 129}},
      {1,
       2,
       0,
       "           RE GS ..............................................RE/Cage "
       "Interaction..............................................",
       {"             1  1 0", "             1  2 0", "             2  1 0", "             2  2 1"},
       {129, 129, 129, 129}},
      {2,
       2,
       4,
       "     CS PO RE GS ...................................RE/Cage "
       "Interaction...................................",
       {"      1  1  1  1 0", "               2 0", "         5  5  1 0", "               2 0",
        "      2  1  8  1 0", "               2 0", "         5 12  1 0", "               2 0"},
       {128, 106, 128, 106, 128, 106, 128, 106}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading1);
    prepare();
    options.kprtopt = c.kprtopt;
    auto& g = brggeom;
    bearing(c.ncseg == 1 ? 7 : 14, c.ncseg);
    for (int s = 1; s <= c.ncseg; ++s) {
      g.npoc(s) = c.ncseg == 1 ? (c.surfaces == 1 ? 7 : 2) : 7;
      for (int p = 1; p <= g.npoc(s); ++p) {
        g.npocsur(p, s) = c.surfaces;
        g.ipocre(p, s) = p + 7 * (s - 1);
      }
    }
    solutions.kpoc(4, 1) = 1;
    solutions.ipoc(2, 2, 1) = 1;
    solutions.ipoc(1, 4, 1) = 1;
    const Lines lines = printed([] { kela3::racecageparameters(); });
    const long h = find(lines, c.heading1);
    ASSERT_GT(h, 0);
    ASSERT_GT(lines.size(), std::size_t(h + 5 + c.leads.size()));
    for (std::size_t r = 0; r < c.leads.size(); ++r) {
      const std::string& row = lines[h + 5 + r];
      EXPECT_EQ(row.substr(0, c.leads[r].size()), c.leads[r]) << row;
      EXPECT_EQ(row.size(), c.widths[r]) << row;
    }
    EXPECT_EQ(lines[h + 5 + c.leads.size()], "");
  }
}

// The traction-curve pass: 41 imposed slide-to-roll ratios in equal steps from zero to the
// larger of 0.15 and four times the outer ratio (when it is the larger) or twice the inner
// one. An element without load on a race has no curve there: its columns stay blank. The
// pass leaves the element's results as the dynamics left them, and the curve mode off.
TEST_F(Sections, TractionCurvesRunFromZeroSlipToTheirRange) {
  struct Case {
    double rho1, rho2, top;
  } cases[] = {
      {0.01, 0.03, 0.15}, {0.2, 0.1, 0.8}, {0.1, 0.2, 0.4}, {0.0, 0.0, 0.15}, {0.05, 0.05, 0.15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rho1) + " " + std::to_string(c.rho2));
    prepare();
    brggeom.kbrg = 2;  // point contacts on both races and no flanges: only the curves
    bearing(1, 1);
    auto& s = solutions;
    s.rollvel(1, 1) = -2.0;
    s.rollvel(2, 1) = -4.0;
    s.reracemaxslip(1, 1) = -2.0 * c.rho1;
    s.reracemaxslip(2, 1) = -4.0 * c.rho2;
    s.filmthk(2, 1) = 3.0e-7;
    s.radiusx(1, 1) = 0.8;
    s.radiusx(2, 1) = 0.6;
    const Lines lines = printed([] { kela3::heaviestelement(); });
    const Lines heading = {
        "",
        "",
        "     1b. Traction Curves for Rolling Element # 1",
        "     -------------------------------------------",
        "",
        "      Slide/Roll .....Trac Coeff...... ...Isothermal Film... ...Thermal Rec Fac... "
        "......Net Film.......",
        std::string(47, ' ') + " (m)" + std::string(40, ' ') + " (m)",
        "                 Outer Race Inner Race Outer Race Inner Race Outer Race Inner Race Outer "
        "Race Inner Race",
        "",
    };
    ASSERT_EQ(lines.size(), heading.size() + 41);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 9), heading);
    for (int p = 0; p <= 40; ++p) {
      const std::string& row = lines[9 + p];
      EXPECT_NEAR(field(row, 1, 5), c.top * p / 40.0, 5e-4 * c.top) << row;
      EXPECT_EQ(row.substr(16), std::string(88, ' '));  // neither contact carries load
    }
    EXPECT_EQ(field(lines.back(), 1, 5), std::stod(e(c.top)));
    EXPECT_EQ(revecs.ire, 1);
    EXPECT_EQ(revecs.radx(1), 0.8);
    EXPECT_EQ(revecs.radx(2), 0.6);
    EXPECT_EQ(setupd1.itracout, 0);
    // The traction routine cleared the unloaded contacts during the pass; the dynamic values
    // are back.
    EXPECT_EQ(s.rollvel(2, 1), -4.0);
    EXPECT_EQ(s.reracemaxslip(1, 1), -2.0 * c.rho1);
    EXPECT_EQ(s.filmthk(2, 1), 3.0e-7);
  }
}

// Table 1a of a ball: the points of each loaded contact in ascending normalised coordinate
// (and left so in the results, slip and traction with them), the stress x slip from the
// Hertz peak 3Q/(2 pi a b) over the elliptic profile, the pure-rolling points; an unloaded
// contact is named and has no rows.
TEST_F(Sections, BallDistributionSortsThePointsAndWeighsTheSlipByTheHertzPressure) {
  bearing(2, 1);
  auto& s = solutions;
  s.kconload(1) = 1;  // no curves
  s.conload(2, 1) = 0.1;
  s.conload(2, 2) = 0.4;
  s.conwidtha(2, 2) = 0.5;
  s.conwidthb(2, 2) = 0.08;
  const double xs[4] = {0.6, -0.9, 0.1, -0.3};
  s.npoints(2, 2) = 4;
  for (int j = 1; j <= 4; ++j) {
    s.xcoord(j, 2, 2) = xs[j - 1];
    s.conslipdis(j, 2, 2) = 0.01 * xs[j - 1];
    s.contracdis(j, 2, 2) = 0.02 * xs[j - 1];
  }
  vecmats.kns(2, 2) = 2;
  vecmats.xys(1, 2, 2) = -0.25;
  vecmats.xys(2, 2, 2) = 0.75;
  const Lines lines = printed([] { kela3::heaviestelement(); });
  const Lines heading = {
      "",
      "     1a. Slip and Traction Distribution for Ball no.  2",
      "     --------------------------------------------------",
      "",
      "      Race  Point Normalized       Slip   Traction     Stress",
      "     Index  Index Coordinate   Velocity      Coeff      *Slip",
      "                                  (m/s)              (Pa.m/s)",
      "",
      "     No contact with Outer Race",
      "",
  };
  ASSERT_EQ(lines.size(), 6u + heading.size() + 4 + 3);
  EXPECT_EQ(Lines(lines.begin() + 6, lines.begin() + 16), heading);
  const double pmax = 3.0 * 40.0 / (2.0 * M_PI * (0.5 * 2.0e-3) * (0.08 * 2.0e-3));
  const double sorted[4] = {-0.9, -0.3, 0.1, 0.6};
  for (int j = 1; j <= 4; ++j) {
    const double x = sorted[j - 1], slip = 0.01 * x * 3.0;
    const std::string lead = j == 1 ? "     Inner      1" : "                " + std::to_string(j);
    EXPECT_EQ(lines[15 + j],
              lead + e(x) + e(slip) + e(0.02 * x) + e(pmax * std::sqrt(1.0 - x * x) * slip));
    EXPECT_EQ(s.xcoord(j, 2, 2), x);
    EXPECT_EQ(s.contracdis(j, 2, 2), 0.02 * x);
  }
  EXPECT_EQ(lines[20], "     Normalized x coordinate for pure rolling point");
  EXPECT_EQ(lines[21], "                1" + e(-0.25));
  EXPECT_EQ(lines[22], "                2" + e(0.75));
}

// No curves when a race carries no load at all; the page header alone stands before the
// flange tables of a roller bearing with point contacts.
TEST_F(Sections, NoCurvesWithoutLoadOnARace) {
  brggeom.kbrg = 2;
  brggeom.kflnginds = 1;
  bearing(2, 1);
  solutions.kconload(1) = 1;
  const Lines lines = printed([] { kela3::heaviestelement(); });
  ASSERT_GT(lines.size(), 8u);
  EXPECT_EQ(lines[0], "\f");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], "     1c. Race Flange Interaction");
  EXPECT_EQ(find(lines, "     1b. Traction Curves for Rolling Element # 1"), -1);
  // No race has a flange: the wear tables alone, every element, four to a line.
  const long w = find(lines, "     1c. Roller End and Race Flange Wear Distribution");
  ASSERT_EQ(w, 11);
  EXPECT_EQ(lines[w + 8], "      1" + e(0) + e(0) + "          2" + e(0) + e(0));
}

// The thermal summary after a heat balance: the step window and seven lines in two columns;
// the interference-fit footnote is dropped when the thermal option is on.
TEST_F(Sections, ThermalSummaryAfterAHeatBalance) {
  auto& s = solutions;
  auto& o = opcond;
  options.ktherm = 1;
  s.itherstart = 41;
  s.itherend = 60;
  s.actavetime = 2.5;
  s.heatfluxrace = {{0.25, 0.5}};
  s.tolheatfluxcoolant = 3.0e-3;
  s.heatfluxcoolant = 0.75;
  s.totavepowerloss = 1.25;
  o.basetemp = 320.0;
  o.ctempin = 310.0;
  o.ctempex = 315.5;
  o.hsngt = {{321.0, 322.0}};
  o.shftt = {{323.0, 324.0}};
  const Lines lines = printed([] { kela3::appliedparameters(); });
  auto g = [](double v) { return fmt::es(v, 12, 4); };
  const Lines summary = {
      "",
      "     3b. Thermal Modeling Summary",
      "     ----------------------------",
      "",
      "     Thermal Analysis Performed at Step #   60",
      "     Heat Generation Averaged from Step #   41  to  Step #   60",
      "",
      "     Current Averaging Time                         (s) =" + g(2.5e-3) +
          "     Base Temp                      (K) =" + g(320.0),
      "     Outer Race Heat Flux (roll ele contacts)       (W) =" + g(1.75) +
          "     Coolant Inlet Temp             (K) =" + g(310.0),
      "     Inner Race Heat Flux (roll ele contacts)       (W) =" + g(3.5) +
          "     Coolant Exit Temp              (K) =" + g(315.5),
      std::string(74, ' ') + "Housing OD Temp                (K) =" + g(321.0),
      "     Relative Tolerance on Heat Flux to Coolant         =" + g(3.0e-3) +
          "     Outer Race OD/Housing ID Temp  (K) =" + g(322.0),
      "     Heat Flux to Coolant                           (W) =" + g(5.25) +
          "     Inner Race ID/Shaft OD Temp    (K) =" + g(323.0),
      "     Total Bearing Heat Generation                  (W) =" + g(8.75) +
          "     Shaft ID Temp                  (K) =" + g(324.0),
  };
  ASSERT_GT(lines.size(), summary.size());
  EXPECT_EQ(Lines(lines.end() - long(summary.size()), lines.end()), summary);
  for (const auto& l : lines) EXPECT_EQ(l.find("interference fit"), std::string::npos) << l;

  s.itherstart = 0;
  options.ktherm = 0;
  const Lines before = printed([] { kela3::appliedparameters(); });
  EXPECT_EQ(find(before, "     3b. Thermal Modeling Summary"), -1);
  EXPECT_EQ(before.back(), "     position.");
  const long ext = find(before, "      Ext IRace   " + e(0) + e(0) + e(0) + e(0) + e(0) + e(0) +
                                    "  *Positive value indicates interference fit");
  EXPECT_GT(ext, 0);
}

// Section 3 with three cage segments: one row per segment in both tables; lives and factors.
TEST_F(Sections, AppliedParametersOfThreeSegmentsAndTheLifeTables) {
  bearing(9, 3);
  auto& s = solutions;
  for (int seg = 1; seg <= 3; ++seg) {
    s.cageforce(1, seg) = 0.01 * seg;
    opcond.cagetemp(seg) = 300.0 + seg;
  }
  s.racelifelp = {};
  for (int k = 1; k <= 2; ++k) {
    s.racelifelp(k, 1) = 100.0 * k;
    s.racelifelp(k, 2) = 150.0 * k;
    s.racelifelp(k, 3) = 400.0 * k;
  }
  s.relifelpm = {{50.0, 25.0, 75.0}};
  s.brglifelp = {{40.0, 60.0, 20.0}};
  s.qcapacity = {{0.5, 0.25, 0.0, 0.0}};
  const Lines lines = printed([] { kela3::appliedparameters(); });
  for (int seg = 1; seg <= 3; ++seg) {
    EXPECT_GT(
        find(lines, "          CS# " + std::to_string(seg) + "   " + e(seg * 1.0) + e(0) + e(0) +
                        e(0) + e(0) + e(0) + "   Cage HTC   " + fmt::a(units.uhtc1, 8) +
                        fmt::a(units.uhtc2, 10) + fmt::es(0.0, 12, 3)),
        0);
    EXPECT_GT(find(lines, "          CS# " + std::to_string(seg) + "   " + e(0) + e(0) + e(0) +
                              e(0) + e(0) + e(0) + e(300.0 + seg)),
              0);
  }
  const long basic = find(lines, "     Basic Life (Hours) with Various Life Models");
  ASSERT_GT(basic, 0);
  EXPECT_EQ(lines[basic + 1], "             Model Outer Race Inner Race  Roll Elem    Bearing");
  EXPECT_EQ(lines[basic + 3], "       Original LP" + e(0) + e(0) + std::string(11, ' ') + e(0));
  EXPECT_EQ(lines[basic + 4], "        Current LP" + e(100) + e(200) + e(50) + e(40));
  const long mod = find(lines, "     Modified Life with Various Life Models");
  EXPECT_EQ(lines[mod + 5], "        Current LP" + e(150) + e(300) + e(25) + e(60) + e(400) +
                                e(800) + e(75) + e(20));
  const long fac = find(lines, "     Life Modification Factors with Various Life Models");
  EXPECT_EQ(lines[fac + 1],
            "                   .....Tallian Life Modification Factors..... ......STLE Life "
            "Modification Factors.......");
  EXPECT_EQ(lines[fac + 5], "        Current LP" + e(1.5) + e(1.5) + e(0.5) + e(1.5) + e(4) + e(4) +
                                e(1.5) + e(0.5));
  const long cap = find(lines, "       Original LP" + std::string(44, ' ') + e(50) + e(25));
  EXPECT_GT(cap, 0);
}

}  // namespace
