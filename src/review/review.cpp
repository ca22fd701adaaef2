#include "review/review.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bandplan/number_scan.h"
#include "bandplan/plan_bytes.h"
#include "numeric/extended.h"
#include "numeric/numeric_fault.h"
#include "review/plan_units.h"
#include "review/plan_words.h"

namespace {

// Entry i as people count it: "band 2's upper frequency".
const char* const kPointNames[] = {"lower", "middle", "upper"};
std::string EntryName(std::size_t i) {
  return "band " + std::to_string(BandOf(i)) + "'s " + kPointNames[PointOf(i) - 1] + " frequency";
}

bool IsUnit(const std::string& word) {
  std::string lower;
  for (const char c : word) lower += static_cast<char>(c | 0x20);
  return lower == "hz" || lower == "khz" || lower == "mhz" || lower == "ghz";
}

// Why a field that breaks the number syntax reads as it does, where the cause is plain.
std::string HintFor(const LineRead& line) {
  const NumberScan& field = line.field;
  if (field.fault_byte == ',') return " (write decimals with a point)";
  if (IsUnit(field.word_at_fault)) return " (put a blank before a unit)";
  if (field.digit_letter != 0) {
    return std::string(" (the letter ") + field.digit_letter + " in the number: write " +
           field.meant + ")";
  }
  if (!line.has_equals) return " (a line without \"=\" is read from its start)";
  if (IsLetter(field.fault_byte)) return " (put a blank before a unit)";
  return "";
}

// The plan's own text of a number, where it is a plain one of reasonable length; else the
// value it reads as.
WrittenNumber WrittenOf(const LineRead& line) {
  const NumberScan& field = line.field;
  if (field.plain() && field.has_digits && field.written.size() <= 24) {
    return {line.value, field.written, field.WrittenDecimals(), line.number};
  }
  return {line.value, Shown(line.value), ShownDecimals(line.value), line.number};
}

// Every entry's VFO frequency with the clock, offset and signs given, where each would have
// a tuning word: from 0 to below the clock by more than half a word's step.
bool InRange(double vfo, double clock) {
  return vfo >= 0 && vfo < clock - clock / 8589934592.0;
}

// A line of a plan whose first word holds a digit, though it reads as a note: a unit word
// among the words before its "=", and no band named there ("30 MHz TCXO x 6 = 180 MHz").
bool ReadsAsANote(const LineRead& line) {
  bool unit = false;
  for (const std::string& word : WordsOf(line.name)) {
    if (IsBandWord(word)) return false;
    unit = unit || IsUnitWord(word);
  }
  return unit;
}

// The first frequency line that reads as a note, where the plan holds more frequency lines
// than it should or not whole bands of them; 0 for none.
std::int64_t NoteReadAsFrequency(const Reading& reading) {
  const int count = reading.table.EntryCount;
  if (reading.extra_frequency_line == 0 && count % kPoints == 0) return 0;
  for (const LineRead& line : reading.lines) {
    if (line.kind == LineKind::kFrequency && ReadsAsANote(line)) return line.number;
  }
  return 0;
}

// Lines as a list of runs: "lines 7-15, 20-27", "line 4".
std::string LinesList(const std::vector<std::int64_t>& lines) {
  std::string list;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i;
    while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
    if (!list.empty()) list += ", ";
    list += std::to_string(lines[i]);
    if (j > i) list += "-" + std::to_string(lines[j]);
    i = j + 1;
  }
  return (lines.size() == 1 ? "line " : "lines ") + list;
}

class PlanReview {
 public:
  PlanReview(const Reading& reading, Diagnostics& diagnostics)
      : reading_(reading), table_(reading.table), diagnostics_(diagnostics) {}

  void Run() {
    Header(reading_.clock, "clock", clock_);
    Header(reading_.offset, "offset", offset_);
    if (quiet_) return;
    for (const LineRead& line : reading_.lines) Line(line);
    // Each line left out would have been told after more than a screen of its like.
    diagnostics_.CountLeftOut(reading_.lines_left_out);
    NotesReadAsFrequencies();
    if (reading_.complete) {
      UnitSlips();
      ClockAndOffsetUnits();
    }
    for (std::size_t i = 1; i < Count(); ++i) SayIfOutOfOrder(i);
    // A 25th frequency line ends the reading: the names may show the band it came from.
    if (reading_.complete || reading_.extra_frequency_line > 0) BandPattern();
    if (reading_.complete && !pattern_told_ && !only_clock_line_ && note_line_ == 0) {
      SayWhatIsMissing();
    }
    VfoRanges();
  }

