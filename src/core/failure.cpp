/*
 * Builds failures from one table that pairs each kind with its class name and message.
 */
#include "core/failure.h"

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

// The enum value is the index, so a new kind needs its row at the same position.
const KindText& TextOf(FailureKind kind) { return kKinds[static_cast<int>(kind)]; }

}  // namespace

const char* ClassName(FailureKind kind) { return TextOf(kind).class_name; }
const char* KindMessage(FailureKind kind) { return TextOf(kind).message; }

void RaiseAt(FailureKind kind, const void* site) {
  throw Failure{kind, KindMessage(kind), site, {}, 0, {}};
}

// Must stay out of line: the return address is then the caller's, which becomes the site.
void RaiseRangeError() { RaiseAt(FailureKind::ERangeError, __builtin_return_address(0)); }

// Returns the failure instead of throwing it.
Failure OutOfMemory() {
  const FailureKind kind = FailureKind::EOutOfMemory;
  return {kind, KindMessage(kind), __builtin_return_address(0), {}, 0, {}};
}
