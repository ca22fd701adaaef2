#include "platform/replace_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <vector>

#include "platform/failure.h"
#include "platform/posix/signal_cleanup.h"

namespace {

constexpr int kMaxLinks = 40;  // as many as the system itself follows in a path

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string BaseOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The file that writing to name would change: name itself, or the end of its chain of
// symbolic links, which may not exist yet.
std::string ResolveLinks(const std::string& name) {
  std::string path = name;
  for (int followed = 0;; ++followed) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) return path;
      RaiseInOutError(errno, name);
    }
    if (!S_ISLNK(status.st_mode)) return path;
    if (followed == kMaxLinks) RaiseInOutError(ELOOP, name);
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) RaiseInOutError(errno, name);
    target.resize(static_cast<std::size_t>(length));
    path = !target.empty() && target.front() == '/' ? target : FolderOf(path) + target;
  }
}

bool InMyGroups(gid_t group) {
  if (group == getegid()) return true;
  std::vector<gid_t> groups(static_cast<std::size_t>(getgroups(0, nullptr)));
  groups.resize(static_cast<std::size_t>(
      std::max(0, getgroups(static_cast<int>(groups.size()), groups.data()))));
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Access control lists and other extended attributes, which a new file would not carry. The
// security label that some systems give every file is given to the new one as well.
bool HasExtendedAttributes(const std::string& path) {
  std::string names(4096, '\0');
  const ssize_t length = listxattr(path.c_str(), names.data(), names.size());
  if (length < 0) return errno == ERANGE;  // too many to list is many
  names.resize(static_cast<std::size_t>(length));
  for (std::size_t at = 0, end; at < names.size(); at = end + 1) {
    end = names.find('\0', at);
    if (names.compare(at, end - at, "security.selinux") != 0) return true;
  }
  return false;
}

// True when a new file renamed over this one could not be told from it: anything else would
// turn a device into a file, split a hard link, drop an access list, or hand another user's
// table to this one.
bool RenameKeepsIdentity(const std::string& path, const struct stat& file,
                         const std::string& name) {
  struct stat resolved;
  if (lstat(path.c_str(), &resolved) != 0 || resolved.st_ino != file.st_ino ||
      resolved.st_dev != file.st_dev) {
    return false;  // a link the system resolves its own way, such as /dev/stderr
  }
  if (!S_ISREG(file.st_mode) || file.st_nlink != 1 || HasExtendedAttributes(path)) return false;
  if (geteuid() != 0 && (file.st_uid != geteuid() || !InMyGroups(file.st_gid))) return false;
  const std::string folder_path = FolderOf(path);
  struct stat folder;
  if (stat(folder_path.c_str(), &folder) != 0) RaiseInOutError(errno, name);
  return folder.st_dev == file.st_dev && access(folder_path.c_str(), W_OK | X_OK) == 0;
}

void WriteAll(int fd, const std::string& text, const std::string& name) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno != EINTR) RaiseInOutError(errno, name);
    if (wrote > 0) done += static_cast<std::size_t>(wrote);
  }
}

void WriteInPlace(const std::string& path, const std::string& text, const std::string& name) {
  // Emptied, the file must be written whole before a signal may end the run.
  const SignalsHeld held;
  // Without O_NONBLOCK a FIFO that nobody reads would hold the run forever.
  const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) RaiseInOutError(errno, name);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  WriteAll(fd, text, name);
  if (close(fd) != 0) RaiseInOutError(errno, name);
}

