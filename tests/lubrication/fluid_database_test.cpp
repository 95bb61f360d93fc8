// Fluid property database: published property values of water and air at one atmosphere,
// boiling points, grids of every fluid, interpolation exact at the nodes and (log-)linear
// between them, the range stop and its message, inch-pound units, separate tables for two
// media, and the fuel tables against their correlation.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "input/input_reader.h"
#include "io/file_units.h"
#include "io/stop.h"
#include "lubrication/lubrication.h"
#include "state/constants.h"
#include "state/devices.h"
#include "state/options.h"
#include "state/setupf3.h"
#include "support/fixture.h"

namespace {

constexpr double atm_pa = 101352.9296875;      // the atmosphere added to a gauge pressure
constexpr double mpa = 9.999999974752427e-07;  // MPa per Pa, as the database holds it

struct Props {
  double den, vis, cp, k, sat;
};

Props props(int code, double t, double p) {
  Props r{};
  kelf3(code, t, p, r.den, r.vis, r.cp, r.k, r.sat);
  return r;
}

// Gauge pressure (Pa) of an absolute pressure in MPa.
double gauge_pa(double p_mpa) { return p_mpa / mpa - atm_pa; }

void unit_system(int kunit) {
  options.kunit = kunit;
  constants.tempc = 9.0 / 5.0;
  constants.pressc = 1.45037891e-4;
  constants.visc = 1.45037891e-4;
  constants.denc = 3.61269212944e-5;
  constants.spheatc = 2.230373307176302;
  constants.thercondc = 0.12489385722222222;
  kela1::setunits();
}

// A table file of data/fluids: the grids and the four columns, as stored.
struct Csv {
  std::vector<double> t, p;
  std::vector<std::vector<double>> col;  // viscosity, density, cp, conductivity
};

Csv read_csv(const std::string& stem) {
  Csv c;
  c.col.resize(4);
  std::ifstream in(std::string(KEL_SOURCE_DIR) + "/data/fluids/" + stem + ".csv");
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::stringstream ss(line);
    std::string cell;
    std::vector<double> v;
    // Each number is a single-precision value written with 9 digits: read back as one.
    while (std::getline(ss, cell, ',')) v.push_back(double(std::stof(cell)));
    if (c.p.empty() || v[1] != c.p.back()) c.p.push_back(v[1]);
    if (c.p.size() == 1) c.t.push_back(v[0]);
    for (int k = 0; k < 4; ++k) c.col[k].push_back(v[2 + k]);
  }
  return c;
}

class FluidDatabase : public kt::DirTest {
 protected:
  void SetUp() override {
    kt::DirTest::SetUp();
    unit_system(1);
    ASSERT_EQ(fio::open(devices.output, "PRINT.txt", fio::Status::replace), 0);
  }
  // Runs kelf3 expecting a stop; returns the report lines.
  std::vector<std::string> stopped(int code, double t, double p) {
    bool stop = false;
    try {
      props(code, t, p);
    } catch (const RunStop& s) {
      stop = s.status == 1;
    }
    EXPECT_TRUE(stop) << "code " << code << " T " << t << " p " << p;
    fio::close(devices.output);
    return kt::read_lines("PRINT.txt");
  }
};

// Published values at 300 K and one atmosphere (6 digits), in SI units. The air density of
// the reference equation evaluates 7.7e-6 below the published 1.17733; the others agree to
// their last digit.
TEST_F(FluidDatabase, WaterAndDryAirAtOneAtmosphere) {
  struct Case {
    int code;
    double vis, den, cp, k, dentol;
  } cases[] = {
      {14, 853.742e-6, 996.557, 4180.64, 0.6095, 5e-6},
      {13, 18.5373e-6, 1.17733, 1006.37, 0.0263845, 1e-5},
  };
  for (const auto& c : cases) {
    const Props r = props(c.code, 300.0, 0.0);
    EXPECT_NEAR(r.vis / c.vis, 1.0, 5e-6) << c.code;
    EXPECT_NEAR(r.den / c.den, 1.0, c.dentol) << c.code;
    EXPECT_NEAR(r.cp / c.cp, 1.0, 5e-6) << c.code;
    EXPECT_NEAR(r.k / c.k, 1.0, 5e-6) << c.code;
  }
}

