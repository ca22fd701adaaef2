// Whole-file replacement of a set of files together: every check made and every new file
// written and on the disk before the first is replaced, so that a failure up to then leaves
// them all as they were; each is either as it was or complete, never cut off, and stays what
// it was (a link stays a link, a device a device).
#pragma once

#include <string>
#include <vector>

struct FileText {
  std::string name;
  std::string text;
};

// Replaces the contents of each file the system's own open of its name reaches with its text.
//
// First, for every file, before any is changed: one file behind two names (a hard link, or a
// link to another of the names) is refused; so is a link another user may have put in a
// folder others may write (see docs/file-safety.md); a file the running user may not write is
// refused; a file written in place that another process holds locked is waited for, saying so
// after about a second, and refused after a bounded wait. Then every new file is written and
// flushed to the disk, and only then are the files replaced, one after another, with the
// signals from outside held, and their folder flushed.
//
// Where a name is absent, or a regular file that a new file can stand in for exactly, its
// text goes to a new file beside it, renamed over the name: the old file must have one link,
// lie on the same device as its folder, in a folder that takes a new file, be owned by the
// running user (or any user, for root) in a group the new file can carry, and have no access
// list or extended attribute, inode flag or project that the new file would not get the
// same. There the new file takes the old one's permission bits, owner and group; a new file
// gets those any new file would get. Everything else (a link, a device, a FIFO, a hard-linked
// file, another user's file) is written in place, keeping what the file is: a regular file
// under an advisory lock that every run takes, written, then cut to its length; anything
// else, which may block, last and as it comes. Through a link that leads nowhere yet, the
// file it names is created.
//
// No name may lead to one of sources, the files the texts were made from: it is refused as
// one file behind two names.
//
// replaced receives the names of the files replaced, in order, also when it raises. On any
// failure the temporary files are removed, and EInOutError is raised with the system's error
// number and name. A signal that ends the run while a temporary file has a name removes it
// first.
void ReplaceFiles(const std::vector<FileText>& files, std::vector<std::string>& replaced,
                  const std::vector<std::string>& sources = {});