 private:
  std::size_t Count() const { return static_cast<std::size_t>(table_.EntryCount); }

  void Say(std::int64_t line, const std::string& message) { diagnostics_.Add(line, message); }
  // What makes the tables fail at the entry of table order `order`; -1 for all of them.
  void SayFailing(std::int64_t line, const std::string& message, int order) {
    diagnostics_.AddExpectedFailure(line, message, order);
  }
  static int OrderOf(std::size_t i) { return (PointOf(i) - 1) * kEntries + static_cast<int>(i) + 1; }

  // Before anything else, a plan saved as UTF-16 is told once and alone: every line of it
  // would otherwise give a mistake of its own.
  void SayIfUtf16(const LineRead& line) {
    const auto first = static_cast<unsigned char>(line.first);
    const auto second = static_cast<unsigned char>(line.second);
    const bool byte_order_mark =
        (first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF);
    const bool every_other_nul = line.has_second && (first == 0) != (second == 0);
    if (!byte_order_mark && !every_other_nul) return;
    SayFailing(0,
               "the file is UTF-16 text, which is not read: save it as plain text (ANSI or "
               "UTF-8)",
               -1);
    quiet_ = true;
  }

  // A note written above the clock line pushes the clock to line 2, where it is the offset.
  bool NoteAboveClock() const {
    const LineRead& clock = reading_.clock;
    const LineRead& offset = reading_.offset;
    if (clock.field.has_digits || !offset.in_file || !offset.field.has_digits) return false;
    std::string name;
    for (const char c : offset.name) name += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    for (const char* word : {"clock", "ref", "xtal", "osc"}) {
      if (name.find(word) != std::string::npos) return true;
    }
    return false;
  }

  // Line 1 and line 2 are the clock and the offset, whatever they hold.
  void Header(const LineRead& line, const std::string& name, WrittenNumber& written) {
    if (quiet_ || line.number == 0) return;  // its number ended the run before it was read
    const bool is_clock = line.kind == LineKind::kClock;
    const double value = line.value;
    written = WrittenOf(line);
    if (is_clock) SayIfUtf16(line);
    if (quiet_) return;
    if (!line.in_file) {
      if (is_clock) {
        SayFailing(0,
                   "the plan is empty: it needs a clock line, an offset line and 24 "
                   "frequency lines, so no tuning word can be computed",
                   -1);
        quiet_ = true;
      } else if (reading_.clock.lone_cr) {
        Say(1,
            "the lines end in CR alone, as some old editors save them, and a line ends at LF: "
            "the whole file is read as line 1, the clock line, and all 24 entries are written "
            "as 0; save the plan with CR LF or LF line ends");
        only_clock_line_ = true;
      } else {
        Say(0,
            "the plan has only its clock line: the offset is 0, and all 24 entries are "
            "written as 0");
        only_clock_line_ = true;
      }
      return;
    }
    if (is_clock && NoteAboveClock()) {
      SayFailing(1,
                 "line 1 is always the clock, but it holds no number, so the clock is 0 and "
                 "line 2 (" + Quoted(reading_.offset.name + "=" + reading_.offset.field.written) +
                     ") is read as the offset: move the note on line 1 below line 2, or start "
                     "the plan with its clock line",
                 -1);
      note_above_clock_ = true;
      return;
    }
    if (!is_clock && note_above_clock_) return;
    const std::string always = "line " + std::to_string(line.number) + " is always the " + name;
    const std::string if_none = is_clock ? "" : " (write offset=0 when there is none)";
    if (!line.field.has_digits) {
      const std::string what = line.empty ? "the " + name + " line is empty"
                               : line.has_equals
                                   ? "no number after \"=\" on the " + name + " line"
                                   : "no \"=\" on the " + name + " line";
      if (is_clock) {
        SayFailing(1, what + "; the clock is 0, so no tuning word can be computed", -1);
      } else {
        Say(line.number, what + "; the offset is 0; " + always + if_none);
      }
      return;
    }
    // A file of CR line ends is told as such, not as the clock's field running on.
    if (line.field.fault != 0 && !(line.lone_cr && !reading_.offset.in_file)) {
      SayNotAPlainNumber(line);
    }
    if (IsDigit(line.first)) {
      Say(line.number, "this looks like a frequency line, but " + always + ": the " + name +
                           " is " + written.text + if_none);
    }
    if (is_clock && value == 0) {
      SayFailing(1, "the clock is 0, so no tuning word can be computed", -1);
    }
    if (is_clock && value < 0) {
      SayFailing(1, "the clock is below 0, so no VFO frequency above 0 has a tuning word", -1);
    }
  }