// Normal boiling points from the saturation curves, in K and in R (0 psi gauge is 14.7 psi,
// a little below the SI atmosphere: the curve's slope makes that < 1e-4 K).
TEST_F(FluidDatabase, BoilingPointsAtOneAtmosphere) {
  struct Case {
    int code;
    double tsat, t;
  } cases[] = {{3, 90.19, 85.0}, {5, 77.357, 75.0}, {14, 373.13, 300.0}};
  for (int kunit : {1, 2}) {
    unit_system(kunit);
    const double tc = kunit == 1 ? 1.0 : 1.8;
    for (const auto& c : cases) {
      setupf3.initf3 = 0;
      EXPECT_NEAR(props(c.code, c.t * tc, 0.0).sat, c.tsat * tc, 1e-4 * tc) << c.code;
    }
  }
}

// Every fluid's grid and saturation curve: counts, ends and names as published.
TEST_F(FluidDatabase, GridsOfEveryFluid) {
  struct Case {
    int code;
    const char* name;
    int ntf;
    double t1, tn;
    int npf;
    double p1, pn;
    int nsf;
    double s1, sn, st1, stn;
  } cases[] = {
      {3, "  Liquid Oxygen", 31, 60, 200, 18, 0.025, 10, 14, 0.025, 5, 78.651, 154.36},
      {4, "Liquid Hydrogen", 23, 15, 40, 13, 0.025, 2, 16, 0.025, 1.29, 16.424, 33.111},
      {5, "Liquid Nitrogen", 30, 65, 160, 18, 0.025, 8, 16, 0.025, 3.3, 67.177, 125.6},
      {6, "Liq Natural Gas", 30, 90, 155, 18, 1.25, 6.5, 29, 0.025, 6.5, 97.079, 216.31},
      {7, "  Methane (CH4)", 27, 92, 220, 14, 0.025, 5, 13, 0.025, 4.5, 97.042, 189.87},
      {8, "Rocket Prop RP1", 40, 200, 400, 19, 0.025, 10, 9, 0.025, 2.2, 421.83, 675.88},
      {9, "Rocket Prop RP2", 40, 200, 400, 19, 0.025, 10, 9, 0.025, 2.2, 422.79, 677.33},
      {10, "     Fuel JP10 ", 40, 200, 400, 19, 0.025, 10, 11, 0.025, 3.7, 409.77, 697.19},
      {11, " Fuel JP8-3638 ", 40, 200, 400, 19, 0.025, 10, 9, 0.025, 2.4, 407.26, 659.38},
      {12, " Fuel JP8-4658 ", 40, 200, 400, 19, 0.025, 10, 9, 0.025, 2.4, 412.2, 675.43},
      {13, "        Dry Air", 40, 200, 400, 19, 0.025, 10, 12, 0.025, 3.75, 68.39, 132.2},
      {14, "          Water", 30, 275, 425, 19, 0.025, 40, 36, 0.025, 22, 338.11, 646.86},
  };
  auto f = [](double v) { return double(float(v)); };
  for (const auto& c : cases) {
    setupf3.initf3 = 0;
    const double t = c.code == 6 ? 120.0 : c.t1 + 1.0;
    props(c.code, t, gauge_pa(c.p1 * 1.01));
    const Fluidslot& s = setupf3.fluid(1);
    EXPECT_EQ(setupf3.cname, c.name);
    EXPECT_EQ(s.ntf, c.ntf) << c.code;
    EXPECT_EQ(s.npf, c.npf) << c.code;
    EXPECT_EQ(s.nsf, c.nsf) << c.code;
    EXPECT_EQ(s.tempfluid(1), f(c.t1)) << c.code;
    EXPECT_EQ(s.tempfluid(c.ntf), f(c.tn)) << c.code;
    EXPECT_EQ(s.prfluid(1), f(c.p1)) << c.code;
    EXPECT_EQ(s.prfluid(c.npf), f(c.pn)) << c.code;
    EXPECT_EQ(s.sprfluid(1), f(c.s1)) << c.code;
    EXPECT_EQ(s.sprfluid(c.nsf), f(c.sn)) << c.code;
    EXPECT_EQ(s.stmfluid(1), f(c.st1)) << c.code;
    EXPECT_EQ(s.stmfluid(c.nsf), f(c.stn)) << c.code;
    for (int j = 2; j <= s.ntf; ++j) EXPECT_LT(s.tempfluid(j - 1), s.tempfluid(j)) << c.code;
    for (int m = 2; m <= s.npf; ++m) EXPECT_LT(s.prfluid(m - 1), s.prfluid(m)) << c.code;
    for (int n = 2; n <= s.nsf; ++n) {
      EXPECT_LT(s.sprfluid(n - 1), s.sprfluid(n)) << c.code;
      EXPECT_LT(s.stmfluid(n - 1), s.stmfluid(n)) << c.code;
    }
    // The echoed limits: gauge pressures and temperatures of the first fluid loaded.
    EXPECT_NEAR(setupf3.sprlower, f(c.s1) * 1.0e6 - atm_pa, 1e-6);
    EXPECT_EQ(setupf3.stmupper, f(c.stn));
  }
  // Oxygen's boiling line falls on grid temperatures.
  setupf3.initf3 = 0;
  props(3, 100.0, 0.0);
  const Fluidslot& o = setupf3.fluid(1);
  for (int n = 1; n <= o.nsf; ++n) {
    bool on = false;
    for (int j = 1; j <= o.ntf; ++j) on = on || o.tempfluid(j) == o.stmfluid(n);
    EXPECT_TRUE(on) << o.stmfluid(n);
  }
}

