// The names in a folder, to tell a user whose file is missing which name is there instead.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct FolderNamesFound {
  std::vector<std::string> names;
  // False when the folder was too large to read to its end in the time a missing file's
  // advice may take (kFolderReadingSeconds); the names are then those read until then.
  bool whole = true;
};
constexpr int kFolderReadingSeconds = 2;

// The names of the entries in `folder` ("." for the current one) that keep takes, "." and
// ".." left out, in no particular order; only those, so that a folder of any size costs no
// more memory than its matches. None when the folder cannot be read.
FolderNamesFound FolderNames(const std::string& folder,
                             const std::function<bool(const std::string& name)>& keep);
