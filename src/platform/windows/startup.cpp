#include "platform/startup.h"

// A file the run opens gets a handle of its own, never one of the standard ones, even where
// the run started without them.
void OpenStandardStreams() {}

// Windows has no setuid start: a program runs with the rights of whoever starts it.
bool StartedWithOthersRights() { return false; }

// Ctrl-C and the like end a Windows run as they would; its handler is set where files are made.
void EndCleanlyOnSignals() {}
