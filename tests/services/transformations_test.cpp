// Euler-angle transformations: closed forms of the 1-2-3 matrix and its derivatives, the
// column-by-column storage, orthogonality, composition order and the azimuth quadrants.
#include "services/transformations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "services/mat3.h"
#include "state/tmparea.h"
#include "support/fixture.h"

namespace {

using M = kel::FArray<double, 3, 3>;
constexpr double kPi = 3.141592653589793;

M r1(double t) {
  M a;
  a(1, 1) = 1;
  a(2, 2) = std::cos(t), a(2, 3) = std::sin(t);
  a(3, 2) = -std::sin(t), a(3, 3) = std::cos(t);
  return a;
}
M r2(double t) {
  M a;
  a(1, 1) = std::cos(t), a(1, 3) = -std::sin(t);
  a(2, 2) = 1;
  a(3, 1) = std::sin(t), a(3, 3) = std::cos(t);
  return a;
}
M r3(double t) {
  M a;
  a(1, 1) = std::cos(t), a(1, 2) = std::sin(t);
  a(2, 1) = -std::sin(t), a(2, 2) = std::cos(t);
  a(3, 3) = 1;
  return a;
}
M mul(const M& a, const M& b) {
  M c;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= 3; ++k) c(i, j) += a(i, k) * b(k, j);
  return c;
}

struct Angles {
  double t1, t2, t3;
};
const Angles kAngles[] = {{0.0, 0.0, 0.0},   {0.3, -0.7, 1.1}, {2.5, 0.4, -2.9},
                          {-1.2, 1.3, 0.05}, {3.0, -1.5, 4.0}, {0.0, 0.8, 0.0}};

class Transformations : public kt::StateTest {};

TEST_F(Transformations, IdentityAtZeroAnglesAndSinesCosinesLeftInScratch) {
  M t;
  kelb2(0.0, 0.0, 0.0, t);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(t(i, j), i == j ? 1.0 : 0.0);
  const double expect[6] = {0, 0, 0, 1, 1, 1};
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(tmparea.rtmp(n), expect[n - 1]);
  kelb2(0.3, -0.7, 1.1, t);
  const double s[6] = {std::sin(0.3), std::sin(-0.7), std::sin(1.1),
                       std::cos(0.3), std::cos(-0.7), std::cos(1.1)};
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(tmparea.rtmp(n), s[n - 1]);
}

TEST_F(Transformations, EqualsProductR3R2R1AndIsOrthogonal) {
  for (const auto& a : kAngles) {
    M t;
    kelb2(a.t1, a.t2, a.t3, t);
    const M p = mul(r3(a.t3), mul(r2(a.t2), r1(a.t1)));
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        EXPECT_NEAR(t(i, j), p(i, j), 1e-15) << i << j;
        double tt = 0;
        for (int k = 1; k <= 3; ++k) tt += t(i, k) * t(j, k);
        EXPECT_NEAR(tt, i == j ? 1.0 : 0.0, 1e-15);
      }
  }
}

TEST_F(Transformations, StoredColumnByColumnAndPassive) {
  // kelb2(0, t, 0): rotation about the second axis, T(1,3) = -sin t, T(3,1) = sin t.
  double t[9];
  kelb2(0.0, 0.4, 0.0, t);
  EXPECT_DOUBLE_EQ(t[2], std::sin(0.4));   // T(3,1)
  EXPECT_DOUBLE_EQ(t[6], -std::sin(0.4));  // T(1,3)
  // Full order T(1,1), T(2,1), T(3,1), T(1,2), ... against the written-out closed form.
  const double t1 = 0.3, t2 = -0.7, t3 = 1.1;
  const double s1 = std::sin(t1), s2 = std::sin(t2), s3 = std::sin(t3);
  const double c1 = std::cos(t1), c2 = std::cos(t2), c3 = std::cos(t3);
  kelb2(t1, t2, t3, t);
  const double expect[9] = {c2 * c3,
                            -c2 * s3,
                            s2,
                            c1 * s3 + s1 * s2 * c3,
                            c1 * c3 - s1 * s2 * s3,
                            -s1 * c2,
                            s1 * s3 - c1 * s2 * c3,
                            s1 * c3 + c1 * s2 * s3,
                            c1 * c2};
  for (int n = 0; n < 9; ++n) EXPECT_NEAR(t[n], expect[n], 1e-15) << n;
  // Passive: the frame turned by t about its first axis sees the parent z axis at
  // (0, sin t, cos t).
  kelb2(0.6, 0.0, 0.0, t);
  EXPECT_NEAR(t[6], 0.0, 1e-15);
  EXPECT_NEAR(t[7], std::sin(0.6), 1e-15);
  EXPECT_NEAR(t[8], std::cos(0.6), 1e-15);
}

