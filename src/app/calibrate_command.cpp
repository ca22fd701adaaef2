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
    // The whole plan, read as a run reads it: WANTED may be one of its VFO frequencies.
    InputFile plan("bands.txt");
    const Calibration calibration = CalibrateClock(plan, wanted, measured);
    plan.Close();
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
