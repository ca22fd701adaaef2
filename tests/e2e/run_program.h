// Runs the built program in a folder, as the tests need it run.
#pragma once

#include <csignal>
#include <string>
#include <vector>

struct RunOptions {
  std::string program = VFOTABLES_PATH;
  std::vector<std::string> arguments;  // after the program's name
  bool close_stdin = false;
  bool close_stdout = false;
  bool close_stderr = false;
  long file_size_limit = -1;      // bytes; SIGXFSZ keeps its default action
  long address_space_limit = -1;  // bytes
  // As root: as the user nobody, from a copy of the built program that nobody can reach
  // wherever the build lies (another program runs where it is). As anyone else: as that
  // user, whose rights already count.
  bool unprivileged = false;
  int kill_after_microseconds = -1;  // then kill_signal (on Windows, Ctrl-C)
  int kill_signal = SIGTERM;
  // As root: in a mount namespace of its own with an empty /proc, as in a bare chroot. The
  // run exits 124 where the system does not allow that.
  bool without_proc = false;
  // As root: as PID 1 of a PID namespace of its own, as in a container, which a signal at its
  // default action does not end. The run exits 124 where the system does not allow that.
  bool as_pid_one = false;
};

struct RunResult {
  int exit_status;  // -1 when the program did not exit normally
  int signal;       // the signal that ended it, or 0 (SIGKILL: it outlived its signal by 10 s)
  std::string out;
  std::string err;
};

RunResult RunProgram(const std::string& folder, const RunOptions& options = {});

// A user and group id without rights on the scratch folders.
constexpr unsigned kNobody = 65534;
