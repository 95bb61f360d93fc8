// Coolant model: the Nusselt correlations of ball and roller bearings for liquids and for dry
// air against the published forms (Reynolds and Prandtl numbers formed here from the
// properties), the row boundaries of the dry-air table, the same pure numbers in SI and in
// inch-pound units, the lubricant and given-property coolants, no cage, non-positive properties.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "input/input_reader.h"
#include "io/file_units.h"
#include "io/stop.h"
#include "lubrication/lubrication.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/options.h"
#include "state/setupf3.h"
#include "state/setuph1.h"
#include "state/tracprop.h"
#include "support/fixture.h"
#include "test_oil.h"

namespace {

// Inch-pound factors of the run (per SI unit) and exact length and temperature factors.
constexpr double in_per_m = 1.0 / 0.0254;
constexpr double r_per_k = 1.8;

void unit_system(int kunit) {
  options.kunit = kunit;
  constants.tempc = r_per_k;
  constants.pressc = constants.visc = 1.45037891e-4;
  constants.denc = 3.61269212944e-5;
  constants.spheatc = 2.230373307176302;
  constants.thercondc = 0.12489385722222222;
  kela1::setunits();
}

struct Nu {
  double e = -1.0, c = -1.0;
};

Nu correlate(double t, double v) {
  Nu n;
  kelh3(0, t, v, n.e, n.c);
  return n;
}

class Coolant : public kt::DirTest {
 protected:
  void SetUp() override {
    kt::DirTest::SetUp();
    unit_system(1);
    brggeom.kbrg = 1;
    brggeom.ncseg = 1;
    setuph1.recharlen = 0.008;  // m
  }
  // An SI coolant given in the input: a light oil.
  void given(double rho = 860.0, double mu = 0.012, double cp = 2000.0, double k = 0.14) {
    options.kcoolant = 2;
    setuph1.xro = rho;
    setuph1.xmu = mu;
    setuph1.xcp = cp;
    setuph1.xk = k;
  }
  double re(double v) const { return v * setuph1.xro * setuph1.recharlen / setuph1.xmu; }
  double pr() const { return setuph1.xcp * setuph1.xmu / setuph1.xk; }
};

// Liquids over balls and rollers: Nu = (0.97 + 0.68 Re^1/2) Pr^0.3 and (0.35 + 0.56 Re^1/2)
// Pr^0.31, from Re and Pr of the given properties, at rest and at running speeds.
TEST_F(Coolant, LiquidCorrelationsOfBallsAndRollers) {
  given();
  for (int kbrg : {1, 2, 3, 4, 5})
    for (double v : {0.0, 0.3, 4.0, 25.0}) {
      brggeom.kbrg = kbrg;
      const double r = re(v), p = pr();
      const double expect = kbrg == 1 ? (0.97 + 0.68 * std::sqrt(r)) * std::pow(p, 0.3)
                                      : (0.35 + 0.56 * std::sqrt(r)) * std::pow(p, 0.31);
      const Nu n = correlate(330.0, v);
      EXPECT_NEAR(n.e, expect, 1e-12 * expect) << kbrg << " " << v;
      EXPECT_EQ(n.c, n.e);
    }
}

// Dry air from the database: balls 0.37 Re^0.6 above Re = 25 and Pr Re (2.2/Re + 0.48/Re^1/2)
// up to it (Re = 25 itself in the low form); rollers C Re^m, each Re = 4, 40, 4000, 40000
// in the row that starts there. The speeds are chosen for the Reynolds number wanted.
TEST_F(Coolant, DryAirCorrelationsAndTheirRowBoundaries) {
  options.kcoolant = 13;
  const double t = 300.0;
  double nue, nuc;
  kelh3(1, t, 0.0, nue, nuc);  // properties at t
  const double p = pr();
  // Speed whose Reynolds number, formed from the properties, is exactly `target`: a few ulps
  // around the quotient, with the length moved by an ulp where no speed hits it.
  auto speed = [&](double target) {
    for (int m = 0; m < 20; ++m) {
      double v = target * setuph1.xmu / (setuph1.xro * setuph1.recharlen);
      for (int n = 0; n < 40; ++n) v = std::nextafter(v, 0.0);
      for (int n = 0; n < 80; ++n, v = std::nextafter(v, 1e300))
        if (re(v) == target) return v;
      setuph1.recharlen = std::nextafter(setuph1.recharlen, 1.0);
    }
    return target * setuph1.xmu / (setuph1.xro * setuph1.recharlen);
  };
  auto low = [&](double r) { return p * r * (2.2 / r + 0.48 / std::sqrt(r)); };
  auto ball = [](double r) { return 0.37 * std::pow(r, 0.6); };
  auto row = [](double c, double m) { return [c, m](double r) { return c * std::pow(r, m); }; };
  struct Case {
    int kbrg;
    double re;
    bool boundary;  // must be hit exactly
    std::function<double(double)> nu;
  };
  const std::vector<Case> cases = {
      {1, 1.0, false, low},
      {1, 25.0, true, low},
      {1, 26.0, false, ball},
      {1, 3000.0, false, ball},
      {2, 2.0, false, row(0.891, 0.33)},
      {2, 4.0, true, row(0.821, 0.385)},
      {3, 39.0, false, row(0.821, 0.385)},
      {3, 40.0, true, row(0.615, 0.466)},
      {4, 4000.0, true, row(0.174, 0.618)},
      {4, 39999.0, false, row(0.174, 0.618)},
      {5, 40000.0, true, row(0.0239, 0.805)},
      {5, 1.0e6, false, row(0.0239, 0.805)},
  };
  for (const auto& c : cases) {
    brggeom.kbrg = c.kbrg;
    const double v = speed(c.re);
    if (c.boundary) {
      ASSERT_EQ(re(v), c.re);
    }
    const double expect = c.nu(re(v));
    const Nu n = correlate(t, v);
    EXPECT_NEAR(n.e, expect, 1e-12 * expect) << c.kbrg << " Re " << c.re;
  }
  // A ball at rest in air keeps the finite limit 2.2 Pr of the low form.
  brggeom.kbrg = 1;
  EXPECT_NEAR(correlate(t, 0.0).e, 2.2 * p, 1e-12);
  // A roller at rest has no forced convection.
  brggeom.kbrg = 2;
  EXPECT_EQ(correlate(t, 0.0).e, 0.0);
}

// The same coolant state in SI and in inch-pound units (temperature in R, speed in in/s,
// length in inches, database properties in lbm/in^3, psi s, lbf in/lbm/R, lbf/s/R) gives the
// same Nusselt numbers: the groups carry the mass factor. Water and dry air, ball and roller.
TEST_F(Coolant, SameNusseltNumbersInSIAndInchPound) {
  for (int code : {13, 14})
    for (int kbrg : {1, 2})
      for (double v : {0.05, 2.0, 30.0}) {
        options.kcoolant = code;
        brggeom.kbrg = kbrg;
        const double t = 350.0;
        unit_system(1);
        setupf3.initf3 = 0;
        setuph1.recharlen = 0.008;
        setuph1.cltpres = 0.0;
        const Nu si = correlate(t, v);
        unit_system(2);
        setupf3.initf3 = 0;
        setuph1.recharlen = 0.008 * in_per_m;
        // The gauge pressure that is the SI atmosphere in absolute terms.
        setuph1.cltpres = setupf3.atmpres(1) * constants.pressc - setupf3.atmpres(2);
        const Nu ip = correlate(t * r_per_k, v * in_per_m);
        // The database's density factor carries 1e-5 of its own.
        EXPECT_NEAR(ip.e, si.e, 2e-5 * si.e) << code << " " << kbrg << " " << v;
        EXPECT_EQ(ip.c, ip.e);
      }
}

// The lubricant as coolant: the evaluator's values at the temperature and zero pressure, its
// inputs left there; properties only in mode 1, the Nusselt numbers untouched.
TEST_F(Coolant, LubricantAsCoolant) {
  options.kcoolant = 1;
  kt::test_oil();
  tracprop.currpres = 5e8;
  double nue = -7.0, nuc = -8.0;
  kelh3(1, 360.0, 1.0, nue, nuc);
  EXPECT_EQ(nue, -7.0);
  EXPECT_EQ(nuc, -8.0);
  EXPECT_EQ(tracprop.currtemp, 360.0);
  EXPECT_EQ(tracprop.currpres, 0.0);
  const double mu = setuph1.xmu, rho = setuph1.xro, cp = setuph1.xcp, k = setuph1.xk;
  tracprop.currtemp = 360.0;
  keld7();
  EXPECT_EQ(mu, tracprop.vislub);
  EXPECT_EQ(rho, tracprop.denlub);
  EXPECT_EQ(cp, tracprop.spheatlub);
  EXPECT_EQ(k, tracprop.thercondlub);
  // Hotter oil is thinner.
  kelh3(1, 400.0, 1.0, nue, nuc);
  EXPECT_LT(setuph1.xmu, mu);
}

// Given properties never change, whatever the temperature; without a cage Nu_c is 0.
TEST_F(Coolant, GivenPropertiesStayAndNoCageHasNoCageNumber) {
  given();
  for (double t : {250.0, 330.0, 500.0}) {
    correlate(t, 3.0);
    EXPECT_EQ(setuph1.xro, 860.0);
    EXPECT_EQ(setuph1.xmu, 0.012);
    EXPECT_EQ(setuph1.xcp, 2000.0);
    EXPECT_EQ(setuph1.xk, 0.14);
  }
  brggeom.ncseg = 0;
  const Nu n = correlate(330.0, 3.0);
  EXPECT_GT(n.e, 0.0);
  EXPECT_EQ(n.c, 0.0);
}

// Coolant properties that are not positive stop the run with the values when the Nusselt
// numbers are asked for, not a NaN coefficient.
TEST_F(Coolant, NonPositivePropertiesStop) {
  fio::open(3, "PRINT.txt", fio::Status::replace);
  given(860.0, 0.0, 2000.0, 0.14);
  double nue = 0.0, nuc = 0.0;
  kelh3(1, 330.0, 3.0, nue, nuc);  // properties alone: nothing is formed from them here
  int status = 0;
  try {
    correlate(330.0, 3.0);
  } catch (const RunStop& s) {
    status = s.status;
  }
  fio::close(3);
  EXPECT_EQ(status, 1);
  const auto lines = kt::read_lines("PRINT.txt");
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(
      lines[2],
      "     Execution terminating in KelH3 due to coolant properties that are not positive --");
  EXPECT_NE(lines[5].find("Viscosity =  0.0000E+00"), std::string::npos) << lines[5];
}

}  // namespace
