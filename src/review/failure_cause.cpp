// The cause of a failure that ended the run (see review.h).
#include <string>

#include "bandplan/number_scan.h"
#include "review/plan_facts.h"
#include "review/review.h"

void ReviewFailure(const Reading& reading, const Failure& failure, Diagnostics& diagnostics,
                   const NearbyNames& nearby) {
  diagnostics.MarkFailed();
  if (reading.extra_frequency_line > 0) {
    const std::int64_t note = NoteReadAsFrequency(reading);
    diagnostics.AddError(reading.extra_frequency_line,
                         "a 25th frequency line: a plan holds 24, 8 bands of 3" +
                             (note == 0 ? std::string()
                                        : " (line " + std::to_string(note) +
                                              ", a note read as a frequency line, is the first)"));
  }
  const auto& number = reading.converting;
  if (failure.kind == FailureKind::EInOutError && !failure.file_name.empty()) {
    const std::string advice = NearMissAdvice(failure.file_name, nearby);
    diagnostics.AddFileError(failure.file_name,
                             failure.system_text + (advice.empty() ? "" : "; " + advice));
  } else if (failure.kind == FailureKind::EOverflow && number.line > 0) {
    const char* what = number.line <= 2 ? "" : " or the VFO frequency made with it";
    if (number.digits > kMostDigits) {
      diagnostics.AddError(number.line, Quoted(number.written) + " has too many digits: a " +
                                            "number is read with up to " +
                                            std::to_string(kMostDigits) +
                                            " digits, leading zeros aside");
    } else {
      diagnostics.AddError(number.line, Quoted(number.written) + what +
                                            " is too large: the largest number is about 1.8e308");
    }
  } else if (!diagnostics.HasCause()) {
    diagnostics.AddFileError("", failure.message);
  }
}
