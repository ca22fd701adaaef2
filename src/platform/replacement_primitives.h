// What each system's half supplies to ReplaceFiles (platform/replace_files.cpp), which holds
// the protocol of replacing a set of files together above them: the system's own way to
// prepare one file, to tell what a name leads to, to hold the signals from outside the run,
// and to flush the folders.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/messages.h"

// What a name leads to: the file where it exists, else where following its links would make
// it. Two identities are equal only where both are known.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  std::string path;    // the name that would be made, where no file exists yet
  bool known = false;  // not for a device or a FIFO, which takes what is written as it comes
  bool operator==(const FileIdentity& other) const {
    return known && other.known && volume == other.volume && index == other.index &&
           path == other.path;
  }
};

// One file's replacement, prepared: its checks made, and its new text written and on the
// disk beside it, or the file to be written in place open (and locked where it may be).
class PreparedFile {
 public:
  virtual ~PreparedFile() = default;
  // A FIFO or a device written in place may block: it is committed last, with the signals
  // free, so that a signal ends the run as it would any writer.
  virtual bool MayBlock() const = 0;
  // True when the new text takes the name by a rename, which its folder's flush keeps.
  virtual bool Renamed() const = 0;
  // Puts the new text in the file's place; called with the outside signals held but for a
  // file that may block.
  virtual void Commit() = 0;
  // The file the new text has gone to or will go to, as opened: whatever path led there.
  virtual FileIdentity Written() const = 0;
};
std::unique_ptr<PreparedFile> PrepareFile(const std::string& name, const std::string& text);

// The flush of a folder after the renames in it, prepared before its first file is.
class FolderFlush {
 public:
  virtual ~FolderFlush() = default;
  virtual bool Holds(const std::string& name) const = 0;
  // Called with the outside signals held; returns what to warn of, which is said once they
  // are free, since standard error may block.
  virtual std::string Flush() = 0;
};
// Empty where the system keeps a folder's new entries without being asked.
std::unique_ptr<FolderFlush> PrepareFolderFlush(const std::string& name);

// While one lives, the signals that come from outside the run (Ctrl-C, a kill) wait; they
// take effect when it ends.
class SignalsHeldWhileAlive {
 public:
  virtual ~SignalsHeldWhileAlive() = default;
};
std::unique_ptr<SignalsHeldWhileAlive> HoldOutsideSignals();

// Where the system would signal a write it cannot take (a file-size limit, a FIFO whose
// reader went away), the write fails instead, reported like any write error.
void ReportWriteFailuresAsErrors();

FileIdentity IdentityOf(const std::string& name);

// The system's error numbers for the protocol's own refusals: one file behind two names, and
// a write that takes nothing and reports nothing.
extern const int kOneFileForTwoError;
extern const int kWriteTookNothingError;
// How two names may lead to one file on this system, as the refusal says it: a part without
// fields.
extern const Message kOneFileForTwoWays;

// Writes the whole of text by write_some, which writes a part of what it is given and
// returns how many bytes it took, raising the system's error itself.
void WriteAll(const std::string& text, const std::string& name,
              const std::function<std::size_t(const char* data, std::size_t size)>& write_some);
