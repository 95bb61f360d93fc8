// Bearing heat balance over a small ball bearing given in SI units: where each kind of friction
// and churning heat goes, conservation of the heat generated, the node temperatures against
// the closed forms of ring conduction (logarithmic profile, its radial mean by quadrature),
// coolant enthalpy rise and convection from the published correlation, the base-temperature
// anchors, twice the losses, the same bearing in inch-pound units, no cage, no coolant flow,
// split races, whole-extent stores, the relative change of the coolant heat, and the stops.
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
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupf2.h"
#include "state/setupf3.h"
#include "state/setuph1.h"
#include "state/solutions.h"
#include "state/tracprop.h"
#include "state/vecmats.h"
#include "support/fixture.h"
#include "test_oil.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double in_per_m = 1.0 / 0.0254;
constexpr double r_per_k = 1.8;
constexpr double thercondc = 0.12489385722222222;  // lbf/s/R per W/m/K, as the run holds it
// Watts to lbf in/s, consistent with the conductivity factor: W/m/K x m x K.
constexpr double w_to_ip = thercondc * in_per_m * r_per_k;

// A small deep-groove ball bearing and its operating state in SI units; powers are given in
// watts and turned into the dimensionless window integrals of the run.
struct Bearing {
  int nre = 8;
  int ncseg = 1;
  double slen = 0.005, cvel = 3.0, cqv = 50.0;  // m, m/s, W
  double ro[3] = {0, 0.026, 0.016};             // outer-surface radius of race k (m)
  double ri[3] = {0, 0.0225, 0.0125};           // inner-surface radius of race k (m)
  double width = 0.015, krace = 46.0;           // ring width (m), conductivity (W/m/K)
  double d = 0.008, area = 1.6e-4;              // element diameter (m), convective area (m^2)
  double cagelen = 0.0085, cagearea = 3.0e-3;   // cage length (m) and area (m^2)
  double e1 = 0.5, e2 = 0.45, cshare = 0.8, land = 0.25;  // element, element, cage shares
  double orbit = 0.0193, omega = 120.0;  // element centre radius (m), orbital speed (rad/s)
  double rho = 860.0, mu = 0.012, cp = 2000.0, kc = 0.14;  // given coolant
  double flow = 2.0e-6;                                    // m^3/s
  double tbase = 320.0;                                    // K
  double tw = 2.5;                                         // window length (dimensionless)
  // Mean powers (W): race contacts of element i, pocket surfaces, guide land, churning.
  std::function<double(int, int)> contact = [](int k, int i) {
    return (k == 1 ? 0.9 : 1.3) + 0.05 * i;
  };
  double pocket = 0.12, landp = 0.6, rechurn = 0.07, cagechurn = 0.4;
};

class HeatBalance : public kt::DirTest {
 protected:
  void SetUp() override {
    kt::DirTest::SetUp();
    install(b, 1);
  }

