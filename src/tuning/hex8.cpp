/*
 * Fills eight digits from the last to the first, four bits each: 26 gives 0000001A.
 */
#include "tuning/hex8.h"

std::string Hex8(std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(8, '0');
  for (auto digit = text.rbegin(); digit != text.rend(); ++digit, value >>= 4) {
    *digit = kDigits[value & 0xF];
  }
  return text;
}
