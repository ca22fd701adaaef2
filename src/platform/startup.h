// What the process must be before the run begins.
#pragma once

// Gives standard input, output and error a harmless file where the run started without one,
// so that no file the run opens becomes one of them and receives the report. Called first.
void OpenStandardStreams();

// True when the process runs with rights its user does not have (a setuid or setgid start):
// the run would then write files where its user may not.
bool StartedWithOthersRights();

// Lets a signal from outside end the run at any moment, removing what the run made, even as
// PID 1 of a container, where a signal at its default action would be dropped. Called second.
void EndCleanlyOnSignals();
