// Whole-file replacement: an include file is either as it was or complete, never cut off,
// and stays what it was (a link stays a link, a device a device).
#pragma once

#include <string>

// Replaces the contents of the file the system's own open of name reaches with text. Links
// are never followed by hand: a link is followed by the system, with the protections it
// applies to any program.
//
// Where name is absent, or a regular file that a new file can stand in for exactly, text goes
// to a new file beside it, flushed to the disk, renamed over name, and the folder flushed: the
// old file must have one link, lie on the same device as its folder, in a folder that takes a
// new file, be owned by the running user (or any user, for root) in a group the new file can
// carry, and have no access list or extended attribute, inode flag or project that the new
// file would not get the same. There the new file takes the old one's permission bits, owner
// and group; a new file gets those a new file would get. Everything else (a link, a device, a
// FIFO, a hard-linked file, another user's file) is written in place, keeping what the file
// is: a regular file under an advisory lock that every run takes, written, then cut to its
// length, with SIGINT, SIGTERM and SIGHUP held meanwhile; anything else, which may block, as
// it comes. Through a link that leads nowhere yet, the file it names is created.
//
// A file the running user may not write is refused. On any failure the temporary file is
// removed, and EInOutError is raised with the system's error number and name. A signal that
// ends the run while the temporary file has a name removes it first.
void ReplaceFile(const std::string& name, const std::string& text);
