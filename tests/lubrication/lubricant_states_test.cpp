// Every lubricant of the database at the states of a loaded rolling contact: contact pressures
// of 0.5 to 2 GPa, rolling speeds of 5 and 20 m/s, slide-to-roll ratios of 0.001 to 0.1, base
// temperatures of 313 and 373 K, each with the film of the program's own film formula.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "io/stop.h"
#include "lubrication/lubrication.h"
#include "lubrication/rheology.h"
#include "state/constants.h"
#include "state/options.h"
#include "state/revecs.h"
#include "state/tracprop.h"
#include "support/fixture.h"

namespace {

// A ball on a race: relative radius 3 mm in the rolling direction, steel on steel.
constexpr double radius = 3e-3, emod = 2.3e11;

class LubricantStates : public kt::DirTest {
 protected:
  // The lubricant of `code`, loaded in SI units; code 9 with the properties of the mineral oil
  // of the tapered-roller example.
  static void load(int code) {
    auto& tp = tracprop;
    options.kunit = 1;
    revecs.irace = 1;
    constants.rock(1) = 2.4e4;
    kelh2();
    tp.ktrac = code;
    tp.initprop = 0;
    tp.initkeld6 = 0;
    tp.kfilm = 2;
    tp.strparam = 1e3;
    if (code == 9) {
      tp.lubname = "Mineral oil ISO VG 68, user-defined properties";
      tp.reftv = 313.15;
      tp.refvis = 0.06;
      tp.viscoeff.fill(0.0);
      tp.viscoeff(1) = 2e-8;
      tp.thercondlub = 0.13;
      tp.denlub = 870.0;
      tp.spheatlub = 1900.0;
      tp.reftracvis = 0.05;
      tp.tracviscoeff(1) = 1.5e-8;
      tp.tracviscoeff(4) = 0.03;
    }
    tp.currtemp = 323.15;
    tp.currpres = 0.0;
    keld7();
  }

  struct Outcome {
    bool stopped = false;
    double mu = 0.0, f = 1.0, rise = 0.0, dtf = 0.0;
    std::vector<std::string> report;
  };

