#include "platform/replacement_primitives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/console.h"
#include "platform/system_error.h"
#include "platform/posix/extended_attributes.h"
#include "platform/posix/file_handle.h"
#include "platform/posix/inode_flags.h"
#include "platform/posix/signal_cleanup.h"
#include "platform/posix/unnamed_file.h"

namespace {

// The mode a new file is asked for; the umask or the folder's default access list narrow it.
constexpr mode_t kNewFileMode = 0666;

// How long a locked table is waited for before saying so, and before giving up.
constexpr int kLockNoticeMilliseconds = 1000;
constexpr int kLockWaitSeconds = 10;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string BaseOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

bool InMyGroups(gid_t group) {
  if (group == getegid()) return true;
  std::vector<gid_t> groups(static_cast<std::size_t>(getgroups(0, nullptr)));
  groups.resize(static_cast<std::size_t>(
      std::max(0, getgroups(static_cast<int>(groups.size()), groups.data()))));
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

struct stat FolderStatus(const std::string& name) {
  struct stat folder;
  if (stat(FolderOf(name).c_str(), &folder) != 0) RaiseInOutError(errno, name);
  return folder;
}

// Users besides the folder's owner may add and replace names in it.
bool OthersMayWrite(const struct stat& folder) { return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

// The rule Linux applies under fs.protected_symlinks, applied whatever that setting, and in
// every folder others may write, sticky or not: a link there is followed only where it is the
// running user's own or the folder owner's. Another user's link may lead anywhere the run may
// write and they may not.
void RefuseOthersLink(const std::string& name, const struct stat& link, const struct stat& folder) {
  if (!OthersMayWrite(folder) || link.st_uid == geteuid() || link.st_uid == folder.st_uid) return;
  RaiseRefusal(EACCES, name, Worded<Message::kOthersLink>(std::to_string(link.st_uid)));
}

// The rule Linux applies under fs.protected_hardlinks is one of making a link: only to a file
// one owns or may read and write. Where it was off, or on another system, any user who may
// write the folder may have made one to any file. So in a folder others may write, a file of
// several names is written only where those users may write it themselves anyway.
void RefuseOthersHardLink(const std::string& name, const struct stat& file,
                          const struct stat& folder) {
  if (file.st_nlink < 2 || !OthersMayWrite(folder)) return;
  const bool all_may_write = (file.st_mode & S_IWOTH) != 0;
  const bool group_may_write = (file.st_mode & S_IWGRP) != 0 && file.st_gid == folder.st_gid;
  if (all_may_write || (group_may_write && (folder.st_mode & S_IWOTH) == 0)) return;
  RaiseRefusal(EACCES, name, Worded<Message::kOthersHardLink>(std::to_string(file.st_nlink)));
}

// The regular file found at name, opened without following a link, or an empty handle where
// it cannot be (gone, replaced by a link, unreadable): then it is not renamed over.
FileHandle OpenToCompare(const std::string& name, const struct stat& found) {
  FileHandle file(open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status;
  if (!file.is_open() || fstat(file.get(), &status) != 0 || status.st_ino != found.st_ino ||
      status.st_dev != found.st_dev) {
    return FileHandle();
  }
  return file;
}

// True when a new file renamed over this one could be made indistinguishable from it:
// anything else would split a hard link, drop an access list, or hand another user's table
// to this one.
bool RenameMayKeepIdentity(const std::string& name, const struct stat& file, const FileHandle& old,
                           const struct stat& folder) {
  if (!old.is_open() || file.st_nlink != 1 || HasExtendedAttributes(old.get())) return false;
  if (geteuid() != 0 && (file.st_uid != geteuid() || !InMyGroups(file.st_gid))) return false;
  return folder.st_dev == file.st_dev && access(FolderOf(name).c_str(), W_OK | X_OK) == 0;
}

// One write(2) of what it may take, tried again where a signal cut it short.
std::size_t WriteSome(int fd, const char* data, std::size_t size, const std::string& name) {
  for (;;) {
    const ssize_t wrote = write(fd, data, size);
    if (wrote >= 0) return static_cast<std::size_t>(wrote);
    if (errno != EINTR) RaiseInOutError(errno, name);
  }
}

void WriteAllTo(int fd, const std::string& text, const std::string& name) {
  WriteAll(text, name, [&](const char* data, std::size_t size) {
    return WriteSome(fd, data, size, name);
  });
}

// Who holds the lock that keeps this run out, as far as the system tells.
std::string LockHolder(const FileHandle& file) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (fcntl(file.get(), F_GETLK, &whole) == 0 && whole.l_type != F_UNLCK && whole.l_pid > 0) {
    return Worded<Message::kProcess>(std::to_string(whole.l_pid));
  }
  return Worded<Message::kAnotherProcess>();  // a lock of an open file rather than a process, or gone by now
}

// Waits for any other run writing the same file in place (an advisory lock both take), or
// another program holding a lock on it, but not for ever. Ctrl-C ends the wait at once.
void LockForWriting(const FileHandle& file, const std::string& name) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  constexpr int kPauseMilliseconds = 10;
  for (int waited = 0;; waited += kPauseMilliseconds) {
    if (fcntl(file.get(), F_SETLK, &whole) == 0) return;
    // A file system without locks leaves the file unprotected, as every other writer.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return;
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) RaiseInOutError(errno, name);
    if (waited == kLockNoticeMilliseconds) {
      WriteStandardError(name + ": warning: " +
                         Worded<Message::kWaitingForLock>(LockHolder(file),
                                                          std::to_string(kLockWaitSeconds)) +
                         "\n");
    }
    if (waited >= kLockWaitSeconds * 1000) {
      RaiseRefusal(EAGAIN, name,
                   Worded<Message::kLockStillHeld>(LockHolder(file),
                                                   std::to_string(kLockWaitSeconds)));
    }
    const timespec pause{0, kPauseMilliseconds * 1000000L};
    nanosleep(&pause, nullptr);
  }
}

// Devices and FIFOs take what is written as it comes: two tables may go to one.
FileIdentity IdentityOfFile(const struct stat& status) {
  if (!S_ISREG(status.st_mode)) return {};
  return {status.st_dev, status.st_ino, "", true};
}

FileIdentity IdentityOfOpen(const FileHandle& file) {
  struct stat status;
  return fstat(file.get(), &status) == 0 ? IdentityOfFile(status) : FileIdentity{};
}

bool IsStandardStream(const struct stat& file) {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    struct stat status;
    if (fstat(stream, &status) == 0 && status.st_dev == file.st_dev &&
        status.st_ino == file.st_ino) {
      return true;
    }
  }
  return false;
}

