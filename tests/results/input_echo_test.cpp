// The input echo at the head of the report, read from the samples of every bearing type in
// both unit systems: section order, title block, bearing geometry, flanges, cage, critical
// films, fatigue-life constants and operating conditions, compared line by line. Expected
// lines are written from the layout items (blanks, texts, fields) and the input values;
// derived geometry comes from closed forms computed here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "input/input_reader.h"
#include "input/input_support.h"
#include "lubrication/lubrication.h"
#include "state/tracprop.h"
#include "support/fixture.h"

namespace {

using Lines = std::vector<std::string>;

std::string b(int n) { return std::string(std::size_t(n), ' '); }

// Scientific w.d as the report writes it (exponents of two digits here).
std::string es(double v, int w = 12, int d = 5) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*E", w, d, v);
  return buf;
}

// A geometry value group: blanks, label, unit label and a value in scientific 12.5.
std::string grp(int blanks, const std::string& label, const std::string& unit, double v) {
  return b(blanks) + label + unit + es(v);
}

const double kPi = 3.141592653589793;
double deg(double rad) { return rad * 180.0 / kPi; }
double rad(double deg) { return deg * kPi / 180.0; }

// Replaces every occurrence of `from` by `to` (labels of equal length).
std::string swap_units(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
  return s;
}

class InputEcho : public kt::DirTest {
 protected:
  // Runs the input reader on a sample ("example": ball-curve.txt); kunit 1 or 2 replaces the unit
  // code of the sample, 0 keeps it. Returns the report.
  Lines echo(const std::string& name, int kunit = 0, Lines* edit = nullptr) {
    Lines in = name == "example" ? kti::sample("ball-curve") : kti::sample(name);
    if (edit) in = *edit;
    if (kunit != 0) {
      std::string& l = in[kti::find(in, "REC3.2")];
      l = "REC3.2    " + std::to_string(kunit) + l.substr(11);
    }
    EXPECT_EQ(kti::run(in), 0) << name;
    return kti::print();
  }
  // Index of the first line equal to `line` (or starting with it when `prefix`).
  static std::size_t at(const Lines& p, const std::string& line, bool prefix = false) {
    for (std::size_t k = 0; k < p.size(); ++k)
      if (prefix ? p[k].rfind(line, 0) == 0 : p[k] == line) return k;
    ADD_FAILURE() << "no line \"" << line << "\"";
    return p.size();
  }
  static bool has(const Lines& p, const std::string& line, bool prefix = false) {
    for (const auto& l : p)
      if (prefix ? l.rfind(line, 0) == 0 : l == line) return true;
    return false;
  }
  // Compares the lines from index k on with the expected lines.
  static void expect_lines(const Lines& p, std::size_t k, const Lines& expected) {
    for (std::size_t n = 0; n < expected.size(); ++n) {
      ASSERT_LT(k + n, p.size());
      EXPECT_EQ(p[k + n], expected[n]) << "line " << n;
    }
  }
};

TEST_F(InputEcho, ExampleReportOpensWithTheWholeEchoSectionsInOrder) {
  const Lines p = echo("example");
  const std::vector<std::string> order = {
      "   Listing of input data records",
      b(50) + "KELTO",
      "     BEARING GEOMETRY",
      "     CAGE OD     (m)",
      "     MATERIAL PROPERTIES",
      "     INERTIAL PARAMETERS",
      "     LUBRICATION PARAMETERS",
      "     FATIGUE LIFE MODELING PARAMETERS",
      "     INITIAL OPERATING CONDITIONS",
      "     SCALE FACTORS AND OUTPUT CONTROLS",
  };
  std::size_t last = 0;
  for (const auto& h : order) {
    const std::size_t k = at(p, h, true);
    EXPECT_GT(k, last) << h;
    last = k;
  }
  // Materials, lubrication and operating conditions start new pages.
  for (const char* h : {"     MATERIAL PROPERTIES", "     LUBRICATION PARAMETERS",
                        "     INITIAL OPERATING CONDITIONS"})
    EXPECT_EQ(p[at(p, h, true) - 1], "\f") << h;
  // The example has no flanges, variations, churning, cage films, lubricant or thermal model.
  for (const char* h :
       {"                      FLANGE CLS", "     VARIATIONS IN", "     CHURNING PARAMETERS",
        "    CAGE HYDRODYNAMICS OPTIONS:", "     RE/RACE ELASTOHYDRODYNAMIC",
        "     THERMAL ANALYSIS INPUTS", "     ROLL ELE HTC", "     GS ANGLe1", "     SEG #",
        "     GUIDE  GUIDE   ........"})
    EXPECT_FALSE(has(p, h, true)) << h;
  // One block of references: the life models'.
  int refs = 0;
  for (const auto& l : p) refs += l == "     References";
  EXPECT_EQ(refs, 1);
}

