/*
 * Builds the report's text from a failure and sends it to standard output under the running
 * program's name.
 */
#include "platform/report.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/program_image.h"

std::string ReportText(const Failure& failure, const std::string& module_name) {
  char address[16];
  // Zero-padded to eight digits: 0x401000 becomes "00401000".
  std::snprintf(address, sizeof address, "%08X", static_cast<unsigned>(failure.address));
  std::string text = std::string("Exception ") + ClassName(failure.kind) + " in module " +
                     module_name + " at " + address + ".\n" + failure.message;
  // An empty message gets no full stop, so the text then ends with the LF.
  if (!failure.message.empty() && failure.message.back() != '.') text += '.';
  return text;
}

void WriteReport(const Failure& failure) {
  WriteStandardOutput(ReportText(failure, ProgramFileName()));
  WriteStandardOutput("\r\n");
}
