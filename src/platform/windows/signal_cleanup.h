// Ctrl-C, Ctrl-Break and closing the console window end the run as they would, but never in
// the middle of a table written in place, and never leaving a half-made temporary file.
#pragma once

// While one lives, those events wait: their handler, on a thread of its own, ends the run
// only once it is gone. Not nested; the file writes it guards cannot block.
class ConsoleEventsHeld {
 public:
  explicit ConsoleEventsHeld(bool hold = true);
  ~ConsoleEventsHeld();
  ConsoleEventsHeld(const ConsoleEventsHeld&) = delete;
  ConsoleEventsHeld& operator=(const ConsoleEventsHeld&) = delete;

 private:
  bool held_;
};

// While armed, those events delete path before the process ends as it would have. Arming
// copies path; up to kMostArmed files at a time. Both are called while the events are held,
// so that the handler never sees a path being changed, nor removes a name another run made
// again.
constexpr int kMostArmed = 8;
void RemoveOnSignal(const wchar_t* path);
void KeepOnSignal(const wchar_t* path);
