// Runs the built program in a folder, as the tests need it run.
#pragma once

#include <string>

struct RunOptions {
  std::string program = VFOTABLES_PATH;
  bool close_stdout = false;
  long file_size_limit = -1;  // bytes; SIGXFSZ is ignored so writes fail with EFBIG
  bool as_nobody = false;     // drop root's rights, so permission bits count
};

struct RunResult {
  int exit_status;  // -1 when the program did not exit normally
  std::string out;
  std::string err;
};

RunResult RunProgram(const std::string& folder, const RunOptions& options = {});

// A user and group id without rights on the scratch folders.
constexpr unsigned kNobody = 65534;
