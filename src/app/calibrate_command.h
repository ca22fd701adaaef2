// vfotables --calibrate WANTED MEASURED: line 1 of bands.txt with the clock corrected from one
// measurement, on standard output; no file is written.
#pragma once

#include <string>

// Returns the exit status: 0 with the line written, 1 when the clock or the file cannot be
// read (the diagnostic on standard error, nothing on standard output), 2 when refused.
int Calibrate(const std::string& wanted, const std::string& measured);
