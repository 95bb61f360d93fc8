// Traction over the race contacts of the example ball bearing: one element's contacts by the
// coefficient curve and by each kind of lubricant model, and one whole derivative evaluation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "contact/race_contact.h"
#include "core/derivatives.h"
#include "core/kelto.h"
#include "hertz_floor.h"
#include "lubrication/lubrication.h"
#include "state/brggeom.h"
#include "state/genvecs.h"
#include "state/reset.h"
#include "state/revecs.h"
#include "state/setupd1.h"
#include "state/solutions.h"
#include "state/tracprop.h"

namespace {

// The 6205 of the ball example's earlier input (a traction curve, no churning, so that every
// lubricant code below can take its place) after a short run from its equilibrium under a
// light thrust load: every ball rolls on both races. Runs in a temporary directory.
void rolling_example() {
  const std::filesystem::path home = std::filesystem::current_path();
  char tmpl[] = "/tmp/kel_bench_XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  std::filesystem::current_path(dir);
  std::ifstream in(std::string(KEL_SOURCE_DIR) + "/tests/input/data/ball-curve.txt");
  std::stringstream data;
  for (std::string line; std::getline(in, line);) {
    const std::string label = line.substr(0, line.find(' '));
    if (label == "CONSTR") continue;  // the constraints follow record 2 below
    if (label == "REC1") line = "REC1      0  1  0  0  0  0  1000  1000  0  1000  0  60  20  5";
    if (label == "REC2")
      line =
          "REC2      1.0E-7  1.0E-7  1.0E-4  1.0E10  1.0E-4  0.0\nCONSTR    1  1  1  0  0  0  1  1 "
          " 1  1  1  1";
    if (label == "LOAD9.1") line = "LOAD9.1   200.0  0.0  0.0  0.0  0.0  0.0";
    if (label == "RERACE") line = "RERACE    0.0  0.5  0.0  0.1";
    if (label == "REPOCKET") line = "REPOCKET  0.0  0.5  0.0  0.2  1.0E-6";
    if (label == "CAGERACE") line = "CAGERACE  0.0  0.5  0.0  0.2  1.0E-6";
    data << line << '\n';
  }
  std::ofstream("DATA.txt") << data.str();
  reset_state();
  kelto::reset_flags();
  std::fflush(stdout);
  const int saved = dup(1);
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  kelto::run_program();
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  std::filesystem::current_path(home);
  std::filesystem::remove_all(dir);
}

// The lubricant of code `law` (0: the coefficient curve) on every race contact.
void select_law(int law) {
  tracprop.ktrac = law;
  tracprop.initprop = 0;
  tracprop.initkeld6 = 0;
  tracprop.strparam = 100.0;
  for (int k = 1; k <= 4; ++k) tracprop.reracefilm(k) = 0.0;
  setupd1.initd1 = 0;
}

void BM_Keld1(benchmark::State& state) {
  rolling_example();
  select_law(int(state.range(0)));
  revecs.ire = 1;
  kelc1::kelc1();
  kel::FArray<double, 3> bfor, bmom;
  kel::FArray<double, 3, 2> rfor, rmom;
  keld1(bfor, bmom, rfor, rmom);
  if (!(solutions.conload(1, 1) > 0.0 && solutions.conload(2, 1) > 0.0))
    state.SkipWithError("unloaded");
  for (auto _ : state) {
    keld1(bfor, bmom, rfor, rmom);
    benchmark::DoNotOptimize(bfor.data());
  }
  state.counters["film_nm"] = solutions.filmthk(2, 1) * 1e9;
  state.counters["mu"] = solutions.reracetrac(2, 1);
}
BENCHMARK(BM_Keld1)->ArgName("law")->Arg(0)->Arg(1)->Arg(8)->Arg(13)->Arg(18)->Unit(
    benchmark::kMicrosecond);

void BM_Kelb1(benchmark::State& state) {
  rolling_example();
  select_law(int(state.range(0)));
  kelb1::kelb1();
  for (auto _ : state) {
    kelb1::kelb1();
    benchmark::DoNotOptimize(genvecs.y.data());
  }
}
BENCHMARK(kel_bench::BM_HertzFloorBall9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Kelb1)->ArgName("law")->Arg(0)->Arg(13)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
