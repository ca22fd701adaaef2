#include "bandplan/read_band_plan.h"

#include <array>
#include <string_view>

#include "bandplan/line_reader.h"
#include "bandplan/parse_number.h"
#include "bandplan/plan_bytes.h"
#include "bandplan/plan_line.h"
#include "core/failure.h"
#include "numeric/extended.h"

namespace {

// The sorts of lines that hold a number they do not carry, each kept up to its own count.
enum Sort { kSignLine, kIndentedNumber, kIndentedSign, kWordFirst, kDashSign, kSorts };

// A comment that starts as a "-" line with a note after its sign does, with a typographic
// dash for the sign: the dash, then the line's end, a blank, a tab or a letter. Not a line
// drawn of such dashes, nor one before a number.
bool StartsAsADashSign(std::string_view start) {
  if (!StartsWithTypographicDash(start)) return false;
  if (start.size() == kTypographicDashSize) return true;
  const char next = start[kTypographicDashSize];
  return IsBlank(next) || IsLetter(next);
}

class PlanReader {
 public:
  PlanReader(ByteSource& plan, Reading& reading) : lines_(plan), reading_(reading) {}

  void Read() {
    reading_.clock = HeaderLine(LineKind::kClock);
    reading_.table.RefClock = reading_.clock.value;
    reading_.offset = HeaderLine(LineKind::kOffset);
    reading_.table.IfOffset = reading_.offset.value;
    do {
      TakeLine(NextLine(PlanLine::Carries::kIfFrequency));
      line_number_ += lines_.SkipIgnoredLines();
    } while (!lines_.AtEnd());
    reading_.line_count = line_number_;
    reading_.converting = {};
    reading_.complete = true;
  }

 private:
  PlanLine NextLine(PlanLine::Carries carries) {
    ++line_number_;
    const bool ended_before = lines_.EndMet();
    PlanLine line(carries);
    // Only the clock and offset lines are searched for a lone CR: a file of CR line ends is
    // one line, the clock line, and every other line costs nothing more.
    const bool header = carries == PlanLine::Carries::kAlways;
    bool cr_last = false;
    lone_cr_ = false;
    for (;;) {
      const LineReader::Piece piece = lines_.ReadPiece();
      line.Add(piece.bytes);
      if (header && !piece.bytes.empty()) NoteLoneCr(piece.bytes, cr_last);
      if (piece.ends_line) break;
    }
    in_file_ = !ended_before && !(line.empty() && lines_.EndMet());
    return line;
  }

  // A CR followed by a byte of the line other than CR or LF; cr_last carries a piece's
  // final CR over to the next piece.
  void NoteLoneCr(std::string_view bytes, bool& cr_last) {
    const auto ordinary = [](char c) { return c != '\r' && c != '\n'; };
    if (cr_last && ordinary(bytes[0])) lone_cr_ = true;
    for (std::size_t cr = bytes.find('\r'); cr != bytes.npos && !lone_cr_;
         cr = bytes.find('\r', cr + 1)) {
      if (cr + 1 < bytes.size() && ordinary(bytes[cr + 1])) lone_cr_ = true;
    }
    cr_last = bytes.back() == '\r';
  }

  LineRead Describe(const PlanLine& line, LineKind kind) const {
    LineRead read;
    read.number = line_number_;
    read.kind = kind;
    read.first = line.first();
    read.second = line.second();
    read.has_second = line.has_second();
    read.first_visible = line.first_visible();
    read.empty = line.empty();
    read.in_file = in_file_;
    read.has_equals = line.has_equals();
    read.field = line.field();
    read.name = std::string(line.name());
    read.lone_cr = lone_cr_;
    return read;
  }

  void Convert(LineRead& read) {
    reading_.converting = {line_number_, read.field.written, read.field.digits.size()};
    read.value = ParseNumber(read.field).value;
  }

  // Line 1 and line 2 are the clock and the offset, whatever they hold.
  LineRead HeaderLine(LineKind kind) {
    const PlanLine line = NextLine(PlanLine::Carries::kAlways);
    LineRead read = Describe(line, kind);
    Convert(read);
    return read;
  }

  void TakeLine(const PlanLine& line) {
    const char first = line.first();
    if (first == '+' || first == '-') {
      LineRead read = Describe(line, first == '+' ? LineKind::kAdd : LineKind::kSubtract);
      read.was_adding = reading_.add_offset;
      reading_.add_offset = first == '+';
      sign_line_ = line_number_;
      read.holds_number = IsDigit(line.second()) || line.second() == '.';
      read.dashes = first == '-' && line.second() == '-';
      // A line of dashes matters where it turns adding into subtracting.
      if (read.holds_number || (read.dashes && read.was_adding)) Keep(std::move(read), kSignLine);
    } else if (line.carries_number()) {
      AddFrequency(line);
    } else if (IsBlank(first)) {
      const char shown = line.first_visible();
      const bool number = IsDigit(shown) || shown == '.';
      if (number || shown == '+' || shown == '-') {
        LineRead read = Describe(line, LineKind::kComment);
        read.holds_number = true;
        Keep(std::move(read), number ? kIndentedNumber : kIndentedSign);
      }
    } else if (IsLetter(first) && line.has_equals() && line.field_has_digits()) {
      LineRead read = Describe(line, LineKind::kComment);
      read.holds_number = true;
      Keep(std::move(read), kWordFirst);
    } else if (reading_.add_offset && StartsAsADashSign(line.start())) {
      // Only where adding is on could it have turned subtracting on.
      LineRead read = Describe(line, LineKind::kComment);
      read.dash_sign = true;
      Keep(std::move(read), kDashSign);
    }
  }

  void Keep(LineRead read, Sort sort) {
    int& kept = kept_[sort];
    if (kept == Reading::kKeptOfASort) {
      // Whether a typographic dash line is told depends on the lines after it: one left out
      // is not counted as told.
      if (sort != kDashSign) ++reading_.lines_left_out;
      return;
    }
    ++kept;
    reading_.lines.push_back(std::move(read));
  }

  void AddFrequency(const PlanLine& line) {
    BandTable& table = reading_.table;
    if (table.EntryCount == kEntries) {
      reading_.extra_frequency_line = line_number_;
      RaiseRangeError();
    }
    const auto i = static_cast<std::size_t>(table.EntryCount);
    LineRead read = Describe(line, LineKind::kFrequency);
    Convert(read);
    read.entry = i;
    read.adds = reading_.add_offset;
    read.sign_line = sign_line_;
    const Extended offset = Extended::FromDouble(table.IfOffset);
    const Extended vfo = Extended::FromDouble(read.value) + (read.adds ? offset : -offset);
    table.VfoFreq[i] = vfo.ToDouble();
    table.InputFreq[i] = read.value;
    ++table.EntryCount;
    reading_.lines.push_back(std::move(read));
  }

  LineReader lines_;
  Reading& reading_;
  std::int64_t line_number_ = 0;
  bool in_file_ = true;  // false for a line read after the end of the input
  bool lone_cr_ = false;  // the line just read, when a header line: see LineRead::lone_cr
  std::int64_t sign_line_ = 0;  // the last "+" or "-" line read
  std::array<int, kSorts> kept_{};
};

}  // namespace

void ReadBandPlan(ByteSource& plan, Reading& reading) { PlanReader(plan, reading).Read(); }
