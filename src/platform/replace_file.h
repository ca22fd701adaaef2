// Whole-file replacement: a file is either as it was or complete, never cut off.
#pragma once

#include <string>

// Writes text to a new temporary file beside name (beside the file a symbolic link points
// to, so the link keeps working), gives it the permission bits, and where allowed the owner,
// of the file it replaces (or those a new file would get), and renames it over that file once
// it is written and closed. A target that may not be written is not replaced either. On any
// failure the temporary file is removed, the target is left as it was, and EInOutError is
// raised with the system's error number.
void ReplaceFile(const std::string& name, const std::string& text);
