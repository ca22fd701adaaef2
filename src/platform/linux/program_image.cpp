#include "platform/program_image.h"

#include <unistd.h>

// Start of the loaded image, placed by the linker; the distance to it does not move
// when the loader randomises addresses.
extern "C" const char __executable_start;

std::string ProgramFileName() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "vfotables";
  std::string full(path, static_cast<std::size_t>(length));
  // A program file replaced or removed while it runs is still the one that runs.
  const std::string deleted = " (deleted)";
  if (full.size() > deleted.size() && full.compare(full.size() - deleted.size(), deleted.size(), deleted) == 0) {
    full.resize(full.size() - deleted.size());
  }
  return full.substr(full.find_last_of('/') + 1);
}

std::uint32_t ImageOffset(const void* code_address) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(code_address) -
                                    reinterpret_cast<std::uintptr_t>(&__executable_start));
}
