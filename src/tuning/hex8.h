// The tuning word as the table writer cuts its bytes from it.
#pragma once

#include <cstdint>
#include <string>

// Exactly 8 upper-case hexadecimal digits, most significant first, leading zeros written.
std::string Hex8(std::uint32_t value);
