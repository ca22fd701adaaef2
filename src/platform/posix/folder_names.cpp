/*
 * Collects entry names until the limit or the end; a read error also ends the list, keeping what
 * was found.
 */
#include "platform/folder_names.h"

#include <dirent.h>

#include <string_view>

std::vector<std::string> FolderNames(const std::string& folder, std::size_t most) {
  std::vector<std::string> names;
  DIR* const entries = opendir(folder.c_str());
  if (entries == nullptr) return names;
  while (names.size() < most) {
    const dirent* const entry = readdir(entries);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    // Copied now, since the next readdir may overwrite entry.
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(entries);
  return names;
}
