// Fixed-layout fields of the report, data files and screen lines: integer, fixed-point,
// scientific (one digit before the point, or the 0.ddd form), text and blanks.
#pragma once

#include <string>

namespace fmt {

// Integer right-aligned in w characters; asterisks when it does not fit.
std::string i(long long value, int w);

// Integer right-aligned in w characters; one too wide widens the field to fit (counters
// such as step numbers, which must stay readable however long a run goes).
std::string ig(long long value, int w);

// Integer right-aligned in w characters; one too wide is written whole after a blank (for
// values echoed as given, which must stay readable whatever their size).
std::string iw(long long value, int w);

// Fixed w.d: d digits after the point, right-aligned in w; the leading zero of a value
// below one is dropped when only that makes it fit; asterisks when it still does not.
std::string f(double value, int w, int d);

// Scientific w.d with one non-zero digit before the point (zero for zero), d after it and
// an exponent E+dd; an exponent beyond +-99 is written as a sign and three digits.
std::string es(double value, int w, int d);

// The es() field appended to line (without a temporary string).
void append_es(std::string& line, double value, int w, int d);

// Scientific w.d in the 0.ddd form: the mantissa lies in [0.1, 1), exponent as for es().
std::string e(double value, int w, int d);

// Text in w characters: a shorter text right-aligned, a longer one cut to its first w.
std::string a(const std::string& text, int w);

// Text left-aligned in w characters: padded with blanks or cut to its first w (the
// contents of a fixed-length text variable).
std::string pad(const std::string& text, int w);

// n blanks.
std::string x(int n);

// w asterisks: the field of a value that does not fit.
std::string stars(int w);

// Text with trailing blanks removed (used where a fixed-length text ends a line).
std::string trimr(const std::string& text);

// Number of fields formatted so far that hold no finite number (NaN or an infinity): the
// file writer compares it from line to line to find a line that holds one.
long long nonfinite_fields();

}  // namespace fmt