TEST_F(InputEcho, TitleBlockNamesTypeModeAndRunIdentification) {
  const Lines p = echo("example");
  const std::size_t k = at(p, b(50) + "KELTO");
  EXPECT_EQ(p[k - 1], "\f");
  const std::string stars = b(5) + std::string(126, '*');
  expect_lines(
      p, k,
      {
          b(50) + "KELTO",
          b(50) + "=====",
          b(44) + "A Real Time Simulation of Rolling Bearing Performance",
          b(58) + "Version (KELTO 9.00)",
          "",
          "",
          "",
          stars,
          b(5) + "*" + b(124) + "*",
          b(5) + "* " + b(4) + "Bearing Type = BALL" + b(20) + b(7) + "Program Mode = " + " 0" +
              b(7) + "Run Id = " + "Deep-groove ball bearing 6205, SI" + b(3) + b(4) + "*",
          stars,
          "",
          "",
          "     BEARING GEOMETRY",
          "     ----------------",
      });
  EXPECT_EQ(p[k + 9].size(), 131u);
}

TEST_F(InputEcho, TitleBlockOfAQuasiStaticRunInInchUnits) {
  Lines in = kti::sample("sphtapered");
  kti::set(in, "REC1", "REC1      -1  0  0  0  0  0  1  1  0  1  0  5  1  5");
  const Lines p = echo("sphtapered", 0, &in);
  EXPECT_EQ(p[at(p, b(50) + "KELTO") + 9],
            b(5) + "* " + b(4) + "Bearing Type = SPHERICAL TAPERED ROLLER" + b(7) +
                "Program Mode = -1" + b(7) + "Run Id = Spherical tapered roller bearing, in" +
                b(4) + "*");  // cut to 36
  // A quasi-static run has no gravity line.
  EXPECT_FALSE(has(p, "     GRAVITY VECTOR", true));
}

// The geometry block of each bearing type, as read from its sample, in the sample's unit
// system and in the other one (the same numbers with the other length label).
struct GeometryCase {
  const char* sample;
  int kunit;    // unit system of the sample
  Lines lines;  // in the sample's unit system
};

