// Removing a half-made temporary file when a signal ends the run.
#pragma once

#include <csignal>

// While armed, SIGINT, SIGTERM and SIGHUP unlink path before they end the process by the same
// signal, as they would have. Arming copies path; one file at a time.
void RemoveOnSignal(const char* path);
void KeepOnSignal();

// While one lives, SIGINT, SIGTERM and SIGHUP wait; they take effect when it ends.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};
