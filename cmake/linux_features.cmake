# What only Linux has, one feature a file under src/platform/linux, each with the POSIX file
# that stands in for it elsewhere: the feature's file is built where the system compiles and
# links a use of it, and VFO_LINUX_FEATURES=OFF (the posix-generic preset) takes every
# fallback, to build and test here what macOS and the BSDs get.
include(CheckCXXSourceCompiles)

option(VFO_LINUX_FEATURES "Use what only Linux has where the system offers it" ON)

set(vfo_feature_unnamed_file [[
#include <fcntl.h>
int main() { return open(".", O_TMPFILE | O_WRONLY, 0600); }
]])
set(vfo_feature_extended_attributes [[
#include <sys/xattr.h>
int main() { char names[64]; return int(flistxattr(0, names, sizeof names)); }
]])
set(vfo_feature_inode_flags [[
#include <linux/fs.h>
#include <sys/ioctl.h>
int main() { struct fsxattr a; int f = FS_NODUMP_FL; return ioctl(0, FS_IOC_GETFLAGS, &f) + ioctl(0, FS_IOC_FSGETXATTR, &a); }
]])
set(vfo_feature_program_image [[
#include <unistd.h>
extern "C" const char __executable_start;
int main() { char p[64]; return int(readlink("/proc/self/exe", p, sizeof p)) + __executable_start; }
]])

set(vfo_feature_mount_point [[
#include <fcntl.h>
#include <sys/stat.h>
int main() { struct statx x; return statx(0, "", AT_EMPTY_PATH, 0, &x) + int(x.stx_attributes & STATX_ATTR_MOUNT_ROOT); }
]])
set(vfo_feature_space_reservation [[
#include <fcntl.h>
int main() { return fallocate(0, FALLOC_FL_KEEP_SIZE, 0, 1); }
]])
set(vfo_feature_unmapped_user [[
#include <linux/capability.h>
int main() { return 0; }
]])

set(vfo_feature_system_signals [[
#include <signal.h>
int main() { return SIGIO + SIGPWR + SIGSTKFLT + SIGRTMIN + SIGRTMAX; }
]])

# Appends to VFO_SYSTEM_SOURCES the file that gives each feature on this system.
function(vfo_add_linux_features)
  set(sources ${VFO_SYSTEM_SOURCES})
  foreach(feature unnamed_file extended_attributes inode_flags program_image system_signals
          mount_point space_reservation unmapped_user)
    if(VFO_LINUX_FEATURES)
      set(CMAKE_REQUIRED_DEFINITIONS -D_GNU_SOURCE)
      check_cxx_source_compiles("${vfo_feature_${feature}}" VFO_HAVE_${feature})
    endif()
    if(VFO_LINUX_FEATURES AND VFO_HAVE_${feature})
      list(APPEND sources src/platform/linux/${feature}.cpp)
    else()
      list(APPEND sources src/platform/posix/${feature}.cpp)
    endif()
  endforeach()
  set(VFO_SYSTEM_SOURCES ${sources} PARENT_SCOPE)
endfunction()
