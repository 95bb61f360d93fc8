// Material properties: database entries and temperature laws at several temperatures, the
// inch-pound conversion, input and user-routine materials, the stops; life factors; the
// derived material constants.
#include "input/materials.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "io/format.h"
#include "io/stop.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/matprop.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setuph1.h"
#include "state/solutions.h"
#include "support/fixture.h"

namespace {

// Shared setup for the tests here. SetUp selects an SI run with valid database codes for the
// element, races, housing, shaft and cage, so a test changes only the code or temperature it
// examines. kela7 processes all components in one call, which means that one invalid leftover code
// would stop a test about another component.
class Materials : public kt::DirTest {
 protected:
  void SetUp() override {
    // The base setup runs first, before the relative name PRINT.txt is opened. Unit 3 has to be
    // open before kela7 or kela8 runs, because their stop messages are read back from this file.
    kt::DirTest::SetUp();
    fio::open(3, "PRINT.txt", fio::Status::replace);
    options.kunit = 1;
    // Element and both races share code 100 (AISI 52100). Several later checks rely on that
    // equality, such as the even heat split between element and race.
    options.kremat = options.kracemat(1) = options.kracemat(2) = 100;
    options.khsngmat = options.kshftmat = options.kcagemat = 111;
    set_temps(300.0);
  }
  // Gives every component the same temperature in the units of the run, so an inch-pound test has
  // to pass rankine. Only the first cage temperature is set.
  static void set_temps(double t) {
    opcond.retemp(1) = opcond.racetemp(1) = opcond.racetemp(2) = t;
    opcond.hsngtemp = opcond.shfttemp = opcond.cagetemp(1) = t;
  }
  // Closes unit 3 before reading so that the written text is complete on disk. Call it once, after
  // the last routine that may write messages, because the unit is not opened again.
  std::vector<std::string> lines() {
    fio::close(3);
    return kt::read_lines("PRINT.txt");
  }
};

// Element properties of a database code at a temperature (kelvin, SI run).
struct Case {
  // The fields after the temperature follow the one-based property numbers used by the mark
  // arrays: 1 is density, 3 Poisson's ratio, 8 hardness, 9 the wear coefficient and 10 the von
  // Mises limit. The initializers below are positional, so changing the field order would silently
  // shift the expected values.
  int code;
  double t;
  double den, em, pr, cte, tc, sh, esl, h, wc, vm;
};

TEST_F(Materials, DatabaseEntriesFollowTheirTablesAndLaws) {
  // Reference modulus for code 102. The CBS-50 NiL case uses it too: its von Mises limit is 5.79e8
  // scaled by the modulus ratio 2.208 / 2.034, about 6.285e8.
  const double s2 = 2.034e11;
  // Interpolated values are written out as the interpolation, so the table ends stay visible. At
  // 384 K code 100 is 89 K into a 178 K interval, halfway, giving a modulus of (201.33 + 178.58) /
  // 2 = 189.955 GPa. Expansion has its own interval and is 86 / 179 of the way.
  const Case cases[] = {
      // 52100 between 295 and 473 K: linear in the shared column; expansion from its own.
      {100, 384.0, 7827, 1e9 * (201.33 + (178.58 - 201.33) * 89.0 / 178.0),
       0.277 + (0.269 - 0.277) * 89.0 / 178.0, 1e-6 * (11.5 + 1.1 * 86.0 / 179.0), 43, 458,
       0.01 * (0.7 + 0.39 * 89.0 / 178.0), 62, 5e-6, 6.84e8},
      // 52100 below and above its tables: end values.
      {100, 200.0, 7827, 201.33e9, 0.277, 11.5e-6, 43, 458, 0.007, 62, 5e-6, 6.84e8},
      {100, 1500.0, 7827, 66.88e9, 0.49, 15.3e-6, 43, 458, 0.002, 62, 5e-6, 6.84e8},
      // M-50 step in expansion at 477 K.
      {101, 477.0, 7830, 2.03e11, 0.28, 1.13e-5, 13.4, 460, 0.002, 64.5, 5e-6, 7.17e8},
      {101, 477.5, 7830, 2.03e11, 0.28, 1.298e-5, 13.4, 460, 0.002, 64.5, 5e-6, 7.17e8},
      // M-50 VIMVAR: softening above 294 K with the von Mises limit in proportion.
      {102, 294.0, 8027.172, s2, 0.28, 10.06e-6, 13.4, 460, 0.002, 62.5, 5e-6, 7.17e8},
      {102, 394.0, 8027.172, s2 * (1 - 0.091752313), 0.28,
       1e-6 * (11.21 + (11.5 - 11.21) * 28.0 / 56.0), 13.4, 460, 0.002,
       62.0 + (60.5 - 62.0) * (394.0 - 366.66) / (477.77 - 366.66), 5e-6,
       7.17e8 * (1 - 0.091752313)},
      // 304 stainless: conductivity linear between 373 and 773 K.
      {106, 573.0, 8060, 1.93e11, 0.28, 1.84e-5, 16.2 + 5.3 * 0.5, 503, 0.002, 62, 5e-6, 4.0e8},
      {106, 300.0, 8060, 1.93e11, 0.28, 1.84e-5, 16.2, 503, 0.002, 62, 5e-6, 4.0e8},
      // CBS-50 NiL at room temperature.
      {120, 293.0, 7850, 2.208e11, 0.28, 11e-6, 13.4, 460, 0.002, 61.8, 5e-6,
       5.79e8 * 2.208 / 2.034},
      // Silicon nitride, constant.
      {150, 900.0, 3310, 3.17e11, 0.23, 3.4e-6, 27, 711.297, 0.002, 80, 1e-5, 1.22e9},
  };
  // Only the element code changes from case to case. The races and other components keep their
  // codes but take the case temperature too, so their laws must also accept the range from 200 to
  // 1500 K.
  for (const auto& k : cases) {
    options.kremat = k.code;
    set_temps(k.t);
    kela7::kela7();
    const auto& m = matprop;
    const std::string where = "code " + std::to_string(k.code) + " at " + std::to_string(k.t);
    // Both arrays must list the properties in the same order, since they are compared by index.
    const double got[10] = {m.reden, m.reem,  m.repr, m.recte, m.retc,
                            m.resh,  m.reesl, m.reh,  m.rewc,  m.revm};
    const double want[10] = {k.den, k.em, k.pr, k.cte, k.tc, k.sh, k.esl, k.h, k.wc, k.vm};
    // The tolerance is relative because the values run from 5e-6 to about 2e11, which no single
    // absolute tolerance could cover.
    for (int i = 0; i < 10; ++i)
      EXPECT_NEAR(got[i], want[i], 1e-12 * std::fabs(want[i])) << where << " property " << i + 1;
    // The second limit is derived from the von Mises limit and is not stored per material: for
    // 6.84e8 it is 1.41421 * 6.84e8 / 3, about 3.224e8. It therefore follows any softening of that
    // limit with temperature.
    EXPECT_DOUBLE_EQ(m.resl, std::sqrt(2.0) * k.vm / 3.0) << where;
  }
}

// Uses the cage as the component, so the temperature laws are also exercised away from the rolling
// element. The three modulus points cover below the table, its middle (1.21e10) and above it,
// where the end values hold.
TEST_F(Materials, ArmalonModulusAndTeflonTables) {
  options.kcagemat = 202;
  for (auto [t, e] : std::vector<std::pair<double, double>>{
           {50.0, 1.82e10}, {177.0, 1.82e10 + (6.0e9 - 1.82e10) * 0.5}, {400.0, 6.0e9}}) {
    set_temps(t);
    kela7::kela7();
    EXPECT_NEAR(matprop.cageem, e, 1e-6 * e) << t;
  }
  options.kcagemat = 207;
  // One temperature falls at a different fraction of each table. Conductivity is halfway (0.275),
  // specific heat 100 / 110 of the way (about 1290.9) and expansion 40 / 200 of the way
  // (143.2e-6), so a mix-up of the temperature columns would show.
  set_temps(413.0);
  kela7::kela7();
  EXPECT_NEAR(matprop.cagetc, 0.25 + 0.05 * 120.0 / 240.0, 1e-15);
  EXPECT_NEAR(matprop.cagesh, 1200.0 + 100.0 * 100.0 / 110.0, 1e-9);
  EXPECT_NEAR(matprop.cagecte, 1e-6 * (124.0 + 96.0 * 40.0 / 200.0), 1e-18);
  EXPECT_EQ(matprop.cagemat, "Teflon (PTFE)");
}

TEST_F(Materials, NamesMarksAndLifeCodes) {
  // Each component gets a different material where possible, so a name, mark or code written to
  // the wrong component is noticed. Race 1 and the cage keep the codes from SetUp.
  options.kremat = 102;
  options.kracemat(2) = 150;
  options.khsngmat = 160;
  kela7::kela7();
  const auto& m = matprop;
  EXPECT_EQ(m.remat, "Lescalloy M-50 VIMVAR Bearing Steel");
  // The C++ array counts from 0 and the mark array from 1, hence the k - 1 below.
  const char* want_re[10] = {" ", " ", " ", " ", " ", "*", "*", " ", "*", " "};
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(m.rem(k), want_re[k - 1]) << k;
  // kela7 also writes the life-modification and processing codes into the options, so these are
  // results here, not inputs. Code 102 gives 6 and 7, while 52100 on race 1 gives 1 and 2.
  EXPECT_EQ(options.klifemodre, 6);
  EXPECT_EQ(options.kprocre, 7);
  EXPECT_EQ(m.racemat(1), "AISI 52100 Steel");
  EXPECT_EQ(options.klifemod(1), 1);
  EXPECT_EQ(options.kproc(1), 2);
  EXPECT_EQ(m.racemat(2), "Silicon Nitride (Si3N4)");
  EXPECT_EQ(options.klifemod(2), 51);
  EXPECT_EQ(options.kproc(2), 1);
  // The property number comes first and the race number second.
  EXPECT_EQ(m.racem(7, 2), "*");
  EXPECT_EQ(m.racem(8, 2), "*");
  EXPECT_EQ(m.hsngmat, "Copper");
  EXPECT_EQ(m.hsngm(3), "*");
  EXPECT_EQ(m.hsngm(1), " ");
  EXPECT_DOUBLE_EQ(m.hsngtc, 408.3467);
  EXPECT_EQ(m.cagemat, "AISI 4340 Steel");
  EXPECT_EQ(m.cagem(9), "*");
}

TEST_F(Materials, MaterialWithoutVonMisesLimitCarriesNone) {
  // Copper races after a steel element: the race gets no limit, not the element's.
  options.kracemat(1) = 160;
  kela7::kela7();
  // The non-zero element limit shows that there was a value which could have been carried over
  // into the race.
  EXPECT_EQ(matprop.revm, 6.84e8);
  EXPECT_EQ(matprop.racevm(1), 0.0);
  EXPECT_EQ(matprop.racesl(1), 0.0);
}

TEST_F(Materials, InchPoundRunConvertsDatabaseValuesOnly) {
  options.kunit = 2;
  options.kracemat(2) = 1;  // input material: left as given
  matprop.raceden(2) = 0.3;
  matprop.raceem(2) = 3.0e7;
  // 1.8 * 384 is 691.2 rankine, which is 384 K again, so the expected values can reuse the
  // interpolations of the SI test.
  set_temps(1.8 * 384.0);  // rankine
  kela7::kela7();
  // Inches per metre, pounds-force per newton and pounds-mass per kilogram. Each expected value
  // below combines these by the dimensions of its property, and 1.8 rankine per kelvin enters
  // wherever a property is per degree.
  const double c = 1.0 / 0.0254, f = 1.0 / 4.448222, m = 1.0 / 0.4535924;
  EXPECT_NEAR(matprop.reden, 7827.0 * m / (c * c * c), 1e-15);
  // An independent check of the size against the familiar density of steel in pounds per cubic
  // inch. The line above alone would pass if the test and the routine shared a wrong factor.
  EXPECT_NEAR(matprop.reden, 0.2828, 1e-4);
  const double em_si = 1e9 * (201.33 + (178.58 - 201.33) * 89.0 / 178.0);
  EXPECT_NEAR(matprop.reem, em_si * f / (c * c), 1e-9 * matprop.reem);
  // No length factor appears because W/(m K) equals N/(s K), so the metres cancel. 43 becomes
  // about 5.37.
  EXPECT_NEAR(matprop.retc, 43.0 * f / 1.8, 1e-12);
  // J/(kg K) is N m/(kg K), so force and length multiply while mass and temperature divide. 458
  // becomes about 1021.5.
  EXPECT_NEAR(matprop.resh, 458.0 * c * f / (m * 1.8), 1e-9);
  EXPECT_NEAR(matprop.recte, 1e-6 * (11.5 + 1.1 * 86.0 / 179.0) / 1.8, 1e-18);
  EXPECT_NEAR(matprop.revm, 6.84e8 * f / (c * c), 1e-6);
  // Poisson's ratio has no units, so the interpolated 0.273 must come through without any
  // conversion factor.
  EXPECT_EQ(matprop.repr, 0.277 + (0.269 - 0.277) * 89.0 / 178.0);
  EXPECT_EQ(matprop.raceden(2), 0.3);
  EXPECT_EQ(matprop.raceem(2), 3.0e7);
  EXPECT_EQ(matprop.racemat(2), "Arbitrary Properties");
  // The marks of an input material are all "^", which tells them apart from the blank and "*"
  // marks of database entries.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(matprop.racem(k, 2), "^");
}

TEST_F(Materials, InvalidCodeStops) {
  // 109, 115 and 130 lie between database codes, so a plain range check would let them through. 3
  // lies just above code 2, the user-routine choice.
  for (int code : {109, 115, 130, 3}) {
    options.kcagemat = code;
    EXPECT_THROW(kela7::kela7(), RunStop) << code;
  }
  // The messages of all four stops follow one another in the file. Only the first seven lines,
  // which begin with the message for 109, are compared.
  const auto l = lines();
  const std::vector<std::string> want = {"",
                                         "     Execution Teminating due to",
                                         "     Invalid Materials Code  109",
                                         "     Read as kCageMat (cage material), value 7 of "
                                         "record 7.0",
                                         "     Please use valid Materials Code in Input Data",
                                         "",
                                         ""};
  // Must stay fatal: the comparison below builds a range of seven lines, which would run past the
  // end of a shorter file.
  ASSERT_GE(l.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 7), want);
}

