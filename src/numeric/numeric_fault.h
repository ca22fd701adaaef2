// How the arithmetic says it cannot go on: its own small type, so that it depends on nothing
// of the tool; the run turns it into the failure the report names.
#pragma once

struct NumericFault {
  enum class Kind { kOverflow, kDivideByZero, kInvalid, kNoSuchPower };
  Kind kind;
  const void* site;  // the code that detected it
};

// Each records the call that invoked it, as the site of the fault.
[[noreturn, gnu::noinline]] void RaiseOverflow();
[[noreturn, gnu::noinline]] void RaiseZeroDivide();
[[noreturn, gnu::noinline]] void RaiseInvalidOp();
[[noreturn, gnu::noinline]] void RaiseNoSuchPower();
