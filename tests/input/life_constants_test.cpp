// Fatigue-life constants of the four life models for a ball and a roller bearing, in SI and
// inch-pound units, against hand-computed values; life factors and the capacity unit labels.
#include <gtest/gtest.h>

#include <cmath>

#include "input/defaults.h"
#include "input/input_reader.h"
#include "io/format.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/matprop.h"
#include "state/options.h"
#include "state/units.h"
#include "support/fixture.h"

namespace {

const double pi = 3.141592653589793;
// Exponents from which the expected values are built: c0 for shear stress, h0 for depth and e0 for
// Weibull dispersion. Two sums recur below: c0 + 2 - h0 = 10 for point contact and c0 + 1 - h0 = 9
// for line contact.
const double c0 = 31.0 / 3.0, h0 = 7.0 / 3.0, e0 = 10.0 / 9.0;
const double in = 0.0254, lbf = 4.448222;  // metre per inch, newton per pound-force

// Fixture that starts each test from an SI ball bearing. The constants live in shared records, so
// a test changes inputs after setup() and before setlifeconstants(), then reads the results from
// the same records.
class LifeConstants : public kt::StateTest {
 protected:
  void SetUp() override {
    kt::StateTest::SetUp();
    kela1::reset_saved();
    setup(1, 1);
  }
  void setup(int kunit, int kbrg) {
    // The reset must come before the assignments, which it would otherwise wipe out. It is
    // repeated here because tests call setup() again after SetUp, some of them after
    // setlifeconstants() has already filled the records.
    reset_state();
    kela1::reset_saved();
    options.kunit = kunit;
    brggeom.kbrg = kbrg;
    // A crown radius this large makes the roller practically straight; the roller tests rely on it
    // for line contact.
    brggeom.brecrn = 1.0e10;
    options.kremat = options.kracemat(1) = options.kracemat(2) = 100;
    options.klifemodre = options.klifemod(1) = options.klifemod(2) = 1;
    options.kprocre = options.kproc(1) = options.kproc(2) = 2;
    // 1 Pa is in * in / lbf = 1.450e-4 lbf/in^2, so the modulus of 2.0e11 becomes about 2.90e7 in
    // an inch-pound run.
    const double pf = (kunit == 1) ? 1.0 : in * in / lbf;  // Pa to the run's pressure unit
    matprop.reem = matprop.raceem(1) = matprop.raceem(2) = 2.0e11 * pf;
    matprop.repr = matprop.racepr(1) = matprop.racepr(2) = 0.3;
    matprop.reh = matprop.raceh(1) = matprop.raceh(2) = 62.0;
    fatiguecons.rmsaspht(1) = fatiguecons.rmsaspht(2) = (kunit == 1) ? 1.0e-7 : 1.0e-7 / in;
  }
};

TEST_F(LifeConstants, BallBearingSiDefaults) {
  kela1::setlifeconstants();
  const auto& f = fatiguecons;
  // Twice (1 - nu^2) / E of the reference steel, with nu = 0.277 and nu^2 = 0.076729. The
  // bearing's own steel has 1 - 0.3^2 = 0.91, which gives er of about 1.008.
  const double em0 = 2.0 * (1.0 - 0.076729) / 201.33e9;
  EXPECT_DOUBLE_EQ(f.em0, em0);
  EXPECT_DOUBLE_EQ(kela1::baseem, 201.33e9);
  EXPECT_DOUBLE_EQ(f.er(1), em0 / (2.0 * 0.91 / 2.0e11));
  EXPECT_EQ(f.er(4), f.er(2));
  EXPECT_EQ(f.kmodeltype(1), 0);
  EXPECT_EQ(f.kmodeltype(2), 0);
  EXPECT_EQ(f.el, 1.8);
  EXPECT_EQ(f.fcon(3), 24640060.0);
  EXPECT_EQ(f.qexp(1), 3.0);
  EXPECT_DOUBLE_EQ(f.reliabindex, 1.0);
  EXPECT_NEAR(f.ellp(1), 58.0 / 30.0, 1e-15);
  EXPECT_NEAR(f.pexplp(2), 9.0, 1e-14);
  EXPECT_NEAR(f.qexplp(1), 3.0, 1e-14);
  EXPECT_EQ(f.fconlp(1), 1459874300.0);
  EXPECT_EQ(f.fconsmre, 642294280.0);
  EXPECT_NEAR(f.elsm(1), (2.0 * c0 * e0 + 1.0) / (c0 * e0 + 2.0), 1e-15);
  EXPECT_NEAR(f.g2expih(1), 3.0 - 2.0 * h0, 1e-15);
  EXPECT_NEAR(f.prexpsm(1), 2.0 / (c0 * e0 + 2.0), 1e-15);
  // With the default reliability index of 1 no further divisor enters here. The point-contact
  // factor takes the root 1/10 and the line-contact factor the root 1/9 of the same product.
  const double klp = 2.0 * std::pow(0.25, c0) * std::pow(0.5, 1.0 - h0);
  EXPECT_NEAR(f.ckapaptlp(4), std::pow(klp, -0.1), 1e-12);
  EXPECT_NEAR(f.ckapalnlp(1), std::pow(klp, -1.0 / 9.0), 1e-12);
  const double ksm = 2.0 * 0.786 * std::pow(0.3, c0 * e0);
  EXPECT_NEAR(f.ckapaptsmre, std::pow(ksm, -1.0 / (c0 * e0 + 2.0)), 1e-12);
  EXPECT_DOUBLE_EQ(f.wbsinv, 0.9);
  EXPECT_DOUBLE_EQ(f.wbdisinv(3), 0.9);
  // Life-modification factors of 52100 with vacuum degassing at 62 HRC.
  EXPECT_EQ(f.facmatlf(1), 3.0);
  EXPECT_EQ(f.facproclf(2), 1.5);
  // The 4.5 is the material factor 3.0 times the processing factor 1.5, both checked above.
  EXPECT_DOUBLE_EQ(f.facprod(1), std::exp(0.2) * 4.5);
  EXPECT_DOUBLE_EQ(f.facprodre, std::exp(0.2) * 4.5);
  EXPECT_EQ(f.matnamelf(1), "  AISI 52100");
  EXPECT_EQ(f.asptrac(2), 0.1);
  // The roughness of 1.0e-7 m enters this formula in millimetres, hence 1.0e-4.
  EXPECT_NEAR(f.rmsaspslope(1), std::pow(1.0e-4, 0.7393) / 0.02683, 1e-15);
  // Unit labels.
  EXPECT_EQ(units.ufatcon, "   (N/m**1.800)");
  EXPECT_EQ(units.ufconlp(1), "   (N/m**1.933)");
  // Labels cut the exponent to three decimals instead of rounding it: 3 - h0 = 0.6667 shows as
  // 0.666.
  EXPECT_EQ(units.uglp(1), " (1/m^0.666)");
  EXPECT_EQ(units.ugsm(1), " (1/m^3.000)");
  EXPECT_EQ(units.ufconsmre,
            "   (N/m**" + std::string(fmt::f(std::trunc(1000 * f.elsmre) / 1000, 5, 3)) + ")");
}

TEST_F(LifeConstants, InchPoundBallBearing) {
  setup(2, 1);
  kela1::setlifeconstants();
  const auto& f = fatiguecons;
  EXPECT_NEAR(kela1::baseem, 201.33e9 * in * in / lbf, 1e-6);
  // A constant per metre^1.8 shrinks by in^1.8 when stated per inch^1.8, then is divided by lbf;
  // the result is about 7450.
  EXPECT_NEAR(f.fcon(1), 24640060.0 * std::pow(in, 1.8) / lbf, 1e-9);
  // A ratio of two elastic terms has no unit, so the SI expression holds unchanged.
  EXPECT_NEAR(f.er(1), 2.0 * (1.0 - 0.076729) / 201.33e9 / (2.0 * 0.91 / 2.0e11), 1e-12);
  EXPECT_EQ(units.ufatcon, "(lbf/in**1.800)");
}

// The same roller bearing in both unit systems: the constants agree after conversion.
TEST_F(LifeConstants, RollerBearingLineContactIsUnitConsistent) {
  setup(1, 2);  // uncrowned cylindrical roller: line contact for all models
  kela1::setlifeconstants();
  // This must be a copy, not a reference: the second setup() resets the shared record before the
  // two systems are compared.
  const Fatiguecons si = fatiguecons;
  EXPECT_EQ(si.kmodeltype(1), 1);
  EXPECT_EQ(si.kmodeltype(2), 1);
  EXPECT_DOUBLE_EQ(si.el, 50.0 / 27.0);
  EXPECT_EQ(si.fcon(1), 198063000.0);
  EXPECT_EQ(si.qexp(2), 4.0);
  EXPECT_NEAR(si.ellp(1), 52.0 / 27.0, 1e-15);
  // Hand-computed line-contact current LP constant in SI.
  const double em0 = 2.0 * (1.0 - 0.076729) / 201.33e9;
  // The point-contact constant is raised to its exponent 10, converted with em0 and the geometry
  // terms, and brought back by the line-contact root 1/9.
  const double q = std::pow(
      std::pow(1459874300.0, 10.0) * em0 * std::pow(pi, -1.0 / 3.0) / std::pow(2.0, -4.0 / 3.0),
      1.0 / 9.0);
  EXPECT_NEAR(si.fconlp(1), q, 1e-12 * q);
  const double qsm = std::pow(std::pow(642294280.0, c0 * e0 + 2.0) * em0 * pi * pi / 2.0,
                              1.0 / (c0 * e0 + 1.0));
  EXPECT_NEAR(si.fconsm(2), qsm, 1e-12 * qsm);

  setup(2, 2);
  kela1::setlifeconstants();
  const Fatiguecons ip = fatiguecons;
  // Inverse of the SI to inch-pound conversion. Each constant needs its own length exponent, since
  // these differ between models.
  auto back = [](double v, double el) { return v * lbf / std::pow(in, el); };  // to N/m**el
  EXPECT_NEAR(back(ip.fcon(1), ip.el), si.fcon(1), 1e-9 * si.fcon(1));
  for (int k = 1; k <= 2; ++k) {
    EXPECT_NEAR(back(ip.fconlp(k), ip.ellp(k)), si.fconlp(k), 1e-9 * si.fconlp(k));
    EXPECT_NEAR(back(ip.fconsm(k), ip.elsm(k)), si.fconsm(k), 1e-9 * si.fconsm(k));
    EXPECT_NEAR(back(ip.fconih(k), ip.elih(k)), si.fconih(k), 1e-9 * si.fconih(k));
  }
  EXPECT_NEAR(back(ip.fconlpre, ip.ellpre), si.fconlpre, 1e-9 * si.fconlpre);
  EXPECT_EQ(units.ufatcon, "(lbf/in**1.851)");
}

TEST_F(LifeConstants, ContactTypesOfCrownedRollers) {
  // Each case gives the crown radius, the straight centre length and the expected types at races 1
  // and 2, where 1 is line and 0 point contact. For bearing type 2 with a 0.1 crown, a centre
  // length of 0.004 turns race 2 from point to line contact.
  struct {
    int kbrg;
    double crn, lc;
    int t1, t2;
  } cases[] = {{2, 0.1, 0.0, 1, 0},    {2, 0.1, 0.004, 1, 1}, {4, 0.1, 0.0, 0, 0},
               {4, 1.0e10, 0.0, 1, 1}, {3, 0.04, 0.0, 0, 0},  {5, 0.04, 0.0, 0, 0}};
  for (auto k : cases) {
    setup(1, k.kbrg);
    // Set after setup(), which puts the crown radius back to 1.0e10.
    brggeom.brecrn = k.crn;
    brggeom.brecenlen = k.lc;
    kela1::setlifeconstants();
    EXPECT_EQ(fatiguecons.kmodeltype(1), k.t1) << k.kbrg;
    EXPECT_EQ(fatiguecons.kmodeltype(2), k.t2) << k.kbrg;
  }
}

TEST_F(LifeConstants, SiliconNitrideElementsAndUserLifeFactors) {
  options.kremat = 150;
  // Makes setlifeconstants() work from the probability, multipliers and exponents assigned below
  // instead of its defaults.
  options.klifecons = 1;
  auto& f = fatiguecons;
  f.sprob = 0.95;
  f.brgwbdis = f.wbdisre = e0;
  for (int l = 1; l <= 4; ++l) {
    f.fco(l) = f.fclp(l) = f.fcsm(l) = f.fcih(l) = 1.0;
    f.shearexplp(l) = f.shearexpsm(l) = f.shearexpih(l) = c0;
    f.depthexplp(l) = f.depthexpih(l) = h0;
    f.wbdis(l) = e0;
  }
  // A multiplier other than 1 shows that the user's factor reaches the constant: fconlpre must
  // come out doubled.
  f.fclpre = 2.0;
  f.fcsmre = f.fcihre = 1.0;
  f.shearexplpre = f.shearexpsmre = f.shearexpihre = 9.0;  // replaced for silicon nitride
  f.depthexplpre = f.depthexpihre = h0;
  // Selects user-defined life modification for race 2, so the asperity values set next must
  // survive the call instead of becoming defaults such as the traction of 0.1.
  options.klifemod(2) = 99;
  f.asptrac(2) = 0.3;
  f.rmsaspslope(2) = 0.05;
  kela1::setlifeconstants();
  const double cr = 163.0 / 9.0;
  EXPECT_DOUBLE_EQ(f.shearexplpre, cr);
  EXPECT_DOUBLE_EQ(f.shearexpsmre, cr);
  EXPECT_DOUBLE_EQ(f.shearexpihre, cr);
  EXPECT_DOUBLE_EQ(f.fconlpre, 1.00912067 * 1459874300.0 * 2.0);
  EXPECT_DOUBLE_EQ(f.pexpsmre, (cr * e0 + 2.0) / e0);
  // ln(1/0.95) / ln(1/0.9) = 0.0513 / 0.1054, about 0.487; a survival probability of 0.9 gives
  // exactly 1.
  EXPECT_DOUBLE_EQ(f.reliabindex, std::log(1.0 / 0.95) / std::log(1.0 / 0.9));
  const double ksm = 2.0 * 0.786 * std::pow(0.3, cr * e0) / f.reliabindex;
  EXPECT_NEAR(f.ckapaptsmre, std::pow(ksm, -1.0 / (cr * e0 + 2.0)), 1e-12);
  EXPECT_EQ(f.asptrac(2), 0.3);
  EXPECT_EQ(f.rmsaspslope(2), 0.05);
  EXPECT_EQ(f.matnamelf(2), "userDefined ");
  EXPECT_EQ(f.procname(2).size(), 55u);
}

}  // namespace

