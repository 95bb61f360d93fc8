// Files created for writing are never reached through a symbolic link in the run directory:
// the file linked to keeps its contents, the link stays as it is, and the failure is ELOOP.
// Nor are they written into a file another name shares (a hard link): the name gets a file
// of its own, and the other name keeps its contents. A line is read up to max_line characters.
#include "io/file_units.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/fixture.h"

namespace {

namespace fs = std::filesystem;

struct LinkCase {
  const char* name;
  const char* link;  // the name whose place the link takes
  fio::Status status;
  bool existing;  // the file is there first, opened old, rewound and written (a restart)
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

const LinkCase cases[] = {
    {"created", "OUT", fio::Status::replace, false},
    {"replaced on close", "OUT.new", fio::Status::replace_on_close, false},
    {"rewritten after a rewind", "OUT.new", fio::Status::old, true},
};

class LinkedOutput : public kt::DirTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedOutput, IsNotWrittenThrough) {
  const LinkCase& c = GetParam();
  fs::create_directory("elsewhere");
  { std::ofstream("elsewhere/target") << "kept\n"; }
  if (c.existing) std::ofstream("OUT") << "old contents\n";
  fs::create_symlink(fs::absolute("elsewhere/target"), c.link);
  const int unit = 21;
  int ios = fio::open(unit, "OUT", c.status);
  if (ios == 0) {
    if (c.existing) {
      std::string line;
      ASSERT_TRUE(fio::read(unit, line));
      fio::rewind(unit);
    }
    fio::write(unit, "new contents");
    ios = fio::close(unit);
  }
  EXPECT_EQ(ios, ELOOP);
  EXPECT_EQ(kt::read_lines("elsewhere/target"), std::vector<std::string>{"kept"});
  EXPECT_TRUE(fs::is_symlink(c.link));
  // The file the unit replaces is kept, and is no link.
  if (c.existing) {
    EXPECT_FALSE(fs::is_symlink("OUT"));
    EXPECT_EQ(kt::read_lines("OUT"), std::vector<std::string>{"old contents"});
  }
}

std::string case_name(const ::testing::TestParamInfo<LinkCase>& info) {
  std::string n;
  for (const char* p = info.param.name; *p; ++p) n += *p == ' ' ? '_' : *p;
  return n;
}

INSTANTIATE_TEST_SUITE_P(Units, LinkedOutput, ::testing::ValuesIn(cases), case_name);

class HardLinkedOutput : public kt::DirTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(HardLinkedOutput, GetsAFileOfItsOwn) {
  const LinkCase& c = GetParam();
  fs::create_directory("elsewhere");
  { std::ofstream("elsewhere/target") << "kept\n"; }
  if (c.existing) std::ofstream("OUT") << "old contents\n";
  fs::create_hard_link("elsewhere/target", c.link);
  const int unit = 21;
  ASSERT_EQ(fio::open(unit, "OUT", c.status), 0);
  if (c.existing) {
    std::string line;
    ASSERT_TRUE(fio::read(unit, line));
    fio::rewind(unit);
  }
  fio::write(unit, "new contents");
  EXPECT_EQ(fio::close(unit), 0);
  EXPECT_EQ(kt::read_lines("elsewhere/target"), std::vector<std::string>{"kept"});
  EXPECT_EQ(kt::read_lines("OUT"), std::vector<std::string>{"new contents"});
  EXPECT_EQ(fs::hard_link_count("OUT"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Units, HardLinkedOutput, ::testing::ValuesIn(cases), case_name);

// A line of max_line characters is read whole; one character more and the reader is told,
// with the line's first max_line characters, and the line after it is not taken as the next.
class LongLine : public kt::DirTest {};

TEST_F(LongLine, PastTheLongestIsToldToTheReader) {
  for (const std::size_t n : {fio::max_line, fio::max_line + 1}) {
    SCOPED_TRACE(n);
    { std::ofstream("IN") << "first\n" << std::string(n, 'x') << "\nlast\n"; }
    const int unit = 22;
    ASSERT_EQ(fio::open(unit, "IN", fio::Status::old), 0);
    std::string line;
    ASSERT_TRUE(fio::read(unit, line));
    EXPECT_FALSE(fio::line_too_long(unit));
    ASSERT_TRUE(fio::read(unit, line));
    EXPECT_EQ(fio::line_number(unit), 2);
    EXPECT_EQ(line, std::string(fio::max_line, 'x'));
    EXPECT_EQ(fio::line_too_long(unit), n > fio::max_line);
    fio::close(unit);
  }
}

}  // namespace
