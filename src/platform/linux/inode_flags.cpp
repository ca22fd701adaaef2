#include "platform/posix/inode_flags.h"

#include <linux/fs.h>
#include <fcntl.h>
#include <sys/ioctl.h>

#include "platform/posix/file_handle.h"

namespace {

// The flags a user sets with chattr; the others (extents, inline data, ...) describe how the
// file system stores the bytes and may differ between any two files.
constexpr unsigned kUserFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL |
                                FS_IMMUTABLE_FL | FS_APPEND_FL | FS_NODUMP_FL | FS_NOATIME_FL |
                                FS_JOURNAL_DATA_FL | FS_NOTAIL_FL | FS_DIRSYNC_FL |
                                FS_TOPDIR_FL | FS_NOCOW_FL | FS_NOCOMP_FL | FS_PROJINHERIT_FL;

// A file system without flags or project ids has none to lose: both read as 0.
struct Flags {
  unsigned flags = 0;
  unsigned project = 0;
};

Flags FlagsOf(int fd) {
  Flags result;
  int flags = 0;
  if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
    result.flags = static_cast<unsigned>(flags) & kUserFlags;
  }
  struct fsxattr attributes {};
  if (ioctl(fd, FS_IOC_FSGETXATTR, &attributes) == 0) result.project = attributes.fsx_projid;
  return result;
}

}  // namespace

bool SameInodeFlags(int fd, int other_fd) {
  const Flags one = FlagsOf(fd);
  const Flags other = FlagsOf(other_fd);
  return one.flags == other.flags && one.project == other.project;
}

// A folder that cannot be opened (one that may be written but not read) reads as not
// append-only: the rename then says what the folder refuses.
bool AppendOnlyFolder(const std::string& folder) {
  const FileHandle handle(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
  int flags = 0;
  return handle.is_open() && ioctl(handle.get(), FS_IOC_GETFLAGS, &flags) == 0 &&
         (static_cast<unsigned>(flags) & FS_APPEND_FL) != 0;
}
