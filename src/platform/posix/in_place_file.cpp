#include "platform/posix/in_place_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "core/messages.h"
#include "platform/console.h"
#include "platform/replacement_primitives.h"
#include "platform/system_error.h"
#include "platform/posix/inode_flags.h"
#include "platform/posix/path_names.h"
#include "platform/posix/signal_cleanup.h"
#include "platform/posix/space_reservation.h"

namespace {

// How long a locked table is waited for before saying so, and before giving up.
constexpr int kLockNoticeMilliseconds = 1000;
constexpr int kLockWaitSeconds = 10;

// One write(2) of what it may take, tried again where a signal cut it short.
std::size_t WriteSome(int fd, const char* data, std::size_t size, const std::string& name) {
  for (;;) {
    const ssize_t wrote = write(fd, data, size);
    if (wrote >= 0) return static_cast<std::size_t>(wrote);
    if (errno != EINTR) RaiseInOutError(errno, name);
  }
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

// Who holds the lock that keeps this run out, as far as the system tells.
std::string LockHolder(const FileHandle& file) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (fcntl(file.get(), F_GETLK, &whole) == 0 && whole.l_type != F_UNLCK && whole.l_pid > 0) {
    return Worded<Message::kProcess>(std::to_string(whole.l_pid));
  }
  // A lock of an open file rather than a process, or gone by now.
  return Worded<Message::kAnotherProcess>();
}

// Waits for any other run writing the same file in place (an advisory lock both take), or
// another program holding a lock on it, but not for ever, and only with the signals free:
// Ctrl-C ends the wait at once. Where no wait is allowed (the tables are being replaced), a
// lock is refused at once.
void LockForWriting(const FileHandle& file, const std::string& name, bool may_wait) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  constexpr int kPauseMilliseconds = 10;
  for (int waited = 0;; waited += kPauseMilliseconds) {
    if (fcntl(file.get(), F_SETLK, &whole) == 0) return;
    // A file system without locks leaves the file unprotected, as every other writer.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return;
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) RaiseInOutError(errno, name);
    if (!may_wait) {
      RaiseRefusal(EAGAIN, name, Worded<Message::kLockFoundLate>(LockHolder(file)));
    }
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

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

}  // namespace

bool OthersMayWrite(const struct stat& folder) {
  return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

void WriteAllTo(int fd, const std::string& text, const std::string& name) {
  WriteAll(text, name, [&](const char* data, std::size_t size) {
    return WriteSome(fd, data, size, name);
  });
}

InPlaceFile::InPlaceFile(const std::string& name, const struct stat& found,
                         const struct stat& folder, std::size_t size, bool may_wait)
    : name_(name) {
  Open(found);
  struct stat status;
  if (fstat(file_.get(), &status) != 0) RaiseInOutError(errno, name);
  if (!S_ISLNK(found.st_mode)) RefuseOthersHardLink(name, status, folder);
  // A file one of the run's own streams writes (a log behind /dev/stderr) is a stream: the
  // table goes after what it holds, which is not cut.
  regular_ = S_ISREG(status.st_mode) && !IsStandardStream(status);
  if (S_ISREG(status.st_mode) && !regular_) {
    fcntl(file_.get(), F_SETFL, fcntl(file_.get(), F_GETFL) | O_APPEND);
  }
  if (!regular_) return;
  LockForWriting(file_, name, may_wait);
  // Locked, the name must still lead to the file: another run that made it through the same
  // link may have removed it again.
  struct stat now;
  if (stat(name.c_str(), &now) != 0 || !SameFile(now, status)) RaiseInOutError(EAGAIN, name);
  // Room for a table longer than the old one is made sure of now, not found missing once
  // other tables were replaced.
  if (const int error = ReserveSpace(file_.get(), size)) RaiseInOutError(error, name);
}

// Without O_NONBLOCK a FIFO that nobody reads would hold the run at the open forever.
void InPlaceFile::Open(const struct stat& found) {
  const bool through_link = S_ISLNK(found.st_mode);
  if (!through_link) {
    // A name that was no link is not followed should a link have been put there meanwhile.
    file_ = FileHandle(open(name_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW));
    if (!file_.is_open()) RaiseInOutError(errno, name_);
  } else {
    // Through a link that leads nowhere yet, the system makes the file it names; where that
    // folder keeps every name, a failure could not take it back.
    const std::string made = WhereLinksLead(name_);
    if (!made.empty() && AppendOnlyFolder(FolderOf(made))) {
      RaiseRefusal(EPERM, name_, Worded<Message::kNewLinkedFileInAppendOnlyFolder>());
    }
    file_ = FileHandle(open(name_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_CREAT, 0666));
    // Creating a file fails with "no such file" only when its folder is missing.
    if (!file_.is_open()) RaiseInOutError(errno == ENOENT ? ENOTDIR : errno, name_);
    struct stat status;
    struct stat there;
    const SignalsHeld held;
    if (!made.empty() && fstat(file_.get(), &status) == 0 && lstat(made.c_str(), &there) == 0 &&
        SameFile(status, there)) {
      made_ = made;
      RemoveOnSignal(made_.c_str());
    }
  }
  fcntl(file_.get(), F_SETFL, fcntl(file_.get(), F_GETFL) & ~O_NONBLOCK);
  // The link checked is the one that was followed: another one put in its place meanwhile is
  // not.
  struct stat now;
  if (through_link && (lstat(name_.c_str(), &now) != 0 || !SameFile(now, found))) {
    RaiseInOutError(EAGAIN, name_);
  }
}

InPlaceFile::~InPlaceFile() {
  if (made_.empty()) return;
  const SignalsHeld held;
  struct stat status;
  struct stat there;
  if (fstat(file_.get(), &status) == 0 && lstat(made_.c_str(), &there) == 0 &&
      SameFile(status, there) && there.st_size == 0) {
    unlink(made_.c_str());
  }
  KeepOnSignal(made_.c_str());
}

// A regular file is written whole before it is cut to its new length, so it never holds less
// than a whole table; then flushed, so that a power cut after the run's success leaves the
// new table, as it leaves a renamed one, never the old length in NUL bytes.
void InPlaceFile::Write(const std::string& text) {
  WriteAllTo(file_.get(), text, name_);
  if (regular_ && ftruncate(file_.get(), static_cast<off_t>(text.size())) != 0) {
    RaiseInOutError(errno, name_);
  }
  if (regular_ && fsync(file_.get()) != 0) RaiseInOutError(errno, name_);
  file_.Close(name_);
  const SignalsHeld held;
  KeepOnSignal(made_.c_str());
  made_.clear();
}
