// The program as a user runs it, on the ball example cut to 3 steps, with something else than
// a plain file of its own in the place of a file it reads or writes. A FIFO, a directory or a
// device: the run ends at once, with status 1 and a message naming the file and saying what
// stands there, never waiting on a FIFO. A hard link to a file elsewhere: the run writes a
// file of its own under that name, and the file elsewhere keeps its contents. A disk that
// fills while the report is written: status 1, the report named.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "io/format.h"
#include "support/fixture.h"

namespace {

namespace fs = std::filesystem;

class RunFiles : public kt::DirTest {
 protected:
  // DATA.txt: the ball example with maxStps 3 (record 1, value 12), a continued restart
  // (value 4 = 1) when `restart`.
  static void input(bool restart) {
    std::vector<std::string> l = kt::read_lines(std::string(KEL_SOURCE_DIR) +
                                                "/examples/ball/DATA.txt");
    const std::string rec1 = "REC1      0  1  0  0  0  1  250  1  0  1  0  1000";
    EXPECT_EQ(l.at(0).rfind(rec1, 0), 0u);
    l[0] = std::string("REC1      0  1  0  ") + (restart ? "1" : "0") +
           "  0  1  250  1  0  1  0  3" + l[0].substr(rec1.size());
    std::string text;
    for (const auto& s : l) text += s + "\n";
    kt::write_file("DATA.txt", text);
  }
  // Runs the program, ended after 20 s if it waits; returns its exit status (124 when ended).
  // A file-size limit (`kib` KiB, when positive) makes every file full at that size.
  static int run(int kib = 0) {
    // The shell's ulimit counts 512-byte blocks.
    const std::string limit = kib > 0 ? "ulimit -f " + std::to_string(2 * kib) + "; " : "";
    const int w = std::system(
        ("(" + limit + "timeout 20 " + std::string(KEL_EXE) + ") > screen.txt 2>&1").c_str());
    return WIFEXITED(w) ? WEXITSTATUS(w) : -1;
  }
  // The screen lines without their trailing blanks.
  static std::vector<std::string> screen() {
    std::vector<std::string> out;
    for (const auto& l : kt::read_lines("screen.txt")) out.push_back(fmt::trimr(l));
    return out;
  }
};

// True when `part` stands in `lines` as consecutive lines.
bool holds(const std::vector<std::string>& lines, const std::vector<std::string>& part) {
  for (std::size_t k = 0; k + part.size() <= lines.size(); ++k)
    if (std::equal(part.begin(), part.end(), lines.begin() + long(k))) return true;
  return false;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

enum class Kind { fifo, directory, zero };

struct SpecialCase {
  const char* file;
  Kind kind;
  bool restart;  // a continued restart from the FINAL of a first run
  std::vector<std::string> message;
};

void PrintTo(const SpecialCase& c, std::ostream* os) {
  *os << c.file
      << (c.kind == Kind::fifo        ? " FIFO"
          : c.kind == Kind::directory ? " dir"
                                      : " zero")
      << (c.restart ? " restart" : "");
}

const std::string fifo = "a FIFO (named pipe), not a regular file";
const std::string dir = "a directory, not a regular file";
const std::string zero = "a character device, not a regular file";

std::vector<std::string> input_message(const std::string& what) {
  return {"     File open error for file DATA.txt",
          "     The input data file, \"DATA.txt\", is " + what + "."};
}
std::vector<std::string> report_message(const std::string& what) {
  return {"     File open error for file PRINT.txt",
          "     The output data file, PRINT.txt  cannot be created.",
          "     It is " + what + ": remove it."};
}
std::vector<std::string> data_message(const std::string& name, const std::string& what) {
  return {"          File open error for file " + name,
          "          \"" + name + "\" is " + what + "."};
}
std::vector<std::string> restart_message(const std::string& what) {
  return {"     Cannot open file:   FINAL", "     \"FINAL\" is " + what + "."};
}
std::vector<std::string> temp_message(const std::string& what) {
  return {
      "     Cannot open file:   FINAL.new", "     \"FINAL.new\" is " + what + ".",
      "     It receives the new restart file until it replaces \"FINAL\" at the end of the run."};
}

const SpecialCase special_cases[] = {
    {"DATA.txt", Kind::fifo, false, input_message(fifo)},
    {"DATA.txt", Kind::directory, false, input_message(dir)},
    {"DATA.txt", Kind::zero, false, input_message(zero)},
    {"FINAL", Kind::fifo, true, restart_message(fifo)},
    {"FINAL", Kind::directory, true, restart_message(dir)},
    {"FINAL", Kind::zero, true, restart_message(zero)},
    {"PRINT.txt", Kind::fifo, false, report_message(fifo)},
    {"PRINT.txt", Kind::directory, false, report_message(dir)},
    {"SOL1", Kind::fifo, false, data_message("SOL1", fifo)},
    {"SOL7", Kind::fifo, false, data_message("SOL7", fifo)},
    {"SOL7", Kind::directory, false, data_message("SOL7", dir)},
    {"SOL9", Kind::fifo, false, data_message("SOL9", fifo)},
    {"SOL9", Kind::directory, true, data_message("SOL9", dir)},
    {"FINAL.new", Kind::fifo, false, temp_message(fifo)},
    {"FINAL.new", Kind::directory, false, temp_message(dir)},
    {"FINAL.new", Kind::fifo, true, temp_message(fifo)},
    {"FINAL.new", Kind::directory, true, temp_message(dir)},
};

class SpecialFile : public RunFiles, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialFile, StopsAtOnceNamingTheFile) {
  const SpecialCase& c = GetParam();
  std::string final_before;
  if (c.restart) {
    input(false);
    ASSERT_EQ(run(), 0) << kt::read_file("screen.txt");
    if (std::string(c.file) != "FINAL") final_before = kt::read_file("FINAL");
    input(true);
  } else {
    input(false);
  }
  fs::remove(c.file);
  switch (c.kind) {
    case Kind::fifo:
      ASSERT_EQ(::mkfifo(c.file, 0644), 0);
      break;
    case Kind::directory:
      fs::create_directory(c.file);
      break;
    case Kind::zero:
      fs::create_symlink("/dev/zero", c.file);
      break;
  }
  EXPECT_EQ(run(), 1);
  const auto lines = screen();
  EXPECT_TRUE(holds(lines, c.message)) << joined(lines);
  // Nothing was computed, and a restart file the run started from is kept.
  EXPECT_EQ(joined(lines).find("Normal termination"), std::string::npos);
  if (!final_before.empty()) {
    EXPECT_EQ(kt::read_file("FINAL"), final_before);
  }
}

INSTANTIATE_TEST_SUITE_P(RunFiles, SpecialFile, ::testing::ValuesIn(special_cases),
                         [](const auto& info) {
                           std::string n;
                           std::stringstream s;
                           PrintTo(info.param, &s);
                           for (char ch : s.str()) n += std::isalnum((unsigned char)ch) ? ch : '_';
                           return n;
                         });

// Every file the run writes, hard-linked in turn to a file in another directory: the outputs
// are those of the run without links, and the other file is untouched.
TEST_F(RunFiles, HardLinkedOutputsLeaveTheOtherFileIntact) {
  for (const bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "continued restart" : "fresh start");
    input(false);
    ASSERT_EQ(run(), 0) << kt::read_file("screen.txt");
    input(restart);
    const std::string start = kt::read_file("FINAL");
    ASSERT_EQ(run(), 0) << kt::read_file("screen.txt");
    const std::vector<std::string> outputs = {"PRINT.txt", "SOL1", "SOL7", "SOL9", "FINAL"};
    std::vector<std::string> reference;
    for (const auto& f : outputs) reference.push_back(kt::read_file(f));
    for (const std::string linked : {"PRINT.txt", "SOL1", "SOL7", "SOL9", "FINAL.new", "FINAL"}) {
      SCOPED_TRACE(linked);
      kt::write_file("FINAL", start);
      fs::create_directories("elsewhere");
      kt::write_file("elsewhere/kept", "a file of another run\n");
      fs::remove(linked);
      fs::create_hard_link("elsewhere/kept", linked);
      if (linked == "FINAL") kt::write_file("FINAL", start);  // the run reads it on a restart
      ASSERT_EQ(run(), 0) << kt::read_file("screen.txt");
      // Compared whole, shown by name: the files are long.
      const std::string kept = linked == "FINAL" ? start : "a file of another run\n";
      EXPECT_TRUE(kt::read_file("elsewhere/kept") == kept) << "the other file was written into";
      for (std::size_t k = 0; k < outputs.size(); ++k)
        EXPECT_TRUE(kt::read_file(outputs[k]) == reference[k]) << outputs[k] << " differs";
      EXPECT_FALSE(fs::exists("FINAL.new"));
    }
  }
}

