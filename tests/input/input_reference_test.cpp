// The user's reference of the input file against the reader: every record the reader reads
// is in the reference's table of records under the name the reader's messages use, and every
// example input reads, sets up and, in its answer run, runs to its end.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "input/input.h"
#include "input/input_support.h"
#include "support/fixture.h"

namespace {

const std::string source = KEL_SOURCE_DIR;

// The quoted text that starts at text[at] (at on the opening quote), or "" when none.
std::string quoted(const std::string& text, std::size_t at) {
  if (at >= text.size() || text[at] != '"') return "";
  const std::size_t end = text.find('"', at + 1);
  return end == std::string::npos ? "" : text.substr(at + 1, end - at - 1);
}

std::size_t skip_blanks(const std::string& text, std::size_t at) {
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

// Names of the records as the reader gives them to its record readers: the literal names of
// the input sources (Record("name") or Record r("name")), the names passed to the land-record
// helper, and the fixed start of a name the reader numbers (a land's "record 7.2." followed
// by the land number). Plain string searches: the sources are long for a regex engine.
std::set<std::string> reader_names() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(source + "/input")) {
    if (entry.path().extension() != ".cpp") continue;
    const std::string text = kt::read_file(entry.path().string());
    for (std::size_t at = text.find("Record"); at != std::string::npos;
         at = text.find("Record", at + 1)) {
      std::size_t k = skip_blanks(text, at + 6);
      while (k < text.size() &&
             (std::isalnum(static_cast<unsigned char>(text[k])) || text[k] == '_'))
        ++k;
      k = skip_blanks(text, k);
      if (k < text.size() && text[k] == '(') {
        const std::string n = quoted(text, skip_blanks(text, k + 1));
        if (!n.empty()) names.insert(n);
      }
    }
    for (std::size_t at = text.find("land_variation("); at != std::string::npos;
         at = text.find("land_variation(", at + 1)) {
      const std::size_t close = text.find(')', at);
      const std::size_t last = text.rfind('"', close);
      const std::size_t first = last == std::string::npos || last <= at ? std::string::npos
                                                                        : text.rfind('"', last - 1);
      if (first != std::string::npos && first > at) names.insert(quoted(text, first));
    }
    const std::string numbered = ".\" + std::to_string";
    for (std::size_t at = text.find(numbered); at != std::string::npos;
         at = text.find(numbered, at + 1)) {
      const std::size_t first = text.rfind('"', at);
      if (first != std::string::npos) names.insert(quoted(text, first));
    }
  }
  return names;
}

// Record names of the reference's table of the record order: the link text of the second
// column of every numbered row ("| 12 | [name](#anchor) | ...").
std::set<std::string> table_names(const std::string& doc) {
  std::set<std::string> names;
  std::istringstream in(doc);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| ", 0) != 0) continue;
    std::size_t k = 2;
    const std::size_t digits = k;
    while (k < line.size() && std::isdigit(static_cast<unsigned char>(line[k]))) ++k;
    if (k == digits || line.compare(k, 4, " | [") != 0) continue;
    const std::size_t close = line.find(']', k + 4);
    if (close != std::string::npos) names.insert(line.substr(k + 4, close - k - 4));
  }
  return names;
}

const std::string reference = kt::read_file(source + "/docs/input.md");

TEST(InputReference, TableNamesEveryRecordTheReaderReads) {
  const auto names = reader_names();
  // The reader has some sixty records; far fewer means the scan of its sources went wrong.
  ASSERT_GE(names.size(), 55u);
  ASSERT_FALSE(reference.empty()) << "docs/input.md not found";
  const auto table = table_names(reference);
  for (const std::string& n : names) {
    bool found = table.count(n) > 0;
    // A numbered record ("record 7.2.") stands in the table with its number as x.
    if (!found && n.back() == '.') found = table.count(n + "x") > 0;
    EXPECT_TRUE(found) << "the record \"" << n
                       << "\" of the reader is not in the table of docs/input.md";
  }
  // And the table names nothing the reader does not read.
  for (const std::string& t : table) {
    const std::string base = t.size() > 1 && t.substr(t.size() - 2) == ".x"
                                 ? t.substr(0, t.size() - 1)
                                 : t;
    EXPECT_TRUE(names.count(base) > 0)
        << "docs/input.md lists \"" << t << "\", which the reader does not read";
  }
}

std::vector<std::string> examples() {
  std::vector<std::string> dirs;
  for (const auto& entry : std::filesystem::directory_iterator(source + "/examples"))
    if (std::filesystem::exists(entry.path() / "DATA.txt"))
      dirs.push_back(entry.path().filename().string());
  return dirs;
}

TEST(InputReference, EveryExampleLabelIsInTheReference) {
  const auto dirs = examples();
  ASSERT_GE(dirs.size(), 5u);
  for (const std::string& d : dirs) {
    for (const std::string& line : kt::read_lines(source + "/examples/" + d + "/DATA.txt")) {
      std::istringstream in(line);
      std::string label;
      if (!(in >> label) || label.front() == '\'' || label.front() == '"') continue;
      EXPECT_NE(reference.find("`" + label + "`"), std::string::npos)
          << d << ": the label " << label << " is not in docs/input.md";
    }
  }
}

class Examples : public kt::DirTest {};

TEST_F(Examples, EveryExampleReadsAndSetsUp) {
  for (const std::string& d : examples()) {
    reset_state();
    const int status = kti::read_and_set_up(kt::read_file(source + "/examples/" + d + "/DATA.txt"));
    EXPECT_EQ(status, 0) << d << "\n" << kt::read_file("PRINT.txt");
  }
}

// Every example runs to its end as shipped: normal end, no error report, a restart file and
// the bearing's data file. The ctest tests Answers.<example> run each example as shipped side
// by side and hold every output, the screen and the exit status to its answer files, so the
// run's end is checked on those files here rather than by running the examples again.
TEST_F(Examples, ExamplesRunToTheirEnd) {
  const auto dirs = examples();
  ASSERT_GE(dirs.size(), 5u);
  for (const std::string& d : dirs) {
    const std::string answers = source + "/tests/answers/" + d + "/";
    ASSERT_TRUE(std::filesystem::is_directory(answers)) << d << ": no answer files";
    const std::string screen = kt::read_file(answers + "screen");
    EXPECT_EQ(kt::read_file(answers + "status"), "0\n") << d << "\n" << screen;
    EXPECT_NE(screen.find("Normal termination"), std::string::npos) << d << "\n" << screen;
    const std::string report = kt::read_file(answers + "PRINT.txt");
    EXPECT_FALSE(report.empty()) << d;
    EXPECT_EQ(report.find("Encountered error code"), std::string::npos) << d;
    EXPECT_TRUE(std::filesystem::exists(answers + "FINAL")) << d;
    EXPECT_TRUE(std::filesystem::exists(answers + "SOL7")) << d;
  }
}

}  // namespace
