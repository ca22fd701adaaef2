// The names in a folder, to tell a user whose file is missing which name is there instead.
#pragma once

#include <string>
#include <vector>

// The names of the entries in `folder` ("." for the current one), "." and ".." left out, in no
// particular order; at most `most` of them; none when the folder cannot be read.
std::vector<std::string> FolderNames(const std::string& folder, std::size_t most);
