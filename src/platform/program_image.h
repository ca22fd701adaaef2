// The running program as the failure report names it.
#pragma once

#include <cstdint>
#include <string>

// The program file's name without its folder, as the system reports it, so a renamed copy
// reports its own name.
std::string ProgramFileName();

// A code address as its offset from the start of the loaded program image: the same from run
// to run whatever address randomisation does, and found again in the build's own symbols.
std::uint32_t ImageOffset(const void* code_address);
