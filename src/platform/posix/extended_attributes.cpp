#include "platform/posix/extended_attributes.h"

// POSIX has no call that lists extended attributes or access lists; where they exist, this
// build cannot see them.
bool HasExtendedAttributes(int) { return false; }