  // Writes the bearing into the records in unit system kunit (1 SI, 2 inch-pound): the same
  // dimensionless state, every dimensional quantity converted.
  static void install(const Bearing& b, int kunit) {
    const bool si = kunit == 1;
    const double len = si ? 1.0 : in_per_m, pw = si ? 1.0 : w_to_ip, tc = si ? 1.0 : r_per_k;
    options.kunit = kunit;
    constants.tempc = r_per_k;
    constants.pressc = constants.visc = 1.45037891e-4;
    constants.denc = 3.61269212944e-5;
    constants.spheatc = 2.230373307176302;
    constants.thercondc = thercondc;
    kela1::setunits();
    options.ktherm = 1;
    options.khtc = 0;
    options.kbasetemp = 0;
    options.kcoolant = 2;
    auto& g = brggeom;
    g.kbrg = 1;
    g.nre = b.nre;
    g.ncseg = b.ncseg;
    g.nrace = 2;
    g.ngl = b.ncseg > 0 ? 1 : 0;
    g.npoc(1) = b.ncseg > 0 ? b.nre : 0;
    for (int p = 1; p <= b.nre; ++p) g.npocsur(p, 1) = 1;
    g.icageguide(1, 1) = 1;
    g.bredia = b.d / b.slen;
    auto& c = constants;
    c.slen = b.slen * len;
    c.cvel = b.cvel * len;
    c.cqv = b.cqv * pw;
    for (int k = 1; k <= 2; ++k) {
      g.racerad(1, k) = b.ro[k] / b.slen;
      g.racerad(2, k) = b.ri[k] / b.slen;
      c.racecc(k) = c.cqv / (2.0 * pi * b.krace * (si ? 1.0 : thercondc) * b.width * len);
    }
    auto& s = solutions;
    s.heatfracrerace(1) = b.e1;
    s.heatfracrerace(2) = b.e2;
    s.heatfracrecage = b.cshare;
    s.heatfraccagerace(1) = s.heatfraccagerace(2) = b.land;
    auto& h = setuph1;
    h.recharlen = b.d * len;
    h.reconvecarea = b.area * len * len;
    h.cagecharlen = b.ncseg > 0 ? b.cagelen * len : 0.0;
    h.cageconvecarea = b.ncseg > 0 ? b.cagearea * len * len : 0.0;
    h.xro = si ? b.rho : b.rho * constants.denc;
    h.xmu = si ? b.mu : b.mu * constants.visc;
    h.xcp = si ? b.cp : b.cp * constants.spheatc;
    h.xk = si ? b.kc : b.kc * thercondc;
    h.cltpres = si ? 0.0 : setupf3.atmpres(1) * constants.pressc - setupf3.atmpres(2);
    h.curravetime = b.tw;
    h.inith1 = 0;
    const double dimless = 1.0 / b.cqv;  // W to dimensionless power
    double total = 0.0;
    h.resva.fill(0.0);
    h.pocsva.fill(0.0);
    h.clandsva.fill(0.0);
    h.flngsva.fill(0.0);
    for (int i = 1; i <= b.nre; ++i) {
      for (int k = 1; k <= 2; ++k) {
        h.resva(k, i) = b.tw * b.contact(k, i) * dimless;
        total += b.contact(k, i);
      }
      s.recdloss(i) = b.rechurn * dimless;
      total += b.rechurn;
      vecmats.remc(2, i) = b.orbit / b.slen;
      vecmats.revel(3, i) = b.omega * b.slen / b.cvel;
      if (b.ncseg > 0) {
        h.pocsva(1, i, 1) = b.tw * b.pocket * dimless;
        total += b.pocket;
      }
    }
    if (b.ncseg > 0) {
      h.clandsva(1, 1) = b.tw * b.landp * dimless;
      s.cagecdloss(1) = b.cagechurn * dimless;
      total += b.landp + b.cagechurn;
    }
    h.avepowerloss = b.tw * total * dimless;
    auto& o = opcond;
    o.cflowrate = b.flow * len * len * len;
    o.basetemp = o.ctempin = o.ctempex = b.tbase * tc;
    o.retemp.fill(b.tbase * tc);
    o.cagetemp.fill(b.tbase * tc);
    o.racetemp.fill(b.tbase * tc);
    o.hsngtemp = o.shfttemp = b.tbase * tc;
  }

  // Total heat generated (W) by the bearing's sources.
  double generated() const {
    double q = 0.0;
    for (int i = 1; i <= b.nre; ++i) q += b.contact(1, i) + b.contact(2, i) + b.rechurn;
    if (b.ncseg > 0) q += b.nre * b.pocket + b.landp + b.cagechurn;
    return q;
  }

  // Report lines of a run of kelh1 that is expected to stop.
  std::vector<std::string> stopped(int& status) {
    fio::open(3, "PRINT.txt", fio::Status::replace);
    status = 0;
    try {
      kelh1();
    } catch (const RunStop& s) {
      status = s.status;
    }
    fio::close(3);
    return kt::read_lines("PRINT.txt");
  }

  Bearing b;
};

