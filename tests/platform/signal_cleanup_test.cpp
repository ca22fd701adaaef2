#include "platform/posix/signal_cleanup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace {

struct Ending {
  int signal;       // the signal that ended the child, or 0
  int exit_status;  // 3: the signal had a handler before the program's, such as a sanitizer's
};

// In a child process: ignores signal_number if asked, arms (or arms and disarms) the removal
// of file, then raises signal_number. Returns how the child ended.
Ending EndBySignal(const std::string& file, int signal_number, bool disarm, bool ignored) {
  const pid_t child = fork();
  if (child == 0) {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    struct sigaction previous {};
    sigaction(signal_number, nullptr, &previous);
    if (previous.sa_handler != SIG_DFL) _exit(3);
    if (ignored) std::signal(signal_number, SIG_IGN);
    RemoveOnSignal(file.c_str());
    if (disarm) KeepOnSignal(file.c_str());
    std::raise(signal_number);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return {WTERMSIG(status), -1};
  return {0, WEXITSTATUS(status)};
}

// Every signal whose default action ends the process, from outside the run or from its own
// faults; SIGPIPE and SIGXFSZ are ignored while the tables are written. Linux's own signals
// only where the build takes what only Linux has; of the realtime signals, the first few:
// qemu-user keeps the highest for itself and cannot deliver them.
TEST(SignalCleanupTest, EverySignalThatEndsTheRunRemovesTheArmedFileFirst) {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2,
                              SIGPROF, SIGVTALRM, SIGXCPU, SIGSYS, SIGTRAP, SIGABRT, SIGILL,
                              SIGBUS,  SIGFPE,  SIGSEGV};
  if (VFO_LINUX_FEATURES) {
    signals.insert(signals.end(),
                   {SIGIO, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMIN + 1, SIGRTMIN + 2});
  }
  for (const int signal_number : signals) {
    ScratchFolder folder;
    folder.Write(".min.inc.1", "half");
    const Ending ending = EndBySignal(folder.PathOf(".min.inc.1"), signal_number, false, false);
    // A sanitizer's own handler of a crash takes precedence, and keeps its report.
    if (ending.exit_status == 3) continue;
    EXPECT_EQ(ending.signal, signal_number) << strsignal(signal_number);
    EXPECT_FALSE(folder.Exists(".min.inc.1")) << strsignal(signal_number);
  }
}

TEST(SignalCleanupTest, ASignalTheCallerIgnoredStaysIgnored) {
  for (const int signal_number : {SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGTERM}) {
    ScratchFolder folder;
    folder.Write(".min.inc.1", "half");
    const Ending ending = EndBySignal(folder.PathOf(".min.inc.1"), signal_number, false, true);
    EXPECT_EQ(ending.signal, 0) << strsignal(signal_number);
    EXPECT_TRUE(folder.Exists(".min.inc.1")) << strsignal(signal_number);
  }
}

// The three tables' temporary files may have names at once: each armed one goes, the one
// kept (renamed into place by now) stays.
TEST(SignalCleanupTest, RemovesEveryArmedFileAndOnlyThose) {
  ScratchFolder folder;
  for (const char* name : {".min.inc.1", ".mid.inc.1", "max.inc"}) folder.Write(name, "half");
  const pid_t child = fork();
  if (child == 0) {
    for (const char* name : {".min.inc.1", "max.inc", ".mid.inc.1"}) {
      RemoveOnSignal(folder.PathOf(name).c_str());
    }
    KeepOnSignal(folder.PathOf("max.inc").c_str());
    std::raise(SIGTERM);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"max.inc"});
}

TEST(SignalCleanupTest, KeepsAFileNoLongerArmed) {
  ScratchFolder folder;
  folder.Write("min.inc", "renamed into place");
  EXPECT_EQ(EndBySignal(folder.PathOf("min.inc"), SIGQUIT, true, false).signal, SIGQUIT);
  EXPECT_TRUE(folder.Exists("min.inc"));
}

}  // namespace