// A file written in place: opened, and locked where it is a regular file, before any table is
// replaced; written when they are.
class InPlaceFile {
 public:
  // Opens the file the system's own open of name reaches, following any links as it does
  // (and refusing what it refuses). Through a link that leads nowhere yet, the file it names
  // is created.
  InPlaceFile(const std::string& name, const struct stat& found, const struct stat& folder)
      : name_(name) {
    const bool through_link = S_ISLNK(found.st_mode);
    // Without O_NONBLOCK a FIFO that nobody reads would hold the run at the open forever.
    // A name that was no link is not followed should a link have been put there meanwhile.
    const int flags = through_link ? O_CREAT : O_NOFOLLOW;
    file_ = FileHandle(open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | flags, 0666));
    // Creating a file fails with "no such file" only when its folder is missing.
    if (!file_.is_open()) RaiseInOutError(errno == ENOENT && through_link ? ENOTDIR : errno, name);
    fcntl(file_.get(), F_SETFL, fcntl(file_.get(), F_GETFL) & ~O_NONBLOCK);
    struct stat status;
    if (fstat(file_.get(), &status) != 0) RaiseInOutError(errno, name);
    // The link checked is the one that was followed: another one put in its place meanwhile
    // is not.
    struct stat now;
    if (through_link && (lstat(name.c_str(), &now) != 0 || now.st_ino != found.st_ino ||
                         now.st_dev != found.st_dev)) {
      RaiseInOutError(EAGAIN, name);
    }
    if (!through_link) RefuseOthersHardLink(name, status, folder);
    // A file one of the run's own streams writes (a log behind /dev/stderr) is a stream: the
    // table goes after what it holds, which is not cut.
    regular_ = S_ISREG(status.st_mode) && !IsStandardStream(status);
    if (S_ISREG(status.st_mode) && !regular_) {
      fcntl(file_.get(), F_SETFL, fcntl(file_.get(), F_GETFL) | O_APPEND);
    }
    if (regular_) LockForWriting(file_, name);
  }

  // A FIFO or a device may block; a signal then ends the run, as it would any writer.
  bool MayBlock() const { return !regular_; }
  FileIdentity Identity() const { return IdentityOfOpen(file_); }

  // A regular file is written whole before it is cut to its new length, so it never holds
  // less than a whole table; then flushed, so that a power cut after the run's success
  // leaves the new table, as it leaves a renamed one, never the old length in NUL bytes.
  void Write(const std::string& text) {
    WriteAllTo(file_.get(), text, name_);
    if (regular_ && ftruncate(file_.get(), static_cast<off_t>(text.size())) != 0) {
      RaiseInOutError(errno, name_);
    }
    if (regular_ && fsync(file_.get()) != 0) RaiseInOutError(errno, name_);
    file_.Close(name_);
  }

 private:
  std::string name_;
  FileHandle file_;
  bool regular_ = false;
};

