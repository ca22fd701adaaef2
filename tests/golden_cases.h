// The reviewed cases of tests/e2e/cases, a folder each: a plan (bands.txt), the three tables
// it must give, and diagnostics.txt with what the run says on standard error, where it says
// anything. The tests of the program, of the run and of the reader all list the folder, so
// a new case folder is a case of each of them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "scratch_folder.h"

// The names of the case folders, sorted.
inline std::vector<std::string> GoldenCases() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(CASES_DIR)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The bytes of a case's file; empty where the case has none.
inline std::string GoldenFile(const std::string& name, const std::string& file) {
  return ReadFile(std::string(CASES_DIR) + "/" + name + "/" + file);
}

// A case's name as the test's name.
inline std::string GoldenCaseName(const testing::TestParamInfo<std::string>& info) {
  return info.param;
}
