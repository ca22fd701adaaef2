// The signals a system has beyond POSIX's own list that end a process by default.
#pragma once

#include <csignal>

// Adds them to set: on Linux its own (SIGIO, SIGPWR, SIGSTKFLT) and the realtime signals;
// elsewhere none.
void AddSystemSignals(sigset_t& set);
