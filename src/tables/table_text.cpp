#include "tables/table_text.h"

#include "tables/fixed_text.h"
#include "tuning/hex8.h"
#include "tuning/tuning_word.h"

namespace {

constexpr char kHeading[] = ";                                    input    VFO";
constexpr char kRetlw[] = "            retlw    0";
constexpr char kLineEnd[] = "\r\n";

int EntryOf(int band, int point) { return kPoints * (band - 1) + point; }

}  // namespace

std::uint32_t TableWord(const BandTable& table, int band, int point) {
  return TuningWord(table.VfoFreq[EntryOf(band, point)], table.RefClock, point == 1);
}

std::string TableText(const BandTable& table, int point) {
  std::string text = std::string(kHeading) + kLineEnd;
  for (int band = 1; band <= kBands; ++band) {
    const int k = EntryOf(band, point);
    const std::string hex = Hex8(TableWord(table, band, point));
    for (std::size_t byte = 4; byte-- > 0;) {  // least significant byte first
      text += kRetlw + hex.substr(2 * byte, 2) + "h";
      if (byte == 3) {
        text += "     ;" + FixedText(table.InputFreq[k]) + " " + FixedText(table.VfoFreq[k]);
      }
      text += kLineEnd;
    }
    text += kLineEnd;
  }
  return text;
}
