#include "platform/replacement_primitives.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <memory>

#include "platform/system_error.h"
#include "platform/windows/signal_cleanup.h"
#include "platform/windows/wide_name.h"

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
  void Reset(HANDLE handle) {
    if (IsOpen()) CloseHandle(handle_);
    handle_ = handle;
  }

  void Write(const std::string& text) {
    WriteAll(text, name_, [&](const char* data, std::size_t size) {
      DWORD wrote = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
      if (!WriteFile(handle_, data, chunk, &wrote, nullptr)) RaiseInOutError(LastError(), name_);
      return std::size_t{wrote};
    });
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

// Runs of the tool that replace the same file take turns, each from looking at the old file to
// the end of its own: otherwise one run's ReplaceFileW finds the file another run is moving,
// or its own temporary file taken. Shared by the processes of one logon session.
class ReplacementLock {
 public:
  ReplacementLock(const std::wstring& target, const std::string& name)
      : mutex_(CreateMutexW(nullptr, FALSE, MutexName(target).c_str())) {
    if (mutex_ == nullptr) RaiseInOutError(LastError(), name);
    // Abandoned by a run that was killed: the file is as that run left it, and now ours.
    const DWORD waited = WaitForSingleObject(mutex_, INFINITE);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
      const int error = LastError();
      CloseHandle(mutex_);
      RaiseInOutError(error, name);
    }
  }
  ~ReplacementLock() {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
  ReplacementLock(const ReplacementLock&) = delete;
  ReplacementLock& operator=(const ReplacementLock&) = delete;

 private:
  // One name per file, however its folder was spelled: the path in capitals, hashed (FNV-1a),
  // since a path may be longer than a mutex name.
  static std::wstring MutexName(const std::wstring& path) {
    std::wstring upper(path.size(), L'\0');
    LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, path.data(), static_cast<int>(path.size()),
                 upper.data(), static_cast<int>(upper.size()));
    std::uint64_t hash = 14695981039346656037u;
    for (const wchar_t unit : upper) {
      hash = (hash ^ static_cast<std::uint16_t>(unit)) * 1099511628211u;
    }
    wchar_t text[40];
    swprintf(text, sizeof text / sizeof text[0], L"Local\\vfotables-%016llx",
             static_cast<unsigned long long>(hash));
    return text;
  }

  HANDLE mutex_;
};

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
    // Held until its removal is armed, so that Ctrl-C cannot leave it in between.
    const ConsoleEventsHeld held;
    wchar_t path[MAX_PATH];
    if (GetTempFileNameW(folder.c_str(), L"vfo", 0, path) == 0) {
      RaiseInOutError(LastError(), name);
    }
    path_ = path;
    RemoveOnSignal(path);
  }
  ~TemporaryName() {
    if (kept_) return;
    const ConsoleEventsHeld held;
    DeleteFileW(path_.c_str());
    KeepOnSignal(path_.c_str());
  }
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;

  const wchar_t* c_str() const { return path_.c_str(); }
  // While Ctrl-C and the like are held: the name is the table's now, or another run's file.
  void Keep() {
    KeepOnSignal(path_.c_str());
    kept_ = true;
  }

 private:
  std::wstring path_;
  bool kept_ = false;
};

// Why the old file cannot be removed, or 0 where it can: another program's open handle that
// does not share removal (a sharing violation), or missing rights.
int WhyNotRemovable(const std::wstring& target) {
  const HANDLE file = CreateFileW(target.c_str(), DELETE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  CloseHandle(file);
  return 0;
}

// Puts the written temporary file in the target's place. ReplaceFileW keeps what the old file
// had beyond its bytes (attributes, access rights); a new name is simply moved into place.
void MoveIntoPlace(const TemporaryName& temporary, const std::wstring& target, bool target_exists,
                   const std::string& name) {
  if (target_exists) {
    if (ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr)) {
      return;
    }
    const int error = LastError();
    switch (error) {
      case ERROR_UNABLE_TO_REMOVE_REPLACED: {  // both files as they were
        const int cause = WhyNotRemovable(target);
        RaiseInOutError(cause != 0 ? cause : error, name);
      }
      // The old file has left the name (removed, or moved aside under a name of the system's
      // choosing) and the new one still has its own: it only needs to take the free name.
      case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
      case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
      case ERROR_FILE_NOT_FOUND:  // another program removed the old file since it was opened
        break;
      default:  // both files as they were
        RaiseInOutError(error, name);
    }
  }
  if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    RaiseInOutError(LastError(), name);
  }
}

// The path the system resolves an open file or folder to, or empty where it cannot tell.
std::wstring FinalPath(HANDLE handle) {
  std::wstring path(GetFinalPathNameByHandleW(handle, nullptr, 0, 0), L'\0');
  const DWORD length =
      GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
  path.resize(length > 0 && length < path.size() ? length : 0);
  return path;
}

