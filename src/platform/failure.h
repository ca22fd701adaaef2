// The one failure type of the tool: raised where a fault is found, caught only in main.
#pragma once

#include <cstdint>
#include <string>

struct Failure {
  std::string class_name;  // EInOutError, ERangeError, EZeroDivide, EInvalidOp, EOverflow
  std::string message;
  std::uint32_t address;  // detection site, as an offset into the loaded program image
};

// Each Raise* records its caller's return address, so the report names the site that
// detected the fault and stays the same from run to run despite address randomisation.
[[noreturn, gnu::noinline]] void RaiseInOutError(int system_error);
[[noreturn, gnu::noinline]] void RaiseRangeError();
[[noreturn, gnu::noinline]] void RaiseZeroDivide();
[[noreturn, gnu::noinline]] void RaiseInvalidOp();
[[noreturn, gnu::noinline]] void RaiseOverflow();

// The message for a system error number, as the report shows it.
std::string InOutMessage(int system_error);
