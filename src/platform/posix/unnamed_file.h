// A file made without a name, which not even a killed run can leave behind.
#pragma once

#include <string>

#include "platform/posix/file_handle.h"

// A new file for writing in folder (which ends in '/'), without a name, with the permission
// bits a new file of that mode gets. Empty, with errno set, where it cannot be made; errno is EOPNOTSUPP,
// EISDIR or EINVAL where the system or the file system has no unnamed files.
FileHandle OpenUnnamedFile(const std::string& folder, unsigned mode);

// Gives the unnamed file the name path, never touching what stands there. False, with errno
// set (EEXIST where path is taken), where it cannot.
bool NameUnnamedFile(const FileHandle& file, const std::string& path);
