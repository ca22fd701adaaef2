#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <vector>

#include "platform/system_error.h"
#include "platform/posix/extended_attributes.h"
#include "platform/posix/file_handle.h"
#include "platform/posix/inode_flags.h"
#include "platform/posix/signal_cleanup.h"
#include "platform/posix/unnamed_file.h"

namespace {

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
bool RenameMayKeepIdentity(const std::string& name, const struct stat& file, const FileHandle& old) {
  if (!old.is_open() || file.st_nlink != 1 || HasExtendedAttributes(old.get())) return false;
  if (geteuid() != 0 && (file.st_uid != geteuid() || !InMyGroups(file.st_gid))) return false;
  const std::string folder_path = FolderOf(name);
  struct stat folder;
  if (stat(folder_path.c_str(), &folder) != 0) RaiseInOutError(errno, name);
  return folder.st_dev == file.st_dev && access(folder_path.c_str(), W_OK | X_OK) == 0;
}

void WriteAll(int fd, const std::string& text, const std::string& name) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno != EINTR) RaiseInOutError(errno, name);
    // Nothing written and no error: the device takes no more, and waiting would be forever.
    if (wrote == 0) RaiseInOutError(EIO, name);
    if (wrote > 0) done += static_cast<std::size_t>(wrote);
  }
}

// Waits for any other run writing the same file in place: an advisory lock both take.
void LockForWriting(const FileHandle& file, const std::string& name) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  while (fcntl(file.get(), F_SETLKW, &whole) != 0) {
    // A file system without locks leaves the file unprotected, as every other writer.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return;
    if (errno != EINTR) RaiseInOutError(errno, name);
  }
}

// Writes text into the file the system's own open of name reaches, following any links as
// it does (and refusing what it refuses), keeping what the file is. Through a link that leads
// nowhere yet, the file it names is created.
void WriteInPlace(const std::string& name, const std::string& text, bool through_link) {
  // Without O_NONBLOCK a FIFO that nobody reads would hold the run at the open forever.
  const int create = through_link ? O_CREAT : 0;
  FileHandle file(open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | create, 0666));
  // Creating a file fails with "no such file" only when its folder is missing.
  if (!file.is_open()) RaiseInOutError(errno == ENOENT && through_link ? ENOTDIR : errno, name);
  fcntl(file.get(), F_SETFL, fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
  struct stat status;
  if (fstat(file.get(), &status) != 0) RaiseInOutError(errno, name);
  if (!S_ISREG(status.st_mode)) {
    // A FIFO or device may block; a signal then ends the run, as it would any writer.
    WriteAll(file.get(), text, name);
    file.Close(name);
    return;
  }
  LockForWriting(file, name);
  // A regular file cannot block: once begun it is written whole before a signal ends the run,
  // and it is cut to its new length only after, so it never holds less than a whole table.
  const SignalsHeld held;
  WriteAll(file.get(), text, name);
  if (ftruncate(file.get(), static_cast<off_t>(text.size())) != 0) RaiseInOutError(errno, name);
  file.Close(name);
}

// After a rename the folder holds the new entry only in memory; flushed, a power cut leaves
// the table old or new, and a table made new does not vanish.
void FlushFolder(const std::string& folder, const std::string& name) {
  FileHandle handle(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!handle.is_open()) RaiseInOutError(errno, name);
  // Some file systems cannot flush a folder, and keep their entries by other means.
  if (fsync(handle.get()) != 0 && errno != EINVAL && errno != ENOTSUP) RaiseInOutError(errno, name);
  handle.Close(name);
}

