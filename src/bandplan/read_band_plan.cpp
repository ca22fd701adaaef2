#include "bandplan/read_band_plan.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "bandplan/line_reader.h"
#include "bandplan/parse_number.h"
#include "bandplan/plan_line.h"
#include "numeric/extended.h"
#include "platform/input_file.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Entry k as people count it: "band 2's upper frequency".
std::string EntryName(int k) {
  static const char* const kPointNames[] = {"lower", "middle", "upper"};
  return "band " + std::to_string((k - 1) / kPoints + 1) + "'s " + kPointNames[(k - 1) % kPoints] +
         " frequency";
}

// Why a field that breaks the number syntax reads as it does, where the cause is plain.
std::string HintFor(const PlanLine& line, const ParsedNumber& parsed) {
  const std::string_view field = line.field();
  const std::size_t fault = parsed.error_position - 1;
  const char at = fault < field.size() ? field[fault] : 0;
  const std::string no_equals = "a line without \"=\" is read from its start";
  if (at == ',') return " (write decimals with a point)";
  if (!line.has_equals()) return " (" + no_equals + ")";
  if (IsLetter(at)) return " (put a blank before a unit)";
  return "";
}

// Reads one plan line by line, and says what looks mistaken on the line where it is.
class PlanReader {
 public:
  PlanReader(ByteSource& plan, Diagnostics& diagnostics)
      : lines_(plan), diagnostics_(diagnostics) {}

  BandTable Read() {
    table_.RefClock = HeaderNumber("clock");
    table_.IfOffset = HeaderNumber("offset");
    do {
      TakeLine(NextLine(PlanLine::Carries::kIfFrequency));
      line_number_ += lines_.SkipIgnoredLines();
    } while (!lines_.AtEnd());
    diagnostics_.SetNumberBeingRead(0, {}, 0);
    if (table_.EntryCount < kEntries) SayWhatIsMissing();
    SayWhatWillFail();
    return table_;
  }

 private:
  PlanLine NextLine(PlanLine::Carries carries) {
    ++line_number_;
    PlanLine line(carries);
    for (;;) {
      const LineReader::Piece piece = lines_.ReadPiece();
      line.Add(piece.bytes);
      if (piece.ends_line) return line;
    }
  }

  // A NUL ends the field for ParseNumber, so the bytes after it would go unremarked: it
  // is told as a fault like any other stray byte, and the value stays.
  ParsedNumber Convert(const PlanLine& line) {
    diagnostics_.SetNumberBeingRead(line_number_, line.field_start(), line.field_digits());
    ParsedNumber parsed = ParseNumber(line.field());
    const std::size_t nul = line.field().find('\0');
    if (parsed.error_position == 0 && nul != std::string_view::npos) parsed.error_position = nul + 1;
    return parsed;
  }

  void Say(const std::string& message) { diagnostics_.Add(line_number_, message); }

  // Line 1 and line 2 are the clock and the offset, whatever they hold.
  double HeaderNumber(const std::string& name) {
    const PlanLine line = NextLine(PlanLine::Carries::kAlways);
    const ParsedNumber parsed = Convert(line);
    const bool is_clock = line_number_ == 1;
    const std::string always = "line " + std::to_string(line_number_) + " is always the " + name;
    const std::string if_none = is_clock ? "" : " (write offset=0 when there is none)";
    if (!line.field_has_digit()) {
      const std::string what = line.empty() ? "the " + name + " line is empty"
                               : line.has_equals()
                                   ? "no number after \"=\" on the " + name + " line"
                                   : "no \"=\" on the " + name + " line";
      Say(what + "; the " + name + " is 0" +
          (is_clock ? ", so no tuning word can be computed" : "; " + always + if_none));
      return parsed.value;
    }
    if (parsed.error_position != 0) SayNotAPlainNumber(line, parsed);
    if (IsDigit(line.first())) {
      Say("this looks like a frequency line, but " + always + ": the " + name + " is " +
          Shown(parsed.value) + if_none);
    }
    if (is_clock && parsed.value == 0) Say("the clock is 0, so no tuning word can be computed");
    if (is_clock && parsed.value < 0) {
      Say("the clock is below 0, so no VFO frequency above 0 has a tuning word");
    }
    return parsed.value;
  }

  void SayNotAPlainNumber(const PlanLine& line, const ParsedNumber& parsed) {
    Say(Quoted(line.field_start()) + " is not a plain number; read as " + Shown(parsed.value) +
        HintFor(line, parsed));
  }

