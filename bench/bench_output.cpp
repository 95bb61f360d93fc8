// Number fields of the data files and the report: the scientific 11.3 field, the same digits
// through printf (the way the fields were once made, for a side-by-side ratio in one run), a
// whole 12-value data-file line, and the fixed 12.5 field of the report; and the fatigue lives
// of the ball example's state after its initial conditions, the output step's largest part.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/derivatives.h"
#include "core/initial_conditions.h"
#include "input/input.h"
#include "io/file_units.h"
#include "io/format.h"
#include "results/results.h"
#include "state/reset.h"

namespace {

// Values of the magnitudes a record holds: loads, speeds, angles, small lengths, zeros.
struct Values {
  double v[64];
  Values() {
    for (int k = 0; k < 64; ++k)
      v[k] = (k % 7 == 0 ? 0.0 : std::sin(1.3 * k + 0.2)) * std::pow(10.0, (k * 37) % 19 - 9);
  }
};
const Values values;

// The field through printf: "%.*e" digits, then the exponent written again as E+dd.
std::string printf_es(double value, int w, int d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", d, value);
  std::string s = buf;
  const auto epos = s.find('e');
  const int expo = std::atoi(s.c_str() + epos + 1);
  char e[16];
  std::snprintf(e, sizeof e, "E%c%02d", expo < 0 ? '-' : '+', std::abs(expo));
  s = s.substr(0, epos) + e;
  return int(s.size()) > w ? std::string(w, '*') : std::string(w - s.size(), ' ') + s;
}

void BM_ScientificField(benchmark::State& state) {
  int k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fmt::es(values.v[k], 11, 3));
    k = (k + 1) & 63;
  }
}
BENCHMARK(BM_ScientificField);

void BM_ScientificFieldThroughPrintf(benchmark::State& state) {
  int k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(printf_es(values.v[k], 11, 3));
    k = (k + 1) & 63;
  }
}
BENCHMARK(BM_ScientificFieldThroughPrintf);

// One data-file line: two blanks and twelve 11.3 fields.
void BM_DataFileLine(benchmark::State& state) {
  std::string line;
  line.reserve(2 + 12 * 11);
  int k = 0;
  for (auto _ : state) {
    line.assign(2, ' ');
    for (int m = 0; m < 12; ++m) fmt::append_es(line, values.v[(k + m) & 63], 11, 3);
    benchmark::DoNotOptimize(line.data());
    k = (k + 12) & 63;
  }
}
BENCHMARK(BM_DataFileLine);

void BM_FixedField(benchmark::State& state) {
  int k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fmt::f(values.v[k], 12, 5));
    k = (k + 1) & 63;
  }
}
BENCHMARK(BM_FixedField);

// The lives of the example ball bearing (9 balls, both races loaded) at the state its initial
// conditions leave, after the derivative routine and the output quantities of that state.
void BM_FatigueLifeBallExample(benchmark::State& state) {
  std::ifstream in(std::string(KEL_SOURCE_DIR) + "/examples/ball/DATA.txt");
  std::stringstream text;
  text << in.rdbuf();
  const auto dir = std::filesystem::temp_directory_path() /
                   ("kelto_bench_life_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  std::ofstream("DATA.txt") << text.str();
  fio::close_all(true);
  reset_state();
  kela1::kela1();
  kela2::kela2();
  kelto::initialconditions();
  kelb1::kelb1();
  kelto::setupoutputdata();
  for (auto _ : state) kelf1::kelf1();
  fio::close_all(true);
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FatigueLifeBallExample)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
