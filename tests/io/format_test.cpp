// Fixed-layout fields against the strings a Fortran runtime writes for the same edit
// descriptors (expected strings produced once with gfortran).
#include "io/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

struct RealCase {
  char kind;  // 'S' scientific, 'E' 0.ddd form, 'F' fixed
  double value;
  int w, d;
  const char* expected;
};

const RealCase kRealCases[] = {
#include "format_cases.inc"
};

TEST(Format, RealFieldsMatchFortranEditDescriptors) {
  for (const auto& c : kRealCases) {
    std::string got = c.kind == 'S'   ? fmt::es(c.value, c.w, c.d)
                      : c.kind == 'E' ? fmt::e(c.value, c.w, c.d)
                                      : fmt::f(c.value, c.w, c.d);
    EXPECT_EQ(got, c.expected) << c.kind << c.w << "." << c.d << " of " << c.value;
  }
}

// Appending a scientific field gives the same characters as the field itself, after what the
// line already holds.
TEST(Format, AppendedScientificFieldsMatchTheFields) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& c : kRealCases) {
    if (c.kind != 'S') continue;
    std::string line = "  x";
    fmt::append_es(line, c.value, c.w, c.d);
    EXPECT_EQ(line, std::string("  x") + c.expected) << c.w << "." << c.d << " of " << c.value;
  }
  for (double v : {std::nan(""), inf, -inf}) {
    std::string line = "ab";
    fmt::append_es(line, v, 10, 3);
    EXPECT_EQ(line, "ab" + fmt::es(v, 10, 3));
  }
}

TEST(Format, IntegerAndTextFields) {
  EXPECT_EQ(fmt::i(-12, 3), "-12");
  EXPECT_EQ(fmt::i(1234, 3), "***");
  EXPECT_EQ(fmt::i(-1, 1), "*");
  EXPECT_EQ(fmt::i(0, 4), "   0");
  // A counter keeps its field while it fits and widens it when it does not.
  EXPECT_EQ(fmt::ig(999999, 6), "999999");
  EXPECT_EQ(fmt::ig(12, 6), "    12");
  EXPECT_EQ(fmt::ig(1000000, 6), "1000000");
  EXPECT_EQ(fmt::ig(-2147483647, 6), "-2147483647");
  EXPECT_EQ(fmt::a("ab", 5), "   ab");
  EXPECT_EQ(fmt::a("abcdef", 3), "abc");
  EXPECT_EQ(fmt::pad("ab", 4), "ab  ");
  EXPECT_EQ(fmt::pad("abcdef", 4), "abcd");
  EXPECT_EQ(fmt::x(3), "   ");
  EXPECT_EQ(fmt::trimr("ab  "), "ab");
}

TEST(Format, NonFiniteValues) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(fmt::es(std::nan(""), 10, 3), "       NaN");
  EXPECT_EQ(fmt::f(-inf, 8, 2), "    -Inf");
  EXPECT_EQ(fmt::es(inf, 10, 3), "  Infinity");
  EXPECT_EQ(fmt::f(inf, 4, 1), " Inf");
  EXPECT_EQ(fmt::f(inf, 2, 1), "**");
}

// The scientific field rounds the exact binary value to its digits, ties to even, as the C
// library's %E conversion does: on random doubles over the field's exponent range, on values
// next to the rounding ties of every digit count the report and the data files use, on ties a
// double holds exactly, and on values that round up to the next power of ten.
TEST(Format, ScientificDigitsRoundTheExactBinaryValue) {
  auto check = [](double v, int d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%#.*E", d, v);
    std::string want(buf);
    if (want.size() - want.find('E') == 5) want.erase(want.find('E'), 1);  // three-digit exponent
    const std::string got = fmt::es(v, 40, d);
    ASSERT_EQ(got, std::string(40 - want.size(), ' ') + want) << d << " decimals of " << buf;
    const std::string ze = fmt::e(v, 40, d + 1);  // the 0.ddd form shares the digits
    ASSERT_EQ(ze.find('*'), std::string::npos) << ze;
  };
  std::mt19937_64 rng(20261224);
  std::uniform_int_distribution<int> expo(-305, 305), digits(0, 16);
  std::uniform_real_distribution<double> unit(1.0, 10.0);
  for (int n = 0; n < 60000; ++n) {
    const int d = digits(rng);
    const double mant = unit(rng), scale = std::pow(10.0, expo(rng));
    const double v = (n % 2 ? -1.0 : 1.0) * mant * scale;
    check(v, d);
    // The tie of the rounding at d decimals next to v, and the doubles on either side of it.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", d + 1, v);
    std::string tie(buf);
    tie[tie.find('E') - 1] = '5';
    const double t = std::strtod(tie.c_str(), nullptr);
    for (double u : {t, std::nextafter(t, 0.0), std::nextafter(t, 2.0 * t)}) check(u, d);
  }
  for (double v : {0.125,
                   0.0625,
                   2.5,
                   1.5,
                   12345.0,
                   12355.0,
                   99995.0,
                   9.5,
                   99.5,
                   999.5,
                   9999.5,
                   0.5,
                   1.0,
                   10.0,
                   1.0e22,
                   1.0e-22,
                   9.99949999,
                   9.9995,
                   0.0,
                   -0.0,
                   4.4e-30,
                   9.999e99,
                   -1.0e-100,
                   1.7976931348623157e308,
                   2.2250738585072014e-308,
                   4.9406564584124654e-324,
                   1.234567e-310,
                   6.02214076e200})
    for (int d = 0; d <= 16; ++d) check(v, d);
}

}  // namespace