// At a node the tables answer their stored values; half-way between two temperatures the
// mean, of the logarithms for viscosity; at a cell centre the mean of the four corners.
TEST_F(FluidDatabase, ExactAtNodesLinearBetween) {
  struct Case {
    int code;
    const char* stem;
    int j, m;  // a cell (j, m)..(j + 1, m + 1), 0-based
  } cases[] = {{3, "fluid03_oxygen", 2, 3},
               {7, "fluid07_methane", 0, 0},
               {10, "fluid10_jp10", 20, 10},
               {13, "fluid13_dry_air", 38, 17},
               {14, "fluid14_water", 5, 2}};
  for (const auto& c : cases) {
    setupf3.initf3 = 0;
    const Csv d = read_csv(c.stem);
    const std::size_t nt = d.t.size();
    auto at = [&](int col, int j, int m) { return d.col[col][j + nt * m]; };
    auto check = [&](double t, double pm, double vis, double den, double cp, double k,
                     const char* what) {
      const Props r = props(c.code, t, gauge_pa(pm));
      // The database's unit factors are single-precision numbers.
      EXPECT_NEAR(r.vis / (vis * mpa), 1.0, 1e-9) << c.code << " " << what;
      EXPECT_NEAR(r.den / den, 1.0, 1e-9) << c.code << " " << what;
      EXPECT_NEAR(r.cp / (cp * 1e3), 1.0, 1e-9) << c.code << " " << what;
      EXPECT_NEAR(r.k / (k * double(0.001f)), 1.0, 1e-9) << c.code << " " << what;
    };
    const int j = c.j, m = c.m;
    for (int dj : {0, 1})
      for (int dm : {0, 1})
        check(d.t[j + dj], d.p[m + dm], at(0, j + dj, m + dm), at(1, j + dj, m + dm),
              at(2, j + dj, m + dm), at(3, j + dj, m + dm), "node");
    const double tm = 0.5 * (d.t[j] + d.t[j + 1]), pm = 0.5 * (d.p[m] + d.p[m + 1]);
    check(tm, d.p[m], std::sqrt(at(0, j, m) * at(0, j + 1, m)),
          0.5 * (at(1, j, m) + at(1, j + 1, m)), 0.5 * (at(2, j, m) + at(2, j + 1, m)),
          0.5 * (at(3, j, m) + at(3, j + 1, m)), "temperature mid-point");
    check(d.t[j], pm, std::sqrt(at(0, j, m) * at(0, j, m + 1)),
          0.5 * (at(1, j, m) + at(1, j, m + 1)), 0.5 * (at(2, j, m) + at(2, j, m + 1)),
          0.5 * (at(3, j, m) + at(3, j, m + 1)), "pressure mid-point");
    auto mean4 = [&](int col) {
      return 0.25 * (at(col, j, m) + at(col, j + 1, m) + at(col, j, m + 1) + at(col, j + 1, m + 1));
    };
    const double gvis = std::pow(
        at(0, j, m) * at(0, j + 1, m) * at(0, j, m + 1) * at(0, j + 1, m + 1), 0.25);
    check(tm, pm, gvis, mean4(1), mean4(2), mean4(3), "cell centre");
  }
}

