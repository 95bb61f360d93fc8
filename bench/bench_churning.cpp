// Churning and drag calls as the derivative routine makes them: an element call with the
// medium's properties current, a cage-segment call that evaluates them again (lubricant or
// fluid database), and one fluid-database evaluation.
#include <benchmark/benchmark.h>

#include "lubrication/lubrication.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/options.h"
#include "state/reset.h"
#include "state/setupf2.h"
#include "state/tracprop.h"

namespace {

// A 40-ball bearing with a one-segment cage, SI units, churning medium `kchrn`.
void set_up(int kchrn) {
  reset_state();
  auto& g = brggeom;
  g.kbrg = 1;
  g.nre = 40;
  g.ncseg = 1;
  g.bredia = 2.0;
  g.pitchdia = 40.0;
  g.cagerad(1, 1) = 21.0;
  g.cagerad(2, 1) = 19.0;
  g.cagecls(1, 1) = g.cagecls(2, 1) = 0.1;
  g.cagewidth(1) = 3.0;
  g.pocrad(1, 1) = 1.05;
  constants.slen = 0.005;
  constants.cvel = 3.0;
  constants.sforce = 50.0;
  constants.pi = 3.141592653589793;
  constants.tpi = 2.0 * constants.pi;
  options.kunit = 1;
  options.kchrn = kchrn;
  tracprop.ktrac = 1;
  setupf2.chrntemp = 320.0;
  setupf2.chrnpres = 0.0;
  setupf2.denratio = 1.0;
  setupf2.visratio = 1.0;
}

void element(benchmark::State& state, int kchrn) {
  set_up(kchrn);
  kel::FArray<double, 2> w{{0.0, 0.0}}, m;
  double f = 0, me = 0;
  for (auto _ : state) {
    kelf2(7, 0.05, w, 1.2, f, m, me);
    benchmark::DoNotOptimize(f);
    benchmark::DoNotOptimize(me);
  }
}

void cage(benchmark::State& state, int kchrn) {
  set_up(kchrn);
  kel::FArray<double, 2> w{{0.05, 0.07}}, m;
  double f = 0, me = 0;
  for (auto _ : state) {
    setupf2.kchrnprop = 0;
    kelf2(41, 0.0, w, 0.02, f, m, me);
    benchmark::DoNotOptimize(m.data());
    benchmark::DoNotOptimize(me);
  }
}

void BM_Kelf2ElementLubricant(benchmark::State& s) { element(s, 1); }
void BM_Kelf2CageLubricant(benchmark::State& s) { cage(s, 1); }
void BM_Kelf2CageDryAir(benchmark::State& s) { cage(s, 13); }

void BM_Kelf3DryAir(benchmark::State& state) {
  set_up(13);
  double rho, mu, cp, k, sat;
  for (auto _ : state) {
    kelf3(13, 320.0, 2.0e5, rho, mu, cp, k, sat);
    benchmark::DoNotOptimize(mu);
  }
}

BENCHMARK(BM_Kelf2ElementLubricant);
BENCHMARK(BM_Kelf2CageLubricant);
BENCHMARK(BM_Kelf2CageDryAir);
BENCHMARK(BM_Kelf3DryAir);

}  // namespace
BENCHMARK_MAIN();
