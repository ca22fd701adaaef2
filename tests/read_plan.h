// The reader alone on a plan held in memory, and a line of its reading as the reader's tests
// write it.
#pragma once

#include <sstream>
#include <string>

#include "bandplan/read_band_plan.h"
#include "caught_failure.h"
#include "chunked_source.h"

// What the reader makes of a plan, its bytes handed over at most `chunk` at a time (all at
// once for 0), and the failure that ended the reading, as FailureOf names it.
struct PlanRead {
  Reading reading;
  std::string failure;
};
inline PlanRead ReadOf(const std::string& plan, std::size_t chunk = 0) {
  ChunkedSource source(plan, chunk == 0 ? plan.size() + 1 : chunk);
  PlanRead read;
  read.failure = FailureOf([&] { ReadBandPlan(source, read.reading); });
  return read;
}

inline const char* KindName(LineKind kind) {
  switch (kind) {
    case LineKind::kClock:
      return "clock";
    case LineKind::kOffset:
      return "offset";
    case LineKind::kAdd:
      return "+";
    case LineKind::kSubtract:
      return "-";
    case LineKind::kFrequency:
      return "frequency";
    case LineKind::kComment:
      return "comment";
  }
  return "?";
}

// A line as one short text: its number and kind, then what sets it apart, in this order:
// "empty", "no =", "lone CR", "holds a number", "dashes", its number field quoted where it
// has one, the unit word after it, and "= value" of a clock, offset or frequency line:
// "4 frequency '7,1' = 7". A clock or offset line the input did not hold is only "after the
// end": its bytes are the reader's end marker, which nothing reads.
inline std::string Facts(const LineRead& line) {
  std::ostringstream text;
  text.precision(17);
  text << line.number << ' ' << KindName(line.kind);
  if (!line.in_file) {
    text << " after the end";
  } else {
    if (line.empty) text << " empty";
    if (!line.has_equals && !line.empty) text << " no =";
    if (line.lone_cr) text << " lone CR";
    if (line.holds_number) text << " holds a number";
    if (line.dashes) text << " dashes";
    if (line.dash_sign) text << " typographic dash sign";
    if (!line.field.written.empty()) text << " '" << line.field.written << "'";
    if (!line.field.unit_word.empty()) text << " unit " << line.field.unit_word;
  }
  if (line.kind == LineKind::kClock || line.kind == LineKind::kOffset ||
      line.kind == LineKind::kFrequency) {
    text << " = " << line.value;
  }
  return text.str();
}