std::vector<GeometryCase> geometry_cases() {
  const std::string m = " (m)", A = " (deg)";
  std::vector<GeometryCase> cases;
  {
    // 9 balls of 7.938 mm on 38.5 mm, conformities 0.52, 15 um diametral play: the free
    // contact angle and end play of two grooves whose centres lie (f1 + f2 - 1) D apart.
    const double D = 7.938e-3, dp = 38.5e-3, pd = 15e-6, a = 0.04 * D;
    const double c = (a - pd / 2) / a, s = std::sqrt(1 - c * c);
    cases.push_back(
        {"ball",
         1,
         {
             "     NO OF BALLS      9" + b(14) + "OUTER CUR FAC  " + es(0.52) + b(5) +
                 "OUTER RACE" + b(22) + "INNER RACE",
             grp(5, "BALL DIA   ", m, D) + grp(5, "INNER CUR FAC  ", "", 0.52) +
                 grp(5, "SHRINK FIT ", m, 0) + grp(5, "SHRINK FIT ", m, 0),
             grp(5, "PITCH DIA  ", m, dp) + grp(5, "BEARING OD ", m, 0.052) +
                 grp(5, "WIDTH      ", m, 0.015) + grp(5, "WIDTH      ", m, 0.015),
             grp(5, "CON ANGLE", A, deg(std::atan(s / c))) + grp(5, "HOUSING OD ", m, 0.08) +
                 grp(5, "SHLDR DIA  ", m, 0.045) + grp(5, "SHLDR DIA  ", m, 0.032),
             grp(5, "DIA PLAY   ", m, pd) + grp(5, "SHAFT OD   ", m, 0.025) +
                 grp(5, "SHIM THKNS ", m, 0) + grp(5, "SHIM THKNS ", m, 0),
             grp(5, "END PLAY   ", m, 2 * a * s) + grp(5, "SHAFT ID   ", m, 0) +
                 grp(5, "SHIM ANG ", A, 0) + grp(5, "SHIM ANG ", A, 0),
             grp(5, "OUTER RMS  ", m, 1e-7) + grp(5, "INNER RMS  ", m, 1e-7) +
                 grp(5, "GROOVE RAD ", m, (dp + D + pd / 2) / 2) +
                 grp(5, "GROOVE RAD ", m, (dp - D - pd / 2) / 2),
         }});
  }
  {
    // Groove bottoms of a cylindrical bearing half the play off the rollers. The central
    // zone of a straight raceway is its land: the LEN2 inputs (4 mm) give way to LEN1.
    const double D = 10e-3, dp = 46.5e-3, pd = 20e-6;
    cases.push_back({"cylindrical",
                     1,
                     {
                         "     NO OF ROLLERS   14" + grp(14, "PITCH DIA  ", m, dp) +
                             grp(5, "OUTER FIT  ", m, 0) + grp(5, "SHAFT OD   ", m, 0.03),
                         grp(5, "ROLLER DIA ", m, D) + grp(5, "CROWN RAD  ", m, 1e10) +
                             grp(5, "INNER FIT  ", m, 0) + grp(5, "SHAFT ID   ", m, 0),
                         grp(5, "ROLLER LEN ", m, 10e-3) + grp(5, "COR RAD  I ", m, 0.5e-3) +
                             grp(5, "DIA PLAY   ", m, pd) + grp(5, "BEARING OD ", m, 0.062),
                         grp(5, "CEN LAND   ", m, 10e-3) + grp(5, "COR RAD II ", m, 0.5e-3) +
                             grp(37, "HOUSING OD ", m, 0.09),
                         grp(5, "OUTER LEN1 ", m, 4.5e-3) + grp(5, "INNER LEN1 ", m, 4.5e-3) +
                             grp(5, "OUTER CRN  ", m, 1e10) + grp(5, "OUTER WIDTH", m, 0.016),
                         grp(5, "OUTER LEN2 ", m, 4.5e-3) + grp(5, "INNER LEN2 ", m, 4.5e-3) +
                             grp(5, "INNER CRN  ", m, 1e10) + grp(5, "INNER WIDTH", m, 0.016),
                         grp(5, "OUTER RMS  ", m, 1e-7) + grp(5, "INNER RMS  ", m, 1e-7) +
                             grp(5, "OUTER RAD  ", m, (dp + D + pd / 2) / 2) +
                             grp(5, "INNER RAD  ", m, (dp - D - pd / 2) / 2),
                     }});
  }
  {
    // Spherical rollers (crown 37.8 mm) in an outer sphere of radius 2 Rc f: the pitch
    // diameter, the end play and the no-load contact angle of a 30 um diametral play at 10
    // degrees, a quarter of it at each raceway along the contact line.
    const double D = 11e-3, rc = 37.8e-3, pd = 30e-6, al = rad(10.0), ro = 2 * rc * 0.51;
    const double c0 = std::cos(al) * (1 - pd / (4 * ro)), s0 = std::sqrt(1 - c0 * c0);
    cases.push_back(
        {"spherical",
         1,
         {
             "     NO OF ROLLERS   16" + b(14) + "OUTER CUR FAC  " + es(0.51) +
                 grp(5, "COR RAD  I ", m, 0.5e-3) + grp(5, "SHAFT OD   ", m, 0.04),
             grp(5, "ROLLER DIA ", m, D) + grp(5, "INNER CUR FAC  ", "", 0.51) +
                 grp(5, "COR RAD II ", m, 0.5e-3) + grp(5, "SHAFT ID   ", m, 0),
             grp(5, "ROLLER LEN ", m, 10e-3) + grp(5, "CON ANGLE", A, 10.0) +
                 grp(5, "OUTER FIT  ", m, 0) + grp(5, "BEARING OD ", m, 0.09),
             grp(5, "CROWN RAD  ", m, rc) + grp(5, "DIA PLAY   ", m, pd) +
                 grp(5, "INNER FIT  ", m, 0) + grp(5, "HOUSING OD ", m, 0.12),
             grp(5, "PITCH DIA  ", m, std::cos(al) * (2 * ro - D - pd / 2)) +
                 grp(5, "END PLAY   ", m, pd / 2 * std::sin(al) + 2 * (s0 - std::sin(al)) * ro) +
                 grp(5, "WIDTH  I   ", m, 0.023) + grp(5, "WIDTH II   ", m, 0.023),
             grp(5, "OUTER RMS  ", m, 1e-7) + grp(5, "INNER RMS  ", m, 1e-7) +
                 grp(5, "NO LD ANG", A, deg(std::atan(s0 / c0))),
         }});
  }
  {
    // Raceway cones of 14 and 10 degrees with a common apex on the axis: pitch diameter and
    // raceway radii at the roller middle from the half difference of the cone angles.
    const double D = 7.5e-3, s1 = std::sin(rad(2.0)), c1 = std::cos(rad(2.0));
    cases.push_back({"tapered",
                     1,
                     {
                         "     NO OF ROLLERS   17" + grp(14, "OUTER ANG", A, 14.0) +
                             grp(5, "COR RAD  I ", m, 0.5e-3) + grp(5, "SHAFT OD   ", m, 0.03),
                         grp(5, "ROLLER DIA ", m, D) + grp(5, "INNER ANG", A, 10.0) +
                             grp(5, "COR RAD II ", m, 0.5e-3) + grp(5, "SHAFT ID   ", m, 0),
                         grp(5, "ROLLER LEN ", m, 12e-3) + grp(5, "END RAD  I ", m, 20e-3) +
                             grp(5, "OUTER FIT  ", m, 0) + grp(5, "BEARING OD ", m, 0.062),
                         grp(5, "CEN LAND   ", m, 12e-3) + grp(5, "END RAD II ", m, 1e10) +
                             grp(5, "INNER FIT  ", m, 0) + grp(5, "HOUSING OD ", m, 0.09),
                         grp(5, "CROWN RAD  ", m, 1e10) + grp(5, "OUTER LEN1 ", m, 5.5e-3) +
                             grp(5, "INNER LEN1 ", m, 5.5e-3) + grp(5, "OUTER WIDTH", m, 0.016),
                         grp(5, "OUTER CRN  ", m, 1e10) + grp(5, "OUTER LEN2 ", m, 5.5e-3) +
                             grp(5, "INNER LEN2 ", m, 5.5e-3) + grp(5, "INNER WIDTH", m, 0.016),
                         grp(5, "INNER CRN  ", m, 1e10) +
                             grp(5, "PITCH DIA  ", m, D * std::sin(rad(12.0)) / (s1 * c1)) +
                             grp(5, "OUTER RAD  ", m, std::sin(rad(14.0)) * D / (2 * s1)) +
                             grp(5, "INNER RAD  ", m, std::sin(rad(10.0)) * D / (2 * s1)),
                         grp(5, "OUTER RMS  ", m, 1e-7) + grp(5, "INNER RMS  ", m, 1e-7),
                     }});
  }
  {
    const std::string in = "(in)";
    cases.push_back({"sphtapered",
                     2,
                     {
                         "     NO OF ROLLERS   15" + b(14) + "OUTER CUR FAC  " + es(0.51) +
                             grp(5, "COR RAD  I ", in, 0) + grp(5, "SHAFT OD   ", in, 1.5),
                         grp(5, "ROLLER DIA ", in, 0.45) + grp(5, "INNER CUR FAC  ", "", 0.51) +
                             grp(5, "COR RAD II ", in, 0) + grp(5, "SHAFT ID   ", in, 0),
                         grp(5, "ROLLER LEN ", in, 0.6) + grp(5, "END RAD  I ", in, 1e10) +
                             grp(5, "OUTER FIT  ", in, 0) + grp(5, "BEARING OD ", in, 4.0),
                         grp(5, "CROWN RAD  ", in, 2.5) + grp(5, "END RAD II ", in, 1e10) +
                             grp(5, "INNER FIT  ", in, 0) + grp(5, "HOUSING OD ", in, 5.0),
                         grp(5, "OUT CONE ", A, 12.0) + grp(5, "IN CONE  ", A, 8.0) +
                             grp(37, "WIDTH  I   ", in, 1.0),
                         grp(5, "OUTER RMS  ", in, 4e-6) + grp(5, "INNER RMS  ", in, 4e-6) +
                             grp(35, "WIDTH II   ", in, 1.0),
                     }});
  }
  return cases;
}

