#include "platform/posix/signal_cleanup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "scratch_folder.h"

namespace {

// In a child process: arms (or arms and disarms) the removal of file, then raises signal.
// Returns how the child ended.
int EndBySignal(const std::string& file, int signal_number, bool disarm) {
  const pid_t child = fork();
  if (child == 0) {
    RemoveOnSignal(file.c_str());
    if (disarm) KeepOnSignal();
    std::raise(signal_number);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

TEST(SignalCleanupTest, RemovesTheArmedFileAndEndsByTheSameSignal) {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    ScratchFolder folder;
    folder.Write(".min.inc.1", "half");
    EXPECT_EQ(EndBySignal(folder.PathOf(".min.inc.1"), signal_number, false), signal_number);
    EXPECT_FALSE(folder.Exists(".min.inc.1")) << strsignal(signal_number);
  }
}

TEST(SignalCleanupTest, KeepsAFileNoLongerArmed) {
  ScratchFolder folder;
  folder.Write("min.inc", "renamed into place");
  EXPECT_EQ(EndBySignal(folder.PathOf("min.inc"), SIGTERM, true), SIGTERM);
  EXPECT_TRUE(folder.Exists("min.inc"));
}

}  // namespace
