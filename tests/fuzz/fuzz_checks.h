// What every fuzz target checks of a failure: one of the five classes, with its message.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "caught_failure.h"

inline void Expect(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
  }
}

inline void CheckFailure(const Failure& failure) {
  const std::string& m = failure.message;
  const FailureKind k = failure.kind;
  const bool known =
      (k == FailureKind::EInOutError &&
       (m == "File not found" || m == "Invalid filename" || m == "Too many open files" ||
        m == "File access denied" || m.rfind("I/O error ", 0) == 0)) ||
      (k == FailureKind::ERangeError && m == "Range check error") ||
      (k == FailureKind::EZeroDivide && m == "Floating point division by zero") ||
      (k == FailureKind::EInvalidOp && m == "Invalid floating point operation") ||
      (k == FailureKind::EOverflow && m == "Floating point overflow");
  Expect(known, (ClassName(k) + std::string(": ") + m).c_str());
}

// Reads a value of type T from the fuzzer's bytes, zero-padded when they run out.
template <typename T>
T Take(const std::uint8_t*& data, std::size_t& size) {
  T value{};
  const std::size_t n = size < sizeof value ? size : sizeof value;
  std::memcpy(&value, data, n);
  data += n;
  size -= n;
  return value;
}
