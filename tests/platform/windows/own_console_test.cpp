// When the program waits for Enter before it ends: only in a window that is its own.
#include "platform/windows/own_console.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  unsigned long processes;
  bool input_is_console;
  bool owns;
  const char* why;
};

TEST(OwnConsoleTest, OnlyAWindowOfItsOwnWaits) {
  const Case cases[] = {
      {1, true, true, "a double-click: the window closes with the run"},
      {2, true, false, "a prompt shares its window and stays"},
      {3, true, false, "a script started from a prompt"},
      {1, false, false, "input redirected: no Enter will come"},
      {0, false, false, "no console at all (a service, a pipe)"},
  };
  for (const Case& c : cases) EXPECT_EQ(OwnsConsole(c.processes, c.input_is_console), c.owns) << c.why;
}

}  // namespace
