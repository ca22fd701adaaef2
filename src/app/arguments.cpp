/*
 * Turns the command line into one Request and answers those that are not a plain run.
 * ReadArguments only classifies: it prints nothing and returns the refusal text or the two
 * calibration values inside Arguments. Answer then writes the usage, version or refusal, or hands
 * the values to Calibrate, and returns the exit status. main calls them in that order and skips
 * Answer for kRun.
 */
#include "app/arguments.h"

#include <string_view>

#include "app/calibrate_command.h"
#include "review/diagnostics.h"
#include "core/messages.h"
#include "platform/console.h"
#include "platform/system_error.h"

namespace {

constexpr int kUsageError = 2;  // as command-line tools report a wrong argument

// VFO_DOCUMENTS must expand to a string literal, since it is joined to its neighbours at compile
// time.
const char kUsage[] =
    "Usage: vfotables [--help | --version]\n"
    "       vfotables --calibrate WANTED MEASURED\n"
    "\n"
    "Reads the band plan bands.txt in the current folder and writes min.inc, mid.inc and\n"
    "max.inc beside it: PIC assembler tables of the DDS tuning words of each band's lower,\n"
    "middle and upper frequency. Run it in the folder that holds your bands.txt.\n"
    "\n"
    "  -h, --help, /?  show this text; nothing is read or written\n"
    "  -V, --version   show the version; nothing is read or written\n"
    "  --calibrate WANTED MEASURED\n"
    "                 correct the clock from one measurement: WANTED is a VFO frequency\n"
    "                 from the tables (the VFO column of their comments), MEASURED what a\n"
    "                 frequency counter read at the synthesizer's output while the firmware\n"
    "                 made it, both in the plan's unit. Writes line 1 of bands.txt with the\n"
    "                 clock corrected on standard output, and how far it was off on standard\n"
    "                 error; no file is written. Put the line in place of line 1 and run\n"
    "                 vfotables again.\n"
    "\n"
    "Exit status: 0 when the three tables (or the corrected line) were written, 1 when a\n"
    "failure stopped the run (its report on standard output, the diagnostics on standard\n"
    "error; with --calibrate, a clock or plan that cannot be read), 2 for an argument the\n"
    "tool does not take or values --calibrate refuses.\n"
    "\n"
    VFO_DOCUMENTS "\n";

}  // namespace

// Options count wherever they stand, so the choice between them waits for the end of the loop:
// "--calibrate 7000 --help" asks for help. An unknown argument or a second --calibrate returns at
// once, so "--help foo" is refused.
Arguments ReadArguments(int argc, const char* const argv[]) {
  bool help = false;
  bool version = false;
  bool calibrate = false;
  std::vector<std::string> values;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // "/?" is how Windows programs are asked for help. Elsewhere it names no file the tool
    // could mean, so it is help on every system alike.
    if (argument == "--help" || argument == "-h" || argument == "/?") {
      help = true;
    } else if (argument == "--version" || argument == "-V") {
      version = true;
    } else if (argument == "--calibrate") {
      if (calibrate) return {Request::kRefuse, Worded<Message::kCalibrateTwice>(), {}};
      calibrate = true;
    } else if (calibrate) {
      values.emplace_back(argument);  // "-5" too: refused as a value, which says more
    } else {
      // Reached only before --calibrate, as other words after it are collected as values.
      return {Request::kRefuse, Worded<Message::kNoSuchArgument>(Quoted(argument)), {}};
    }
  }
  if (help) return {Request::kHelp, "", {}};
  if (!calibrate) return {version ? Request::kVersion : Request::kRun, "", {}};
  const std::string takes = Worded<Message::kCalibrateTakesTwo>();
  if (version) return {Request::kRefuse, Worded<Message::kVersionWithCalibrate>(), {}};
  if (values.size() < 2) {
    return {Request::kRefuse, values.empty() ? takes : Worded<Message::kMeasuredMissing>(takes),
            {}};
  }
  // The first surplus value is the one named: for "--calibrate 7000 7001 5 6" that is 5.
  if (values.size() > 2) {
    return {Request::kRefuse, Worded<Message::kValueTooMany>(Quoted(values[2]), takes), {}};
  }
  // Exactly two values are left here, which Answer relies on when it indexes them without checking
  // the size.
  return {Request::kCalibrate, "", values};
}

int Answer(const Arguments& arguments) {
  // The usage or the version is the whole answer: lost (a full disk), the request failed.
  const auto answer = [](std::string_view text) {
    const int error = WriteStandardOutput(text);
    if (error == 0) return 0;
    // Standard output has just failed, so the reason goes to standard error. The status is 1, not
    // kUsageError, because the command line itself was right.
    WriteStandardError("vfotables: " + Worded<Message::kAnswerNotWritten>(SystemErrorText(error)) +
                       "\n");
    return 1;
  };
  switch (arguments.request) {
    case Request::kHelp:
      return answer(kUsage);
    case Request::kVersion:
      return answer("vfotables " VFO_VERSION "\n"
                    "Copyright (c) 2026 the vfotables authors\n"
                    "MIT licence: free to use, change and pass on, with no warranty.\n");
    case Request::kCalibrate:
      return Calibrate(arguments.values[0], arguments.values[1]);
    // main makes the tables itself for kRun and does not call Answer, so what follows the switch
    // serves refusals, whose text ReadArguments has filled in.
    case Request::kRefuse:
    case Request::kRun:
      break;
  }
  WriteStandardError("vfotables: " + arguments.refused + "\n");
  return kUsageError;
}
