// One lubricant evaluation per law family at a contact-like state (0.5 GPa, varying
// temperature), and the heap use per call, which must stay zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "heap_count.h"
#include "lubrication/lubrication.h"
#include "state/options.h"
#include "state/reset.h"
#include "state/tracprop.h"

namespace {

// Argument: lubricant code (1 exponential, 3 Walther-type, 6 Walther-like with central
// difference, 10 Yasutomi-Bair, 14 free-volume hybrid, 18 Vogel-like with scaling).
void BM_keld7(benchmark::State& state) {
  reset_state();
  options.kunit = 1;
  tracprop.ktrac = static_cast<int>(state.range(0));
  tracprop.currtemp = 330.0;
  tracprop.currpres = 0.0;
  keld7();  // loads the lubricant
  const long before = allocations.load();
  double t = 330.0;
  for (auto _ : state) {
    tracprop.currtemp = t;
    tracprop.currpres = 5e8;
    keld7();
    benchmark::DoNotOptimize(tracprop.vislub);
    t = t > 380.0 ? 330.0 : t + 0.37;
  }
  state.counters["allocs/call"] = benchmark::Counter(
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_keld7)->Arg(1)->Arg(3)->Arg(6)->Arg(10)->Arg(14)->Arg(18);

}  // namespace

BENCHMARK_MAIN();
