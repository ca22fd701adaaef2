// The review judged against plans as builders write them: a correct plan gets no word, and
// each common mistake is told at its line with the value to write.
#include "review/review.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "message_rows.h"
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

// The lines without their names: "160m low=1810" as "1810".
std::string Unnamed(const std::string& lines) {
  std::string numbers;
  for (std::size_t at = 0; at < lines.size();) {
    const std::size_t end = lines.find('\n', at);
    numbers += lines.substr(lines.find('=', at) + 1, end - lines.find('=', at));
    at = end + 1;
  }
  return numbers;
}

std::string Repeated(const std::string& line, int times) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += line;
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

std::string WithCrLfLineEnds(const std::string& plan) {
  std::string text;
  for (const char c : plan) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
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
      WithCrLfLineEnds("clock=125000\noffset=9000\n+\n" + hf),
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
      // VFO = IF - signal, written negative after "+": the band runs down in its numbers.
      "clock=125000 kHz\noffset=9000 kHz\n+\n80m low=-3500\n80m mid=-3650\n80m high=-3800\n",
      // Names that never repeat group nothing.
      "clock=125000 kHz\noffset=0\n1m=1810\n2m=1905\n3m=2000\n",
      // Entries named by their numbers, and a note with a colon on a line without "=".
      "clock=125000 kHz\noffset=0\n1=1810\n2=1905\n3=2000\n1.1=3500\n1.2=3650\n1.3=3800\n",
      "clock=125000 kHz\noffset=0\n1810\n1905 CW: 25 kHz steps\n2000\n",
      // Air band in MHz with a 300 MHz clock: the clock tells the unit, no list of bands.
      "clock=300 MHz\noffset=1.4 MHz\n+\n1 low=118\n1 mid=127.5\n1 high=137\n",
      // Notes with a number after "=", three in a row where a band could stand: no note's
      // name has an entry's number behind its word.
      "clock=125000\noffset=9000\n+\n1=1810\n2=1905\n3=2000\nBFO=9001.5\nStep=10 Hz\n"
      "Step=10 Hz\n4=3500\n5=3650\n6=3800\n",
      // One band named alike and the others by their entries' numbers: one repeating name
      // does not make the others bands' names.
      "clock=125000\noffset=9000\n+\n1 Ch1=1810\n1 Ch1=1905\n1 Ch1=2000\n4=3500\n5m=3650\n"
      "6m=3800\n",
      // Notes between whole bands that name a band, or are indented and start with a digit
      // or a sign: read as lines, they would shift every band after them.
      "clock=125000 kHz\noffset=0 kHz\n40m low=7000\n40m mid=7100\n40m high=7200\n"
      "note: 20m low=14000 is the CW end\n20m low=14000\n20m mid=14175\n20m high=14350\n",
      "clock=125000 kHz\noffset=9000 kHz\nBands: 40m=7000-7200, 20m=14000-14350\n+\n" + hf +
          "TODO 6m=50000 when the clock allows\n",
      "clock=125000 kHz\noffset=9000 kHz\n 100 W output\n\t12 V supply\n+\n" + hf +
          " .5 ppm drift measured\n",
      "clock=125000 kHz\noffset=9000 kHz\n20m low=14000\n20m mid=14175\n20m high=14350\n"
      " - the next band also subtracts\n17m low=18068\n17m mid=18118\n17m high=18168\n"
      "   -- end of HF --\n",
  };
  ASSERT_GE(plans.size(), 40u);
  for (std::size_t i = 0; i < plans.size(); ++i) {
    const RunOutcome outcome = RunPlan(plans[i]);
    EXPECT_EQ(outcome.report, "") << "plan " << i << "\n" << plans[i];
    EXPECT_EQ(outcome.diagnostics.Text("vfotables"), "") << "plan " << i << "\n" << plans[i];
  }
}

// A plan of eight bands in kHz, as meant, for the mistakes below to be made in.
const std::string kMeant = "clock=125000\noffset=9000\n+\n" + Bands(kHf);

std::string WithCrLineEnds(std::string plan) {
  std::replace(plan.begin(), plan.end(), '\n', '\r');
  return plan;
}

// Twenty lines that each get a warning, and more.
std::string Completed20Indented() {
  // a band short, so each could be the line it lacks
  std::string plan = Replaced(kMeant, "10m high=29700\n", "");
  for (int i = 0; i < 24; ++i) plan += " 7000\n";
  return plan;
}

std::string TextOf(const std::string& plan) { return RunPlan(plan).diagnostics.Text("vfotables"); }