// Saturation temperature by linear interpolation on the curve; 0 above its last pressure,
// in both unit systems.
TEST_F(FluidDatabase, SaturationCurveAndAboveIt) {
  setupf3.initf3 = 0;
  props(14, 300.0, 0.0);
  const Fluidslot& w = setupf3.fluid(1);
  const int n = 10;
  const double p = 0.3 * w.sprfluid(n) + 0.7 * w.sprfluid(n + 1);
  EXPECT_NEAR(props(14, 300.0, gauge_pa(p)).sat, 0.3 * w.stmfluid(n) + 0.7 * w.stmfluid(n + 1),
              1e-9);
  EXPECT_EQ(props(14, 300.0, gauge_pa(25.0)).sat, 0.0);
  unit_system(2);
  setupf3.initf3 = 0;
  EXPECT_EQ(props(14, 540.0, 25.0e6 * 1.45037891e-4).sat, 0.0);
}

// Inch-pound units: the same state in R and psi gauge gives the SI values times the
// conversion constants.
TEST_F(FluidDatabase, InchPoundUnits) {
  for (int code : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) {
    setupf3.initf3 = 0;
    unit_system(1);
    const double tk = code == 4 ? 20.0 : code <= 7 ? 110.0 : 330.0, pa = 1.7e6;
    const Props si = props(code, tk, pa - atm_pa);
    unit_system(2);
    setupf3.initf3 = 0;
    const Props ip = props(code, tk * 1.8, pa * 1.45037891e-4 - double(14.7f));
    EXPECT_NEAR(ip.den / (si.den * constants.denc), 1.0, 1e-9) << code;
    EXPECT_NEAR(ip.vis / (si.vis * constants.visc), 1.0, 1e-9) << code;
    EXPECT_NEAR(ip.cp / (si.cp * constants.spheatc), 1.0, 1e-9) << code;
    EXPECT_NEAR(ip.k / (si.k * constants.thercondc), 1.0, 1e-9) << code;
    EXPECT_NEAR(ip.sat, si.sat * 1.8, 1e-9 * ip.sat) << code;
    EXPECT_NEAR(setupf3.fluid(1).tupper, setupf3.fluid(1).tempfluid(setupf3.fluid(1).ntf) * 1.8,
                1e-9);
    EXPECT_NEAR(setupf3.fluid(1).plower,
                (setupf3.fluid(1).prfluid(1) * 1e6 - atm_pa) * 1.45037891e-4, 1e-9);
  }
}

