/*
 * Lists a folder's entries, files and subfolders alike, in the order the system finds them.
 */
#include "platform/folder_names.h"

#include <windows.h>

#include "platform/windows/wide_name.h"

std::vector<std::string> FolderNames(const std::string& folder, std::size_t most) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(WideName(folder + "\\*").c_str(), &found);
  // A folder that cannot be searched gives the same empty list as an empty one.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Utf8Name(name));
  } while (names.size() < most && FindNextFileW(search, &found));
  FindClose(search);
  return names;
}
