/*
 * Gives a test a directory of its own for the lifetime of one object. The constructor creates it
 * and keeps its path, the methods work on entries below that path, and the destructor deletes the
 * tree. Write and Read throw when the file cannot be opened, while the free ReadFile just returns
 * an empty string.
 */
#include "scratch_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

ScratchFolder::ScratchFolder() {
  std::random_device random;
  // create_directory makes no folder where one exists: try names until one is new.
  do {
    path_ = (fs::temp_directory_path() / ("vfotables-" + std::to_string(random()))).string();
  } while (!fs::create_directory(path_));
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Removal needs the owner's rights on the folder, which a test may have taken away. Errors go
  // into the error_code because an exception leaving a destructor ends the program.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void ScratchFolder::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out << bytes;
  // Buffered bytes may fail only when flushed. A failed open has already put the stream in a
  // failed state, so this one check covers both.
  if (!out.flush()) throw std::runtime_error("cannot write " + name);
}

std::string ScratchFolder::Read(const std::string& name) const {
  // ReadFile returns the same empty string for a missing file and an empty one; opening it first
  // tells them apart.
  if (!std::ifstream(PathOf(name))) throw std::runtime_error("cannot read " + name);
  return ReadFile(PathOf(name));
}

bool ScratchFolder::Exists(const std::string& name) const {
  std::error_code ignored;
  // Links are not followed, so a dangling link still counts as existing.
  return fs::symlink_status(PathOf(name), ignored).type() != fs::file_type::not_found;
}

std::vector<std::string> ScratchFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order.
  std::sort(names.begin(), names.end());
  return names;
}