// The commonest slips, each told at its line with its likely cause and the value to write,
// and marked error: where the run fails.
TEST(ReviewTest, EachCommonMistakeIsToldAtItsLine) {
  const struct {
    const char* why;
    std::string plan;
    std::string told;  // a line of the diagnostics, from its start
  } cases[] = {
      {"a band's line left out",
       Replaced(kMeant, "80m mid=3650\n", ""),
       "bands.txt:9: warning: 80m has 2 frequency lines (lines 7-8), and a band has 3: is a line "
       "of 80m left out? This line (40m) is read as band 2's upper frequency, and every band "
       "after it is read shifted"},
      {"a band's line commented",
       Replaced(kMeant, "80m mid=3650\n", "; 80m mid=3650\n"),
       "bands.txt:10: warning: 80m has 2 frequency lines (lines 7, 9), and a band has 3"},
      {"a band's line doubled",
       Replaced(kMeant, "80m mid=3650\n", "80m mid=3650\n80m mid=3650\n"),
       "bands.txt:11: warning: 80m has 4 frequency lines (lines 7-10), and a band has 3: is one "
       "line too many? This line (40m) is read as band 3's middle frequency, and every band "
       "after it is read shifted"},
      {"clock and offset lines swapped",
       "offset=9000\nclock=100000\n+\n" + Bands(kHf),
       "bands.txt:1: error: 24 VFO frequencies (lines 4-27) are not below the clock 9000, the "
       "first 1810 + 100000 = 101810: are lines 1 and 2 swapped? line 1 is always the clock, "
       "line 2 the offset, so here the clock is 9000 and the offset 100000"},
      {"a digit left out of the clock",
       Replaced(kMeant, "clock=125000", "clock=12500"),
       "bands.txt:1: error: 24 VFO frequencies (lines 4-27) are above half the clock (12500 / 2 "
       "= 6250), the first 1810 + 9000 = 10810: the clock is too low for them all; check its "
       "digits on line 1 (is one left out?)"},
      {"a note that starts with a digit",
       Replaced(kMeant, "+\n", "30 MHz TCXO x 6 = 180 MHz\n+\n"),
       "bands.txt:3: warning: this line starts with a digit, so it is read as a frequency line, "
       "band 1's lower frequency (180), and every frequency line after it one entry later; if "
       "it is a note, start it with \";\""},
      {"a note that starts with a digit makes a 25th frequency line",
       Replaced(kMeant, "+\n", "30 MHz TCXO x 6 = 180 MHz\n+\n"),
       "bands.txt:28: error: a 25th frequency line: a plan holds 24, 8 bands of 3 (line 3, a "
       "note read as a frequency line, is the first)"},
      {"a line of dashes between bands",
       Replaced(kMeant, "80m low", "------------\n80m low"),
       "bands.txt:7: warning: a line of dashes is a \"-\" line: the frequencies after it "
       "subtract the offset, where those before it added it; to draw a line between bands, "
       "start it with \";\""},
      {"a line of dashes makes VFO frequencies below 0",
       Replaced(kMeant, "80m low", "------------\n80m low"),
       "bands.txt:8: error: 6 VFO frequencies (lines 8-13) are below 0, the first 3500 - 9000 = "
       "-5500: with the offset added they would all be in range: the line of dashes on line 7 "
       "is a \"-\" line; to draw a line between bands, start it with \";\""},
      {"one frequency in MHz among kHz, its band out of order",
       Replaced(kMeant, "20m mid=14175", "20m mid=14.175"),
       "bands.txt:17: warning: the frequency 14.175 is in another unit than the others: they "
       "are in kHz (1810 on line 4), and 14.175 kHz is where no receiver tunes; write 14175"},
      {"one frequency in Hz among MHz, where receivers tune as kHz, its band out of order",
       "clock=400000000\noffset=0\n" + Bands({"2m 144000000 146000 148000000"}),
       "bands.txt:4: warning: the frequency 146000 is in another unit than its band's others "
       "(144000000 on line 3), and puts the band out of order; write 146000000"},
      {"VFO frequencies above half the clock in two bands, none at or above it",
       "clock=7000 kHz\noffset=0\n" + Bands({"60m 4750 4900 5060", "75m 3900 3950 4000"}),
       "bands.txt:1: warning: 6 VFO frequencies (lines 3-8) are above half the clock (7000 / 2 "
       "= 3500), the first 4750 - 0 = 4750: the clock is too low for them all"},
      {"one band of three above half the clock among others is told at its lines",
       "clock=12000\noffset=0\n" + Bands({"160m 1810 1900 2000", "80m 3500 3650 3800",
                                          "60m 5900 6050 6200"}),
       "bands.txt:10: warning: 2 VFO frequencies (lines 10-11) are above half the clock"},
      {"lines that end in CR alone",
       WithCrLineEnds(kMeant),
       "bands.txt:1: warning: the lines end in CR alone"},
      {"a note above the clock line",
       "; my 40 m rig\n" + kMeant,
       "bands.txt:1: error: line 1 is always the clock, but it holds no number, so the clock is "
       "0 and line 2 ('clock=125000') is read as the offset: move the note on line 1 below "
       "line 2, or start the plan with its clock line"},
      {"the letter O in a number",
       Replaced(kMeant, "7100", "71O0"),
       "bands.txt:11: warning: '71O0' is not a plain number; read as 71 (the letter O in the "
       "number: write 7100)"},
      {"the letter l in a number",
       Replaced(kMeant, "7100", "7l00"),
       "bands.txt:11: warning: '7l00' is not a plain number; read as 7 (the letter l in the "
       "number: write 7100)"},
      {"a band's lines that start with a letter",
       "clock=125000 kHz\noffset=9000 kHz\n+\nBand 1 low=1810\nBand 1 mid=1905\n"
       "Band 1 high=2000\n80m low=3500\n80m mid=3650\n80m high=3800\n",
       "bands.txt:4: warning: lines 4-6 start with a letter, so they are comments, though they "
       "read as a band's frequency lines: the frequency lines after them are read one band early "
       "(a frequency line starts with a digit: start each with its band's number, as in 1 Band 1 "
       "low=1810)"},
      {"a band's lines that start with a letter, named apart as their entries",
       "clock=125000\noffset=9000\n+\n1=1810\n2=1905\n3=2000\nlow 4)=3500\nlow 5=3650\n"
       "low 6=3800\n7=7000\n8=7100\n9=7200\n",
       "bands.txt:7: warning: lines 7-9 start with a letter, so they are comments, though they "
       "read as a band's frequency lines: the frequency lines after them are read one band early "
       "(a frequency line starts with a digit: start each with its band's number, as in 2 low "
       "4)=3500)"},
      {"a band's lines that start with a letter, below a note with a number",
       "clock=125000\noffset=9000\nStep=10 Hz\n+\nb1.1=1810\nb1.2=1905\nb1.3=2000\n"
       "2.1=3500\n2.2=3650\n2.3=3800\n",
       "bands.txt:5: warning: lines 5-7 start with a letter"},
      {"a decimal comma and another unit on the clock line",
       "clock=12,5 MHz\noffset=0\n160m low=1810\n160m mid=1905\n160m high=2000\n",
       "bands.txt:1: warning: '12,5' is not a plain number; read as 12 (with a point for the "
       "comma, a clock in another unit than the frequencies: write 12500)"},
      {"a second clock line", Replaced(kMeant, "+\n", "clock=124999.8 (measured)\n+\n"),
       "bands.txt:3: warning: a second clock line: line 1 is always the clock, so the clock is "
       "125000 and this line is a comment"},
      {"a second offset line", Replaced(Replaced(kMeant, "offset=9000", "offset=0"), "+\n",
                                        "+\noffset=9000\n"),
       "bands.txt:4: warning: a second offset line: line 2 is always the offset, so the offset "
       "is 0 and this line is a comment"},
      {"a thousands mark", Replaced(kMeant, "3650", "3,650"),
       "bands.txt:8: warning: '3,650' is not a plain number; read as 3 (write 3650)"},
      {"a line left out of a band named by its number",
       "clock=125000\noffset=9000\n+\n1 lo=1810\n1 mid=1900\n1 hi=2000\n2 lo=3500\n2 hi=3800\n"
       "3 lo=7000\n3 mid=7100\n3 hi=7200\n",
       "bands.txt:9: warning: 2 has 2 frequency lines (lines 7-8), and a band has 3: is a line of 2 "
       "left out? This line (3) is read as band 2's upper frequency, and every band after it is "
       "read shifted"},
      {"a band's name after its number", Replaced(kMeant, "160m low=1810", "1810=160m low"),
       "bands.txt:4: warning: the number 1810 stands before \"=\", where the band's name goes, "
       "so the frequency is read from the name after it, '160m' (write the name before \"=\" "
       "and the frequency after it)"},
      {"a frequency before the entry's number, where the plan numbers its entries",
       "clock=125000\noffset=9000\n+\n1=1810\n1905=2\n3=2000\n4=3500\n5=3650\n6=3800\n",
       "bands.txt:5: warning: the number 1905 stands before \"=\", where the band's name goes, "
       "so the frequency is read from the name after it, '2' (write the name before \"=\" and "
       "the frequency after it)"},
      {"a frequency before the entry's number, its band's other names a word apart",
       "clock=125000\noffset=9000\n+\n1 lo=1810\n1900=1 mid\n1 hi=2000\n",
       "bands.txt:5: warning: the number 1900 stands before \"=\""},
      {"a colon for the \"=\" after the entry's number, where the plan numbers its entries",
       "clock=125000\noffset=9000\n+\n1=1810\n2: 1905\n3=2000\n",
       "bands.txt:5: warning: a \":\" where \"=\" goes, so the frequency is read from the "
       "line's start, '2:' (write \"=\" for the \":\")"},
      {"a band short where each frequency has its unit word: no line reads as a note",
       "clock=125000\noffset=0\n1810 kHz\n1905 kHz\n2000 kHz\n3500 kHz\n3650 kHz\n",
       "bands.txt:7: warning: band 2 has only 2 frequency lines (lines 6-7)"},
      {"a colon for the \"=\"", Replaced(kMeant, "160m high=2000", "160m high: 2000"),
       "bands.txt:6: warning: a \":\" where \"=\" goes, so the frequency is read from the "
       "line's start, '160m' (write \"=\" for the \":\")"},
      {"a note of prose that starts with a digit",
       "clock=125000\noffset=9000\n+\n73 de the builder\n" + Bands({"160m 1810 1900 2000"}),
       "bands.txt:4: warning: this line starts with a digit, so it is read as a frequency line, "
       "band 1's lower frequency (73), and every frequency line after it one entry later; if it "
       "is a note, start it with \";\""},
      {"zeros typed as the letter O at the end", Replaced(kMeant, "3650", "365O"),
       "bands.txt:8: warning: '365O' is not a plain number; read as 365 (the letter O in the "
       "number: write 3650)"},
      {"a note of prose among lines with a unit word",
       "clock=75000\noffset=0\n148.5 kHz\n216 kHz\n283.5 kHz\n1st band is 160 m\n",
       "bands.txt:6: warning: this line starts with a digit, so it is read as a frequency line, "
       "band 2's lower frequency (1), and every frequency line after it one entry later"},
      {"a plan saved as a word processor's document",
       "{\\rtf1\\ansi\\f0 clock=125000\\par\noffset=9000\\par\n+\\par\n160m low=1810\\par\n}\n",
       "bands.txt:1: warning: the file is an RTF document, not a plain-text plan, and its markup "
       "is read as part of the plan (write the plan in a plain-text editor)"},
      {"a plan quoted in a message", "> clock=125000\n> offset=9000\n> 160m low=1810\n",
       "bands.txt:1: warning: the file is a quoted message, every line starting with \">\", not "
       "a plain-text plan"},
      {"a plan quoted without a blank after the \">\"",
       ">clock=125000\n>offset=9000\n>160m low=1810\n",
       "bands.txt:1: warning: the file is a quoted message, every line starting with \">\", not "
       "a plain-text plan"},
      {"a plan saved as a web page",
       "<html><body><pre>" + Replaced(kMeant, "10m high=29700\n", "10m high=29700\n</pre>\n"),
       "bands.txt:1: warning: the file is an HTML page, not a plain-text plan"},
      {"a band left short at the end",
       Replaced(kMeant, "10m high=29700\n", ""),
       "bands.txt:26: warning: 10m has 2 frequency lines (lines 25-26), and a band has 3: is a "
       "line of 10m left out? Band 8's upper frequency is written as 0"},
  };
  for (const auto& c : cases) {
    const std::string text = TextOf(c.plan);
    EXPECT_NE(("\n" + text).find("\n" + c.told), std::string::npos) << c.why << "\n" << text;
    EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 10) << c.why << ": one screen";
  }
}

