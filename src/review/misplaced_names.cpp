#include "review/misplaced_names.h"

#include <string>
#include <string_view>
#include <vector>

#include "bandplan/plan_bytes.h"
#include "review/plan_words.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

bool IsPlainNumber(std::string_view text) {
  bool digit = false;
  for (const char c : text) {
    if (IsDigit(c)) {
      digit = true;
    } else if (c != '.' && c != '+' && c != '-' && c != 'e' && c != 'E') {
      return false;
    }
  }
  return digit;
}

// The band a name gives: its band word or first word, or of an entry's number ("2.3") the
// band's ("2.").
std::string KeyOf(std::string_view name) {
  const std::string key = BandKey(name);
  if (!key.empty()) return key;
  const std::vector<std::string> words = WordsOf(name);
  if (words.empty()) return key;
  const std::string& word = words.front();
  const std::size_t point = word.find('.');
  return IsPlainNumber(word) && point != std::string::npos ? word.substr(0, point + 1) : key;
}

// The digits a text starts with ("7" of "7m", "12" of "12) lo"); empty when none.
std::string_view LeadingDigits(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return text.substr(0, end);
}

// Whether the text starts with the number of entry j as people count it ("5" of entry 4).
bool StartsWithOrdinal(std::string_view text, std::size_t j) {
  return LeadingDigits(Trimmed(text)) == std::to_string(j + 1);
}

// Whether the plan numbers its entries: every frequency line's name but entry i's, and but
// one in four others, starts with its entry's number.
bool NumbersEntries(const PlanFacts& facts, std::size_t i) {
  int apart = 0;
  for (std::size_t j = 0; j < facts.count; ++j) {
    const LineRead& other = *facts.entry_lines[j];
    if (j != i && (!other.has_equals || !StartsWithOrdinal(other.name, j))) ++apart;
  }
  return facts.count > 2 && apart * 4 <= static_cast<int>(facts.count);
}

// Whether entry i stands where its line's place in the plan puts it: no note read as an
// entry, and no frequency line indented into a comment, before it moves it a place.
bool InPlace(const PlanFacts& facts, std::size_t i) {
  if (facts.note_line != 0) return false;
  for (const LineRead& line : facts.reading.lines) {
    if (line.number >= facts.entry_lines[i]->number) break;
    if (line.kind == LineKind::kComment && IsBlank(line.first) &&
        (IsDigit(line.first_visible) || line.first_visible == '.')) {
      return false;
    }
  }
  return true;
}

// "1810=160m low": a number before the "=", and after it the word the band's other lines
// start their names with, or the entry's number where the plan numbers its entries.
bool ValueBeforeName(const PlanFacts& facts, std::size_t i) {
  const LineRead& line = *facts.entry_lines[i];
  const std::string_view name = Trimmed(line.name);
  // An entry out of place has neither its band's lines nor its number where the names say.
  if (!line.has_equals || !IsPlainNumber(name) || !InPlace(facts, i)) return false;
  // "4900=8": after the "=" stands this entry's number, where the plan numbers its entries;
  // a name that starts with it is the entry's own.
  if (NumbersEntries(facts, i)) {
    if (StartsWithOrdinal(name, i)) return false;
    if (StartsWithOrdinal(line.field.written, i)) return true;
  }
  const std::string after = KeyOf(line.field.written);
  const std::size_t first = i - static_cast<std::size_t>(PointOf(i) - 1);
  int mates = 0;
  for (std::size_t j = first; j < first + kPoints && j < facts.count; ++j) {
    if (j == i) continue;
    const LineRead& mate = *facts.entry_lines[j];
    if (!mate.has_equals) return false;
    const std::string key = KeyOf(mate.name);
    if (key.empty() || key != after || key == KeyOf(name)) return false;
    ++mates;
  }
  return mates > 0;
}

// "160m high: 2000": no "=", and a ":" after a name, followed by a number, where the plan's
// other frequency lines have their "=".
bool ColonForEquals(const PlanFacts& facts, std::size_t i) {
  const LineRead& line = *facts.entry_lines[i];
  if (line.has_equals) return false;
  const std::string_view text = line.name;
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  // Before it a name: one with a letter, the entry's number where the plan numbers its
  // entries, or the band's number its band's other lines have.
  const std::string_view before = text.substr(0, colon);
  bool named = false;
  for (const char c : before) named = named || IsLetter(c);
  const bool placed = InPlace(facts, i);
  named = named || (placed && NumbersEntries(facts, i) && StartsWithOrdinal(before, i));
  const std::size_t first = i - static_cast<std::size_t>(PointOf(i) - 1);
  for (std::size_t j = first; j < first + kPoints && j < facts.count && !named && placed; ++j) {
    const std::string key = KeyOf(facts.entry_lines[j]->name);
    named = j != i && key.size() > 1 && key.back() == '.' && KeyOf(before) == key;
  }
  const std::string_view after = Trimmed(text.substr(colon + 1));
  std::size_t at = after.empty() || (after[0] != '+' && after[0] != '-') ? 0 : 1;
  if (at < after.size() && after[at] == '.') ++at;
  if (!named || at >= after.size() || !IsDigit(after[at])) return false;
  for (std::size_t j = 0; j < facts.count; ++j) {
    if (j != i && facts.entry_lines[j]->has_equals) return true;
  }
  return false;
}

}  // namespace

bool NameMisplaced(const PlanFacts& facts, std::size_t i) {
  return i < facts.count && facts.entry_lines[i] != nullptr &&
         (ValueBeforeName(facts, i) || ColonForEquals(facts, i));
}

EntryFlags ReviewMisplacedNames(const PlanFacts& facts, Diagnostics& diagnostics) {
  EntryFlags explained{};
  for (std::size_t i = 0; i < facts.count; ++i) {
    const LineRead& line = *facts.entry_lines[i];
    std::string message;
    if (ValueBeforeName(facts, i)) {
      message = Worded<Message::kValueBeforeName>(std::string(Trimmed(line.name)),
                                                  Quoted(line.field.written));
    } else if (ColonForEquals(facts, i)) {
      message = Worded<Message::kColonForEquals>(Quoted(line.field.written));
    } else {
      continue;
    }
    explained[i] = true;
    if (InRange(facts.table.VfoFreq[i], facts.table.RefClock)) {
      diagnostics.Add(line.number, message);
    } else {
      diagnostics.AddExpectedFailure(line.number, message, OrderOf(i));
    }
  }
  return explained;
}
