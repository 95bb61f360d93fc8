// Cage and flange geometry of the set-up, and the stops on impossible or invalid geometry:
// flange angle, end-face radius, pocket wall, pocket type.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/setup_support.h"
#include "io/stop.h"
#include "state/errors.h"
#include "state/flngdata.h"
#include "state/setupe1.h"
#include "state/solutions.h"
#include "state/vecmats.h"

namespace {

using kts::si;

class SetupGeometry : public kt::DirTest {
 protected:
  // Runs the set-up, expects an error stop and returns the report.
  std::string stopped() {
    try {
      kts::run_setup();
      ADD_FAILURE() << "no stop";
    } catch (const RunStop& s) {
      EXPECT_EQ(s.status, 1);
    }
    fio::close(3);
    return kt::read_file("PRINT.txt");
  }
};

TEST_F(SetupGeometry, FlangeSearchAndOriginOfFlatEndedRollers) {
  kts::cylindrical(si());
  kts::load(0, 1, 0, 1000.0, 0.0, 5000.0);
  kts::run_setup();
  // Largest flange height 0.3 roller radii: 2 pi / atan(sqrt(0.51)/0.7) = 7.899.
  EXPECT_EQ(flngdata.nth, 7);
  EXPECT_DOUBLE_EQ(flngdata.xth, 2.0 * kts::kPi / 7.0);
  // The flanges, laid back by phi about their feet, clear the corner circle of the centred
  // roller (radius rc, its centre rc above the raceway and L/2 - rc from the roller centre) by
  // cl/2 cos(phi) along their normals.
  const double l = brggeom.brelen, cl = brggeom.flngcls(1), rc = brggeom.brecorrad(1);
  const double phi = brggeom.flngang(1, 1),
               x = (l + cl) / 2.0 - rc + rc * (1.0 - std::sin(phi)) / std::cos(phi);
  ASSERT_NEAR(phi, 0.5 * kts::kDeg, 1e-15);
  EXPECT_NEAR(brggeom.flngorigin(1, 1, 1), -x, 1e-14);
  EXPECT_NEAR(brggeom.flngorigin(1, 2, 1), x, 1e-14);
  EXPECT_EQ(brggeom.flngorigin(2, 1, 1), brggeom.racerad(2, 1));
  for (int n = 1; n <= 6; ++n) EXPECT_TRUE(std::isfinite(constants.flngcons(n, 1, 1))) << n;
  EXPECT_GT(constants.flngcons(1, 1, 1), 0.0);
  EXPECT_EQ(constants.flngcons(1, 1, 2), 0.0);  // no flange on the inner race
}

TEST_F(SetupGeometry, FlangeAngleOutOfBoundsEndsTheRun) {
  kts::cylindrical(si());
  brggeom.breendrad(1) = brggeom.breendrad(2) = 0.05;  // spherical ends: alpha = asin(5/50)
  brggeom.flngang(1, 1) = 6.0;                         // degrees, above 5.74
  kts::load(0, 1, 0, 1000.0, 0.0, 5000.0);
  const auto text = stopped();
  EXPECT_EQ(errors.ierind, errorcodes::kflngang);
  EXPECT_NE(text.find("Flange angle is out of bounds."), std::string::npos);
  EXPECT_NE(text.find("flange angle, lower and upper limits"), std::string::npos);
}

// The report of the flange angle shows its own code, message and values only, not the
// iteration count and supplementary code an earlier search left in the record.
TEST_F(SetupGeometry, FlangeAngleReportShowsNothingAnEarlierSearchLeft) {
  kts::cylindrical(si());
  brggeom.breendrad(1) = brggeom.breendrad(2) = 0.05;
  brggeom.flngang(1, 1) = 6.0;
  kts::load(0, 1, 0, 1000.0, 0.0, 5000.0);
  errors.jerind = 2;
  errors.numi = 1;
  errors.iname = "Iterations left by an earlier search";
  errors.iarray(1) = 42;
  const auto text = stopped();
  EXPECT_NE(text.find("Encountered error code:   11     Supplementary code:    0"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Iterations left by an earlier search"), std::string::npos) << text;
}

TEST_F(SetupGeometry, EndFaceRadiusBelowTheRollerRadiusStops) {
  kts::cylindrical(si());
  brggeom.breendrad(1) = brggeom.breendrad(2) = 0.004;  // smaller than the 5 mm roller radius
  kts::load(0, 1, 0, 1000.0, 0.0, 5000.0);
  const auto text = stopped();
  EXPECT_NE(text.find("Execution terminating in Kela2 (RaceGeoParam)"), std::string::npos);
  EXPECT_NE(text.find("end-face radius"), std::string::npos);
}

TEST_F(SetupGeometry, PocketWallThickerThanThePocketStops) {
  kts::ball(si());
  kts::cage(si(), 1);  // spherical pockets, limited by the wall
  brggeom.cagedia(1, 1) = brggeom.pitchdia + 1.2 * brggeom.bredia;
  brggeom.cagedia(2, 1) = brggeom.pitchdia - 1.2 * brggeom.bredia;
  kts::load(0, 1, 1, 2000.0, 0.0, 0.0);
  const auto text = stopped();
  EXPECT_NE(text.find("Execution terminating in Kela2-CageGeoParam"), std::string::npos);
  EXPECT_NE(text.find("pocket radius"), std::string::npos);
}

TEST_F(SetupGeometry, CageWithoutWallStops) {
  kts::cylindrical(si());
  kts::cage(si(), -1);
  brggeom.cagedia(2, 1) = brggeom.cagedia(1, 1);
  kts::load(0, 1, 0, 1000.0, 0.0, 5000.0);
  const auto text = stopped();
  EXPECT_NE(text.find("pocket wall thickness"), std::string::npos) << text;
}

TEST_F(SetupGeometry, InvalidPocketTypeStops) {
  kts::ball(si());
  kts::cage(si(), 7);
  kts::load(0, 1, 1, 2000.0, 0.0, 0.0);
  const auto text = stopped();
  EXPECT_NE(text.find("     due to invalid cage pocket type, kPocType =   7\n"), std::string::npos);
}

// A body without a positive mass or principal moment of inertia has no acceleration: the
// set-up stops on it, naming the body, the option code that chose its inertia, the record or
// the user routine it came from and what to supply, whatever the source.
TEST_F(SetupGeometry, BodyWithoutPositiveInertiaStops) {
  struct Case {
    const char* name;
    void (*edit)();
    std::vector<std::string> lines;  // consecutive lines of the report
  };
  const std::string head =
      "     Execution terminating in Kela2 due to a body without a positive mass and moments of "
      "inertia";
  const Case cases[] = {
      {"cage left to a user routine that supplies nothing",
       [] {
         options.kcageip = 3;
         brggeom.cagemass(1) = 0.0;
         for (int c = 1; c <= 3; ++c) brggeom.cagemi(c, 1) = 0.0;
       },
       {head,
        "     Cage segment 1: mass =  0.00000E+00 (kg), principal moments of inertia =  "
        "0.00000E+00  0.00000E+00  0.00000E+00 (kg*m**2)",
        "     kCageIP =  3 on record 7.0 leaves them to the user routine kelx8, which did not "
        "supply them:",
        "     set the mass and principal moments of every cage segment (brggeom.cagemass, "
        "brggeom.cagemi) in kelx8,",
        "     give them on the cage inertia record (kCageIP = 1 or 2), or take the nominal values "
        "(kCageIP = 0)."}},
      {"element record copied to all with a zero moment",
       [] {
         options.kreip = 2;
         brggeom.remi(2, 3) = 0.0;
       },
       {head, "     Rolling element 3: mass =*",
        "     kREIP =  2 on the variation record takes them from the element inertia record:",
        "     give a positive mass and three positive principal moments of inertia on it,",
        "     or take the nominal values (kREIP = 0)."}},
      {"race record of negative mass",
       [] {
         options.kraceip(2) = 1;
         brggeom.racemass(2) = -1.0;
       },
       {head, "     Inner race: mass = -1.00000E+00 (kg), principal moments of inertia =  1.*",
        "     kRaceIP(2) =  1 on the variation record takes them from the race inertia record:"}},
      {"element left to a user routine in a quasi-static run",
       [] {
         options.mode = -1;
         options.kreip = 4;
         brggeom.remass(1) = 0.0;
       },
       {head, "     Rolling element 1: mass =  0.00000E+00 (kg)*",
        "     kREIP =  4 on the variation record leaves them to the user routine kelx8, which did "
        "not supply them:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_state();
    kts::ball(si());
    kts::cage(si(), 0);
    kts::load(0, 1, 1, 2000.0, 0.0, 0.0);
    kela1::setunits();
    c.edit();
    const auto text = stopped();
    const auto p = kt::read_lines("PRINT.txt");
    bool found = false;
    for (std::size_t k = 0; !found && k + c.lines.size() <= p.size(); ++k) {
      found = true;
      for (std::size_t m = 0; found && m < c.lines.size(); ++m) {
        const std::string& w = c.lines[m];
        found = w.back() == '*' ? p[k + m].rfind(w.substr(0, w.size() - 1), 0) == 0 : p[k + m] == w;
      }
    }
    EXPECT_TRUE(found) << text;
  }
}

TEST_F(SetupGeometry, BallPocketsByType) {
  struct Case {
    int kpoctype, contype, surfaces;
  };
  for (const auto& c :
       {Case{0, 1, 1}, Case{1, 3, 1}, Case{2, 4, 1}, Case{3, 5, 4}, Case{4, 2, 1}}) {
    reset_state();
    kts::ball(si());
    kts::cage(si(), c.kpoctype);
    kts::load(0, 1, 1, 2000.0, 0.0, 0.0);
    kts::run_setup();
    fio::close(3);
    const auto& g = brggeom;
    EXPECT_EQ(g.kpoccontype, c.contype) << c.kpoctype;
    EXPECT_EQ(g.npocsur(3, 1), c.surfaces) << c.kpoctype;
    for (int i = 1; i <= g.nre; ++i)
      EXPECT_NEAR(g.pocang(1, i, 1), (i - 1) * 2.0 * kts::kPi / g.nre, 1e-14);
    EXPECT_NEAR(g.poccen(3, 1, 1), (g.cagerad(1, 1) + g.cagerad(2, 1)) / 2.0, 1e-14);
    // Outer-race guided land: the race land lies half the clearance outside the cage land.
    EXPECT_NEAR(g.racegsrad(1, 1) - g.cagegsrad(1, 1), g.cagegscls(1, 1) / 2.0, 1e-14);
    EXPECT_NEAR(g.cagegsclss(1), 2.0 / g.cagegscls(1, 1), 1e-12);
    if (c.kpoctype == 3) {
      EXPECT_EQ(setupe1.bpocconang(2), kts::kPi);
      EXPECT_EQ(setupe1.bpocconang(4), 1.5 * kts::kPi);
    }
    if (c.kpoctype == 4) {  // equal clearances: a cylinder with its apex at infinity
      EXPECT_EQ(g.pocconeang(1, 1), 0.0);
      EXPECT_EQ(g.pocapex(1, 1), 1.0e10);
    }
  }
}

TEST_F(SetupGeometry, RollerPocketWithTwoSurfacePairs) {
  kts::cylindrical(si());
  kts::cage(si(), 2);
  kts::load(0, 1, 0, 1000.0, 0.0, 5000.0);
  kts::run_setup();
  const auto& g = brggeom;
  EXPECT_EQ(g.kpoccontype, 11);
  EXPECT_EQ(g.npocsur(5, 1), 4);
  // Even surfaces are their odd partners turned by pi about the first axis.
  const double want[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
  for (int n = 0; n < 9; ++n) {
    EXPECT_NEAR(g.poctogs.at(1, 1, 2, 5, 1)[n], want[n], 1e-15) << n;
    EXPECT_NEAR(g.poctogs.at(1, 1, 3, 5, 1)[n], n % 4 == 0 ? 1.0 : 0.0, 1e-15) << n;
  }
  EXPECT_NEAR(solutions.pocconang(1, 2, 5, 1), kts::kPi, 1e-15);
}

TEST_F(SetupGeometry, SegmentOffsetWrapsPastTheLastElement) {
  kts::ball(si());
  kts::cage(si(), 0);
  auto& g = brggeom;
  g.ncseg = 2;
  const int seg[2][5] = {{9, 10, 1, 2, 0}, {3, 4, 5, 6, 7}};
  g.npoc(1) = 4;
  g.npoc(2) = 5;
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= g.npoc(s); ++i) g.ipocre(i, s) = seg[s - 1][i - 1];
  // The reader copies segment 1 to segment 2 (not its guide flags).
  for (int k = 1; k <= 2; ++k) {
    g.cagedia(k, 2) = g.cagedia(k, 1);
    g.bpoccls(k, 2) = g.bpoccls(k, 1);
  }
  g.cagewidth(2) = g.cagewidth(1);
  g.cagegsdia(1, 2) = g.cagegsdia(1, 1);
  g.cagegscls(1, 2) = g.cagegscls(1, 1);
  g.cagemass(2) = g.cagemass(1);
  for (int c = 1; c <= 3; ++c) g.cagemi(c, 2) = g.cagemi(c, 1);
  kts::load(0, 1, 1, 2000.0, 0.0, 0.0);
  kts::run_setup();
  EXPECT_NEAR(opcond.cageangpos(1, 1), 1.9 * kts::kPi, 1e-14);
  EXPECT_NEAR(g.pocang(1, 1, 1), 1.6 * kts::kPi - 1.9 * kts::kPi, 1e-14);
  EXPECT_NEAR(opcond.cageangpos(1, 2), 0.8 * kts::kPi, 1e-14);
  // Two segments: equally spaced element azimuths.
  EXPECT_NEAR(vecmats.regc(3, 4), 0.6 * kts::kPi, 1e-14);
  EXPECT_EQ(genvecs.neqns, 12 * 12 + 25);
}

}  // namespace
