#include "platform/program_image.h"

// The page has no program file; its report names the tool itself.
std::string ProgramFileName() { return "vfotables"; }

// A code address in WebAssembly is already a place in the module: the byte offset of the
// call within the module's code, as the offset converter of the page's build works it out.
std::uint32_t ImageOffset(const void* code_address) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(code_address));
}
