// Fixed-layout fields against the strings a Fortran runtime writes for the same edit
// descriptors (expected strings produced once with gfortran).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "io/format.h"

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
    std::string got = c.kind == 'S' ? fmt::es(c.value, c.w, c.d)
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

}  // namespace
