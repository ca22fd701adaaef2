#include "platform/posix/system_signals.h"

// POSIX names no signal beyond those signal_cleanup.cpp lists for every system.
void AddSystemSignals(sigset_t&) {}
