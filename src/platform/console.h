// Standard output and standard error, written as bytes without any translation.
#pragma once

#include <string_view>

// Both ignore failure: a closed or broken console must not change the run's outcome.
void WriteStandardOutput(std::string_view bytes);
void WriteStandardError(std::string_view bytes);