// Each fix a message names, applied to its plan, gives the words meant and no word more.
TEST(ReviewTest, AdviceFollowedGivesTheTablesMeant) {
  const RunOutcome meant = RunPlan(kMeant);
  ASSERT_EQ(meant.report, "");
  const struct {
    const char* why;
    std::string mistaken;
    std::string named;  // what the message says to write
    std::string fixed;  // the plan with it written
  } cases[] = {
      {"clock and offset swapped", "offset=9000\nclock=125000\n+\n" + Bands(kHf),
       "are lines 1 and 2 swapped?", kMeant},
      {"the clock in MHz", Replaced(kMeant, "clock=125000", "clock=125"), "write 125000", kMeant},
      {"the offset in Hz", Replaced(kMeant, "offset=9000", "offset=9000000"), "write 9000",
       kMeant},
      {"one frequency in MHz", Replaced(kMeant, "20m mid=14175", "20m mid=14.175"),
       "write 14175", kMeant},
      {"the letter O", Replaced(kMeant, "7100", "71O0"), "write 7100", kMeant},
      {"the letter O for the clock's zeros", Replaced(kMeant, "clock=125000", "clock=125OOO"),
       "write 125000", kMeant},
      {"the letter O for the offset's zeros", Replaced(kMeant, "offset=9000", "offset=9OOO"),
       "write 9000", kMeant},
      {"the letter l first", Replaced(kMeant, "=1810", "=l810"), "write 1810", kMeant},
      {"no \"+\" line", Replaced(kMeant, "+\n", ""), "a \"+\" line before them", kMeant},
      {"a line of dashes", Replaced(kMeant, "80m low", "-----\n80m low"),
       "start it with \";\"", Replaced(kMeant, "80m low", ";-----\n80m low")},
      {"a note read as a frequency", Replaced(kMeant, "+\n", "30 MHz TCXO x 6\n+\n"),
       "start it with \";\"", Replaced(kMeant, "+\n", "; 30 MHz TCXO x 6\n+\n")},
      {"a band's line left out", Replaced(kMeant, "80m mid=3650\n", ""),
       "is a line of 80m left out?", kMeant},
      {"a decimal comma and another unit on the clock line",
       Replaced(kMeant, "clock=125000", "clock=125,0 MHz"), "write 125000",
       Replaced(kMeant, "clock=125000", "clock=125000 MHz")},
      {"the clock written in MHz over kHz", Replaced(kMeant, "clock=125000", "clock=125 MHz"),
       "write 125000", Replaced(kMeant, "clock=125000", "clock=125000 MHz")},
      {"the offset written in Hz over kHz, though a CW note in kHz would fit",
       Replaced(kMeant, "offset=9000", "offset=9000000 Hz"), "write 9000",
       Replaced(kMeant, "offset=9000", "offset=9000 Hz")},
      {"a band's name after its number", Replaced(kMeant, "160m low=1810", "1810=160m low"),
       "write the name before \"=\" and the frequency after it", kMeant},
      {"a frequency before the entry's number",
       Replaced(kMeant, "160m low=1810\n160m mid=1900\n160m high=2000\n",
                "1 lo=1810\n1900=1 mid\n1 hi=2000\n"),
       "write the name before \"=\" and the frequency after it",
       Replaced(kMeant, "160m low=1810\n160m mid=1900\n160m high=2000\n",
                "1 lo=1810\n1 mid=1900\n1 hi=2000\n")},
      {"a colon for the \"=\"", Replaced(kMeant, "160m high=2000", "160m high: 2000"),
       "write \"=\" for the \":\"", Replaced(kMeant, "160m high=2000", "160m high= 2000")},
      {"a note of prose that starts with a digit",
       Replaced(kMeant, "+\n", "+\n2024-05-01 new crystal\n"),
       "start it with \";\"", Replaced(kMeant, "+\n", "+\n;2024-05-01 new crystal\n")},
      {"a band's lines that start with a letter",
       Replaced(kMeant, "160m low=1810\n160m mid=1900\n160m high=2000\n",
                "Band 1 low=1810\nBand 1 mid=1900\nBand 1 high=2000\n"),
       "start each with its band's number, as in 1 Band 1 low=1810",
       Replaced(kMeant, "160m low=1810\n160m mid=1900\n160m high=2000\n",
                "1 Band 1 low=1810\n1 Band 1 mid=1900\n1 Band 1 high=2000\n")},
      {"a band's lines that start with a letter, named apart as their entries",
       Replaced(kMeant, "160m low=1810\n160m mid=1900\n160m high=2000\n",
                "b1=1810\nb2.=1900\nb3)=2000\n"),
       "start each with its band's number, as in 1 b1=1810",
       Replaced(kMeant, "160m low=1810\n160m mid=1900\n160m high=2000\n",
                "1 b1=1810\n1 b2.=1900\n1 b3)=2000\n")},
  };
  for (const auto& c : cases) {
    EXPECT_NE(TextOf(c.mistaken).find(c.named), std::string::npos) << c.why;
    const RunOutcome fixed = RunPlan(c.fixed);
    EXPECT_EQ(fixed.diagnostics.Text("vfotables"), "") << c.why;
    EXPECT_EQ(fixed.words, meant.words) << c.why;
  }
}

