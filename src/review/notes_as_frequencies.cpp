/*
 * Finds the entry that was read from the plan's suspected note line, reports it by line number and
 * marks it as explained.
 */
#include "review/notes_as_frequencies.h"

#include <string>

EntryFlags ReviewNotesReadAsFrequencies(const PlanFacts& facts, Diagnostics& diagnostics) {
  EntryFlags explained{};
  if (facts.note_line == 0) return explained;
  for (std::size_t i = 0; i < facts.count; ++i) {
    if (facts.entries[i].line != facts.note_line) continue;
    explained[i] = true;
    const std::string message =
        Worded<Message::kNoteReadAsFrequency>(EntryName(i), facts.entries[i].text);
    if (InRange(facts.table.VfoFreq[i], facts.table.RefClock)) {
      diagnostics.Add(facts.note_line, message);
    } else {
      // OrderOf ranks by point before band: lower entries come first, then middle, then upper.
      diagnostics.AddExpectedFailure(facts.note_line, message, OrderOf(i));
    }
  }
  return explained;
}
