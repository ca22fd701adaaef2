// The flags a file system keeps for a file beside its permissions (no dump, synchronous
// writes, ...) and its project id, which a new file does not take over from an old one.
#pragma once

#include <string>

// True when the two open files have the same such flags and project id.
bool SameInodeFlags(int fd, int other_fd);

// True when folder keeps every name it is given (append-only, chattr +a): a file made there
// can be neither renamed over a table nor removed again.
bool AppendOnlyFolder(const std::string& folder);
