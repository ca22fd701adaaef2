// Removing a half-made temporary file when a signal ends the run.
#pragma once

// While armed, SIGINT, SIGTERM and SIGHUP unlink path before they end the process by the same
// signal, as they would have. Arming copies path; one file at a time.
void RemoveOnSignal(const char* path);
void KeepOnSignal();
