// The file-name record names files of the run directory only: a name with a directory part,
// an empty name, the name of the input or of the report, or a name given twice stops the run
// when the record is read, with the record, the value and the reason; so does a data file
// named as the restart file's temporary, and a symbolic link in the place of an output file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "input_support.h"
#include "state/devices.h"

namespace {

using Lines = std::vector<std::string>;

struct Names {
  const char* name;
  const char* files;   // the file-name record
  const char* reason;  // the message line after the record line; empty: the names are accepted
};

void PrintTo(const Names& c, std::ostream* os) { *os << c.name; }

// Names holding a slash are quoted, as every text with one.
const Names cases[] = {
    {"parent directory", "FILES '../escFIN' P1 P2 P3 P4 P5 P6 P7 P8 P9",
     "     Value number 1, \"../escFIN\", the name of the restart file: a file name must name a "
     "file of the run "
     "directory, without a directory part"},
    {"absolute path", "FILES FINAL '/tmp/S1' P2 P3 P4 P5 P6 P7 P8 P9",
     "     Value number 2, \"/tmp/S1\", the name of data file 1 (default SOL1): a file name must "
     "name a file of the "
     "run directory, without a directory part"},
    {"the directory itself", "FILES FINAL P1 P2 .. P4 P5 P6 P7 P8 P9",
     "     Value number 4, \"..\", the name of data file 3 (default SOL3): a file name must name a "
     "file of the run "
     "directory, without a directory part"},
    {"empty name", "FILES FINAL P1 P2 P3 P4 P5 P6 '' P8 P9",
     "     Value number 8, \"\", the name of data file 7 (default SOL7): a file name cannot be "
     "empty"},
    {"the input file", "FILES DATA.txt P1 P2 P3 P4 P5 P6 P7 P8 P9",
     "     Value number 1, \"DATA.txt\", the name of the restart file: that name is the run's "
     "input file"},
    {"the report", "FILES FINAL PRINT.txt P2 P3 P4 P5 P6 P7 P8 P9",
     "     Value number 2, \"PRINT.txt\", the name of data file 1 (default SOL1): that name is the "
     "run's report"},
    {"two files of one name", "FILES FINAL P1 P2 P3 P4 P5 P6 P7 P8 P1",
     "     Value number 10, \"P1\", the name of data file 9 (default SOL9): value number 2 names "
     "the same file"},
    // Names are cut at 10 characters: two that differ only after that are one file.
    {"one name after the cut", "FILES RESTART-RUN-1 RESTART-RUN-2 P2 P3 P4 P5 P6 P7 P8 P9",
     "     Value number 2, \"RESTART-RU\", the name of data file 1 (default SOL1): value number 1 "
     "names the same "
     "file"},
    // The restart file is written to NAME.new, which then replaces it: a data file of that
    // name would be lost at the end of the run.
    {"the restart file's temporary", "FILES R P1 P2 P3 R.new P5 P6 P7 P8 P9",
     "     Value number 5, \"R.new\", the name of data file 4 (default SOL4): that name is the "
     "temporary file of the restart file \"R\" (value number 1), which replaces it at the end"},
    {"the temporary of FINAL", "FILES FINAL P1 P2 P3 P4 P5 P6 P7 P8 FINAL.new",
     "     Value number 10, \"FINAL.new\", the name of data file 9 (default SOL9): that name is "
     "the temporary file of the restart file \"FINAL\" (value number 1), which replaces it at "
     "the end"},
    {"plain names", "FILES RESTART P1 'plot 2' P3 P4 P5 P6 P7 P8 P9", ""},
};

class FileNames : public kt::DirTest, public ::testing::WithParamInterface<Names> {};

TEST_P(FileNames, RefusedWhenRead) {
  const Names& c = GetParam();
  Lines l = kti::sample("ball");
  kti::set(l, "REC1", "REC1      0  0  0  0  1  0  5  1  0  1  0  10  1  5");
  kti::insert_after(l, "REC2", c.files);
  testing::internal::CaptureStdout();
  const int status = kti::run(l);
  const std::string screen = testing::internal::GetCapturedStdout();
  if (!*c.reason) {
    EXPECT_EQ(status, 0) << screen;
    EXPECT_EQ(devices.finname, "RESTART");
    EXPECT_EQ(devices.pltnames(2), "plot 2");
    return;
  }
  EXPECT_EQ(status, 1);
  const Lines p = kti::print();
  const Lines want = {
      "     Execution terminating in Kela1 due to an invalid value in the input file \"DATA.txt\"",
      "     Record: file-name record, label 'FILES'", c.reason};
  bool found = false;
  for (std::size_t k = 0; !found && k + want.size() <= p.size(); ++k)
    found = std::equal(want.begin(), want.end(), p.begin() + long(k));
  EXPECT_TRUE(found) << p.back();
  EXPECT_NE(screen.find(c.reason), std::string::npos) << screen;
  // Refused before any file of those names exists; the input is intact.
  EXPECT_FALSE(std::filesystem::exists("../escFIN"));
  EXPECT_EQ(kt::read_lines("DATA.txt"), Lines(l.begin(), l.end()));
}

INSTANTIATE_TEST_SUITE_P(Inputs, FileNames, ::testing::ValuesIn(cases), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.name; *p; ++p)
    n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

// An output file's place taken by a symbolic link to a file elsewhere: the run stops naming
// it before it writes there, the file linked to keeps its contents and the link stays a link
// (a followed FINAL.new link would also end the run with FINAL itself a link elsewhere).
struct Link {
  const char* name;
  const char* link;     // the output file whose place the link takes
  const char* message;  // the screen line naming it
};

void PrintTo(const Link& c, std::ostream* os) { *os << c.name; }

const Link links[] = {
    {"report", "PRINT.txt",
     "     It is a symbolic link, which the report is not written through: remove it."},
    {"data file", "SOL7", "     \"SOL7\", data file 7, is a symbolic link."},
    {"body file in use", "SOL1", "     \"SOL1\", data file 1, is a symbolic link."},
    {"restart temporary", "FINAL.new",
     "     \"FINAL.new\", the temporary file of the restart file \"FINAL\", is a symbolic "
     "link."},
};

class OutputLinks : public kt::DirTest, public ::testing::WithParamInterface<Link> {};
class FileNamesDir : public kt::DirTest {};

TEST_P(OutputLinks, StopNamingTheLink) {
  const Link& c = GetParam();
  namespace fs = std::filesystem;
  fs::create_directory("elsewhere");
  const Lines kept = {"a file of another directory"};
  {
    std::ofstream f("elsewhere/target");
    f << kept[0] << "\n";
  }
  fs::create_symlink(fs::absolute("elsewhere/target"), c.link);
  Lines l = kti::sample("ball");
  kti::set(l, "VARIATION", "VARIATION 0 0 0 0 0 0 1 1 0 0 0 0 0");  // one body file
  std::string screen;
  EXPECT_EQ(kti::run_program(l, screen), 1);
  EXPECT_NE(screen.find(std::string(c.message) + "\n"), std::string::npos) << screen;
  EXPECT_EQ(kt::read_lines("elsewhere/target"), kept);
  EXPECT_TRUE(fs::is_symlink(c.link));
  EXPECT_FALSE(fs::exists("FINAL"));
}

// A link in the place of a data file the run does not write is left alone, as the run leaves
// that file.
TEST_F(FileNamesDir, LinkOfAFileNotWrittenIsLeftAlone) {
  namespace fs = std::filesystem;
  fs::create_directory("elsewhere");
  { std::ofstream("elsewhere/target") << "kept\n"; }
  fs::create_symlink(fs::absolute("elsewhere/target"), "SOL4");  // no fourth body file
  std::string screen;
  EXPECT_EQ(kti::run_program(kti::sample("ball"), screen), 0) << screen;
  EXPECT_EQ(kt::read_lines("elsewhere/target"), Lines{"kept"});
  EXPECT_TRUE(fs::is_symlink("SOL4"));
}

INSTANTIATE_TEST_SUITE_P(Files, OutputLinks, ::testing::ValuesIn(links), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.name; *p; ++p) n += *p == ' ' ? '_' : *p;
  return n;
});

}  // namespace
