// Number parsing for restart files and input records.
#include "io/numbers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace num {

// Returns a view into the caller's text, without copying. A carriage return is dropped only at the
// end, as left by CRLF lines.
static std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

bool parse_real(std::string_view text, double& value) {
  return read_real(text, value) == RealField::ok;
}

// Checks the syntax by hand while building c, then lets strtod convert it; value is written only
// when the result is ok.
RealField read_real(std::string_view text, double& value) {
  constexpr RealField bad = RealField::not_a_number;
  std::string_view s = trim(text);
  if (s.empty()) return bad;
  std::string c;  // normalised copy for strtod
  std::size_t p = 0;
  if (s[p] == '+' || s[p] == '-') c += s[p++];
  std::size_t digits = 0;
  while (p < s.size() && s[p] >= '0' && s[p] <= '9') c += s[p++], ++digits;
  if (p < s.size() && s[p] == '.') {
    c += s[p++];
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') c += s[p++], ++digits;
  }
  // Rejects a lone sign or point, while "5." and ".5" pass.
  if (digits == 0) return bad;
  if (p < s.size()) {
    char ch = s[p];
    if (ch == 'e' || ch == 'E' || ch == 'd' || ch == 'D') {
      ++p;
    } else if (ch != '+' && ch != '-') {
      return bad;
    }
    // "1.5D+10" and "1.5+10" both become "1.5e+10": a bare sign is still unread here and is copied
    // next.
    c += 'e';
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) c += s[p++];
    std::size_t edigits = 0;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') c += s[p++], ++edigits;
    if (edigits == 0 || p != s.size()) return bad;
  }
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(c.c_str(), &end);
  if (end != c.c_str() + c.size()) return bad;
  if (!std::isfinite(v)) return RealField::out_of_range;  // overflow; underflow gives 0
  value = v;
  return RealField::ok;
}

bool parse_int(std::string_view text, int& value) {
  std::string_view s = trim(text);
  if (s.empty()) return false;
  std::size_t p = 0;
  if (s[p] == '+' || s[p] == '-') ++p;
  if (p == s.size()) return false;
  // strtol would stop quietly at a stray character and read "12x" as 12.
  for (std::size_t q = p; q < s.size(); ++q)
    if (s[q] < '0' || s[q] > '9') return false;
  errno = 0;
  long v = std::strtol(std::string(s).c_str(), nullptr, 10);
  // With a 64-bit long, 3000000000 converts without ERANGE and only the INT_MAX test catches it;
  // with a 32-bit long, only ERANGE does.
  if (errno == ERANGE || v > INT_MAX || v < INT_MIN) return false;
  value = int(v);
  return true;
}

}  // namespace num
