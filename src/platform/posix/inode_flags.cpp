#include "platform/posix/inode_flags.h"

// POSIX has no inode flags or project ids; where a system has them, this build cannot see them.
bool SameInodeFlags(int, int) { return true; }
bool AppendOnlyFolder(const std::string&) { return false; }