TEST_F(Materials, UserRoutineMaterialsAreCheckedAndStop) {
  // The default user routine returns zero properties: every component is rejected.
  options.khsngmat = 2;
  EXPECT_THROW(kela7::kela7(), RunStop);
  const std::vector<std::string> want = {
      "",
      "",
      "     Execution terminating due to invalid properties of Housing ....",
      "     The input properties are -- ",
      "",
      "     Material name          = None                                ",
      "     Density                =   0.0000E+00",
      "     Elastic Modulus        =   0.0000E+00",
      "     Poisson-s Ratio        =   0.0000E+00",
      "     Coeff of Thermal Expn  =   0.0000E+00",
      "     Thermal Conductivity   =   0.0000E+00",
      "     Specific Heat          = ",
      "",
      ""};
  // Compares the whole file, so the report must hold this one component and nothing before or
  // after it.
  EXPECT_EQ(lines(), want);
}

TEST_F(Materials, UserRoutineElementListsNineValues) {
  options.kremat = 2;
  EXPECT_THROW(kela7::kela7(), RunStop);
  const auto l = lines();
  // Three lines more than the 14 of the housing report, because the element lists nine values and
  // the housing six. The values fill indices 6 to 14, which makes the wear coefficient the last
  // one before the two closing blanks.
  ASSERT_EQ(l.size(), 17u);
  EXPECT_EQ(l[2], "     Execution terminating due to invalid properties of Rolling Element ....");
  EXPECT_EQ(l[14], "     Wear Coefficient       =   0.0000E+00");
}