// The churning medium and the coolant keep their own tables: each code answers with its own
// fluid, whichever was loaded first; the name is the last fluid loaded, the echoed limits the
// first one's; a new run (flag cleared) starts with empty slots.
TEST_F(FluidDatabase, TwoMediaKeepTheirOwnTables) {
  const Props air = props(13, 300.0, 0.0);
  const Props water = props(14, 300.0, 0.0);
  EXPECT_NEAR(air.den, 1.17732, 1e-5);
  EXPECT_NEAR(water.den, 996.557, 1e-3);
  EXPECT_EQ(props(13, 300.0, 0.0).den, air.den);
  EXPECT_EQ(setupf3.nfluid, 2);
  EXPECT_EQ(setupf3.cname, "          Water");
  EXPECT_EQ(setupf3.stmupper, double(132.2f));
  setupf3.initf3 = 0;
  EXPECT_EQ(props(14, 300.0, 0.0).den, water.den);
  EXPECT_EQ(setupf3.nfluid, 1);
  EXPECT_EQ(setupf3.stmupper, double(646.86f));
}

// Range ends: an end itself and up to a relative 1e-6 beyond it are accepted, more stops the
// run; the same for the pressure. LNG starts at 1.25 MPa though its curve starts lower. A
// value that is not a number is never taken for one inside the tables.
TEST_F(FluidDatabase, RangeEnds) {
  struct Case {
    const char* what;
    int code;
    double t, p_mpa;
    bool ok;
  } cases[] = {
      {"lowest temperature", 13, 200.0, 1.0, true},
      {"0.9e-6 below it", 13, 200.0 * (1 - 0.9e-6), 1.0, true},
      {"1.1e-6 below it", 13, 200.0 * (1 - 1.1e-6), 1.0, false},
      {"199 K", 13, 199.0, 1.0, false},
      {"highest temperature", 8, 400.0, 1.0, true},
      {"0.9e-6 above it", 8, 400.0 * (1 + 0.9e-6), 1.0, true},
      {"401 K", 8, 401.0, 1.0, false},
      {"lowest pressure", 5, 70.0, double(0.025f), true},
      {"2e-6 below it", 5, 70.0, double(0.025f) * (1 - 2e-6), false},
      {"highest pressure", 14, 300.0, 40.0, true},
      {"41 MPa", 14, 300.0, 41.0, false},
      {"LNG at 1 MPa", 6, 120.0, 1.0, false},
      {"LNG at 1.25 MPa", 6, 120.0, 1.25, true},
      {"temperature not a number", 13, std::nan(""), 1.0, false},
      {"pressure not a number", 13, 300.0, std::nan(""), false},
  };
  for (const auto& c : cases) {
    setupf3.initf3 = 0;
    bool stop = false;
    try {
      props(c.code, c.t, gauge_pa(c.p_mpa));
    } catch (const RunStop&) {
      stop = true;
    }
    EXPECT_EQ(stop, !c.ok) << c.what;
  }
}

TEST_F(FluidDatabase, OutOfRangeMessageSi) {
  const auto l = stopped(13, 401.0, 2.0e5);
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[0], "");
  EXPECT_EQ(
      l[1],
      "     Execution terminating in Kelf3 due to out of bound churning media property data....");
  EXPECT_EQ(
      l[2],
      "     Input temperature       (K)  4.0100E+02     Input pressure        (Pa)  2.0000E+05");
  EXPECT_EQ(
      l[3],
      "     Lower temperature limit (K)  2.0000E+02     Lower pressure limit  (Pa) -7.6353E+04");
  EXPECT_EQ(
      l[4],
      "     Upper temperature limit (K)  4.0000E+02     Upper pressure limit  (Pa)  9.8986E+06");
  EXPECT_EQ(l[5], "");
  EXPECT_EQ(l[6], "");
}

// Inch-pound message: input in R and psi gauge, limits as gauge pressures in psi.
TEST_F(FluidDatabase, OutOfRangeMessageInchPound) {
  unit_system(2);
  const auto l = stopped(14, 490.0, 10.0);
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(
      l[2],
      "     Input temperature       (R)  4.9000E+02     Input pressure       (psi)  1.0000E+01");
  EXPECT_EQ(
      l[3],
      "     Lower temperature limit (R)  4.9500E+02     Lower pressure limit (psi) -1.1074E+01");
  EXPECT_EQ(
      l[4],
      "     Upper temperature limit (R)  7.6500E+02     Upper pressure limit (psi)  5.7868E+03");
}

