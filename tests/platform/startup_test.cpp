#include "platform/startup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In a child process: closes the descriptors in closed (a bit per descriptor 0, 1, 2), opens
// the standard streams, and tells what it found: 0 when each of 0, 1 and 2 is open, each
// closed one now on /dev/null, and the next file opened got none of them.
int ChildFinds(unsigned closed) {
  const pid_t child = fork();
  if (child == 0) {
    for (int fd = 0; fd <= 2; ++fd) {
      if ((closed >> fd) & 1U) close(fd);
    }
    OpenStandardStreams();
    struct stat null_device {};
    stat("/dev/null", &null_device);
    int found = 0;
    for (int fd = 0; fd <= 2; ++fd) {
      struct stat status {};
      if (fstat(fd, &status) != 0) {
        found |= 1 << fd;
      } else if (((closed >> fd) & 1U) && status.st_rdev != null_device.st_rdev) {
        found |= 8 << fd;
      }
    }
    if (open("/dev/null", O_RDONLY) <= STDERR_FILENO) found |= 64;
    _exit(found);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StartupTest, ClosedStandardStreamsOpenOnDevNull) {
  const struct {
    unsigned closed;
    const char* why;
  } cases[] = {
      {0, "none closed: nothing changes"},
      {1, "standard input"},
      {2, "standard output: a table opened next would receive the report"},
      {4, "standard error: a table opened next would receive the diagnostics"},
      {6, "output and error"},
      {5, "input and error, output open between them"},
      {7, "all three"},
  };
  for (const auto& c : cases) EXPECT_EQ(ChildFinds(c.closed), 0) << c.why;
}

}  // namespace