// Node temperatures of one analysis.
struct Nodes {
  double te, race1, race2, th, ts, tc, tin, tex;
};
Nodes nodes() {
  const auto& o = opcond;
  return {o.retemp(1), o.racetemp(1), o.racetemp(2), o.hsngtemp,
          o.shfttemp,  o.cagetemp(1), o.ctempin,     o.ctempex};
}

// Each kind of heat on its own: the share the races conduct away and the share that reaches
// the coolant through the elements or the cage, with the per-element and per-segment means.
TEST_F(HeatBalance, EachHeatSourceGoesWhereItsSharesSay) {
  const double p = 0.04;  // dimensional power of the one source (W)
  struct Case {
    const char* name;
    std::function<void()> place;
    double race1, race2, coolant, re1, re2, re3, cage;  // expected, as fractions of p
  };
  auto& h = setuph1;
  auto& s = solutions;
  const double tw = b.tw, dl = p / b.cqv;
  const int n = b.nre;
  const std::vector<Case> cases = {
      {"race-1 contact", [&] { h.resva(1, 3) = tw * dl; }, 1 - b.e1, 0, b.e1, b.e1 / n, 0, 0, 0},
      {"race-2 contact", [&] { h.resva(2, 5) = tw * dl; }, 0, 1 - b.e2, b.e2, 0, b.e2 / n, 0, 0},
      {"second contact of a split race 1", [&] { h.resva(3, 3) = tw * dl; }, 1 - b.e1, 0, b.e1,
       b.e1 / n, 0, 0, 0},
      {"second contact of a split race 2", [&] { h.resva(4, 5) = tw * dl; }, 0, 1 - b.e2, b.e2, 0,
       b.e2 / n, 0, 0},
      {"pocket", [&] { h.pocsva(1, 2, 1) = tw * dl; }, 0, 0, 1, 0, 0, b.cshare / n, 1 - b.cshare},
      {"outer-guided land", [&] { h.clandsva(1, 1) = tw * dl; }, 1 - b.land, 0, b.land, 0, 0, 0,
       b.land},
      {"inner-guided land",
       [&] {
         brggeom.icageguide(1, 1) = 2;
         h.clandsva(1, 1) = tw * dl;
       },
       0, 1 - b.land, b.land, 0, 0, 0, b.land},
      {"unguided land",
       [&] {
         brggeom.icageguide(1, 1) = 0;
         h.clandsva(1, 1) = tw * dl;
       },
       0, 0, 0, 0, 0, 0, 0},
      {"race-1 flange I", [&] { h.flngsva(1, 2) = tw * dl; }, 1 - b.e1, 0, b.e1, b.e1 / n, 0, 0, 0},
      {"race-1 flange II", [&] { h.flngsva(2, 7) = tw * dl; }, 1 - b.e1, 0, b.e1, b.e1 / n, 0, 0,
       0},
      {"race-2 flange I", [&] { h.flngsva(3, 1) = tw * dl; }, 0, 1 - b.e2, b.e2, 0, b.e2 / n, 0, 0},
      {"race-2 flange II", [&] { h.flngsva(4, 8) = tw * dl; }, 0, 1 - b.e2, b.e2, 0, b.e2 / n, 0,
       0},
      {"element churning", [&] { s.recdloss(4) = dl; }, 0, 0, 1, 0, 0, 0, 0},
      {"cage churning", [&] { s.cagecdloss(1) = dl; }, 0, 0, 1, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    install(b, 1);
    h.resva.fill(0.0);
    h.pocsva.fill(0.0);
    h.clandsva.fill(0.0);
    h.flngsva.fill(0.0);
    s.recdloss.fill(0.0);
    s.cagecdloss.fill(0.0);
    c.place();
    kelh1();
    const double tol = 1e-15;
    EXPECT_NEAR(s.heatfluxrace(1), c.race1 * dl, tol) << c.name;
    EXPECT_NEAR(s.heatfluxrace(2), c.race2 * dl, tol) << c.name;
    EXPECT_NEAR(s.heatfluxcoolant, c.coolant * dl, tol) << c.name;
    EXPECT_NEAR(s.heatfluxre(1), c.re1 * dl, tol) << c.name;
    EXPECT_NEAR(s.heatfluxre(2), c.re2 * dl, tol) << c.name;
    EXPECT_NEAR(s.heatfluxre(3), c.re3 * dl, tol) << c.name;
    EXPECT_NEAR(s.heatfluxcage, c.cage * dl, tol) << c.name;
    // The flange and land part of each race's heat.
    const std::string name = c.name;
    const bool edge = name.find("flange") != std::string::npos ||
                      (name.find("guided land") != std::string::npos &&
                       brggeom.icageguide(1, 1) > 0);
    for (int k = 1; k <= 2; ++k)
      EXPECT_NEAR(s.heatfluxrace2(k), edge ? s.heatfluxrace(k) : 0.0, tol)
          << c.name << " race " << k;
  }
}

// All sources together: the heat carried by the coolant and conducted by the two races is the
// heat generated, and the window's mean total loss is reported with the window length.
TEST_F(HeatBalance, HeatGeneratedLeavesThroughCoolantAndRaces) {
  kelh1();
  const auto& s = solutions;
  const double out = (s.heatfluxcoolant + s.heatfluxrace(1) + s.heatfluxrace(2)) * b.cqv;
  EXPECT_NEAR(out, generated(), 1e-12 * generated());
  EXPECT_NEAR(s.totavepowerloss * b.cqv, generated(), 1e-12 * generated());
  EXPECT_EQ(s.actavetime, b.tw);
}

// Temperatures against closed forms computed here in watts, metres and kelvins: the
// logarithmic conduction of each ring, its radial mean temperature by Simpson's rule, the
// coolant rise Q/(rho cp V), element and cage convection with h = k Nu / L and
// Nu = (0.97 + 0.68 Re^1/2) Pr^0.3, the housing held at the base temperature.
TEST_F(HeatBalance, TemperaturesAgainstClosedForms) {
  kelh1();
  const auto& s = solutions;
  const Nodes t = nodes();
  const double q1 = s.heatfluxrace(1) * b.cqv, q2 = s.heatfluxrace(2) * b.cqv;
  const double cond = 2.0 * pi * b.krace * b.width;
  auto lnmean = [](double ri, double ro) {  // mean of ln(r/ri) over [ri, ro], Simpson
    const int n = 2000;
    const double hstep = (ro - ri) / n;
    double sum = 0.0;
    for (int j = 0; j <= n; ++j) {
      const double w = (j == 0 || j == n) ? 1.0 : (j % 2 ? 4.0 : 2.0);
      sum += w * std::log((ri + j * hstep) / ri);
    }
    return sum * hstep / 3.0 / (ro - ri);
  };
  const double tol = 1e-9;
  EXPECT_NEAR(t.th, b.tbase, tol);
  EXPECT_NEAR(t.te - t.th, q1 * std::log(b.ro[1] / b.ri[1]) / cond, tol);
  EXPECT_NEAR(t.te - t.ts, q2 * std::log(b.ro[2] / b.ri[2]) / cond, tol);
  EXPECT_NEAR(t.te - t.race1, q1 * lnmean(b.ri[1], b.ro[1]) / cond, 1e-7);
  EXPECT_NEAR(t.race2 - t.ts, q2 * lnmean(b.ri[2], b.ro[2]) / cond, 1e-7);
  EXPECT_EQ(opcond.hsngt(1), t.th);
  EXPECT_EQ(opcond.hsngt(2), t.th);
  EXPECT_EQ(opcond.shftt(1), t.ts);
  EXPECT_EQ(opcond.shftt(2), t.ts);

  // Coolant: everything the elements and cage take in, carried off at rho cp V per kelvin.
  const double qcool = generated() - q1 - q2;
  EXPECT_NEAR(t.tex - t.tin, qcool / (b.rho * b.cp * b.flow), tol);

  // Convection at the mean orbital speed of the element centres.
  const double v = b.orbit * b.omega;
  const double re = v * b.rho * b.d / b.mu, pr = b.cp * b.mu / b.kc;
  const double nu = (0.97 + 0.68 * std::sqrt(re)) * std::pow(pr, 0.3);
  const double he = b.kc * nu / b.d, hc = b.kc * nu / b.cagelen;
  EXPECT_NEAR(opcond.rehtc, he, 1e-9 * he);
  EXPECT_NEAR(opcond.cagehtc, hc, 1e-9 * hc);
  double qe = 0.0;  // friction heat into one element: its race shares and its pocket share
  for (int i = 1; i <= b.nre; ++i) qe += b.e1 * b.contact(1, i) + b.e2 * b.contact(2, i);
  qe = qe / b.nre + b.cshare * b.pocket;
  EXPECT_NEAR(t.te - t.tex, qe / (he * b.area), tol);
  const double qc = (1 - b.cshare) * b.nre * b.pocket + b.land * b.landp;
  EXPECT_NEAR(t.tc - t.tex, qc / (hc * b.cagearea), tol);
  for (int i = 1; i <= b.nre; ++i) EXPECT_EQ(s.rehtcs(i), opcond.rehtc);
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(s.cagehtcs(c), opcond.cagehtc);
}

// The base temperature fixes the node its option names; the differences between the nodes do
// not depend on the option, and 0 and 1, 4 and 5 are the same.
TEST_F(HeatBalance, BaseTemperatureFixesItsNode) {
  std::vector<Nodes> res;
  for (int k = 0; k <= 5; ++k) {
    install(b, 1);
    options.kbasetemp = k;
    kelh1();
    res.push_back(nodes());
  }
  const double tb = b.tbase, tol = 1e-9;
  EXPECT_NEAR(res[0].th, tb, tol);
  EXPECT_NEAR(res[2].tex, tb, tol);
  EXPECT_NEAR(res[3].tin, tb, tol);
  EXPECT_NEAR(res[4].ts, tb, tol);
  for (int k = 1; k <= 5; ++k) {
    const double shift = res[k].te - res[0].te;
    for (auto m : {&Nodes::race1, &Nodes::race2, &Nodes::th, &Nodes::ts, &Nodes::tc, &Nodes::tin,
                   &Nodes::tex})
      EXPECT_NEAR(res[k].*m - res[0].*m, shift, tol) << k;
  }
  for (auto m : {&Nodes::te, &Nodes::race1, &Nodes::race2, &Nodes::th, &Nodes::ts, &Nodes::tc,
                 &Nodes::tin, &Nodes::tex}) {
    EXPECT_EQ(res[1].*m, res[0].*m);
    EXPECT_EQ(res[5].*m, res[4].*m);
  }
}

// Twice the losses: with given coefficients and a coolant of constant properties the network
// is linear, so every rise above the coolant inlet doubles; with coefficients from the
// correlations and water as coolant the bearing still runs hotter at every body.
TEST_F(HeatBalance, TwiceTheLossesRunHotter) {
  auto run = [&](double factor, bool computed) {
    Bearing bb = b;
    const auto base = bb.contact;
    bb.contact = [base, factor](int k, int i) { return factor * base(k, i); };
    bb.pocket *= factor;
    bb.landp *= factor;
    bb.rechurn *= factor;
    bb.cagechurn *= factor;
    install(bb, 1);
    options.kbasetemp = 3;
    if (computed) {
      options.kcoolant = 14;
      setupf3.initf3 = 0;
    } else {
      options.khtc = 1;
      opcond.rehtc = 800.0;
      opcond.cagehtc = 300.0;
    }
    for (int n = 0; n < 4; ++n) kelh1();
    return nodes();
  };
  const Nodes one = run(1.0, false), two = run(2.0, false);
  const double tb = b.tbase;
  for (auto m :
       {&Nodes::te, &Nodes::race1, &Nodes::race2, &Nodes::th, &Nodes::ts, &Nodes::tc, &Nodes::tex})
    EXPECT_NEAR(two.*m - tb, 2.0 * (one.*m - tb), 1e-9);
  EXPECT_GT(one.te - tb, 1.0);  // a rise that matters

  const Nodes w1 = run(1.0, true), w2 = run(2.0, true);
  for (auto m : {&Nodes::te, &Nodes::race1, &Nodes::race2, &Nodes::tc, &Nodes::tex})
    EXPECT_GT(w2.*m, w1.*m + 0.5 * (w1.*m - tb));
}

// The same bearing given in inch-pound units: every temperature is 1.8 times the SI one, over
// successive analyses whose coolant properties differ between inlet and exit (water), with
// the coefficients from the correlations and the coolant inlet as the base node.
TEST_F(HeatBalance, SameTemperaturesInSIAndInchPound) {
  for (int kbase : {0, 3}) {
    std::vector<Nodes> si, ip;
    std::vector<double> hsi, hip;
    for (int kunit : {1, 2}) {
      install(b, kunit);
      options.kcoolant = 14;
      options.kbasetemp = kbase;
      setupf3.initf3 = 0;
      for (int n = 0; n < 4; ++n) {
        kelh1();
        (kunit == 1 ? si : ip).push_back(nodes());
        (kunit == 1 ? hsi : hip).push_back(opcond.rehtc);
      }
    }
    for (std::size_t n = 0; n < si.size(); ++n) {
      for (auto m : {&Nodes::te, &Nodes::race1, &Nodes::race2, &Nodes::th, &Nodes::ts, &Nodes::tc,
                     &Nodes::tin, &Nodes::tex})
        EXPECT_NEAR(ip[n].*m / r_per_k, si[n].*m, 2e-4) << kbase << " analysis " << n;
      // W/m^2/K to lbf in/in^2/R/s.
      EXPECT_NEAR(hip[n], hsi[n] * thercondc / in_per_m, 2e-5 * hip[n]);
    }
    EXPECT_GT(si.back().te - si.back().tin, 2.0);
  }
}

// Repeated analyses of the same losses settle: coolant properties and coefficients follow the
// temperatures of the previous analysis, and the change of every temperature falls below
// 1e-4 K within five analyses, shrinking from one to the next (water and a light oil).
TEST_F(HeatBalance, RepeatedAnalysesSettle) {
  for (int code : {1, 14}) {
    install(b, 1);
    options.kcoolant = code;
    options.kbasetemp = 3;
    setupf3.initf3 = 0;
    if (code == 1) kt::test_oil();
    std::vector<double> change;
    Nodes last = nodes();
    for (int n = 0; n < 5; ++n) {
      kelh1();
      const Nodes t = nodes();
      double d = 0.0;
      for (auto m : {&Nodes::te, &Nodes::race1, &Nodes::race2, &Nodes::th, &Nodes::ts, &Nodes::tc,
                     &Nodes::tex})
        d = std::fmax(d, std::fabs(t.*m - last.*m));
      change.push_back(d);
      last = t;
    }
    EXPECT_GT(change[0], 1.0) << code;
    for (std::size_t n = 2; n < change.size(); ++n)
      EXPECT_LT(change[n], change[n - 1]) << code << " " << n;
    EXPECT_LT(change.back(), 1e-4) << code;
  }
}

// Without a cage there is no cage heat, coefficient or temperature to find: the cage terms are
// absent, every result is finite and the heat still balances.
TEST_F(HeatBalance, CagelessBearingIsFinite) {
  b.ncseg = 0;
  install(b, 1);
  opcond.cagetemp.fill(333.0);
  for (int khtc : {0, 1}) {
    options.khtc = khtc;
    opcond.cagehtc = 0.0;
    kelh1();
    const auto& s = solutions;
    EXPECT_EQ(s.heatfluxcage, 0.0);
    EXPECT_EQ(s.deltempcoolantcage, 0.0);
    for (int c = 1; c <= 3; ++c) {
      EXPECT_EQ(s.cagehtcs(c), 0.0);
      EXPECT_EQ(opcond.cagetemp(c), 333.0);
    }
    const Nodes t = nodes();
    for (double v : {t.te, t.race1, t.race2, t.th, t.ts, t.tin, t.tex, s.tolheatfluxcoolant})
      EXPECT_TRUE(std::isfinite(v));
    EXPECT_NEAR((s.heatfluxcoolant + s.heatfluxrace(1) + s.heatfluxrace(2)) * b.cqv, generated(),
                1e-12);
  }
}

// No coolant flow: the coolant carries nothing off, so its exit stays at its inlet, while the
// elements still pass their heat to it by convection; every value finite, also without
// coolant properties when the coefficients are given. A negative flow rate, or a flowing
// coolant without density, stops the run with the values.
TEST_F(HeatBalance, ZeroFlowIsFiniteAndNegativeFlowStops) {
  for (int code : {2, 14}) {
    install(b, 1);
    options.kcoolant = code;
    options.kbasetemp = 3;
    setupf3.initf3 = 0;
    opcond.cflowrate = 0.0;
    kelh1();
    kelh1();
    const Nodes t = nodes();
    EXPECT_EQ(solutions.deltempcoolant, 0.0);
    EXPECT_EQ(t.tin, b.tbase);
    EXPECT_EQ(t.tex, b.tbase);
    EXPECT_GT(t.te, t.tex);
    for (double v : {t.te, t.race1, t.race2, t.th, t.ts, t.tc}) EXPECT_TRUE(std::isfinite(v));
  }
  // No flow and no coolant record values, with given coefficients: nothing asks for them.
  install(b, 1);
  options.khtc = 1;
  opcond.rehtc = 700.0;
  opcond.cagehtc = 250.0;
  opcond.cflowrate = 0.0;
  setuph1.xro = setuph1.xmu = setuph1.xcp = setuph1.xk = 0.0;
  kelh1();
  EXPECT_TRUE(std::isfinite(opcond.retemp(1)));
  EXPECT_EQ(opcond.ctempex, opcond.ctempin);

  install(b, 1);
  opcond.cflowrate = -1.0e-6;
  int status = 0;
  auto lines = stopped(status);
  EXPECT_EQ(status, 1);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[2], "     Execution terminating in KelH1 due to a negative coolant flow rate --");
  EXPECT_EQ(lines[4], "     cFlowRate = -1.0000E-06 on the thermal record is invalid ....");

  // A flowing coolant of no density carries no heat: the run stops with the values.
  install(b, 1);
  options.khtc = 1;
  setuph1.xro = 0.0;
  lines = stopped(status);
  EXPECT_EQ(status, 1);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[2],
            "     Execution terminating in KelH1 due to a coolant that cannot carry heat --");
  EXPECT_EQ(lines[4],
            "     Temperature =  3.2000E+02   Density =  0.0000E+00   Specific heat =  2.0000E+03");
}