TEST_F(Transformations, DerivativesBySecondAndThirdAngleMatchDifferences) {
  const double h = 1e-6;
  for (const auto& a : kAngles) {
    M t, d2, d3, tp, tm;
    kelb2(a.t1, a.t2, a.t3, t);
    kel::FArray<double, 3> s, c;
    for (int n = 1; n <= 3; ++n) {
      s(n) = tmparea.rtmp(n);
      c(n) = tmparea.rtmp(n + 3);
    }
    kelb22(s, c, d2);
    kelb23(s, c, d3);
    for (int which = 2; which <= 3; ++which) {
      kelb2(a.t1, a.t2 + (which == 2 ? h : 0), a.t3 + (which == 3 ? h : 0), tp);
      kelb2(a.t1, a.t2 - (which == 2 ? h : 0), a.t3 - (which == 3 ? h : 0), tm);
      const M& d = which == 2 ? d2 : d3;
      for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
          EXPECT_NEAR(d(i, j), (tp(i, j) - tm(i, j)) / (2 * h), 1e-9) << which << i << j;
    }
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(d3(3, j), 0.0);
  }
  kel::FArray<double, 3> s{{0.0, 0.0, 0.0}}, c{{1.0, 1.0, 1.0}};
  M d;
  kelb22(s, c, d);
  EXPECT_EQ(d(3, 1), 1.0);
}

TEST_F(Transformations, AzimuthQuadrants) {
  struct Case {
    double p, q, expect;
  };
  const Case cases[] = {{0, 0, 0},           {0, 1, 0},           {0, -1, kPi},
                        {-1, 0, kPi / 2},    {1, 0, 1.5 * kPi},   {1, 1, 1.75 * kPi},
                        {-1, 1, 0.25 * kPi}, {1, -1, 1.25 * kPi}, {-1, -1, 0.75 * kPi},
                        {-1e-300, 1, 1e-300}};
  for (const auto& c : cases) EXPECT_NEAR(kelb3(c.p, c.q), c.expect, 1e-15) << c.p << " " << c.q;
  // The azimuth of (y, z) = (-r sin th, r cos th) is th, always in [0, 2 pi).
  for (int n = 0; n < 64; ++n) {
    const double th = 2 * kPi * n / 64 + 0.01;
    const double a = kelb3(-3 * std::sin(th), 3 * std::cos(th));
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 2 * kPi);
    EXPECT_NEAR(a, th, 1e-13);
  }
}

