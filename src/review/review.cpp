#include "review/review.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "bandplan/number_field.h"
#include "bandplan/plan_bytes.h"
#include "numeric/extended.h"
#include "numeric/numeric_fault.h"
#include "review/plan_units.h"

namespace {

// A number field with no digit before its exponent reads as 0 however it goes on: "e5", ".".
bool HasDigits(std::string_view field) {
  const std::size_t digit = field.find_first_of("0123456789");
  return digit != field.npos && digit < field.find_first_of("eE");
}

// Entry i as people count it: "band 2's upper frequency".
const char* const kPointNames[] = {"lower", "middle", "upper"};
std::string EntryName(std::size_t i) {
  return "band " + std::to_string(BandOf(i)) + "'s " + kPointNames[PointOf(i) - 1] + " frequency";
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
std::string HintFor(const LineRead& line) {
  const char at = line.field.fault_byte;
  if (at == ',') return " (write decimals with a point)";
  const std::string& written = line.field.written;
  const std::size_t fault = line.field.fault - 1;
  if (fault < written.size() && IsGluedUnit(std::string_view(written).substr(fault))) {
    return " (put a blank before a unit)";
  }
  if (!line.has_equals) return " (a line without \"=\" is read from its start)";
  if (IsLetter(at)) return " (put a blank before a unit)";
  return "";
}

// The plan's own text of a number, where it is a plain one of reasonable length; else the
// value it reads as.
std::string AsWritten(const FieldRead& field) {
  const bool plain = field.fault == 0 && HasDigits(field.written) && field.written.size() <= 24;
  return plain ? field.written : Shown(field.value);
}

class PlanReview {
 public:
  PlanReview(const Reading& reading, Diagnostics& diagnostics)
      : reading_(reading), table_(reading.table), diagnostics_(diagnostics) {}

  void Run() {
    Header(reading_.clock, "clock", clock_);
    Header(reading_.offset, "offset", offset_);
    for (const LineRead& line : reading_.lines) Line(line);
    // Each line left out would have been told after more than a screen of its like.
    if (!quiet_) diagnostics_.CountLeftOut(reading_.lines_left_out);
    if (!reading_.complete) return;
    if (!quiet_) {
      const std::vector<WrittenNumber> frequencies(
          entries_.begin(), entries_.begin() + table_.EntryCount);
      SayUnitMismatches(clock_, offset_, frequencies, diagnostics_);
    }
    if (table_.EntryCount < kEntries && !only_clock_line_) SayWhatIsMissing();
  }

 private:
  void Say(std::int64_t line, const std::string& message) {
    if (!quiet_) diagnostics_.Add(line, message);
  }
  // What makes the tables fail at the entry of table order `order`; -1 for all of them.
  void SayFailing(std::int64_t line, const std::string& message, int order) {
    if (!quiet_) diagnostics_.AddExpectedFailure(line, message, order);
  }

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

  // Line 1 and line 2 are the clock and the offset, whatever they hold.
  void Header(const LineRead& line, const std::string& name, WrittenNumber& written) {
    if (line.number == 0) return;  // its number ended the run before it was read
    const bool is_clock = line.kind == LineKind::kClock;
    const double value = line.field.value;
    written = {value, AsWritten(line.field), line.number};
    if (is_clock) SayIfUtf16(line);
    if (!line.in_file) {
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
      return;
    }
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
    if (line.field.fault != 0) SayNotAPlainNumber(line);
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
                         Shown(line.field.value) + HintFor(line));
  }

  void Line(const LineRead& line) {
    switch (line.kind) {
      case LineKind::kAdd:
      case LineKind::kSubtract: {
        const bool add = line.kind == LineKind::kAdd;
        Say(line.number, std::string("a \"") + line.first + "\" line, so the number on it is " +
                             "not read; the frequencies after it " +
                             (add ? "add" : "subtract") + " the offset");
        break;
      }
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

  void Comment(const LineRead& line) {
    if (IsBlank(line.first)) {
      const char shown = line.first_visible;
      const bool frequency = IsDigit(shown) || shown == '.';
      if (frequency) NoteLookalike(line);
      Say(line.number, std::string("a comment, since it starts with a ") +
                           (line.first == ' ' ? "blank" : "tab") + ", though it looks like a " +
                           (frequency ? "frequency" : "\"+\" or \"-\"") +
                           " line (start it in the first column)");
    } else {
      NoteLookalike(line);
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
    entries_[i] = {line.field.value, AsWritten(line.field), line.number};
    misread_[i] = !line.field.has_digits || line.field.fault != 0;
    if (!line.field.has_digits) {
      Say(line.number,
          "no number after \"=\"" +
              (line.field.written.empty() ? "" : " (found " + Quoted(line.field.written) + ")") +
              "; the frequency is 0");
    } else if (line.field.fault != 0) {
      SayNotAPlainNumber(line);
    }
    SayIfOutOfOrder(i);
    SayIfOutOfRange(line);
  }

  // Point p of a band below point p - 1: the tables would list the band upside down.
  void SayIfOutOfOrder(std::size_t i) {
    const int point = PointOf(i);
    if (point == 1) return;
    const WrittenNumber& before = entries_[i - 1];
    const WrittenNumber& here = entries_[i];
    // A misread number is told already; its order would only repeat that.
    if (misread_[i - 1] || misread_[i] || !(before.value > here.value)) return;
    Say(here.line, "band " + std::to_string(BandOf(i)) + " is out of order: its " +
                       kPointNames[point - 2] + " frequency " + before.text + " (line " +
                       std::to_string(before.line) + ") is above its " +
                       kPointNames[point - 1] + " frequency " + here.text + " (line " +
                       std::to_string(here.line) + "); a band lists its lower, " +
                       "middle and upper frequency in this order");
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

  // A VFO frequency the synthesizer cannot make, or makes only as an image.
  void SayIfOutOfRange(const LineRead& line) {
    const std::size_t i = line.entry;
    const double clock = table_.RefClock;
    const double vfo = table_.VfoFreq[i];
    if (!(clock > 0)) return;
    const WrittenNumber& input = entries_[i];
    const int decimals = std::max(DecimalsOf(input.text), DecimalsOf(offset_.text));
    const auto made = [&](bool add, double value) {
      return input.text + (add ? " + " : " - ") + offset_.text + " = " +
             ShownWithDecimals(value, decimals);
    };
    const std::string made_here = made(line.adds, vfo);
    // Half a step of the word below 0 or below the clock, the word no longer fits 32 bits.
    const double half_step = clock / 8589934592.0;
    const bool in_range = vfo >= 0 && vfo < clock - half_step;
    if (in_range) {
      if (vfo > clock / 2) {
        Say(line.number,
            "the VFO frequency " + made_here + " is above half the clock (" + clock_.text +
                " / 2 = " + ShownWithDecimals(clock / 2, DecimalsOf(clock_.text) + 1) +
                "): the synthesizer makes it only as an image, and its strongest output is " +
                clock_.text + " - " + ShownWithDecimals(vfo, decimals) + " = " +
                ShownWithDecimals(clock - vfo, std::max(decimals, DecimalsOf(clock_.text))));
      }
      return;
    }
    std::string message = "the VFO frequency " + made_here;
    double added = 0;
    if (vfo < 0) {
      message += " is below 0 (the clock is " + clock_.text + ")";
      if (!line.adds && WithOffsetAdded(input.value, added) && added >= 0 &&
          added < clock - half_step) {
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
      SayFailing(line.number, message, (PointOf(i) - 1) * kEntries + static_cast<int>(i) + 1);
    } else {
      Say(line.number, message);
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
      message = found + ", not 24: entry 24, " + EntryName(kEntries - 1) + ", is written as 0";
    } else {
      message = found + ", not 24: entries " + std::to_string(count + 1) + " to 24, " +
                EntryName(static_cast<std::size_t>(count)) +
                " to band 8's upper frequency, are written as 0";
    }
    Say(0, message);
  }

  const Reading& reading_;
  const BandTable& table_;
  Diagnostics& diagnostics_;
  WrittenNumber clock_;
  WrittenNumber offset_;
  std::array<WrittenNumber, kEntries> entries_;
  std::array<bool, kEntries> misread_{};  // a number field told as not a plain number
  bool only_clock_line_ = false;
  bool quiet_ = false;                // the plan is empty or UTF-16: one diagnostic says it
  std::int64_t first_lookalike_ = 0;  // the first comment that looks like a frequency line
};

}  // namespace

void ReviewPlan(const Reading& reading, Diagnostics& diagnostics) {
  PlanReview(reading, diagnostics).Run();
}

void ReviewFailure(const Reading& reading, const Failure& failure, Diagnostics& diagnostics) {
  diagnostics.MarkFailed();
  if (reading.extra_frequency_line > 0) {
    diagnostics.AddError(reading.extra_frequency_line,
                         "a 25th frequency line: a plan holds 24, 8 bands of 3");
  }
  const auto& number = reading.converting;
  if (failure.kind == FailureKind::EInOutError && !failure.file_name.empty()) {
    diagnostics.AddFileError(failure.file_name, failure.system_text);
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