  void SayNotAPlainNumber(const LineRead& line) {
    Say(line.number, Quoted(line.field.written) + " is not a plain number; read as " +
                         Shown(line.value) + HintFor(line));
  }

  void Line(const LineRead& line) {
    switch (line.kind) {
      case LineKind::kAdd:
      case LineKind::kSubtract:
        SignLine(line);
        break;
      case LineKind::kComment:
        Comment(line);
        break;
      case LineKind::kFrequency:
        Frequency(line);
        break;
      case LineKind::kClock:
      case LineKind::kOffset:
        break;
    }
  }

  void SignLine(const LineRead& line) {
    if (line.dashes) {
      if (dashes_line_ == 0) dashes_line_ = line.number;
      Say(line.number,
          "a line of dashes is a \"-\" line: the frequencies after it subtract the offset, "
          "where those before it added it; to draw a line between bands, start it with \";\"");
      return;
    }
    const bool add = line.kind == LineKind::kAdd;
    Say(line.number, std::string("a \"") + line.first + "\" line, so the number on it is " +
                         "not read; the frequencies after it " + (add ? "add" : "subtract") +
                         " the offset");
  }

  void Comment(const LineRead& line) {
    if (IsBlank(line.first)) {
      const char shown = line.first_visible;
      const bool frequency = IsDigit(shown) || shown == '.';
      if (frequency) NoteLookalike(line);
      Say(line.number, std::string("a comment, since it starts with a ") +
                           (line.first == ' ' ? "blank" : "tab") + ", though it looks like a " +
                           (frequency ? "frequency" : "\"+\" or \"-\"") +
                           " line (start it in the first column)");
      return;
    }
    NoteLookalike(line);
    // A note such as "BFO=9001.5" or "Step=10 Hz" is a comment as meant; only a line that
    // names a band reads as a frequency line gone wrong, or any once the plan has none.
    bool names_band = false;
    for (const std::string& word : WordsOf(line.name)) names_band = names_band || IsBandWord(word);
    if (names_band) {
      Say(line.number,
          "a comment, since it starts with a letter, though it reads like a frequency line (a "
          "frequency line starts with a digit in the first column: write its band first, as in "
          "160m low=1810)");
    }
  }

  void NoteLookalike(const LineRead& line) {
    if (first_lookalike_ == 0) first_lookalike_ = line.number;
  }

  void Frequency(const LineRead& line) {
    const std::size_t i = line.entry;
    entries_[i] = WrittenOf(line);
    entry_lines_[i] = &line;
    misread_[i] = !line.field.has_digits || line.field.fault != 0;
    if (!line.field.has_digits) {
      Say(line.number,
          "no number after \"=\"" +
              (line.field.written.empty() ? "" : " (found " + Quoted(line.field.written) + ")") +
              "; the frequency is 0");
    } else if (line.field.fault != 0) {
      SayNotAPlainNumber(line);
    }
  }

  // A note that starts with a digit is a frequency line: told where it makes the plan hold
  // too many frequency lines or not whole bands, since a band's name is no rule.
  void NotesReadAsFrequencies() {
    note_line_ = NoteReadAsFrequency(reading_);
    if (note_line_ == 0) return;
    for (std::size_t i = 0; i < Count(); ++i) {
      if (entries_[i].line != note_line_) continue;
      explained_[i] = true;
      const std::string message =
          "this line starts with a digit, so it is read as a frequency line, " + EntryName(i) +
          " (" + entries_[i].text + "), and every frequency line after it one entry later; "
          "if it is a note, start it with \";\"";
      if (InRange(table_.VfoFreq[i], table_.RefClock)) {
        Say(note_line_, message);
      } else {
        SayFailing(note_line_, message, OrderOf(i));
      }
    }
  }

  std::vector<double> Frequencies() const {
    return {table_.InputFreq.begin(), table_.InputFreq.begin() + table_.EntryCount};
  }

  // The plan's unit, where its frequencies show one.
  int Unit() const {
    return PlanUnitOf(table_.RefClock, Frequencies(), UnitNamed(reading_.clock.field.unit_word));
  }