TEST_F(FluidDatabase, InvalidCodeStops) {
  const auto l = stopped(2, 300.0, 0.0);
  const std::vector<std::string> expected{
      "", "     Execution terminating in Kelf3 due to invalid input media code....",
      "     kChrn/kcoolant =  2", "", ""};
  EXPECT_EQ(l, expected);
}

// Fuel correlation, written here from its published form and coefficients.
struct Fuel {
  double r0, r1, r2, b0, b1, b2, a0, a1, a2, amu0, c0, c1, c2, kr, tr, s;
};
const Fuel fuels[5] = {
    {804.702, -0.71911, -3.0302e-4, 4.63892, -5.91652e-3, -1.38018e-5, -3.10544, 671.485, 109.977,
     0.0120, 1.965, 3.80e-3, 4.0e-6, 112.76, 288.7, 0.00157},
    {806.290, -0.717455, -2.93367e-4, 4.64660, -6.78652e-3, 5.78886e-6, -3.05610, 660.061, 112.915,
     0.0120, 1.971, 3.81e-3, 4.0e-6, 111.34, 288.7, 0.00157},
    {935.93, -0.72471, -3.7607e-4, 4.90823, -6.3e-3, -6.0e-6, -2.14322, 546.251, 125.309, 0.0135,
     1.640, 4.0e-3, 4.0e-6, 115.0, 293.15, 0.00160},
    {793.620, -0.725343, -4.08016e-4, 4.60090, -6.58321e-3, -6.04818e-6, -3.23897, 647.616, 107.154,
     0.0120, 1.9490, 4.173e-3, 0.0, 112.6, 293.15, 0.00160},
    {804.389, -0.721261, -3.13926e-4, 4.64223, -6.58321e-3, -6.04818e-6, -3.13361, 647.616, 107.154,
     0.0120, 1.9297, 4.1315e-3, 0.0, 112.6, 293.15, 0.00160},
};

// Density (kg/m^3), viscosity (uPa s), cp (kJ/(kg K)), conductivity (mW/(m K)).
Props fuel(int code, double T, double p) {
  const Fuel& f = fuels[code - 8];
  const double t = T - 293.15, p0 = 0.1;
  const double rho0 = f.r0 + f.r1 * t + f.r2 * t * t;
  const double b = std::exp(f.b0 + f.b1 * t + f.b2 * t * t);
  const double mu0 = std::exp(f.a0 + f.a1 / (T - f.a2));
  const double mu20 = std::exp(f.a0 + f.a1 / (293.15 - f.a2));
  const double amu = f.amu0 * std::pow(mu0 / mu20, 0.08);
  return {rho0 / (1.0 - 0.0894 * std::log((b + p) / (b + p0))),
          1000.0 * mu0 * std::exp(amu * (p - p0)),
          (f.c0 + f.c1 * t + f.c2 * t * t) * (1.0 - 3.0e-4 * std::exp(0.010 * t) * (p - p0)),
          f.kr * (1.0 - f.s * (T - f.tr)) * (1.0 + 0.00264 * std::exp(0.0055 * t) * (p - p0)), 0.0};
}

