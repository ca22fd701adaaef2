#include "platform/posix/unnamed_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

FileHandle OpenUnnamedFile(const std::string& folder, unsigned mode) {
  // The file gets its name through /proc, which a chroot may lack.
  if (access("/proc/self/fd", X_OK) != 0) {
    errno = EOPNOTSUPP;
    return FileHandle();
  }
  return FileHandle(open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
}

bool NameUnnamedFile(const FileHandle& file, const std::string& path) {
  const std::string descriptor = "/proc/self/fd/" + std::to_string(file.get());
  return linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}
