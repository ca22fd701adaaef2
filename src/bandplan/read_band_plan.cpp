#include "bandplan/read_band_plan.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "bandplan/line_reader.h"
#include "bandplan/parse_number.h"
#include "bandplan/plan_bytes.h"
#include "bandplan/plan_line.h"
#include "bandplan/plan_units.h"
#include "numeric/extended.h"
#include "platform/input_file.h"

namespace {

// A number field with no digit before its exponent reads as 0 however it goes on: "e5", ".".
bool HasDigits(std::string_view field) {
  const std::size_t digit = field.find_first_of("0123456789");
  return digit != field.npos && digit < field.find_first_of("eE");
}

// A field that starts as a number does: "1810", ".5", "-3".
bool StartsLikeANumber(std::string_view field) {
  if (!field.empty() && (field[0] == '+' || field[0] == '-')) field.remove_prefix(1);
  if (!field.empty() && field[0] == '.') field.remove_prefix(1);
  return !field.empty() && IsDigit(field[0]);
}

// Entry k as people count it: "band 2's upper frequency".
const char* const kPointNames[] = {"lower", "middle", "upper"};
std::string EntryName(int k) {
  return "band " + std::to_string((k - 1) / kPoints + 1) + "'s " + kPointNames[(k - 1) % kPoints] +
         " frequency";
}

// A unit such as "kHz" written right after the number, where the field breaks the syntax.
bool IsGluedUnit(std::string_view rest) {
  std::string word;
  for (const char c : rest) {
    if (!IsLetter(c)) break;
    word += static_cast<char>(c | 0x20);
  }
  return word == "hz" || word == "khz" || word == "mhz" || word == "ghz";
}

// Why a field that breaks the number syntax reads as it does, where the cause is plain.
std::string HintFor(const PlanLine& line, const ParsedNumber& parsed) {
  const std::string_view field = line.field();
  const std::size_t fault = parsed.error_position - 1;
  const char at = fault < field.size() ? field[fault] : 0;
  if (at == ',') return " (write decimals with a point)";
  const std::string_view written = line.field_start();
  if (fault < written.size() && IsGluedUnit(written.substr(fault))) {
    return " (put a blank before a unit)";
  }
  if (!line.has_equals()) return " (a line without \"=\" is read from its start)";
  if (IsLetter(at)) return " (put a blank before a unit)";
  return "";
}

// Reads one plan line by line, and says what looks mistaken on the line where it is.
class PlanReader {
 public:
  PlanReader(ByteSource& plan, Diagnostics& diagnostics)
      : lines_(plan), diagnostics_(diagnostics) {}

  BandTable Read() {
    table_.RefClock = HeaderNumber("clock", clock_);
    table_.IfOffset = HeaderNumber("offset", offset_);
    do {
      TakeLine(NextLine(PlanLine::Carries::kIfFrequency));
      line_number_ += lines_.SkipIgnoredLines();
    } while (!lines_.AtEnd());
    diagnostics_.SetNumberBeingRead(0, {}, 0);
    if (!quiet_) {
      const std::vector<WrittenNumber> frequencies(entries_.begin(),
                                                   entries_.begin() + table_.EntryCount);
      SayUnitMismatches(clock_, offset_, frequencies, diagnostics_);
    }
    if (table_.EntryCount < kEntries && !only_clock_line_) SayWhatIsMissing();
    return table_;
  }

 private:
  PlanLine NextLine(PlanLine::Carries carries) {
    ++line_number_;
    const bool ended_before = lines_.EndMet();
    PlanLine line(carries);
    for (;;) {
      const LineReader::Piece piece = lines_.ReadPiece();
      line.Add(piece.bytes);
      if (piece.ends_line) break;
    }
    line_is_in_file_ = !ended_before && !(line.empty() && lines_.EndMet());
    return line;
  }

  // A NUL ends the field for ParseNumber, so the bytes after it would go unremarked: it
  // is told as a fault like any other stray byte, and the value stays.
  ParsedNumber Convert(const PlanLine& line) {
    diagnostics_.SetNumberBeingRead(line_number_, line.field_start(), line.field_digits());
    ParsedNumber parsed = ParseNumber(line.field());
    const std::size_t nul = line.field().find('\0');
    if (parsed.error_position == 0 && nul != std::string_view::npos)
      parsed.error_position = nul + 1;
    return parsed;
  }

  void Say(const std::string& message) { Say(line_number_, message); }
  void Say(std::int64_t line, const std::string& message) {
    if (!quiet_) diagnostics_.Add(line, message);
  }
  // What makes the tables fail at the entry of table order `order`; -1 for all of them.
  void SayFailing(std::int64_t line, const std::string& message, int order) {
    if (!quiet_) diagnostics_.AddExpectedFailure(line, message, order);
  }