// The correlation as written here reproduces the published check values (5 digits).
TEST(FuelCorrelation, PublishedCheckValues) {
  struct Case {
    int code;
    double t, p, rho, mu, cp, k;
  } cases[] = {
      {8, 200, 0.101353, 869.06, 77758, 1.6457, 128.46},
      {8, 293.15, 0.101353, 804.70, 1751.4, 1.9650, 111.97},
      {8, 293.15, 10, 811.33, 1972.3, 1.9592, 114.90},
      {8, 400, 10, 736.99, 504.83, 2.3958, 97.43},
      {9, 293.15, 0.101353, 806.29, 1833.3, 1.9710, 110.56},
      {9, 400, 10, 737.37, 521.84, 2.4028, 96.21},
      {10, 200, 0.101353, 1000.17, 175960, 1.3021, 132.14},
      {10, 293.15, 0.101353, 935.93, 3038.5, 1.6400, 115.00},
      {10, 400, 10, 865.23, 966.73, 2.0948, 99.82},
      {11, 293.15, 0.101353, 793.62, 1275.0, 1.9490, 112.60},
      {11, 400, 10, 724.05, 398.44, 2.3742, 97.74},
      {12, 200, 0.101353, 868.85, 46600, 1.5449, 129.38},
      {12, 293.15, 0.101353, 804.39, 1416.7, 1.9297, 112.60},
      {12, 400, 10, 736.07, 442.72, 2.3507, 97.74},
  };
  for (const auto& c : cases) {
    const Props r = fuel(c.code, c.t, c.p);
    EXPECT_NEAR(r.den / c.rho, 1.0, 1e-4) << c.code << " " << c.t;
    EXPECT_NEAR(r.vis / c.mu, 1.0, 1e-4) << c.code << " " << c.t;
    EXPECT_NEAR(r.cp / c.cp, 1.0, 1e-4) << c.code << " " << c.t;
    EXPECT_NEAR(r.k / c.k, 1.0, 1e-4) << c.code << " " << c.t;
  }
}

// Every node of the five committed fuel tables is the correlation rounded to single
// precision, and the bubble-point curves are the published temperatures.
TEST_F(FluidDatabase, FuelTablesAreTheCorrelation) {
  for (int code = 8; code <= 12; ++code) {
    setupf3.initf3 = 0;
    props(code, 300.0, 0.0);
    const Fluidslot& s = setupf3.fluid(1);
    for (int m = 1; m <= s.npf; ++m)
      for (int j = 1; j <= s.ntf; ++j) {
        const Props f = fuel(code, s.tempfluid(j), s.prfluid(m));
        const int n = j + s.ntf * (m - 1);
        EXPECT_NEAR(s.denfluid(n) / f.den, 1.0, 1e-7) << code << " " << j << " " << m;
        EXPECT_NEAR(s.visfluid(n) / f.vis, 1.0, 1e-7) << code << " " << j << " " << m;
        EXPECT_NEAR(s.sphtfluid(n) / f.cp, 1.0, 1e-7) << code << " " << j << " " << m;
        EXPECT_NEAR(s.thcondfluid(n) / f.k, 1.0, 1e-7) << code << " " << j << " " << m;
      }
    for (int j = 1; j <= s.ntf; ++j)
      EXPECT_EQ(s.tempfluid(j), j < 40 ? 200.0 + 5.0 * (j - 1) : 400.0);
  }
  // Bubble points (K) at 0.025, 0.05, 0.101353, 0.25, 0.5, 1, 1.5, 2 MPa, then JP-10 at 2.5
  // and 3 MPa, then the end point.
  const std::vector<double> published[5] = {
      {421.83, 446.63, 475.61, 519.56, 560.08, 608.36, 641.14, 666.85, 675.88},
      {422.79, 447.65, 476.71, 520.76, 561.36, 609.72, 642.55, 668.29, 677.33},
      {409.77, 433.24, 460.60, 501.92, 539.83, 584.79, 615.17, 638.93, 658.80, 676.07, 697.19},
      {407.26, 431.08, 458.92, 501.13, 540.05, 586.41, 617.88, 642.58, 659.38},
      {412.20, 436.79, 465.61, 509.45, 550.03, 598.58, 631.66, 657.68, 675.43},
  };
  for (int code = 8; code <= 12; ++code) {
    setupf3.initf3 = 0;
    props(code, 300.0, 0.0);
    const Fluidslot& s = setupf3.fluid(1);
    const auto& v = published[code - 8];
    ASSERT_EQ(s.nsf, int(v.size())) << code;
    for (int n = 1; n <= s.nsf; ++n) EXPECT_EQ(s.stmfluid(n), double(float(v[n - 1]))) << code;
  }
}

}  // namespace
