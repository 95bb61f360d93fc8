// Fixed-layout numeric and text fields, reproducing the field notation of the report
// exactly: correct rounding (ties to even on the exact binary value), asterisks on overflow.
// Scientific digits come from one scaling by an exact power of ten where that decides the
// rounding (nearly always), else from std::to_chars with a given precision, which rounds the
// exact binary value correctly, as printf does.
#include "io/format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fmt {

std::string stars(int w) { return std::string(w > 0 ? w : 0, '*'); }

std::string x(int n) { return std::string(n > 0 ? n : 0, ' '); }

namespace {

// The n characters at s right-aligned in w columns; asterisks when they do not fit.
std::string fit(const char* s, int n, int w) {
  if (n > w) return stars(w);
  std::string out(std::size_t(w), ' ');
  std::memcpy(out.data() + (w - n), s, std::size_t(n));
  return out;
}

std::string fit(const std::string& s, int w) { return fit(s.data(), int(s.size()), w); }

long long nonfinite_count = 0;

// NaN and infinities as the report shows them: "NaN", "Infinity" or "Inf" with its sign.
std::string nonfinite(double value, int w) {
  ++nonfinite_count;
  if (std::isnan(value)) return fit("NaN", w);
  const bool neg = value < 0;
  std::string full = neg ? "-Infinity" : "Infinity";
  if (int(full.size()) <= w) return fit(full, w);
  return fit(neg ? "-Inf" : "Inf", w);
}

// Room for the digits of any double in fixed notation (309 before the point) and for the
// precisions the fields use.
constexpr int kBuf = 400;

// Powers of ten that doubles hold exactly.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxPow10 = 22;
constexpr int kQuickDigits = 15;  // significant digits of the quick rounding

// |a| (finite, normal) rounded to n <= kQuickDigits significant digits: the integer m of n
// digits and the decimal exponent, scaling by exact powers of ten. With one product or quotient
// the rounding is decided exactly: rounding is monotonic, and below 2^51, where the scaled value
// lies, every half-integer is a double, so the computed scaled value lies on the same side of
// each rounding tie as the exact one, or on the tie itself. A scale beyond the exact powers takes
// up to 15 exact factors, whose error (below 15 x 2^-53 relative) decides the rounding of up to
// nine digits more than 2^-18 from a tie. Returns false where it cannot decide (left to the
// exact conversion).
bool quickdigits(double a, int n, std::uint64_t& m, int& expo) {
  const auto bits = std::bit_cast<std::uint64_t>(a) & 0x7fffffffffffffffULL;
  const int biased = int(bits >> 52);
  if (biased == 0 || biased == 0x7ff) return false;  // subnormal, or not finite
  a = std::bit_cast<double>(bits);
  // floor(log10 of the binary exponent's power of two), within one of the decimal exponent.
  int e10 = ((biased - 1023) * 78913) >> 18;
  double r = 0.0;
  bool exact = true;
  for (int tries = 0; tries < 3; ++tries) {
    int k = n - 1 - e10;
    exact = k <= kMaxPow10 && k >= -kMaxPow10;
    if (!exact && n > 9) return false;
    r = a;
    for (; k > kMaxPow10; k -= kMaxPow10) r *= kPow10[kMaxPow10];
    for (; k < -kMaxPow10; k += kMaxPow10) r /= kPow10[kMaxPow10];
    r = k >= 0 ? r * kPow10[k] : r / kPow10[-k];
    if (r < kPow10[n - 1]) {
      --e10;
    } else if (r >= kPow10[n]) {
      ++e10;
    } else {
      break;
    }
  }
  if (!(r >= kPow10[n - 1] && r < kPow10[n])) return false;
  const auto whole = std::uint64_t(r);
  const double fraction = r - double(whole);  // exact: whole is at least half of r
  if (exact ? fraction == 0.5 : std::fabs(fraction - 0.5) <= 0x1p-18) return false;
  m = whole + (fraction > 0.5 ? 1u : 0u);
  if (double(m) == kPow10[n]) {  // rounded up to the next power of ten
    m = std::uint64_t(kPow10[n - 1]);
    ++e10;
  }
  expo = e10;
  return true;
}

// Writes value rounded to `digits` significant digits as "d.ddd" (the point only when
// digits > 1, a leading '-' for a negative value) at buf; returns its length, and the decimal
// exponent in expo; -1 when the digits do not fit the buffer.
int scientific(double value, int digits, char* buf, int& expo) {
  std::uint64_t m = 0;
  if (digits >= 1 && digits <= kQuickDigits &&
      (value == 0.0 || quickdigits(value, digits, m, expo))) {
    if (value == 0.0) expo = 0;
    // Sign, first digit, point, the other digits: written from the last digit back.
    char* p = buf;
    if (std::signbit(value)) *p++ = '-';
    char* end = p + digits + (digits > 1 ? 1 : 0);
    char* q = end;
    for (int j = digits - 1; j >= 1; --j) {
      *--q = char('0' + m % 10);
      m /= 10;
    }
    if (digits > 1) *--q = '.';
    *p = char('0' + m);
    return int(end - buf);
  }
  const auto r = std::to_chars(buf, buf + kBuf, value, std::chars_format::scientific, digits - 1);
  if (r.ec != std::errc()) return -1;
  const char* e = r.ptr;
  while (*--e != 'e') {
  }
  int mag = 0;
  for (const char* p = e + 2; p < r.ptr; ++p) mag = 10 * mag + (*p - '0');
  expo = e[1] == '-' ? -mag : mag;
  return int(e - buf);
}

// Appends the exponent: E+dd, or a sign and three digits beyond +-99; returns the new end.
char* exponent_part(char* p, int expo) {
  const int mag = std::abs(expo);
  if (mag <= 99) {
    *p++ = 'E';
    *p++ = expo < 0 ? '-' : '+';
  } else {
    *p++ = expo < 0 ? '-' : '+';
    *p++ = char('0' + mag / 100);
  }
  *p++ = char('0' + mag / 10 % 10);
  *p++ = char('0' + mag % 10);
  return p;
}

}  // namespace

