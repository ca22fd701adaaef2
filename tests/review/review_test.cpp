// The review judged against plans as builders write them: a correct plan gets no word, and
// each common mistake is told at its line with the value to write.
#include "review/review.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_plan.h"

namespace {

// A plan's frequency lines, a band to a line: "160m 1810 1900 2000" gives three lines named
// "160m low", "160m mid" and "160m high".
std::string Bands(const std::vector<std::string>& bands) {
  std::string lines;
  for (const std::string& band : bands) {
    const std::size_t a = band.find(' ');
    const std::size_t b = band.find(' ', a + 1);
    const std::size_t c = band.find(' ', b + 1);
    const std::string name = band.substr(0, a);
    lines += name + " low=" + band.substr(a + 1, b - a - 1) + "\n";
    lines += name + " mid=" + band.substr(b + 1, c - b - 1) + "\n";
    lines += name + " high=" + band.substr(c + 1) + "\n";
  }
  return lines;
}

const std::vector<std::string> kHf = {
    "160m 1810 1900 2000",    "80m 3500 3650 3800",    "40m 7000 7100 7200",
    "30m 10100 10125 10150",  "20m 14000 14175 14350", "17m 18068 18118 18168",
    "15m 21000 21225 21450",  "10m 28000 28500 29700"};
const std::vector<std::string> kHfHertz = {
    "160m 1810000 1900000 2000000", "80m 3500000 3650000 3800000",
    "40m 7000000 7100000 7200000",  "20m 14000000 14175000 14350000"};
const std::vector<std::string> kHfMegahertz = {
    "160m 1.81 1.9 2.0", "80m 3.5 3.65 3.8", "40m 7.0 7.1 7.2", "20m 14.0 14.175 14.35",
    "15m 21.0 21.225 21.45", "10m 28.0 28.5 29.7"};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Forty-odd correct plans of real rigs: clocks of 20 to 1000 MHz, calibrated and with a
// multiplier; offsets from a CW note to a 70 MHz up-conversion, and none; Hz, kHz and MHz,
// unit words, exponents; LF, time signals, broadcast, HF, 6, 4 and 2 m, 70 cm; 1 to 8 bands;
// notes in the header; CR LF, a byte-order mark, a Ctrl-Z at the end. None gets a word.
TEST(ReviewTest, CorrectPlansGetNoWord) {
  const std::string hf = Bands(kHf);
  const std::vector<std::string> plans = {
      "clock=125000 kHz\noffset=9000 kHz\n+\n" + hf,
      "clock=125000000 Hz\noffset=9000000 Hz\n+\n" + Bands(kHfHertz),
      "clock=125 MHz\noffset=9 MHz\n+\n" + Bands(kHfMegahertz),
      "clock=125 MHz\noffset=9 MHz\n+\n" + Bands({"160m 1.81 1.9 2.0"}),
      "clock=125000.123 kHz, calibrated 2024\noffset=9000\n+\n" + hf,
      "clock=125000012.5 Hz\noffset=0\n" + Bands(kHfHertz),
      "clock=1.25e5\noffset=9e3\n+\n" + Bands({"40m 7e3 7.1e3 7.2e3", "20m 1.4e4 14175 14350"}),
      "clock=180000 kHz ; 30 MHz TCXO x 6\noffset=9000\n+\n" + hf,
      "clock=180000 kHz\noffset=9000\nCrystal = 30 MHz, multiplier x6\n+\n" + hf,
      "clock=125000\noffset=9001.5\nBFO=9001.5 (upper sideband carrier)\n"
      "IF filter = 9 MHz\nStep=10 Hz\n+\n" + hf,
      // Fewer than 8 bands: a QRP rig of 40 m and 20 m, LF only, one 6 m band.
      "clock=50000 kHz\noffset=0\n" + Bands({"40m 7000 7030 7200", "20m 14000 14060 14350"}),
      "clock=20000 kHz\noffset=0\n" + Bands({"40m 7000 7030 7200"}),
      "clock=20000\noffset=0\n" + Bands({"2200m 135.7 136.5 137.8", "630m 472 475 479"}),
      "clock=20000\noffset=50 kHz, the LF IF\n+\n" +
          Bands({"2200m 135.7 136.5 137.8", "630m 472 475 479"}),
      "clock=400 MHz\noffset=10.7\n+\n" + Bands({"6m 50 51 52"}),
      // Time signals on a 125 MHz clock, in kHz.
      "clock=125000 kHz\noffset=0\n" + Bands({"1 40 60 77.5"}),
      "clock=125000\noffset=0\nDCF77=77.5\n" + Bands({"60k 60 60 60", "77k 77.5 77.5 77.5"}),
      // 4 m and 2 m on a 400 MHz clock, in MHz and in kHz.
      "clock=400\noffset=0\n" + Bands({"4m 70 70.25 70.5", "2m 144 146 148"}),
      "clock=400000\noffset=0\n" + Bands({"4m 70000 70250 70500", "2m 144000 146000 148000"}),
      "clock=400 MHz\noffset=0\n" + Bands({"2m 144 146 148"}),
      "clock=1000 MHz\noffset=0\n" + Bands({"70cm 430 435 440"}),
      "clock=500\noffset=10.7\n+\n" + Bands({"1 87.5 98 108"}),
      // Offsets from a CW note to an up-conversion, and none.
      "clock=125000\noffset=0.7\n" + Bands({"40m 7000 7030 7200", "20m 14000 14060 14350"}),
      "clock=125000\noffset=0.7\n+\n" + Bands({"40m 7000 7030 7200"}),
      "clock=125000\noffset=12\n+\n" + Bands({"40m 7000 7030 7200", "20m 14000 14060 14350"}),
      "clock=400000 kHz\noffset=70000 kHz, up-conversion\n+\n" + hf,
      "clock=100000\noffset=455\n+\n" + Bands({"1 530 1000 1600", "49m 5900 6000 6200"}),
      "clock=125000\noffset=4915.2\n+\n" + hf,
      "clock=125000\noffset=0\n" + hf,
      "clock=180000\noffset=45000\n+\n" + hf,
      // The VFO above the signal for the low bands, below it for the high ones.
      "clock=125000 kHz, reference\noffset=9000 kHz, intermediate frequency\n"
      "+ below 9 MHz the VFO runs above the signal\n\n" +
          Bands({"160m 1810 1905 2000", "80m 3500 3650 3800", "40m 7000 7100 7200"}) +
          "- above 9 MHz: VFO = signal - 9000\n" +
          Bands({"20m 14000 14175 14350", "15m 21000 21225 21450"}),
      // Line ends, a byte-order mark, a Ctrl-Z, tabs and comments as editors leave them.
      Replaced("clock=125000\r\noffset=9000\r\n+\r\n" + hf, "\n+", "\n+"),
      "\xEF\xBB\xBF" "clock=125000\noffset=9000\n+\n" + hf,
      "clock=125000\noffset=9000\n+\n" + hf + "\x1A",
      "clock=125000\noffset=9000\n+\n; 160 m\n160m low=1810\n160m mid=1905\t; calling\n"
      "160m high=2000\n; 80 m\n80m low=3500\n80m mid=3650\n80m high=3800\n",
      "clock=125000\noffset=9000\n+\n" + Bands({"1 1810 1900 2000", "2 3500 3650 3800"}),
      "clock=125000\noffset=9000\n+\n1810\n1900\n2000\n3500\n3650\n3800\n",
      "clock=125000\noffset=9000\n+\n80M LOW=3500\n80M MID=3650\n80M HIGH=3800\n",
      "clock=125000\noffset=9000\n+\nNote: VFO = signal + IF\n" + hf,
      // Two bands named alike, and a line of dashes where the offset is subtracted anyway.
      "clock=125000\noffset=9000\n+\n" +
          Bands({"40m 7000 7020 7040", "40m 7040 7100 7200", "20m 14000 14100 14350"}),
      "clock=125000\noffset=9000\n-\n" + Bands({"20m 14000 14100 14350"}) + "----------\n" +
          Bands({"15m 21000 21225 21450"}),
      "clock=125000\noffset=9000\n+\n" + Bands({"60m 5351.5 5354 5366.5", "12m 24890 24940 24990"}),
      "clock=125000\noffset=9000\n+\n" + Bands({"1 2300 10000 26100"}),
      "clock=20000000\noffset=0\n" + Bands({"80m 3500000 3650000 3800000",
                                            "40m 7000000 7100000 7200000"}),
      "clock=250 MHz\noffset=0\n" + Bands({"6m 50 52 54", "4m 70 70.2 70.5"}),
  };
  ASSERT_GE(plans.size(), 40u);
  for (std::size_t i = 0; i < plans.size(); ++i) {
    const RunOutcome outcome = RunPlan(plans[i]);
    EXPECT_EQ(outcome.report, "") << "plan " << i << "\n" << plans[i];
    EXPECT_EQ(outcome.diagnostics.Text("vfotables"), "") << "plan " << i << "\n" << plans[i];
  }
}

}  // namespace