TEST_F(InputEcho, BearingGeometryOfEveryTypeInBothUnitSystems) {
  for (const GeometryCase& c : geometry_cases()) {
    for (int kunit : {1, 2}) {
      SCOPED_TRACE(std::string(c.sample) + (kunit == 1 ? " SI" : " inch-pound"));
      reset_state();
      const Lines p = echo(c.sample, kunit);
      const std::size_t k = at(p, "     BEARING GEOMETRY");
      EXPECT_EQ(p[k + 2], "");
      Lines expected = c.lines;
      if (kunit != c.kunit)
        for (auto& l : expected)
          l = kunit == 1 ? swap_units(l, "(in)", " (m)") : swap_units(l, " (m)", "(in)");
      expect_lines(p, k + 3, expected);
      // The block ends after its last line: the cage block or the material page follows.
      const std::string next = p[k + 3 + expected.size()];
      EXPECT_TRUE(next == "" || next == "\f") << next;
    }
  }
}

TEST_F(InputEcho, FlangeTableHasOneRowPerRaceWithFlanges) {
  const std::string head = b(22) + "FLANGE CLS" + b(6) + "FLANGE HT I" + b(3) + "FLANGE HT II" +
                           b(8) + "LAYBACK I" + b(5) + "LAYBACK II";
  const std::string units = b(28) + " (m)" + b(13) + " (m)" + b(11) + " (m)" + b(11) + " (deg)" +
                            b(9) + " (deg)";
  {
    // Both flanges on the outer race: layback 0.5 deg, height 2 mm, clearance 10 um.
    const Lines p = echo("cylindrical");
    const std::size_t k = at(p, head);
    EXPECT_EQ(p[k - 1], "");
    EXPECT_EQ(p[k - 2], "");
    expect_lines(p, k + 1,
                 {units,
                  b(5) + "Outer Race" + b(5) + es(10e-6) + b(5) + es(2e-3) + b(3) + es(2e-3) +
                      b(5) + es(0.5) + b(3) + es(0.5),
                  "", ""});
  }
  {
    reset_state();
    const Lines p = echo("tapered");
    expect_lines(p, at(p, head) + 1,
                 {units,
                  b(5) + "Inner Race" + b(5) + es(10e-6) + b(5) + es(2e-3) + b(3) + es(2e-3) +
                      b(5) + es(7.0) + b(3) + es(7.0),
                  ""});
  }
  {
    // Flange indicators on a ball bearing are cleared by the set-up: no table.
    reset_state();
    Lines in = kti::sample("ball");
    kti::set(in, "REC3.2", "REC3.2    1  1  9  1  0  0  0  0  1  1  1  1");
    const Lines p = echo("ball", 0, &in);
    EXPECT_FALSE(has(p, head));
    EXPECT_FALSE(has(p, "    RE/FLANGE ", true));
  }
}

