// Removing a half-made temporary file when a signal ends the run.
#pragma once

#include <csignal>

// While armed, every signal whose default action ends the process (but SIGPIPE and SIGXFSZ,
// which the writing ignores) unlinks path before it ends the process by the same signal, as
// it would have. Arming copies path; one file at a time.
void RemoveOnSignal(const char* path);
void KeepOnSignal();

// While one lives, those of them that come from outside the run (not its own faults) wait;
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
