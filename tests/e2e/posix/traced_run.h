// Runs the built program under the test's eye, stopped at every system call it makes.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

struct SystemCall {
  long number;
  unsigned long long arguments[6];
  long long result;  // once it returned
};

// Runs the program in folder, its standard output and error on /dev/null. before_start sees
// it stopped before it starts; on_call sees each system call as it is made (returned false)
// and as it returns (returned true), and may signal it. Returns the wait status, or -1 where
// the system does not let a test trace a program (or on a processor the test does not know).
int RunTraced(const std::string& folder, const std::function<void(pid_t)>& before_start,
              const std::function<void(pid_t, const SystemCall&, bool returned)>& on_call);
