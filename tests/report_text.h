// The failure report as tests compare it: the address, which moves with the code, masked.
#pragma once

#include <string>

// The report with the 8 hexadecimal digits after " at " masked as "########", and the
// program's name after " in module " replaced by module_name where one is given; a text
// that is no report stays as it is.
inline std::string MaskedReport(std::string report, const std::string& module_name = "") {
  const std::size_t module = report.find(" in module ");
  const std::size_t at = module == std::string::npos ? module : report.find(" at ", module);
  if (at == std::string::npos || report.size() < at + 13 || report[at + 12] != '.') return report;
  for (std::size_t i = at + 4; i < at + 12; ++i) {
    const char c = report[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return report;
  }
  report.replace(at + 4, 8, "########");
  if (!module_name.empty()) report.replace(module + 11, at - module - 11, module_name);
  return report;
}

// The whole report of a failure, address masked, with its line ends as written: LF after
// the first line, CR LF after the second.
inline std::string ExpectedReport(const std::string& class_name, const std::string& message,
                                  const std::string& module_name = "vfotables") {
  return "Exception " + class_name + " in module " + module_name + " at ########.\n" + message +
         "\r\n";
}
