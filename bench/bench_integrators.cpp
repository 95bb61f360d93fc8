// One Runge-Kutta-Fehlberg 4(5) step over a full 541-entry state with a cheap right-hand
// side, so the time shown is the integrator's own work per stage next to the derivative.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/integrators.h"
#include "services/hooks.h"
#include "state/genvecs.h"
#include "state/reset.h"

namespace {

// Linear oscillators in pairs: cheap, smooth, every entry changing.
void cheap_rhs() {
  genvecs.y(1) = 1.0;
  for (int i = 2; i + 1 <= genvecs.neqns; i += 2) {
    genvecs.y(i) = genvecs.x(i + 1);
    genvecs.y(i + 1) = -genvecs.x(i);
  }
  genvecs.y(genvecs.neqns) = 0.0;
}

void set_up(int intmet) {
  reset_state();
  hooks::kelb1 = cheap_rhs;
  genvecs.neqns = parameters::maxEqns;
  genvecs.intmet = intmet;
  genvecs.stpmin = genvecs.stpmax = genvecs.currstp = 1.0e-3;  // constant step: no retries
  genvecs.tol = 1.0;
  for (int i = 2; i <= genvecs.neqns; ++i) genvecs.x(i) = std::sin(0.1 * i);
  cheap_rhs();
}

void BM_Kelg1Step45(benchmark::State& state) {
  set_up(4);
  for (auto _ : state) {
    kelg1::kelg1();
    benchmark::DoNotOptimize(genvecs.x.data());
  }
  // Six stages of the pair: five stage evaluations plus the one at the new state.
  state.counters["ns_per_stage"] = benchmark::Counter(
      6.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Kelg1Step45);

// The right-hand side alone, for comparison with the per-stage time.
void BM_CheapDerivative(benchmark::State& state) {
  set_up(4);
  for (auto _ : state) {
    cheap_rhs();
    benchmark::DoNotOptimize(genvecs.y.data());
  }
}
BENCHMARK(BM_CheapDerivative);

void BM_Kelg2Step4(benchmark::State& state) {
  set_up(14);
  for (int k = 1; k <= 10; ++k) {
    genvecs.ts(k) = 1.0e-3 * (k - 10);
    for (int i = 1; i <= genvecs.neqns; ++i) genvecs.yt(i, k) = genvecs.y(i);
  }
  for (auto _ : state) {
    kelg2::kelg2();
    benchmark::DoNotOptimize(genvecs.x.data());
  }
}
BENCHMARK(BM_Kelg2Step4);

}  // namespace

BENCHMARK_MAIN();
