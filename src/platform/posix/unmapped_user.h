// The owner a user namespace shows for a file whose real owner it has no name for.
#pragma once

#include <sys/types.h>

// True when user is the one every unmapped owner reads as (the overflow user, 65534 unless
// the system says otherwise): the file's real owner could be anyone.
bool IsUnmappedUser(uid_t user);
