// The one failure type of the tool: raised where a fault is found, caught only in main.
#pragma once

#include <cstdint>
#include <string>

// What went wrong, named as the report names it.
enum class FailureKind {
  EInOutError,
  ERangeError,
  EZeroDivide,
  EInvalidOp,
  EOverflow,
  EOutOfMemory
};

// The kind's name in the report ("EOverflow").
const char* ClassName(FailureKind kind);

struct Failure {
  FailureKind kind;
  std::string message;    // the kind's own, or for EInOutError the system error's
  std::uint32_t address;  // detection site, as an offset into the loaded program image
  std::string file_name;  // for EInOutError: the file the system refused, as the user named it
  int system_error = 0;   // for EInOutError: the system's own error number
  std::string why;        // for EInOutError: what the system's words would not say, or empty
};

// Each Raise* records the call that invoked it, so the report names the site that detected
// the fault and stays the same from run to run despite address randomisation.
[[noreturn, gnu::noinline]] void RaiseInOutError(int system_error, const std::string& file_name);
// A file the tool refuses to write although the system would let it: system_error gives the
// report, why the diagnostic.
[[noreturn, gnu::noinline]] void RaiseRefusal(int system_error, const std::string& file_name,
                                              const std::string& why);
[[noreturn, gnu::noinline]] void RaiseRangeError();
[[noreturn, gnu::noinline]] void RaiseZeroDivide();
[[noreturn, gnu::noinline]] void RaiseInvalidOp();
[[noreturn, gnu::noinline]] void RaiseOverflow();

// What the run reports when memory runs out, placed where the caller caught it.
[[gnu::noinline]] Failure OutOfMemory();