// Life-modification factors.
struct LifeCase {
  // The first three fields are the inputs of kela8 and the rest its expected results. matlf with
  // the next three factors belongs to the first group of results, tmat with its two factors and
  // fcont to the second.
  int mat, proc;
  double h;
  const char* matlf;
  double fmatlf, fproclf, fh;
  const char* tmat;
  double ftmat, ftproc, fcont;
};

TEST_F(Materials, LifeFactorsTable) {
  // This is 0.6 rounded to single precision and widened to double. The comparison is exact, so a
  // plain 0.6 would fail.
  const double f06 = 0.6000000238418579;
  // The hardness factor is 1 at 60 and below, then exp(0.1 * (h - 60)): 61 gives exp(0.1) and 62
  // gives exp(0.2). At 67 the formula would give exp(0.7), about 2.014, and the expected value is
  // the cap of 2. The two material names can differ, as codes 22, 23 and 45 report AISI 52100 in
  // the second group.
  const LifeCase cases[] = {
      {1, 2, 60.0, "  AISI 52100", 3.0, 1.5, 1.0, "  AISI 52100", 1.197, 0.077, 1.0},
      {22, 0, 62.0, "    AMS 5900", 2.0, 1.0, std::exp(0.2), "  AISI 52100", 1.197, 0.077, 1.0},
      {45, 7, 67.0, "     CBS 600", 2.0, 6.0, 2.0, "  AISI 52100", 1.197, 0.003, 0.1},
      {43, 4, 50.0, "   AISI 8620", 1.5, 3.0, 1.0, "   AISI 8620", 1.773, 0.077, 1.0},
      {41, 7, 61.0, "    M-50 NiL", 4.0, 6.0, std::exp(0.1), "   AISI M-50", 2.267, 0.003, 0.1},
      {23, 1, 58.0, "   AISI 440C", f06, 1.0, 1.0, "  AISI 52100", 1.197, 0.077, 1.0},
  };
  for (const auto& k : cases) {
    double a, b, c, d, e, f;
    std::string s1, s2, s3, s4;
    // All results come back through reference arguments: a, b and c are the first group of
    // factors, d, e and f the second. The strings alternate between a material name (s1, s3) and a
    // longer text (s2, s4).
    kela8(k.mat, k.proc, k.h, a, b, c, d, e, f, s1, s2, s3, s4);
    EXPECT_EQ(s1, k.matlf);
    EXPECT_EQ(a, k.fmatlf);
    EXPECT_EQ(b, k.fproclf);
    EXPECT_DOUBLE_EQ(c, k.fh);
    EXPECT_EQ(s3, k.tmat);
    EXPECT_EQ(d, k.ftmat);
    EXPECT_EQ(e, k.ftproc);
    EXPECT_EQ(f, k.fcont);
    // The longer texts have a fixed width of 55 characters with trailing blanks, which is why the
    // no-modification check below trims s2. The material names are padded on the left to 12
    // characters.
    EXPECT_EQ(s2.size(), 55u);
    EXPECT_EQ(s4.size(), 55u);
  }
  // Starting from 9 shows that kela8 really writes zeros, since variables left untouched would
  // make the sum 54.
  double a = 9, b = 9, c = 9, d = 9, e = 9, f = 9;
  std::string s1, s2, s3, s4;
  // Material code 0 switches life modification off. Processing code 99 must not cause a stop here,
  // although 8 does with a valid material code.
  kela8(0, 99, 70.0, a, b, c, d, e, f, s1, s2, s3, s4);
  EXPECT_EQ(s1, " NO LIFE MOD");
  EXPECT_EQ(s3, " NO LIFE MOD");
  EXPECT_EQ(fmt::trimr(s2), "NO LIFE MOD");
  EXPECT_EQ(a + b + c + d + e + f, 0.0);
}

