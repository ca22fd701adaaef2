// The system's error numbers, as the failure report and the diagnostics tell them.
#pragma once

#include <string>

#include "core/failure.h"

// "File not found", "Invalid filename", "Too many open files", "File access denied", or
// "I/O error N" for any other number N.
std::string InOutMessage(int system_error);

// The system's own description of the error, as its tools print it ("No such file or directory").
std::string SystemErrorText(int system_error);

// The failure of a file the system refused: EInOutError with the system's number, its message
// and description, and the file as the user named it; the caller is the site.
[[noreturn, gnu::noinline]] void RaiseInOutError(int system_error, const std::string& file_name);
// A file the tool refuses to write although the system would let it: system_error gives the
// report, why the diagnostic in place of the system's words.
[[noreturn, gnu::noinline]] void RaiseRefusal(int system_error, const std::string& file_name,
                                              const std::string& why);
