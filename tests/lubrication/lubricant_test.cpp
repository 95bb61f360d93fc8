// Lubricant evaluator and database: viscosity and pressure-viscosity coefficient of every
// lubricant against values computed from the published constants, derivatives against
// central differences, the inch-pound conversions, the shear-thinning table, the stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "io/file_units.h"
#include "io/stop.h"
#include "lubrication/lubrication.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/options.h"
#include "state/tracprop.h"
#include "support/fixture.h"

namespace {

constexpr double kVisc = 1.45037891e-4;  // psi s per Pa s, psi per Pa
constexpr double kTempc = 1.8;           // R per K

class Lubricant : public kt::DirTest {
 protected:
  // Unit system and the conversion constants of the run; the user lubricant of code 9 is
  // 0.05 Pa s at 313.15 K with 2e-8 1/Pa and 4000 K, given in the run's units.
  void units(int kunit) {
    options.kunit = kunit;
    constants.visc = constants.pressc = kVisc;
    constants.tempc = kTempc;
    constants.denc = 3.61269212944e-5;
    constants.spheatc = 2.230373307176302;
    constants.thercondc = 0.12489385722222222;
    const bool si = kunit == 1;
    tracprop.lubname = "Test oil";
    tracprop.reftv = 313.15 * (si ? 1.0 : kTempc);
    tracprop.refvis = 0.05 * (si ? 1.0 : kVisc);
    tracprop.viscoeff(1) = 2e-8 / (si ? 1.0 : kVisc);
    tracprop.viscoeff(2) = 4000.0 * (si ? 1.0 : kTempc);
    tracprop.denlub = 870.0;
    tracprop.spheatlub = 1900.0;
    tracprop.thercondlub = 0.13;
  }
  // Loads lubricant `code` and evaluates it at temperature t (K) and pressure p (Pa), both
  // given in the run's units.
  void load(int code, double t, double p = 0.0) {
    tracprop.ktrac = code;
    tracprop.initprop = 0;
    at(t, p);
  }
  void at(double t, double p = 0.0) {
    const bool si = options.kunit == 1;
    tracprop.currtemp = t * (si ? 1.0 : kTempc);
    tracprop.currpres = p * (si ? 1.0 : kVisc);
    keld7();
  }
  // Report after a stop of the evaluator.
  std::vector<std::string> stopped(int& status) {
    fio::open(3, "PRINT.txt", fio::Status::replace);
    status = 0;
    try {
      keld7();
    } catch (const RunStop& s) {
      status = s.status;
    }
    fio::close(3);
    return kt::read_lines("PRINT.txt");
  }
};

struct Ref {
  int code;
  double temp;   // K
  double mu;     // Pa s at zero pressure
  double alpha;  // 1/Pa
};

// Output of scripts/lubricant_reference_values.py, which evaluates each law at zero pressure
// directly from the lubricant's published constants.
const Ref kRefs[] = {
    {1, 313.15, 6.576174839054029e-02, 1.900000000000000e-08},
    {1, 373.15, 7.993285638454008e-03, 1.900000000000000e-08},
    {2, 313.15, 1.103442508185226e-01, 1.682000000000000e-08},
    {2, 373.15, 1.725545799825130e-02, 1.682000000000000e-08},
    {3, 313.15, 1.160009430409720e-02, 1.176535533558767e-08},
    {3, 373.15, 2.865728499851605e-03, 7.574502361824991e-09},
    {4, 313.15, 2.560056828452673e-02, 1.422850466565370e-08},
    {4, 373.15, 5.005943029531483e-03, 1.102916183841429e-08},
    {5, 313.15, 2.554598622112317e-02, 1.422376584702304e-08},
    {5, 373.15, 4.691849402101872e-03, 1.091818409111040e-08},
    {6, 313.15, 1.191137780181862e-02, 2.161464443385959e-08},
    {6, 373.15, 2.412363455985070e-03, 1.312216871181705e-08},
    {7, 313.15, 3.049865489443236e-02, 2.917917388409893e-08},
    {7, 373.15, 4.708402994593211e-03, 1.771456586992401e-08},
    {8, 313.15, 2.645875716601090e-02, 1.292500000000000e-08},
    {8, 373.15, 7.445545100806326e-03, 1.292500000000000e-08},
    {9, 313.15, 5.000000000000000e-02, 2.000000000000000e-08},
    {9, 373.15, 6.411809480619405e-03, 2.000000000000000e-08},
    {10, 313.15, 1.619905411175078e-02, 2.245667128150698e-08},
    {10, 373.15, 4.033503381197233e-03, 1.612420453870464e-08},
    {11, 313.15, 1.619905411175078e-02, 2.245667128150698e-08},
    {11, 373.15, 4.033503381197233e-03, 1.612420453870464e-08},
    {12, 313.15, 1.619905411175078e-02, 2.245667128150698e-08},
    {12, 373.15, 4.033503381197233e-03, 1.612420453870464e-08},
    {13, 313.15, 1.079056014074233e+00, 2.446089118583428e-08},
    {13, 373.15, 8.486161390020694e-02, 1.812297182524817e-08},
    {14, 313.15, 1.106810638061895e+00, 2.237722230078059e-08},
    {14, 373.15, 8.403381081195269e-02, 1.815123313689195e-08},
    {15, 313.15, 6.528051031083972e+00, 2.444083424003097e-08},
    {15, 373.15, 4.909271083026077e-01, 1.879540018387802e-08},
    {16, 313.15, 6.661662427866728e+00, 2.203221998460390e-08},
    {16, 373.15, 4.886328473324349e-01, 1.929459258952478e-08},
    {17, 313.15, 6.553185289555482e+00, 2.213698278500695e-08},
    {17, 373.15, 6.526132731586028e-01, 1.644314294530536e-08},
    {18, 313.15, 8.976069569800250e-03, 1.983177537707930e-08},
    {18, 373.15, 1.784803792323687e-03, 1.567178767439917e-08},
    {19, 313.15, 8.709668901674227e-02, 2.154509552007303e-08},
    {19, 373.15, 8.790198931063848e-03, 1.695489816039253e-08},
    {20, 313.15, 2.945740950390400e-02, 5.449644037103504e-08},
    {20, 373.15, 6.034938831508243e-03, 4.029475175740331e-08},
};

TEST_F(Lubricant, ViscosityAndPressureCoefficientOfEveryCodeInBothUnitSystems) {
  for (int kunit : {1, 2}) {
    for (const Ref& r : kRefs) {
      reset_state();
      units(kunit);
      load(r.code, r.temp);
      const double cv = kunit == 1 ? 1.0 : kVisc;
      EXPECT_NEAR(tracprop.vislub / (r.mu * cv), 1.0, 1e-12)
          << "code " << r.code << " T " << r.temp << " kunit " << kunit;
      EXPECT_NEAR(tracprop.viscoeff(1) * cv / r.alpha, 1.0, 1e-12)
          << "code " << r.code << " T " << r.temp << " kunit " << kunit;
    }
  }
}

// The viscosity alone, as the stages of a film integral take it, is the full evaluation's to
// the last bit, whatever state was evaluated before; the full evaluation after it sets every
// property as it does alone.
TEST_F(Lubricant, ViscosityAloneIsTheFullEvaluationsViscosity) {
  auto record = [] {
    const Tracprop& t = tracprop;
    return std::vector<double>{t.vislub, t.viscoeff(1), t.viscoeff(4), t.dvislub,
                               t.denlub, t.spheatlub,   t.thercondlub, t.smod,
                               t.cshear, t.tracvis,     t.tracbeta};
  };
  const std::pair<double, double> states[] = {{330.0, 3e8}, {372.0, 3e8}, {330.0, 6e8}};
  for (int kunit : {1, 2}) {
    for (int code = 1; code <= 20; ++code) {
      reset_state();
      units(kunit);
      load(code, 350.0, 1e8);
      for (const auto& [t, p] : states) {
        at(t, p);
        const std::vector<double> full = record();
        at(300.0, 0.0);  // another state in between
        tracprop.currpres = p * (kunit == 1 ? 1.0 : kVisc);
        const double v = lubricant::viscosity(t * (kunit == 1 ? 1.0 : kTempc));
        EXPECT_EQ(v, full[0]) << "code " << code << " kunit " << kunit << " T " << t;
        EXPECT_EQ(tracprop.vislub, full[0]) << "code " << code << " kunit " << kunit << " T " << t;
        // The film integral's form at the pressure of its construction: the same viscosity
        // and the same state left behind, also after the evaluator saw another pressure.
        const lubricant::FilmViscosity film;
        at(300.0, 0.0);
        tracprop.currpres = p * (kunit == 1 ? 1.0 : kVisc);
        errors.numm = 5;
        EXPECT_EQ(film(t * (kunit == 1 ? 1.0 : kTempc)), full[0])
            << "code " << code << " kunit " << kunit;
        EXPECT_EQ(tracprop.vislub, full[0]) << "code " << code << " kunit " << kunit;
        EXPECT_EQ(tracprop.currtemp, t * (kunit == 1 ? 1.0 : kTempc)) << "code " << code;
        EXPECT_EQ(errors.numm, 1) << "code " << code;
        keld7();
        EXPECT_EQ(record(), full) << "code " << code << " kunit " << kunit << " T " << t;
      }
    }
  }
}

// The free-volume law keeps its last evaluation for a repeat of the same state: another
// lubricant of that law loaded in between, at the same state, gives its own viscosity.
TEST_F(Lubricant, FreeVolumeLawsAtOneStateInTurnGiveEachItsOwnViscosity) {
  units(1);
  for (int code : {14, 16, 19, 14, 19}) {
    load(code, 313.15);
    for (const Ref& r : kRefs)
      if (r.code == code && r.temp == 313.15) {
        EXPECT_NEAR(tracprop.vislub / r.mu, 1.0, 1e-12) << code;
        EXPECT_NEAR(tracprop.viscoeff(1) / r.alpha, 1.0, 1e-12) << code;
      }
  }
}

// Every property handed out in inch-pound units is the SI value times its unit factor.
TEST_F(Lubricant, InchPoundPropertiesAreTheSiValuesConverted) {
  struct Props {
    double mu, alpha, dvis, den, cp, k, tvis, talfa, tbeta;
  };
  auto props = [&](int kunit, int code, double t, double p) {
    reset_state();
    units(kunit);
    load(code, t, p);
    const Tracprop& tp = tracprop;
    return Props{tp.vislub,      tp.viscoeff(1), tp.dvislub,  tp.denlub,  tp.spheatlub,
                 tp.thercondlub, tp.tracvis,     tp.tracalfa, tp.tracbeta};
  };
  for (int code = 1; code <= 20; ++code) {
    if (code == 9) continue;  // the user lubricant is given in the run's units
    for (double t : {313.15, 373.15}) {
      // Code 8's exponential law takes the pressure in run units as well.
      const double p = 2e8;
      const Props si = props(1, code, t, p), ip = props(2, code, t, p);
      const std::string at = "code " + std::to_string(code) + " T " + std::to_string(t);
      EXPECT_NEAR(ip.mu / (si.mu * kVisc), 1.0, 1e-12) << at;
      EXPECT_NEAR(ip.alpha * kVisc / si.alpha, 1.0, 1e-12) << at;
      EXPECT_NEAR(ip.dvis / (si.dvis * kVisc / kTempc), 1.0, 1e-11) << at;
      EXPECT_NEAR(ip.den / (si.den * constants.denc), 1.0, 1e-12) << at;
      EXPECT_NEAR(ip.cp / (si.cp * constants.spheatc), 1.0, 1e-12) << at;
      EXPECT_NEAR(ip.k / (si.k * constants.thercondc), 1.0, 1e-12) << at;
      if (code <= 7) {
        EXPECT_NEAR(ip.tvis / (si.tvis * kVisc), 1.0, 1e-12) << at;
        EXPECT_NEAR(ip.talfa * kVisc / si.talfa, 1.0, 1e-12) << at;
        EXPECT_NEAR(ip.tbeta * kTempc / si.tbeta, 1.0, 1e-12) << at;
      }
      EXPECT_GT(si.den, 0.0) << at;
      EXPECT_GT(si.cp, 0.0) << at;
      EXPECT_GT(si.k, 0.0) << at;
    }
  }
}

// -dmu/dT against a central difference of the viscosity at zero pressure, and the pressure
// coefficient against a central difference of ln mu at 0.2 GPa, in both unit systems.
TEST_F(Lubricant, DerivativesMatchCentralDifferences) {
  for (int kunit : {1, 2}) {
    for (int code = 1; code <= 20; ++code) {
      for (double t : {313.15, 373.15}) {
        const std::string where = "code " + std::to_string(code) + " T " + std::to_string(t) +
                                  " kunit " + std::to_string(kunit);
        reset_state();
        units(kunit);
        load(code, t);
        const double dvis = tracprop.dvislub;
        const double h = 0.01;  // K
        at(t + h);
        const double up = tracprop.vislub;
        at(t - h);
        const double down = tracprop.vislub;
        const double fd = -(up - down) / (2.0 * h * (kunit == 1 ? 1.0 : kTempc));
        // Santotrac's coefficient is itself a difference over +-1 K.
        const double tol = (code == 6 || code == 7) ? 2e-4 : 1e-6;
        EXPECT_NEAR(dvis / fd, 1.0, tol) << where;

        // Codes 2 and 8 report the loaded pressure coefficient, not d ln mu/dp.
        if (code == 2 || code == 8) continue;
        const double p = 2e8, dp = 1e5;  // Pa
        at(t, p);
        const double alpha = tracprop.viscoeff(1);
        at(t, p + dp);
        const double lup = std::log(tracprop.vislub);
        at(t, p - dp);
        const double ldown = std::log(tracprop.vislub);
        const double fdp = (lup - ldown) / (2.0 * dp * (kunit == 1 ? 1.0 : kVisc));
        EXPECT_NEAR(alpha / fdp, 1.0, 1e-6) << where;
      }
    }
  }
}

TEST_F(Lubricant, ClosedFormLawsIgnoreNegativePressure) {
  for (int code : {4, 5, 6, 7}) {
    units(1);
    load(code, 330.0);
    const double mu0 = tracprop.vislub;
    at(330.0, -1e7);
    EXPECT_EQ(tracprop.vislub, mu0) << code;
    at(330.0, 1e8);
    EXPECT_GT(tracprop.vislub, mu0) << code;
  }
}

// The four-temperature tables of MIL-L-7808 interpolate linearly and extend the end pairs.
TEST_F(Lubricant, PropertyTablesInterpolateAndExtrapolate) {
  struct Case {
    double t, den, cp, k;
  };
  const Case cases[] = {
      {339.0, 934.0, 0.5 * (1800.2178 + 1967.6798), 0.5 * (0.1448548 + 0.133952)},
      {500.0, 826.0 - 44.0 * 22.0 / 56.0, 2344.4696 + (2344.4696 - 2177.0074) * 22.0 / 56.0,
       0.1313558 + (0.1313558 - 0.1326534) * 22.0 / 56.0},
      {290.0, 954.0 + 40.0 * 21.0 / 56.0, 1800.2178 - (1967.6798 - 1800.2178) * 21.0 / 56.0,
       0.1448548 + (0.1448548 - 0.133952) * 21.0 / 56.0},
  };
  for (int code : {3, 8}) {
    for (const Case& c : cases) {
      reset_state();
      units(1);
      load(code, c.t);
      EXPECT_NEAR(tracprop.denlub, c.den, 1e-9) << code << " " << c.t;
      EXPECT_NEAR(tracprop.spheatlub, c.cp, 1e-9) << code << " " << c.t;
      EXPECT_NEAR(tracprop.thercondlub, c.k, 1e-12) << code << " " << c.t;
    }
  }
  reset_state();
  units(1);
  load(4, 250.0);  // MIL-L-23699 density between 233 K and 300 K
  EXPECT_NEAR(tracprop.denlub, 1016.0 - 50.0 * 17.0 / 67.0, 1e-9);
}

// Traction model of each lubricant: the code that decides which traction law the contacts use.
TEST_F(Lubricant, TractionModelAndShearThinningOfEachCode) {
  struct Case {
    int code, kmtype, kshthtype;
    double n, a;
  };
  const Case cases[] = {
      {1, 1, 0, 0, 0},     {2, 1, 0, 0, 0},     {3, 1, 0, 0, 0},      {4, 1, 0, 0, 0},
      {5, 1, 0, 0, 0},     {6, 1, 0, 0, 0},     {7, 1, 0, 0, 0},      {8, 2, 0, 0, 0},
      {9, 1, 0, 0, 0},     {10, 0, 0, 0, 0},    {11, 0, 1, 0.625, 2}, {12, 2, 0, 0, 0},
      {13, 0, 2, 0.89, 2}, {14, 0, 2, 0.89, 2}, {15, 0, 1, 0.72, 2},  {16, 0, 1, 0.72, 2},
      {17, 0, 1, 0.72, 2}, {18, 0, 1, 0.35, 5}, {19, 0, 1, 0.72, 2},  {20, 0, 1, 0.666, 2},
  };
  for (int kunit : {1, 2}) {
    for (const Case& c : cases) {
      reset_state();
      units(kunit);
      load(c.code, 330.0);
      const Tracprop& t = tracprop;
      EXPECT_EQ(t.kmtype, c.kmtype) << c.code;
      EXPECT_EQ(t.kshthtype, c.kshthtype) << c.code;
      EXPECT_EQ(t.cn, c.n) << c.code;
      EXPECT_EQ(t.aexp, c.a) << c.code;
      EXPECT_EQ(t.initprop, 1);
      const double pc = kunit == 1 ? 1.0 : kVisc;
      if (c.code >= 10 && c.code <= 12) {
        EXPECT_EQ(t.lubname, "Updated MIL-L-23699");
      }
      if (c.code >= 10) {
        EXPECT_EQ(t.tcl, 0.20000000298023224) << c.code;
        EXPECT_DOUBLE_EQ(t.gshearmod, 8e10 * pc) << c.code;
      }
      if (c.kshthtype == 1) {
        // slamda(i) = (r^(a n/(n - 1)) - 1)^(1/a) / r at each viscosity ratio r, rising from 0.
        EXPECT_EQ(t.slamda(1), 0.0);
        for (int i = 2; i <= 40; ++i) {
          const double r = t.stfac(i);
          EXPECT_NEAR(t.slamda(i),
                      std::pow(std::pow(r, c.a * c.n / (c.n - 1.0)) - 1.0, 1.0 / c.a) / r,
                      1e-12 * t.slamda(i))
              << c.code << " " << i;
          EXPECT_GT(t.slamda(i), t.slamda(i - 1)) << c.code << " " << i;
        }
      } else {
        EXPECT_EQ(t.slamda(40), 0.0) << c.code;
      }
    }
  }
  // The table pairs: ratios 1 ... 0.01, with stfac(2) = 0.999 and stfac(40) = 0.01.
  EXPECT_EQ(tracprop.stfac(1), 1.0);
  EXPECT_EQ(tracprop.stfac(2), 0.999);
  EXPECT_EQ(tracprop.stfac(12), 0.95);
  EXPECT_EQ(tracprop.stfac(22), 0.80);
  EXPECT_EQ(tracprop.stfac(36), 0.10);
  EXPECT_EQ(tracprop.stfac(40), 0.01);
}

// The reference viscosities of the traction fits are printed in the run's viscosity unit.
TEST_F(Lubricant, TractionFitReferenceViscosityInRunUnits) {
  for (int kunit : {1, 2}) {
    const double cv = kunit == 1 ? 1.0 : kVisc;
    for (const auto& [code, v0] :
         {std::pair{1, 0.28407}, std::pair{2, 9.6527}, std::pair{3, 0.11431}}) {
      reset_state();
      units(kunit);
      load(code, 313.0);
      EXPECT_DOUBLE_EQ(tracprop.reftracvis, v0 * cv) << code;
      // At the fit's 313 K the traction viscosity is the reference one.
      EXPECT_DOUBLE_EQ(tracprop.tracvis, v0 * cv) << code;
    }
  }
}

TEST_F(Lubricant, ViscoElasticModuli) {
  units(2);
  load(8, 330.0);
  EXPECT_DOUBLE_EQ(tracprop.smod, 8e6 * kVisc);
  EXPECT_DOUBLE_EQ(tracprop.cshear, 6e6 * kVisc);
  load(12, 330.0, 5e8);
  EXPECT_NEAR(tracprop.smod / (1e7 * std::exp(1.2e-9 * 5e8) * kVisc), 1.0, 1e-12);
  EXPECT_NEAR(tracprop.cshear / (1.5e6 * std::exp(1.4e-9 * 5e8) * kVisc), 1.0, 1e-12);
}

// The user lubricant's second viscosity value is its inverse-temperature coefficient, so its
// viscosity falls with temperature as the exponential law says.
TEST_F(Lubricant, UserLubricantViscosityFollowsTemperature) {
  units(1);
  tracprop.viscoeff(3) = 1e-6;  // K/Pa, the pressure x inverse-temperature coefficient
  tracprop.reftracvis = 0.2;
  tracprop.tracviscoeff(1) = 1e-8;
  tracprop.tracviscoeff(4) = 0.03;
  load(9, 313.15);
  EXPECT_DOUBLE_EQ(tracprop.vislub, 0.05);
  EXPECT_EQ(tracprop.lubname, "Test oil");
  EXPECT_EQ(tracprop.denlub, 870.0);
  EXPECT_EQ(tracprop.tracvis, 0.2);
  EXPECT_EQ(tracprop.tracalfa, 1e-8);
  EXPECT_EQ(tracprop.tracbeta, 0.03);
  const double x = 1.0 / 353.15 - 1.0 / 313.15;
  for (int loading = 1; loading <= 2; ++loading) {  // a second loading gives the same law
    if (loading == 2) tracprop.initprop = 0;
    at(353.15, 1e8);
    EXPECT_NEAR(tracprop.vislub / (0.05 * std::exp(2e-8 * 1e8 + 4000.0 * x + 1e-6 * 1e8 * x)), 1.0,
                1e-12);
  }
}

TEST_F(Lubricant, UserLubricantNeedsPositiveReferenceValues) {
  struct Case {
    double reftv, refvis;
    const char* shown;
  };
  for (const Case& c : {Case{0.0, 0.05, " 0.00000E+00   Reference viscosity = 5.00000E-02"},
                        Case{313.15, -0.05, " 3.13150E+02   Reference viscosity =-5.00000E-02"}}) {
    reset_state();
    units(1);
    tracprop.ktrac = 9;
    tracprop.reftv = c.reftv;
    tracprop.refvis = c.refvis;
    tracprop.currtemp = 330.0;
    int status = 0;
    const auto lines = stopped(status);
    EXPECT_EQ(status, 1);
    const std::vector<std::string> expected = {
        "",
        "     Execution terminating in Keld7: the user-defined lubricant, kTrac =  9,",
        "     needs a positive reference temperature and reference viscosity.",
        std::string("     Reference temperature =") + c.shown,
        "     Check the lubricant property record of input Record 10.0",
        ""};
    EXPECT_EQ(lines, expected);
  }
}

TEST_F(Lubricant, PendingErrorKeepsItsFields) {
  units(1);
  errors.ierind = errorcodes::krootd1;
  errors.jerind = 2;
  errors.numm = 3;
  errors.numr = 4;
  errors.rarray(4) = 1.5;
  load(1, 330.0);
  EXPECT_EQ(errors.ierind, errorcodes::krootd1);
  EXPECT_EQ(errors.jerind, 2);
  EXPECT_EQ(errors.numm, 3);
  EXPECT_EQ(errors.numr, 4);
  // Without a pending error the record is left with one message line and no values.
  errors = Errors{};
  errors.jerind = 7;
  errors.numr = 2;
  at(330.0);
  EXPECT_EQ(errors.ierind, 0);
  EXPECT_EQ(errors.jerind, 0);
  EXPECT_EQ(errors.numr, 0);
  EXPECT_EQ(errors.numm, 1);
}

TEST_F(Lubricant, InvalidCodeStopsAlsoAfterALubricantWasLoaded) {
  for (int code : {0, 21, -1}) {
    for (bool loaded : {false, true}) {
      reset_state();
      units(1);
      if (loaded) load(1, 330.0);
      tracprop.ktrac = code;
      int status = 0;
      const auto lines = stopped(status);
      EXPECT_EQ(status, 1) << code;
      const std::vector<std::string> expected = {
          "",
          "",
          "     Execution terminating in Keld7 due to invalid traction code, kTrac = " +
              std::string(code < 0    ? "-1"
                          : code == 0 ? " 0"
                                      : "21"),
          "",
          "     Check value of kTrac on input Record 10.0",
          ""};
      EXPECT_EQ(lines, expected) << code << " " << loaded;
    }
  }
}

// Below a law's singular temperature no viscosity exists: the run stops naming the
// lubricant and the temperature.
TEST_F(Lubricant, SingularTemperaturesStopNamingLubricantAndTemperature) {
  struct Case {
    int code;
    double temp;  // K
    const char* name;
  };
  const Case cases[] = {
      {3, 215.0, "MIL-L-7808"},
      {14, 160.0, "PAO-100"},
      {16, 123.0, "PAO-600"},
      {19, 176.4, "FVA-3 Mineral Oil"},
      {18, 60.0, "Shell T9 mineral oil"},
      {10, 160.0, "Updated MIL-L-23699"},
      {1, 0.0, "Mobil DTE (SAE 30)"},
  };
  // The Yasutomi-Bair glass temperature rises with pressure: at 4 GPa the updated MIL-L-23699
  // has no finite viscosity at 310 K (yc2 + D < 0).
  {
    reset_state();
    units(1);
    tracprop.ktrac = 10;
    tracprop.currtemp = 310.0;
    tracprop.currpres = 4e9;
    int status = 0;
    const auto lines = stopped(status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "     at the pressure (Pa) = 4.00000E+09") !=
                lines.end());
    load(10, 310.0, 3e9);              // still above it at 3 GPa
    EXPECT_GT(tracprop.vislub, 1e12);  // glassy
    // A film integral at 4 GPa that reaches 310 K stops with the evaluator's own report.
    tracprop.currpres = 4e9;
    const lubricant::FilmViscosity film;
    fio::open(3, "PRINT.txt", fio::Status::replace);
    int filmstatus = 0;
    try {
      film(310.0);
    } catch (const RunStop& s) {
      filmstatus = s.status;
    }
    fio::close(3);
    EXPECT_EQ(filmstatus, 1);
    EXPECT_EQ(kt::read_lines("PRINT.txt"), lines);
  }
  for (int kunit : {1, 2}) {
    for (const Case& c : cases) {
      reset_state();
      units(kunit);
      tracprop.ktrac = c.code;
      tracprop.currtemp = c.temp * (kunit == 1 ? 1.0 : kTempc);
      int status = 0;
      const auto lines = stopped(status);
      EXPECT_EQ(status, 1) << c.code;
      std::string text;
      for (const auto& l : lines) text += l + "\n";
      EXPECT_NE(text.find("lubricant viscosity law is singular"), std::string::npos) << text;
      EXPECT_NE(text.find(c.name), std::string::npos) << text;
      char buf[32];
      std::snprintf(buf, sizeof buf, "%12.5E", c.temp * (kunit == 1 ? 1.0 : kTempc));
      EXPECT_NE(
          text.find(std::string(kunit == 1 ? "Temperature (K) =" : "Temperature (R) =") + buf),
          std::string::npos)
          << text;
    }
  }
}

