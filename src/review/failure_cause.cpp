// The cause of a failure that ended the run (see review.h).
#include <string>

#include "bandplan/number_scan.h"
#include "review/plan_facts.h"
#include "review/review.h"

// Turns the failure that ended a run into diagnostics. Marking the run failed lets the first
// expected failure stand as the error, but only while no error is recorded, so each one added here
// takes its place. An extra frequency line is told first and apart from the chain below, which may
// add a second error.
void ReviewFailure(const Reading& reading, const Failure& failure, Diagnostics& diagnostics,
                   const NearbyNames& nearby) {
  diagnostics.MarkFailed();
  if (reading.extra_frequency_line > 0) {
    const std::int64_t note = NoteReadAsFrequency(reading);
    diagnostics.AddError(reading.extra_frequency_line,
                         note == 0 ? Worded<Message::kExtraFrequencyLine>()
                                   : Worded<Message::kExtraFrequencyLineAfterNote>(
                                         std::to_string(note)));
  }
  const auto& number = reading.converting;
  if (failure.kind == FailureKind::EInOutError && !failure.file_name.empty()) {
    const std::string advice = NearMissAdvice(failure.file_name, nearby);
    diagnostics.AddFileError(failure.file_name,
                             advice.empty()
                                 ? failure.system_text
                                 : Worded<Message::kRefusedWithAdvice>(failure.system_text, advice));
  } else if (failure.kind == FailureKind::EOverflow && number.line > 0) {
    const std::string field = Quoted(number.written);
    // The digit count is tested first, so an overlong number is told the limit, not just that it
    // is too large.
    if (number.digits > kMostDigits) {
      diagnostics.AddError(number.line,
                           Worded<Message::kTooManyDigits>(field, std::to_string(kMostDigits)));
    } else if (number.line <= 2) {
      diagnostics.AddError(number.line, Worded<Message::kNumberTooLarge>(field));
    } else {
      diagnostics.AddError(number.line, Worded<Message::kNumberOrVfoTooLarge>(field));
    }
  } else if (!diagnostics.HasCause()) {
    // Reached only with no error or expected failure recorded; with an empty file name, the line
    // shown starts with the program's name.
    diagnostics.AddFileError("", failure.message);
  }
}