// True where the file open as handle is found under the name it was opened by. Not so for a
// link, which the system followed, and under wine for a Unix symbolic link, which it shows as
// a plain file: replacing such a name would put a plain file in the link's place (wine then
// even removes the file the link leads to).
bool OpenedByItsOwnName(const std::wstring& target, HANDLE file) {
  const std::size_t slash = target.find_last_of(L'\\');
  const HANDLE folder = CreateFileW(target.substr(0, slash + 1).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return false;
  std::wstring expected = FinalPath(folder);
  CloseHandle(folder);
  const std::wstring found = FinalPath(file);
  if (expected.empty() || found.empty()) return false;
  if (expected.back() != L'\\') expected += L'\\';
  expected += target.substr(slash + 1);
  return CompareStringOrdinal(expected.data(), static_cast<int>(expected.size()), found.data(),
                              static_cast<int>(found.size()), TRUE) == CSTR_EQUAL;
}

// One file's replacement, prepared: its lock taken, its checks made, and its new file written
// and on the disk, or the file to be written in place open.
class Replacement : public PreparedFile {
 public:
  Replacement(const std::string& name, const std::string& text)
      : name_(name), text_(text), target_(FullPath(name)), lock_(target_, name),
        existing_(INVALID_HANDLE_VALUE, name_) {
    const DWORD found = GetFileAttributesW(target_.c_str());  // of a link itself, not its target
    attributes_ = found == INVALID_FILE_ATTRIBUTES ? FILE_ATTRIBUTE_NORMAL : found;
    // A table made read-only is refused, not replaced behind its owner's back.
    if (attributes_ & FILE_ATTRIBUTE_READONLY) RaiseInOutError(ERROR_ACCESS_DENIED, name);
    // Opening the target for writing asks the system whether it may be written at all (a
    // folder, a file another program holds are refused) and what it is. A symbolic link is
    // opened through, and the file it names made where missing: the link stays. Open, it
    // keeps other writers out until it is written.
    const bool link = attributes_ & FILE_ATTRIBUTE_REPARSE_POINT;
    existing_.Reset(CreateFileW(target_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                link ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!existing_.IsOpen() && GetLastError() != ERROR_FILE_NOT_FOUND) {
      RaiseInOutError(LastError(), name);
    }
    if (existing_.IsOpen() && (ReplacingChangesWhatItIs(attributes_, existing_.handle()) ||
                               !OpenedByItsOwnName(target_, existing_.handle()))) {
      in_place_ = true;  // as the one thing it is
      on_disk_ = GetFileType(existing_.handle()) == FILE_TYPE_DISK;
      return;
    }
    target_exists_ = existing_.IsOpen();
    if (target_exists_) existing_.Close();
    // Replacing removes the old file: where it cannot be, nothing is made (a failed
    // ReplaceFileW may leave a file of its own behind).
    if (target_exists_) {
      if (const int error = WhyNotRemovable(target_)) RaiseInOutError(error, name);
    }
    temporary_ = std::make_unique<TemporaryName>(target_, name);
    // FILE_SHARE_DELETE lets a Ctrl-C remove the file while it is still open.
    FileHandle file(CreateFileW(temporary_->c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, TRUNCATE_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr),
                    name_);
    if (!file.IsOpen()) RaiseInOutError(LastError(), name);
    file.Write(text);
    // On the disk before it takes the target's place, so a power cut leaves either table.
    if (!FlushFileBuffers(file.handle())) RaiseInOutError(LastError(), name);
    file.Close();
    // Hidden, archive and the like go with the table, whatever ReplaceFileW manages to merge.
    if (!SetFileAttributesW(temporary_->c_str(), attributes_)) RaiseInOutError(LastError(), name);
  }

  // A write to a device may block, and Ctrl-C must still end it.
  bool MayBlock() const override { return in_place_ && !on_disk_; }
  bool Renamed() const override { return !in_place_; }
  // Not told on this system: the names alone are compared (IdentityOf).
  FileIdentity Written() const override { return {}; }

  // Emptied, a file on a disk is written whole before Ctrl-C may end the run.
  void Commit() override {
    if (in_place_) {
      if (on_disk_ && !SetEndOfFile(existing_.handle())) RaiseInOutError(LastError(), name_);
      existing_.Write(text_);
      existing_.Close();
      return;
    }
    MoveIntoPlace(*temporary_, target_, target_exists_, name_);
    temporary_->Keep();
  }

 private:
  std::string name_;
  const std::string& text_;
  std::wstring target_;
  ReplacementLock lock_;
  DWORD attributes_ = FILE_ATTRIBUTE_NORMAL;
  FileHandle existing_;
  bool in_place_ = false;
  bool on_disk_ = false;
  bool target_exists_ = false;
  std::unique_ptr<TemporaryName> temporary_;
};

struct EventsHeld : SignalsHeldWhileAlive {
  ConsoleEventsHeld held;
};

}  // namespace

const int kOneFileForTwoError = ERROR_INVALID_PARAMETER;
const int kWriteTookNothingError = ERROR_WRITE_FAULT;
const Message kOneFileForTwoWays = Message::kLinkOfIt;

std::unique_ptr<PreparedFile> PrepareFile(const std::string& name, const std::string& text) {
  return std::make_unique<Replacement>(name, text);
}

// The system keeps a folder's entries by itself; a moved file is flushed before it moves.
std::unique_ptr<FolderFlush> PrepareFolderFlush(const std::string&) { return nullptr; }

// Ctrl-C between a move and disarming would remove a name that is the table's now.
std::unique_ptr<SignalsHeldWhileAlive> HoldOutsideSignals() {
  return std::make_unique<EventsHeld>();
}

void ReportWriteFailuresAsErrors() {}

FileIdentity IdentityOf(const std::string& name) {
  const std::wstring target = FullPath(name);
  const HANDLE file = CreateFileW(target.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION information;
  if (file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &information) &&
      GetFileType(file) == FILE_TYPE_DISK) {
    CloseHandle(file);
    return {information.dwVolumeSerialNumber,
            std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow, "", true};
  }
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  // Anything else, a device too, is the full path, in capitals: one name however spelled.
  std::wstring upper(target.size(), L'\0');
  LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, target.data(), static_cast<int>(target.size()),
               upper.data(), static_cast<int>(upper.size()));
  return {0, 0, Utf8Name(upper), true};
}
