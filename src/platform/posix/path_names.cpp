#include "platform/posix/path_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string BaseOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// A link's target is read from the folder that holds the link, as the system reads it; as
// many links as the system follows.
std::string WhereLinksLead(const std::string& name) {
  std::string path = name;
  struct stat status;
  for (int links = 0; links <= 40 && lstat(path.c_str(), &status) == 0; ++links) {
    if (!S_ISLNK(status.st_mode)) return "";
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length <= 0) return "";
    target.resize(static_cast<std::size_t>(length));
    path = target.front() == '/' ? target : FolderOf(path) + target;
  }
  if (errno != ENOENT || stat(FolderOf(path).c_str(), &status) != 0) return "";
  return path;
}
