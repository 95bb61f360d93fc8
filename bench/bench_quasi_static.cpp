// Full quasi-static solutions (race passes with every element solved) of the example 9-ball
// bearing and a 20-roller cylindrical bearing, with the race passes, the contact evaluations
// and the heap use per solution: from the start guess of the initial conditions (the state
// their first call of the solver meets: elements at their no-load places moved by the guessed
// race displacement), and from the equilibrium they leave (one confirming pass).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include "core/derivatives.h"
#include "core/initial_conditions.h"
#include "heap_count.h"
#include "initial/quasi_static.h"
#include "input/input.h"
#include "io/file_units.h"
#include "services/hooks.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/loadder.h"
#include "state/opcond.h"
#include "state/reset.h"
#include "state/revecs.h"
#include "state/setupa4.h"
#include "state/solutions.h"
#include "state/vecmats.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the record of a label (the first line starting with it).
std::string with(std::string text, const std::string& label, const std::string& record) {
  const auto p = text.find("\n" + label + " ");
  if (p == std::string::npos) return text;
  const auto e = text.find('\n', p + 1);
  return text.substr(0, p + 1) + record + text.substr(e);
}

// The records a solution changes, as the set-up leaves them.
struct Snapshot {
  Vecmats v;
  Solutions s;
  Opcond o;
  Genvecs g;
  Setupa4 a;
  Loadder l;
  Revecs r;
};
Snapshot* start = nullptr;  // the snapshot the timed solutions start from
Snapshot guess, equilibrium;

Snapshot now() { return Snapshot{vecmats, solutions, opcond, genvecs, setupa4, loadder, revecs}; }

// The state at the first call of the solver, then the real solution.
void capture(int ielem) {
  guess = now();
  hooks::kela4 = nullptr;
  kela4::kela4(ielem);
}

enum class From { guess, equilibrium };

void setup(const std::string& data, From from) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("kelto_bench_qs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  std::ofstream("DATA.txt") << data;
  fio::close_all(true);
  reset_state();
  kela1::kela1();
  kela2::kela2();
  hooks::kela4 = capture;
  kelto::initialconditions();
  hooks::kela4 = nullptr;
  kelb1::posandvels();
  setupa4.kfq = 0;
  setupa4.mde = 0;
  equilibrium = now();
  start = from == From::guess ? &guess : &equilibrium;
}

void restore() {
  vecmats = start->v;
  solutions = start->s;
  opcond = start->o;
  genvecs = start->g;
  setupa4 = start->a;
  loadder = start->l;
  revecs = start->r;
}

void solve(benchmark::State& state) {
  long heap = 0, passes = 0, contacts = 0, n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    restore();
    errors.ierind = 0;
    const long before = allocations.load(), c0 = kela4::contactcalls();
    state.ResumeTiming();
    kela4::kela4(0);
    state.PauseTiming();
    heap += allocations.load() - before;
    passes += kela4::passes();
    contacts += kela4::contactcalls() - c0;
    ++n;
    if (errors.ierind != 0) state.SkipWithError(errors.imess(1).c_str());
    state.ResumeTiming();
  }
  state.counters["passes"] = double(passes) / double(n);
  state.counters["allocs"] = double(heap) / double(n);
  state.counters["contacts"] = double(contacts) / double(n);  // contact evaluations per solution
}

std::string cylindrical20() {
  std::string d = slurp(std::string(KEL_SOURCE_DIR) + "/tests/input/data/cylindrical.txt");
  d = with(d, "REC3.2", "REC3.2    1  2  20  1  0  0  0  0  1  1  0  0");
  d = with(d, "REC3.3", "REC3.3    1  0  0  1  1  0  0  0  100  100  100  111  111  0");
  d = with(d, "GEOM5B.1",
           "GEOM5B.1  7.0E-3  1.0E10  7.0E-3  7.0E-3  0.5E-3  0.5E-3  46.5E-3  20.0E-6");
  return d;
}
// The ball example's earlier input, the bearing the speed figures were first taken on.
std::string ballexample() {
  return slurp(std::string(KEL_SOURCE_DIR) + "/tests/input/data/ball-curve.txt");
}

void BM_BallExample(benchmark::State& state) {
  setup(ballexample(), From::equilibrium);
  solve(state);
}
BENCHMARK(BM_BallExample)->Unit(benchmark::kMillisecond);

void BM_Cylindrical20(benchmark::State& state) {
  setup(cylindrical20(), From::equilibrium);
  solve(state);
}
BENCHMARK(BM_Cylindrical20)->Unit(benchmark::kMillisecond);

void BM_BallExampleFromGuess(benchmark::State& state) {
  setup(ballexample(), From::guess);
  solve(state);
}
BENCHMARK(BM_BallExampleFromGuess)->Unit(benchmark::kMillisecond);

void BM_Cylindrical20FromGuess(benchmark::State& state) {
  setup(cylindrical20(), From::guess);
  solve(state);
}
BENCHMARK(BM_Cylindrical20FromGuess)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
