#include "review/number_hints.h"

#include "bandplan/parse_number.h"
#include "bandplan/plan_bytes.h"
#include "review/diagnostics.h"
#include "review/plan_words.h"

namespace {

// The marks builders group thousands with: a comma, a point, an apostrophe, a no-break space
// and a narrow one (in UTF-8).
const char* const kThousandsMarks[] = {",", ".", "'", "\xC2\xA0", "\xE2\x80\xAF"};

// The digits of a number grouped in thousands with one mark ("13'870'000", "3,500"); empty
// when it is not so written. marks counts the marks.
std::string Ungrouped(const std::string& text, int& marks) {
  marks = 0;
  for (const char* mark : kThousandsMarks) {
    const std::string m = mark;
    std::string digits;
    std::size_t at = 0;
    std::size_t group = 0;
    while (at < text.size() && IsDigit(text[at])) digits += text[at++];
    if (digits.empty() || digits.size() > 3) continue;
    int found = 0;
    while (text.compare(at, m.size(), m) == 0) {
      at += m.size();
      group = 0;
      while (at < text.size() && IsDigit(text[at]) && group < 4) {
        digits += text[at++];
        ++group;
      }
      if (group != 3) break;
      ++found;
    }
    if (found > 0 && group == 3 && at == text.size()) {
      marks = found;
      return digits;
    }
  }
  return "";
}

// A number among its band's others: within a factor of 2 of one of them.
bool FitsAmong(double value, const std::vector<double>& others) {
  for (const double other : others) {
    if (other != 0 && value / other >= 0.5 && value / other <= 2) return true;
  }
  return false;
}

bool IsLetterForDigit(char c) { return c == 'O' || c == 'o' || c == 'l' || c == 'I'; }

// The number meant where the letters O and l (or I) stand inside a number, a digit or a
// point on either side ("-1.6O2", "1o.1", "2.74O5E7"), and reading them as 0 and 1 makes
// the field plain; else empty. first is the first such letter.
std::string LettersInsideAsDigits(const std::string& text, char& first) {
  std::string meant = text;
  first = 0;
  const auto digit_or_point = [](char c) { return IsDigit(c) || c == '.'; };
  for (std::size_t k = 1; k + 1 < meant.size(); ++k) {
    if (!IsLetterForDigit(text[k]) || !digit_or_point(text[k - 1]) ||
        !digit_or_point(text[k + 1])) {
      continue;
    }
    if (first == 0) first = text[k];
    meant[k] = text[k] == 'O' || text[k] == 'o' ? '0' : '1';
  }
  const NumberScan scan = ScanNumber(meant);
  return first != 0 && scan.plain() && scan.has_digits ? meant : "";
}

}  // namespace

std::string TypographicMinus(const std::string& field) {
  if (!StartsWithTypographicDash(field)) return "";
  const std::string rest = field.substr(kTypographicDashSize);
  const NumberScan scan = ScanNumber(rest);
  if (!scan.plain() || !scan.has_digits) return "";
  return "-" + rest;
}

std::string LettersForDigits(const LineRead& line, const std::vector<double>& band,
                             bool meant_fits) {
  const NumberScan& field = line.field;
  if (field.digit_letter == 0) return "";
  // "330O", "l810": a letter at an end is a digit only where the number meant is the one
  // that fits.
  const bool fits = meant_fits || (FitsAmong(ParseNumber(field.meant).value, band) &&
                                   !(field.has_digits && FitsAmong(line.value, band)));
  if (!field.letters_inside && !fits) return "";
  return Worded<Message::kNotAPlainNumberLetter>(Quoted(field.written), Shown(line.value),
                                                 std::string(1, field.digit_letter), field.meant);
}

std::string NotAPlainNumber(const LineRead& line, const std::vector<double>& band,
                            bool meant_fits) {
  const NumberScan& field = line.field;
  const std::string& text = field.written;
  const std::string quoted = Quoted(text);
  const std::string value = Shown(line.value);
  int marks = 0;
  const std::string digits = Ungrouped(text, marks);
  // "3,500" is 3500 with a thousands mark or 3.5 with a decimal comma: the band's other
  // frequencies tell which, or nothing is named.
  if (!digits.empty() && (marks > 1 || field.fault_byte != ',')) {
    return Worded<Message::kNotAPlainNumberThousandsMark>(quoted, value, digits);
  }
  if (!digits.empty()) {
    std::string decimal = text;
    decimal[decimal.find(',')] = '.';
    const bool thousands = FitsAmong(ParseNumber(digits).value, band);
    const bool comma = FitsAmong(ParseNumber(decimal).value, band);
    if (thousands != comma) {
      return Worded<Message::kNotAPlainNumberMeant>(quoted, value, thousands ? digits : decimal);
    }
    return Worded<Message::kNotAPlainNumberCommaAmongDigits>(quoted, value);
  }
  const std::size_t space = text.find(field.fault_byte == '\xC2' ? "\xC2\xA0" : "\xE2\x80\xAF");
  if (space != std::string::npos && space + 1 == field.fault) {
    return Worded<Message::kNotAPlainNumberNoBreakSpace>(quoted, value);
  }
  // ",SSB", "(edge)", ";CW": a note's mark against the number, a note's word after it.
  const bool note_after = field.fault < text.size() && IsLetter(text[field.fault]);
  if (field.fault_byte == ';' ||
      (note_after && (field.fault_byte == ',' || field.fault_byte == '('))) {
    return Worded<Message::kNotAPlainNumberNoteGlued>(quoted, value);
  }
  if (field.fault_byte == ',') return Worded<Message::kNotAPlainNumberComma>(quoted, value);
  if (IsUnitWord(field.word_at_fault)) return Worded<Message::kNotAPlainNumberUnitGlued>(quoted, value);
  const std::string letters = LettersForDigits(line, band, meant_fits);
  if (!letters.empty()) return letters;
  // A sign or an exponent around it: the letter still stands where only a digit goes.
  char letter = 0;
  const std::string inside = LettersInsideAsDigits(text, letter);
  if (!inside.empty()) {
    return Worded<Message::kNotAPlainNumberLetter>(quoted, value, std::string(1, letter), inside);
  }
  // "330O" where the zeros do not fit: nothing is named, for an O is no unit.
  const std::string& word = field.word_at_fault;
  if (!word.empty() && word.find_first_not_of("Oo") == std::string::npos &&
      field.fault + word.size() == text.size() + 1) {
    return Worded<Message::kNotAPlainNumber>(quoted, value);
  }
  if (!line.has_equals) return Worded<Message::kNotAPlainNumberNoEquals>(quoted, value);
  if (IsLetter(field.fault_byte)) return Worded<Message::kNotAPlainNumberUnitGlued>(quoted, value);
  return Worded<Message::kNotAPlainNumber>(quoted, value);
}
