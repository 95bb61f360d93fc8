// A file written for replacement reaches the disk before it takes the old file's place, and
// the rename is synced in its directory: a power loss cannot leave an empty file under the
// old name.
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "io/file_units.h"
#include "support/fixture.h"

namespace {

struct Sync {
  std::string path;   // what the descriptor names
  std::string final;  // the contents of "FINAL" at the time
};
std::vector<Sync> syncs;
bool recording = false;

}  // namespace

// Every fsync of this test program is recorded, then done.
extern "C" int fsync(int fd) {
  if (recording) {
    char buf[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), buf, sizeof buf - 1);
    syncs.push_back({n > 0 ? std::string(buf, std::size_t(n)) : "?", kt::read_file("FINAL")});
  }
  return int(syscall(SYS_fsync, fd));
}

namespace {

class ReplacementSync : public kt::DirTest {};

TEST_F(ReplacementSync, NewFileIsSyncedBeforeTheRenameAndTheDirectoryAfter) {
  kt::write_file("FINAL", "old\n");
  const std::string dir = std::filesystem::current_path().string();
  syncs.clear();
  recording = true;
  ASSERT_EQ(fio::open(9, "FINAL", fio::Status::replace_on_close), 0);
  fio::write(9, "new 1");
  fio::write(9, "new 2");
  EXPECT_EQ(fio::close(9), 0);
  recording = false;
  ASSERT_EQ(syncs.size(), 2u);
  // The whole new contents, synced while the old file still stands.
  EXPECT_EQ(syncs[0].path, dir + "/FINAL.new");
  EXPECT_EQ(syncs[0].final, "old\n");
  EXPECT_EQ(syncs[1].path, dir);
  EXPECT_EQ(syncs[1].final, "new 1\nnew 2\n");
  EXPECT_EQ(kt::read_file("FINAL"), "new 1\nnew 2\n");
}

// An abnormal end discards the new contents without syncing them.
TEST_F(ReplacementSync, AbnormalEndSyncsNothing) {
  kt::write_file("FINAL", "old\n");
  syncs.clear();
  recording = true;
  ASSERT_EQ(fio::open(9, "FINAL", fio::Status::replace_on_close), 0);
  fio::write(9, "new");
  fio::close_all(true);
  recording = false;
  EXPECT_TRUE(syncs.empty());
  EXPECT_EQ(kt::read_file("FINAL"), "old\n");
}

}  // namespace