TEST_F(InputEcho, CageBlockAndGuideLandTableOfTheExample) {
  const Lines p = echo("example");
  const std::string m = " (m)";
  const std::size_t k = at(p, "     CAGE OD", true);
  EXPECT_EQ(p[k - 1], "");
  EXPECT_EQ(p[k - 2], "");
  expect_lines(p, k,
               {
                   grp(5, "CAGE OD    ", m, 44e-3) + grp(5, "CAGE WIDTH ", m, 10e-3) +
                       grp(5, "POC CLS  I ", m, 0.2e-3) + grp(5, "OUTER CLS  ", m, 0.5e-3),
                   grp(5, "CAGE ID    ", m, 33e-3) + grp(5, "SEG CUT  ", " (deg)", 0) +
                       grp(5, "POC CLS II ", m, 0.2e-3) + grp(5, "INNER CLS  ", m, 0.5e-3),
                   b(5) + "CAGE CONE" + " (deg)" + es(0) + b(5) + "POCKET SHAPE" + "     0" +
                       b(14) + "NO OF C/R LANDS" + "  1" + b(14) + "NO OF CAGE SEGS " + " 1",
                   "",
                   b(5) + "GUIDE" + b(2) + "GUIDE" + b(5) + "GUIDE LAND" + b(5) + "GUIDE LAND" +
                       b(5) + "GUIDE LAND" + b(5) + "GUIDE LAND",
                   b(6) + "LAND" + b(3) + "TYPE" + b(12) + "DIA" + b(12) + "CLS" + b(10) + "WIDTH" +
                       b(7) + "POSITION",
                   b(17) + b(11) + m + b(11) + m + b(11) + m + b(11) + m,
                   b(5) + "    1" + b(2) + "    1" + es(44.5e-3, 15) + es(0.4e-3, 15) +
                       es(4e-3, 15) + es(0, 15),
                   "\f",
               });
}

TEST_F(InputEcho, RollerCageWithThreeGuideSurfacePairs) {
  // Surfaces 1, 3 and 5 are read (POCGS1 to POCGS3); 2, 4 and 6 are their mirror images.
  const Lines p = echo("tapered");
  const std::string m = " (m)", A = " (deg)";
  const std::size_t k = at(p, "     GS ANGLe1", true);
  EXPECT_EQ(p[k], grp(5, "GS ANGLe1", A, 0) + grp(5, "GS ANGLE2", A, 0) +
                      grp(5, "GS ANGLE3", A, 0) + grp(5, "GS WIDTH   ", m, 10e-3));
  EXPECT_EQ(p[k + 2], b(20) + es(25.0) + b(20) + es(0) + b(20) + es(0) + b(20) + es(8e-3));
  EXPECT_EQ(p[k + 3], b(20) + es(-25.0) + b(20) + es(0) + b(20) + es(0) + b(20) + es(8e-3));
  EXPECT_EQ(p[k + 6], grp(5, "GS CENTER1 ", m, 0) + grp(5, "GS CENTER2 ", m, 3.85e-3) +
                          grp(5, "GS CENTER3 ", m, 0) + grp(5, "GS LENGTH  ", m, 5e-3));
  EXPECT_EQ(p[k + 8],
            b(20) + es(0) + b(20) + es(3.498e-3) + b(20) + es(0.490e-3) + b(20) + es(1e-3));
  EXPECT_EQ(p[k + 11],
            b(20) + es(0) + b(20) + es(-3.498e-3) + b(20) + es(-2.773e-3) + b(20) + es(1e-3));
  // Five continuation lines under each labelled line, then the end of the cage block.
  EXPECT_EQ(p[k + 12], "\f");
}