TEST_F(Lubricant, HybridLawStopsWhenItsPressureTermIsNotPositive) {
  units(1);
  load(14, 313.15);
  tracprop.currpres = -4e8;
  int status = 0;
  const auto lines = stopped(status);
  EXPECT_EQ(status, 1);
  const double t = 313.15;
  const double a = 8.998575332e-9 - 1.728069143e-7 / t + 1.033328563e-3 / (t * t);
  const double q = 2398.297476 / t - 3.340194157;
  ASSERT_LT(1.0 - 4e8 * a / q, 0.0);
  char l1[128], l2[128];
  std::snprintf(l1, sizeof l1,
                "     Current Temperature (K) =%12.5E   Current Pressure, P (GPa) =%12.5E", t,
                -0.4);
  std::snprintf(l2, sizeof l2, "     Model parameters:, alfa0 (1/GPa) =%12.5E   q =%13.5E", a * 1e9,
                q);
  const std::vector<std::string> expected = {
      "",
      "     Execution terminating in Keld7 (HybridFormulation) ***",
      "     Current traction model limitation ***",
      "     Lubricant viscosity cannot be computed with Hybrid Formulation",
      "     under conditions encountered. The term (1 + alfa0*P/q) must be positive.",
      "",
      l1,
      l2,
      "     Lubricant kTrac = 14, PAO-100, Hybrid Formulation",
      ""};
  EXPECT_EQ(lines, expected);
}

