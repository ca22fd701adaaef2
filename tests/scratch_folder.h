// A fresh folder under the system's temporary folder, removed with everything in it; and
// reading a file whole.
#pragma once

#include <string>
#include <vector>

// A file's bytes; empty where it is missing or cannot be read.
std::string ReadFile(const std::string& path);

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  std::vector<std::string> Names() const;  // sorted

 private:
  std::string path_;
};
