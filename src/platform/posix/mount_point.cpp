#include "platform/posix/mount_point.h"

// POSIX cannot tell a bind mount of a file from the file: its rename fails (EBUSY) and the
// table is then written in place.
bool IsMountPoint(int) { return false; }
