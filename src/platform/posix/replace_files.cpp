#include "platform/replacement_primitives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <vector>

#include "core/messages.h"
#include "platform/system_error.h"
#include "platform/posix/extended_attributes.h"
#include "platform/posix/file_handle.h"
#include "platform/posix/in_place_file.h"
#include "platform/posix/inode_flags.h"
#include "platform/posix/mount_point.h"
#include "platform/posix/path_names.h"
#include "platform/posix/signal_cleanup.h"
#include "platform/posix/unnamed_file.h"
#include "platform/posix/unmapped_user.h"

namespace {

// The mode a new file is asked for; the umask or the folder's default access list narrow it.
constexpr mode_t kNewFileMode = 0666;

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

// The rule Linux applies under fs.protected_symlinks, applied whatever that setting, and in
// every folder others may write, sticky or not: a link there is followed only where it is the
// running user's own or the folder owner's. Another user's link may lead anywhere the run may
// write and they may not. In a user namespace every owner it cannot name reads as one user,
// who may be anybody: such a folder owner's links are nobody's.
void RefuseOthersLink(const std::string& name, const struct stat& link, const struct stat& folder) {
  if (!OthersMayWrite(folder) || link.st_uid == geteuid()) return;
  if (link.st_uid == folder.st_uid && !IsUnmappedUser(folder.st_uid)) return;
  const std::string owner = IsUnmappedUser(link.st_uid)
                                ? Worded<Message::kUnnamedOwner>()
                                : Worded<Message::kUser>(std::to_string(link.st_uid));
  RaiseRefusal(EACCES, name, Worded<Message::kOthersLink>(owner));
}

// A new table in a folder that keeps every name it is given could be removed by no failure.
void RefuseNewInAppendOnlyFolder(const std::string& name) {
  if (!AppendOnlyFolder(FolderOf(name))) return;
  RaiseRefusal(EPERM, name, Worded<Message::kNewTableInAppendOnlyFolder>());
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
// to this one. A mount point, or a folder that keeps every name, is found here, before any
// table is replaced, and not by a rename that fails once others were.
bool RenameMayKeepIdentity(const std::string& name, const struct stat& file, const FileHandle& old,
                           const struct stat& folder) {
  if (!old.is_open() || file.st_nlink != 1 || HasExtendedAttributes(old.get())) return false;
  if (geteuid() != 0 && (file.st_uid != geteuid() || !InMyGroups(file.st_gid))) return false;
  if (IsMountPoint(old.get()) || AppendOnlyFolder(FolderOf(name))) return false;
  return folder.st_dev == file.st_dev && access(FolderOf(name).c_str(), W_OK | X_OK) == 0;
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

  const FileHandle& handle() const { return file_; }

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
      RefuseNewInAppendOnlyFolder(name);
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
    in_place_ = std::make_unique<InPlaceFile>(name, found, folder, text.size(), true);
  }

  bool MayBlock() const override { return in_place_ && in_place_->MayBlock(); }
  bool Renamed() const override { return temporary_ != nullptr; }
  FileIdentity Written() const override {
    return IdentityOfOpen(temporary_ ? temporary_->handle() : in_place_->handle());
  }

  void Commit() override {
    if (temporary_ && temporary_->RenameOver(name_)) return;
    if (temporary_) {
      // A mount point the system could not tell before (or one made meanwhile): written in
      // place like one found before, but without waiting for a lock, the signals being held.
      struct stat found;
      if (lstat(name_.c_str(), &found) != 0) RaiseInOutError(errno, name_);
      in_place_ = std::make_unique<InPlaceFile>(name_, found, FolderStatus(name_), text_.size(),
                                                false);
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
  // Absent, or a link that leads nowhere yet: the name that would be made.
  const std::string path = WhereLinksLead(name);
  if (path.empty() || stat(FolderOf(path).c_str(), &status) != 0) return {};
  return {status.st_dev, status.st_ino, BaseOf(path), true};
}