  // The plan's own text of a number, where it is a plain one of reasonable length; else the
  // value it reads as.
  static std::string AsWritten(std::string_view field, const ParsedNumber& parsed) {
    const bool plain = parsed.error_position == 0 && HasDigits(field) && field.size() <= 24;
    return plain ? std::string(field) : Shown(parsed.value);
  }

  // Before anything else, a plan saved as UTF-16 is told once and alone: every line of it
  // would otherwise give a mistake of its own.
  void SayIfUtf16(const PlanLine& line) {
    const auto first = static_cast<unsigned char>(line.first());
    const auto second = static_cast<unsigned char>(line.second());
    const bool byte_order_mark =
        (first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF);
    const bool every_other_nul = line.has_second() && (first == 0) != (second == 0);
    if (!byte_order_mark && !every_other_nul) return;
    SayFailing(0,
               "the file is UTF-16 text, which is not read: save it as plain text (ANSI or "
               "UTF-8)",
               -1);
    quiet_ = true;
  }

  // Line 1 and line 2 are the clock and the offset, whatever they hold.
  double HeaderNumber(const std::string& name, WrittenNumber& written) {
    const PlanLine line = NextLine(PlanLine::Carries::kAlways);
    const ParsedNumber parsed = Convert(line);
    const bool is_clock = line_number_ == 1;
    written = {parsed.value, AsWritten(line.field_start(), parsed), line_number_};
    if (is_clock) SayIfUtf16(line);
    if (!line_is_in_file_) {
      if (is_clock) {
        SayFailing(0,
                   "the plan is empty: it needs a clock line, an offset line and 24 "
                   "frequency lines, so no tuning word can be computed",
                   -1);
        quiet_ = true;
      } else {
        Say(0,
            "the plan has only its clock line: the offset is 0, and all 24 entries are "
            "written as 0");
        only_clock_line_ = true;
      }
      return parsed.value;
    }
    const std::string always = "line " + std::to_string(line_number_) + " is always the " + name;
    const std::string if_none = is_clock ? "" : " (write offset=0 when there is none)";
    if (!HasDigits(line.field())) {
      const std::string what = line.empty() ? "the " + name + " line is empty"
                               : line.has_equals()
                                   ? "no number after \"=\" on the " + name + " line"
                                   : "no \"=\" on the " + name + " line";
      if (is_clock) {
        SayFailing(1, what + "; the clock is 0, so no tuning word can be computed", -1);
      } else {
        Say(what + "; the offset is 0; " + always + if_none);
      }
      return parsed.value;
    }
    if (parsed.error_position != 0) SayNotAPlainNumber(line, parsed);
    if (IsDigit(line.first())) {
      Say("this looks like a frequency line, but " + always + ": the " + name + " is " +
          written.text + if_none);
    }
    if (is_clock && parsed.value == 0) {
      SayFailing(1, "the clock is 0, so no tuning word can be computed", -1);
    }
    if (is_clock && parsed.value < 0) {
      SayFailing(1, "the clock is below 0, so no VFO frequency above 0 has a tuning word", -1);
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
    } else if (IsBlank(first)) {
      const char shown = line.first_visible();
      const bool frequency = IsDigit(shown) || shown == '.';
      if (frequency || shown == '+' || shown == '-') {
        if (frequency) NoteLookalike();
        Say(std::string("a comment, since it starts with a ") + (first == ' ' ? "blank" : "tab") +
            ", though it looks like a " + (frequency ? "frequency" : "\"+\" or \"-\"") +
            " line (start it in the first column)");
      }
    } else if (IsLetter(first) && line.has_equals() && StartsLikeANumber(line.field())) {
      NoteLookalike();
      Say("a comment, since it starts with a letter, though it reads like a frequency line (a "
          "frequency line starts with a digit in the first column: write its band first, as in "
          "160m low=1810)");
    }
  }

  void NoteLookalike() {
    if (first_lookalike_ == 0) first_lookalike_ = line_number_;
  }