// A band's name mistyped on one of its lines ("8Om" among "80m") is no band of its own: the
// lines stand where their places put them, so the plan is made as meant, on any line of any
// band; with a band's line left out after the slip, that band is still told.
TEST(ReviewTest, ANameMistypedAmongItsBandMatesIsNoBand) {
  const RunOutcome meant = RunPlan(kMeant);
  for (std::size_t band = 0; band < kHf.size(); ++band) {
    std::string name = kHf[band].substr(0, kHf[band].find(' '));
    // Not its first byte: a line that starts with a letter is a comment.
    const std::size_t zero = name.rfind('0');
    name[zero != std::string::npos ? zero : name.find('m')] = zero != std::string::npos ? 'O' : 'n';
    for (const char* point : {" low=", " mid=", " high="}) {
      const std::string line = kHf[band].substr(0, kHf[band].find(' ')) + point;
      const std::string plan = Replaced(kMeant, "\n" + line, "\n" + name + point);
      const RunOutcome outcome = RunPlan(plan);
      EXPECT_EQ(outcome.diagnostics.Text("vfotables"), "") << plan;
      EXPECT_EQ(outcome.words, meant.words) << plan;
    }
  }
  const std::string slipped = Replaced(kMeant, "80m mid", "8Om mid");
  const struct {
    std::string plan;
    std::string told;  // the diagnostics' start
  } left_out[] = {
      {Replaced(slipped, "20m mid=14175\n", ""),
       "bands.txt:18: warning: 20m has 2 frequency lines (lines 16-17), and a band has 3: is a "
       "line of 20m left out? This line (17m)"},
      {Replaced(slipped, "10m mid=28500\n", ""),
       "bands.txt:26: warning: 10m has 2 frequency lines (lines 25-26), and a band has 3: is a "
       "line of 10m left out? Band 8's"},
  };
  for (const auto& c : left_out) {
    const std::string text = TextOf(c.plan);
    EXPECT_EQ(text.substr(0, c.told.size()), c.told) << text;
  }
}