TEST_F(Materials, LifeFactorStops) {
  double a, b, c, d, e, f;
  std::string s1, s2, s3, s4;
  // Material 10 is unknown. The next two calls use a known material with processing codes just
  // outside the range, as 0 and 7 are both accepted in the table above.
  EXPECT_THROW(kela8(10, 1, 60.0, a, b, c, d, e, f, s1, s2, s3, s4), RunStop);
  EXPECT_THROW(kela8(6, 8, 60.0, a, b, c, d, e, f, s1, s2, s3, s4), RunStop);
  EXPECT_THROW(kela8(6, -1, 60.0, a, b, c, d, e, f, s1, s2, s3, s4), RunStop);
  const std::vector<std::string> want = {"",
                                         "",
                                         "     Execution terminating in -Kela8- due to invalid "
                                         "materials code for life modification ....",
                                         "     Input materials code = 10",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "     Execution terminating in -Kela8- due to invalid "
                                         "processing code for life modification .... ",
                                         "     Input processing code =  8",
                                         "",
                                         ""};
  auto l = lines();
  // Each message takes six lines, so twelve cover the first two stops. The third stop, for -1,
  // also writes to the file, hence a lower bound on the size and not an equality.
  ASSERT_GE(l.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 12), want);
}

// Derived constants of a steel ball bearing with a cage guided on the outer race.
class DerivedConstants : public Materials {
 protected:
  // Geometry and scales are set before kela7 runs, and kela71 is left to the tests because some of
  // them change the cage first. kela71 needs the properties loaded by kela7 and the scales set
  // here.
  void SetUp() override {
    Materials::SetUp();
    auto& g = brggeom;
    g.kbrg = 1;
    g.nre = 12;
    g.ncseg = 1;
    g.bredia = 0.01;
    g.racewidth(1) = g.racewidth(2) = 0.012;
    // Outer and inner cage diameter, which give a radial thickness of (0.060 - 0.052) / 2 = 0.004.
    // The pocket clearance below adds to the ball diameter for a pocket of 0.0104.
    g.cagedia(1, 1) = 0.060;
    g.cagedia(2, 1) = 0.052;
    g.cagewidth(1) = 0.010;
    g.bpoccls(1, 1) = 0.0004;
    // Land 1 is guided by a race and land 2 is not, so one test can cover both the computed and
    // the zero cage-race constants.
    g.icageguide(1, 1) = 1;
    g.icageguide(2, 1) = 0;
    constants.slen = 0.005;
    constants.sforce = 100.0;
    constants.stime = 1.0e-4;
    // The heat-rate scale is force times length over time: 100 * 0.005 / 1e-4 = 5000 W. It has to
    // be kept consistent with the three scales above when any of them changes.
    constants.cqv = constants.sforce * constants.slen / constants.stime;
    // Reference compliance of two equal steel bodies, 2 (1 - nu^2) / E, with 0.076729 = 0.277^2.
    // It uses the low end of the 52100 table, so it differs slightly from the compliance at 300 K.
    fatiguecons.em0 = 2.0 * (1.0 - 0.076729) / 201.33e9;
    matprop.facstrlimit = 1.0;
    kela7::kela7();
  }
};

