// Pieces of the report's section tables: runs of one character, rows of scientific 11.3
// values, and the line builder of the report.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "io/format.h"
#include "services/error_report.h"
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
  s.reserve(11 * list.size());
  for (double v : list) fmt::append_es(s, v, 11, 3);
  return s;
}

// A row that starts with the body number: 2 blanks and an integer of width 5.
inline std::string numbered(int i, std::initializer_list<double> list) {
  return fmt::x(2) + fmt::i(i, 5) + values(list);
}

// One report line assembled left to right from the fields of the layout, then written.
class Row {
 public:
  Row() { s_.reserve(200); }
  Row& x(int n) {  // n blanks
    s_.append(std::size_t(n > 0 ? n : 0), ' ');
    return *this;
  }
  Row& t(std::string_view text) {  // a text as it stands
    s_.append(text);
    return *this;
  }
  Row& a(std::string_view text, int w) {  // a text right-aligned in w, or cut to its first w
    if (int(text.size()) >= w) return t(text.substr(0, std::size_t(w > 0 ? w : 0)));
    return x(w - int(text.size())).t(text);
  }
  Row& pad(std::string_view text, int w) {  // a text left-aligned in w, or cut to its first w
    if (int(text.size()) >= w) return t(text.substr(0, std::size_t(w > 0 ? w : 0)));
    return t(text).x(w - int(text.size()));
  }
  Row& rep(char c, int n) {  // n copies of c
    s_.append(std::size_t(n > 0 ? n : 0), c);
    return *this;
  }
  Row& i(long long v, int w) {  // integer w
    s_ += fmt::i(v, w);
    return *this;
  }
  Row& ig(long long v, int w) {  // integer w, widened to fit (step numbers)
    s_ += fmt::ig(v, w);
    return *this;
  }
  Row& es(double v, int w, int d) {  // scientific w.d
    fmt::append_es(s_, v, w, d);
    return *this;
  }
  Row& values(std::initializer_list<double> list) {  // each value scientific 11.3
    for (double v : list) fmt::append_es(s_, v, 11, 3);
    return *this;
  }
  void put() const { report(s_); }

 private:
  std::string s_;
};

// A table or section title on the report, indented by 5 and underlined by as many "-".
inline void underlined(const std::string& title) {
  report(fmt::x(5) + title);
  report(fmt::x(5) + repeat('-', int(title.size())));
}

}  // namespace kela3
