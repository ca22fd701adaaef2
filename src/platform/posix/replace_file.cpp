#include "platform/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/failure.h"

namespace {

constexpr int kMaxLinks = 40;  // as the system's own limit on links followed in a path

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file that writing to name would change: name itself, or the end of its chain of
// symbolic links (which may not exist yet).
std::string ResolveLinks(std::string name) {
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat status;
    if (lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return name;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(name.c_str(), target.data(), target.size());
    if (length < 0) RaiseInOutError(errno);
    target.resize(static_cast<std::size_t>(length));
    name = target.front() == '/' ? target : FolderOf(name) + target;
  }
  RaiseInOutError(ELOOP);
}

// What the new file takes over: the permission bits and owner of the file it replaces, or,
// for a file that is new, what the umask leaves of rw-rw-rw- and the caller as owner.
struct Attributes {
  mode_t mode;
  bool replaces_a_file;
  uid_t owner;
  gid_t group;
};

Attributes AttributesFor(const std::string& target) {
  struct stat status;
  if (stat(target.c_str(), &status) == 0) {
    return {static_cast<mode_t>(status.st_mode & 07777), true, status.st_uid, status.st_gid};
  }
  const mode_t mask = umask(0);
  umask(mask);
  return {static_cast<mode_t>(0666 & ~mask), false, 0, 0};
}

// Owns the temporary file until it has been renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target)
      : path_(FolderOf(target) + "." + target.substr(target.find_last_of('/') + 1) + ".XXXXXX") {
    fd_ = mkstemp(path_.data());
    if (fd_ < 0) RaiseInOutError(errno);
  }
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (!renamed_) unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void Write(const std::string& text, const Attributes& attributes) {
    // Only root may give a file away (others get EPERM and keep their own ownership, as
    // writing in place would have left it).
    if (attributes.replaces_a_file && fchown(fd_, attributes.owner, attributes.group) != 0 &&
        errno != EPERM) {
      RaiseInOutError(errno);
    }
    if (fchmod(fd_, attributes.mode) != 0) RaiseInOutError(errno);
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t wrote = write(fd_, text.data() + done, text.size() - done);
      if (wrote < 0 && errno != EINTR) RaiseInOutError(errno);
      if (wrote > 0) done += static_cast<std::size_t>(wrote);
    }
    const int result = close(fd_);
    fd_ = -1;
    if (result != 0) RaiseInOutError(errno);
  }

  void RenameOver(const std::string& target) {
    if (rename(path_.c_str(), target.c_str()) != 0) RaiseInOutError(errno);
    renamed_ = true;
  }

 private:
  std::string path_;
  int fd_;
  bool renamed_ = false;
};

}  // namespace

void ReplaceFile(const std::string& name, const std::string& text) {
  const std::string target = ResolveLinks(name);
  // Renaming would replace a file its owner made read-only; writing to it in place would not.
  if (access(target.c_str(), W_OK) != 0 && errno != ENOENT) RaiseInOutError(errno);
  TemporaryFile temporary(target);
  temporary.Write(text, AttributesFor(target));
  temporary.RenameOver(target);
}
