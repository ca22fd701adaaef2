#include "platform/failure.h"

#include "platform/program_image.h"
#include "platform/system_error.h"

namespace {

// The return address is the instruction after the call; one byte back lies inside the call
// itself, so the address maps to the line that detected the fault.
std::uint32_t SiteOf(const void* return_address) { return ImageOffset(return_address) - 1; }

[[noreturn]] void Raise(const char* class_name, std::string message, const void* return_address) {
  throw Failure{class_name, std::move(message), SiteOf(return_address), {}, 0};
}

}  // namespace

void RaiseInOutError(int system_error, const std::string& file_name) {
  throw Failure{"EInOutError", InOutMessage(system_error), SiteOf(__builtin_return_address(0)),
                file_name, system_error};
}
void RaiseRangeError() { Raise("ERangeError", "Range check error", __builtin_return_address(0)); }
void RaiseZeroDivide() {
  Raise("EZeroDivide", "Floating point division by zero", __builtin_return_address(0));
}
void RaiseInvalidOp() {
  Raise("EInvalidOp", "Invalid floating point operation", __builtin_return_address(0));
}
void RaiseOverflow() { Raise("EOverflow", "Floating point overflow", __builtin_return_address(0)); }
Failure OutOfMemory() {
  return {"EOutOfMemory", "Out of memory", SiteOf(__builtin_return_address(0)), {}, 0};
}