// The report (77,408 bytes; its termination line starts at byte 75,952, the other files are
// below 6 KB) on a disk full at 60 KiB (in the middle of the run), at 74 KiB (just before the
// termination lines) and at 75 KiB (in the statistics after them, lost only at the close): the
// run ends with status 1 and the report named on the screen; a report cut before its
// termination lines never has the screen say that the run ended normally.
TEST_F(RunFiles, FullDiskDuringTheReportStopsNamingIt) {
  input(false);
  ASSERT_EQ(run(), 0) << kt::read_file("screen.txt");
  ASSERT_EQ(fs::file_size("PRINT.txt"), 77408u);
  for (const int kib : {60, 74, 75}) {
    SCOPED_TRACE(std::to_string(kib) + " KiB");
    EXPECT_EQ(run(kib), 1);
    const auto lines = screen();
    EXPECT_TRUE(holds(lines, {"     Execution terminating due to a failed write to file PRINT.txt",
                              "     I/O status =     27"}))  // EFBIG
        << joined(lines);
    EXPECT_EQ(joined(lines).find("Normal termination") == std::string::npos, kib < 75)
        << joined(lines);
    EXPECT_EQ(fs::file_size("PRINT.txt"), std::uintmax_t(kib) * 1024);
  }
}

// A file of no line ends in the place of DATA.txt (from its first line) or of FINAL (after its
// line 1): 64 MiB of zero bytes, as a sparse file or an image of a disk holds. The run stops
// at once with status 1, naming the file and the line, and leaves FINAL as it was.
TEST_F(RunFiles, LineWithoutAnEndStopsNamingFileAndLine) {
  const std::string zeros(64 << 20, '\0');
  input(false);
  const std::string data = kt::read_file("DATA.txt");
  kt::write_file("DATA.txt", zeros);
  EXPECT_EQ(run(), 1);
  auto lines = screen();
  EXPECT_TRUE(holds(lines, {"     Execution terminating in Kela1 due to an overlong line in the "
                            "input file \"DATA.txt\"",
                            "     Record: record 1",
                            "     Line 1 of \"DATA.txt\" goes on past 65536 characters without a "
                            "line end: no record is that long"}))
      << joined(lines);

  kt::write_file("DATA.txt", data);
  ASSERT_EQ(run(), 0) << kt::read_file("screen.txt");
  input(true);
  const std::string first = kt::read_lines("FINAL").at(0);
  kt::write_file("FINAL", first + "\n" + zeros);
  EXPECT_EQ(run(), 1);
  lines = screen();
  EXPECT_TRUE(holds(lines, {"     Execution terminating due to an unreadable restart file "
                            "\"FINAL\":",
                            "     line 2 goes on past 65536 characters without a line end: no "
                            "line of a restart file is that long"}))
      << joined(lines);
  EXPECT_EQ(fs::file_size("FINAL"), first.size() + 1 + zeros.size());
}

}  // namespace
