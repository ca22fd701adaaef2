#include "platform/program_image.h"

namespace {

// A fixed point of this program's code: the whole image moves as one when the loader
// randomises addresses, so the distance to it does not.
[[gnu::noinline]] void Anchor() {}

}  // namespace

// POSIX has no way to ask for the running program's file; the report names the tool.
std::string ProgramFileName() { return "vfotables"; }

std::uint32_t ImageOffset(const void* code_address) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(code_address) -
                                    reinterpret_cast<std::uintptr_t>(&Anchor));
}
