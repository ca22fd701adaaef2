#include "platform/failure.h"

#include "platform/program_image.h"
#include "platform/system_error.h"

namespace {

struct KindText {
  const char* class_name;
  const char* message;  // empty where the system's error gives it
};

// In the order of FailureKind.
constexpr KindText kKinds[] = {
    {"EInOutError", ""},
    {"ERangeError", "Range check error"},
    {"EZeroDivide", "Floating point division by zero"},
    {"EInvalidOp", "Invalid floating point operation"},
    {"EOverflow", "Floating point overflow"},
    {"EOutOfMemory", "Out of memory"},
};

const KindText& TextOf(FailureKind kind) { return kKinds[static_cast<int>(kind)]; }

// The return address is the instruction after the call; one byte back lies inside the call
// itself, so the address maps to the line that detected the fault.
std::uint32_t SiteOf(const void* return_address) { return ImageOffset(return_address) - 1; }

[[noreturn]] void Raise(FailureKind kind, const void* return_address) {
  throw Failure{kind, TextOf(kind).message, SiteOf(return_address), {}, 0, {}};
}

}  // namespace

const char* ClassName(FailureKind kind) { return TextOf(kind).class_name; }

void RaiseInOutError(int system_error, const std::string& file_name) {
  throw Failure{FailureKind::EInOutError, InOutMessage(system_error),
                SiteOf(__builtin_return_address(0)), file_name, system_error, {}};
}
void RaiseRefusal(int system_error, const std::string& file_name, const std::string& why) {
  throw Failure{FailureKind::EInOutError, InOutMessage(system_error),
                SiteOf(__builtin_return_address(0)), file_name, system_error, why};
}
void RaiseRangeError() { Raise(FailureKind::ERangeError, __builtin_return_address(0)); }
void RaiseZeroDivide() { Raise(FailureKind::EZeroDivide, __builtin_return_address(0)); }
void RaiseInvalidOp() { Raise(FailureKind::EInvalidOp, __builtin_return_address(0)); }
void RaiseOverflow() { Raise(FailureKind::EOverflow, __builtin_return_address(0)); }
Failure OutOfMemory() {
  const FailureKind kind = FailureKind::EOutOfMemory;
  return {kind, TextOf(kind).message, SiteOf(__builtin_return_address(0)), {}, 0, {}};
}
