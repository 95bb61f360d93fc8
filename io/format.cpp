// Fixed-layout numeric and text fields, reproducing the field notation of the report
// exactly: correct rounding (ties to even on the exact binary value), asterisks on overflow.
#include "io/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fmt {

std::string stars(int w) { return std::string(w > 0 ? w : 0, '*'); }

std::string x(int n) { return std::string(n > 0 ? n : 0, ' '); }

static std::string fit(const std::string& s, int w) {
  if (int(s.size()) > w) return stars(w);
  return x(w - int(s.size())) + s;
}

// NaN and infinities as the report shows them: "NaN", "Infinity" or "Inf" with its sign.
static std::string nonfinite(double value, int w) {
  if (std::isnan(value)) return fit("NaN", w);
  const bool neg = value < 0;
  std::string full = neg ? "-Infinity" : "Infinity";
  if (int(full.size()) <= w) return fit(full, w);
  return fit(neg ? "-Inf" : "Inf", w);
}

std::string i(long long value, int w) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", value);
  return fit(buf, w);
}

std::string f(double value, int w, int d) {
  if (!std::isfinite(value)) return nonfinite(value, w);
  char buf[400];
  std::snprintf(buf, sizeof buf, d > 0 ? "%.*f" : "%#.*f", d, value);
  std::string s = buf;
  // The optional leading zero may go only when a digit after the point remains.
  if (int(s.size()) > w && d > 0) {
    if (s.rfind("0.", 0) == 0)
      s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
      s.erase(1, 1);
  }
  return fit(s, w);
}

// Mantissa digits and decimal exponent of value rounded to `digits` significant digits,
// written as printf's %.*e does ("d.ddd" and e).
static void split_exponent(double value, int digits, std::string& mant, int& expo) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
  std::string s = buf;
  const auto epos = s.find('e');
  mant = s.substr(0, epos);
  expo = std::atoi(s.c_str() + epos + 1);
}

static std::string exponent_part(int expo) {
  char buf[16];
  const int mag = std::abs(expo);
  if (mag <= 99)
    std::snprintf(buf, sizeof buf, "E%c%02d", expo < 0 ? '-' : '+', mag);
  else
    std::snprintf(buf, sizeof buf, "%c%03d", expo < 0 ? '-' : '+', mag);
  return buf;
}

std::string es(double value, int w, int d) {
  if (!std::isfinite(value)) return nonfinite(value, w);
  std::string mant;
  int expo = 0;
  split_exponent(value, d + 1, mant, expo);
  if (d == 0) mant += '.';
  if (std::abs(expo) > 999) return stars(w);
  return fit(mant + exponent_part(expo), w);
}

std::string e(double value, int w, int d) {
  if (!std::isfinite(value)) return nonfinite(value, w);
  if (d < 1) return stars(w);
  std::string mant;
  int expo = 0;
  split_exponent(value, d, mant, expo);
  const bool neg = mant[0] == '-';
  std::string digits;
  for (char c : mant)
    if (c >= '0' && c <= '9') digits += c;
  if (value != 0.0) expo += 1;
  if (std::abs(expo) > 999) return stars(w);
  std::string s = (neg ? "-0." : "0.") + digits + exponent_part(expo);
  if (int(s.size()) > w) s.erase(neg ? 1 : 0, 1);  // the leading zero is optional
  return fit(s, w);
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
