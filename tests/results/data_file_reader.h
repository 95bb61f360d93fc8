// A small reader of the plot, data and graphics files, as a plotting script would read them:
// header, control line, optional parameter list, then records of a head line and a value list.
// Every line is checked against its fixed layout, so a wrong count or field width shows.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/fixture.h"

namespace ktd {

struct DataRecord {
  long step = 0;
  std::vector<double> head;    // the reals of the head line
  std::vector<double> values;  // the value list
};

struct DataFile {
  std::vector<std::string> header;  // the header lines as written
  std::vector<int> control;         // the integers of the control line
  std::vector<double> params;       // graphics file: the parameter list
  std::vector<DataRecord> records;
  int count = 0;  // values per record announced by the control line
};

// One field of a value list or head line: scientific, with a three-digit exponent written
// without its letter.
inline double field(const std::string& f) {
  std::string t = f;
  if (t.find_first_of("Ee") == std::string::npos) {
    const auto sign = t.find_last_of("+-");
    if (sign != std::string::npos && sign > t.find_first_not_of(' ')) t.insert(sign, 1, 'E');
  }
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end == t.c_str() || t.find('*') != std::string::npos) {
    ADD_FAILURE() << "not a number: '" << f << "'";
    return std::nan("");
  }
  return v;
}

// Integers of a line of 2 blanks and n fields of width 6.
inline std::vector<int> integers(const std::string& line, int n) {
  std::vector<int> out;
  EXPECT_EQ(line.size(), std::size_t(2 + 6 * n)) << line;
  for (int k = 0; k < n && 2 + 6 * (k + 1) <= int(line.size()); ++k)
    out.push_back(std::stoi(line.substr(2 + 6 * k, 6)));
  return out;
}

// Reads a value list of n values starting at lines[at]; advances `at`.
inline std::vector<double> value_list(const std::vector<std::string>& lines, std::size_t& at,
                                      int n) {
  std::vector<double> out;
  for (int left = n; left > 0; left -= 12) {
    if (at >= lines.size()) {
      ADD_FAILURE() << "value list cut short: " << out.size() << " of " << n;
      return out;
    }
    const std::string& l = lines[at++];
    const int k = left < 12 ? left : 12;
    EXPECT_EQ(l.substr(0, 2), "  ");
    EXPECT_EQ(l.size(), std::size_t(2 + 11 * k)) << "line of " << k << " values: '" << l << "'";
    for (int m = 0; m < k && 2 + 11 * (m + 1) <= int(l.size()); ++m)
      out.push_back(field(l.substr(2 + 11 * m, 11)));
  }
  return out;
}

// Reads a file written by the program. `graphics` for the graphics file, whose records
// have two reals in the head and whose header carries the parameter list.
inline DataFile read_data_file(const std::string& path, bool graphics = false) {
  DataFile d;
  const auto lines = kt::read_lines(path);
  const std::size_t nhead = graphics ? 3 : 4;
  if (lines.size() < nhead) {
    ADD_FAILURE() << path << ": header cut short";
    return d;
  }
  d.header.assign(lines.begin(), lines.begin() + long(nhead));
  std::size_t at = nhead;
  int heads = 4;
  if (graphics) {
    d.control = integers(lines[1], 11);
    if (d.control.size() < 11) return d;
    d.params = value_list(lines, at, d.control[9]);
    d.header.insert(d.header.end(), lines.begin() + long(nhead), lines.begin() + long(at));
    d.count = d.control[10];
    heads = 2;
  } else {
    d.control = integers(lines[2], 20);
    if (d.control.empty()) return d;
    d.count = d.control[0];
  }
  while (at < lines.size()) {
    const std::string& h = lines[at++];
    DataRecord r;
    if (h.size() != std::size_t(2 + 16 + 16 * heads)) {
      ADD_FAILURE() << path << ": not a record head: '" << h << "'";
      return d;
    }
    r.step = std::stol(h.substr(2, 16));
    for (int m = 0; m < heads; ++m) r.head.push_back(field(h.substr(18 + 16 * m, 16)));
    r.values = value_list(lines, at, d.count);
    d.records.push_back(r);
  }
  return d;
}

}  // namespace ktd
