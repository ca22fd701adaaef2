// The one failure type of the tool: raised where a fault is found, caught only in the run
// (src/app/run.cpp), which hands the report to its caller. The arithmetic raises its own
// NumericFault instead, which the run turns into one of these.
#pragma once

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
// The kind's own message ("Floating point overflow"); empty for EInOutError, whose message
// is the system error's.
const char* KindMessage(FailureKind kind);

struct Failure {
  FailureKind kind;
  std::string message;      // the kind's own, or for EInOutError the system error's
  const void* site;         // the code that detected it: the report turns it into an offset
  std::string file_name;    // for EInOutError: the file the system refused, as the user named it
  int system_error = 0;     // for EInOutError: the system's own error number
  std::string system_text;  // for EInOutError: the system's description of it
};

// Each Raise* records the call that invoked it, so the report names the site that detected
// the fault and stays the same from run to run despite address randomisation.
[[noreturn, gnu::noinline]] void RaiseRangeError();
// A failure of `kind` detected at `site`.
[[noreturn]] void RaiseAt(FailureKind kind, const void* site);

// What the run reports when memory runs out, placed where the caller caught it.
[[gnu::noinline]] Failure OutOfMemory();