long long nonfinite_fields() { return nonfinite_count; }

std::string i(long long value, int w) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return fit(buf, int(r.ptr - buf), w);
}

std::string ig(long long value, int w) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  const int n = int(r.ptr - buf);
  return fit(buf, n, std::max(n, w));
}

std::string iw(long long value, int w) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  const int n = int(r.ptr - buf);
  if (n <= w) return fit(buf, n, w);
  std::string s(1, ' ');
  s.append(buf, std::size_t(n));
  return s;
}

std::string f(double value, int w, int d) {
  if (!std::isfinite(value)) return nonfinite(value, w);
  char buf[kBuf + 2];
  // A negative d stands for the default six decimals, as a negative printf precision does.
  const int decimals = d < 0 ? 6 : d;
  const auto r = std::to_chars(buf, buf + kBuf, value, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return stars(w);  // more digits than any field holds
  char* s = buf;
  char* end = r.ptr;
  if (decimals == 0) *end++ = '.';  // a point even without decimals
  // The optional leading zero may go only when a digit after the point remains.
  if (int(end - s) > w && d > 0) {
    if (s[0] == '0' && s[1] == '.') {
      ++s;
    } else if (s[0] == '-' && s[1] == '0' && s[2] == '.') {
      s[1] = '-';
      ++s;
    }
  }
  return fit(s, int(end - s), w);
}

namespace {

// The characters of the finite value's scientific w.d field before alignment, at buf (which
// holds kBuf + 8); returns their number, -1 when the digits do not fit the buffer.
int scientific_field(double value, int d, char* buf) {
  int expo = 0;
  const int n = scientific(value, d + 1, buf, expo);
  if (n < 0) return -1;
  char* p = buf + n;
  if (d == 0) *p++ = '.';
  p = exponent_part(p, expo);
  return int(p - buf);
}

}  // namespace

std::string es(double value, int w, int d) {
  if (!std::isfinite(value)) return nonfinite(value, w);
  char buf[kBuf + 8];
  const int n = scientific_field(value, d, buf);
  if (n < 0) return stars(w);
  return fit(buf, n, w);
}

void append_es(std::string& line, double value, int w, int d) {
  char buf[kBuf + 8];
  const int n = std::isfinite(value) ? scientific_field(value, d, buf) : -1;
  if (n < 0 || n > w) {
    line += es(value, w, d);  // not a number, or asterisks
    return;
  }
  line.append(std::size_t(w - n), ' ');
  line.append(buf, std::size_t(n));
}

std::string e(double value, int w, int d) {
  if (!std::isfinite(value)) return nonfinite(value, w);
  if (d < 1) return stars(w);
  char digits[kBuf + 8];
  int expo = 0;
  const int n = scientific(value, d, digits, expo);
  if (n < 0) return stars(w);
  const bool neg = digits[0] == '-';
  if (value != 0.0) expo += 1;
  // "-0." or "0.", the mantissa digits without their point, the exponent.
  char buf[kBuf + 16];
  char* p = buf;
  if (neg) *p++ = '-';
  *p++ = '0';
  *p++ = '.';
  for (int k = 0; k < n; ++k)
    if (digits[k] >= '0' && digits[k] <= '9') *p++ = digits[k];
  p = exponent_part(p, expo);
  char* s = buf;
  if (int(p - s) > w) {  // the leading zero is optional
    if (neg) {
      s[1] = '-';
    }
    ++s;
  }
  return fit(s, int(p - s), w);
}

std::string a(const std::string& text, int w) {
  if (int(text.size()) >= w) return text.substr(0, w > 0 ? w : 0);
  return x(w - int(text.size())) + text;
}

std::string pad(const std::string& text, int w) {
  if (int(text.size()) >= w) return text.substr(0, w > 0 ? w : 0);
  return text + x(w - int(text.size()));
}

std::string trimr(const std::string& text) {
  auto end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace fmt
