#include "platform/replace_file.h"

#include <windows.h>

#include <algorithm>

#include "platform/failure.h"
#include "platform/windows/signal_cleanup.h"
#include "platform/windows/wide_name.h"

// windows.h makes ReplaceFile another name for ReplaceFileW; here it is the tool's own.
#undef ReplaceFile

namespace {

int LastError() { return static_cast<int>(GetLastError()); }

// Owns an open file: Write and Close report the system's error for name, the destructor only
// lets go.
class FileHandle {
 public:
  FileHandle(HANDLE handle, const std::string& name) : handle_(handle), name_(name) {}
  ~FileHandle() {
    if (IsOpen()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE handle() const { return handle_; }

  void Write(const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, MAXDWORD));
      DWORD wrote = 0;
      if (!WriteFile(handle_, text.data() + done, chunk, &wrote, nullptr)) {
        RaiseInOutError(LastError(), name_);
      }
      done += wrote;
    }
  }

  void Close() {
    const BOOL closed = CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    if (!closed) RaiseInOutError(LastError(), name_);
  }

 private:
  HANDLE handle_;
  const std::string& name_;
};

// The name with its folder spelled out: wine's ReplaceFileW, for one, takes no bare file name.
std::wstring FullPath(const std::string& name) {
  const std::wstring wide = WideName(name);
  std::wstring full(GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr), L'\0');
  const DWORD length =
      GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length == 0 || length >= full.size()) RaiseInOutError(LastError(), name);
  full.resize(length);
  return full;
}

// True where a new file renamed over the target would not be the same kind of thing: a
// symbolic link or other reparse point, a file known by more than one name, a device.
bool ReplacingChangesWhatItIs(DWORD attributes, HANDLE file) {
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return true;
  if (GetFileType(file) != FILE_TYPE_DISK) return true;
  BY_HANDLE_FILE_INFORMATION information;
  return GetFileInformationByHandle(file, &information) && information.nNumberOfLinks > 1;
}

// A new, empty file beside the target under a name no other file has. It is removed again
// unless kept: at the end of its scope, and when Ctrl-C or the like ends the run.
class TemporaryName {
 public:
  TemporaryName(const std::wstring& target, const std::string& name) {
    const std::wstring folder = target.substr(0, target.find_last_of(L'\\'));
    wchar_t path[MAX_PATH];
    if (GetTempFileNameW(folder.c_str(), L"vfo", 0, path) == 0) {
      RaiseInOutError(LastError(), name);
    }
    path_ = path;
    RemoveOnSignal(path);
  }
  ~TemporaryName() {
    if (!kept_) DeleteFileW(path_.c_str());
    KeepOnSignal();
  }
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;

  const wchar_t* c_str() const { return path_.c_str(); }
  void Keep() {
    KeepOnSignal();
    kept_ = true;
  }

 private:
  std::wstring path_;
  bool kept_ = false;
};

// Puts the written temporary file in the target's place. ReplaceFileW keeps what the old file
// had beyond its bytes (attributes, access rights); a new name is simply moved into place.
void MoveIntoPlace(const TemporaryName& temporary, const std::wstring& target, bool target_exists,
                   const std::string& name) {
  if (!target_exists) {
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      RaiseInOutError(LastError(), name);
    }
  } else if (!ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    const int error = LastError();
    // This error means the old file is gone already: then the new one just takes its name.
    if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT ||
        !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      RaiseInOutError(error, name);
    }
  }
}

}  // namespace

void ReplaceFile(const std::string& name, const std::string& text) {
  const std::wstring target = FullPath(name);
  const DWORD found = GetFileAttributesW(target.c_str());  // of a link itself, not its target
  const DWORD attributes = found == INVALID_FILE_ATTRIBUTES ? FILE_ATTRIBUTE_NORMAL : found;
  // A table made read-only is refused, not replaced behind its owner's back.
  if (attributes & FILE_ATTRIBUTE_READONLY) RaiseInOutError(ERROR_ACCESS_DENIED, name);
  // Opening the target for writing asks the system whether it may be written at all (a
  // folder, a file another program holds are refused) and what it is.
  FileHandle existing(CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
                      name);
  if (!existing.IsOpen() && GetLastError() != ERROR_FILE_NOT_FOUND) {
    RaiseInOutError(LastError(), name);
  }
  if (existing.IsOpen() && ReplacingChangesWhatItIs(attributes, existing.handle())) {
    // Written in place: truncated, written, closed, as the one thing it is.
    if (GetFileType(existing.handle()) == FILE_TYPE_DISK && !SetEndOfFile(existing.handle())) {
      RaiseInOutError(LastError(), name);
    }
    existing.Write(text);
    existing.Close();
    return;
  }
  const bool target_exists = existing.IsOpen();
  if (target_exists) existing.Close();

  TemporaryName temporary(target, name);
  {
    // FILE_SHARE_DELETE lets a Ctrl-C remove the file while it is still open.
    FileHandle file(
        CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                    TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
        name);
    if (!file.IsOpen()) RaiseInOutError(LastError(), name);
    file.Write(text);
    // On the disk before it takes the target's place, so a power cut leaves either table.
    if (!FlushFileBuffers(file.handle())) RaiseInOutError(LastError(), name);
    file.Close();
  }
  // Hidden, archive and the like go with the table, whatever ReplaceFileW manages to merge.
  if (!SetFileAttributesW(temporary.c_str(), attributes)) RaiseInOutError(LastError(), name);
  MoveIntoPlace(temporary, target, target_exists, name);
  temporary.Keep();
}