// A note that starts with a digit and holds an "=" ("2 m transverter later, step=10 Hz"), put
// between any two frequency lines of bands named by their lines: the names leave no place for
// it, so it is told as a note at its line, and commented it gives the plan meant.
TEST(ReviewTest, ANoteWithAnEqualsSignBetweenNamedBandsIsTold) {
  const RunOutcome meant = RunPlan(kMeant);
  const std::string note = "2 m transverter later, step=10 Hz";
  const std::string lines = Bands(kHf);
  int line = 4;
  for (std::size_t at = 0; at < lines.size(); at = lines.find('\n', at) + 1, ++line) {
    const std::string head = "clock=125000\noffset=9000\n+\n" + lines.substr(0, at);
    const std::string plan = head + note + "\n" + lines.substr(at);
    EXPECT_NE(TextOf(plan).find("bands.txt:" + std::to_string(line) +
                                ": warning: this line starts with a digit, so it is read as a "
                                "frequency line"),
              std::string::npos)
        << plan << TextOf(plan);
    const RunOutcome fixed = RunPlan(head + ";" + note + "\n" + lines.substr(at));
    EXPECT_EQ(fixed.diagnostics.Text("vfotables"), "") << plan;
    EXPECT_EQ(fixed.words, meant.words) << plan;
  }
  EXPECT_EQ(line, 28);
}

