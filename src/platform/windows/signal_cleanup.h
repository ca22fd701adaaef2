// Removing a half-made temporary file when Ctrl-C, Ctrl-Break or closing the console window
// ends the run.
#pragma once

// While armed, those events delete path before the process ends as it would have. Arming
// copies path; one file at a time.
void RemoveOnSignal(const wchar_t* path);
void KeepOnSignal();
