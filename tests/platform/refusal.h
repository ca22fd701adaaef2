// A file the system refuses, brought about for real, and what the user is told of it: the
// report's message, and the system's number and words that the diagnostics show.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "caught_failure.h"
#include "platform/input_file.h"
#include "scratch_folder.h"

struct Refusal {
  const char* why;
  std::function<void(const ScratchFolder&)> attempt;  // in a fresh folder
  const char* message;
  int system_error;
  const char* system_text;  // nullptr where the words differ between versions of the system
};

// Opens and reads name as the plan is read.
inline void ReadPlan(const std::string& name) {
  InputFile plan(name);
  char first;
  plan.Read(&first, 1);
}

inline void ExpectEachRefusalTold(const std::vector<Refusal>& refusals) {
  for (const Refusal& refusal : refusals) {
    ScratchFolder folder;
    const std::optional<Failure> failure = CaughtFailure([&] { refusal.attempt(folder); });
    ASSERT_TRUE(failure) << refusal.why;
    EXPECT_EQ(ClassName(failure->kind), std::string("EInOutError")) << refusal.why;
    EXPECT_EQ(failure->message, refusal.message) << refusal.why;
    EXPECT_EQ(failure->system_error, refusal.system_error) << refusal.why;
    if (refusal.system_text != nullptr) {
      EXPECT_EQ(failure->system_text, refusal.system_text) << refusal.why;
    }
    EXPECT_FALSE(failure->system_text.empty()) << refusal.why;
  }
}
