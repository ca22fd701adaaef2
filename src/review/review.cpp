#include "review/review.h"

#include "review/band_shape.h"
#include "review/comments_meant_as_lines.h"
#include "review/header_lines.h"
#include "review/line_kinds.h"
#include "review/misplaced_names.h"
#include "review/notes_as_frequencies.h"
#include "review/plan_facts.h"
#include "review/unit_mistakes.h"
#include "review/vfo_ranges.h"

namespace {

EntryFlags Either(const EntryFlags& a, const EntryFlags& b) {
  EntryFlags either{};
  for (std::size_t i = 0; i < either.size(); ++i) either[i] = a[i] || b[i];
  return either;
}

}  // namespace

// The order of the passes is the logic: each explains what it can of the plan, and those
// after it leave that be.
void ReviewPlan(const Reading& reading, Diagnostics& diagnostics) {
  const PlanFacts facts(reading);
  const HeaderTold header = ReviewHeaderLines(facts, diagnostics);
  if (header.quiet) return;
  ReviewLineKinds(facts, diagnostics);
  ReviewCommentsMeantAsLines(facts, diagnostics);
  // Each line left out would have been told after more than a screen of its like.
  diagnostics.CountLeftOut(reading.lines_left_out);
  EntryFlags explained = ReviewNotesReadAsFrequencies(facts, diagnostics);
  const EntryFlags misplaced = ReviewMisplacedNames(facts, diagnostics);
  // A name misplaced breaks the names' runs: they tell nothing of lines left out.
  const bool names_misplaced = misplaced != EntryFlags{};
  explained = Either(explained, misplaced);
  // A 25th frequency line ends the reading: the names may show the band it came from.
  const bool names_told = !names_misplaced &&
                          (reading.complete || reading.extra_frequency_line > 0) &&
                          ReviewBandNames(facts, diagnostics);
  UnitsTold units;
  // A plan that means what it says is judged by its text alone; one with a note read as an
  // entry, or a band's line left out, has every entry after it shifted, so neither its units
  // nor its order tell more.
  if (reading.complete && !facts.consistent && facts.note_line == 0 && !names_told) {
    explained = Either(explained, ReviewFrequencyUnits(facts, explained, diagnostics));
    units = ReviewClockAndOffsetUnits(facts, explained, diagnostics);
  }
  if (facts.note_line == 0 && !names_told) ReviewBandOrder(facts, explained, diagnostics);
  if (reading.complete && !names_told && !names_misplaced && !header.only_clock_line &&
      facts.note_line == 0) {
    ReviewMissingLines(facts, diagnostics);
  }
  ReviewVfoRanges(facts, explained, units, diagnostics);
}