// At the pressure c(T) = hc1/T + hc0 the free-volume term diverges; beyond it the law would
// give a viscosity falling with pressure, and close below it the viscosity overflows. At 0.95 c
// it is finite and large.
TEST_F(Lubricant, HybridLawStopsAtItsFreeVolumePressureLimit) {
  units(1);
  load(14, 313.15);
  const double t = 313.15;
  const double c = tracprop.hc1 / t + tracprop.hc0;
  ASSERT_GT(c, 1e9);
  load(14, t, 0.95 * c);
  EXPECT_TRUE(std::isfinite(tracprop.vislub));
  EXPECT_GT(tracprop.vislub, 1e3);
  for (double f : {0.995, 1.0}) {
    tracprop.currpres = f * c;
    int status = 0;
    stopped(status);
    EXPECT_EQ(status, 1) << f;
  }
  tracprop.currpres = 1.01 * c;
  int status = 0;
  const auto lines = stopped(status);
  EXPECT_EQ(status, 1);
  char l1[128], l2[128];
  std::snprintf(l1, sizeof l1,
                "     Current Temperature (K) =%12.5E   Current Pressure, P (GPa) =%12.5E", t,
                1.01 * c * 1e-9);
  std::snprintf(l2, sizeof l2, "     Model parameters:, c (GPa) =%12.5E", c * 1e-9);
  const std::vector<std::string> expected = {
      "",
      "     Execution terminating in Keld7 (HybridFormulation) ***",
      "     Current traction model limitation ***",
      "     Lubricant viscosity cannot be computed with Hybrid Formulation",
      "     under conditions encountered. The pressure P must stay below c.",
      "",
      l1,
      l2,
      "     Lubricant kTrac = 14, PAO-100, Hybrid Formulation",
      ""};
  EXPECT_EQ(lines, expected);
}

