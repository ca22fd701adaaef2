// The include files on the disk.
#pragma once

#include <array>
#include <string>

#include "bandplan/band_table.h"

// Replaces min.inc, mid.inc and max.inc with texts[0], [1] and [2], in that order, each whole
// or not at all. Raises what ReplaceFile raises.
void WriteTableFiles(const std::array<std::string, kPoints>& texts);
