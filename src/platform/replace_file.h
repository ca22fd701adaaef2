// Whole-file replacement: an include file is either as it was or complete, never cut off,
// and stays what it was (a link stays a link, a device a device).
#pragma once

#include <string>

// Replaces the file name leads to (through any symbolic links) with text.
//
// Where the result is indistinguishable from the old file but complete, text goes to a new
// file beside it, flushed to the disk and renamed over it: the target is absent, or a regular
// file with one link, on the same device as its folder, in a folder that takes a new file,
// owned by the running user (or any user, for root) in a group the new file can carry. There
// the new file takes the old one's permission bits, owner and group; a new file gets those a
// new file would get. Everything else (a device, a FIFO, a hard-linked file, another user's
// file) is written in place: truncated, written and closed, keeping what the file is.
//
// A file the running user may not write is refused. On any failure the temporary file is
// removed, and EInOutError is raised with the system's error number and name. A signal that
// ends the run while the temporary file has a name removes it first.
void ReplaceFile(const std::string& name, const std::string& text);
