// Removing half-made temporary files when a signal ends the run.
#pragma once

#include <csignal>

// EndCleanlyOnSignals (platform/startup.h) gives every signal whose default action ends the
// process (but SIGPIPE and SIGXFSZ, which the writing ignores) a handler that removes the
// armed files, then ends the process by the same signal, as it would have; as PID 1 of a
// container, which no signal of its own can end, it exits with 128 plus the signal's number.

// Arms and disarms the removal of path, which the caller made, while the signals are held
// (SignalsHeld), so that the handler never sees a path being changed nor removes a name that
// is not the run's. Arming copies path, and sets the handlers where that was not done yet; up
// to kMostArmed files at a time.
constexpr int kMostArmed = 8;
void RemoveOnSignal(const char* path);
void KeepOnSignal(const char* path);

// While one lives, the signals that come from outside the run (not its own faults) wait;
// they take effect when it ends.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};