// A file being made beside its target. Unnamed where the system allows it, so that not even
// a killed run leaves it behind; named only for the moment before the rename.
class TemporaryFile {
 public:
  // Made with the access of a new file of mode, less what the umask takes away: for a table
  // that replaces another, no more than the old one had, so that no one may open the new
  // table who could not open the old.
  TemporaryFile(const std::string& target, mode_t mode)
      : folder_(FolderOf(target)), name_(target) {
    file_ = OpenUnnamedFile(folder_, mode);
    if (!file_.is_open() && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
      MakeNamed(mode);
    }
    // Creating a file fails with "no such file" only when its folder is missing.
    if (!file_.is_open()) RaiseInOutError(errno == ENOENT ? ENOTDIR : errno, name_);
  }
  ~TemporaryFile() {
    const SignalsHeld held;
    if (!path_.empty()) {
      unlink(path_.c_str());
      KeepOnSignal(path_.c_str());
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Takes over the permission bits, owner and group of the file it replaces. False when the
  // system refuses the owner or group (an unmapped user in a namespace, a squashing server),
  // or when the new file came out as something the old one is not: an access list inherited
  // from the folder, other inode flags or another project.
  bool TakeIdentity(const struct stat& old_status, const FileHandle& old) {
    const uid_t owner = old_status.st_uid == geteuid() ? static_cast<uid_t>(-1) : old_status.st_uid;
    if (fchown(file_.get(), owner, old_status.st_gid) != 0) return false;
    if (fchmod(file_.get(), old_status.st_mode & 07777) != 0) RaiseInOutError(errno, name_);
    return !HasExtendedAttributes(file_.get()) && SameInodeFlags(file_.get(), old.get());
  }

  FileIdentity Identity() const { return IdentityOfOpen(file_); }

  // Writes text and flushes it to the disk, so that after a power cut the target is either
  // the old file or the new one.
  void Write(const std::string& text) {
    WriteAllTo(file_.get(), text, name_);
    if (fsync(file_.get()) != 0) RaiseInOutError(errno, name_);
  }

  // Called with the signals held. False when the target cannot be replaced by a rename (a
  // mount point, another device); the temporary file is then gone. A rename never follows a
  // link at the target: a link put there meanwhile is replaced, and nothing it leads to is
  // touched.
  bool RenameOver(const std::string& target) {
    if (path_.empty()) GiveName();
    file_.Close(name_);
    if (rename(path_.c_str(), target.c_str()) != 0) {
      if (errno != EBUSY && errno != EXDEV) RaiseInOutError(errno, name_);
      return false;
    }
    KeepOnSignal(path_.c_str());
    path_.clear();
    return true;
  }

 private:
  // Naming never replaces what stands at the new name, so a guessable name is safe; a name
  // is marked for removal only once this run has made it, never one that another user's file
  // already had.
  std::string Candidate(int attempt) const {
    return folder_ + "." + BaseOf(name_) + "." + std::to_string(getpid()) + "." +
           std::to_string(attempt);
  }

  // A file named from the start, with the mode given less what the umask or the folder's
  // default access list takes away, as the system applies them.
  void MakeNamed(mode_t mode) {
    for (int attempt = 0;; ++attempt) {
      const std::string candidate = Candidate(attempt);
      const SignalsHeld held;
      file_ = FileHandle(open(candidate.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
      if (file_.is_open()) {
        path_ = candidate;
        RemoveOnSignal(path_.c_str());
        return;
      }
      if (errno != EEXIST) return;
    }
  }

  void GiveName() {
    for (int attempt = 0;; ++attempt) {
      const std::string candidate = Candidate(attempt);
      if (NameUnnamedFile(file_, candidate)) {
        path_ = candidate;
        RemoveOnSignal(path_.c_str());
        return;
      }
      if (errno != EEXIST) RaiseInOutError(errno, name_);
    }
  }

  std::string folder_;
  std::string name_;
  std::string path_;  // empty while the file has no name
  FileHandle file_;
};

// The flush of a folder after renames in it, prepared before the first: a folder that may be
// written but not read (0300, a 1733 drop folder) cannot be opened to be flushed, and the run
// must not learn that only after replacing a table.
class PosixFolderFlush : public FolderFlush {
 public:
  explicit PosixFolderFlush(const std::string& name) : folder_(FolderOf(name)), name_(name) {
    handle_ = FileHandle(open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle_.is_open() && errno != EACCES) RaiseInOutError(errno, name);
  }

  bool Holds(const std::string& name) const override { return FolderOf(name) == folder_; }

  // After a rename the folder holds the new entry only in memory; flushed, a power cut leaves
  // the table old or new, and a table made new does not vanish. Where the folder cannot be
  // read, the new files themselves are on the disk already, and the rest is said once.
  std::string Flush() override {
    if (!handle_.is_open()) {
      return (folder_ == "./" ? "." : folder_) + ": warning: " +
             Worded<Message::kFolderNotFlushed>() + "\n";
    }
    // Some file systems cannot flush a folder, and keep their entries by other means.
    if (fsync(handle_.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
      RaiseInOutError(errno, name_);
    }
    handle_.Close(name_);
    return "";
  }

 private:
  std::string folder_;
  std::string name_;
  FileHandle handle_;
};

// One file's replacement, prepared: its checks made, its new file written and on the disk,
// or the file to be written in place open (and locked).
class Replacement : public PreparedFile {
 public:
  Replacement(const std::string& name, const std::string& text) : name_(name), text_(text) {
    struct stat found;
    if (lstat(name.c_str(), &found) != 0) {
      if (errno != ENOENT) RaiseInOutError(errno, name);
      temporary_ = std::make_unique<TemporaryFile>(name, kNewFileMode);
      temporary_->Write(text);
      return;
    }
    if (S_ISDIR(found.st_mode)) RaiseInOutError(EISDIR, name);
    const struct stat folder = FolderStatus(name);
    if (S_ISLNK(found.st_mode)) RefuseOthersLink(name, found, folder);
    if (S_ISREG(found.st_mode)) {
      if (access(name.c_str(), W_OK) != 0) RaiseInOutError(errno, name);
      const FileHandle old = OpenToCompare(name, found);
      if (RenameMayKeepIdentity(name, found, old, folder)) {
        temporary_ = std::make_unique<TemporaryFile>(name, found.st_mode & kNewFileMode);
        if (temporary_->TakeIdentity(found, old)) {
          temporary_->Write(text);
          return;
        }
        temporary_.reset();
      }
    }
    in_place_ = std::make_unique<InPlaceFile>(name, found, folder);
  }

  bool MayBlock() const override { return in_place_ && in_place_->MayBlock(); }
  bool Renamed() const override { return temporary_ != nullptr; }
  FileIdentity Written() const override {
    return temporary_ ? temporary_->Identity() : in_place_->Identity();
  }

  void Commit() override {
    if (temporary_ && temporary_->RenameOver(name_)) return;
    if (temporary_) {
      // A mount point, found only now: written in place like one found before.
      struct stat found;
      if (lstat(name_.c_str(), &found) != 0) RaiseInOutError(errno, name_);
      in_place_ = std::make_unique<InPlaceFile>(name_, found, FolderStatus(name_));
    }
    in_place_->Write(text_);
  }

 private:
  std::string name_;
  const std::string& text_;
  std::unique_ptr<TemporaryFile> temporary_;
  std::unique_ptr<InPlaceFile> in_place_;
};

struct PosixSignalsHeld : SignalsHeldWhileAlive {
  SignalsHeld held;
};

}  // namespace

const int kOneFileForTwoError = EINVAL;
const int kWriteTookNothingError = EIO;  // a device that takes no more
const Message kOneFileForTwoWays = Message::kLinkOrWhereMade;

std::unique_ptr<PreparedFile> PrepareFile(const std::string& name, const std::string& text) {
  return std::make_unique<Replacement>(name, text);
}

std::unique_ptr<FolderFlush> PrepareFolderFlush(const std::string& name) {
  return std::make_unique<PosixFolderFlush>(name);
}

std::unique_ptr<SignalsHeldWhileAlive> HoldOutsideSignals() {
  return std::make_unique<PosixSignalsHeld>();
}

void ReportWriteFailuresAsErrors() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

FileIdentity IdentityOf(const std::string& name) {
  struct stat status;
  if (stat(name.c_str(), &status) == 0) return IdentityOfFile(status);
  // Absent, or a link that leads nowhere yet: follow the links to the name that would be made.
  std::string path = name;
  for (int links = 0; links <= 40 && lstat(path.c_str(), &status) == 0; ++links) {
    if (!S_ISLNK(status.st_mode)) return {};
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length <= 0) return {};
    target.resize(static_cast<std::size_t>(length));
    path = target.front() == '/' ? target : FolderOf(path) + target;
  }
  if (errno != ENOENT || stat(FolderOf(path).c_str(), &status) != 0) return {};
  return {status.st_dev, status.st_ino, BaseOf(path), true};
}