  // The first frequency that lies in a receiver's range in the plan's unit, to name it.
  std::string UnitExample(int unit) const {
    for (std::size_t i = 0; i < Count(); ++i) {
      if (!explained_[i] && InAReceiversRange(entries_[i].value * UnitFactor(unit))) {
        return "in " + std::string(UnitName(unit)) + " (" + entries_[i].text + " on line " +
               std::to_string(entries_[i].line) + ")";
      }
    }
    return std::string("in ") + UnitName(unit);
  }

  // value times factor, written with as many decimals as text less those the factor takes.
  static std::string Rescaled(const WrittenNumber& number, double factor) {
    const int shift = static_cast<int>(std::lround(std::log10(factor)));
    return ShownWithDecimals(number.value * factor, std::max(0, number.decimals - shift));
  }

  // Whether every entry not explained otherwise has a word with this clock, offset and sign.
  bool AllInRange(double clock, double offset, bool all_add = false) const {
    for (std::size_t i = 0; i < Count(); ++i) {
      if (explained_[i]) continue;
      const bool add = all_add || entry_lines_[i]->adds;
      const double vfo = entries_[i].value + (add ? offset : -offset);
      if (!InRange(vfo, clock)) return false;
    }
    return true;
  }

  // One frequency written in another unit than the rest of the plan: "14.000" among kHz.
  void UnitSlips() {
    if (Count() < kPoints) return;
    const int unit = Unit();
    if (unit == kNoUnit) return;
    const double scale = UnitFactor(unit);
    for (std::size_t i = 0; i < Count(); ++i) {
      const WrittenNumber& f = entries_[i];
      if (explained_[i] || misread_[i] || f.value <= 0 ||
          InAReceiversRange(f.value * scale)) {
        continue;
      }
      for (const double factor : {1e3, 1e-3, 1e6, 1e-6}) {
        if (!InAReceiversRange(f.value * scale * factor) || !NearANeighbour(i, f.value * factor)) {
          continue;
        }
        explained_[i] = true;
        const std::string message =
            "the frequency " + f.text + " is in another unit than the others: they are " +
            UnitExample(unit) + ", and " + f.text + " " + UnitName(unit) +
            " is where no receiver tunes; write " + Rescaled(f, factor);
        if (InRange(table_.VfoFreq[i], table_.RefClock)) {
          Say(f.line, message);
        } else {
          SayFailing(f.line, message, OrderOf(i));
        }
        break;
      }
    }
  }

  // Whether value lies within a factor of 2 of a frequency next to entry i in its band.
  bool NearANeighbour(std::size_t i, double value) const {
    for (const std::size_t j : {i - 1, i + 1}) {
      if (j >= Count() || BandOf(j) != BandOf(i) || misread_[j]) continue;
      const double other = entries_[j].value;
      if (other > 0 && value >= other / 2 && value <= other * 2) return true;
    }
    return false;
  }

  // The clock or the offset plainly in another unit than the frequencies: told where the
  // value as rescaled is what a clock or an offset is and gives every entry a word.
  void ClockAndOffsetUnits() {
    const int unit = Unit();
    if (unit == kNoUnit) return;
    const double scale = UnitFactor(unit);
    const std::string name = UnitName(unit);
    const auto say = [&](const WrittenNumber& number, const std::string& what,
                         const std::string& fits, double factor) {
      Say(number.line, what + " " + number.text + " is in another unit than the frequencies: " +
                           "they are " + UnitExample(unit) + ", and " + number.text + " " +
                           name + " is " + (factor > 1 ? "far below " : "far above ") + fits +
                           "; write " + Rescaled(number, factor) +
                           " (clock, offset and frequencies share one unit)");
    };
    const double clock = table_.RefClock;
    const double offset = table_.IfOffset;
    if (clock > 0 && !PlausibleClock(clock * scale)) {
      for (const double factor : {1e3, 1e-3, 1e6, 1e-6}) {
        if (PlausibleClock(clock * scale * factor) && AllInRange(clock * factor, offset)) {
          say(clock_, "the clock", "any synthesizer's clock", factor);
          clock_told_ = true;
          break;
        }
      }
    }
    if (!PlausibleOffset(offset * scale)) {
      for (const double factor : {1e-3, 1e3, 1e-6, 1e6}) {
        if (PlausibleOffset(offset * scale * factor) && AllInRange(clock, offset * factor)) {
          say(offset_, "the offset", "any intermediate frequency", factor);
          offset_told_ = true;
          break;
        }
      }
    }
  }

