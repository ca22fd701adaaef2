#include "app/arguments.h"

#include <string_view>

#include "review/diagnostics.h"
#include "platform/console.h"

namespace {

constexpr int kUsageError = 2;  // as command-line tools report a wrong argument

const char kUsage[] =
    "Usage: vfotables [--help | --version]\n"
    "\n"
    "Reads the band plan bands.txt in the current folder and writes min.inc, mid.inc and\n"
    "max.inc beside it: PIC assembler tables of the DDS tuning words of each band's lower,\n"
    "middle and upper frequency. Run it in the folder that holds your bands.txt.\n"
    "\n"
    "  -h, --help, /?  show this text; nothing is read or written\n"
    "  -V, --version   show the version; nothing is read or written\n"
    "\n"
    "Exit status: 0 when the three tables were written, 1 when a failure stopped the run\n"
    "(its report on standard output, the diagnostics on standard error), 2 for an argument\n"
    "the tool does not take.\n"
    "\n"
    "The manual: man vfotables. An example plan: examples/bands.txt in the source,\n"
    VFO_EXAMPLE_PLAN ".\n";

}  // namespace

Arguments ReadArguments(int argc, const char* const argv[]) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // "/?" is how Windows programs are asked for help. Elsewhere it names no file the tool
    // could mean, so it is help on every system alike.
    if (argument == "--help" || argument == "-h" || argument == "/?") {
      arguments.request = Request::kHelp;
    } else if (argument == "--version" || argument == "-V") {
      if (arguments.request != Request::kHelp) arguments.request = Request::kVersion;
    } else {
      return {Request::kRefuse, std::string(argument)};
    }
  }
  return arguments;
}

int Answer(const Arguments& arguments) {
  switch (arguments.request) {
    case Request::kHelp:
      WriteStandardOutput(kUsage);
      return 0;
    case Request::kVersion:
      WriteStandardOutput("vfotables " VFO_VERSION "\n");
      return 0;
    case Request::kRefuse:
    case Request::kRun:
      break;
  }
  WriteStandardError("vfotables: " + Quoted(arguments.refused) +
                     ": vfotables takes no arguments; it reads bands.txt in the current "
                     "folder (see vfotables --help)\n");
  return kUsageError;
}
