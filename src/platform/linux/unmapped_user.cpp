#include "platform/posix/unmapped_user.h"

#include <fstream>

// Read only when a link in a shared folder is judged, not on an ordinary run.
bool IsUnmappedUser(uid_t user) {
  long overflow = 0;
  if (!(std::ifstream("/proc/sys/kernel/overflowuid") >> overflow)) overflow = 65534;
  if (user != static_cast<uid_t>(overflow)) return false;
  // The overflow user is a user of its own only where the namespace maps it (the first, whole
  // mapping does); without /proc nothing says so, and it counts as nobody.
  std::ifstream map("/proc/self/uid_map");
  for (unsigned long inside = 0, outside = 0, count = 0; map >> inside >> outside >> count;) {
    if (user >= inside && user - inside < count) return false;
  }
  return true;
}