// A split race: its second contacts take their race's new temperature; without a split the
// spare slots are left alone.
TEST_F(HeatBalance, SplitRaceSlotsTakeTheirRaceTemperature) {
  opcond.racetemp(3) = opcond.racetemp(4) = 300.0;
  kelh1();
  EXPECT_EQ(opcond.racetemp(3), 300.0);
  EXPECT_EQ(opcond.racetemp(4), 300.0);
  install(b, 1);
  brggeom.nrace = 4;
  kelh1();
  EXPECT_EQ(opcond.racetemp(3), opcond.racetemp(1));
  EXPECT_EQ(opcond.racetemp(4), opcond.racetemp(2));
  EXPECT_NE(opcond.racetemp(1), 300.0);
}

// The element temperature reaches all 40 elements, all 320 contact temperatures and the
// churning medium; the cage temperature all three segments.
TEST_F(HeatBalance, StoresCoverWholeExtents) {
  kelh1();
  const double te = opcond.retemp(1);
  EXPECT_GT(te, b.tbase);
  for (int i = 1; i <= 40; ++i) EXPECT_EQ(opcond.retemp(i), te);
  for (int i = 1; i <= 40; ++i)
    for (int k = 1; k <= 4; ++k)
      for (int j = 1; j <= 2; ++j) EXPECT_EQ(solutions.contemp(j, k, i), te);
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(opcond.cagetemp(c), opcond.cagetemp(1));
  EXPECT_EQ(setupf2.chrntemp, te);
}

