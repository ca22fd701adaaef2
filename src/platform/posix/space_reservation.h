// Room on the disk for a table written in place, made sure of before any table is replaced.
#pragma once

#include <cstddef>

// Reserves the blocks for the first size bytes of the open file without changing its length
// or contents. Returns 0, or the system's error number (ENOSPC: no room); 0 also where the
// file system or the system reserves nothing ahead.
int ReserveSpace(int fd, std::size_t size);