TEST_F(InputEcho, CriticalFilmsAreEchoedInTheInputLengthUnit) {
  // Film limits of 0.1 um (races), 1 um (pocket, flange): the echo runs before the scaling
  // that makes the interface films dimensionless, so it prints them as read.
  const Lines p = echo("tapered");
  const std::string curve0 = es(0, 13) + es(50.0, 13) + es(0, 13) + es(1e-3, 13);
  const std::string flat = es(0.1, 13) + es(0, 13) + es(0, 13) + es(0, 13);
  EXPECT_TRUE(has(p, b(4) + "OUTER RACE" + b(2) + es(1e-7, 11, 4) + curve0));
  EXPECT_TRUE(has(p, b(4) + "INNER RACE" + b(2) + es(1e-7, 11, 4) + curve0));
  const std::size_t cage = at(p, b(4) + "RE/CAGE   HYPOTHETICAL MODEL TYPE: 0");
  EXPECT_EQ(p[cage + 4], b(14) + b(2) + es(1e-6, 11, 4) + flat);
  const std::size_t flange = at(p, b(4) + "RE/FLANGE HYPOTHETICAL MODEL TYPE: 0");
  EXPECT_EQ(p[flange + 4], b(14) + b(2) + es(1e-6, 11, 4) + flat);
  EXPECT_EQ(tracprop.recagefilm, 1e-6);
}

TEST_F(InputEcho, InitialOperatingConditionsOfTheExample) {
  const Lines p = echo("example");
  const std::size_t k = at(p, "     INITIAL OPERATING CONDITIONS", true);
  const std::string K = " (K)";
  auto v = [](double x) { return es(x, 13); };
  expect_lines(p, k,
               {
                   b(5) + "INITIAL OPERATING CONDITIONS" + b(57) +
                       "Deep-groove ball bearing 6205, SI" + b(3),
                   b(5) + std::string(28, '-'),
                   "",
                   b(103) + "OUTER RACE" + b(3) + "INNER RACE",
                   "",
                   b(5) + "ROOM TEMPERATURE" + b(15) + K + v(293.15) + b(17) +
                       "INITIAL ANGULAR VELOCITY" + " (rpm)" + v(0) + v(10000),
                   b(5) + "HOUSING TEMPERATURE" + b(12) + K + v(323.15) + b(17) + "TEMPERATURE" +
                       b(15) + K + v(323.15) + v(323.15),
                   b(5) + "SHAFT TEMPERATURE" + b(14) + K + v(323.15) + b(17) + "MISALIGNMENT-Y" +
                       b(10) + " (rad)" + v(0) + v(0),
                   b(5) + "ROLLING ELEMENT TEMPERATURE" + b(4) + K + v(323.15) + b(17) +
                       "MISALIGNMENT-Z" + b(10) + " (rad)" + v(0) + v(0),
                   b(5) + "CAGE TEMPERATURE" + b(15) + K + v(323.15),
                   b(5) + "QUASI-STATIC CONSTRAINTS" + b(12) + " 0 0 0 1 1" + b(19) +
                       "TRANSLATIONAL CONSTRAINTS" + b(6) + "   1   1   1" + b(1) + "   0   1   0",
                   b(5) + "CONSTRAINING LOAD FRACTION" + b(10) + es(0) + b(17) +
                       "ROTATIONAL CONSTRAINTS" + b(9) + "   1   1   1" + b(1) + "   1   1   1",
                   b(5) + "INITIAL ANGULAR VELOCITY CODE" + b(7) + " 1" + b(27) +
                       "ROLLING ELEMENT EQ CODE" + b(9) + "  0",
                   b(5) + "ANG VELOCITY VECTOR ORIENT    (deg)" + v(180.0),
                   "",
                   "",
                   b(47) + "X-COMP" + b(7) + "Y-COMP" + b(7) + "Z-COMP",
                   "",
                   b(5) + "APPLIED LOAD VECTOR" + b(10) + "   (N)" + v(500) + v(0) + v(1000),
                   b(5) + "RELATIVE DISPLACEMENT VECTOR" + b(3) + " (m)" + v(0) + v(0) + v(0),
                   b(5) + "APPLIED MOMENT VECTOR" + b(6) + "   (N.m)" + b(13) + v(0) + v(0),
                   b(5) + "GRAVITY VECTOR" + b(11) + "  (m/s**2)" + v(0) + v(-9.80665) + v(0),
                   b(5) + "CAGE GEOM CEN POSITION" + b(9) + " (m)" + v(0) + v(0) + v(0),
                   b(5) + "CAGE ANGULAR POSITION" + b(8) + " (deg)" + v(0) + v(0) + v(0),
                   b(5) + "CAGE WHIRL TO ANG VEL RATIO        " + v(0),
                   b(5) + "CAGE ANG VEL TO EPICYCLIC VEL RATIO" + v(1.0),
               });
}