  void AddFrequency(const PlanLine& line) {
    if (table_.EntryCount == kEntries) {
      diagnostics_.AddError(line_number_, "a 25th frequency line: a plan holds 24, 8 bands of 3");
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
    WrittenNumber& written = entries_[static_cast<std::size_t>(n - 1)];
    written = {input, AsWritten(line.field_start(), parsed), line_number_};
    misread_[static_cast<std::size_t>(n - 1)] =
        !HasDigits(line.field()) || parsed.error_position != 0;
    if (!HasDigits(line.field())) {
      Say("no number after \"=\"" +
          (line.field().empty() ? "" : " (found " + Quoted(line.field_start()) + ")") +
          "; the frequency is 0");
    } else if (parsed.error_position != 0) {
      SayNotAPlainNumber(line, parsed);
    }
    SayIfOutOfOrder(n);
    SayIfOutOfRange(n);
  }

  // Point p of a band below point p - 1: the tables would list the band upside down.
  void SayIfOutOfOrder(int k) {
    const int point = (k - 1) % kPoints;
    if (point == 0) return;
    const WrittenNumber& before = entries_[static_cast<std::size_t>(k - 2)];
    const WrittenNumber& here = entries_[static_cast<std::size_t>(k - 1)];
    // A misread number is told already; its order would only repeat that.
    if (misread_[static_cast<std::size_t>(k - 2)] || misread_[static_cast<std::size_t>(k - 1)] ||
        !(before.value > here.value)) {
      return;
    }
    Say("band " + std::to_string((k - 1) / kPoints + 1) + " is out of order: its " +
        kPointNames[point - 1] + " frequency " + before.text + " (line " +
        std::to_string(before.line) + ") is above its " + kPointNames[point] + " frequency " +
        here.text + " (line " + std::to_string(here.line) + "); a band lists its lower, " +
        "middle and upper frequency in this order");
  }

  // A VFO frequency the synthesizer cannot make, or makes only as an image.
  void SayIfOutOfRange(int k) {
    const double clock = table_.RefClock;
    const double vfo = table_.VfoFreq[k];
    if (!(clock > 0)) return;
    const WrittenNumber& input = entries_[static_cast<std::size_t>(k - 1)];
    const int decimals = std::max(DecimalsOf(input.text), DecimalsOf(offset_.text));
    const auto made = [&](bool add, double value) {
      return input.text + (add ? " + " : " - ") + offset_.text + " = " +
             ShownWithDecimals(value, decimals);
    };
    const std::string made_here = made(table_.AddOffset, vfo);
    // Half a step of the word below 0 or below the clock, the word no longer fits 32 bits.
    const double half_step = clock / 8589934592.0;
    const bool in_range = vfo >= 0 && vfo < clock - half_step;
    if (in_range) {
      if (vfo > clock / 2) {
        Say("the VFO frequency " + made_here + " is above half the clock (" + clock_.text +
            " / 2 = " + ShownWithDecimals(clock / 2, DecimalsOf(clock_.text) + 1) +
            "): the synthesizer makes it only as an image, and its strongest output is " +
            clock_.text + " - " + ShownWithDecimals(vfo, decimals) + " = " +
            ShownWithDecimals(clock - vfo, std::max(decimals, DecimalsOf(clock_.text))));
      }
      return;
    }
    std::string message = "the VFO frequency " + made_here;
    if (vfo < 0) {
      message += " is below 0 (the clock is " + clock_.text + ")";
      // The same frequency with the offset added, as a plan that lost its "+" line meant it.
      const double added =
          (Extended::FromDouble(input.value) + Extended::FromDouble(table_.IfOffset)).ToDouble();
      if (!table_.AddOffset && added >= 0 && added < clock - half_step) {
        message +=
            "; with the offset added (a \"+\" line before it) it would be " + made(true, added);
      }
    } else if (vfo < clock) {
      message +=
          " is so close to the clock " + clock_.text + " that its tuning word rounds to 2^32";
    } else {
      message += " is not below the clock " + clock_.text;
    }
    // Far beyond the clock, the likelier mistake is the unit.
    if (vfo >= 10 * clock) message += " (clock, offset and frequencies share one unit)";
    if (vfo < -half_step || vfo >= clock - half_step) {
      // The tables are made point by point, so the first entry they need without a word is
      // what ends the run.
      SayFailing(line_number_, message, ((k - 1) % kPoints) * kEntries + k);
    } else {
      Say(message);
    }
  }

  void SayWhatIsMissing() {
    const int count = table_.EntryCount;
    const std::string found = std::to_string(count) + " frequency line" + (count == 1 ? "" : "s");
    std::string message;
    if (count == 0) {
      message = "no frequency lines: all 24 entries are written as 0";
      if (first_lookalike_ > 0) {
        message += " (a frequency line starts with a digit in the first column; line " +
                   std::to_string(first_lookalike_) + " looks like one)";
      }
    } else if (count == kEntries - 1) {
      message = found + ", not 24: entry 24, " + EntryName(24) + ", is written as 0";
    } else {
      message = found + ", not 24: entries " + std::to_string(count + 1) + " to 24, " +
                EntryName(count + 1) + " to band 8's upper frequency, are written as 0";
    }
    Say(0, message);
  }

  LineReader lines_;
  Diagnostics& diagnostics_;
  BandTable table_;
  WrittenNumber clock_;
  WrittenNumber offset_;
  std::array<WrittenNumber, kEntries> entries_;
  std::array<bool, kEntries> misread_{};  // a number field told as not a plain number
  std::int64_t line_number_ = 0;          // a plan may hold more than 2^31 lines
  bool line_is_in_file_ = true;           // false for a line read after the end of the input
  bool only_clock_line_ = false;
  bool quiet_ = false;                // the plan is empty or UTF-16: one diagnostic says it
  std::int64_t first_lookalike_ = 0;  // the first comment that looks like a frequency line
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
