// The failure report on standard output, the only thing the tool prints there.
#pragma once

#include <string>

#include "platform/failure.h"

// The report without its final CR LF: "Exception <class> in module <module> at <8 hex>." LF,
// then the message with a final "." unless it already has one.
std::string ReportText(const Failure& failure, const std::string& module_name);

// Writes the report in two writes (the text, then CR LF), naming the running program, and
// ignores their results: a closed or broken standard output must not change the exit status.
void WriteReport(const Failure& failure);
