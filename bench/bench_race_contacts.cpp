// One derivative evaluation with rolling element/race contacts (no traction, no cage) for a
// 9-ball deep-groove bearing and a 20-roller cylindrical bearing, and the heap use per call.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "core/derivatives.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/genvecs.h"
#include "state/options.h"
#include "state/reset.h"
#include "state/revecs.h"
#include "state/setupb1.h"
#include "state/solutions.h"
#include "state/vecmats.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr double rp = 5.0;  // pitch radius in element radii

void identity(double* a) {
  for (int n = 0; n < 9; ++n) a[n] = (n % 4 == 0) ? 1.0 : 0.0;
}
int el(int i) { return 1 + 12 * (i - 1); }
int race(int k) { return 1 + 12 * (brggeom.nre + k - 1); }

void common(int kbrg, int nre) {
  reset_state();
  auto& g = brggeom;
  g.kbrg = kbrg;
  g.nre = nre;
  g.nrace = 2;
  g.bredia = 2.0;
  genvecs.neqns = 1 + 12 * (nre + 2);
  genvecs.currstp = 1e-3;
  genvecs.stpmin = 1e-8;
  revecs.krace(1) = revecs.krace(2) = 1;
  revecs.baseang(2) = constants.pi;
  constants.one10 = 0.1;
  identity(g.rebasetran.data());
  for (int i = 1; i <= parameters::maxRE; ++i) {
    identity(vecmats.remistran.at(1, 1, i));
    g.remass(i) = 1.0;
    for (int c = 1; c <= 3; ++c) g.remi(c, i) = 0.4;
    g.rerad(i) = 1.0;
    g.redia(i) = 2.0;
  }
  for (int k = 1; k <= parameters::maxRace; ++k) {
    identity(vecmats.racemistran.at(1, 1, k));
    identity(g.racegeotoprin.at(1, 1, k));
    g.racemass(k) = 20.0;
    for (int c = 1; c <= 3; ++c) g.racemi(c, k) = 300.0;
  }
  for (int k = 1; k <= 2; ++k) {
    g.mrace(k) = nre + k;
    constants.qmrerace(k) = 3.5e-4;
    constants.qrerace(1, k) = 1.07e-3;
    constants.qrerace(2, k) = 2.24e-4;
    fatiguecons.iracerot(k) = 1;
    fatiguecons.expload(k, 1) = fatiguecons.expload(k, 2) = 4.0;
    fatiguecons.exploadi(k, 1) = fatiguecons.exploadi(k, 2) = 0.25;
    fatiguecons.explen(k, 1) = fatiguecons.explen(k, 2) = 0.75;
  }
  const double xg[4] = {-0.861136311594053, -0.339981043584856, 0.339981043584856, 0.861136311594053};
  const double wg[4] = {0.347854845137454, 0.652145154862546, 0.652145154862546, 0.347854845137454};
  const double ends[4] = {-1.0, -0.5, 0.5, 1.0};
  for (int m = 0; m < 3; ++m)
    for (int q = 0; q < 4; ++q) {
      const double h = (ends[m + 1] - ends[m]) / 2, c = (ends[m + 1] + ends[m]) / 2;
      revecs.xgl(4 * m + q + 1) = c + h * xg[q];
      revecs.wgl(4 * m + q + 1) = h * wg[q];
    }
  revecs.ngrid = 12;
  revecs.ngm = 13;
  options.mode = 3;     // race contacts for every element
  setupb1.initb1 = 1;   // first-call set-up done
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
  auto& g = brggeom;
  const double rr = 1.04;
  g.racecurrad(1) = g.racecurrad(2) = rr;
  g.racecurcen(2, 1) = rp - (rr - 1.0);
  g.racecurcen(2, 2) = rp + (rr - 1.0);
  g.racerad(2, 1) = rr + g.racecurcen(2, 1);
  g.racerad(1, 2) = g.racecurcen(2, 2) - rr;
  for (int i = 1; i <= parameters::maxRE; ++i) {
    g.recrn(i) = 1.0;
    g.recur(1, i) = g.recur(2, i) = 1.0;
  }
}

void rollerbearing() {
  common(2, 20);
  auto& g = brggeom;
  for (int k = 1; k <= 2; ++k) {
    g.racecurrad(k) = 1.0e10;
    g.racecrn(k) = 1.0e10;
    g.racecenlen(k) = 2.0;
    g.racelandlmt(k) = 2.0;
  }
  g.racerad(2, 1) = rp + 1.0;
  g.racerad(1, 2) = rp - 1.0;
  for (int i = 1; i <= parameters::maxRE; ++i) {
    g.recrn(i) = 1.0e10;
    g.recur(1, i) = 1.0;
    g.relen(i) = 1.5;
    g.reconlmt(1, i) = g.recenlmt(1, i) = -1.4;
    g.reconlmt(2, i) = g.recenlmt(2, i) = 1.4;
    g.kcontype(1, i) = g.kcontype(2, i) = 1;
    identity(vecmats.tacs.at(1, 1, 1, i));
    for (int n = 0; n < 9; ++n) vecmats.tacs.at(1, 1, 2, i)[n] = 0.0;
    vecmats.tacs(1, 1, 2, i) = -1.0;
    vecmats.tacs(2, 2, 2, i) = 1.0;
    vecmats.tacs(3, 3, 2, i) = -1.0;
  }
}

// Evaluations alternate between two nearby states, as the stages of an integrator step do.
void run(benchmark::State& state, void (*model)(), double u, double tilt) {
  model();
  load(u);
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
  state.counters["per_element"] =
      benchmark::Counter(double(n) * brggeom.nre, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Kelb1Ball9(benchmark::State& state) { run(state, ballbearing, 2e-3, 0.0); }
void BM_Kelb1Roller20(benchmark::State& state) { run(state, rollerbearing, 2e-3, 0.0); }
void BM_Kelb1Roller20Tilted(benchmark::State& state) { run(state, rollerbearing, 2e-3, 1e-3); }

}  // namespace

BENCHMARK(BM_Kelb1Ball9);
BENCHMARK(BM_Kelb1Roller20);
BENCHMARK(BM_Kelb1Roller20Tilted);
BENCHMARK_MAIN();
