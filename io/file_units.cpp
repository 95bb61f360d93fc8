// File units: a small table of open files keyed by unit number, with a safe replacement
// mode for the restart file.
#include "io/file_units.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>

#include "io/format.h"

namespace fio {
namespace {

struct Unit {
  std::FILE* fp = nullptr;
  std::string name;
  std::string tmpname;  // non-empty while the contents go to a temporary file
  bool reading = false;
  bool rewound = false;
  bool cut = false;  // the last line read went on past max_line characters
  int line = 0;
  int error = 0;  // first I/O failure of the unit's writes (operating-system error number)
};

std::map<int, Unit>& table() {
  static std::map<int, Unit> units;
  return units;
}

// The last lines written to each file unit since the last screen line, in a ring.
constexpr int kRecent = 64;
struct Recent {
  std::string lines[kRecent];
  int count = 0;  // lines held (at most kRecent)
  int next = 0;   // slot of the next line
};

std::map<int, Recent>& recent() {
  static std::map<int, Recent> rings;
  return rings;
}

void remember(int unit, const std::string& line) {
  Recent& r = recent()[unit];
  r.lines[r.next] = line;
  r.next = (r.next + 1) % kRecent;
  if (r.count < kRecent) ++r.count;
}

// Opens `name` on a descriptor for reading or, creating it, for writing; returns it, or -1 with
// errno set. The open never waits (a FIFO whose other end nobody opens would hold the run before
// its first line) and keeps a regular file only: a directory fails with EISDIR, any other kind
// of file (FIFO, device, socket) with ENXIO. A file for writing is never reached through a
// symbolic link (ELOOP, the link left as it is), and is truncated only once it is known to be
// a regular file. Nor is it ever one whose contents another name shares (a hard link, perhaps
// from outside the run directory): the name is given a new file of its own, so that the other
// name keeps its contents, as it keeps them when the restart file is renamed over.
int open_regular(const std::string& name, bool write) {
  const int flags = (write ? O_WRONLY | O_CREAT | O_NOFOLLOW : O_RDONLY) | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(name.c_str(), flags, 0666);
  if (fd < 0) return -1;
  struct stat st;
  int err = 0;
  if (::fstat(fd, &st) != 0)
    err = errno;
  else if (S_ISDIR(st.st_mode))
    err = EISDIR;
  else if (!S_ISREG(st.st_mode))
    err = ENXIO;
  if (err == 0 && write && st.st_nlink > 1) {
    ::close(fd);
    fd = ::unlink(name.c_str()) == 0 ? ::open(name.c_str(), flags | O_EXCL, 0666) : -1;
    if (fd < 0) return -1;
  } else if (err == 0 && write && ::ftruncate(fd, 0) != 0) {
    err = errno;
  }
  const int fl = err == 0 ? ::fcntl(fd, F_GETFL) : 0;
  if (err == 0 && (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0)) err = errno;
  if (err != 0) {
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

// The file of open_regular as a stream; nullptr with errno set on failure.
std::FILE* open_stream(const std::string& name, bool write) {
  errno = 0;
  const int fd = open_regular(name, write);
  if (fd < 0) return nullptr;
  std::FILE* fp = ::fdopen(fd, write ? "w" : "r");
  if (!fp) {
    const int err = errno;
    ::close(fd);
    errno = err;
  }
  return fp;
}

std::FILE* create(const std::string& name) { return open_stream(name, true); }

int open_temp(Unit& u) {
  u.tmpname = temp_name(u.name);
  u.fp = create(u.tmpname);
  if (!u.fp) {
    u.tmpname.clear();
    return errno ? errno : 1;
  }
  u.reading = false;
  return 0;
}

// Syncs the directory that holds name, so that a rename into it outlives a power loss (the
// renamed file is in place whatever the outcome: nothing to report).
void sync_directory(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::string dir = slash == std::string::npos ? "."
                          : slash == 0               ? "/"
                                                     : name.substr(0, slash);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Closes the file; a file written for replacement takes the place of the old one unless the
// end is abnormal or a write failed. The replacement reaches the disk before the rename, and
// the rename before the close returns: a power loss leaves the old file or the whole new
// one, never an empty or partial one under the old name. Returns the unit's first I/O
// failure, 0 when none.
int finish(Unit& u, bool abnormal) {
  const bool replace = !u.tmpname.empty() && !abnormal;
  errno = 0;
  if (u.fp && replace && u.error == 0 && (std::fflush(u.fp) != 0 || ::fsync(fileno(u.fp)) != 0))
    u.error = errno ? errno : 1;
  errno = 0;
  if (u.fp && std::fclose(u.fp) != 0 && u.error == 0) u.error = errno ? errno : 1;
  u.fp = nullptr;
  if (!u.tmpname.empty()) {
    errno = 0;
    if (abnormal || u.error != 0)
      std::remove(u.tmpname.c_str());
    else if (std::rename(u.tmpname.c_str(), u.name.c_str()) != 0)
      u.error = errno ? errno : 1;
    else
      sync_directory(u.name);
  }
  return u.error;
}

}  // namespace

int open(int unit, const std::string& name, Status status) {
  auto& units = table();
  if (auto it = units.find(unit); it != units.end()) {
    finish(it->second, false);
    units.erase(it);
  }
  Unit u;
  u.name = name;
  int ios = 0;
  errno = 0;
  switch (status) {
    case Status::old:
      u.fp = open_stream(name, false);
      u.reading = true;
      if (!u.fp) ios = errno ? errno : 1;
      break;
    case Status::replace:
      u.fp = create(name);
      if (!u.fp) ios = errno ? errno : 1;
      break;
    case Status::replace_on_close:
      ios = open_temp(u);
      break;
  }
  if (ios == 0) units[unit] = u;
  return ios;
}

std::string temp_name(const std::string& name) { return name + ".new"; }

std::string not_regular(const std::string& name, int ios) {
  if (ios == EISDIR) return "is a directory, not a regular file";
  if (ios != ENXIO) return "";
  struct stat st;
  const char* kind = "a special file";
  if (::stat(name.c_str(), &st) == 0) {
    if (S_ISFIFO(st.st_mode))
      kind = "a FIFO (named pipe)";
    else if (S_ISCHR(st.st_mode))
      kind = "a character device";
    else if (S_ISBLK(st.st_mode))
      kind = "a block device";
    else if (S_ISSOCK(st.st_mode))
      kind = "a socket";
  }
  return std::string("is ") + kind + ", not a regular file";
}

bool is_link(const std::string& name) {
  struct stat st;
  return ::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool is_open(int unit) { return table().count(unit) > 0; }

const std::string& name_of(int unit) {
  static const std::string none;
  auto it = table().find(unit);
  return it == table().end() ? none : it->second.name;
}

namespace {

NonfiniteHandler nonfinite_handler = nullptr;
long long nonfinite_seen = 0;  // fields of no finite number up to the last line written

// A line formatted with a field of no finite number goes to the handler once written.
void check_nonfinite(int unit, const std::string& line) {
  const long long n = fmt::nonfinite_fields();
  if (n == nonfinite_seen) return;
  nonfinite_seen = n;
  if (nonfinite_handler) nonfinite_handler(unit, line);
}

void write_line(int unit, const std::string& line);

}  // namespace

void set_nonfinite_handler(NonfiniteHandler handler) {
  nonfinite_handler = handler;
  nonfinite_seen = fmt::nonfinite_fields();
}

void write(int unit, const std::string& line) {
  write_line(unit, line);
  check_nonfinite(unit, line);
}

namespace {

void write_line(int unit, const std::string& line) {
  if (unit == screen) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    for (auto& [u, r] : recent()) r.count = 0;
    return;
  }
  auto it = table().find(unit);
  if (it == table().end()) return;
  Unit& u = it->second;
  if (u.error != 0) return;
  if (u.reading) {
    // Writing after a rewind replaces the contents; keep the old file until the close.
    if (u.fp) std::fclose(u.fp);
    u.fp = nullptr;
    u.reading = false;
    if (const int ios = open_temp(u); ios != 0) {
      u.error = ios;
      return;
    }
  }
  if (!u.fp) return;
  if (std::fwrite(line.data(), 1, line.size(), u.fp) != line.size() ||
      std::fputc('\n', u.fp) == EOF)
    u.error = errno ? errno : 1;
  remember(unit, line);
}

}  // namespace

std::vector<std::string> lines_since_screen(int unit) {
  std::vector<std::string> out;
  auto it = recent().find(unit);
  if (it == recent().end()) return out;
  const Recent& r = it->second;
  for (int k = 0; k < r.count; ++k)
    out.push_back(r.lines[(r.next - r.count + k + kRecent) % kRecent]);
  return out;
}

bool read(int unit, std::string& line) {
  line.clear();
  auto it = table().find(unit);
  if (it == table().end() || !it->second.reading) return false;
  Unit& u = it->second;
  int c;
  bool any = false;
  u.cut = false;
  while ((c = std::fgetc(u.fp)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (line.size() == max_line) {
      u.cut = true;
      break;
    }
    line.push_back(char(c));
  }
  if (!any) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  ++u.line;
  return true;
}

bool line_too_long(int unit) {
  auto it = table().find(unit);
  return it != table().end() && it->second.cut;
}

int line_number(int unit) {
  auto it = table().find(unit);
  return it == table().end() ? 0 : it->second.line;
}

void rewind(int unit) {
  auto it = table().find(unit);
  if (it == table().end()) return;
  Unit& u = it->second;
  if (u.reading) {
    std::rewind(u.fp);
    u.line = 0;
    u.rewound = true;
  } else if (u.tmpname.empty()) {
    std::fflush(u.fp);
    std::rewind(u.fp);
  } else {
    // A file being replaced starts its contents anew.
    if (u.fp) std::fclose(u.fp);
    u.fp = create(u.tmpname);
    if (!u.fp && u.error == 0) u.error = errno ? errno : 1;
  }
}

int close(int unit) {
  auto it = table().find(unit);
  if (it == table().end()) return 0;
  const int ios = finish(it->second, false);
  table().erase(it);
  return ios;
}

void close_all(bool abnormal) {
  std::fflush(stdout);
  for (auto& [unit, u] : table()) finish(u, abnormal);
  table().clear();
  recent().clear();
}

void flush_all() {
  std::fflush(stdout);
  for (auto& [unit, u] : table())
    if (u.fp) std::fflush(u.fp);
}

int flush(int unit) {
  auto it = table().find(unit);
  if (it == table().end()) return 0;
  Unit& u = it->second;
  errno = 0;
  if (u.fp && !u.reading && std::fflush(u.fp) != 0 && u.error == 0) u.error = errno ? errno : 1;
  return u.error;
}

}  // namespace fio