// The relative change of the coolant heat: 1 at the first analysis, 0 for the same losses,
// |0.5 - 1| / 0.5 after halving them, 1 when all heat vanishes, 0 while there is none.
TEST_F(HeatBalance, RelativeChangeOfCoolantHeat) {
  auto& h = setuph1;
  std::vector<double> tol;
  kelh1();
  tol.push_back(solutions.tolheatfluxcoolant);
  kelh1();
  tol.push_back(solutions.tolheatfluxcoolant);
  h.curravetime *= 2.0;  // the same integrals over twice the time: half the mean powers
  for (int i = 1; i <= b.nre; ++i) solutions.recdloss(i) /= 2.0;
  solutions.cagecdloss(1) /= 2.0;
  kelh1();
  tol.push_back(solutions.tolheatfluxcoolant);
  h.resva.fill(0.0);
  h.pocsva.fill(0.0);
  h.clandsva.fill(0.0);
  solutions.recdloss.fill(0.0);
  solutions.cagecdloss.fill(0.0);
  kelh1();
  tol.push_back(solutions.tolheatfluxcoolant);
  kelh1();
  tol.push_back(solutions.tolheatfluxcoolant);
  const std::vector<double> expect = {1.0, 0.0, 1.0, 1.0, 0.0};
  for (std::size_t n = 0; n < expect.size(); ++n) EXPECT_NEAR(tol[n], expect[n], 1e-14) << n;
}

