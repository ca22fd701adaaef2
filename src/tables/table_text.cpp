/*
 * Computes the tuning words of all three points from a band table, then formats one point per call
 * as assembler text. TableText takes its bytes from words and its frequency comments from table,
 * and doesn't check that they belong together.
 */
#include "tables/table_text.h"

#include "tables/fixed_text.h"
#include "tuning/hex8.h"
#include "tuning/tuning_word.h"

const std::array<const char*, 3> kTableFileNames = {"min.inc", "mid.inc", "max.inc"};

namespace {

constexpr char kHeading[] = ";                                    input    VFO";
// The final 0 leads the operand: byte FF becomes 0FFh, which the assembler reads as a number, not
// a name.
constexpr char kRetlw[] = "            retlw    0";
constexpr char kLineEnd[] = "\r\n";

}  // namespace

std::array<std::uint32_t, kEntries> TableWords(const BandTable& table) {
  std::array<std::uint32_t, kEntries> words{};
  for (int point = 1; point <= kPoints; ++point) {
    for (int band = 1; band <= kBands; ++band) {
      const std::size_t i = EntryIndex(band, point);
      words[i] = TuningWord(table.VfoFreq[i], table.RefClock, point == 1);
    }
  }
  return words;
}

std::string TableText(const BandTable& table, const std::array<std::uint32_t, kEntries>& words,
                      int point) {
  std::string text = std::string(kHeading) + kLineEnd;
  for (int band = 1; band <= kBands; ++band) {
    const std::size_t i = EntryIndex(band, point);
    const std::string hex = Hex8(words[i]);
    for (std::size_t byte = 4; byte-- > 0;) {  // least significant byte first
      // Hex8's fixed 8 digits put byte 3 at offset 6, so 12345678 gives 078h, 056h, 034h, 012h.
      text += kRetlw + hex.substr(2 * byte, 2) + "h";
      if (byte == 3) {
        text += "     ;" + FixedText(table.InputFreq[i]) + " " + FixedText(table.VfoFreq[i]);
      }
      text += kLineEnd;
    }
    text += kLineEnd;
  }
  return text;
}