namespace {

// Labels of exponents that the label's fixed digits cannot show: a negative remainder (exponent
// between -1 and 0) or an integer part of two digits fills those digits with asterisks rather
// than printing a label of the wrong exponent.
TEST_F(LifeConstants, LabelsOfExponentsBeyondTheirDigits) {
  options.klifecons = 1;
  auto& f = fatiguecons;
  f.sprob = 0.9;
  f.brgwbdis = f.wbdisre = e0;
  for (int l = 1; l <= 4; ++l) {
    f.fco(l) = f.fclp(l) = f.fcsm(l) = f.fcih(l) = 1.0;
    f.shearexplp(l) = f.shearexpsm(l) = f.shearexpih(l) = c0;
    f.depthexplp(l) = h0;
    f.depthexpih(l) = 3.5;  // geometry exponent 3 - h = -0.5
    f.wbdis(l) = e0;
  }
  f.shearexplpre = f.shearexpsmre = f.shearexpihre = c0;
  f.depthexplpre = 12.3;      // c + 2 - h = 1/30: length exponent about 281
  f.depthexpihre = c0 + 2.0;  // c + 2 - h = 0: infinite length exponent
  kela1::setlifeconstants();
  EXPECT_EQ(units.ufconihre, "   (N/m***.***)");
  EXPECT_EQ(units.ugih(1), " (1/m^0.***)");
  ASSERT_GT(f.ellpre, 10.0);
  // The length exponent is (2c + 1 - h) / (c + 2 - h) = 9.3667 / 0.0333 = 281. Dividing by so
  // small a difference magnifies rounding, so the decimals may read 000 or 999 and only the text
  // before them and the total width are checked.
  EXPECT_EQ(units.ufconlpre.substr(0, 11), "   (N/m***.");
  EXPECT_EQ(units.ufconlpre.size(), 15u);
  // The LP depth exponent kept its usual h0, so its label still prints normally beside the
  // overflowing ones.
  EXPECT_EQ(units.uglp(1), " (1/m^0.666)");
}

}  // namespace
