// A file on a disk that fills after the file was created: the descriptor of the open file is
// turned into one of /dev/full, so that every later write of its buffered lines fails with
// ENOSPC, while every other file of the run is written as usual.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kt {

// False when `path` is not open in this process or /dev/full cannot be opened.
inline bool fill_disk_of(const std::string& path) {
  std::error_code ec;
  const auto target = std::filesystem::canonical(path, ec);
  if (ec) return false;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    if (std::filesystem::read_symlink(e.path(), ec) != target || ec) continue;
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0) return false;
    const bool done = ::dup2(full, std::stoi(e.path().filename().string())) >= 0;
    ::close(full);
    return done;
  }
  return false;
}

}  // namespace kt
