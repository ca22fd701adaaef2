#include "platform/posix/signal_cleanup.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

#include "platform/posix/system_signals.h"

#include "platform/startup.h"

namespace {

// Signals that end the process by default and come from outside the run: a terminal, a
// timer, another process, a resource limit. SIGPIPE and SIGXFSZ are not among them: the
// writing ignores both, so that they fail a write with a report instead.
constexpr int kFromOutside[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGALRM,
                                SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU};
// Signals that end the process by default because of a fault of the run itself.
constexpr int kFromFaults[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};

// kFromOutside with those of the system's own.
sigset_t OutsideSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal_number : kFromOutside) sigaddset(&set, signal_number);
  AddSystemSignals(set);
  return set;
}

struct Armed {
  char path[PATH_MAX];
  volatile std::sig_atomic_t armed;
};
Armed armed_files[kMostArmed];

extern "C" void RemoveAndRaise(int signal_number) {
  for (const Armed& file : armed_files) {
    if (file.armed) unlink(file.path);
  }
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
  // Every signal is held while the handler runs: letting this one through ends the process.
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  // Still here: PID 1, whose own signals at their default action are dropped. It ends as a
  // shell reports a process ended by that signal.
  _exit(128 + signal_number);
}

}  // namespace

// Only signals at their default action get the handler: one the caller ignored (a
// background job's SIGINT, nohup's SIGHUP) stays ignored, and one a runtime already handles
// (a sanitizer's report of a crash) keeps its handler.
void EndCleanlyOnSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  sigset_t handled = OutsideSignals();
  for (const int signal_number : kFromFaults) sigaddset(&handled, signal_number);
  struct sigaction action {};
  action.sa_handler = RemoveAndRaise;
  sigfillset(&action.sa_mask);  // one signal's removal and end, never cut short by another
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (sigismember(&handled, signal_number) != 1) continue;
    struct sigaction previous {};
    if (sigaction(signal_number, nullptr, &previous) != 0) continue;
    if (previous.sa_handler != SIG_DFL || (previous.sa_flags & SA_SIGINFO) != 0) continue;
    sigaction(signal_number, &action, nullptr);
  }
}

void RemoveOnSignal(const char* path) {
  EndCleanlyOnSignals();
  for (Armed& file : armed_files) {
    if (file.armed) continue;
    std::strncpy(file.path, path, sizeof file.path - 1);
    std::atomic_signal_fence(std::memory_order_release);  // a fault's handler sees it whole
    file.armed = 1;
    return;
  }
}

void KeepOnSignal(const char* path) {
  for (Armed& file : armed_files) {
    if (file.armed && std::strcmp(file.path, path) == 0) file.armed = 0;
  }
}

SignalsHeld::SignalsHeld() {
  const sigset_t held = OutsideSignals();
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
