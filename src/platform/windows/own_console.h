// Whether a console window belongs to this run alone.
#pragma once

// processes: how many processes share the console (GetConsoleProcessList); a prompt or a
// script that started the run shares it, a double-click gives a console to the run alone.
// input_is_console: standard input reads from that console, so there is an Enter to wait for.
inline bool OwnsConsole(unsigned long processes, bool input_is_console) {
  return processes == 1 && input_is_console;
}