TEST_F(Lubricant, VogelLawStopsWhenTheVolumeCannotBeExtrapolated) {
  units(1);
  load(18, 313.15);
  tracprop.currpres = -2e8;  // beyond the compression law's zero
  int status = 0;
  const auto lines = stopped(status);
  EXPECT_EQ(status, 1);
  const std::vector<std::string> expected = {
      "",
      "     Execution terminating in Keld7(ShellT9) ---",
      "     Lubricant viscosity model limitation: ",
      "     Viscosity extrapolation to operating pressure is unrealistic",
      "     Reduce operating load and/or speed on the bearing...",
      "     Lubricant kTrac = 18, Shell T9 mineral oil, Vogel-Like Model",
      "     Temperature (K) = 3.13150E+02   at the pressure (GPa) =-2.00000E-01",
      ""};
  EXPECT_EQ(lines, expected);
}

// Shell T9's heat capacity per unit mass: near 1.8 kJ/(kg K) as for mineral oils.
TEST_F(Lubricant, VogelLawSpecificHeatIsPerUnitMass) {
  units(1);
  load(18, 298.15);
  EXPECT_NEAR(tracprop.denlub, 875.0, 1e-9);
  EXPECT_NEAR(tracprop.spheatlub, (390000.0 + 1170000.0) / 875.0, 1e-9);
}

}  // namespace
