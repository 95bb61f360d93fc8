// One derivative evaluation of a caged deep-groove ball bearing (9 balls, one cage segment
// guided on two outer-race lands) set up from its input through the real set-up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/derivatives.h"
#include "core/initial_conditions.h"
#include "core/kelto.h"
#include "hertz_floor.h"
#include "input/input_reader.h"
#include "input/setup.h"
#include "io/file_units.h"
#include "lubrication/lubrication.h"
#include "state/brggeom.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/reset.h"
#include "state/revecs.h"
#include "state/solutions.h"
#include "state/state_layout.h"

namespace {

// The ball bearing of the examples with a second guide land on the outer race.
const char* const data =
    "REC1      0  0  0  0  0  0  5  1  0  1  0  10  1  5\n"
    "REC2      1.0E-3  1.0E-6  1.0E-2  1.0E10  1.0E-4  0.0\n"
    "RUNID     'Caged ball bearing, two outer-race lands'\n"
    "REC3.2    1  1  9  1  0  0  0  0  0  0  0  0\n"
    "REC3.3    0  0  0  1  1  1  0  0  100  100  100  111  111  0\n"
    "VARIATION 0  0  0  0  0  0  1  1  0  0  0  0  0\n"
    "BRGDIM    0.025  0.052  0.0  0.080  0.015  0.015\n"
    "GEOM5A    7.938E-3  38.5E-3  0.0  15.0E-6  0.52  0.52  45.0E-3  32.0E-3  0.0  0.0  0.1E-6  "
    "0.1E-6\n"
    "REC7.0    0  0  0  0  0  0  111  0  2  1  1\n"
    "REC7.1    44.0E-3  33.0E-3  10.0E-3  0.5E-3  0.5E-3  0.2E-3  0.2E-3  0.0  0.0\n"
    "REC7.2.1  44.5E-3  2.0E-3  -3.5E-3  0.4E-3\n"
    "REC7.2.2  44.5E-3  2.0E-3  3.5E-3  0.4E-3\n"
    "AMBIENT   293.15  0.0  0.0  180.0  0.0  0.0  1.0\n"
    "LOAD9.1   500.0  0.0  1000.0  0.0  0.0  0.0\n"
    "MOM9.1    0.0  0.0  0.0  0.0  0.0  0.0  0.0  10000.0\n"
    "TEMPS     323.15  323.15  323.15  323.15  323.15  323.15\n"
    "CAGE1     1.0E-6  0.0  1.0  0.0  0.0  0.0  0.0  0.0  0.0\n"
    "REC10.0   0  0  0  0  0  0  0  0  0  0  0\n"
    "RERACE    0.0  50.0  0.0  1.0E-3\n"
    "REPOCKET  0.1  0.0  0.0  0.0  1.0E-6\n"
    "CAGERACE  0.1  0.0  0.0  0.0  1.0E-6\n"
    "GRAVITY   0.0  -9.80665  0.0\n";

std::filesystem::path scratch() {
  return std::filesystem::temp_directory_path() /
         ("kelto_bench_cage_" + std::to_string(::getpid()));
}

// Reads the input, sets the bearing up and builds the initial state in a scratch directory.
void set_up() {
  std::filesystem::create_directories(scratch());
  std::filesystem::current_path(scratch());
  std::ofstream("DATA.txt") << data;
  reset_state();
  kelto::reset_flags();
  kela1::kela1();
  kela2::kela2();
  kelto::initialconditions();
  errors.ierind = 0;
  kelb1::kelb1();
  errors.ierind = 0;
}

// Inner race displaced radially by u from the initial state (0: as set up). Evaluations then
// alternate between two nearby states, as the stages of an integrator step do.
void evaluations(benchmark::State& state, double u) {
  set_up();
  const int z = statevec::race(2) + 3;  // inner race, radial z
  const double z0 = genvecs.x(z);
  genvecs.x(z) = z0 + u;
  kelb1::kelb1();
  errors.ierind = 0;
  long n = 0;
  for (auto _ : state) {
    if (u != 0.0) genvecs.x(z) = z0 + ((n++ & 1) ? u : 1.001 * u);
    kelb1::kelb1();
    errors.ierind = 0;  // a step request of the contacts is answered by the integrator
    benchmark::DoNotOptimize(genvecs.y.data());
  }
  // Race contacts carrying load in the measured state (both races counted).
  double loaded = 0;
  for (int i = 1; i <= brggeom.nre; ++i)
    for (int k = 1; k <= 2; ++k) loaded += solutions.conload(k, i) > 0.0 ? 1 : 0;
  state.counters["loaded_contacts"] = loaded;
  fio::close_all(true);
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(scratch());
}

void BM_CagedBallBearingEvaluation(benchmark::State& state) { evaluations(state, 0.0); }

// The traction part of one evaluation alone: the race-contact traction of every element of
// the set-up state, whose contacts one evaluation has formed (point contacts need nothing
// else of the element loop).
void BM_CagedBallBearingTraction(benchmark::State& state) {
  set_up();
  kel::FArray<double, 3> bfor, bmom;
  kel::FArray<double, 3, 2> rfor, rmom;
  for (auto _ : state) {
    for (int i = 1; i <= brggeom.nre; ++i) {
      revecs.ire = i;
      keld1(bfor, bmom, rfor, rmom);
    }
    errors.ierind = 0;
    benchmark::DoNotOptimize(bfor.data());
  }
  fio::close_all(true);
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(scratch());
}
// The same bearing with the inner race pressed on the balls of its loaded zone.
void BM_CagedBallBearingLoaded(benchmark::State& state) { evaluations(state, 2.0e-3); }
BENCHMARK(BM_CagedBallBearingEvaluation);
BENCHMARK(BM_CagedBallBearingTraction);
BENCHMARK(BM_CagedBallBearingLoaded);
BENCHMARK(kel_bench::BM_HertzFloorBall9);

}  // namespace
BENCHMARK_MAIN();
