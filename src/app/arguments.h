// What the command line asks for. The tool's job needs no arguments; the few it knows only
// answer a question, and anything else is refused before a file is touched, so that a
// mistyped command never rewrites the tables.
#pragma once

#include <string>

enum class Request { kRun, kHelp, kVersion, kRefuse };

struct Arguments {
  Request request = Request::kRun;
  std::string refused;  // for kRefuse: the first argument the tool does not know
};

Arguments ReadArguments(int argc, const char* const argv[]);

// The answer to a request other than kRun, written to the console; returns the exit status.
int Answer(const Arguments& arguments);