TEST_F(InputEcho, EverySampleReportOpensWithItsEchoInBothUnitSystems) {
  for (const char* name : {"ball", "cylindrical", "spherical", "tapered", "sphtapered"}) {
    for (int kunit : {1, 2}) {
      SCOPED_TRACE(std::string(name) + (kunit == 1 ? " SI" : " inch-pound"));
      reset_state();
      const Lines p = echo(name, kunit);
      std::size_t last = 0;
      for (const char* h :
           {"   Listing of input data records",
            "                                                  KELTO", "     BEARING GEOMETRY",
            "     MATERIAL PROPERTIES", "     INERTIAL PARAMETERS", "     LUBRICATION PARAMETERS",
            "     FATIGUE LIFE MODELING PARAMETERS", "     INITIAL OPERATING CONDITIONS",
            "     SCALE FACTORS AND OUTPUT CONTROLS"}) {
        const std::size_t k = at(p, h, true);
        EXPECT_GT(k, last) << h;
        last = k;
      }
      const std::string len = kunit == 1 ? " (m)" : "(in)";
      EXPECT_TRUE(has(p, "     RELATIVE DISPLACEMENT VECTOR   " + len, true));
      EXPECT_TRUE(
          has(p, "     DENSITY" + b(17) + (kunit == 1 ? "   (kg/m**3)" : " (lbm/in**3)"), true));
      // The baseline steel's modulus, 201.33 GPa, in the input's pressure unit (psi = 6894.757 Pa).
      const std::string modulus = kunit == 1 ? es(2.0133e11, 11, 4) + "  (Pa)"
                                             : es(2.0133e11 / 6894.757, 11, 4) + " (psi)";
      EXPECT_TRUE(
          has(p, "     Reliability Factor    =  1.0000    Base Elastic Modulus =" + modulus));
      // Only the sample with a lubricant model has its block and references.
      const bool lubricant = std::string(name) == "tapered";
      EXPECT_EQ(has(p, "     RE/RACE ELASTOHYDRODYNAMIC MODEL CODE:  9"), lubricant);
      EXPECT_EQ(has(p, "     1. Hamrock, B.J. and Dowson, D.", true), lubricant);
    }
  }
}

TEST_F(InputEcho, OperatingConditionsInInchPoundUnits) {
  const Lines p = echo("sphtapered");
  const std::string R = " (R)";
  auto v = [](double x) { return es(x, 13); };
  const std::size_t k = at(p, "     ROOM TEMPERATURE", true);
  expect_lines(p, k,
               {
                   b(5) + "ROOM TEMPERATURE" + b(15) + R + v(527.67) + b(17) +
                       "INITIAL ANGULAR VELOCITY" + " (rpm)" + v(0) + v(2000),
                   b(5) + "HOUSING TEMPERATURE" + b(12) + R + v(563.67) + b(17) + "TEMPERATURE" +
                       b(15) + R + v(563.67) + v(563.67),
               });
  EXPECT_EQ(p[at(p, "     CONSTRAINING LOAD FRACTION", true)].substr(0, 53),
            b(5) + "CONSTRAINING LOAD FRACTION" + b(10) + es(2.0));
  expect_lines(p, at(p, "     APPLIED LOAD VECTOR", true),
               {
                   b(5) + "APPLIED LOAD VECTOR" + b(10) + " (lbf)" + v(200) + v(0) + v(800),
                   b(5) + "RELATIVE DISPLACEMENT VECTOR" + b(3) + "(in)" + v(0) + v(0) + v(0),
                   b(5) + "APPLIED MOMENT VECTOR" + b(6) + "(lbf.in)" + b(13) + v(0) + v(0),
                   b(5) + "GRAVITY VECTOR" + b(11) + " (in/s**2)" + v(0) + v(-386.088) + v(0),
                   b(5) + "CAGE GEOM CEN POSITION" + b(9) + "(in)" + v(0) + v(0) + v(0),
               });
}

TEST_F(InputEcho, UserLubricantEchoedWithItsInputProperties) {
  // Lubricant code 9 at the element temperature 313.15 K, which is its reference
  // temperature: the current viscosity is the reference viscosity 0.06 Pa s.
  const Lines p = echo("tapered");
  const std::size_t k = at(p, "     RE/RACE ELASTOHYDRODYNAMIC MODEL CODE:  9");
  expect_lines(
      p, k + 2,
      {
          b(5) + "Lubricant Name" + b(13) + "Mineral oil ISO VG 68, user-defined properties" + b(4),
          b(5) + "Current Temperature       " + es(313.15) + " (K) ",
          b(5) + "Density                   " + es(870.0) + " (kg/m**3)   ",
          b(5) + "Specific Heat             " + es(1900.0) + " (J/kg/K)      ",
          b(5) + "Thermal Conductivity      " + es(0.13) + " (W/m/K)         ",
      });
  EXPECT_EQ(p[k + 10].substr(0, 52), b(5) + "Current Viscosity         " + es(0.06) + " (Pa.s)  ");
  EXPECT_EQ(p[k + 10].substr(60), "Eff Pres-Viscosity Coeff  " + es(2e-8) + " (1/Pa)  ");
}

