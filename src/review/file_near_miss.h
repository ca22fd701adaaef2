// A file that is missing, and the names beside it that are nearly its own: the commonest
// reason a plan is "not found" is a name that only looks right.
#pragma once

#include <string>
#include <vector>

// The names in the current folder and in the one above it.
struct NearbyNames {
  std::vector<std::string> here;
  std::vector<std::string> above;
  bool here_whole = true;  // false when the current folder was too large to look through
};

// True when found, beside a missing `wanted` or one folder up, may be worth naming: the only
// names a folder's listing needs to keep.
bool MayBeNearMiss(const std::string& wanted, const std::string& found);

// What to do about a missing file `wanted`, from a name near its own: the same in another
// case, with a trailing blank, a second extension, another extension, or the file one
// folder up. Empty when no such name is there, or, where the current folder was not looked
// through to its end, what was not done.
std::string NearMissAdvice(const std::string& wanted, const NearbyNames& nearby);
