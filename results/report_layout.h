// Pieces of the report's section tables: runs of one character and rows of scientific
// 11.3 values.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>

#include "core/error_report.h"
#include "io/format.h"
#include "state/options.h"
#include "state/parameters.h"

namespace kela3 {

inline std::string repeat(char c, int n) { return std::string(n, c); }

// Every kPrtOpt-th element or pocket is reported: a stride beyond the largest element count
// reports the first alone, as any larger one does, and cannot overflow the counter.
inline int element_stride() { return std::min(options.kprtopt, parameters::maxRE); }

// The values of a table row, each scientific 11.3.
inline std::string values(std::initializer_list<double> list) {
  std::string s;
  for (double v : list) s += fmt::es(v, 11, 3);
  return s;
}

// A row that starts with the body number: 2 blanks and an integer of width 5.
inline std::string numbered(int i, std::initializer_list<double> list) {
  return fmt::x(2) + fmt::i(i, 5) + values(list);
}

// A table or section title on the report, indented by 5 and underlined by as many "-".
inline void underlined(const std::string& title) {
  report(fmt::x(5) + title);
  report(fmt::x(5) + repeat('-', int(title.size())));
}

}  // namespace kela3
