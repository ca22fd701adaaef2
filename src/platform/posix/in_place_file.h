// A table written in place, keeping what the file is: a link's file, a device, a FIFO, a
// hard-linked file, another user's file, a mount point.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/posix/file_handle.h"

// Users besides the folder's owner may add and replace names in it.
bool OthersMayWrite(const struct stat& folder);

// Writes the whole of text to fd, trying again where a signal cut a write short.
void WriteAllTo(int fd, const std::string& text, const std::string& name);

// Opened, and for a regular file locked and its room for size bytes reserved, before any
// table is replaced; written when they are. A file it made through a link that led nowhere
// is removed again unless written.
class InPlaceFile {
 public:
  // Opens the file the system's own open of name reaches, following any links as it does (and
  // refusing what it refuses); found is name's own status, folder its folder's. A lock another
  // process holds is waited for where may_wait, else refused at once.
  InPlaceFile(const std::string& name, const struct stat& found, const struct stat& folder,
              std::size_t size, bool may_wait);
  ~InPlaceFile();
  InPlaceFile(const InPlaceFile&) = delete;
  InPlaceFile& operator=(const InPlaceFile&) = delete;

  // A FIFO or a device may block; a signal then ends the run, as it would any writer.
  bool MayBlock() const { return !regular_; }
  const FileHandle& handle() const { return file_; }
  void Write(const std::string& text);

 private:
  void Open(const struct stat& found);

  std::string name_;
  FileHandle file_;
  bool regular_ = false;
  std::string made_;  // the file this run made through a link, until it is written
};
