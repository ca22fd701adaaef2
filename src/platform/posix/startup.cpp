#include "platform/startup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

void OpenStandardStreams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptors are taken first, so each opens as fd. Where a bare chroot
    // has no /dev/null, the root folder: reading and writing it fail, and it always exists.
    if (open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) < 0) {
      open("/", O_RDONLY | O_DIRECTORY);
    }
  }
}

bool StartedWithOthersRights() { return getuid() != geteuid() || getgid() != getegid(); }
