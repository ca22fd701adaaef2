// Runs the built program in a folder, as the tests need it run.
#pragma once

#include <string>
#include <vector>

struct RunOptions {
  std::string program = VFOTABLES_PATH;
  std::vector<std::string> arguments;  // after the program's name
  bool close_stdout = false;
  long file_size_limit = -1;      // bytes; SIGXFSZ keeps its default action
  long address_space_limit = -1;  // bytes
  // As root: as the user nobody, from a copy of the program that nobody can reach wherever the
  // build lies. As anyone else: as that user, whose rights already count.
  bool unprivileged = false;
  int kill_after_microseconds = -1;  // then SIGTERM
};

struct RunResult {
  int exit_status;  // -1 when the program did not exit normally
  int signal;       // the signal that ended it, or 0
  std::string out;
  std::string err;
};

RunResult RunProgram(const std::string& folder, const RunOptions& options = {});

// A user and group id without rights on the scratch folders.
constexpr unsigned kNobody = 65534;