// The ring conduction terms come from the radii of the first analysis.
TEST_F(HeatBalance, RingConductionFromTheFirstAnalysis) {
  kelh1();
  const double r1 = solutions.therresrace(1), r2 = solutions.therresrace(2);
  EXPECT_NEAR(r1, constants.racecc(1) * std::log(b.ro[1] / b.ri[1]), 1e-15);
  brggeom.racerad(1, 1) *= 1.01;
  brggeom.racerad(2, 2) *= 0.99;
  kelh1();
  EXPECT_EQ(solutions.therresrace(1), r1);
  EXPECT_EQ(solutions.therresrace(2), r2);
}

// Invalid base-temperature options stop with the message of the thermal options record.
TEST_F(HeatBalance, InvalidBaseTemperatureStops) {
  for (int k : {-1, 6}) {
    install(b, 1);
    options.kbasetemp = k;
    int status = 0;
    const auto lines = stopped(status);
    EXPECT_EQ(status, 1);
    const std::vector<std::string> expect = {
        "",
        "",
        "     Execution terminating in KelH1 due to invalid base temperature option --",
        "",
        "     kBaseTemp =" + std::string(k < 0 ? " -1" : "  6") +
            " on input Rec 2.4 is invalid ....",
        "",
        ""};
    EXPECT_EQ(lines, expect);
  }
}

