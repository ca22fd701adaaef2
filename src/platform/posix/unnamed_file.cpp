#include "platform/posix/unnamed_file.h"

#include <cerrno>

// POSIX has no unnamed files: every temporary file is made with a name.

FileHandle OpenUnnamedFile(const std::string&, unsigned) {
  errno = EOPNOTSUPP;
  return FileHandle();
}

bool NameUnnamedFile(const FileHandle&, const std::string&) {
  errno = EOPNOTSUPP;
  return false;
}
