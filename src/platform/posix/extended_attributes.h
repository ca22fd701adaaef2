// Whether a file carries what a new file beside it would not, or would carry what it lacks.
#pragma once

// True when the open file has access control lists or other extended attributes. The security
// label that some systems give every file is not counted: a new file gets one as well.
bool HasExtendedAttributes(int fd);
