// The three tables written to the disk.
#pragma once

#include <array>
#include <string>
#include <vector>

// Replaces min.inc, mid.inc and max.inc with texts, all three or none: every check is made
// and every new file written before the first table is replaced (see ReplaceFiles). replaced
// receives the names of the tables replaced, also when it raises. Raises what ReplaceFiles
// raises.
void WriteTableFiles(const std::array<std::string, 3>& texts, std::vector<std::string>& replaced);
