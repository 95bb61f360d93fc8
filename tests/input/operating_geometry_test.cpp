// Operating geometry: thick-ring press fits, thermal and centrifugal growth against the
// closed-form Lame solutions, repeated calls without accumulation, impossible rings.
#include <gtest/gtest.h>

#include <cmath>

#include "input/materials.h"
#include "input/setup_support.h"
#include "io/stop.h"
#include "state/setupc2.h"
#include "state/vecmats.h"

namespace {

// Dimensionless rings: housing 40..60, outer race 30..40, inner race 15..22, shaft 0..15,
// one cage 24..28; moduli in a unit pressure scale.
class OperatingGeometry : public kt::DirTest {
 protected:
  // Only E is written into matprop by rings(). The expected values also use NU and ALPHA, so they
  // hold only while kts::materials supplies the same Poisson ratio and expansion coefficient.
  static constexpr double E = 2.0e5, NU = 0.3, ALPHA = 1.2e-5;
  void SetUp() override {
    kt::DirTest::SetUp();
    rings();
  }
  // Kept apart from SetUp so that a test can call it again after reset_state() and start a second
  // case from unstrained rings.
  void rings() {
    kts::reader_constants();
    // With unit pressure and length scales, printed values equal the ones set here: an hsngod of
    // 70 appears in the stop message as 7.00000E+01.
    constants.cpres = 1.0;
    constants.slen = 1.0;
    auto& g = brggeom;
    g.kbrg = 2;
    g.nre = 8;
    g.nrace = 2;
    // A diameter, unlike the racerad entries: 120 gives the housing its outer radius of 60. The
    // zero bore on the next line makes the shaft solid.
    g.hsngod = 120.0;
    g.shftid = 0.0;
    g.racerad(1, 1) = 40.0;
    g.racerad(2, 1) = 30.0;
    g.racerad(1, 2) = 22.0;
    g.racerad(2, 2) = 15.0;
    g.racecurcen(2, 1) = 30.0;
    g.racecurcen(2, 2) = 22.0;
    g.bredia = 2.0;
    g.cagerad(1, 1) = 28.0;
    g.cagerad(2, 1) = 24.0;
    kts::materials(kts::si());
    // These overrides have to follow kts::materials, which would otherwise replace them.
    for (auto* m : {&matprop.hsngem, &matprop.shftem, &matprop.cageem, &matprop.reem}) *m = E;
    for (int k = 1; k <= 2; ++k) matprop.raceem(k) = E;
    // Zero densities switch centrifugal growth off, so a test that wants it sets its own density
    // and the press-fit cases stay purely elastic.
    for (auto* d : {&matprop.hsngden, &matprop.shftden, &matprop.cageden, &matprop.reden}) *d = 0.0;
    for (int k = 1; k <= 2; ++k) matprop.raceden(k) = 0.0;
  }
};

TEST_F(OperatingGeometry, OuterRacePressFitMatchesTheLameSolution) {
  const double d = 0.01;  // radial interference
  // racefit is diametral, so the radial interference is doubled.
  opcond.racefit(1) = 2.0 * d;
  kelc2();
  const double a = 30.0, b = 40.0, c = 60.0;
  // Housing and race share E and NU, so their Poisson terms cancel and only the two radius ratios
  // remain: 2.6 for the housing and 3.571 for the race. With b / E = 2e-4 the contact pressure is
  // 0.01 / (2e-4 * 6.171) = 8.10.
  const double p = d / (b / E *
                        ((c * c + b * b) / (c * c - b * b) + (b * b + a * a) / (b * b - a * a)));
  // Outside pressure shrinks the bore: the raceway radius of 30 drops by about 5.56e-3. The hoop
  // stress there is compressive, about -37.04.
  EXPECT_NEAR(brggeom.racerad(2, 1) - 30.0, -2.0 * p * b * b * a / (E * (b * b - a * a)), 1e-14);
  EXPECT_NEAR(opcond.racehoop(1), -2.0 * p * b * b / (b * b - a * a), 1e-9);
  EXPECT_NEAR(opcond.opracefit(1), 2.0 * d, 1e-15);
  EXPECT_NEAR(opcond.raceexp(1), brggeom.racerad(2, 1) - 30.0, 1e-15);
  EXPECT_EQ(brggeom.racecurcen(2, 1), brggeom.racerad(2, 1));
  // The raceway hoop stress gives the life terms.
  EXPECT_NEAR(fatiguecons.tauhsm(1), -0.5 * opcond.racehoop(1), 1e-12);
  // The minus sign turns the compressive hoop stress into positive terms: -37.04 gives about 18.52
  // for tauhsm and 17.46 here.
  EXPECT_NEAR(fatiguecons.tauhih(1), -0.4714045 * opcond.racehoop(1), 1e-12);
}

TEST_F(OperatingGeometry, InnerRaceOnASolidShaft) {
  const double d = 0.005;
  opcond.racefit(2) = 2.0 * d;
  kelc2();
  // Under a unit outside pressure a solid shaft is uniformly compressed: hoop stress -1 and a
  // surface movement of -(0.7 * 15) / 2e5 = -5.25e-5. The tolerance is that small because the
  // value itself is.
  EXPECT_NEAR(setupc2.vs(1), -(1.0 - NU) * 15.0 / E, 1e-18);
  EXPECT_EQ(setupc2.vs(2), 0.0);
  EXPECT_EQ(setupc2.sts(1), -1.0);
  const double a = 15.0, b = 22.0;
  // The shaft adds 1 - NU and the race (b² + a²) / (b² - a²) + NU; the sum reduces to 2b² / (b² -
  // a²), here 968 / 259 = 3.737, so p is about 17.84.
  const double p = d / (a / E * 2.0 * b * b / (b * b - a * a));
  EXPECT_NEAR(brggeom.racerad(1, 2) - 22.0, 2.0 * p * a * a * b / (E * (b * b - a * a)), 1e-14);
  // The bore opens by about 4.06e-3 while the shaft surface sinks by about 0.94e-3; together they
  // take up the radial interference of 0.005.
  EXPECT_NEAR(brggeom.racerad(2, 2) - 15.0, p * a / E * ((b * b + a * a) / (b * b - a * a) + NU),
              1e-14);
}

TEST_F(OperatingGeometry, FreeThermalAndCentrifugalGrowth) {
  // A heated inner race with a loose fit grows by alpha r dT at each surface.
  opcond.racefit(2) = -1.0;
  // Only the race is heated. Its outer radius grows by 1.2e-5 * 22 * 60 = 0.01584 and its bore by
  // 0.0108, which widens the diametral clearance from 1.0 to 1.0216.
  opcond.racetemp(2) = opcond.roomtemp + 60.0;
  kelc2();
  EXPECT_NEAR(brggeom.racerad(1, 2) - 22.0, ALPHA * 22.0 * 60.0, 1e-14);
  EXPECT_NEAR(brggeom.racerad(2, 2) - 15.0, ALPHA * 15.0 * 60.0, 1e-14);
  EXPECT_NEAR(opcond.opracefit(2), -1.0 - 2.0 * ALPHA * 15.0 * 60.0, 1e-14);
  // The spinning ring: u(b) = rho w^2 b ((1 - nu) b^2 + (3 + nu) a^2) / (4E).
  reset_state();
  // reset_state() drops the heated race and the geometry with it, so the rings are set again
  // before the spin case.
  rings();
  const double rho = 7.8e-3, w = 0.3, a = 15.0, b = 22.0;
  matprop.raceden(2) = rho;
  opcond.racefit(2) = -1.0;
  vecmats.raceangvel(1, 2) = w;
  kelc2();
  EXPECT_NEAR(brggeom.racerad(1, 2) - b,
              rho * w * w * b * ((1 - NU) * b * b + (3 + NU) * a * a) / (4 * E), 1e-14);
  EXPECT_NEAR(brggeom.racerad(2, 2) - a,
              rho * w * w * a * ((3 + NU) * b * b + (1 - NU) * a * a) / (4 * E), 1e-14);
  // This is the hoop stress at the bore, about 0.308. The bore is free of radial stress, so its
  // growth just above equals this stress times a / E, about 2.31e-5.
  EXPECT_NEAR(opcond.racehoop(2), rho * w * w * ((3 + NU) * b * b + (1 - NU) * a * a) / 4.0, 1e-12);
}

TEST_F(OperatingGeometry, RepeatedCallsDoNotAccumulate) {
  auto& g = brggeom;
  g.ncseg = 1;
  g.ngl = 1;
  g.icageguide(1, 1) = 1;
  g.cagegsrad(1, 1) = 28.0;
  g.racegsrad(1, 1) = 28.1;
  // The starting clearance agrees with the radii, 2 * (28.1 - 28.0); the last check of this test
  // expects the same relation after growth.
  g.cagegscls(1, 1) = 0.2;
  g.bpoccls(1, 1) = 0.05;
  g.npoc(1) = g.nre;
  for (int i = 1; i <= g.nre; ++i) {
    g.ipocre(i, 1) = i;
    g.poccls(1, i, 1) = 0.025;
  }
  matprop.cageden = 1.0e-3;
  matprop.raceden(1) = matprop.raceden(2) = 7.8e-3;
  // Fits, temperatures and spin act together, so growth added twice through one of them would show
  // in the comparison below.
  opcond.racefit(1) = 0.004;
  opcond.racefit(2) = 0.004;
  opcond.cagetemp(1) = opcond.roomtemp + 40.0;
  opcond.racetemp(1) = opcond.roomtemp + 20.0;
  opcond.racetemp(2) = opcond.roomtemp + 30.0;
  for (int i = 1; i <= g.nre; ++i) opcond.retemp(i) = opcond.roomtemp + 35.0;
  vecmats.raceangvel(1, 2) = 0.2;
  vecmats.cageangvel(1, 1) = 0.08;
  kelc2();
  // These must be copies, not references, because kelc2() writes into the global structures.
  const auto g1 = brggeom;
  const auto o1 = opcond;
  const auto f1 = fatiguecons;
  // Without growth in the first call, the comparison of the two calls could pass for no reason.
  EXPECT_GT(g1.cagerad(1, 1), 28.0);  // the cage grew
  kelc2();
  // Exact comparison over the whole storage, unused entries included: a second call has to start
  // from the free dimensions again, not from the grown ones.
  auto same = [](const auto& a, const auto& b) {
    for (std::size_t n = 0; n < a.size(); ++n)
      if (a.data()[n] != b.data()[n]) return false;
    return true;
  };
  EXPECT_TRUE(same(g1.racerad, brggeom.racerad));
  EXPECT_TRUE(same(g1.racecurcen, brggeom.racecurcen));
  EXPECT_TRUE(same(g1.cagerad, brggeom.cagerad));
  EXPECT_TRUE(same(g1.cagegsrad, brggeom.cagegsrad));
  EXPECT_TRUE(same(g1.racegsrad, brggeom.racegsrad));
  EXPECT_TRUE(same(g1.cagegscls, brggeom.cagegscls));
  EXPECT_TRUE(same(g1.poccls, brggeom.poccls));
  EXPECT_TRUE(same(g1.redia, brggeom.redia));
  EXPECT_TRUE(same(g1.recur, brggeom.recur));
  EXPECT_TRUE(same(o1.opracefit, opcond.opracefit));
  EXPECT_TRUE(same(o1.raceexp, opcond.raceexp));
  EXPECT_TRUE(same(o1.racehoop, opcond.racehoop));
  EXPECT_TRUE(same(f1.tauhsm, fatiguecons.tauhsm));
  EXPECT_TRUE(same(f1.tauhih, fatiguecons.tauhih));
  EXPECT_EQ(o1.opintcls, opcond.opintcls);
  EXPECT_EQ(o1.cagehoop, opcond.cagehoop);
  // Pocket clearance I: the pocket grows with the cage, the element with its temperature.
  const double c1 = g1.cagerad(1, 1) - 28.0, e = 35.0 * ALPHA * 2.0;
  // The pocket diameter 2.05 grows in the ratio c1 / 28 and the element by 35 * 1.2e-5 * 2 =
  // 8.4e-4; half of the diametral difference is left on each side.
  EXPECT_NEAR(g1.poccls(1, 1, 1), (0.05 + (2.0 + 0.05) * c1 / 28.0 - e) / 2.0, 1e-15);
  EXPECT_NEAR(g1.cagegscls(1, 1), 2.0 * (g1.racegsrad(1, 1) - g1.cagegsrad(1, 1)), 1e-15);
}

TEST_F(OperatingGeometry, ImpossibleRingStopsTheRun) {
  // The outer race radius of 40 gives the housing a bore of 80, so 70 cannot enclose it.
  brggeom.hsngod = 70.0;  // housing outside diameter inside the outer race
  fio::open(3, "PRINT.txt", fio::Status::replace);
  // A plain try block instead of EXPECT_THROW, because the status carried by the exception is
  // checked too.
  try {
    kelc2();
    FAIL() << "no stop";
  } catch (const RunStop& s) {
    EXPECT_EQ(s.status, 1);
  }
  fio::close(3);
  const auto text = kt::read_file("PRINT.txt");
  // The quantity, its value and the bound it breaks, no routine name.
  EXPECT_NE(text.find("     Execution terminating due to an impossible bearing geometry\n"
                      "     housing outside diameter hsngod (bearing dimension record) =  "
                      "7.00000E+01: it must exceed the ring's inside diameter,  8.00000E+01\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Kelc2"), std::string::npos) << text;
}

// Thermal shrinkage past the whole element: the stop names what shrank and the temperatures,
// no routine.
TEST_F(OperatingGeometry, ElementShrunkToNothingStopsTheRun) {
  // The element starts at diameter 2.0 and is 2 K below room temperature, so it changes by 1.0 *
  // 2.0 * -2 = -4 and ends at the -2.0 the message must show.
  matprop.recte = 1.0;  // a growth of one diameter per kelvin
  opcond.roomtemp = 300.0;
  for (int i = 1; i <= brggeom.nre; ++i) opcond.retemp(i) = 298.0;
  fio::open(3, "PRINT.txt", fio::Status::replace);
  EXPECT_THROW(kelc2(), RunStop);
  fio::close(3);
  const auto text = kt::read_file("PRINT.txt");
  EXPECT_NE(text.find("     Execution terminating due to an impossible operating geometry\n"
                      "     Rolling element 1 diameter = -2.00000E+00"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Kelc2"), std::string::npos) << text;
}

}  // namespace
