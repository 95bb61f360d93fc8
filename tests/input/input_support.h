// Helpers of the input-reader tests: sample inputs by bearing type, edits of single records,
// one run of the input reader in the test directory and the echoed record labels.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/kelto.h"
#include "input/input.h"
#include "input/input_reader.h"
#include "io/file_units.h"
#include "io/stop.h"
#include "support/fixture.h"

namespace kti {

// Lines of a sample input of tests/input/data.
inline std::vector<std::string> sample(const std::string& name) {
  return kt::read_lines(std::string(KEL_SOURCE_DIR) + "/tests/input/data/" + name + ".txt");
}

inline std::string first_token(const std::string& line) {
  std::istringstream in(line);
  std::string t;
  in >> t;
  return t;
}

inline std::size_t find(const std::vector<std::string>& lines, const std::string& label) {
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (first_token(lines[k]) == label) return k;
  ADD_FAILURE() << "no record " << label;
  return 0;
}

// Replaces the record of that label by `line` (several lines allowed, separated by \n).
inline void set(std::vector<std::string>& lines, const std::string& label,
                const std::string& line) {
  lines[find(lines, label)] = line;
}
inline void insert_after(std::vector<std::string>& lines, const std::string& label,
                         const std::string& line) {
  lines.insert(lines.begin() + long(find(lines, label)) + 1, line);
}
inline void remove(std::vector<std::string>& lines, const std::string& label) {
  lines.erase(lines.begin() + long(find(lines, label)));
}

inline std::string join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// Labels of the lines of an input, in order (each record on one line).
inline std::vector<std::string> labels(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (!first_token(l).empty()) out.push_back(first_token(l));
  return out;
}

// Runs the input reader on the files as they stand and returns the stop status (0 when it
// returned), its files flushed.
inline int read_input() {
  int status = 0;
  try {
    kela1::kela1();
  } catch (const RunStop& s) {
    status = s.status;
  }
  fio::flush_all();
  return status;
}
// Writes DATA.txt, runs the input reader and returns the stop status (0 when it returned).
inline int run(const std::string& text) {
  kt::write_file("DATA.txt", text);
  return read_input();
}
inline int run(const std::vector<std::string>& lines) { return run(join(lines)); }

// Writes DATA.txt, runs the input reader and the model set-up after it, closes the files and
// returns the stop status (0 when both returned).
inline int read_and_set_up(const std::string& text) {
  kt::write_file("DATA.txt", text);
  int status = 0;
  try {
    kela1::kela1();
    kela2::kela2();
  } catch (const RunStop& s) {
    status = s.status;
  }
  fio::close_all(true);
  return status;
}

inline std::vector<std::string> print() { return kt::read_lines("PRINT.txt"); }

// One whole run of the program on `lines` as DATA.txt in the test directory, from fresh shared
// records and run flags; the screen output goes to `screen`. Returns the exit status.
inline int run_program(const std::vector<std::string>& lines, std::string& screen) {
  reset_state();
  kelto::reset_flags();
  kt::write_file("DATA.txt", join(lines));
  testing::internal::CaptureStdout();
  const int status = kelto::run_program();
  screen = testing::internal::GetCapturedStdout();
  return status;
}

// Labels of the record echo in the report.
inline std::vector<std::string> echoed() {
  std::vector<std::string> out;
  bool in = false;
  for (const auto& l : print()) {
    if (l == "   Listing of input data records") in = true;
    if (l == "   Input from optional user subroutines") break;
    if (!in || l.size() < 4 || l[3] == ' ' || l[3] == '-' || l.rfind("   Listing", 0) == 0)
      continue;
    out.push_back(first_token(l.substr(3, 12)));
  }
  return out;
}

// The report line that starts with the echo of that label.
inline std::string echo_of(const std::string& label) {
  for (const auto& l : print())
    if (l.size() > 3 && l.substr(0, 3) == "   " && first_token(l.substr(3, 12)) == label) return l;
  return "<no echo of " + label + ">";
}

inline bool contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const auto& l : lines)
    if (l == line) return true;
  return false;
}

}  // namespace kti