  void TakeLine(const PlanLine& line) {
    const char first = line.first();
    if (first == '+' || first == '-') {
      table_.AddOffset = first == '+';
      if (IsDigit(line.second()) || line.second() == '.') {
        Say(std::string("a \"") + first + "\" line, so the number on it is not read; the " +
            "frequencies after it " + (first == '+' ? "add" : "subtract") + " the offset");
      }
    } else if (line.carries_number()) {
      AddFrequency(line);
    } else if (first == ' ' || first == '\t') {
      const char shown = line.first_visible();
      const bool frequency = IsDigit(shown) || shown == '.';
      if (frequency || shown == '+' || shown == '-') {
        Say(std::string("a comment, since it starts with a ") + (first == ' ' ? "blank" : "tab") +
            ", though it looks like a " + (frequency ? "frequency" : "\"+\" or \"-\"") +
            " line (start it in the first column)");
      }
    }
  }

  void AddFrequency(const PlanLine& line) {
    if (table_.EntryCount == kEntries) {
      diagnostics_.AddFailure(line_number_, "a 25th frequency line: a plan holds 24, 8 bands of 3");
    }
    // The index is checked first, so a 25th frequency fails before its number is read.
    const int n = ++table_.EntryCount;
    table_.EntryLine[static_cast<std::size_t>(n - 1)] = line_number_;
    double& input = table_.InputFreq[n];
    double& vfo = table_.VfoFreq[n];
    const ParsedNumber parsed = Convert(line);
    input = parsed.value;
    const Extended offset = Extended::FromDouble(table_.IfOffset);
    const Extended sum = Extended::FromDouble(input) + (table_.AddOffset ? offset : -offset);
    vfo = sum.ToDouble();
    if (!line.field_has_digit()) {
      Say("no number after \"=\"" +
          (line.field().empty() ? "" : " (found " + Quoted(line.field_start()) + ")") +
          "; the frequency is 0");
    } else if (parsed.error_position != 0) {
      SayNotAPlainNumber(line, parsed);
    }
    // Half a step of the word below 0 or below the clock, the word no longer fits 32 bits.
    const double half_step = table_.RefClock / 8589934592.0;
    if (table_.RefClock > 0 && (vfo < 0 || vfo >= table_.RefClock - half_step)) {
      const std::string made = Shown(input) + (table_.AddOffset ? " + " : " - ") +
                               Shown(table_.IfOffset) + " = " + Shown(vfo);
      const std::string clock = Shown(table_.RefClock);
      // Far beyond the clock, the likelier mistake is the unit.
      const bool far = vfo >= 10 * table_.RefClock;
      const std::string message =
          "the VFO frequency " + made +
          (vfo < 0                     ? " is below 0 (the clock is " + clock + ")"
           : vfo < table_.RefClock     ? " is so close to the clock " + clock +
                                         " that its tuning word rounds to 2^32"
                                       : " is not below the clock " + clock) +
          (far ? " (clock, offset and frequencies share one unit)" : "");
      const bool fails = vfo < -half_step || vfo >= table_.RefClock - half_step;
      if (fails) {
        out_of_range_.push_back({table_.EntryCount, line_number_, message});
      } else {
        Say(message);
      }
    }
  }

  // The table files are made point by point, so the first entry without a word in that
  // order is the one that ends the run: it is told as what ended it, the others as warnings.
  void SayWhatWillFail() {
    const auto order = [](const OutOfRange& entry) {
      return ((entry.k - 1) % kPoints) * kEntries + entry.k;
    };
    const auto first = std::min_element(
        out_of_range_.begin(), out_of_range_.end(),
        [&](const OutOfRange& a, const OutOfRange& b) { return order(a) < order(b); });
    for (auto entry = out_of_range_.begin(); entry != out_of_range_.end(); ++entry) {
      if (entry == first) {
        diagnostics_.AddFailure(entry->line, entry->message);
      } else {
        diagnostics_.Add(entry->line, entry->message);
      }
    }
  }

  void SayWhatIsMissing() {
    const int count = table_.EntryCount;
    const std::string found = std::to_string(count) + " frequency line" + (count == 1 ? "" : "s");
    std::string message;
    if (count == 0) {
      message = "no frequency lines: all 24 entries are written as 0";
    } else if (count == kEntries - 1) {
      message = found + ", not 24: entry 24, " + EntryName(24) + ", is written as 0";
    } else {
      message = found + ", not 24: entries " + std::to_string(count + 1) + " to 24, " +
                EntryName(count + 1) + " to band 8's upper frequency, are written as 0";
    }
    diagnostics_.Add(0, message);
  }

  struct OutOfRange {
    int k;              // the entry
    std::int64_t line;  // its line in the plan
    std::string message;
  };

  LineReader lines_;
  Diagnostics& diagnostics_;
  std::vector<OutOfRange> out_of_range_;
  BandTable table_;
  std::int64_t line_number_ = 0;  // a plan may hold more than 2^31 lines
};

}  // namespace

BandTable ReadBandPlan(ByteSource& plan, Diagnostics& diagnostics) {
  return PlanReader(plan, diagnostics).Read();
}

BandTable ReadBandPlan(const std::string& file_name, Diagnostics& diagnostics) {
  InputFile file(file_name);
  BandTable table = ReadBandPlan(file, diagnostics);
  file.Close();
  return table;
}