TEST_F(DerivedConstants, ContactHeatAndWearConstants) {
  kela71();
  const auto& c = constants;
  const double pi = c.pi, f = 100.0, l = 0.005;
  // Equal element and race materials at equal temperatures.
  const double e = 2.0 * (1.0 - std::pow(0.277 + (0.269 - 0.277) * 5.0 / 178.0, 2)) /
                   (1e9 * (201.33 + (178.58 - 201.33) * 5.0 / 178.0));
  // Element and race each contribute (1 - nu^2) / E. At 300 K the material is 5 / 178 into the
  // table, with E about 200.69 GPa, and the sum is about 9.20e-12.
  EXPECT_NEAR(c.ererace(1), e, 1e-12 * e);
  // Force times compliance is a length squared, so its power 0.9 has dimension length^1.8 and the
  // division makes the constant dimensionless. The next constant divides by l squared for the same
  // reason.
  EXPECT_NEAR(c.qrerace(1, 2), 0.39 * std::pow(4.0 * f * e, 0.9) / std::pow(l, 1.8), 1e-20);
  EXPECT_NEAR(c.qrerace(2, 1), 2.0 * f * e / (pi * l * l), 1e-20);
  // Heat is shared by the ratio of sqrt(pi * density * specific heat * conductivity) of the two
  // bodies, so equal materials at equal temperature give exactly one half.
  EXPECT_DOUBLE_EQ(solutions.heatfracrerace(1), 0.5);
  EXPECT_DOUBLE_EQ(solutions.heatfracrerace(2), 0.5);
  EXPECT_GT(c.ecagerace(1), 0.0);
  EXPECT_EQ(c.ecagerace(2), 0.0);  // land without guiding race
  EXPECT_EQ(c.qcagerace(1, 2), 0.0);
  EXPECT_DOUBLE_EQ(c.recc, 3.0 * c.cqv / (pi * 43.0 * 0.01));
  EXPECT_DOUBLE_EQ(c.crewr, 5e-6 * c.cqv / (62.0 * 9.80665e7));
  EXPECT_DOUBLE_EQ(fatiguecons.er(3), fatiguecons.er(1));
  EXPECT_DOUBLE_EQ(setuph1.cagecharlen, 0.0104);
  const double h = 0.004, s = 0.0104;
  // The first part is the outer and inner cylinder, pi (D + d) w, plus two ring-shaped side faces.
  // Each of the 12 pockets adds its wall, pi s h, and removes two circular openings. A pocket here
  // removes more than it adds, about 3.9e-5 net, which leaves about 4.46e-3 square metres.
  const double area = pi * ((0.112) * 0.010 + (0.060 * 0.060 - 0.052 * 0.052) / 2.0) +
                      12.0 * (pi * s * h - 2.0 * pi * s * s / 4.0);
  EXPECT_NEAR(setuph1.cageconvecarea, area, 1e-15);
  // kela71 rescales the densities in place by (length / time)^2, here 50^2 = 2500. After the call
  // matprop no longer holds a density in input units, and code that needs one must not read it
  // from there.
  EXPECT_NEAR(matprop.reden, 7827.0 * std::pow(l / 1.0e-4, 2), 1e-6);
}

