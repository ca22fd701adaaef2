// What a step of the tool raised, named as the report names it: the one place tests catch.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/run.h"
#include "core/failure.h"
#include "numeric/numeric_fault.h"

// The failure `step` raised, a fault of the arithmetic as the run turns it into one; nothing
// when it raised none.
inline std::optional<Failure> CaughtFailure(const std::function<void()>& step) {
  try {
    step();
  } catch (const Failure& failure) {
    return failure;
  } catch (const NumericFault& fault) {
    return AsFailure(fault);
  }
  return std::nullopt;
}

// "EClass: message", or "none".
inline std::string FailureOf(const std::function<void()>& step) {
  const std::optional<Failure> failure = CaughtFailure(step);
  return failure ? ClassName(failure->kind) + std::string(": ") + failure->message : "none";
}

// "EClass", or "none".
inline std::string FailureClassOf(const std::function<void()>& step) {
  const std::optional<Failure> failure = CaughtFailure(step);
  return failure ? ClassName(failure->kind) : "none";
}
