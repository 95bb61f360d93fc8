// One derivative evaluation of a 40-element bearing with a one-piece cage, churning, an
// orbiting frame and speed variation: the core's own work (kinematics, load sums, motion).
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/derivatives.h"
#include "services/hooks.h"
#include "services/mat3.h"
#include "state/brggeom.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/reset.h"
#include "state/setupf2.h"
#include "state/state_layout.h"
#include "state/tracprop.h"
#include "state/vecmats.h"

namespace {

void set_up() {
  reset_state();
  hooks::kelc2 = [] {};  // the model has no ring geometry to expand
  brggeom.kbrg = 1;
  brggeom.nre = 40;
  brggeom.ncseg = 1;
  brggeom.nrace = 2;
  genvecs.neqns = statevec::count();
  m3::identity(brggeom.rebasetran.data());
  for (int i = 1; i <= 40; ++i) {
    m3::identity(vecmats.remistran.at(1, 1, i));
    brggeom.remass(i) = 1.0;
    for (int c = 1; c <= 3; ++c) brggeom.remi(c, i) = 0.4;
    const int k = statevec::element(i);
    genvecs.x(k + 2) = 20.0;
    genvecs.x(k + 3) = 0.157 * i;
    genvecs.x(k + 6) = 0.01;
    genvecs.x(k + 10) = 0.2;
    brggeom.ipocre(i, 1) = i;
    brggeom.npocsur(i, 1) = 1;
  }
  brggeom.npoc(1) = 40;
  brggeom.kpoccontype = 1;  // balls in cylindrical pockets
  brggeom.ngl = 2;
  brggeom.icageguide(1, 1) = 1;
  brggeom.icageguide(2, 1) = 2;
  m3::identity(brggeom.cagegeotoprin.at(1, 1, 1));
  brggeom.cagemass(1) = 5.0;
  for (int k = 1; k <= 2; ++k) {
    m3::identity(vecmats.racemistran.at(1, 1, k));
    m3::identity(brggeom.racegeotoprin.at(1, 1, k));
    brggeom.racemass(k) = 20.0;
  }
  for (int c = 1; c <= 3; ++c) {
    brggeom.cagemi(c, 1) = 50.0;
    brggeom.racemi(c, 1) = brggeom.racemi(c, 2) = 300.0;
  }
  // Churning in the lubricant, evaluated again at the cage-segment call.
  options.kchrn = 1;
  options.kunit = 1;
  tracprop.ktrac = 1;
  setupf2.chrntemp = 320.0;
  setupf2.denratio = 1.0;
  setupf2.visratio = 1.0;
  options.krotframe = 1;
  opcond.brgangvel = 0.1;
  options.kvarspeed = 2;
  genvecs.currstp = 1e-3;
  kelb1::kelb1();
}

void BM_Kelb1Evaluation(benchmark::State& state) {
  set_up();
  for (auto _ : state) {
    kelb1::kelb1();
    benchmark::DoNotOptimize(genvecs.y.data());
  }
}
BENCHMARK(BM_Kelb1Evaluation);

}  // namespace
BENCHMARK_MAIN();