  // Point p of a band below point p - 1: the tables would list the band upside down.
  void SayIfOutOfOrder(std::size_t i) {
    const int point = PointOf(i);
    if (point == 1) return;
    const WrittenNumber& before = entries_[i - 1];
    const WrittenNumber& here = entries_[i];
    // A misread number is told already; its order would only repeat that.
    if (misread_[i - 1] || misread_[i] || explained_[i - 1] || explained_[i]) return;
    if (!(before.value > here.value)) return;
    Say(here.line, "band " + std::to_string(BandOf(i)) + " is out of order: its " +
                       kPointNames[point - 2] + " frequency " + before.text + " (line " +
                       std::to_string(before.line) + ") is above its " +
                       kPointNames[point - 1] + " frequency " + here.text + " (line " +
                       std::to_string(here.line) + "); a band lists its lower, " +
                       "middle and upper frequency in this order");
  }

  // The plan names its bands: the first band whose lines are not a whole number of 3 is
  // where every band after it is read shifted.
  void BandPattern() {
    if (note_line_ != 0 || Count() == 0) return;
    struct Run {
      std::string key;
      std::size_t first;
      std::size_t size;
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < Count(); ++i) {
      const std::string key =
          entry_lines_[i]->has_equals ? BandKey(entry_lines_[i]->name) : std::string();
      if (key.empty()) return;  // a line without a band's name: the names tell nothing
      if (!runs.empty() && runs.back().key == key) {
        ++runs.back().size;
      } else {
        runs.push_back({key, i, 1});
      }
    }
    if (runs.size() < 2) return;
    for (const Run& run : runs) {
      if (run.size % kPoints == 0) continue;
      const std::size_t partial = run.size % kPoints;
      const std::size_t end = run.first + run.size;
      std::string question;
      if (run.size < kPoints) {
        question = run.size == 2 ? "is a line of " + run.key + " left out?"
                                 : "are two lines of " + run.key + " left out?";
      } else {
        question = partial == 1 ? "is one line too many?" : "is a line left out, or two too many?";
      }
      std::string message = run.key + " has " + std::to_string(run.size) + " frequency line" +
                            (run.size == 1 ? "" : "s") + " (" +
                            LinesList(LinesOf(run.first, end)) +
                            "), and a band has 3: " + question;
      std::int64_t at = entries_[end - 1].line;
      if (end < Count()) {
        at = entries_[end].line;
        message += " This line (" + BandKey(entry_lines_[end]->name) + ") is read as " +
                   EntryName(end) + ", and every band after it is read shifted";
      } else {
        message += " " + Capitalized(EntryName(end)) + " is written as 0";
      }
      Say(at, message);
      pattern_told_ = true;
      return;
    }
  }

  static std::string Capitalized(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
    return text;
  }

  std::vector<std::int64_t> LinesOf(std::size_t first, std::size_t end) const {
    std::vector<std::int64_t> lines;
    for (std::size_t i = first; i < end; ++i) lines.push_back(entries_[i].line);
    return lines;
  }

  void SayWhatIsMissing() {
    const std::size_t count = Count();
    if (count == 0) {
      std::string message = "no frequency lines: all 24 entries are written as 0";
      if (first_lookalike_ > 0) {
        message += " (a frequency line starts with a digit in the first column; line " +
                   std::to_string(first_lookalike_) + " looks like one)";
      }
      Say(0, message);
      return;
    }
    // Bands left out are normal: only a band left short is told.
    const std::size_t partial = count % kPoints;
    if (partial == 0) return;
    const std::size_t first = count - partial;
    Say(entries_[count - 1].line,
        "band " + std::to_string(BandOf(first)) + " has only " + std::to_string(partial) +
            " frequency line" + (partial == 1 ? "" : "s") + " (" +
            LinesList(LinesOf(first, count)) + "), and a band has 3: " +
            EntryName(count) + (partial == 1 ? " and its upper frequency are" : " is") +
            " written as 0; is a line left out?");
  }

