// A file that is the root of a mount of its own (a file bind mount, as a container's volume
// is): a rename can never replace it.
#pragma once

// True when the open file is where a file system, or a part of one, is mounted; false where
// the system cannot tell.
bool IsMountPoint(int fd);
