// Fixed-layout numeric and text fields, reproducing the field notation of the report
// exactly: correct rounding (ties to even on the exact binary value), asterisks on overflow.
// The digits come from std::to_chars with a given precision, which rounds the exact binary
// value correctly, as printf does, without printf's format parsing and stream machinery.
#include "io/format.h"

#include <charconv>
#include <cmath>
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

// Writes value rounded to `digits` significant digits as "d.ddd" (the point only when
// digits > 1, a leading '-' for a negative value) at buf; returns its length, and the decimal
// exponent in expo; -1 when the digits do not fit the buffer.
int scientific(double value, int digits, char* buf, int& expo) {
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

std::string iw(long long value, int w) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  const int n = int(r.ptr - buf);
  return n > w ? " " + std::string(buf, std::size_t(n)) : fit(buf, n, w);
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
