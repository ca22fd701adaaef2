#include "platform/posix/space_reservation.h"

#include <fcntl.h>

#include <cerrno>

int ReserveSpace(int fd, std::size_t size) {
  if (size == 0) return 0;
  // The length stays: a failure after this leaves the file as it was.
  if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return 0;
  return errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL ? 0 : errno;
}