// Zero angles skip the library's sine and cosine: the matrix and the sines and cosines left
// in the scratch area are, bit for bit and sign of zero included, the library's.
TEST_F(Transformations, ZeroAnglesOfEitherSignGiveTheLibraryValuesBitForBit) {
  const double z[2] = {0.0, -0.0};
  for (const double a : {0.0, -0.0, 0.4, -2.2})
    for (const double b : z)
      for (const double c : {0.0, -0.0, 1.3}) {
        SCOPED_TRACE(testing::Message() << a << " " << b << " " << c);
        const double s1 = std::sin(a), s2 = std::sin(b), s3 = std::sin(c);
        const double c1 = std::cos(a), c2 = std::cos(b), c3 = std::cos(c);
        const double expect[9] = {c2 * c3,
                                  -c2 * s3,
                                  s2,
                                  c1 * s3 + s1 * s2 * c3,
                                  c1 * c3 - s1 * s2 * s3,
                                  -s1 * c2,
                                  s1 * s3 - c1 * s2 * c3,
                                  s1 * c3 + c1 * s2 * s3,
                                  c1 * c2};
        double t[9];
        kelb2(a, b, c, t);
        for (int n = 0; n < 9; ++n) {
          EXPECT_EQ(t[n], expect[n]) << n;
          EXPECT_EQ(std::signbit(t[n]), std::signbit(expect[n])) << n;
        }
        const double sc[6] = {s1, s2, s3, c1, c2, c3};
        for (int n = 1; n <= 6; ++n) {
          EXPECT_EQ(tmparea.rtmp(n), sc[n - 1]) << n;
          EXPECT_EQ(std::signbit(tmparea.rtmp(n)), std::signbit(sc[n - 1])) << n;
        }
      }
}

}  // namespace

namespace {

// The 3 x 3 products against a written-out reference that sums each entry's three products
// left to right; the entries match to the bit (a sum taken in another order would not: the
// first row and column of a hold 1, 1e16, -1e16 against ones in b), also when the result
// overwrites an operand.
TEST(FrameProducts, EntriesSummedLeftToRightAndSafeInPlace) {
  const double a[9] = {1.0, 1e16, -1e16, 1e16, 0.7, 1.9, -1e16, -0.0, 0.45};
  const double b[9] = {1.0, 1.0, 1.0, 1.0, -1.1, 0.25, 1.0, 0.0, -0.8};
  auto A = [&](int i, int j) { return a[i + 3 * j]; };
  auto B = [&](int i, int j) { return b[i + 3 * j]; };
  auto sum3 = [](double p, double q, double r) { return p + q + r; };
  double ab[9], atb[9], abt[9], av[3], atv[3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      ab[i + 3 * j] = sum3(A(i, 0) * B(0, j), A(i, 1) * B(1, j), A(i, 2) * B(2, j));
      atb[i + 3 * j] = sum3(A(0, i) * B(0, j), A(1, i) * B(1, j), A(2, i) * B(2, j));
      abt[i + 3 * j] = sum3(A(i, 0) * B(j, 0), A(i, 1) * B(j, 1), A(i, 2) * B(j, 2));
    }
  for (int i = 0; i < 3; ++i) {
    av[i] = sum3(A(i, 0) * b[0], A(i, 1) * b[1], A(i, 2) * b[2]);
    atv[i] = sum3(A(0, i) * b[0], A(1, i) * b[1], A(2, i) * b[2]);
  }
  // (1 + 1e16) - 1e16 = 0, where 1 + (1e16 - 1e16) would give 1.
  for (const double e : {ab[0], atb[0], abt[0], av[0], atv[0]}) EXPECT_EQ(e, 0.0);
  const auto same = [](const double* x, const double* y, int n, const char* what) {
    for (int k = 0; k < n; ++k)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(x[k]), std::bit_cast<std::uint64_t>(y[k]))
          << what << " " << k;
  };
  using Product = void (*)(const double*, const double*, double*);
  const struct {
    Product f;
    const double* expect;
    const char* what;
  } cases[] = {{m3::mul, ab, "a b"}, {m3::mul_tn, atb, "aT b"}, {m3::mul_nt, abt, "a bT"}};
  for (const auto& c : cases) {
    double out[9], x[9], y[9];
    c.f(a, b, out);
    same(out, c.expect, 9, c.what);
    std::copy(a, a + 9, x);
    c.f(x, b, x);  // in place of the first operand
    same(x, c.expect, 9, c.what);
    std::copy(b, b + 9, y);
    c.f(a, y, y);  // in place of the second
    same(y, c.expect, 9, c.what);
  }
  double u[3], w[3];
  m3::mv(a, b, u);
  same(u, av, 3, "a v");
  m3::mtv(a, b, u);
  same(u, atv, 3, "aT v");
  std::copy(b, b + 3, w);
  m3::mv(a, w, w);
  same(w, av, 3, "a v in place");
}

}  // namespace
