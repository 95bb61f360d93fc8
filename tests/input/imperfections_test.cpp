// Imperfections from the input file: random element and pocket deviations from the fixed
// deviate list, explicit diameters in the element geometry, copies over elements and cage
// segments, inertia records and the user imperfection routine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "input/input.h"
#include "input/input_support.h"
#include "services/user_routines.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/options.h"
#include "state/vecmats.h"

// The user imperfection routine of these tests (it replaces the default, as a user's own file
// does): logs each call and fills the fields of its kind when a test asks for it.
namespace {
std::vector<int>* kelx8_calls = nullptr;
}

void kelx8(int& kind) {
  if (kelx8_calls == nullptr) return;
  kelx8_calls->push_back(kind);
  Brggeom& g = brggeom;
  for (int i = 1; i <= g.nre; ++i) {
    if (kind == 1) g.rediavar(i) = 1.0e-6 * i;
    if (kind == 2) g.remass(i) = 0.01 * i;
    if (kind == 3) g.pocthknsvar(i, 1) = 2.0e-6 * i;
  }
  if (kind == 4)
    for (int s = 1; s <= g.ncseg; ++s) g.cagemass(s) = 0.05 * s;
}

namespace {

using Lines = std::vector<std::string>;

// Sets value n (1-based, after the label) of a record.
void setv(Lines& lines, const std::string& label, int n, const std::string& v) {
  std::string& line = lines[kti::find(lines, label)];
  std::istringstream in(line);
  std::vector<std::string> t;
  for (std::string w; in >> w;) t.push_back(w);
  t.at(n) = v;
  line.clear();
  for (const auto& w : t) line += w + "  ";
}
void setv(Lines& lines, const std::string& label, int n, int v) {
  setv(lines, label, n, std::to_string(v));
}

class Imperfections : public kt::DirTest {
 protected:
  // Runs the input reader (and the set-up when asked); the run must go on.
  void read(const Lines& lines, bool setup = false) {
    reset_state();
    kt::write_file("DATA.txt", kti::join(lines));
    int status = 0;
    try {
      kela1::kela1();
      if (setup) kela2::kela2();
    } catch (const RunStop& s) {
      status = s.status;
    }
    fio::close_all(true);
    ASSERT_EQ(status, 0) << kt::read_file("PRINT.txt");
  }
};

constexpr int wrap(int p) { return (p - 1) % 40 + 1; }

// The cylindrical sample with forty rollers, 3 mm in diameter so that they fit its pitch
// circle and cage.
Lines forty_rollers() {
  Lines d = kti::sample("cylindrical");
  setv(d, "REC3.2", 3, 40);
  kti::set(d, "GEOM5B.1",
           "GEOM5B.1  3.0E-3  1.0E10  10.0E-3  10.0E-3  0.5E-3  0.5E-3  46.5E-3  20.0E-6");
  return d;
}
// Percentile 99 of the unit normal, the largest value of the deviate table (the table is
// built from a rational approximation, good to 2e-4 in the quantile).
constexpr double z99 = 2.3263479;

TEST_F(Imperfections, RandomRollerDeviationsFollowTheDeviateListShiftedByOne) {
  // Forty rollers: diameter, length, central length and central-section offset.
  Lines d = forty_rollers();
  setv(d, "REC3.2", 6, 1);
  const double rms[4] = {2.0e-6, 4.0e-6, 3.0e-6, 1.0e-6};
  kti::insert_after(d, "FLANGES", "REIMP  2.0E-6  4.0E-6  3.0E-6  1.0E-6");
  read(d);
  Brggeom& g = brggeom;
  const kel::FArray<double, 40>* dev[4] = {&g.rediavar, &g.relenvar, &g.recenlenvar,
                                           &g.recenlenoffset};
  auto z = [&](int q, int i) { return (*dev[q])(i) / rms[q]; };
  // Each quantity takes the next position of the same 40-entry list.
  for (int q = 1; q < 4; ++q)
    for (int i = 1; i <= 40; ++i) EXPECT_DOUBLE_EQ(z(q, i), z(0, wrap(i + q))) << q << " " << i;
  // Element 27 takes table entry 1, element 38 entry 99, element 34 the median.
  EXPECT_NEAR(z(0, 27), -z99, 2.0e-4);
  EXPECT_NEAR(z(0, 38), z99, 2.0e-4);
  EXPECT_EQ(z(0, 34), 0.0);
  // The RMS of the generated deviations is the input RMS within the sampling error of 40
  // normal deviates (relative standard error 1/sqrt(80), about 11 %); the fixed list gives
  // 1.057. A 10 % band still catches a radius taken for a diameter or a variance for an RMS.
  for (int q = 0; q < 4; ++q) {
    double sum2 = 0.0;
    for (int i = 1; i <= 40; ++i) sum2 += (*dev[q])(i) * (*dev[q])(i);
    EXPECT_NEAR(std::sqrt(sum2 / 40.0) / rms[q], 1.0, 0.10) << q;
  }
  // The same input gives the same imperfections.
  kel::FArray<double, 40> first[4] = {g.rediavar, g.relenvar, g.recenlenvar, g.recenlenoffset};
  read(d);
  for (int q = 0; q < 4; ++q)
    for (int i = 1; i <= 40; ++i) EXPECT_EQ((*dev[q])(i), first[q](i)) << q << " " << i;
}

TEST_F(Imperfections, RandomBallAndSphericalRollerDeviationsAreDiametersOnly) {
  struct Case {
    const char* sample;
    const char* after;  // record before the element imperfection record
  };
  for (const Case c :
       {Case{"ball", "GEOM5A"}, Case{"spherical", "GEOM"}, Case{"sphtapered", "GEOM"}}) {
    Lines d = kti::sample(c.sample);
    setv(d, "REC3.2", 6, 1);
    kti::insert_after(d, c.after, "REIMP  1.0E-6");
    read(d);
    const Brggeom& g = brggeom;
    // Elements 1 and 4 take table entries 98 and 3.
    EXPECT_NEAR(g.rediavar(1), 2.0537489e-6, 2.0e-10) << c.sample;
    EXPECT_NEAR(g.rediavar(4), -1.8807936e-6, 2.0e-10) << c.sample;
    for (int i = 1; i <= g.nre; ++i) {
      EXPECT_EQ(g.relenvar(i), 0.0) << c.sample << " " << i;
      EXPECT_EQ(g.recenlenvar(i), 0.0) << c.sample << " " << i;
      EXPECT_EQ(g.recenlenoffset(i), 0.0) << c.sample << " " << i;
    }
  }
}

TEST_F(Imperfections, ExplicitDiametersReachTheElementGeometry) {
  struct Case {
    const char* sample;
    const char* after;
  };
  for (const Case c : {Case{"ball", "GEOM5A"}, Case{"cylindrical", "FLANGES"}}) {
    Lines d = kti::sample(c.sample);
    setv(d, "REC3.2", 6, 2);
    // Elements at room temperature, so the set-up adds no thermal growth.
    setv(d, "TEMPS", 5, "293.15");
    double dev[40] = {};
    for (int r = 3; r >= 0; --r) {
      std::string line = "REDIA";
      for (int i = 10 * r + 1; i <= 10 * r + 10; ++i) {
        dev[i - 1] = 1.0e-6 * (i - 5);
        char v[32];
        std::snprintf(v, sizeof v, "  %.1fE-6", double(i - 5));
        line += v;
      }
      kti::insert_after(d, c.after, line);
    }
    read(d, true);
    const Brggeom& g = brggeom;
    const double bredia = c.sample[0] == 'b' ? 7.938e-3 : 10.0e-3;
    // Half the nominal diameter is the length unit: a radius of 1 plus the scaled deviation.
    for (int i = 1; i <= g.nre; ++i) {
      const double r = 1.0 + dev[i - 1] / bredia;
      EXPECT_NEAR(g.rerad(i), r, 1.0e-12) << c.sample << " " << i;
      EXPECT_NEAR(g.redia(i), 2.0 * r, 1.0e-12) << c.sample << " " << i;
      if (g.kbrg == 1) {
        EXPECT_NEAR(g.recrn(i), r, 1.0e-12) << i;
      } else {
        // A straight roller: both end radii are the element radius.
        EXPECT_NEAR(g.rerade(1, i), r, 1.0e-12) << i;
        EXPECT_NEAR(g.rerade(2, i), r, 1.0e-12) << i;
      }
    }
  }
}

// Values of the pocket imperfection record in record order.
constexpr double pocket_record[8] = {2.0e-6, 3.0e-6, 5.0e-6, 1.0e-6, 4.0e-6, 0.1, 0.2, 0.3};
const char* const pocket_line = "POCIMP  2.0E-6  3.0E-6  5.0E-6  1.0E-6  4.0E-6  0.1  0.2  0.3";

TEST_F(Imperfections, RandomPocketDeviationsRestartTheListAtTheDiameterPattern) {
  // With or without random element imperfections before them.
  for (int kregeoimp : {0, 1}) {
    Lines d = forty_rollers();
    setv(d, "REC3.2", 6, kregeoimp);
    if (kregeoimp == 1) kti::insert_after(d, "FLANGES", "REIMP  2.0E-6  4.0E-6  3.0E-6  1.0E-6");
    setv(d, "REC7.0", 2, 3);
    kti::insert_after(d, "REC7.2.2", pocket_line);
    read(d);
    const Brggeom& g = brggeom;
    auto u = [&](int p) { return g.pocthknsvar(wrap(p), 1) / pocket_record[2]; };
    EXPECT_NEAR(u(27), -z99, 2.0e-4) << kregeoimp;
    EXPECT_NEAR(u(38), z99, 2.0e-4) << kregeoimp;
    if (kregeoimp == 1) {
      for (int p = 1; p <= 40; ++p) EXPECT_DOUBLE_EQ(u(p), g.rediavar(p) / 2.0e-6) << p;
    }
    // Thickness, then clearance I, centre 1, clearance II, centre 2, the three angles, each
    // from the next list position.
    for (int p = 1; p <= 40; ++p) {
      EXPECT_DOUBLE_EQ(g.pocclsvar(1, p, 1) / pocket_record[0], u(p + 1)) << p;
      EXPECT_DOUBLE_EQ(g.poccenvar(1, p, 1) / pocket_record[3], u(p + 2)) << p;
      EXPECT_DOUBLE_EQ(g.pocclsvar(2, p, 1) / pocket_record[1], u(p + 3)) << p;
      EXPECT_DOUBLE_EQ(g.poccenvar(2, p, 1) / pocket_record[4], u(p + 4)) << p;
      for (int j = 1; j <= 3; ++j)
        EXPECT_DOUBLE_EQ(g.pocangvar(j, p, 1) / pocket_record[4 + j], u(p + 4 + j))
            << p << " " << j;
    }
  }
}

TEST_F(Imperfections, RandomDeviationsShapeEveryRollerAndPocketOfTheSetUp) {
  // Crowned rollers with a straight central section, so that the length, central length and
  // central-section offset all reach the profile; random pockets in a one-piece cage.
  Lines d = kti::sample("cylindrical");
  setv(d, "GEOM5B.1", 2, "0.5");
  setv(d, "GEOM5B.1", 4, "6.0E-3");
  setv(d, "REC3.2", 6, 1);
  kti::insert_after(d, "FLANGES", "REIMP  2.0E-6  40.0E-6  30.0E-6  10.0E-6");
  setv(d, "REC7.0", 2, 3);
  kti::insert_after(d, "REC7.2.2", pocket_line);
  // The deviations in input units, as the reader leaves them; the same input draws the same.
  read(d);
  const Brggeom u = brggeom;
  read(d, true);
  const Brggeom& g = brggeom;
  ASSERT_EQ(g.nre, 14);
  ASSERT_EQ(g.npoc(1), 14);
  const double L = 5.0e-3, A = 180.0 / constants.pi;  // half the roller diameter; degrees
  const double rm = 23.5e-3 / L, tw = 6.0e-3 / L;     // mean cage radius, wall thickness
  constexpr double tol = 1.0e-12;
  for (int i = 1; i <= 14; ++i) {
    // Half lengths of the roller and of its straight section, and the section's limits.
    const double cen = (6.0e-3 + u.recenlenvar(i)) / 2.0 / L, off = u.recenlenoffset(i) / L;
    ASSERT_NE(u.recenlenoffset(i), 0.0) << i;
    EXPECT_NEAR(g.relen(i), (10.0e-3 + u.relenvar(i)) / 2.0 / L, tol) << i;
    EXPECT_NEAR(g.recenlen(i), cen, tol) << i;
    EXPECT_NEAR(g.recenlmt(1, i), off - cen, tol) << i;
    EXPECT_NEAR(g.recenlmt(2, i), off + cen, tol) << i;
    // Pocket angles in radians about the nominal azimuth, thickness, centre and clearance II.
    const double az = (i - 1) * 2.0 * constants.pi / 14.0 + u.pocangvar(1, i, 1) / A;
    EXPECT_NEAR(g.pocang(1, i, 1), az, tol) << i;
    EXPECT_NEAR(g.pocang(2, i, 1), u.pocangvar(2, i, 1) / A, tol) << i;
    EXPECT_NEAR(g.pocang(3, i, 1), u.pocangvar(3, i, 1) / A, tol) << i;
    EXPECT_NEAR(vecmats.regc(3, i), az, tol) << i;  // the roller starts in its pocket
    EXPECT_NEAR(g.pocthkns(i, 1), u.pocthknsvar(i, 1) / L + tw, tol) << i;
    const double rho = u.poccenvar(2, i, 1) / L + rm;
    EXPECT_NEAR(g.poccen(1, i, 1), u.poccenvar(1, i, 1) / L, tol) << i;
    EXPECT_NEAR(g.poccen(2, i, 1), -std::sin(az) * rho, tol) << i;
    EXPECT_NEAR(g.poccen(3, i, 1), std::cos(az) * rho, tol) << i;
    EXPECT_NEAR(g.poccls(2, i, 1), (u.pocclsvar(2, i, 1) + 0.2e-3) / 2.0 / L, tol) << i;
    // Clearance I also carries the operating growth, the same for every pocket here.
    EXPECT_NEAR(g.poccls(1, i, 1) - u.pocclsvar(1, i, 1) / 2.0 / L,
                g.poccls(1, 1, 1) - u.pocclsvar(1, 1, 1) / 2.0 / L, tol)
        << i;
  }
}

TEST_F(Imperfections, CageSegmentsCarryTheLandVariationsPocketsAndInertiaOfSegmentOne) {
  struct Case {
    int kcagepocimp, kcageip;
  };
  for (const Case c : {Case{2, 2}, Case{1, 1}, Case{3, 2}}) {
    // Three segments of four pockets, two lands each, radius variations of cage and race lands.
    Lines d = kti::sample("cylindrical");
    setv(d, "REC3.2", 3, 12);
    setv(d, "REC3.2", 4, 3);
    setv(d, "REC7.0", 2, c.kcagepocimp);
    setv(d, "REC7.0", 3, 2);
    setv(d, "REC7.0", 4, 1);
    setv(d, "REC7.0", 8, c.kcageip);
    kti::insert_after(d, "REC7.0", "SEGMENTS  1  5  9");
    for (int s = 2; s <= 3; ++s)
      kti::insert_after(
          d, "CAGE1",
          "CAGE" + std::to_string(s) + "  1.0E-6  0.0  1.0  0.0  0.0  0.0  0.0  0.0  0.0");
    kti::insert_after(
        d, "REC7.2.2",
        "CAGEINERT  0.02  3.0E-6  2.0E-6  2.5E-6  1.0E-4  2.0E-4  3.0E-4  1.0  2.0  3.0");
    kti::insert_after(d, "REC7.2.2", "RACELAND2  6.0E-6  0.5");
    kti::insert_after(d, "REC7.2.2", "RACELAND1  5.0E-6  0.25");
    kti::insert_after(d, "REC7.2.2", "CAGELAND2  2.0E-6  4.0  0.5");
    kti::insert_after(d, "REC7.2.2", "CAGELAND1  1.0E-6  3.0  0.25");
    kti::insert_after(d, "REC7.2.2", pocket_line);
    read(d);
    const Brggeom& g = brggeom;
    ASSERT_EQ(g.ncseg, 3);
    const double cageland[2][3] = {{1.0e-6, 3.0, 0.25}, {2.0e-6, 4.0, 0.5}};
    const double raceland[2][2] = {{5.0e-6, 0.25}, {6.0e-6, 0.5}};
    const double inertia[10] = {0.02,   3.0e-6, 2.0e-6, 2.5e-6, 1.0e-4,
                                2.0e-4, 3.0e-4, 1.0,    2.0,    3.0};
    if (c.kcagepocimp == 3) {
      // Pocket 1 takes table entry 98, pocket 4 entry 3 of the thickness record value.
      EXPECT_NEAR(g.pocthknsvar(1, 1), 2.0537716 * pocket_record[2], 1.0e-12);
      EXPECT_NEAR(g.pocthknsvar(4, 1), -1.8807996 * pocket_record[2], 1.0e-12);
    }
    for (int s = 1; s <= 3; ++s) {
      for (int l = 1; l <= 2; ++l) {
        for (int m = 1; m <= 3; ++m)
          EXPECT_EQ(g.cagegsradvar(m, l, s), cageland[l - 1][m - 1]) << s;
        for (int m = 1; m <= 2; ++m)
          EXPECT_EQ(g.racegsradvar(m, l, s), raceland[l - 1][m - 1]) << s;
      }
      for (int p = 1; p <= 12; ++p) {
        if (c.kcagepocimp == 3) {
          // Random pockets are drawn first, then every segment repeats segment 1's pattern.
          EXPECT_EQ(g.pocthknsvar(p, s), g.pocthknsvar(p, 1)) << s << " " << p;
          for (int j = 1; j <= 2; ++j) {
            EXPECT_EQ(g.pocclsvar(j, p, s), g.pocclsvar(j, p, 1)) << s << " " << p;
            EXPECT_EQ(g.poccenvar(j, p, s), g.poccenvar(j, p, 1)) << s << " " << p;
          }
          for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(g.pocangvar(j, p, s), g.pocangvar(j, p, 1)) << s << " " << p;
          continue;
        }
        // Copied to every pocket of every segment, or the one pocket of the record alone.
        const double f = c.kcagepocimp == 2 || (p == 1 && s == 1) ? 1.0 : 0.0;
        EXPECT_EQ(g.pocclsvar(1, p, s), f * pocket_record[0]) << s << " " << p;
        EXPECT_EQ(g.pocclsvar(2, p, s), f * pocket_record[1]) << s << " " << p;
        EXPECT_EQ(g.pocthknsvar(p, s), f * pocket_record[2]) << s << " " << p;
        EXPECT_EQ(g.poccenvar(1, p, s), f * pocket_record[3]) << s << " " << p;
        EXPECT_EQ(g.poccenvar(2, p, s), f * pocket_record[4]) << s << " " << p;
        for (int j = 1; j <= 3; ++j)
          EXPECT_EQ(g.pocangvar(j, p, s), f * pocket_record[4 + j]) << s << " " << p;
      }
      if (c.kcageip == 2 || s == 1) {
        EXPECT_EQ(g.cagemass(s), inertia[0]) << s;
        for (int m = 1; m <= 3; ++m) {
          EXPECT_EQ(g.cagemi(m, s), inertia[m]) << s;
          EXPECT_EQ(g.cagegeocen(m, s), inertia[3 + m]) << s;
          EXPECT_EQ(g.cageframe(m, s), inertia[6 + m]) << s;
        }
      } else {
        // Segments without a record are nominal.
        EXPECT_EQ(g.cagemass(s), g.bcagemass) << s;
        EXPECT_EQ(g.cagemi(1, s), g.bcagemi(1)) << s;
      }
    }
  }
}

TEST_F(Imperfections, ElementInertiaRecordSpreadsToEveryElementOnlyWhenAsked) {
  const double rec[10] = {2.1e-3, 1.3e-8, 1.1e-8, 1.2e-8, 1.0e-6, 2.0e-6, 3.0e-6, 1.0, 2.0, 3.0};
  for (int kreip : {1, 2}) {
    Lines d = kti::sample("ball");
    setv(d, "VARIATION", 4, kreip);
    kti::insert_after(
        d, "GEOM5A",
        "REINERTIA  2.1E-3  1.3E-8  1.1E-8  1.2E-8  1.0E-6  2.0E-6  3.0E-6  1.0  2.0  3.0");
    read(d);
    const Brggeom& g = brggeom;
    ASSERT_EQ(g.nre, 9);
    for (int i = 1; i <= g.nre; ++i) {
      if (kreip == 2 || i == 1) {
        EXPECT_EQ(g.remass(i), rec[0]) << kreip << " " << i;
        for (int m = 1; m <= 3; ++m) {
          EXPECT_EQ(g.remi(m, i), rec[m]) << kreip << " " << i;
          EXPECT_EQ(g.regeocen(m, i), rec[3 + m]) << kreip << " " << i;
          EXPECT_EQ(g.reframe(m, i), rec[6 + m]) << kreip << " " << i;
        }
      } else {
        // The other elements are nominal and centred.
        EXPECT_EQ(g.remass(i), g.bremass) << i;
        EXPECT_NE(g.remass(i), rec[0]) << i;
        for (int m = 1; m <= 3; ++m) EXPECT_EQ(g.regeocen(m, i), 0.0) << i;
      }
    }
  }
}

TEST_F(Imperfections, UserRoutineSuppliesTheImperfectionsItsOptionsSelect) {
  struct Case {
    int kregeoimp, kreip, kcagepocimp, kcageip;
    std::vector<int> kinds;  // kinds of the calls, in order
  };
  const Case cases[] = {
      {3, 3, 4, 3, {1, 2, 3, 4}},
      {5, 0, 0, 7, {1, 4}},
      {-1, -1, -1, -1, {1}},  // an invalid geometry code falls to the user routine
      {0, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    Lines d = kti::sample("cylindrical");
    setv(d, "REC3.2", 6, c.kregeoimp);
    setv(d, "VARIATION", 4, c.kreip);
    setv(d, "REC7.0", 2, c.kcagepocimp);
    setv(d, "REC7.0", 8, c.kcageip);
    std::vector<int> calls;
    kelx8_calls = &calls;
    read(d);
    kelx8_calls = nullptr;
    EXPECT_EQ(calls, c.kinds) << c.kregeoimp;
    const Brggeom& g = brggeom;
    auto called = [&](int kind) {
      for (int k : calls)
        if (k == kind) return true;
      return false;
    };
    // What the user routine wrote stands after the defaults.
    for (int i = 1; i <= g.nre; ++i) {
      EXPECT_EQ(g.rediavar(i), called(1) ? 1.0e-6 * i : 0.0) << i;
      if (called(2)) {
        EXPECT_EQ(g.remass(i), 0.01 * i) << i;
      } else {
        EXPECT_EQ(g.remass(i), g.bremass) << i;
      }
      EXPECT_EQ(g.pocthknsvar(i, 1), called(3) ? 2.0e-6 * i : 0.0) << i;
    }
    EXPECT_EQ(g.cagemass(1), called(4) ? 0.05 : g.bcagemass);
  }
}

}  // namespace
