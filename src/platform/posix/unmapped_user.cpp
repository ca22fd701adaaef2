#include "platform/posix/unmapped_user.h"

// POSIX has no user namespaces: every owner is a user of the system.
bool IsUnmappedUser(uid_t) { return false; }
