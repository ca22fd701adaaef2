#include "platform/posix/unmapped_user.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/posix/file_handle.h"

namespace {

// The whole of a small file of /proc, or "" where it cannot be read. Read with the system's
// calls: a file stream would bring the C++ library's locales into a program that needs them
// nowhere else, and with them a larger peak of memory on every run.
std::string ProcFile(const char* name) {
  const FileHandle file(open(name, O_RDONLY | O_CLOEXEC));
  std::string text;
  if (!file.is_open()) return text;
  char block[512];
  for (ssize_t got; (got = read(file.get(), block, sizeof block)) > 0;) {
    text.append(block, static_cast<std::size_t>(got));
  }
  return text;
}

// The next decimal number of text from at, passing over what is not a digit; false at the end.
bool NextNumber(const std::string& text, std::size_t& at, unsigned long& number) {
  at = text.find_first_of("0123456789", at);
  if (at == std::string::npos) return false;
  number = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    number = number * 10 + static_cast<unsigned long>(text[at] - '0');
  }
  return true;
}

}  // namespace

// Read only when a link in a shared folder is judged, not on an ordinary run.
bool IsUnmappedUser(uid_t user) {
  const std::string overflow_text = ProcFile("/proc/sys/kernel/overflowuid");
  std::size_t at = 0;
  unsigned long overflow = 65534;
  if (!NextNumber(overflow_text, at, overflow)) overflow = 65534;
  if (user != static_cast<uid_t>(overflow)) return false;
  // The overflow user is a user of its own only where the namespace maps it (the first, whole
  // mapping does); without /proc nothing says so, and it counts as nobody.
  const std::string map = ProcFile("/proc/self/uid_map");
  at = 0;
  for (unsigned long inside = 0, outside = 0, count = 0;
       NextNumber(map, at, inside) && NextNumber(map, at, outside) && NextNumber(map, at, count);) {
    if (user >= inside && user - inside < count) return false;
  }
  return true;
}
