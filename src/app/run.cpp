#include "app/run.h"

#include <new>

#include "bandplan/read_band_plan.h"
#include "core/failure.h"
#include "core/report.h"
#include "numeric/numeric_fault.h"
#include "platform/program_image.h"
#include "review/review.h"
#include "tables/table_text.h"

namespace {

FailureKind KindOf(NumericFault::Kind kind) {
  switch (kind) {
    case NumericFault::Kind::kOverflow:
      return FailureKind::EOverflow;
    case NumericFault::Kind::kDivideByZero:
      return FailureKind::EZeroDivide;
    case NumericFault::Kind::kInvalid:
      return FailureKind::EInvalidOp;
    case NumericFault::Kind::kNoSuchPower:
      break;
  }
  return FailureKind::ERangeError;
}

// The report names the site by its offset in the program image. A site is a return address,
// the instruction after the call; one byte back lies inside the call itself, so the address
// maps to the line that detected the fault.
std::string Report(const Failure& failure) {
  return ReportText(failure, ProgramFileName(), ImageOffset(failure.site) - 1);
}

void MakeTables(const OpenPlan& open_plan, const HandOn& hand_on, RunOutcome& outcome) {
  const std::unique_ptr<ByteSource> plan = open_plan();
  ReadBandPlan(*plan, outcome.reading);
  ReviewPlan(outcome.reading, outcome.diagnostics);
  plan->Close();
  const BandTable& table = outcome.reading.table;
  outcome.words = TableWords(table);
  for (int point = 1; point <= kPoints; ++point) {
    outcome.texts[static_cast<std::size_t>(point - 1)] = TableText(table, outcome.words, point);
  }
  hand_on(outcome.texts);
}

void Fail(const Failure& failure, RunOutcome& outcome, const LookAround& look_around) {
  // A reading cut short has not been reviewed yet; a complete one has been.
  if (!outcome.reading.complete) ReviewPlan(outcome.reading, outcome.diagnostics);
  // Only a plan that is not there is looked for under other names.
  const bool missing = failure.kind == FailureKind::EInOutError &&
                       failure.message == "File not found" && outcome.reading.line_count == 0;
  const NearbyNames nearby = missing && look_around ? look_around() : NearbyNames{};
  ReviewFailure(outcome.reading, failure, outcome.diagnostics, nearby);
  outcome.report = Report(failure);
  outcome.texts = {};
  outcome.words = {};
}

}  // namespace

Failure AsFailure(const NumericFault& fault) {
  const FailureKind kind = KindOf(fault.kind);
  return {kind, KindMessage(kind), fault.site, {}, 0, {}};
}

RunOutcome Run(const OpenPlan& open_plan, const HandOn& hand_on, const LookAround& look_around) {
  RunOutcome outcome;
  try {
    try {
      MakeTables(open_plan, hand_on, outcome);
    } catch (const Failure& failure) {
      Fail(failure, outcome, look_around);
    } catch (const NumericFault& fault) {
      Fail(AsFailure(fault), outcome, look_around);
    }
  } catch (const std::bad_alloc&) {
    outcome = RunOutcome{};
    outcome.report = Report(OutOfMemory());
  }
  return outcome;
}
