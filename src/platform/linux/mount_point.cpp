#include "platform/posix/mount_point.h"

#include <fcntl.h>
#include <sys/stat.h>

// A bind mount of a file of the same file system has the device of its folder: only the
// system's own mark tells it (Linux 5.8 and later).
bool IsMountPoint(int fd) {
  struct statx status {};
  if (statx(fd, "", AT_EMPTY_PATH, 0, &status) != 0) return false;
  return (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
         (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}