// A file being made beside its target. Unnamed where the system allows it, so that not even
// a killed run leaves it behind; named only for the moment before the rename.
class TemporaryFile {
 public:
  TemporaryFile(const std::string& target, const std::string& name)
      : folder_(FolderOf(target)), name_(name) {
    // An unnamed file gets its name through /proc, which a chroot may lack.
    const bool can_name = access("/proc/self/fd", X_OK) == 0;
    fd_ = can_name ? open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1;
    if (fd_ < 0 && (!can_name || errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
      MakeNamed(folder_ + "." + BaseOf(target) + ".XXXXXX");
    }
    // Creating a file fails with "no such file" only when its folder is missing.
    if (fd_ < 0) RaiseInOutError(errno == ENOENT ? ENOTDIR : errno, name_);
  }
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (!path_.empty()) unlink(path_.c_str());
    KeepOnSignal();
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Takes over the permission bits, owner and group of the file it replaces. False when the
  // system refuses the owner or group (an unmapped user in a namespace, a squashing server).
  bool TakeAttributes(const struct stat& old) {
    const uid_t owner = old.st_uid == geteuid() ? static_cast<uid_t>(-1) : old.st_uid;
    if (fchown(fd_, owner, old.st_gid) != 0) return false;
    if (fchmod(fd_, old.st_mode & 07777) != 0) RaiseInOutError(errno, name_);
    return true;
  }

  // Writes text and flushes it to the disk, so that after a power cut the target is either
  // the old file or the new one.
  void Write(const std::string& text) {
    WriteAll(fd_, text, name_);
    if (fsync(fd_) != 0) RaiseInOutError(errno, name_);
  }

  // False when the target cannot be replaced by a rename (a mount point, another device);
  // the temporary file is then gone.
  bool RenameOver(const std::string& target) {
    if (path_.empty()) GiveName();
    if (close(fd_) != 0) RaiseInOutError(errno, name_);
    fd_ = -1;
    if (rename(path_.c_str(), target.c_str()) == 0) {
      path_.clear();
      return true;
    }
    if (errno != EBUSY && errno != EXDEV) RaiseInOutError(errno, name_);
    return false;
  }

 private:
  // A signal between creating the file and arming its removal would leave it behind.
  void MakeNamed(std::string pattern) {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous);
    fd_ = mkstemp(pattern.data());
    if (fd_ >= 0) {
      path_ = pattern;
      RemoveOnSignal(path_.c_str());
      fchmod(fd_, NewFileMode());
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

  // linkat never follows or replaces what stands at the new name, so a guessable name is safe.
  void GiveName() {
    const std::string descriptor = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0;; ++attempt) {
      const std::string candidate = folder_ + "." + BaseOf(name_) + "." +
                                    std::to_string(getpid()) + "." + std::to_string(attempt);
      RemoveOnSignal(candidate.c_str());
      if (linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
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
  int fd_;
};

// Replaces the file at path by a new one renamed over it; false, with nothing changed, where
// the system will not let the new file be what the old one was.
bool ReplaceByRename(const std::string& path, const struct stat* old, const std::string& text,
                     const std::string& name) {
  TemporaryFile temporary(path, name);
  if (old != nullptr && !temporary.TakeAttributes(*old)) return false;
  temporary.Write(text);
  return temporary.RenameOver(path);
}

}  // namespace

void ReplaceFile(const std::string& name, const std::string& text) {
  // A file-size limit, or a FIFO whose reader went away, then fails the write (EFBIG, EPIPE),
  // reported like any write error, instead of killing the run without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  struct stat status;
  if (stat(name.c_str(), &status) != 0) {
    if (errno != ENOENT) RaiseInOutError(errno, name);
    // Absent, or the end of a chain of links that leads nowhere yet.
    const std::string path = ResolveLinks(name);
    if (!ReplaceByRename(path, nullptr, text, name)) WriteInPlace(path, text, name);
    return;
  }
  if (S_ISDIR(status.st_mode)) RaiseInOutError(EISDIR, name);
  if (access(name.c_str(), W_OK) != 0) RaiseInOutError(errno, name);
  const std::string path = ResolveLinks(name);
  if (!RenameKeepsIdentity(path, status, name) || !ReplaceByRename(path, &status, text, name)) {
    WriteInPlace(name, text, name);
  }
}
