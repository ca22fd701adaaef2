#include "platform/failure.h"

#include <cerrno>

// Start of the loaded image, placed by the linker; the distance to it does not move
// when the loader randomises addresses.
extern "C" const char __executable_start;

namespace {

[[noreturn]] void Raise(const char* class_name, std::string message, const void* site) {
  const auto offset = reinterpret_cast<std::uintptr_t>(site) -
                      reinterpret_cast<std::uintptr_t>(&__executable_start);
  throw Failure{class_name, std::move(message), static_cast<std::uint32_t>(offset)};
}

}  // namespace

std::string InOutMessage(int system_error) {
  switch (system_error) {
    case ENOENT:
      return "File not found";
    case ENOTDIR:
    case ENAMETOOLONG:
      return "Invalid filename";
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return "File access denied";
    default:
      return "I/O error " + std::to_string(system_error);
  }
}

void RaiseInOutError(int system_error) {
  Raise("EInOutError", InOutMessage(system_error), __builtin_return_address(0));
}
void RaiseRangeError() { Raise("ERangeError", "Range check error", __builtin_return_address(0)); }
void RaiseZeroDivide() {
  Raise("EZeroDivide", "Floating point division by zero", __builtin_return_address(0));
}
void RaiseInvalidOp() {
  Raise("EInvalidOp", "Invalid floating point operation", __builtin_return_address(0));
}
void RaiseOverflow() { Raise("EOverflow", "Floating point overflow", __builtin_return_address(0)); }
