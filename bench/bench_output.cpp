// Number fields of the data files and the report: the scientific 11.3 field, the same digits
// through printf (the way the fields were once made, for a side-by-side ratio in one run), a
// whole 12-value data-file line, and the fixed 12.5 field of the report.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "io/format.h"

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

}  // namespace

BENCHMARK_MAIN();