  // The traction at the centre line of a Hertz contact of peak pressure p, base temperature
  // t0, rolling speed ur and slip speed us along the rolling direction, by the lubricant's
  // model, on the central film of the film formula (or on the film h when given).
  static Outcome point(int code, double p, double t0, double ur, double us, double h = 0.0) {
    load(code);
    double a = M_PI * p * radius / (2.0 * emod);
    if (h == 0.0) {
      double hf = 0.0, phi = 0.0;
      keld8(radius, p, a, a, 2.0 / emod, t0, ur, us, hf, phi);
      h = hf * phi;
    }
    Outcome o;
    fio::open(3, "PRINT.txt", fio::Status::replace);
    try {
      if (tracprop.kmtype == 1) {
        double pp = p, w = a, t = t0, u = ur, hh = h, s = us, mu = 0.0, dtf = 0.0, tf = t0;
        keld5(pp, w, t, u, hh, s, mu, dtf, tf);
        o.mu = mu;
        o.dtf = dtf;
        o.rise = tf - t0;
      } else {
        keld6::Point pt;
        pt.p = p;
        pt.w = a;
        pt.t0 = t0;
        pt.uroll = ur;
        pt.h = h;
        pt.usx = us;
        keld6::keld6(pt);
        EXPECT_EQ(pt.muy, 0.0);
        o.mu = pt.mux;
        o.f = pt.f;
        o.dtf = pt.dtf;
        o.rise = pt.tf - t0;
      }
    } catch (const RunStop&) {
      o.stopped = true;
    }
    fio::close(3);
    o.report = kt::read_lines("PRINT.txt");
    return o;
  }
};

bool contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const auto& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

// A finite coefficient along the slip, at most the lubricant's limiting coefficient, rising
// with the slip at low slip where it is below that limit; a finite film temperature rise of at
// most a few hundred kelvin (the closed-form thermal Newtonian law has no limiting stress: at
// 2 GPa its coefficients exceed 1 and its film temperature rises accordingly, so only
// finiteness and sign are asked of it). A state where the lubricant's law has no viscosity
// stops with a report that names the lubricant, a temperature and the pressure; that happens
// only where the law says so: at 2 GPa and 313 K the FVA-3 oil is past the pressure at which
// its free volume vanishes and the Krytox fluid below its singular temperature, and at
// 2 GPa and the fastest sliding the film of the free-volume laws heats beyond the temperature
// where they hold.
TEST_F(LubricantStates, EveryLubricantAtBearingStates) {
  const double pressures[] = {0.5e9, 1.0e9, 2.0e9}, temps[] = {313.0, 373.0},
               speeds[] = {5.0, 20.0};
  const double ratios[] = {0.001, 0.002, 0.01, 0.1};
  int finite = 0, stops = 0;
  for (int code = 1; code <= 20; ++code) {
    for (double p : pressures)
      for (double t0 : temps)
        for (double ur : speeds) {
          double low = -1.0;
          for (double sr : ratios) {
            const Outcome o = point(code, p, t0, ur, sr * ur);
            const std::string at = "code " + std::to_string(code) + " p " + std::to_string(p) +
                                   " t0 " + std::to_string(t0) + " ur " + std::to_string(ur) +
                                   " s/r " + std::to_string(sr);
            const bool glass = p == 2e9 && t0 == 313.0 && (code == 19 || code == 20);
            const bool hot = p == 2e9 && sr == 0.1 && (code == 14 || code == 16 || code == 19);
            if (o.stopped) {
              ++stops;
              EXPECT_TRUE(glass || hot) << at;
              EXPECT_TRUE(contains(o.report, "kTrac =" + (code < 10 ? std::string("  ") : " ") +
                                                 std::to_string(code) + ", " +
                                                 tracprop.lubname.substr(0, 8)))
                  << at;
              EXPECT_TRUE(contains(o.report, "Temperature (K) =")) << at;
              EXPECT_TRUE(contains(o.report, "ressure")) << at;
              EXPECT_FALSE(contains(o.report, "NaN") || contains(o.report, "nan")) << at;
              low = -1.0;
              continue;
            }
            ++finite;
            EXPECT_TRUE(o.report.empty()) << at;
            ASSERT_TRUE(std::isfinite(o.mu) && std::isfinite(o.rise) && std::isfinite(o.dtf)) << at;
            EXPECT_GT(o.mu, 0.0) << at;
            EXPECT_GE(o.rise, 0.0) << at;
            EXPECT_GE(o.dtf, 0.0) << at;
            EXPECT_GE(o.f, 0.0) << at;
            EXPECT_LE(o.f, 1.0) << at;
            if (tracprop.kmtype == 1) continue;
            if (tracprop.tcl > 0.0) {
              EXPECT_LE(o.mu, tracprop.tcl) << at;
            }
            EXPECT_LT(o.rise, 400.0) << at;
            if (sr == 0.002 && low >= 0.0 && low < tracprop.tcl) {
              EXPECT_GT(o.mu, low) << at;
            }
            low = o.mu;
          }
        }
  }
  EXPECT_GE(finite, 930);
  EXPECT_GT(stops, 0);
}

// A film thin enough and a slip slow enough that it is neither heated nor thinned: the
// Newtonian film, mu = eta us / (h p) with p the mean pressure pi/4 of the peak and eta the
// lubricant's viscosity at the base temperature and that pressure.
TEST_F(LubricantStates, SlowSlidingIsTheNewtonianFilm) {
  const double p = 0.5e9, pm = M_PI / 4.0 * p, t0 = 373.0, ur = 5.0, us = 1e-6;
  for (int code : {10, 11, 13, 14, 15, 16, 17, 18, 19, 20}) {
    load(code);
    double hf = 0.0, phi = 0.0;
    const double a = M_PI * p * radius / (2.0 * emod);
    keld8(radius, p, a, a, 2.0 / emod, t0, ur, us, hf, phi);
    tracprop.currtemp = t0;
    tracprop.currpres = pm;
    keld7();
    const double eta = tracprop.vislub, h = hf * phi;
    ASSERT_GT(h, 1e-8) << code;
    if (tracprop.cshearmod > 0.0) {
      ASSERT_LT(eta * us / h / tracprop.cshearmod, 0.01) << code;
    }
    const Outcome o = point(code, p, t0, ur, us, h);
    ASSERT_FALSE(o.stopped) << code;
    EXPECT_NEAR(o.mu / (eta * us / (h * pm)), 1.0, 1e-4) << code;
    EXPECT_LT(o.rise, 1e-6) << code;
  }
}

// The states of the ball example where the film temperature used to run to a NaN or far past
// the law's range: Krytox at 1.6 GPa mean pressure and 323.15 K, close above its singular
// temperature, where the viscosity is some 1e194 Pa s (a little higher its viscosity exceeds
// every floating-point number); PAO-100 and PAO-600 by the free-volume law, FVA-3, Shell T9
// and PAO-100 by the two-term thinning at the heaviest ball contact. The coefficient is that
// of a film at most at its limiting stress and its creep stress, and the film is heated by it.
TEST_F(LubricantStates, GlassyFilmsOfTheBallExample) {
  const struct {
    int code;
    double p, us;
  } cases[] = {{20, 1.6e9 / (M_PI / 4.0), 0.4},
               {14, 1.9e9, 0.4},
               {16, 1.9e9, 0.4},
               {19, 1.9e9, 0.02},
               {18, 1.9e9, 0.4},
               {13, 1.9e9, 0.4}};
  for (const auto& c : cases) {
    const Outcome o = point(c.code, c.p, 323.15, 9.7, c.us, 5.5e-7);
    ASSERT_FALSE(o.stopped) << c.code;
    const double creep = tracprop.gshearmod * (c.us / 9.7) / (M_PI / 4.0 * c.p);
    EXPECT_GT(o.mu, 0.0) << c.code;
    EXPECT_LE(o.mu, std::min(tracprop.tcl, creep) * (1.0 + 1e-12)) << c.code;
    EXPECT_GT(o.rise, 0.0) << c.code;
    EXPECT_LT(o.rise, 150.0) << c.code;
  }
}

// The visco-elastic lubricants on a very thin film in fast sliding: the slip parameter
// S = us G w / (uroll h tc) is of order 1e5, so the stress rises to its steady value within a
// hundred-thousandth of the contact and the integral's smallest step cannot meet the error
// tolerance there. The step is taken (the run used to stop), the coefficient is that of the
// steady Eyring stress tc asinh(De S) with the Deborah number De = eta uroll / (G w), along
// the slip, and the report notes the step once in the run.
TEST_F(LubricantStates, ViscoElasticFilmAtItsSmallestStep) {
  const double p = 1e9, pm = M_PI / 4.0 * p, t0 = 323.0, ur = 10.0, h = 1e-8, w = 1e-3;
  for (int code : {8, 12}) {
    load(code);
    fio::open(3, "PRINT.txt", fio::Status::replace);
    for (double usy : {3.0, 2.0}) {
      keld6::Point pt;
      pt.p = p;
      pt.w = w;
      pt.t0 = t0;
      pt.uroll = ur;
      pt.h = h;
      pt.usx = 10.0;
      pt.usy = usy;
      int status = 0;
      try {
        keld6::keld6(pt);
      } catch (const RunStop& s) {
        status = s.status;
      }
      ASSERT_EQ(status, 0) << code;
      const auto& tp = tracprop;
      const double us = std::hypot(pt.usx, usy);
      const double de = tp.vislub * ur / (tp.smod * w), s = us * tp.smod * w / (ur * h * tp.cshear);
      ASSERT_GT(s, 1e4) << code;
      const double mu = tp.cshear * std::asinh(de * s) / pm;
      EXPECT_NEAR(std::hypot(pt.mux, pt.muy) / mu, 1.0, 1e-3) << code;
      EXPECT_NEAR(pt.muy / pt.mux, usy / pt.usx, 1e-12) << code;
    }
    fio::close(3);
    int notes = 0;
    for (const auto& l : kt::read_lines("PRINT.txt"))
      notes += l.find("was taken at its smallest") != std::string::npos;
    EXPECT_EQ(notes, 1) << code;
  }
}

}  // namespace