// A file being made beside its target. Unnamed where the system allows it, so that not even
// a killed run leaves it behind; named only for the moment before the rename.
class TemporaryFile {
 public:
  TemporaryFile(const std::string& target, const std::string& name)
      : folder_(FolderOf(target)), name_(name) {
    file_ = OpenUnnamedFile(folder_);
    if (!file_.is_open() && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
      MakeNamed(folder_ + "." + BaseOf(target) + ".XXXXXX");
    }
    // Creating a file fails with "no such file" only when its folder is missing.
    if (!file_.is_open()) RaiseInOutError(errno == ENOENT ? ENOTDIR : errno, name_);
  }
  ~TemporaryFile() {
    if (!path_.empty()) unlink(path_.c_str());
    KeepOnSignal();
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

  // Writes text and flushes it to the disk, so that after a power cut the target is either
  // the old file or the new one.
  void Write(const std::string& text) {
    WriteAll(file_.get(), text, name_);
    if (fsync(file_.get()) != 0) RaiseInOutError(errno, name_);
  }

  // False when the target cannot be replaced by a rename (a mount point, another device);
  // the temporary file is then gone. A rename never follows a link at the target: a link
  // put there meanwhile is replaced, and nothing it leads to is touched.
  bool RenameOver(const std::string& target) {
    if (path_.empty()) GiveName();
    file_.Close(name_);
    if (rename(path_.c_str(), target.c_str()) != 0) {
      if (errno != EBUSY && errno != EXDEV) RaiseInOutError(errno, name_);
      return false;
    }
    path_.clear();
    KeepOnSignal();
    FlushFolder(folder_, name_);
    return true;
  }

 private:
  // A signal between creating the file and arming its removal would leave it behind.
  void MakeNamed(std::string pattern) {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous);
    file_ = FileHandle(mkstemp(pattern.data()));
    if (file_.is_open()) {
      path_ = pattern;
      RemoveOnSignal(path_.c_str());
      fchmod(file_.get(), NewFileMode());
    }
    const int error = errno;
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
  }

  static mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
  }

  // Naming never replaces what stands at the new name, so a guessable name is safe.
  void GiveName() {
    for (int attempt = 0;; ++attempt) {
      const std::string candidate = folder_ + "." + BaseOf(name_) + "." +
                                    std::to_string(getpid()) + "." + std::to_string(attempt);
      RemoveOnSignal(candidate.c_str());
      if (NameUnnamedFile(file_, candidate)) {
        path_ = candidate;
        return;
      }
      KeepOnSignal();
      if (errno != EEXIST) RaiseInOutError(errno, name_);
    }
  }

  std::string folder_;
  std::string name_;
  std::string path_;  // empty while the file has no name
  FileHandle file_;
};

// Replaces the file at name by a new one renamed over it; false, with nothing changed, where
// the new file cannot be made what the old one was.
bool ReplaceByRename(const std::string& name, const struct stat* old_status,
                     const FileHandle& old, const std::string& text) {
  TemporaryFile temporary(name, name);
  if (old_status != nullptr && !temporary.TakeIdentity(*old_status, old)) return false;
  temporary.Write(text);
  return temporary.RenameOver(name);
}

}  // namespace

void ReplaceFile(const std::string& name, const std::string& text) {
  // A file-size limit, or a FIFO whose reader went away, then fails the write (EFBIG, EPIPE),
  // reported like any write error, instead of killing the run without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  // Links are never followed here: a name that is a link is handed to the system's own open,
  // which follows it only where it would for any other program (in a sticky shared folder,
  // Linux refuses another user's link).
  struct stat status;
  if (lstat(name.c_str(), &status) != 0) {
    if (errno != ENOENT) RaiseInOutError(errno, name);
    if (!ReplaceByRename(name, nullptr, FileHandle(), text)) WriteInPlace(name, text, true);
    return;
  }
  if (S_ISDIR(status.st_mode)) RaiseInOutError(EISDIR, name);
  if (S_ISREG(status.st_mode)) {
    if (access(name.c_str(), W_OK) != 0) RaiseInOutError(errno, name);
    const FileHandle old = OpenToCompare(name, status);
    if (RenameMayKeepIdentity(name, status, old) && ReplaceByRename(name, &status, old, text)) {
      return;
    }
  }
  WriteInPlace(name, text, S_ISLNK(status.st_mode));
}