// The letter O typed for a number's last zeros, and the letter l for its first 1, on any line
// of the plan, the clock's and the offset's too: told with the number to write, where the
// number meant fits its band or, on the clock and offset lines, the plan.
TEST(ReviewTest, LettersForDigitsAtANumbersEndsAreToldWithTheNumber) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < kMeant.size(); at = kMeant.find('\n', at) + 1) {
    lines.push_back(kMeant.substr(at, kMeant.find('\n', at) - at));
  }
  int tried = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t equals = lines[i].find('=');
    if (equals == std::string::npos) continue;
    const std::string number = lines[i].substr(equals + 1);
    std::string zeros = number;
    for (std::size_t k = zeros.size(); k > 1 && zeros[k - 1] == '0'; --k) zeros[k - 1] = 'O';
    std::string one = number;
    if (one[0] == '1') one[0] = 'l';
    for (const std::string& typed : {zeros, one}) {
      if (typed == number) continue;
      std::string plan;
      for (std::size_t j = 0; j < lines.size(); ++j) {
        plan += (j == i ? lines[j].substr(0, equals + 1) + typed : lines[j]) + "\n";
      }
      const std::string told = "bands.txt:" + std::to_string(i + 1) + ": ";
      const std::string text = TextOf(plan);
      EXPECT_EQ(text.substr(0, told.size()), told) << text;
      EXPECT_NE(text.find(" in the number: write " + number + ")"), std::string::npos) << text;
      ++tried;
    }
  }
  EXPECT_GE(tried, 30) << "the clock, the offset and the frequencies, each as typed";
}

// Where two readings give every entry its word, neither is suggested.
TEST(ReviewTest, AnOffsetThatCouldBeEitherIsNotChanged) {
  // 9 kHz could be a low IF as well as 9 MHz written in MHz: the plan is made as written.
  EXPECT_EQ(TextOf(Replaced(kMeant, "offset=9000", "offset=9")), "");
}

