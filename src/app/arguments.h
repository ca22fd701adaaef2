// What the command line asks for. The tool's job needs no arguments; the few it knows answer
// a question or compute a corrected clock line, and anything else is refused before a file is
// touched, so that a mistyped command never rewrites the tables.
#pragma once

#include <string>
#include <vector>

enum class Request { kRun, kHelp, kVersion, kCalibrate, kRefuse };

struct Arguments {
  Request request = Request::kRun;
  std::string refused;              // for kRefuse: why, one line for people
  std::vector<std::string> values;  // for kCalibrate: WANTED and MEASURED
};

Arguments ReadArguments(int argc, const char* const argv[]);

// The answer to a request other than kRun, written to the console; returns the exit status.
int Answer(const Arguments& arguments);