TEST_F(InputEcho, ChurningMediumOfTheFluidDatabaseEchoesItsInputs) {
  // RP-1 at 300 K and 50 kPa gauge, density and viscosity ratios 2 and 3.
  Lines in = kti::sample("ball");
  kti::set(in, "REC3.3", "REC3.3    0  0  0  1  1  1  0  8  100  100  100  111  111  0");
  kti::insert_after(in, "CAGERACE", "CHURN     2.0  3.0  5.0E4  300.0");
  const Lines p = echo("ball", 0, &in);
  const std::size_t k = at(p, "     CHURNING PARAMETERS");
  EXPECT_EQ(p[k - 1], "");
  EXPECT_EQ(p[k + 3], b(5) + "Churning Media      " + b(17) + "Rocket Prop RP1" + b(8) +
                          "Media Temperature   " + b(16) + " (K)" + es(300.0));
  EXPECT_EQ(p[k + 4].substr(p[k + 4].size() - 12), es(2.0));
  EXPECT_EQ(p[k + 5].substr(p[k + 5].size() - 12), es(3.0));
  EXPECT_EQ(p[k + 6].substr(0, 57), b(5) + "MEDIA PRESSURE      " + b(14) + "  (Pa)" + es(5e4));
  EXPECT_EQ(p[k + 7].substr(0, 39), b(5) + "SATURATION PRESSURE (LOWER LIMIT) ");
}

// Churning medium and coolant from two fluids of the database: each echo line names its own
// medium, and the churning medium keeps its own saturation point (RP-1 boils far above 300 K at
// 50 kPa gauge; the water coolant at 1 bar gauge would report about 394 K).
TEST_F(InputEcho, ChurningMediumAndCoolantOfTwoDatabaseFluidsKeepTheirOwnNames) {
  Lines in = kti::sample("ball");
  kti::set(in, "REC1", "REC1 0 0 0 0 0 0 5 1 0 1 1 10 1 5");
  kti::insert_after(in, "VARIATION", "REC2.4 14 0 0 0 0");
  kti::set(in, "REC3.3", "REC3.3    0  0  0  1  1  1  0  8  100  100  100  111  111  0");
  kti::insert_after(in, "CAGERACE", "CHURN     2.0  3.0  5.0E4  300.0");
  kti::insert_after(in, "CAGE1", "THERMAL 323.0 1.0E-6 1.0E5 0.0 0.0 0.1 0.2");
  const Lines p = echo("ball", 0, &in);
  const std::size_t k = at(p, "     CHURNING PARAMETERS");
  EXPECT_EQ(p[k + 3].substr(0, 57), b(5) + "Churning Media      " + b(17) + "Rocket Prop RP1");
  const std::string sat = p[k + 6].substr(p[k + 6].size() - 12);
  double rp1 = 0.0, water = 0.0, den, vis, cp, kk;
  kelf3(8, 300.0, 5.0e4, den, vis, cp, kk, rp1);
  kelf3(14, 323.0, 1.0e5, den, vis, cp, kk, water);
  EXPECT_GT(std::fabs(rp1 - water), 1.0);
  EXPECT_EQ(sat, rp1 > 0.0 ? es(rp1) : std::string("         N/A").substr(0, 12)) << p[k + 6];
  const std::size_t c = at(p, "     COOLANT MEDIA", true);
  EXPECT_EQ(p[c].substr(0, 57), b(5) + "COOLANT MEDIA       " + b(17) + "          Water");
}

TEST_F(InputEcho, CagelessBearingEchoesNoCageAndTheElementPairTraction) {
  const Lines p = echo("spherical");
  EXPECT_FALSE(has(p, "     CAGE OD", true));
  EXPECT_FALSE(has(p, "     CAGE TEMPERATURE", true));
  EXPECT_FALSE(has(p, "     CAGE GEOM CEN POSITION", true));
  EXPECT_FALSE(has(p, "    RE/CAGE ", true));
  EXPECT_EQ(p[at(p, "     Cage Material            = ", true)],
            "     Cage Material            = " + b(36));
  const std::size_t k = at(p, b(4) + "RE/RE     HYPOTHETICAL MODEL TYPE: 0");
  EXPECT_EQ(p[k + 4], b(16) + es(1e-6, 11, 4) + es(0.1, 13) + es(0, 13) + es(0, 13) + es(0, 13));
}

}  // namespace