// Plans with every mistake the review tells, for the list of messages in the docs.
std::vector<std::string> MistakenPlans() {
  const std::string hf = Bands(kHf);
  return {
      Replaced(kMeant, "160m low=1810", "1810=160m low"),
      Replaced(kMeant, "160m high=2000", "160m high: 2000"),
      "{\\rtf1\\ansi\\f0 clock=125000\\par\noffset=9000\\par\n+\\par\n160m low=1810\\par\n}\n",
      Replaced(kMeant, "80m mid=3650\n", ""),
      Replaced(kMeant, "10m high=29700\n", ""),
      Replaced(kMeant, "80m mid=3650\n", "80m mid=3650\n80m mid=3650\n"),
      "offset=9000\nclock=100000\n+\n" + hf,
      Replaced(kMeant, "clock=125000", "clock=12500"),
      Replaced(kMeant, "offset=9000", "offset=9000000"),
      Replaced(kMeant, "clock=125000", "clock=125"),
      Replaced(kMeant, "+\n", "30 MHz TCXO x 6 = 180 MHz\n+\n"),
      Replaced(kMeant, "80m low", "------------\n80m low"),
      Replaced(kMeant, "20m low", "\xE2\x80\x93 VFO below\n20m low"),
      Replaced(kMeant, "20m mid=14175", "20m mid=14.175"),
      WithCrLineEnds(kMeant),
      "; my 40 m rig\n" + kMeant,
      Replaced(Replaced(kMeant, "7100", "71O0"), "3650", "3,65"),
      Replaced(Replaced(kMeant, "14175", "14.1kHz"), "21225", "21225 kHz"),
      Replaced(kMeant, "40m high=7200", "40m high 7200"),
      Replaced(Replaced(kMeant, "40m high=7200", "40m high="), "40m mid=7100", "40m mid=kHz"),
      Replaced(kMeant, "40m high=7200", "  7200"),
      Replaced(kMeant, "40m high=7200", "\t+7200"),
      Replaced(kMeant, "+\n", "+9000\n"),
      Replaced(kMeant, "40m high=7200", "high 40m=7200"),
      Replaced(kMeant, "40m low=7000", "40m low=7300"),
      Replaced(kMeant, "+\n", ""),
      Replaced(Replaced(kMeant, "+\n", ""), "1900", "15000"),
      Replaced(kMeant, "10m high=29700", "10m high=60000"),
      Replaced(Replaced(kMeant, "10m high=29700", "10m high=60000"), "10m mid=28500",
               "10m mid=55000"),
      Replaced(kMeant, "10m mid=28500", "10m mid=28.5"),
      Replaced(kMeant, "clock=125000", "clock=125 MHz"),
      Replaced(kMeant, "offset=9000", "offset=9000000 Hz"),
      Replaced(kMeant, "clock=125000", "clock=40000"),
      Replaced(kMeant, "10m high=29700", "10m high=115999.99999"),
      Replaced(Replaced(kMeant, "10m high=29700", "10m high=115999.99999"), "10m mid=28500",
               "10m mid=115999.99999"),
      Replaced(kMeant, "10m high=29700", "10m high=116000"),
      Replaced(kMeant, "10m high=29700", "10m high=2000000"),
      "clock=100000\noffset=9000\n-\n" + Bands({"40m 7000 10000 11000"}),
      "clock=100000\noffset=9000\n-\n" + Bands({"1 -10000 10000 11000"}),
      "clock=125000\noffset=9000\n+\n1810\n1900\n2000\n3500\n",
      Replaced(Replaced(kMeant, "+\n", "-\n"), "160m high=2000", "160m high=9000"),
      "clock=125000\noffset=9000\n+\nlow 160m=1810\nmid 160m=1905\n",
      "clock: 125000\noffset=0\n" + hf,
      "clock=\noffset=0\n" + hf,
      "\noffset=0\n" + hf,
      "clock=0\noffset=0\n" + hf,
      "clock=-1\noffset=0\n" + hf,
      "clock=125000\n+ VFO above\n" + hf,
      "clock=125000\noffset=\n" + hf,
      "clock=125000\n\n" + hf,
      "clock=125000\n1810\n" + hf,
      "",
      "clock=125000\n",
      "clock=125000\noffset=0\n",
      std::string("\xFF\xFE" "c\0l\0", 6),
      kMeant + "25th=1\n",
      Replaced(kMeant, "40m high=7200", "40m high=1e400"),
      "clock=2e308\noffset=0\n",
      "clock=100000\noffset=0\n40m=7.1" + std::string(4940, '0') + "\n",
      Completed20Indented(),
      Replaced(Replaced(kMeant, "160m low=1810", "160m low=-20000"), "160m mid=1900",
               "160m mid=-20000"),
      Replaced(kMeant, "40m high=7200", "40m high=7000/5"),
      Replaced(kMeant, "40m high=7200", "40m high=10.1kHz"),
      "clock=125000\noffset=9000\n+\n" + Unnamed(Replaced(Bands(kHf), "10m high=29700\n", "")),
      "125000\noffset=0\n" + hf,
      Replaced(kMeant, "80m mid=3650\n80m high=3800\n", ""),
      Replaced(Replaced(kMeant, "80m mid=3650\n", "80m mid=3650\n80m mid=3650\n80m mid=3650\n"),
               "10m low=28000\n10m mid=28500\n10m high=29700\n", ""),
      Replaced(Replaced(kMeant, "80m mid=3650\n", "80m mid=3650\n80m mid=3650\n"),
               "10m high=29700\n", ""),
      // No unit (20000 is in a receiver's range in Hz as in kHz, the clock in neither), so
      // only the offset a thousand times smaller gives every entry its word.
      "clock=5000000\noffset=6000000\n-\n" + Repeated("20000\n", 24),
      // 26965 is CB in kHz as much as a VLF frequency in Hz: the unit meant is not named
      "clock=299,99 MHz\noffset=8215\n+\n26965\n27185\n27405\n",
      "clock=125000\noffset=-9000\n+\n160m low=1810\n160m mid=1905\n160m high=2000\n",
      "<html><body><pre>" + kMeant,
      "> clock=125000\n> offset=9000\n> 160m low=1810\n",
      "clock=125000 kHz\noffset=9000 Hz\n+\n160m low=1810\n160m mid=1905\n160m high=2000\n",
      Replaced(kMeant, "20m low", "\t-\n20m low"),
      Replaced(kMeant, "clock=125000", "clock=125MHz"),
      "clock=125000\noffset=9000\n10m low=28\n10m mid=28850\n10m high=29700\n",
      "clock=125000\noffset=9000\n20m low=14000\n20m mid=14175\n20m high=14350\n40m low=7000\n"
      "40m mid=7100\n40m high=7200\n",
      "clock=12,5 MHz\noffset=0\n160m low=1810\n160m mid=1905\n160m high=2000\n",
      "clock=125000 kHz\noffset=9000 kHz\n+\nBand 1 low=1810\nBand 1 mid=1905\n"
      "Band 1 high=2000\n80m low=3500\n80m mid=3650\n80m high=3800\n",
      "clock=125000 kHz\noffset=9000 kHz\n+\nBand 1 low=1810\nBand 1 mid=1905\nBand 1 high=2000\n",
      "clock=125000\noffset=0\nclock=120000\n+\n" + Bands({"160m 1810 1905 2000"}),
      "clock=125000\noffset=0\n+\noffset=9000\n" + Bands({"160m 1810 1905 2000"}),
      "clock=125000\noffset=9000\n+\n" +
          Bands({"160m 1810 1905,SSB 2000", "80m 3,500 3650 3800", "40m 7'000 7100 7200\xC2\xA0kHz",
                 "20m 14000 \xE2\x88\x92" "14175 14350", "15m 21,000 21,225 21,450"}),
  };
}

