// Program entry: one run in the current directory, exit status 0 after a normal end and 1
// after an error stop.
#include <csignal>

#include "core/kelto.h"

int main() {
  // A file that outgrows the file-size limit of the process fails its write (EFBIG), which the
  // run reports as that of a full disk, instead of the program being killed without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  return kelto::run_program();
}
