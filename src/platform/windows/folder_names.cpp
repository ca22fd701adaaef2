/*
 * Walks a folder's entries with the Windows wide-character search and offers each name, in UTF-8,
 * to the caller's filter, giving up with a partial list once a time limit has passed.
 */
#include "platform/folder_names.h"

#include <windows.h>

#include <chrono>

#include "platform/windows/wide_name.h"

FolderNamesFound FolderNames(const std::string& folder,
                             const std::function<bool(const std::string& name)>& keep) {
  FolderNamesFound found;
  WIN32_FIND_DATAW entry;
  const HANDLE search = FindFirstFileW(WideName(folder + "\\*").c_str(), &entry);
  // The caller can't tell a folder that could not be searched from one where keep accepted no
  // name.
  if (search == INVALID_HANDLE_VALUE) return found;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kFolderReadingSeconds);
  // The clock is read once a batch of names: reading it costs more than a name.
  constexpr unsigned kBatch = 4096;
  unsigned count = 0;
  do {
    const std::wstring name = entry.cFileName;
    if (name != L"." && name != L"..") {
      const std::string utf8 = Utf8Name(name);
      if (keep(utf8)) found.names.push_back(utf8);
    }
    // Refused names and the dot entries count too, so a filter that accepts nothing still meets
    // the deadline; with fewer than 4096 entries it is not checked.
    if (++count % kBatch == 0 && std::chrono::steady_clock::now() > deadline) {
      found.whole = false;
      break;
    }
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return found;
}
