/*
 * Lists the attribute names into one buffer and walks them, each ended by a zero byte; a failure
 * other than ERANGE counts as having none.
 */
#include "platform/posix/extended_attributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <string>

bool HasExtendedAttributes(int fd) {
  std::string names(4096, '\0');
  const ssize_t length = flistxattr(fd, names.data(), names.size());
  if (length < 0) return errno == ERANGE;  // too many to list is many
  names.resize(static_cast<std::size_t>(length));
  for (std::size_t at = 0, end; at < names.size(); at = end + 1) {
    end = names.find('\0', at);
    if (names.compare(at, end - at, "security.selinux") != 0) return true;
  }
  return false;
}
