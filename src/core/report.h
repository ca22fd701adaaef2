// The failure report on standard output, the only thing the tool prints there.
#pragma once

#include <cstdint>
#include <string>

#include "core/failure.h"

// What ends the report's second line, written apart from the text before it.
inline constexpr char kReportEnd[] = "\r\n";

// The report without its final CR LF: "Exception <class> in module <module> at <8 hex>." LF,
// then the message with a final "." unless it already has one. `address` is where the
// failure was detected, as an offset into the loaded program image.
std::string ReportText(const Failure& failure, const std::string& module_name,
                       std::uint32_t address);
