// One derivative evaluation with rolling element/race contacts (no traction, no cage) for a
// 9-ball deep-groove bearing and a 20-roller cylindrical bearing, and the heap use per call.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "contact/race_contact.h"
#include "core/derivatives.h"
#include "heap_count.h"
#include "services/hooks.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/genvecs.h"
#include "state/loadder.h"
#include "state/options.h"
#include "state/reset.h"
#include "state/revecs.h"
#include "state/setupb1.h"
#include "state/solutions.h"
#include "state/vecmats.h"
#include "support/contact_models.h"

namespace {

namespace models = kt::models;
using models::el;
using models::race;
using models::rp;

// The shared model plus what one derivative evaluation needs: every element's race contacts
// computed, the first-call set-up done, a step to compare contact stiffness with.
void common(int kbrg, int nre) {
  reset_state();
  models::common(kbrg, nre);
  genvecs.currstp = 1e-3;
  genvecs.stpmin = 1e-8;
  options.mode = 3;    // race contacts for every element
  setupb1.initb1 = 1;  // first-call set-up done
  // The quasi-static race solution of the modes above 1 is not what is measured here (the
  // hand-made model has no set-up for it).
  hooks::kela4 = [](int) {};
}

// Radial load: the inner race displaced by u towards element 1, the elements half way, so
// that the elements of the upper half carry load on both races.
void load(double u) {
  const int nre = brggeom.nre;
  for (int i = 1; i <= nre; ++i) {
    const double th = constants.tpi * (i - 1) / nre;
    genvecs.x(el(i) + 1) = 0.0;
    genvecs.x(el(i) + 2) = rp + 0.5 * u * std::cos(th);
    genvecs.x(el(i) + 3) = th;
    genvecs.x(el(i) + 6) = 0.4;
    genvecs.x(el(i) + 10) = 2.0;
  }
  genvecs.x(race(2) + 3) = u;
}

void ballbearing() {
  common(1, 9);
  models::ballbearing(9, 0.52);
}

void rollerbearing() {
  common(2, 20);
  models::rollerbearing(20);
}

// Evaluations alternate between two nearby states, as the stages of an integrator step do.
// ider: the quasi-static solver's derivative flag, set while it solves (the load derivatives are
// then formed as well).
void run(benchmark::State& state, void (*model)(), double u, double tilt, int ider = 0) {
  model();
  load(u);
  loadder.ider = ider;
  for (int i = 1; i <= brggeom.nre; ++i) genvecs.x(el(i) + 8) = tilt;
  kelb1::kelb1();
  const long a0 = allocations.load();
  long n = 0;
  for (auto _ : state) {
    genvecs.x(race(2) + 3) = (n++ & 1) ? u : 1.001 * u;
    kelb1::kelb1();
    benchmark::DoNotOptimize(solutions.conload.data());
  }
  double loaded = 0;
  for (int i = 1; i <= brggeom.nre; ++i) loaded += solutions.conload(1, i) > 0 ? 1 : 0;
  state.counters["elements"] = brggeom.nre;
  state.counters["loaded"] = loaded;
  state.counters["allocs_per_eval"] = double(allocations.load() - a0) / double(n ? n : 1);
  state.counters["per_element"] = benchmark::Counter(
      double(n) * brggeom.nre, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The race contacts alone of the rollers that touch neither race (the end searches of
// unloaded line contacts), in the state of the loaded bearing; per element.
void BM_Kelc1UnloadedRollers(benchmark::State& state) {
  rollerbearing();
  load(2e-3);
  kelb1::kelb1();
  int free[parameters::maxRE], n = 0;
  for (int i = 1; i <= brggeom.nre; ++i)
    if (solutions.conload(1, i) == 0.0 && solutions.conload(2, i) == 0.0) free[n++] = i;
  for (auto _ : state)
    for (int m = 0; m < n; ++m) {
      revecs.ire = free[m];
      kelc1::kelc1();
      benchmark::DoNotOptimize(solutions.condef.data());
    }
  state.counters["elements"] = n;
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Kelb1Ball9(benchmark::State& state) { run(state, ballbearing, 2e-3, 0.0); }
void BM_Kelb1Roller20(benchmark::State& state) { run(state, rollerbearing, 2e-3, 0.0); }
void BM_Kelb1Roller20Tilted(benchmark::State& state) { run(state, rollerbearing, 2e-3, 1e-3); }
// As in a run after the quasi-static start: the line-contact load derivatives formed too.
void BM_Kelb1Roller20Derivatives(benchmark::State& state) {
  run(state, rollerbearing, 2e-3, 0.0, 1);
}
void BM_Kelb1Roller20TiltedDerivatives(benchmark::State& state) {
  run(state, rollerbearing, 2e-3, 1e-3, 1);
}

}  // namespace

BENCHMARK(BM_Kelb1Ball9);
BENCHMARK(BM_Kelb1Roller20);
BENCHMARK(BM_Kelb1Roller20Tilted);
BENCHMARK(BM_Kelb1Roller20Derivatives);
BENCHMARK(BM_Kelb1Roller20TiltedDerivatives);
BENCHMARK(BM_Kelc1UnloadedRollers);
BENCHMARK_MAIN();
