#include "calibrate/calibrate_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bandplan/parse_number.h"
#include "calibrate/big_natural.h"
#include "run_plan.h"
#include "tuning/tuning_word.h"

namespace {

using namespace std::string_literals;
using Outcome = Calibration::Outcome;

// The corrected lines, their numbers worked out with exact fractions.
TEST(CalibrateClockTest, CorrectsTheClockAndKeepsEveryOtherByte) {
  // The corrected clock is clock × measured ÷ wanted. In the first row 14000.35 ÷ 14000 is
  // 1.000025, and 125000 × 1.000025 gives 125003.125. Many rows hold no offset line, so the clock
  // line alone must be enough for a correction.
  const struct {
    std::string plan;
    std::string wanted;
    std::string measured;
    // The whole line without its LF or CR LF, so that names, blanks, signs of a unit and notes
    // around the number are compared too. A CR that does not stand right before an LF belongs to
    // the line and is expected back.
    std::string line;
    const char* why;
  } cases[] = {
      {"clock=125000 kHz, reference\noffset=9000\n", "14000", "14000.35",
       "clock=125003.125 kHz, reference", "a kHz plan"},
      {"clock=125000000\n", "14000000", "13999999.3", "clock=124999993.75", "an Hz plan, slow"},
      {"clock=125 MHz\n", "14.0", "14.000035", "clock=125.0003125 MHz", "an MHz plan"},
      {"clock=100000 ; kHz\n", "7000", "7000.1", "clock=100001.4285714286 ; kHz",
       "1/7: ten decimals"},
      {"clock=100000.0\n", "3", "3.0000000000000003", "clock=100000",
       "within 1e-10 of 100000.00000000001"},
      {"clock=100000\n", "21450", "21449.9999999", "clock=99999.9999995338",
       "the fewest digits within 1e-10, not a double's"},
      {"clock=0.00000000001\n", "14000", "14000.001", "clock=0.00000000001",
       "a clock that 10 decimals would make 0 keeps the digits it needs"},
      {"clock=125000.000123456789012 kHz\n", "14350", "14350.0417", "clock=125000.3633638753 kHz",
       "a clock of many digits"},
      {"clock=125000\n", "14000", "14140", "clock=126250", "1 % above: still a clock error"},
      {"clock=125000\n", "14000", "13860", "clock=123750", "1 % below"},
      {"  clock  =\t 125000\tkHz ; x=5 \r\noffset=0\r\n", "14000", "14000.35",
       "  clock  =\t 125003.125\tkHz ; x=5 ", "blanks and tabs kept, CR LF dropped"},
      {"clock=125\r000 kHz\r\n", "14000", "14000.35", "clock=125003.125 kHz",
       "a CR in the number is not part of it"},
      {"clock=\r125000\r kHz\n", "14000", "14000.35", "clock=\r125003.125\r kHz",
       "CRs around the number are kept"},
      {"clock=125000 kHz\r", "14000", "14000.35", "clock=125003.125 kHz\r",
       "a CR without LF is no line end"},
      {"125000 kHz clock\n", "14000", "14000.35", "125003.125 kHz clock",
       "no \"=\": the number from the line's start"},
      {"clock=1.25e5 kHz ; a=b\n", "14000", "14000.35", "clock=125003.125 kHz ; a=b",
       "an exponent; the first \"=\" counts"},
      {"clock=+125000", "14000", "14000.35", "clock=125003.125", "a sign; no line end"},
      {"clock=125000.000 kHz\n", "14000", "14000", "clock=125000.000 kHz",
       "nothing to correct: the line as it is"},
      {"\xC3\xA9=125000 \xFF\x01\n", "14000", "14000.35", "\xC3\xA9=125003.125 \xFF\x01",
       "any bytes"},
  };
  for (const auto& c : cases) {
    const Calibration calibration = CalibrateClock(c.plan, c.wanted, c.measured);
    // EXPECT rather than ASSERT, so that one failing row still lets the rows after it run. The
    // message is printed because it tells why a plan was not corrected.
    EXPECT_EQ(calibration.outcome, Outcome::kCorrected) << c.why << ": " << calibration.message;
    EXPECT_EQ(calibration.line, c.line) << c.why;
  }
}

// The tables' comments show VFO frequencies with three decimals; a WANTED taken from them
// stands for the plan's exact VFO frequency, the one the firmware makes. Each clock here is
// exactly 2 ppm fast: 125 MHz becomes 125.00025.
TEST(CalibrateClockTest, AVfoFrequencyAsTheTablesRoundItStandsForThePlansExactOne) {
  const std::string mhz = "clock=125 MHz\noffset=10.7 MHz\n";
  // 29.6996 - 10.7 is 18.9996, which three decimals show as 19.000. A clock 2 ppm fast makes
  // 18.9996 × 1.000002 = 18.9996379992 of it, the MEASURED of several rows.
  const std::string ten_m = "10m high=29.6996\n";
  std::string full = mhz;  // 24 entries and a 25th frequency line, which ends a run
  for (int k = 0; k < 25; ++k) full += "1" + std::to_string(k) + "m=29.6996\n";
  const struct {
    std::string plan;
    std::string wanted;
    std::string measured;
    std::string line;
    // A note may be just the beginning of the message; the row without any clock error spells out
    // how it goes on when there is nothing to correct.
    std::string note;  // how the message starts; empty where WANTED is taken as written
    const char* why;
  } cases[] = {
      {mhz + ten_m, "19.000", "18.9996379992", "clock=125.00025 MHz",
       "WANTED 19.000 is the VFO frequency 18.9996 of line 3 as the tables round it, so the "
       "calibration uses 18.9996; the clock runs 2 ppm fast",
       "an MHz plan: taken as written, 19.000 gave 19 ppm"},
      {"clock=125 MHz\noffset=4.9152\n+\n10m=29.6\n", "34.515", "34.5152690304",
       "clock=125.00025 MHz", "WANTED 34.515 is the VFO frequency 34.5152 of line 4",
       "a 4.9152 MHz IF added: taken as written, 5.8 ppm off"},
      {"clock=125000\noffset=455.0004\n7000.0003\n", "6545", "6545.0129899998",
       "clock=125000.25", "WANTED 6545 is the VFO frequency 6544.9999 of line 3",
       "a kHz plan whose IF has four decimals; WANTED written without its zeros"},
      {mhz + "29.6996\n", "19.0", "18.9996379992", "clock=125.00025 MHz",
       "WANTED 19.0 is the VFO frequency 18.9996 of line 3", "one decimal of the three"},
      {mhz + "10m=2.96996e1\n", "19.000", "18.9996379992", "clock=125.00025 MHz",
       "WANTED 19.000 is the VFO frequency 18.9996 of line 3", "the plan's exponent, exactly"},
      {"clock=125\noffset=-10.7\n+\n29.6996\n-\n8.2996\n", "19.000", "18.9996379992",
       "clock=125.00025", "WANTED 19.000 is the VFO frequency 18.9996 of line 4",
       "a negative offset, added and subtracted: one frequency, named by its first line"},
      {full, "19.000", "18.9996379992", "clock=125.00025 MHz",
       "WANTED 19.000 is the VFO frequency 18.9996 of line 3",
       "the entries read before a 25th frequency line"},
      {mhz + ten_m + "29.6996e999\n", "19.000", "18.9996379992", "clock=125.00025 MHz",
       "WANTED 19.000 is the VFO frequency 18.9996 of line 3",
       "the entries read before a number too large"},
      {mhz + ten_m, "19.000", "18.9996", "clock=125 MHz",
       "WANTED 19.000 is the VFO frequency 18.9996 of line 3 as the tables round it, so the "
       "calibration uses 18.9996; the counter read WANTED exactly",
       "no error: the line as it is"},
      // Taken as written.
      {mhz + ten_m, "19.0000", "18.999638", "clock=124.997618421 MHz", "",
       "more decimals than the tables show"},
      {mhz + ten_m, "18.9996", "18.9996379992", "clock=125.00025 MHz", "", "the exact one"},
      {mhz + "29.7\n", "19.000", "19.000038", "clock=125.00025 MHz", "",
       "an entry whose VFO frequency has three decimals"},
      {"clock=125 MHz\noffset=10.7 MHz\n29.6996\n29.7\n", "19.0000", "19.000038",
       "clock=125.00025 MHz", "", "four decimals pick one of two entries the tables show alike"},
      {mhz + ten_m, "18.999", "18.999037998", "clock=125.00025 MHz", "", "no entry shown so"},
  };
  for (const auto& c : cases) {
    const Calibration calibration = CalibrateClock(c.plan, c.wanted, c.measured);
    EXPECT_EQ(calibration.outcome, Outcome::kCorrected) << c.why << ": " << calibration.message;
    EXPECT_EQ(calibration.line, c.line) << c.why;
    // rfind with position 0 can match only at the very start, so this is a prefix test that does
    // not search the rest of the message.
    const bool noted = calibration.message.rfind("WANTED ", 0) == 0;
    // Checked in both directions: a row with a note needs the message to start with WANTED, and a
    // row without one must not have it. The comparison below cannot tell the second, since an
    // empty note equals an empty substring whatever the message is.
    EXPECT_EQ(noted, !c.note.empty()) << c.why << ": " << calibration.message;
    EXPECT_EQ(calibration.message.substr(0, c.note.size()), c.note) << c.why;
  }
}

// Where WANTED is how the tables show entries of different exact frequencies, or one whose
// exact frequency the plan does not give, no one frequency can be chosen: it is refused with
// the lines and what to write.
TEST(CalibrateClockTest, ARoundedVfoFrequencyOfNoOneExactFrequencyIsRefused) {
  const std::string mhz = "clock=125 MHz\noffset=10.7 MHz\n";
  const struct {
    std::string plan;
    std::string wanted;
    // Compared in full, unlike the notes of the test above, because the lines listed and the
    // advice at the end are what the user has to act on. Entries whose exact frequency is known
    // are listed with it; an offset such as 0,5 or 1e-999999 leaves just the line to name.
    std::string message;
  } cases[] = {
      {mhz + "29.6996\n29.7004\n", "19.000",
       "WANTED 19.000 is how the tables show the VFO frequencies 18.9996 of line 3 and 19.0004 "
       "of line 4: give the exact one of the entry measured, as written here"},
      {mhz + "29.7\n29.6996\n29.70001\n", "19",
       "WANTED 19 is how the tables show the VFO frequencies 19.0000 of line 3, 18.9996 of line "
       "4 and 19.00001 of line 5: give the exact one of the entry measured, as written here"},
      {"clock=125 MHz\noffset=0,5\n19.1996\n", "19.200",
       "WANTED 19.200 is how the tables show the VFO frequency of line 3, which the plan does "
       "not give exactly: give WANTED as that VFO frequency, with more than three decimals"},
      {"clock=125 MHz\noffset=1e-999999\n19.1996\n", "19.2",
       "WANTED 19.2 is how the tables show the VFO frequency of line 3, which the plan does not "
       "give exactly: give WANTED as that VFO frequency, with more than three decimals"},
  };
  for (const auto& c : cases) {
    // One MEASURED serves the whole table: it is 2 ppm above 19, well within 1 % of each WANTED
    // here, so the refusal comes from the rounding and not from numbers too far apart.
    const Calibration calibration = CalibrateClock(c.plan, c.wanted, "19.000038");
    EXPECT_EQ(calibration.outcome, Outcome::kRefused) << c.message;
    EXPECT_EQ(calibration.message, c.message);
    // A refusal must leave the line empty, so that no caller can put a half-made correction into a
    // plan.
    EXPECT_EQ(calibration.line, "");
  }
  // Written as the refusal shows it, each is taken as written.
  EXPECT_EQ(CalibrateClock(mhz + "29.7\n29.6996\n", "19.0000", "19.000038").line,
            "clock=125.00025 MHz");
}

// The size of the error is given twice, as ppm for a program and in the message for a person. The
// message gives the ppm without a sign, with fast or slow in its place, and the difference in the
// unit of the clock.
TEST(CalibrateClockTest, SaysHowFarTheClockWasOff) {
  const Calibration fast = CalibrateClock("clock=125000 kHz\n", "14000", "14000.35");
  // 0.35 ÷ 14000 is 25 millionths. EXPECT_EQ allows no tolerance, so the ppm must come out as
  // exactly 25.
  EXPECT_EQ(fast.ppm, 25);
  EXPECT_EQ(fast.message,
            "the clock runs 25 ppm fast, 3.125 kHz above the 125000 on line 1: replace line 1 "
            "with the line shown, make the tables again and rebuild the firmware");
  const Calibration slow =
      CalibrateClock("clock=125000000 ; reference\n", "14000000", "13999960.8");
  // 39.2 below 14000000 is 2.8 ppm, and 2.8 millionths of 125000000 are the 350 Hz in the message.
  // No unit word stands on this clock line, so the Hz comes from the size of the number.
  EXPECT_EQ(slow.ppm, -2.8);
  EXPECT_NE(slow.message.find("runs 2.8 ppm slow, 350 Hz below the 125000000 on line 1"),
            std::string::npos)
      << slow.message;
  // No unit the clock's size or a word tells.
  const Calibration unknown = CalibrateClock("clock=3\n", "1", "1.000001");
  // One millionth of 3 is 0.000003. Without a known unit the message says that the figure is in
  // the plan's unit instead of naming one.
  EXPECT_NE(
      unknown.message.find("runs 1 ppm fast, 0.000003 above the 3 on line 1 (in the plan's unit)"),
      std::string::npos)
      << unknown.message;
  // 0.000001 ÷ 14000 is about 0.00007 ppm. Rounded to three decimals it would read as 0, so the
  // message gives a bound instead and still says which way the clock is off.
  const Calibration tiny = CalibrateClock("clock=125000 kHz\n", "14000", "14000.000001");
  EXPECT_NE(tiny.message.find("less than 0.001 ppm fast"), std::string::npos) << tiny.message;
  // Written 14000.0 against 14000: the values are compared, not the texts, and equal values mean
  // an error of exactly 0.
  const Calibration same = CalibrateClock("clock=125000 kHz\n", "14000", "14000.0");
  EXPECT_EQ(same.ppm, 0);
  EXPECT_NE(same.message.find("right as it is"), std::string::npos);
}

// The limit of 1 % is itself allowed: 14000 against 14140 is corrected in the first test, while
// 14140.0001 is refused here. Beyond the limit the message has to tell a mixed-up unit from a
// measurement of something else.
TEST(CalibrateClockTest, RefusesValuesThatCannotBeRight) {
  // The three plans describe the same 125 MHz clock. Just this one has a unit word, so with the
  // other two the unit named in a message must be judged from the size of the number.
  const std::string plan = "clock=125000 kHz\n";
  const std::string hz_plan = "clock=125000000\n";
  const std::string mhz_plan = "clock=125\n";
  const struct {
    std::string plan;
    std::string wanted;
    std::string measured;
    // A part of the message that tells the cause; the wording around it is left free.
    std::string message_has;
  } cases[] = {
      {plan, "", "14000", "WANTED '' is not a plain number"},
      {plan, "14000", "abc", "MEASURED 'abc' is not a plain number"},
      {plan, "14,000", "14000", "WANTED '14,000' is not a plain number"},
      {plan, "14000", "14.0MHz", "MEASURED '14.0MHz' is not a plain number"},
      {plan, "14000", "14000 ", "MEASURED '14000 ' is not a plain number"},
      {plan, "0", "14000", "WANTED '0' is not above 0"},
      {plan, "14000", "-14000", "MEASURED '-14000' is not above 0"},
      {plan, "14000", "1e-400", "MEASURED '1e-400' is not above 0"},  // a plan reads it as 0
      {plan, ".", "14000", "WANTED '.' is not above 0"},
      {plan, "1e400", "14000", "WANTED '1e400' is too large"},
      {plan, "1" + std::string(5000, '0'), "14000", "has too many digits"},
      // More than 1 % apart: a unit mixed up, judged by the clock's size.
      {plan, "16100", "16.1", "MEASURED 16.1 looks like MHz where the plan is in kHz"},
      {plan, "16100", "16100000.5", "MEASURED 16100000.5 looks like Hz where the plan is in kHz"},
      {plan, "16.1", "16100.02", "WANTED 16.1 looks like MHz where the plan is in kHz"},
      {hz_plan, "16100000", "16.1", "MEASURED 16.1 looks like MHz where the plan is in Hz"},
      {hz_plan, "16100000", "16100", "MEASURED 16100 looks like kHz where the plan is in Hz"},
      {mhz_plan, "16.1", "16100", "MEASURED 16100 looks like kHz where the plan is in MHz"},
      {mhz_plan, "16.1", "0.0161", "MEASURED 0.0161 looks like GHz where the plan is in MHz"},
      {"clock=5\n", "1", "1000", "MEASURED 1000 looks like another unit than WANTED 1"},
      // Or another entry measured.
      {plan, "14000", "14140.0001", "MEASURED 14140.0001 is just over 1 % above WANTED 14000"},
      {plan, "14000", "7000",
       "MEASURED 7000 is 50 % below WANTED 14000; no clock is off by more than 1 %"},
      {plan, "14000", "1e12", "MEASURED 1e12 is far from WANTED 14000"},
      {plan, "14000", "1" + std::string(49, '0'),
       "MEASURED 1" + std::string(39, '0') + "... is far from WANTED 14000"},  // cut
  };
  for (const auto& c : cases) {
    const Calibration calibration = CalibrateClock(c.plan, c.wanted, c.measured);
    EXPECT_EQ(calibration.outcome, Outcome::kRefused) << c.message_has;
    EXPECT_NE(calibration.message.find(c.message_has), std::string::npos) << calibration.message;
    // The message has to stay on one line, even where it quotes what the user typed.
    EXPECT_EQ(calibration.message.find('\n'), std::string::npos);
    EXPECT_EQ(calibration.line, "");
  }
}

// A clock that cannot be read is told in a run's words for line 1.
TEST(CalibrateClockTest, AClockThatCannotBeReadIsToldAsARunTellsIt) {
  const struct {
    // Rows with a NUL use the s suffix, since a plain literal turned into a string would end at
    // its first NUL. Their literals are also split after \0, because digits right behind it would
    // be read as part of an octal escape.
    std::string plan;
    std::int64_t line;
    std::string message;
  } cases[] = {
      {"", 0,
       "the plan is empty: it needs a clock line, an offset line and 24 frequency lines, so no "
       "tuning word can be computed"},
      {"\r", 0,
       "the plan is empty: it needs a clock line, an offset line and 24 frequency lines, so no "
       "tuning word can be computed"},
      {"\n", 1, "the clock line is empty; the clock is 0, so no tuning word can be computed"},
      {"clock=\noffset=0\n", 1,
       "no number after \"=\" on the clock line; the clock is 0, so no tuning word can be "
       "computed"},
      {"clock=x7\n", 1,
       "no number after \"=\" on the clock line; the clock is 0, so no tuning word can be "
       "computed"},
      {"clock 125000\n", 1,
       "no \"=\" on the clock line; the clock is 0, so no tuning word can be computed"},
      {"clock=10.1kHz\n", 1,
       "'10.1kHz' is not a plain number; read as 101 (put a blank before a unit)"},
      {"clock=125,000\n", 1,
       "'125,000' is not a plain number; read as 125 (a comma among its digits)"},
      {"clock=125\0"
       "000\n"s,
       1, "'125?000' is not a plain number; read as 125"},
      {"clock=125O00 kHz\n", 1,
       "'125O00' is not a plain number; read as 125 (the letter O in the number: write 125000)"},
      {"; VFO for 40m\nclock=125000\n", 1,
       "line 1 is always the clock, but it holds no number, so the clock is 0 and line 2 "
       "('clock=125000') is read as the offset: move the note on line 1 below line 2, or start "
       "the plan with its clock line"},
      {"125O00\n0\n", 1,
       "'125O00' is not a plain number; read as 125 (the letter O in the number: write 125000)"},
      // Not a clock of no digits, whose correction would never end.
      {"clock=125000\roffset=9000\r", 1,
       "the lines end in CR alone, as some old editors save them, and a line ends at LF: the "
       "whole file is read as line 1, the clock line, and all 24 entries are written as 0; save "
       "the plan with CR LF or LF line ends"},
      // The clock's number ends at its blank, but the plan is still one line.
      {"clock=125 MHz\roffset=10.7 MHz\r-\r29.6996\r", 1,
       "the lines end in CR alone, as some old editors save them, and a line ends at LF: the "
       "whole file is read as line 1, the clock line, and all 24 entries are written as 0; save "
       "the plan with CR LF or LF line ends"},
      {"clock=0\n", 1, "the clock is 0, so no tuning word can be computed"},
      {"clock=-0\n", 1, "the clock is 0, so no tuning word can be computed"},
      {"clock=1e-999\n", 1, "the clock is 0, so no tuning word can be computed"},
      {"clock=-125000\n", 1, "the clock is below 0, so no VFO frequency above 0 has a tuning word"},
      {"clock=1e999\n", 1, "'1e999' is too large: the largest number is about 1.8e308"},
      {"clock=" + std::string(5000, '7') + "\n", 1,
       "'" + std::string(40, '7') +
           "...' has too many digits: a number is read with up to "
           "4932 digits, leading zeros aside"},
      {"clock=" + std::string(400, '7') + "x\n", 1,
       "'" + std::string(40, '7') + "...' is too large: the largest number is about 1.8e308"},
      {"\xFF\xFE"
       "c\0l\0o\0c\0k\0=\0"
       "1\0\n\0"s,
       0, "the file is UTF-16 text, which is not read: save it as plain text (ANSI or UTF-8)"},
  };
  for (const auto& c : cases) {
    // WANTED and MEASURED are the good pair of the first test, so that the clock line alone can be
    // the reason for the outcome.
    const Calibration calibration = CalibrateClock(c.plan, "14000", "14000.35");
    EXPECT_EQ(calibration.outcome, Outcome::kClockUnreadable) << c.message;
    EXPECT_EQ(calibration.message, c.message);
    EXPECT_EQ(calibration.message_line, c.line) << c.message;
    EXPECT_EQ(calibration.line, "");
    // Word for word what a run says of line 1, and of the plan as a whole where the
    // calibration speaks of it.
    std::vector<std::string> run_of_line_1, calibrated_of_line_1;
    // The same bytes go through a whole run, whose diagnostics serve as the reference for the
    // words used.
    const Diagnostics run = ReadAndReview(c.plan).diagnostics;
    for (const Diagnostic& said : run.Entries(20)) {
      // The run also reports other lines, such as a missing offset; they are left aside here,
      // since a calibration need not speak of them.
      if (said.line == 1) run_of_line_1.push_back(said.message);
    }
    for (const ClockProblem& problem : calibration.problems) {
      if (problem.line == 1) {
        // Kept in the order given, as the two lists are compared element by element.
        calibrated_of_line_1.push_back(problem.message);
      } else {
        // A problem of another line or of the whole plan is searched for in the run's printed text
        // instead, with the file name and the word warning before it, so its severity is checked
        // along with its wording.
        EXPECT_NE(run.Text("vfotables").find("bands.txt: warning: " + problem.message),
                  std::string::npos)
            << problem.message;
      }
    }
    EXPECT_EQ(calibrated_of_line_1, run_of_line_1) << c.message;
  }
}

// The exact decimal of w × clock ÷ 2^32, the frequency a synthesizer makes from word w: 1 ÷ 2^32
// is 5^32 ÷ 10^32.
std::string MadeFrequency(std::uint32_t word, const BigNatural& clock, int clock_decimals) {
  // This is 5^32. Multiplying by it keeps the whole product an integer, so nothing is rounded
  // before the decimal point is set.
  const BigNatural five_to_32 = BigNatural::FromDigits("23283064365386962890625");
  std::string digits = (BigNatural(word) * clock * five_to_32).Digits();
  // 32 decimals come from the division by 2^32, the others from the clock, which is passed as a
  // whole number with its own point left out.
  const auto decimals = static_cast<std::size_t>(32 + clock_decimals);
  // Puts zeros in front until one digit is left before the point. Word 1 with clock 1 gives 23
  // digits for 32 decimals, so 10 zeros are added and the text starts with 0.00000000023.
  if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
  return digits.insert(digits.size() - decimals, ".");
}

// A synthesizer whose clock is off by -100 to +100 ppm, measured at the highest VFO
// frequency of a plan in Hz, kHz and MHz: with the corrected plan, every VFO frequency of the
// plan comes out within one step of the word, where the plan as it was misses by many.
TEST(CalibrateClockTest, TheCorrectedPlanMakesEveryFrequencyWithinOneStep) {
  // The example plan's VFO frequencies in kHz, the highest last.
  const std::vector<std::string> vfo_khz = {"10810", "10905", "11000", "12500", "12650", "12800",
                                            "16000", "16100", "16200", "19100", "19125", "19150",
                                            "5000",  "5175",  "5350",  "9068",  "9118",  "9168",
                                            "12000", "12225", "12450", "19000", "19850", "20700"};
  const struct {
    std::string clock;
    // -1 for Hz, 0 for kHz and 1 for MHz.
    int power_of_thousand;  // the unit as a power of 1000 of kHz
  } plans[] = {{"125000000", -1}, {"125000", 0}, {"125", 1}};
  for (const auto& plan : plans) {
    // Shifts a kHz text into the plan's unit through its exponent, so the decimal point moves
    // without a rounding of its own: 20700 becomes 20700e-3 for MHz and 20700e3 for Hz.
    const auto in_unit = [&](const std::string& khz) {
      return ParseNumber(khz + "e" + std::to_string(-3 * plan.power_of_thousand)).value;
    };
    const double clock = ParseNumber(plan.clock).value;
    const std::string wanted_text = "20700e" + std::to_string(-3 * plan.power_of_thousand);
    // The highest VFO frequency is the one measured. A word is a whole number, so its output
    // misses WANTED by a little even with a right clock, and the correction takes that in as a
    // relative error. At lower frequencies the same relative error is a smaller part of a step.
    const double wanted = in_unit("20700");
    // 163 clock errors about 1.23 ppm apart. The odd step keeps them off round values; the one
    // nearest to 0 is -73 millionths of a ppm.
    for (std::int64_t millionths_of_ppm = -100'000'000; millionths_of_ppm <= 100'000'000;
         millionths_of_ppm += 1'234'567) {
      // The true clock, exactly: clock × (10^12 + millionths of ppm) ÷ 10^12.
      const BigNatural true_clock_whole =
          BigNatural::FromDigits(plan.clock) *
          BigNatural::FromDigits(std::to_string(1'000'000'000'000 + millionths_of_ppm));
      // The same clock as a double, good enough to compare against; the exact product above is for
      // the text of MEASURED, where each digit counts.
      const double true_clock = clock * (1 + static_cast<double>(millionths_of_ppm) * 1e-12);
      // The word that firmware built from the uncorrected plan would load: it is computed with the
      // clock the plan states, not with the true one.
      const std::uint32_t word = TuningWord(wanted, clock, false);
      // The factor of about 10^12 is still in the true clock, hence 12 decimals.
      const std::string measured = MadeFrequency(word, true_clock_whole, 12);
      const Calibration calibration =
          CalibrateClock("clock=" + plan.clock + " ; reference\n", wanted_text, measured);
      // ASSERT, because the lines below cut the number out of the corrected line and would work on
      // an empty one after a refusal.
      ASSERT_EQ(calibration.outcome, Outcome::kCorrected) << calibration.message;
      // The number starts after the 6 characters of "clock=" and ends at the blank before the
      // note; the note is there to provide that blank.
      const std::string corrected = calibration.line.substr(6, calibration.line.find(' ') - 6);
      const double corrected_clock = ParseNumber(corrected).value;
      // What one more in the word adds to the frequency: the true clock ÷ 2^32, about 0.029 Hz at
      // 125 MHz.
      const double step = true_clock / 4294967296.0;
      for (const std::string& vfo_text : vfo_khz) {
        const double vfo = in_unit(vfo_text);
        // The word comes from the corrected clock, as the new tables would have it, while the
        // output comes from the true clock, as the hardware makes it.
        const double made = TuningWord(vfo, corrected_clock, false) * step;
        ASSERT_LE(std::fabs(made - vfo), step)
            << plan.clock << " off by " << millionths_of_ppm << " millionths of a ppm, VFO "
            << vfo_text << " kHz, corrected clock " << corrected;
      }
      // Shows that the check above has something to find. At 1 ppm the uncorrected plan misses
      // 20.7 MHz by about 20.7 Hz, some 700 steps. Errors below 1 ppm are left out, as the one of
      // -73 millionths moves the output by less than a step.
      if (std::llabs(millionths_of_ppm) >= 1'000'000) {
        EXPECT_GT(std::fabs(TuningWord(wanted, clock, false) * step - wanted), 10 * step);
      }
    }
  }
}

}  // namespace