// Every message a plan can get is declared in the table of words: every message the mistaken
// plans get is one of its forms, and each form there is met, its example word for word (a
// part's example within a message).
TEST(ReviewTest, TheTableOfWordsHoldsEveryMessage) {
  std::set<std::string> messages;
  for (const std::string& plan : MistakenPlans()) {
    const RunOutcome outcome = RunPlan(plan);
    for (const std::int64_t shown : {std::int64_t{1000}, std::int64_t{Diagnostics::kMaxShown}}) {
      for (const Diagnostic& entry : outcome.diagnostics.Entries(shown)) {
        messages.insert(entry.message);
      }
    }
  }
  // The plan's messages come first in the table, up to the note of those not shown.
  std::vector<MessageRow> rows;
  for (const MessageRow& row : kMessageRows) {
    rows.push_back(row);
    if (row.message == Message::kMoreNotShown) break;
  }
  for (const std::string& message : messages) {
    const bool declared = std::any_of(rows.begin(), rows.end(), [&](const MessageRow& row) {
      return row.severity != Severity::kPart && std::regex_match(message, FormPattern(row.form));
    });
    EXPECT_TRUE(declared) << "not in core/messages.def: " << message;
  }
  for (const MessageRow& row : rows) {
    const bool met = std::any_of(messages.begin(), messages.end(), [&](const std::string& m) {
      return row.severity == Severity::kPart ? m.find(row.example) != std::string::npos
                                             : m == row.example;
    });
    EXPECT_TRUE(met) << row.name << ": no plan gets the example: " << row.example;
  }
}

}  // namespace
