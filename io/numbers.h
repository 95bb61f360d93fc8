// Reading numbers written by fixed-layout and free-format writers.
#pragma once

#include <string_view>

namespace num {

// Parses a whole field (surrounding blanks allowed) as a real: optional sign, digits with an
// optional point, and an optional exponent introduced by E, D (either case) or by its sign
// alone ("1.5+100", as three-digit exponents are written). False when anything else is there,
// and when the number lies beyond the range of double precision ("1e400"): no value read
// from a file may be infinite.
bool parse_real(std::string_view text, double& value);

// What parse_real found in a field.
enum class RealField { ok, not_a_number, out_of_range };
RealField read_real(std::string_view text, double& value);

// Parses a whole field (surrounding blanks allowed) as a signed integer.
bool parse_int(std::string_view text, int& value);

}  // namespace num
