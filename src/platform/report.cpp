#include "platform/report.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>

std::string ModuleName() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "vfotables";
  const std::string full(path, static_cast<std::size_t>(length));
  return full.substr(full.find_last_of('/') + 1);
}

std::string ReportText(const Failure& failure, const std::string& module_name) {
  char address[16];
  std::snprintf(address, sizeof address, "%08X", static_cast<unsigned>(failure.address));
  std::string text = "Exception " + failure.class_name + " in module " + module_name + " at " +
                     address + ".\n" + failure.message;
  if (!failure.message.empty() && failure.message.back() != '.') text += '.';
  return text;
}

void WriteReport(const Failure& failure) {
  std::signal(SIGPIPE, SIG_IGN);
  const std::string text = ReportText(failure, ModuleName());
  if (write(STDOUT_FILENO, text.data(), text.size()) < 0) {
    // Nothing can be told when the console itself is gone.
  }
  if (write(STDOUT_FILENO, "\r\n", 2) < 0) {
  }
}
