// Whole runs with the heat balance: the step after a thermal update, whose new temperatures,
// properties and operating geometry are a jump of the model, is taken within the tolerance,
// and the run after it follows the new model with either integrator; what the run writes at
// the step of a heat balance describes the state it has run to.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "input/input_support.h"
#include "io/format.h"
#include "results/data_file_reader.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/setuph1.h"
#include "state/solutions.h"
#include "support/fake_run.h"
#include "support/fixture.h"

namespace {

class ThermalUpdate : public kt::DirTest {};

// A 7206 angular-contact ball bearing (13 balls, 25 degrees) at 12000 rpm under 1500 N of
// thrust and 300 N radially, on a coefficient curve, with a heat balance every millisecond
// from the start (about 50 output steps each with the 5(6) pair, 140 with the Adams method).
std::vector<std::string> acbb7206(int ktherm, int steps, int kpltfreq = 2, int intmet = 5) {
  return {
      "REC1      0  1  0  0  0  1  250  " + std::to_string(kpltfreq) + "  0  4  " +
          std::to_string(ktherm) + "  " + std::to_string(steps) + "  3  " + std::to_string(intmet),
      "REC2      1.0E-6  1.0E-9  1.0E-4  0.010  1.0E-5  0.0",
      "CONSTR    1  1  1  0  1  0  1  1  1  1  1  1",
      "RUNID     '7206 angular contact, 25 deg'",
      "REC3.2    1  1  13  1  0  0  0  0  0  0  0  0",
      "REC3.3    0  1  0  1  1  0  0  1  100  100  100  111  111  0",
      "VARIATION 0  0  0  0  0  0  2  1  14  0  0  0  0",
      "REC2.4    1  0  0  1  1",
      "BRGDIM    0.030  0.062  0.0  0.100  0.016  0.016",
      "GEOM5A    9.525E-3  46.0E-3  25.0  0.0  0.53  0.52  54.0E-3  38.0E-3  0.0  0.0  0.1E-6  "
      "0.1E-6",
      "REC7.0    0  0  0  0  0  0  205  0  1  1",
      "REC7.1    53.6E-3  43.0E-3  13.0E-3  0.2E-3  2.5E-3  0.3E-3  0.3E-3  0.0  0.0",
      "REC7.2.1  53.6E-3  3.0E-3  6.5E-3  0.4E-3",
      "AMBIENT   293.15  0.0  0.0  180.0  0.0  0.0  1.0",
      "LOAD9.1   1500.0  0.0  300.0  0.0  0.0  0.0",
      "MOM9.1    0.0  0.0  0.0  0.0  0.0  0.0  0.0  12000.0",
      "TEMPS     343.15  343.15  343.15  343.15  343.15  343.15",
      "CAGE1     1.0E-6  0.0  1.0  0.0  0.0  0.0  0.0  0.0  0.0",
      "THERMAL   343.15  1.667E-5  0.0  0.0  0.0  1.0E-3  0.0",
      "REC10.0   1  0  0  0  0  0  0  0  0  0  0",
      "RERACE    0.0  50.0  0.0  1.0E-3",
      "FILM      1.0E-8  1.0E3",
      "REPOCKET  0.1  0.0  0.0  0.0  1.0E-6",
      "CAGERACE  0.1  0.0  0.0  0.0  1.0E-6",
      "CHURN     0.03  0.03  0.0  343.15",
      "GRAVITY   0.0  -9.80665  0.0",
  };
}

// kTherm 1 takes the derivatives after an update with the races held (run mode 2), kTherm 2
// with the elements placed (run mode 1); the run itself is in mode 0. The step after the
// update starts from the run's own derivatives at the new state: no step is held at the
// minimum step with its error above the tolerance ("Truncation limit encountered", error
// 101), which with kTherm 1 followed every update. So with the Adams method, whose history
// is taken anew after the update by steps of the 5(6) pair from that state.
TEST_F(ThermalUpdate, StepAfterAHeatBalanceKeepsTheTolerance) {
  struct Case {
    int ktherm, intmet, steps;
  };
  for (const Case c : {Case{1, 5, 60}, Case{2, 5, 60}, Case{1, 15, 160}, Case{2, 15, 160}}) {
    SCOPED_TRACE("kTherm " + std::to_string(c.ktherm) + ", intMet " + std::to_string(c.intmet));
    std::string screen;
    ASSERT_EQ(kti::run_program(acbb7206(c.ktherm, c.steps, 2, c.intmet), screen), 0) << screen;
    ASSERT_GE(setuph1.mstpth, 1);               // a heat balance was made
    EXPECT_GT(opcond.retemp(1), 343.15 + 0.1);  // and it warmed the balls
    for (const auto& l : kti::print())
      EXPECT_EQ(l.find("Truncation limit encountered"), std::string::npos) << l;
    EXPECT_EQ(screen.find("error report"), std::string::npos) << screen;
    EXPECT_EQ(genvecs.kstpcnt, 0);
  }
}

// The first run of numbers after `label` on the first line from `from` on that holds it.
std::vector<double> numbers_after(const std::vector<std::string>& lines, std::size_t from,
                                  const std::string& label) {
  for (std::size_t k = from; k < lines.size(); ++k) {
    const std::size_t at = lines[k].find(label);
    if (at == std::string::npos) continue;
    std::istringstream in(lines[k].substr(at + label.size()));
    std::vector<double> v;
    for (std::string t; in >> t;) {
      char* end = nullptr;
      const double d = std::strtod(t.c_str(), &end);
      if (*end == '\0') {
        v.push_back(d);
      } else if (!v.empty()) {
        break;
      }
    }
    return v;
  }
  ADD_FAILURE() << "no line with " << label;
  return {};
}

// A heat balance closes its window at the end of an output step, from the state the run has
// reached there; what it changes (temperatures, properties, operating geometry, the inner
// race placed at its equilibrium under them) takes effect for the steps that follow. So the
// plot record of that step (one record per step), its screen line and the report printed
// with the thermal summary describe that state: the one the same run with a later first
// balance reaches at that step, whose mechanics the balance did not change (the race moments
// of the placed state are about five times those of the running one).
TEST_F(ThermalUpdate, OutputsOfAHeatBalanceStepDescribeTheRunningState) {
  const int steps = 45;
  auto later = acbb7206(1, steps, 1);
  kti::set(later, "THERMAL", "THERMAL   343.15  1.667E-5  0.0  0.0  0.0  1.0E-3  1.0");
  std::string screen;
  ASSERT_EQ(kti::run_program(later, screen), 0) << screen;
  ASSERT_EQ(setuph1.mstpth, 0);
  const auto plain = ktd::read_data_file("SOL7");
  const auto plainball = ktd::read_data_file("SOL1");
  const std::string plainscreen = screen;

  ASSERT_EQ(kti::run_program(acbb7206(1, steps, 1), screen), 0) << screen;
  ASSERT_EQ(setuph1.mstpth, 1);
  const int balance = solutions.itherend;
  ASSERT_GT(balance, 1);
  ASSERT_LT(balance, steps);
  const auto sol7 = ktd::read_data_file("SOL7");
  const auto ball = ktd::read_data_file("SOL1");
  ASSERT_EQ(sol7.records.size(), std::size_t(steps + 1));
  ASSERT_EQ(ball.records.size(), std::size_t(steps + 1));
  for (int n = 0; n <= balance; ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    ASSERT_EQ(sol7.records[n].step, n);
    // Power loss, churning share, race moments and wear rates; the lives follow the new
    // material properties.
    for (int v : {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
      EXPECT_EQ(sol7.records[n].values[v], plain.records[n].values[v]) << "value " << v + 1;
    // Ball 1: motion, contacts, slips, films and friction powers (its contact temperatures
    // are the balance's).
    for (int v = 0; v < 29; ++v)
      EXPECT_EQ(ball.records[n].values[v], plainball.records[n].values[v]) << "value " << v + 1;
  }
  const auto& at = plain.records[balance].values;
  // The record of the balance step holds what the balance found.
  EXPECT_GT(sol7.records[balance].values[19], 0.0);
  EXPECT_EQ(plain.records[balance].values[19], 0.0);

  const std::string line = " Step #" + fmt::ig(balance, 6) + " ";
  const auto screenline = [&line](const std::string& s) {
    const std::size_t b = s.find(line);
    return b == std::string::npos ? std::string() : s.substr(b, s.find('\n', b) - b);
  };
  EXPECT_EQ(screenline(screen), screenline(plainscreen));
  EXPECT_NE(screenline(screen), "");

  // The report printed with the thermal summary: the races' internal loads and the power loss.
  const auto report = kti::print();
  std::size_t summary = 0;
  while (summary < report.size() &&
         report[summary].find("Thermal Analysis Performed at Step #") == std::string::npos)
    ++summary;
  ASSERT_LT(summary, report.size());
  std::size_t start = summary;
  while (start > 0 && report[start].find("Int ORace") == std::string::npos) --start;
  const auto outer = numbers_after(report, start, "Int ORace");
  const auto inner = numbers_after(report, start, "Int IRace");
  const auto loss = numbers_after(report, start, "Total Power Loss");
  ASSERT_EQ(outer.size(), 6u);
  ASSERT_EQ(inner.size(), 6u);
  ASSERT_EQ(loss.size(), 1u);
  EXPECT_EQ(outer[3], at[4]);
  EXPECT_EQ(inner[3], at[5]);
  EXPECT_EQ(loss[0], at[0]);
}

using kt::model;
using kt::rec;

// Runs over harmonic oscillators: the fake model's entry pairs x' = v, v' = -w^2 x, each of
// which, from a state (x0, v0) at time t0, is x0 cos(w s) + (v0 / w) sin(w s) at s = t - t0.
class ThermalUpdateModel : public kt::FakeRun {
 protected:
  struct Sample {
    double t;
    std::vector<double> x;
  };
  static inline std::vector<Sample> balances, records;
  static std::vector<double> state() {
    return std::vector<double>(&genvecs.x(1), &genvecs.x(1) + genvecs.neqns);
  }

  // A run of 6 units of time at w = 2 after the first heat balance: the balances from t = 3
  // on, every 2 units, the first of which stiffens the oscillators from w = 1 (a jump of the
  // model such as new temperatures make; the later ones change nothing); or, without the
  // thermal option, the same 6 units at w = 2 from the start. The largest distance of the
  // plot records after that start from the oscillators' closed form, as a fraction of the
  // largest amplitude.
  double error_at_two(int intmet, bool balance) {
    balances.clear();
    records.clear();
    model = kt::Model{};
    model.omega = balance ? 1.0 : 2.0;
    model.intmet = intmet;
    model.mode = 0;
    model.ktherm = balance ? 1 : 0;
    model.skiptime = 1.0;
    model.avetime = 2.0;
    model.maxstps = 5000;
    model.ftime = balance ? 10.0 : 6.0;
    model.kprtfreq = 1000;
    rec = kt::Record{};
    reset_state();
    kelto::reset_flags();
    install();
    hooks::kelf1 = [] {};
    hooks::kelh1 = [] {
      balances.push_back({genvecs.x(1), state()});
      model.omega = 2.0;
    };
    hooks::storesolutions = [] { records.push_back({genvecs.x(1), state()}); };
    testing::internal::CaptureStdout();
    (void)kelto::run_program();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(balance ? balances.size() >= 2 : balances.empty());
    if (records.empty() || (balance && balances.empty())) return HUGE_VAL;
    const Sample& from = balance ? balances.front() : records.front();  // or step 0
    double err = 0.0, amp = 0.0;
    for (const Sample& r : records) {
      const double s = r.t - from.t;
      if (s <= 0.0 || s > 6.0) continue;
      for (std::size_t n = 1; n + 1 < r.x.size(); n += 2) {
        const double x0 = from.x[n], v0 = from.x[n + 1];
        const double x = x0 * std::cos(2.0 * s) + 0.5 * v0 * std::sin(2.0 * s);
        const double v = -2.0 * x0 * std::sin(2.0 * s) + v0 * std::cos(2.0 * s);
        err = std::fmax(err, std::fmax(std::fabs(r.x[n] - x), std::fabs(r.x[n + 1] - v)));
        amp = std::fmax(amp, std::hypot(x0, 0.5 * v0));
      }
    }
    EXPECT_GE(records.back().t - from.t, 6.0);
    return err / amp;
  }
};

// The Adams method steps from a history of derivatives, and the one it holds at a heat
// balance is that of the model before it. The history is taken anew from the state the run
// reached, under the new model, by steps of the Runge-Kutta-Fehlberg 5(6) pair as at the
// start of the run; so the balance costs the run no accuracy: after it the run follows the
// new oscillators as closely as the same method does when they are the model from the start
// (orders 2 to 8: 0.47 to 0.77 times as far; from the old history 1.9 to 400 times). The
// Runge-Kutta-Fehlberg run, whose steps need no history, as well.
TEST_F(ThermalUpdateModel, RunAfterAHeatBalanceFollowsTheNewModel) {
  for (int intmet : {5, 11, 12, 13, 14, 15, 16, 17, 18}) {
    SCOPED_TRACE("intMet " + std::to_string(intmet));
    const double plain = error_at_two(intmet, false);
    const double balanced = error_at_two(intmet, true);
    EXPECT_LT(plain, 1e-3);
    EXPECT_LT(balanced, 1.25 * plain + 1e-8);
  }
}

}  // namespace
