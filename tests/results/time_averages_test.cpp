// Running time averages: which contacts enter the power loss, the trapezoidal averages and the
// thermal-window integrals against closed forms over uneven sub-steps, the wear rates made of
// the load x sliding-speed values, once per value however often the averaging runs, and the
// first output of a restarted run.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/kelto.h"
#include "results/results.h"
#include "results_support.h"
#include "state/setuph1.h"
#include "state/solutions.h"

namespace {

class TimeAverages : public ktr::ResultsTest {
 protected:
  void SetUp() override {
    ktr::ResultsTest::SetUp();
    cage_layout(2, 1);
  }
  // Two elements; segments with an active land 1 and an idle land 2, pocket 1 with two guide
  // surfaces and pocket 2 with none.
  static void cage_layout(int kbrg, int ncseg) {
    bearing(2, ncseg);
    brggeom.kbrg = kbrg;
    brggeom.ngl = 2;
    for (int s = 1; s <= 3; ++s) {
      brggeom.icageguide(1, s) = 1;
      brggeom.icageguide(2, s) = 0;
      brggeom.npoc(s) = 2;
      brggeom.npocsur(1, s) = 2;
      brggeom.npocsur(2, s) = 0;
    }
  }
  static void call(double dt) { kelto::timeaveraging(dt); }
};

// Every friction power of an active contact enters the power loss once, the second contacts
// of split races included; slots 3 and 4 of unsplit races, idle lands, pocket surfaces beyond
// the pocket's count and, without a cage, the cage's churning do not. Each power is a distinct
// power of two, so the sum names them.
TEST_F(TimeAverages, PowerLossSumsEveryActiveContactOnce) {
  struct Case {
    int kbrg, ncseg, nrace;
    double contacts;  // expected friction power
    double churning;  // expected churning power
  } cases[] = {
      {1, 1, 2, 63 + 0x8000 + 0x20000 + 0x40000, 0.875},
      {1, 1, 4, 63 + 2 * 0x100000 + 0x8000 + 0x20000 + 0x40000, 0.875},
      {2, 1, 2, 63 + 64 * 255 + 0x8000 + 0x20000 + 0x40000, 0.875},
      {4, 0, 2, 63 + 64 * 255, 0.75},
      {1, 0, 2, 63, 0.75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("kbrg " + std::to_string(c.kbrg) + " ncseg " + std::to_string(c.ncseg) +
                 " nrace " + std::to_string(c.nrace));
    reset_state();
    ktr::reader_constants();
    cage_layout(c.kbrg, c.ncseg);
    brggeom.nrace = c.nrace;
    auto& s = solutions;
    s.reresv(1) = 1;
    s.reresv(2) = 2;
    s.resv(1, 1) = 4;
    s.resv(2, 1) = 8;
    s.resv(1, 2) = 16;
    s.resv(2, 2) = 32;
    s.resv(3, 1) = s.resv(4, 2) = 0x100000;
    for (int i = 1; i <= 2; ++i)
      for (int f = 1; f <= 4; ++f) s.flngsv(f, i) = 64.0 * (1 << ((f - 1) + 4 * (i - 1)));
    s.clandsv(1, 1) = 0x8000;
    s.clandsv(2, 1) = 0x10000;  // idle land
    s.pocsv(1, 1, 1) = 0x20000;
    s.pocsv(2, 1, 1) = 0x40000;
    s.pocsv(3, 1, 1) = 0x200000;  // beyond the pocket's two surfaces
    s.pocsv(1, 2, 1) = 0x80000;   // pocket without guide surfaces
    s.recdloss(1) = 0.5;
    s.recdloss(2) = 0.25;
    s.cagecdloss(1) = 0.125;
    call(0.0);
    EXPECT_EQ(s.powerloss, c.contacts + c.churning);
    EXPECT_DOUBLE_EQ(s.chrnfrac, c.churning / (c.contacts + c.churning));
  }
}

// No power at all: the churning fraction is 0, not 0/0.
TEST_F(TimeAverages, NoPowerGivesNoChurningFraction) {
  call(0.0);
  EXPECT_EQ(solutions.powerloss, 0.0);
  EXPECT_EQ(solutions.chrnfrac, 0.0);
}

// Over uneven sub-steps a constant power averages to itself and a power rising linearly in
// time to its value at half the time; the window integrals are the exact integrals of the
// powers (the trapezoid is exact for a linear power), and the window time is the time covered.
TEST_F(TimeAverages, ConstantAndLinearPowersOverUnevenSubSteps) {
  const double dts[] = {0.02, 0.15, 0.005, 0.3, 0.07, 0.11, 0.25, 0.04};
  const double p0 = 3.0, a = 1.5, b = -0.8;
  auto& s = solutions;
  auto set = [&](double t) {
    s.resv(1, 1) = p0;
    s.resv(2, 2) = a + b * t;
    s.flngsv(3, 1) = p0;
    s.clandsv(1, 1) = a + b * t;
    s.pocsv(2, 1, 1) = p0;
  };
  genvecs.istp = 0;
  genvecs.x(1) = 0.0;
  set(0.0);
  call(0.0);
  double t = 0.0;
  int n = 0;
  for (double dt : dts) {
    genvecs.istp = 1 + n++ / 3;  // three sub-steps per output step
    t += dt;
    genvecs.x(1) = t;
    set(t);
    call(dt);
    const double tol = 1e-14;
    EXPECT_NEAR(s.resvt(1, 1), p0, tol);
    EXPECT_NEAR(s.resvt(2, 2), a + b * t / 2, tol);
    EXPECT_NEAR(s.flngsvt(3, 1), p0, tol);
    EXPECT_NEAR(s.clandsvt(1, 1), a + b * t / 2, tol);
    EXPECT_NEAR(s.pocsvt(2, 1, 1), p0, tol);
    EXPECT_NEAR(s.plt, 3 * p0 + 2 * (a + b * t / 2), tol);
    EXPECT_NEAR(setuph1.resva(1, 1), p0 * t, tol);
    EXPECT_NEAR(setuph1.resva(2, 2), a * t + b * t * t / 2, tol);
    EXPECT_NEAR(setuph1.flngsva(3, 1), p0 * t, tol);
    EXPECT_NEAR(setuph1.clandsva(1, 1), a * t + b * t * t / 2, tol);
    EXPECT_NEAR(setuph1.pocsva(2, 1, 1), p0 * t, tol);
    EXPECT_NEAR(setuph1.avepowerloss, 3 * p0 * t + 2 * (a * t + b * t * t / 2), tol);
    EXPECT_NEAR(setuph1.curravetime, t, tol);
    EXPECT_EQ(s.resvp(2, 2), a + b * t);
  }
}

// An interval of zero (the initial output, the thermal cycle) moves no average and adds
// nothing to the window; it only takes the current values as the previous ones.
TEST_F(TimeAverages, ZeroIntervalOnlyRefreshesThePreviousValues) {
  auto& s = solutions;
  genvecs.istp = 0;
  s.resv(1, 2) = 2.0;
  call(0.0);
  genvecs.istp = 4;
  genvecs.x(1) = 2.0;
  s.resv(1, 2) = 6.0;
  call(0.5);
  const double avg = s.resvt(1, 2), window = setuph1.resva(1, 2);
  EXPECT_DOUBLE_EQ(avg, (2.0 * 1.5 + 0.5 * 0.5 * 8.0) / 2.0);
  s.resv(1, 2) = 100.0;
  call(0.0);
  EXPECT_EQ(s.resvt(1, 2), avg);
  EXPECT_EQ(setuph1.resva(1, 2), window);
  EXPECT_EQ(setuph1.curravetime, 0.5);
  EXPECT_EQ(s.resvp(1, 2), 100.0);
}

// Raw load x sliding speed becomes a wear rate: element values by the element constant, race
// and race-flange wear by the race constants of the raw values. Averaging twice over the same
// derivative values (a second call for one sub-step) scales nothing twice; a new value from a
// later derivative evaluation is scaled once.
TEST_F(TimeAverages, WearRatesAreMadeOnceOfEachRawValue) {
  for (int kbrg : {1, 2}) {
    SCOPED_TRACE("kbrg " + std::to_string(kbrg));
    reset_state();
    ktr::reader_constants();
    cage_layout(kbrg, 2);
    auto& s = solutions;
    constants.crewr = 0.01;
    constants.cracewr(1) = 0.002;
    constants.cracewr(2) = 0.003;
    auto set_raw = [&](double f) {
      s.rerewr(1) = 1.0 * f;
      s.rerewr(2) = 2.0 * f;
      s.rewr(1, 1) = 3.0 * f;
      s.rewr(2, 1) = 4.0 * f;
      s.rewr(1, 2) = 5.0 * f;
      s.rewr(2, 2) = 6.0 * f;
      s.rewr(3, 1) = 70.0 * f;  // slot 3 of an unsplit race: left alone
      s.reendwr(1, 2) = 7.0 * f;
      s.reendwr(2, 2) = 8.0 * f;
      for (int f2 = 1; f2 <= 4; ++f2) s.raceflngwri(f2, 1) = s.raceflngwri(f2, 2) = f2 * f;
    };
    set_raw(1.0);
    s.clandwr(1, 1) = 0.5;
    s.clandwr(2, 1) = 64.0;  // idle land
    s.pocwr(1, 1, 1) = 0.25;
    s.pocwr(2, 1, 1) = 0.125;
    s.pocwr(1, 2, 1) = 32.0;  // pocket without guide surfaces
    s.clandwr(1, 2) = 1.5;
    const bool rollers = kbrg > 1;
    auto check = [&](double f) {
      EXPECT_DOUBLE_EQ(s.rerewr(2), 2.0 * f * 0.01);
      EXPECT_DOUBLE_EQ(s.rewr(2, 2), 6.0 * f * 0.01);
      EXPECT_EQ(s.rewr(3, 1), 70.0 * f);
      EXPECT_DOUBLE_EQ(s.reendwr(2, 2), rollers ? 8.0 * f * 0.01 : 8.0 * f);
      EXPECT_DOUBLE_EQ(s.racewr(1), 0.002 * (3.0 + 5.0) * f);
      EXPECT_DOUBLE_EQ(s.racewr(2), 0.003 * (4.0 + 6.0) * f);
      for (int fl = 1; fl <= 4; ++fl)
        EXPECT_DOUBLE_EQ(s.raceflngwr(fl), rollers ? (fl <= 2 ? 0.002 : 0.003) * 2 * fl * f : 0.0);
      EXPECT_EQ(s.raceflngwri(3, 2), 3.0 * f);
    };
    genvecs.istp = 0;
    call(0.0);
    check(1.0);
    // Totals of the element and the cage segments from the averages (at step 0, the values).
    EXPECT_DOUBLE_EQ(s.rewrtt(2), 0.01 * (2.0 + 5.0 + 6.0 + (rollers ? 15.0 : 0.0)));
    EXPECT_DOUBLE_EQ(s.cagewrt(1), 0.5 + 0.25 + 0.125);
    EXPECT_DOUBLE_EQ(s.cagewrt(2), 1.5);
    EXPECT_DOUBLE_EQ(s.cwrt, (0.875 + 1.5) / 2);

    genvecs.istp = 1;
    genvecs.x(1) = 0.5;
    call(0.5);
    call(0.5);  // the same sub-step once more
    check(1.0);
    EXPECT_DOUBLE_EQ(s.rewrt(1, 2), 0.05);

    set_raw(3.0);  // a derivative evaluation writes new raw values
    genvecs.x(1) = 1.0;
    call(0.5);
    check(3.0);
    // The averages see the wear rates: 0.05 over the first half, a ramp to 0.15 over the second.
    EXPECT_DOUBLE_EQ(s.rewrt(1, 2), (0.05 * 0.5 + 0.5 * (0.05 + 0.15) / 2) / 1.0);
  }
}

// Without a cage the cage wear mean stays 0 and nothing divides by the segment count.
TEST_F(TimeAverages, NoCageKeepsTheCageWearAtZero) {
  cage_layout(1, 0);
  solutions.resv(1, 1) = 2.0;
  for (int istp : {0, 1, 2}) {
    genvecs.istp = istp;
    genvecs.x(1) = istp;
    call(istp == 0 ? 0.0 : 1.0);
    EXPECT_EQ(solutions.cwrt, 0.0);
    EXPECT_EQ(solutions.chrnfrac, 0.0);
    EXPECT_EQ(solutions.plt, 2.0);
  }
}

// A continued run averages from its restart time: its first output starts every average at
// the current value, and later outputs hold the trapezoidal mean over the time since the
// restart (the earlier run's averages are not in the restart file). The window integrals of
// the heat balance grow only by this run's intervals.
TEST_F(TimeAverages, ContinuedRunAveragesFromItsRestartTime) {
  kelto::istrtstp = genvecs.istp = 5;
  genvecs.x(1) = kelto::strttime = 10.0;
  // Power of slot 2 of element 1 at times 10, 11, 13.
  const double t[] = {10.0, 11.0, 13.0}, p[] = {4.0, 6.0, 2.0};
  solutions.resv(2, 1) = p[0];
  call(0.0);
  EXPECT_EQ(solutions.resvt(2, 1), 4.0);
  EXPECT_EQ(solutions.resvp(2, 1), 4.0);
  EXPECT_EQ(setuph1.resva(2, 1), 0.0);
  double integral = 0.0;
  for (int n = 1; n <= 2; ++n) {
    genvecs.istp = 5 + n;
    genvecs.x(1) = t[n];
    solutions.resv(2, 1) = p[n];
    call(t[n] - t[n - 1]);
    integral += 0.5 * (t[n] - t[n - 1]) * (p[n - 1] + p[n]);
    EXPECT_DOUBLE_EQ(solutions.resvt(2, 1), integral / (t[n] - 10.0)) << n;
  }
  EXPECT_DOUBLE_EQ(setuph1.resva(2, 1), integral);  // 5 + 8
  EXPECT_DOUBLE_EQ(setuph1.curravetime, 3.0);
}

}  // namespace
