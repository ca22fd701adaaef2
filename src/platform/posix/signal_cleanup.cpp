#include "platform/posix/signal_cleanup.h"

#include <limits.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

char armed_path[PATH_MAX];
volatile std::sig_atomic_t armed = 0;

extern "C" void RemoveAndRaise(int signal_number) {
  if (armed) unlink(armed_path);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// Signals the caller ignored (a background job's SIGINT, nohup's SIGHUP) stay ignored.
void InstallOnce() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int signal_number : kSignals) {
    struct sigaction previous {};
    sigaction(signal_number, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveAndRaise;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace

void RemoveOnSignal(const char* path) {
  InstallOnce();
  armed = 0;  // the handler must never see a half-copied path
  std::strncpy(armed_path, path, sizeof armed_path - 1);
  armed = 1;
}

void KeepOnSignal() { armed = 0; }

SignalsHeld::SignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal_number : kSignals) sigaddset(&held, signal_number);
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
