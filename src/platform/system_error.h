// The system's error numbers, as the failure report and the diagnostics tell them.
#pragma once

#include <string>

// "File not found", "Invalid filename", "Too many open files", "File access denied", or
// "I/O error N" for any other number N.
std::string InOutMessage(int system_error);

// The system's own description of the error, as its tools print it ("No such file or directory").
std::string SystemErrorText(int system_error);
