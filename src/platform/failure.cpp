#include "platform/failure.h"

#include "platform/program_image.h"
#include "platform/system_error.h"

namespace {

[[noreturn]] void Raise(const char* class_name, std::string message, const void* return_address) {
  // The return address is the instruction after the call; one byte back lies inside the call
  // itself, so the address maps to the line that detected the fault.
  const std::uint32_t site = ImageOffset(return_address) - 1;
  throw Failure{class_name, std::move(message), site};
}

}  // namespace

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
Failure OutOfMemory() {
  return {"EOutOfMemory", "Out of memory", ImageOffset(__builtin_return_address(0)) - 1};
}
