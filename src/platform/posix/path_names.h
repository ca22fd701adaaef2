// The parts of a path, and where a name's links lead where no file is yet.
#pragma once

#include <string>

// The folder part with its final '/', "./" for a bare name; and the last part.
std::string FolderOf(const std::string& path);
std::string BaseOf(const std::string& path);

// The path of the file that following name's links would create: name itself where it is
// no link. Empty where a file is there already, or the links lead nowhere a file can be.
std::string WhereLinksLead(const std::string& name);
