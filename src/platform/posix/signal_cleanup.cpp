#include "platform/posix/signal_cleanup.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

#include "platform/posix/system_signals.h"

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

char armed_path[PATH_MAX];
volatile std::sig_atomic_t armed = 0;

extern "C" void RemoveAndRaise(int signal_number) {
  if (armed) {
    std::atomic_signal_fence(std::memory_order_acquire);  // the path armed with the flag
    unlink(armed_path);
  }
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);  // delivered as the handler returns, with every signal held now
}

// Only signals at their default action get the handler: one the caller ignored (a
// background job's SIGINT, nohup's SIGHUP) stays ignored, and one a runtime already handles
// (a sanitizer's report of a crash) keeps its handler.
void InstallOnce() {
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

}  // namespace

void RemoveOnSignal(const char* path) {
  InstallOnce();
  armed = 0;  // the handler must never see a half-copied path
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::strncpy(armed_path, path, sizeof armed_path - 1);
  std::atomic_signal_fence(std::memory_order_release);
  armed = 1;
}

void KeepOnSignal() { armed = 0; }

SignalsHeld::SignalsHeld() {
  const sigset_t held = OutsideSignals();
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