TEST_F(DerivedConstants, RepeatedCallsGiveTheSameResults) {
  // An input cage material keeps its density between calls of the material routine.
  options.kcagemat = 1;
  // Replaces the 4340 values that SetUp loaded. Expansion is not set here, so it stays as SetUp
  // left it.
  matprop.cageden = 1400.0;
  matprop.cageem = 5.0e9;
  matprop.cagepr = 0.4;
  matprop.cagetc = 0.3;
  matprop.cagesh = 1500.0;
  matprop.cageesl = 0.01;
  matprop.cageh = 5.0;
  matprop.cagewc = 1e-4;
  kela7::kela7();
  kela71();
  // These are copies, taken after the first scaling, so later calls cannot change what they are
  // compared with.
  const Matprop m1 = matprop;
  const Constants c1 = constants;
  const double hf = solutions.heatfracrecage;
  const double area = setuph1.cageconvecarea;
  // A second call with no kela7 in between must not scale the densities again. A repeated factor
  // of 2500 would also shift the heat fraction.
  kela71();
  EXPECT_EQ(matprop.cageden, m1.cageden);
  EXPECT_EQ(matprop.reden, m1.reden);
  EXPECT_EQ(solutions.heatfracrecage, hf);
  EXPECT_EQ(constants.rock(1), c1.rock(1));
  // A thermal update after the dimensionless scaling of the geometry: database densities are
  // refreshed, the input one is not, and the geometry enters as it was in input units.
  brggeom.bredia /= constants.slen;
  // Only some of the dimensions are scaled, for example 0.060 / 0.005 = 12, while the inner cage
  // diameter stays in metres. If kela71 read the current geometry, the convection area checked
  // below would mix both units and change.
  brggeom.cagedia(1, 1) /= constants.slen;
  brggeom.racewidth(1) /= constants.slen;
  kela7::kela7();
  kela71();
  EXPECT_EQ(constants.recc, c1.recc);
  EXPECT_EQ(constants.racecc(1), c1.racecc(1));
  EXPECT_EQ(setuph1.cageconvecarea, area);
  EXPECT_EQ(constants.qrere(1), c1.qrere(1));
  // kela7 leaves the input density alone, so it still holds the scaled 1400 * 2500 = 3.5e6 and
  // must not be scaled again. The race density takes the other path: it is reset to 7827 and
  // scaled afresh, ending at the same value.
  EXPECT_EQ(matprop.cageden, m1.cageden);
  EXPECT_EQ(matprop.raceden(1), m1.raceden(1));
  EXPECT_EQ(solutions.heatfracrecage, hf);
  // The heat fraction must come from the unscaled densities, though matprop holds scaled ones by
  // now. The terms are about 22006 for the element and 1407 for the cage, so the element takes
  // about 0.94 of the heat.
  const double ee = std::sqrt(constants.pi * 7827.0 * 458.0 * 43.0);
  const double ec = std::sqrt(constants.pi * 1400.0 * 1500.0 * 0.3);
  EXPECT_NEAR(hf, ee / (ee + ec), 1e-15);
}

}  // namespace

namespace {

// A bearing without cage and with an input cage material reads no cage properties: the zero
// modulus and hardness give a compliance and a wear constant of 0, so every derived constant
// stays finite (no division by the zero modulus or hardness).
TEST_F(DerivedConstants, CageWithoutPropertiesGivesFiniteConstants) {
  brggeom.ncseg = 0;
  brggeom.icageguide(1, 1) = 0;
  options.kcagemat = 1;
  // SetUp has already filled the cage with 4340 steel, and an input material is left as found, so
  // the values must be cleared by hand to imitate a run that reads none.
  for (double* p :
       {&matprop.cageden, &matprop.cageem, &matprop.cagepr, &matprop.cagecte, &matprop.cagetc,
        &matprop.cagesh, &matprop.cageesl, &matprop.cageh, &matprop.cagewc})
    *p = 0.0;
  kela7::kela7();
  kela71();
  const auto& c = constants;
  EXPECT_EQ(c.ccagewr, 0.0);
  EXPECT_EQ(c.srecage, 0.0);
  // The race constant adds two equal compliances because element and race match. Half of it is
  // therefore the element's share, which is all that remains when the cage adds 0.
  EXPECT_EQ(c.qmrecage, c.qmrerace(1) / 2.0);  // element compliance alone
  EXPECT_TRUE(std::isfinite(c.qrecage(1)));
  // With zero cage properties the cage term of the split vanishes, and ee / (ee + 0) is exactly 1.
  EXPECT_EQ(solutions.heatfracrecage, 1.0);
  EXPECT_EQ(setuph1.cageconvecarea, 0.0);
  EXPECT_EQ(c.cagecc, 0.0);
}

}  // namespace

