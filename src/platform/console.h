// Standard output and standard error, written as bytes without any translation.
#pragma once

#include <string_view>

// A closed or broken console must not change the run's outcome: WriteStandardError ignores
// failure, and WriteStandardOutput returns the system's error number (0 when all was
// written) for a caller whose output is the outcome.
int WriteStandardOutput(std::string_view bytes);
void WriteStandardError(std::string_view bytes);

// True when the run has a console window of its own, one that closes the moment the run ends
// (a double-click in a file manager), rather than a prompt's or a script's.
bool HasOwnConsole();
// Waits until the user presses Enter, or standard input ends.
void WaitForEnter();
