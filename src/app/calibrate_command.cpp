#include "app/calibrate_command.h"

#include <new>

#include "calibrate/calibrate_clock.h"
#include "core/failure.h"
#include "platform/console.h"
#include "platform/input_file.h"
#include "platform/program_image.h"
#include "platform/system_error.h"
#include "review/diagnostics.h"
#include "review/review.h"

namespace {

// The plan's bytes up to and including its second LF: all a calibration reads.
std::string HeaderLines(const std::string& file_name) {
  InputFile file(file_name);
  std::string bytes;
  char block[4096];
  int line_ends = 0;
  for (;;) {
    const std::size_t count = file.Read(block, sizeof block);
    std::string_view read(block, count);
    for (std::size_t lf = read.find('\n'); lf != read.npos && line_ends < 2;
         lf = read.find('\n', lf + 1)) {
      if (++line_ends == 2) read = read.substr(0, lf + 1);
    }
    bytes.append(read);
    if (count == 0 || line_ends == 2) break;
  }
  file.Close();
  return bytes;
}

}  // namespace

int Calibrate(const std::string& wanted, const std::string& measured) {
  const std::string program = ProgramFileName();
  // Values that cannot be right are refused before the plan is looked at.
  for (const auto& refusal : {RefusedValue("WANTED", wanted), RefusedValue("MEASURED", measured)}) {
    if (!refusal.empty()) {
      WriteStandardError(program + ": " + refusal + "\n");
      return static_cast<int>(Calibration::Outcome::kRefused);
    }
  }
  Diagnostics diagnostics("bands.txt");
  try {
    const Calibration calibration = CalibrateClock(HeaderLines("bands.txt"), wanted, measured);
    switch (calibration.outcome) {
      case Calibration::Outcome::kCorrected:
        // The corrected line is the whole result: lost, the run has failed.
        if (const int error = WriteStandardOutput(calibration.line + "\n")) {
          WriteStandardError(program + ": " +
                             Worded<Message::kCorrectedLineNotWritten>(SystemErrorText(error)) +
                             "\n");
          return 1;
        }
        WriteStandardError(program + ": " + calibration.message + "\n");
        break;
      case Calibration::Outcome::kClockUnreadable:
        for (const ClockProblem& problem : calibration.problems) {
          diagnostics.AddError(problem.line, problem.message);
        }
        WriteStandardError(diagnostics.Text(program));
        break;
      case Calibration::Outcome::kRefused:
        WriteStandardError(program + ": " + calibration.message + "\n");
        break;
    }
    return static_cast<int>(calibration.outcome);
  } catch (const Failure& failure) {
    // The file, as a run tells it; the report is left out, so that standard output holds
    // nothing but a corrected line.
    ReviewFailure(Reading{}, failure, diagnostics);
    WriteStandardError(diagnostics.Text(program));
  } catch (const std::bad_alloc&) {
    WriteStandardError(program + ": " + OutOfMemory().message + "\n");
  }
  return 1;
}
