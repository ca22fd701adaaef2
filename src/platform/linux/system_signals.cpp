/*
 * Adds Linux's own signals and the real-time range to the caller's set, keeping its members.
 */
#include "platform/posix/system_signals.h"

#include <initializer_list>

void AddSystemSignals(sigset_t& set) {
  for (const int signal_number : {SIGIO, SIGPWR, SIGSTKFLT}) sigaddset(&set, signal_number);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    sigaddset(&set, signal_number);
  }
}
