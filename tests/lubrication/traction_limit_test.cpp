// The traction coefficient of every lubricant stays within the limit of its model over the
// range of film pressures, thicknesses and sliding speeds of rolling bearings: the limiting
// shear stress of the thermal Newtonian law, the limiting coefficient of the measured
// rheologies and the steady Maxwell stress of the visco-elastic ones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "io/file_units.h"
#include "io/stop.h"
#include "lubrication/lubrication.h"
#include "lubrication/rheology.h"
#include "state/constants.h"
#include "state/options.h"
#include "state/revecs.h"
#include "state/tracprop.h"
#include "support/fixture.h"
#include "test_oil.h"

namespace {

constexpr double kT0 = 313.0, kW = 1e-4, kUroll = 10.0, kRock = 1e4, kDimlessdt = 0.5;
const double kPressures[] = {0.5e9, 1.0e9, 2.0e9};
const double kFilms[] = {0.05e-6, 0.2e-6, 1.0e-6};
const double kSlips[] = {0.01, 0.1, 1.0, 10.0};

class TractionLimit : public kt::DirTest {
 protected:
  void SetUp() override {
    kt::DirTest::SetUp();
    options.kunit = 1;
    fio::open(3, "PRINT.txt", fio::Status::replace);
    tracprop.dimlessdt = kDimlessdt;
    revecs.irace = 1;
    constants.rock(1) = kRock;
  }
  // Loads lubricant `code` at kT0 and zero pressure, as the film thickness leaves it before
  // the contact's traction; code 9 is the test oil with the traction fit of the tapered
  // example's user lubricant and a limiting shear stress of its own.
  static void load(int code) {
    if (code == 9) {
      kt::test_oil();
      tracprop.reftracvis = 0.05;
      tracprop.tracviscoeff(1) = 1.5e-8;
      tracprop.tracviscoeff(4) = 0.03;
      tracprop.limshearcoeff = 0.07;
    }
    tracprop.ktrac = code;
    tracprop.initprop = 0;
    tracprop.initkeld6 = 0;
    tracprop.currtemp = kT0;
    tracprop.currpres = 0.0;
    keld7();
  }
  struct Point {
    double mu, dtf, tf;
  };
  static Point newtonian(double p, double h, double us) {
    Point r{0.0, -1.0, -1.0};
    double pp = p, w = kW, t = kT0, ur = kUroll, hh = h, u = us;
    keld5(pp, w, t, ur, hh, u, r.mu, r.dtf, r.tf);
    return r;
  }
};

// Points of the grid beyond a measured law's range (the law stops there with its report, as
// in a run): PAO-600's free-volume term q(T) vanishes at 592 K, which the thickest film
// sliding fastest at 2 GPa reaches; at 1.57 GPa, the mean pressure of a 2 GPa peak, FVA-3's
// free volume is gone (its c is 1.45 GPa at 313 K) and Krytox's glass temperature passes 313 K.
bool beyondrange(int code, double p, double h, double us) {
  if (code == 16) return p == 2e9 && h == 1e-6 && us == 10.0;
  return (code == 19 || code == 20) && p == 2e9;
}

// No point coefficient exceeds the limit of its law; the closed-form law reaches its limit
// within the grid (uncapped it gave up to 71 there), carries the film and flash temperatures
// of the capped stress, and is unchanged to the bit wherever it stays far below the limit.
TEST_F(TractionLimit, NoPointCoefficientExceedsItsLawsLimit) {
  for (int code = 1; code <= 20; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    load(code);
    const int kmtype = tracprop.kmtype;
    const double lam = tracprop.limshearcoeff;
    if (kmtype == 1) {
      // The limit of each lubricant's class: mineral oil (1), polyphenyl ether (2), esters
      // (3 to 5), traction fluids (6, 7); the user lubricant's own.
      const double byclass[] = {0.075, 0.09, 0.05, 0.05, 0.05, 0.1, 0.1, 0.0, 0.07};
      EXPECT_EQ(lam, byclass[code - 1]);
    }
    double largest = 0.0;
    for (double p : kPressures) {
      for (double h : kFilms) {
        for (double us : kSlips) {
          SCOPED_TRACE(std::to_string(p) + " Pa, " + std::to_string(h) + " m, " +
                       std::to_string(us) + " m/s");
          const double pm = M_PI / 4.0 * p;
          double mu = 0.0, limit = 0.0;
          if (kmtype == 1) {
            const Point r = newtonian(p, h, us);
            mu = r.mu;
            limit = lam;
            EXPECT_NEAR(r.tf, kT0 + M_PI * mu * p * us * h / (16.0 * tracprop.thercondlub),
                        1e-12 * kT0);
            EXPECT_NEAR(r.dtf, kDimlessdt * us * mu * p * std::sqrt(kW / kUroll) / kRock,
                        1e-12 * r.dtf);
            tracprop.limshearcoeff = HUGE_VAL;
            const Point free = newtonian(p, h, us);
            tracprop.limshearcoeff = lam;
            // Below 0.08 lam no Gauss node can be at its limit (the node of least weight and
            // pressure alone at it gives 0.08 lam): the law itself.
            if (free.mu < 0.08 * lam) {
              EXPECT_EQ(mu, free.mu);
              EXPECT_EQ(r.tf, free.tf);
            }
            EXPECT_LE(mu, free.mu);
          } else {
            double pp = p, w = kW, t = kT0, ur = kUroll, hh = h, ux = 0.0, uy = us;
            double mux = 0, muy = 0, f = 0, dtf = 0, tf = 0;
            int status = 0;
            try {
              keld6::keld6(pp, w, t, ur, hh, ux, uy, mux, muy, f, dtf, tf);
            } catch (const RunStop& s) {
              status = s.status;
            }
            EXPECT_EQ(status != 0, beyondrange(code, p, h, us));
            if (status != 0) {
              fio::flush_all();
              EXPECT_NE(kt::read_file("PRINT.txt").find("Execution terminating in Keld7"),
                        std::string::npos);
              EXPECT_EQ(status, 1);
              continue;
            }
            mu = std::hypot(mux, muy);
            if (kmtype == 0) {
              limit = tracprop.tcl;
            } else {
              // The stress of the Maxwell integral grows towards its steady value
              // tc asinh(De S) and never past it.
              const auto& tp = tracprop;
              const double de = tp.vislub * kUroll / (tp.smod * kW);
              const double s = us * tp.smod * kW / (kUroll * h * tp.cshear);
              limit = tp.cshear * std::asinh(de * s) / pm * (1.0 + 1e-12);
            }
          }
          EXPECT_TRUE(std::isfinite(mu));
          EXPECT_GT(mu, 0.0);
          EXPECT_LE(mu, limit);
          largest = std::max(largest, mu);
        }
      }
    }
    if (kmtype == 1) {
      EXPECT_EQ(largest, lam);
    } else if (kmtype == 0) {
      EXPECT_LE(largest, 0.20000000298023224);
    }
  }
}

}  // namespace
