#include "tables/write_table_file.h"

#include "platform/replace_file.h"
#include "tables/fixed_text.h"
#include "tuning/hex8.h"
#include "tuning/tuning_word.h"

namespace {

constexpr char kHeading[] = ";                                    input    VFO";
constexpr char kRetlw[] = "            retlw    0";
constexpr char kLineEnd[] = "\r\n";

}  // namespace

std::string TableText(const BandTable& table, int point) {
  std::string text = std::string(kHeading) + kLineEnd;
  for (int band = 1; band <= kBands; ++band) {
    const int k = kPoints * (band - 1) + point;
    const std::string hex = Hex8(TuningWord(table.VfoFreq[k], table.RefClock, point == 1));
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

void WriteTableFile(const std::string& file_name, const BandTable& table, int point) {
  ReplaceFile(file_name, TableText(table, point));
}
