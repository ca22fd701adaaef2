#include "platform/console.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

int WriteAll(int fd, std::string_view bytes) {
  // A reader that went away must end the writing, not the process.
  std::signal(SIGPIPE, SIG_IGN);
  while (!bytes.empty()) {
    const ssize_t wrote = write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return errno;
    if (wrote == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return 0;
}

}  // namespace

int WriteStandardOutput(std::string_view bytes) { return WriteAll(STDOUT_FILENO, bytes); }
void WriteStandardError(std::string_view bytes) { WriteAll(STDERR_FILENO, bytes); }

// A terminal outlives the programs run in it.
bool HasOwnConsole() { return false; }
void WaitForEnter() {}