  // What the plan's numbers suggest as the cause of VFO frequencies without a word: lines 1
  // and 2 swapped, a digit left out of the clock, the offset in another unit, or a "+" line
  // missing. Only a change that gives every entry its word is named; empty when none does.
  struct Cause {
    std::string words;
    std::int64_t line = 0;  // where it lies; 0 for among the frequencies
    bool clock = false;     // the clock changes, so a VFO frequency above half of it may go
  };
  Cause LikelyCause(std::size_t failing, bool only_below_zero) const {
    // One entry failing among many that do not is that entry's own mistake.
    std::size_t judged = 0;
    for (std::size_t i = 0; i < Count(); ++i) judged += !explained_[i];
    const bool most_fail = judged >= kPoints && 2 * failing >= judged;
    const double clock = table_.RefClock;
    const double offset = table_.IfOffset;
    const int unit = Unit();
    const bool could_be_clock = unit == kNoUnit || PlausibleClock(offset * UnitFactor(unit));
    if (most_fail && !offset_told_ && could_be_clock && offset > clock && clock > 0 &&
        AllInRange(offset, clock)) {
      return {"are lines 1 and 2 swapped? line 1 is always the clock, line 2 the offset, so "
              "here the clock is " + clock_.text + " and the offset " + offset_.text,
              1, true};
    }
    if (most_fail && clock > 0 && !clock_told_) {
      for (const double factor : {10.0, 100.0, 1000.0}) {
        if (unit != kNoUnit && !PlausibleClock(clock * factor * UnitFactor(unit))) continue;
        if (AllInRange(clock * factor, offset)) {
          return {"is the clock " + Rescaled(clock_, factor) + "?", 1, true};
        }
      }
    }
    if (only_below_zero && failing >= 2 && AllInRange(clock, offset, true)) {
      if (dashes_line_ != 0) {
        return {"with the offset added they would all be in range: the line of dashes on line " +
                    std::to_string(dashes_line_) +
                    " is a \"-\" line; to draw a line between bands, start it with \";\"",
                0, false};
      }
      return {"with the offset added (a \"+\" line before them) they would all be in range",
              0, false};
    }
    if (most_fail && offset != 0 && !offset_told_) {
      for (const double factor : {1e-3, 1e3}) {
        if (unit != kNoUnit && !PlausibleOffset(offset * factor * UnitFactor(unit))) continue;
        if (AllInRange(clock, offset * factor)) {
          return {"is the offset " + Rescaled(offset_, factor) + "?", 2, false};
        }
      }
    }
    return {};
  }

  // The VFO frequencies without a word, and those above half the clock, each kind told once.
  void VfoRanges() {
    const double clock = table_.RefClock;
    if (!(clock > 0)) return;
    const double half_step = clock / 8589934592.0;
    // Within half a step below 0 the word rounds to 0: told, though the tables are made.
    std::vector<std::size_t> below, just_below, above, rounds, image;
    for (std::size_t i = 0; i < Count(); ++i) {
      if (explained_[i]) continue;
      const double vfo = table_.VfoFreq[i];
      if (vfo < -half_step) {
        below.push_back(i);
      } else if (vfo < 0) {
        just_below.push_back(i);
      } else if (vfo >= clock - half_step && vfo < clock) {
        rounds.push_back(i);
      } else if (vfo >= clock) {
        above.push_back(i);
      } else if (vfo > clock / 2) {
        image.push_back(i);
      }
    }
    const Cause cause =
        below.empty() && above.empty()
            ? Cause{}
            : LikelyCause(below.size() + above.size(), above.empty() && rounds.empty());
    SayOutOfRange(below, " is below 0 (the clock is " + clock_.text + ")", "are below 0",
                  cause, true);
    SayOutOfRange(above, " is not below the clock " + clock_.text,
                  "are not below the clock " + clock_.text, cause, true);
    SayOutOfRange(just_below, " is below 0 (the clock is " + clock_.text + ")", "are below 0",
                  Cause{}, false);
    SayOutOfRange(rounds,
                  " is so close to the clock " + clock_.text + " that its tuning word rounds to 2^32",
                  "are so close to the clock " + clock_.text +
                      " that their tuning words round to 2^32",
                  Cause{}, true);
    if (!cause.clock) SayImages(image);
  }

  std::string Made(std::size_t i, bool add, double value) const {
    const int decimals = std::max(entries_[i].decimals, offset_.decimals);
    return entries_[i].text + (add ? " + " : " - ") + offset_.text + " = " +
           ShownWithDecimals(value, decimals);
  }