namespace {

// Every database entry as the rolling-element material: name, every constant property (the
// temperature-dependent ones are checked above), the von Mises limit (0 where the entry has
// none), the marks with the preset wear-coefficient mark, the life-modification codes.
TEST_F(Materials, EveryDatabaseEntryAndItsConstants) {
  // Works as a marker because no property in the table is negative. It has to differ from 0, which
  // is a real expected value for entries without a von Mises limit.
  constexpr double kT = -1.0;  // temperature-dependent: not compared here
  struct Entry {
    int code;
    const char* name;
    // Same property order as the got array below and as the marks in mk.
    double p[10];
    int life, proc;
    const char* mk[10];
  };
  // The values hold for the SI run chosen in SetUp. They are compared exactly, so kela7 has to
  // pass constants through without arithmetic that could round them. A new database entry needs a
  // row here to be covered.
  const Entry entries[] = {
      {100,
       "AISI 52100 Steel",
       {7827.0, kT, kT, kT, 43.0, 458.0, kT, 62.0, 5e-06, 684000000.0},
       1,
       2,
       {" ", " ", " ", " ", " ", " ", " ", " ", "*", " "}},
      {101,
       "Latrobe CM-50 ASTM M-50 Steel",
       {7830.0, 203000000000.0, 0.28, kT, 13.4, 460.0, 0.002, 64.5, 5e-06, 717000000.0},
       6,
       2,
       {" ", " ", " ", " ", " ", "*", "*", " ", "*", " "}},
      {102,
       "Lescalloy M-50 VIMVAR Bearing Steel",
       {8027.172, kT, 0.28, kT, 13.4, 460.0, 0.002, kT, 5e-06, kT},
       6,
       7,
       {" ", " ", " ", " ", " ", "*", "*", " ", "*", " "}},
      {103,
       "AISI 440C Stainless Steel",
       {7667.333, kT, kT, kT, 24.2, 460.0, 0.002, kT, 5e-06, 400000000.0},
       23,
       2,
       {" ", " ", " ", " ", " ", " ", "*", " ", "*", " "}},
      {104,
       "430 (Ferritic) Stainless Steel",
       {7780.0, 200000000000.0, 0.28, 1.14e-05, kT, 460.0, 0.002, 62.0, 5e-06, 400000000.0},
       23,
       2,
       {" ", " ", "*", " ", " ", " ", "*", "*", "*", "*"}},
      {105,
       "410 (Martenitic) Stainless Steel",
       {7780.0, 200000000000.0, 0.28, 1.16e-05, kT, 460.0, 0.002, 62.0, 5e-06, 400000000.0},
       23,
       2,
       {" ", " ", "*", " ", " ", " ", "*", "*", "*", "*"}},
      {106,
       "304 (Austenitic) Stainless Steel",
       {8060.0, 193000000000.0, 0.28, 1.84e-05, kT, 503.0, 0.002, 62.0, 5e-06, 400000000.0},
       23,
       2,
       {" ", " ", "*", " ", " ", " ", "*", "*", "*", "*"}},
      {107,
       "AMS 5898 Cronidur 30",
       {7695.0, kT, 0.262, kT, kT, kT, 0.002, 58.0, 5e-06, 400000000.0},
       23,
       2,
       {" ", " ", " ", " ", " ", " ", "*", "*", "*", "*"}},
      {108,
       "AMS 5643 (17-4PH)",
       {7850.0, 196000000000.0, 0.29, 1.08e-05, 18.3, 460.0, 0.002, 38.5, 5e-06, 400000000.0},
       23,
       2,
       {" ", " ", " ", " ", " ", " ", "*", " ", "*", "*"}},
      {110,
       "C1045 Mild Steel",
       {7750.374, 200000000000.0, 0.26, 1.494e-05, 46.44, 443.56, 0.0031, 29.0, 5e-05, 0.0},
       0,
       0,
       {" ", " ", "*", " ", " ", " ", "*", " ", "*", " "}},
      {111,
       "AISI 4340 Steel",
       {7850.0, 205000000000.0, 0.29, kT, 44.5, 475.0, 0.002, 36.0, 5e-05, 590000000.0},
       0,
       0,
       {" ", " ", " ", " ", " ", " ", "*", " ", "*", "*"}},
      {112,
       "Inconel 625 Nickel-Chromium Alloy",
       {8440.0, kT, kT, kT, kT, kT, 0.002, 10.0, 5e-06, 0.0},
       0,
       0,
       {" ", " ", " ", " ", " ", " ", "*", " ", "*", " "}},
      {113,
       "Inconel 718 Nickel-Chromium Alloy",
       {8193.25, kT, kT, kT, kT, 435.0, 0.002, 10.0, 5e-06, 0.0},
       0,
       0,
       {" ", " ", " ", " ", " ", " ", "*", " ", "*", " "}},
      {114,
       "High Nitrogen Stainless Steel 304HN",
       {8000.0, 197000000000.0, 0.28, 1.89e-05, 14.9, 500.0, 0.002, 58.9, 5e-06, 400000000.0},
       23,
       7,
       {" ", " ", "*", " ", " ", " ", "*", "*", "*", "*"}},
      {120,
       "CBS-50 NiL VIMVAR",
       {7850.0, kT, 0.28, kT, 13.4, 460.0, 0.002, kT, 5e-06, kT},
       41,
       7,
       {" ", " ", " ", " ", " ", "*", "*", " ", "*", " "}},
      {121,
       "P-675 HTT VIMVAR",
       {7756.0, kT, 0.28, kT, 44.5, 475.0, 0.002, kT, 5e-06, kT},
       41,
       7,
       {" ", " ", "*", " ", " ", "*", "*", " ", "*", "*"}},
      {122,
       "P-675 LTT VIMVAR",
       {7756.0, kT, 0.28, kT, 44.5, 475.0, 0.002, kT, 5e-06, kT},
       41,
       7,
       {" ", " ", "*", " ", " ", "*", "*", " ", "*", "*"}},
      {140,
       "NITINOL60 (60NiTi)",
       {6700.0, 95000000000.0, 0.34, 1.24e-05, kT, kT, 0.002, 60.0, 1e-05, 400000000.0},
       1,
       1,
       {" ", "*", "*", " ", " ", "*", "*", " ", "*", "*"}},
      {150,
       "Silicon Nitride (Si3N4)",
       {3310.0, 317000000000.0, 0.23, 3.4e-06, 27.0, 711.297, 0.002, 80.0, 1e-05, 1220000000.0},
       51,
       1,
       {" ", " ", " ", " ", " ", " ", "*", "*", "*", " "}},
      {151,
       "Zirconium Oxide (ZrO2) Monoclinic",
       {5680.0, 245000000000.0, 0.23, 7e-06, 1.675, 502.0, 0.002, 80.0, 1e-05, 1220000000.0},
       51,
       1,
       {" ", " ", " ", " ", " ", "*", "*", "*", "*", "*"}},
      {160,
       "Copper",
       {8857.56, 117211000000.0, 0.33, 1.674e-05, 408.3467, 355.8858, 0.000588, 20.0, 0.0005, 0.0},
       0,
       0,
       {" ", " ", "*", " ", " ", " ", " ", "*", "*", " "}},
      {161,
       "Yellow Hard Brass",
       {8580.771, 103421000000.0, 0.33, 1.98e-05, 120.102, 374.597, 0.0004, 20.0, 0.0005, 0.0},
       0,
       0,
       {" ", " ", "*", " ", " ", " ", "*", "*", "*", " "}},
      {162,
       "Phos Hard Bronze",
       {8857.57, 110320000000.0, 0.33, 1.8e-05, 69.659, 364.2925, 0.000469, 20.0, 0.0005, 0.0},
       0,
       0,
       {" ", " ", "*", " ", " ", " ", " ", "*", "*", " "}},
      {163,
       "Titanium-6Al-4V",
       {4430.0, 113800000000.0, 0.342, kT, kT, 526.3, 0.002, 36.0, 1e-05, 0.0},
       0,
       0,
       {" ", " ", " ", " ", " ", " ", "*", " ", "*", " "}},
      {200,
       "PEEK (Bearing Grade, Ketron HPV)",
       {1440.0, 5860000000.0, 0.4, 3.06e-05, 0.245, 334.87, 0.0129, 5.0, 0.0001, 0.0},
       0,
       0,
       {" ", " ", "*", " ", " ", " ", " ", "*", "*", " "}},
      {201,
       "Polyamide - Nylon",
       {1140.0, 3300000000.0, 0.41, 9e-05, 0.25, 1670.0, 0.01, 5.0, 0.0001, 0.0},
       0,
       0,
       {" ", " ", " ", " ", " ", " ", "*", "*", "*", " "}},
      {202,
       "Armalon",
       {2140.0, kT, 0.4, 4.05e-06, 0.2, 2000.0, 0.01, 5.0, 0.0001, 0.0},
       0,
       0,
       {" ", " ", "*", " ", " ", " ", "*", "*", "*", " "}},
      {203,
       "Carbon Phenolic",
       {1400.0, 62300000000.0, 0.4, 7e-07, 3.25, 1500.0, 0.01, 5.0, 0.0001, 0.0},
       0,
       0,
       {" ", " ", "*", " ", " ", "*", "*", "*", "*", " "}},
      {204,
       "Carbon Phenolic (10% MosS2)",
       {1400.0, 56100000000.0, 0.4, 9e-07, 2.1, 1500.0, 0.01, 5.0, 0.0001, 0.0},
       0,
       0,
       {" ", " ", "*", " ", " ", "*", "*", "*", "*", " "}},
      {205,
       "Cotton Phenolic",
       {1360.0, 8600000000.0, 0.4, 1.85e-05, 0.37, 1500.0, 0.01, 5.0, 0.0001, 0.0},
       0,
       0,
       {" ", " ", "*", " ", " ", "*", "*", "*", "*", " "}},
      {206,
       "Graphite",
       {1800.0, 10000000000.0, 0.4, 5e-07, 85.0, 710.0, 0.01, 5.0, 0.0001, 0.0},
       0,
       0,
       {" ", " ", "*", " ", " ", "*", "*", "*", "*", " "}},
      {207,
       "Teflon (PTFE)",
       {2160.0, 496000000.0, 0.496, kT, kT, kT, 0.01, 58.0, 0.0001, 0.0},
       0,
       0,
       {" ", " ", " ", " ", " ", "*", "*", "*", "*", " "}},
  };
  // The temperature stays at the 300 K of SetUp and only the element code changes. Each call must
  // overwrite every name, mark and code of the previous entry, so a leftover shows up as a
  // mismatch in the next row.
  for (const auto& e : entries) {
    options.kremat = e.code;
    kela7::kela7();
    const auto& m = matprop;
    const double got[10] = {m.reden, m.reem,  m.repr, m.recte, m.retc,
                            m.resh,  m.reesl, m.reh,  m.rewc,  m.revm};
    EXPECT_EQ(m.remat, e.name) << e.code;
    for (int k = 0; k < 10; ++k) {
      // Skips the value only. The marks of temperature-dependent properties are still compared in
      // the loop below.
      if (e.p[k] == kT) continue;
      EXPECT_EQ(got[k], e.p[k]) << e.code << " property " << k + 1;
    }
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(m.rem(k), e.mk[k - 1]) << e.code << " mark " << k;
    // Entries with no life data expect 0 for both codes, which also shows that the codes of an
    // earlier bearing steel are cleared.
    EXPECT_EQ(options.klifemodre, e.life) << e.code;
    EXPECT_EQ(options.kprocre, e.proc) << e.code;
  }
}

}  // namespace
