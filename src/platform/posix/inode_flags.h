// The flags a file system keeps for a file beside its permissions (no dump, synchronous
// writes, ...) and its project id, which a new file does not take over from an old one.
#pragma once

// True when the two open files have the same such flags and project id.
bool SameInodeFlags(int fd, int other_fd);