  // The same input with the offset added, as a plan that lost its "+" line meant it; false
  // where that sum is beyond the double range.
  bool WithOffsetAdded(double input, double& added) const {
    try {
      added = (Extended::FromDouble(input) + Extended::FromDouble(table_.IfOffset)).ToDouble();
      return true;
    } catch (const NumericFault&) {
      return false;
    }
  }

  void SayOutOfRange(const std::vector<std::size_t>& entries, const std::string& one,
                     const std::string& many, const Cause& cause, bool fails) {
    if (entries.empty()) return;
    const std::size_t i = entries[0];
    const double clock = table_.RefClock;
    const double vfo = table_.VfoFreq[i];
    const bool adds = entry_lines_[i]->adds;
    std::string message;
    if (entries.size() == 1) {
      message = "the VFO frequency " + Made(i, adds, vfo) + one;
      double added = 0;
      if (cause.words.empty() && vfo < 0 && !adds && WithOffsetAdded(entries_[i].value, added) &&
          InRange(added, clock)) {
        message += "; with the offset added (a \"+\" line before it) it would be " +
                   Made(i, true, added);
      }
      if (cause.words.empty() && vfo >= 10 * clock) {
        message += " (clock, offset and frequencies share one unit)";
      }
    } else {
      std::vector<std::int64_t> lines;
      for (const std::size_t e : entries) lines.push_back(entries_[e].line);
      message = std::to_string(entries.size()) + " VFO frequencies (" + LinesList(lines) + ") " +
                many + ", the first " + Made(i, adds, vfo);
    }
    if (!cause.words.empty()) message += ": " + cause.words;
    const std::int64_t at = cause.line != 0 ? cause.line : entries_[i].line;
    if (!fails) {
      Say(at, message);
      return;
    }
    int order = OrderOf(i);
    for (const std::size_t e : entries) order = std::min(order, OrderOf(e));
    SayFailing(at, message, order);
  }

  void SayImages(const std::vector<std::size_t>& entries) {
    if (entries.empty()) return;
    const double clock = table_.RefClock;
    const std::size_t i = entries[0];
    const double vfo = table_.VfoFreq[i];
    const int decimals = std::max(entries_[i].decimals, offset_.decimals);
    const std::string half =
        "half the clock (" + clock_.text + " / 2 = " +
        ShownWithDecimals(clock / 2, clock_.decimals + 1) + ")";
    const std::string image = clock_.text + " - " + ShownWithDecimals(vfo, decimals) + " = " +
                              ShownWithDecimals(clock - vfo,
                                                std::max(decimals, clock_.decimals));
    if (entries.size() == 1) {
      Say(entries_[i].line, "the VFO frequency " + Made(i, entry_lines_[i]->adds, vfo) +
                                " is above " + half +
                                ": the synthesizer makes it only as an image, and its strongest "
                                "output is " + image);
      return;
    }
    std::vector<std::int64_t> lines;
    for (const std::size_t e : entries) lines.push_back(entries_[e].line);
    Say(entries_[i].line, std::to_string(entries.size()) + " VFO frequencies (" +
                              LinesList(lines) + ") are above " + half +
                              ": the synthesizer makes them only as images; the first, " +
                              Made(i, entry_lines_[i]->adds, vfo) +
                              ", has its strongest output at " + image);
  }

  const Reading& reading_;
  const BandTable& table_;
  Diagnostics& diagnostics_;
  WrittenNumber clock_;
  WrittenNumber offset_;
  std::array<WrittenNumber, kEntries> entries_;
  std::array<const LineRead*, kEntries> entry_lines_{};
  std::array<bool, kEntries> misread_{};    // a number field told as not a plain number
  std::array<bool, kEntries> explained_{};  // told as a note or a slip of the unit
  bool only_clock_line_ = false;
  bool quiet_ = false;                // the plan is empty or UTF-16: one diagnostic says it
  bool note_above_clock_ = false;
  bool clock_told_ = false;           // in another unit
  bool offset_told_ = false;
  bool pattern_told_ = false;         // a band whose lines are not 3
  std::int64_t first_lookalike_ = 0;  // the first comment that looks like a frequency line
  std::int64_t dashes_line_ = 0;      // the first line of dashes that turned adding off
  std::int64_t note_line_ = 0;        // a note read as a frequency line
};

}  // namespace

void ReviewPlan(const Reading& reading, Diagnostics& diagnostics) {
  PlanReview(reading, diagnostics).Run();
}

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
