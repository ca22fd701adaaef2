/*
 * Gathers the folder's entry names that the caller's test accepts, until they end or time runs
 * out; those found by then are still returned.
 */
#include "platform/folder_names.h"

#include <dirent.h>

#include <chrono>
#include <string_view>

FolderNamesFound FolderNames(const std::string& folder,
                             const std::function<bool(const std::string& name)>& keep) {
  FolderNamesFound found;
  DIR* const entries = opendir(folder.c_str());
  if (entries == nullptr) return found;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kFolderReadingSeconds);
  // The clock is read once a batch of names: reading it costs more than a name.
  constexpr unsigned kBatch = 4096;
  for (unsigned count = 1;; ++count) {
    const dirent* const entry = readdir(entries);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    // The view points into the entry, which the next readdir may overwrite, so the name is copied
    // here.
    if (name != "." && name != ".." && keep(entry->d_name)) found.names.emplace_back(name);
    // Entry 4096 brings the first look at the clock: 4095 entries, dots included, never meet the
    // deadline.
    if (count % kBatch == 0 && std::chrono::steady_clock::now() > deadline) {
      found.whole = false;
      break;
    }
  }
  closedir(entries);
  return found;
}
