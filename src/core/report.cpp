/*
 * Formats a failure as the report's text, padding the address with zeros: 0x1234 becomes
 * "00001234".
 */
#include "core/report.h"

#include <cstdio>

std::string ReportText(const Failure& failure, const std::string& module_name,
                       std::uint32_t address) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(address));
  std::string text = std::string("Exception ") + ClassName(failure.kind) + " in module " +
                     module_name + " at " + hex + ".\n" + failure.message;
  // The empty test comes first because back() needs a character.
  if (!failure.message.empty() && failure.message.back() != '.') text += '.';
  return text;
}