// Given coefficients stay as given and refresh the per-body copies; a zero coefficient is
// harmless while no heat crosses it and stops the run once heat must.
TEST_F(HeatBalance, GivenCoefficientsAndAFilmWithoutConductance) {
  options.khtc = 1;
  opcond.rehtc = 650.0;
  opcond.cagehtc = 210.0;
  kelh1();
  EXPECT_EQ(opcond.rehtc, 650.0);
  EXPECT_EQ(opcond.cagehtc, 210.0);
  EXPECT_EQ(solutions.rehtcs(b.nre), 650.0);
  EXPECT_EQ(solutions.cagehtcs(3), 210.0);

  install(b, 1);
  options.khtc = 1;
  opcond.rehtc = 0.0;
  opcond.cagehtc = 210.0;
  setuph1.resva.fill(0.0);
  setuph1.pocsva.fill(0.0);
  kelh1();
  EXPECT_EQ(solutions.deltempcoolantre, 0.0);
  EXPECT_TRUE(std::isfinite(opcond.retemp(1)));

  install(b, 1);
  options.khtc = 1;
  opcond.rehtc = 0.0;
  int status = 0;
  const auto lines = stopped(status);
  EXPECT_EQ(status, 1);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2],
            "     Execution terminating in KelH1 due to no convective heat transfer from the "
            "rolling elements --");
}

}  // namespace
