// The review's words about a plan, line by line as the program prints them: each mistake at
// its line, in the plan's own numbers, and no word more. Judged from the reading alone,
// before any table is made, so what will end a run is still a warning here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "review/review.h"
#include "run_plan.h"

namespace {

using namespace std::string_literals;

// The diagnostics of a plan as the program prints them, one line each, failure context too.
std::vector<std::string> DiagnosticsOf(const std::string& bytes) {
  // The text is compared line by line, so a row's vector holds one string for each line printed,
  // and an empty vector asks for silence. The plan goes in as raw bytes, with CR, NUL or UTF-16 in
  // it where a test wants them.
  return DiagnosticLines(ReadAndReview(bytes).diagnostics);
}

// Counts the lines that start with a digit, the sort the reader takes for frequencies, so that
// Completed knows how many entries a body fills. Sign lines, indented lines and notes do not
// count: "7000\n   7000\n\t.5\n" gives 1. An empty body gives 0.
int FrequencyLines(const std::string& body) {
  int count = 0;
  // The step goes to the character after the next line end: in "1\n; ok\n" start is 0, then 2,
  // then 7, which is the size and ends the loop.
  for (std::size_t start = 0; start < body.size(); start = body.find('\n', start) + 1) {
    if (body[start] >= '0' && body[start] <= '9') ++count;
    // A last line without a line end has to leave here: find would give npos, npos + 1 wraps to 0,
    // and the count would begin again without end.
    if (body.find('\n', start) == std::string::npos) break;
  }
  return count;
}

// 12000 keeps the VFO in range whether the offset of 9000 is added or subtracted.
std::string Frequencies(int count, const std::string& line = "12000\n") {
  // A count of 0 or below gives no lines, which lets Completed take a body that has its 24
  // frequencies already. The line is repeated as given and must bring its own line end; " 7000\n",
  // indented, makes comments instead of frequencies.
  std::string lines;
  for (int k = 0; k < count; ++k) lines += line;
  return lines;
}

// A plan whose line 4 is the body's first line, completed to 24 frequencies.
std::string Completed(const std::string& body) {
  return "clock=100000 kHz\noffset=9000 kHz\n+\n" + body + Frequencies(24 - FrequencyLines(body));
}

TEST(PlanDiagnosticsTest, EachMistakeIsToldAtItsLineWordForWord) {
  // Some rows sit right on a limit. 91000 + 9000 is exactly the clock, 100000, and is told, since
  // a VFO frequency has to be below it; 9000.5 - 9000 = 0.5 is in range and silent. 62500 is
  // exactly half of 125000 and silent, while 71000 is told. 99999.99999 is below the clock, yet
  // 2^32 * 99999.99999 / 100000 is about 2^32 - 0.43, which rounds to 2^32, one more than 32 bits
  // hold.
  const struct {
    const char* why;
    // A std::string, not a char pointer, because a plan may hold a NUL: the row with 7000\0009
    // needs the s suffix to keep what follows it. An octal escape ends after three digits, so that
    // 9 is a character of its own, while a hex escape runs on through hex digits, hence the
    // literals cut in two between \x9b and 2J.
    std::string plan;
    // Adjacent literals join into one diagnostic, and a comma starts the next. In these rows a
    // misread field is worth the digits before its first stray character, with sign and point
    // lost: -1.6O2 gives 16, 7.1MHz gives 71 and 3,65 gives 3. The rows with "error" are those in
    // which the reading itself fails: a 25th frequency, a number too large, too many digits.
    std::vector<std::string> diagnostics;
  } cases[] = {
      {"a decimal comma",
       Completed("80m=3,65\n"),
       {"bands.txt:4: warning: '3,65' is not a plain number; read as 3 (write decimals with "
        "a point)"}},
      {"no \"=\" on a frequency line",
       Completed("40m low 7000\n"),
       {"bands.txt:4: warning: '40m' is not a plain number; read as 40 (a line without "
        "\"=\" is read from its start)"}},
      {"nothing after \"=\"",
       Completed("40m=\n40m= kHz\n"),
       {"bands.txt:4: warning: no number after \"=\"; the frequency is 0",
        "bands.txt:5: warning: no number after \"=\" (found 'kHz'); the frequency is 0"}},
      // inside band 1; "+ above" where adding is in force already would change nothing
      {"an indented frequency or sign line",
       Completed("7000\n   7000\n\t.5\n  + above\n\t-\n  ; fine\n"),
       {"bands.txt:5: warning: a comment, since it starts with a blank, though it looks like a "
        "frequency line (start it in the first column)",
        "bands.txt:6: warning: a comment, since it starts with a tab, though it looks like a "
        "frequency line (start it in the first column)",
        "bands.txt:8: warning: a comment, since it starts with a tab, though it looks like a "
        "\"+\" or \"-\" line (start it in the first column)"}},
      {"an indented frequency line, not a line with a unit word, is what the count lacks",
       "clock=75000\noffset=0\n148.5 kHz\n216 kHz\n283.5 kHz\n190 kHz\n350 kHz\n\t535 kHz\n",
       {"bands.txt:7: warning: band 2 has only 2 frequency lines (lines 6-7), and a band has 3: "
        "band 2's upper frequency is written as 0; is a line left out?",
        "bands.txt:8: warning: a comment, since it starts with a tab, though it looks like a "
        "frequency line (start it in the first column)"}},
      {"a band's order is judged without its misread number; a note glued to it",
       Completed("1 lo=-0.531\n1 mid=-1.0\n1 hi=-1.602;CW\n2 lo=7200\n2 mid=7100\n"
                 "2 hi=7000(edge)\n2 hi=7000(5)\n"),
       {"bands.txt:6: warning: '-1.602;CW' is not a plain number; read as 1602 (put a blank "
        "before the note)",
        "bands.txt:8: warning: band 2 is out of order: its lower frequency 7200 (line 7) is above "
        "its middle frequency 7100 (line 8); a band lists its lower, middle and upper frequency "
        "in this order",
        "bands.txt:9: warning: '7000(edge)' is not a plain number; read as 7000 (put a blank "
        "before the note)",
        "bands.txt:10: warning: '7000(5)' is not a plain number; read as 7000"}},
      {"a number on a sign line",
       Completed("-14000\n+.5\n- 20m\n"),
       {"bands.txt:4: warning: a \"-\" line, so the number on it is not read; the frequencies "
        "after it subtract the offset",
        "bands.txt:5: warning: a \"+\" line, so the number on it is not read; the frequencies "
        "after it add the offset"}},
      {"a VFO frequency at or above the clock, or below 0",
       Completed("91000\n-\n1000\n9000.5\n"),
       // Each told in line order; which one ends the run is known only when the tables fail.
       {"bands.txt:4: warning: the VFO frequency 91000 + 9000 = 100000 is not below the clock "
        "100000",
        "bands.txt:6: warning: band 1 is out of order: its lower frequency 91000 (line 4) is above "
        "its middle frequency 1000 (line 6); a band lists its lower, middle and upper frequency "
        "in this order",
        "bands.txt:6: warning: the VFO frequency 1000 - 9000 = -8000 is below 0 (the clock is "
        "100000); with the offset added (a \"+\" line before it) it would be 1000 + 9000 = "
        "10000"}},
      {"a VFO frequency whose word rounds up to 2^32",
       "clock=100000 kHz\noffset=0\n+\n1\n2\n99999.99999\n" + Frequencies(21),
       {"bands.txt:6: warning: the VFO frequency 99999.99999 + 0 = 99999.99999 is so close to "
        "the clock 100000 that its tuning word rounds to 2^32"}},
      {"a clock in MHz, frequencies in kHz",
       "clock=125 MHz\noffset=0\n1810\n",
       {"bands.txt:1: warning: the clock 125 is written in MHz, another unit than the "
        "frequencies: they are in kHz (1810 on line 3); write 125000 kHz (clock, offset and "
        "frequencies share one unit)",
        "bands.txt:3: warning: band 1 has only 1 frequency line (line 3), and a band has 3: "
        "band 1's middle frequency and its upper frequency are written as 0; is a line left out?",
        // the clock's unit told already: the entry's words do not repeat it
        "bands.txt:3: warning: the VFO frequency 1810 - 0 = 1810 is not below the clock 125"}},
      {"fewer than 24 frequencies",
       "clock=100000\noffset=0\n1000\n2000\n3000\n4000\n5000\n",
       {"bands.txt:7: warning: band 2 has only 2 frequency lines (lines 6-7), and a band has 3: "
        "band 2's upper frequency is written as 0; is a line left out?"}},
      {"whole bands left out are normal",
       "clock=100000\noffset=0\n1000\n2000\n3000\n4000\n5000\n6000\n",
       {}},
      {"no frequencies",
       "clock=100000\noffset=0\n",
       {"bands.txt: warning: no frequency lines: all 24 entries are written as 0"}},
      {"a 25th frequency",
       Completed("1\n; ok\n") + "25th=1\n",
       {"bands.txt:29: error: a 25th frequency line: a plan holds 24, 8 bands of 3"}},
      {"a number too large",
       Completed("1e400 Hz\n"),
       {"bands.txt:4: error: '1e400' or the VFO frequency made with it is too large: the "
        "largest number is about 1.8e308"}},
      {"a clock too large",
       "clock=2e308\noffset=0\n",
       {"bands.txt:1: error: '2e308' is too large: the largest number is about 1.8e308"}},
      {"a clock line without \"=\"",
       "clock: 125000\noffset=0\n" + Frequencies(24),
       {"bands.txt:1: warning: no \"=\" on the clock line; the clock is 0, so no tuning word "
        "can be computed"}},
      {"a clock of 0",
       "clock=0 kHz\noffset=0\n" + Frequencies(24),
       {"bands.txt:1: warning: the clock is 0, so no tuning word can be computed"}},
      {"a clock below 0",
       "clock=-1\noffset=0\n" + Frequencies(24),
       {"bands.txt:1: warning: the clock is below 0, so no VFO frequency above 0 has a tuning "
        "word"}},
      {"a unit on the clock",
       "clock=125000kHz\noffset=0\n" + Frequencies(24),
       {"bands.txt:1: warning: '125000kHz' is not a plain number; read as 125000 (put a blank "
        "before a unit)"}},
      {"the offset line left out",
       "clock=125000 kHz\n+ VFO above\n" + Frequencies(24),
       {"bands.txt:2: warning: no \"=\" on the offset line; the offset is 0; line 2 is always "
        "the offset (write offset=0 when there is none)"}},
      {"the offset line left out before a frequency",
       "clock=125000 kHz\n160m low=1810\n" + Frequencies(23),
       {"bands.txt:2: warning: this looks like a frequency line, but line 2 is always the "
        "offset: the offset is 1810 (write offset=0 when there is none)",
        "bands.txt:25: warning: band 8 has only 2 frequency lines (lines 24-25), and a band has "
        "3: band 8's upper frequency is written as 0; is a line left out?"}},
      {"an empty offset line",
       "clock=125000 kHz\n\n" + Frequencies(24),
       {"bands.txt:2: warning: the offset line is empty; the offset is 0; line 2 is always the "
        "offset (write offset=0 when there is none)"}},
      {"a NUL in a field is a stray byte like any other",
       Completed("40m=7000\0009\n40m=7000x9\n"s),
       {"bands.txt:4: warning: '7000?9' is not a plain number; read as 7000",
        "bands.txt:5: warning: '7000x9' is not a plain number; read as 7000 (put a blank "
        "before a unit)"}},
      {"controls in the plan's text, C1 too, reach no terminal",
       Completed("40m=7\xc2\x9b"
                 "2J\n40m=7\x9b"
                 "2J\n"),
       {"bands.txt:4: warning: '7?2J' is not a plain number; read as 7",
        "bands.txt:5: warning: '7?2J' is not a plain number; read as 7"}},
      {"digits beyond those read",
       "clock=100000\noffset=0\n40m=7.1" + std::string(4940, '0') + "\n",
       {"bands.txt:3: error: '7.10000000000000000000000000000000000000...' has too many "
        "digits: a number is read with up to 4932 digits, leading zeros aside"}},
      // The mistakes a new user makes.
      {"a band written upper first",
       Completed("40m low=7200\n40m mid=7100\n40m high=7000\n"),
       {"bands.txt:5: warning: band 1 is out of order: its lower frequency 7200 (line 4) is above "
        "its middle frequency 7100 (line 5); a band lists its lower, middle and upper frequency "
        "in this order",
        "bands.txt:6: warning: band 1 is out of order: its middle frequency 7100 (line 5) is above "
        "its upper frequency 7000 (line 6); a band lists its lower, middle and upper frequency "
        "in this order"}},
      {"equal points are in order, and bands are compared within themselves",
       Completed("7000\n7000\n7000\n3500\n3600\n3700\n"),
       {}},
      {"a label before the band",
       "clock=125000\noffset=9000\n+\nlow 160m=1810\n160m mid=1905\nhigh 160m= .2000 ; top\n"
       "Note: VFO = signal + IF\n" +
           Frequencies(23),
       {"bands.txt:4: warning: a comment, since it starts with a letter, though it reads like a "
        "frequency line (a frequency line starts with a digit in the first column: write its "
        "band first, as in 160m low=1810)",
        "bands.txt:6: warning: a comment, since it starts with a letter, though it reads like a "
        "frequency line (a frequency line starts with a digit in the first column: write its "
        "band first, as in 160m low=1810)"}},
      {"every line with a label first",
       "clock=125000\noffset=9000\n+\n; 160 m\nlow 160m=1810\nmid 160m=1905\n",
       {"bands.txt: warning: no frequency lines: all 24 entries are written as 0 (a frequency "
        "line starts with a digit in the first column; line 5 looks like one)",
        "bands.txt:5: warning: a comment, since it starts with a letter, though it reads like a "
        "frequency line (a frequency line starts with a digit in the first column: write its "
        "band first, as in 160m low=1810)",
        "bands.txt:6: warning: a comment, since it starts with a letter, though it reads like a "
        "frequency line (a frequency line starts with a digit in the first column: write its "
        "band first, as in 160m low=1810)"}},
      {"a VFO frequency above half the clock",
       "clock=125000\noffset=0\n+\n1=62500\n1=62500\n1=71000\n" + Frequencies(21),
       {"bands.txt:6: warning: the VFO frequency 71000 + 0 = 71000 is above half the clock "
        "(125000 / 2 = 62500): the synthesizer makes it only as an image, and its strongest "
        "output is 125000 - 71000 = 54000"}},
      {"a plan without its \"+\" line",
       "clock=125000\noffset=9000\n160m=1810\n160m=1905.5\n" + Frequencies(22),
       {"bands.txt:3: warning: 2 VFO frequencies (lines 3-4) are below 0, the first 1810 - 9000 "
        "= -7190: with the offset added (a \"+\" line before them) they would all be in range"}},
      // 2000000 may be 2 GHz written in kHz or 20000000 with a zero left out: neither named
      {"a clock too low by a unit or by a digit",
       "clock=2000000\noffset=0\n" + Frequencies(3, "7000000\n") + Frequencies(3, "3500000\n"),
       {"bands.txt:1: warning: 6 VFO frequencies (lines 3-8) are above half the clock (2000000 / 2 "
        "= 1000000), the first 7000000 - 0 = 7000000: the clock is too low for them all; check "
        "its digits on line 1 (is one left out?)"}},
      // swapped, the clock would be 70 MHz; with a zero put back, 200 MHz: neither is named
      {"a clock below the offset that a digit put back would fit as well as a swap",
       "clock=20000000\noffset=70000000\n+\n" + Frequencies(3, "2500000\n") +
           Frequencies(3, "0\n"),
       {"bands.txt:1: warning: 6 VFO frequencies (lines 4-9) are above half the clock (20000000 / "
        "2 = 10000000), the first 2500000 + 70000000 = 72500000: the clock is too low for them "
        "all; check its digits on line 1 (is one left out?)"}},
      {"a clock whose unit word, in brackets, is the frequencies'",
       "clock=2 (MHz)\noffset=0\n" + Frequencies(6, "7.1\n"),
       {"bands.txt:1: warning: 6 VFO frequencies (lines 3-8) are above half the clock (2 / 2 = 1), "
        "the first 7.1 - 0 = 7.1: the clock is too low for them all; check its digits on line 1 "
        "(is one left out?)"}},
      // the offset subtracted, 28 has no word: a "+" line would fit it too, but the band's
      // others show the unit
      {"one frequency in another unit whose VFO frequency alone is out of range",
       "clock=125000\noffset=9000\n10m low=28\n10m mid=28850\n10m high=29700\n" +
           Frequencies(21),
       {"bands.txt:3: warning: the frequency 28 is in another unit than its band's others (28850 on "
        "line 4), and alone has no VFO frequency in range; write 28000"}},
      // the numbers fit as written, but the clock's and the offset's words name two units:
      // the number or the word is the slip, and the plan does not tell which
      {"an offset whose word names another unit than the clock's",
       "clock=125000 kHz\noffset=9 MHz\n+\n" + Frequencies(24),
       {"bands.txt:2: warning: the offset 9 is written in MHz and the clock in kHz, though every "
        "number is taken in one unit, the frequencies' (kHz): the tables take it as 9 kHz; "
        "correct the number or the word"}},
      {"an offset whose word alone is the slip",
       "clock=125000 kHz\noffset=9000 Hz\n+\n" + Frequencies(24),
       {"bands.txt:2: warning: the offset 9000 is written in Hz and the clock in kHz, though "
        "every number is taken in one unit, the frequencies' (kHz): the tables take it as 9000 "
        "kHz; correct the number or the word"}},
      {"a clock whose word names another unit than the offset's",
       "clock=125000000 Hz\noffset=9000 kHz\n+\n" + Frequencies(24),
       {"bands.txt:1: warning: the clock 125000000 is written in Hz and the offset in kHz, though "
        "every number is taken in one unit, the frequencies' (kHz): the tables take it as "
        "125000000 kHz; correct the number or the word"}},
      // a word the number is nothing in (125000 Hz is no clock) is left from an edit
      {"a clock's word left over from an edit", "clock=125000 Hz\noffset=9000 kHz\n+\n" +
                                                     Frequencies(24),
       {}},
      // no frequency of the band is near one in the plan's unit: the band is whole in kHz
      {"a band in another unit whole",
       "clock=125 MHz\noffset=9 MHz\n+\n1.810\n1.905\n2.000\n3.500\n3.650\n3.800\n-\n14000\n"
       "14175\n14350\n",
       {"bands.txt:11: warning: the frequency 14000 is in another unit than the others: they are "
        "in MHz (1.810 on line 4), and 14000 MHz is where no receiver tunes; write 14",
        "bands.txt:12: warning: the frequency 14175 is in another unit than the others: they are "
        "in MHz (1.810 on line 4), and 14175 MHz is where no receiver tunes; write 14.175",
        "bands.txt:13: warning: the frequency 14350 is in another unit than the others: they are "
        "in MHz (1.810 on line 4), and 14350 MHz is where no receiver tunes; write 14.35"}},
      // with 9000, the bands after "+" add it and those after "-" subtract it, as written
      {"an offset below 0 that turns every sign line round",
       "clock=125000\noffset=-9000\n+\n" + Frequencies(3, "1810\n") + "-\n" + Frequencies(21),
       {"bands.txt:2: warning: 3 VFO frequencies (lines 4-6) are below 0, the first 1810 + -9000 "
        "= -7190: the offset -9000 is below 0, so every sign line works the other way round; "
        "without its sign they would all be in range (write 9000)"}},
      {"a \"+\" line that may have stood before any of two bands is placed before neither",
       "clock=125000\noffset=9000\n" + Frequencies(3, "14000\n") + "7000\n7100\n7200\n" +
           Frequencies(18),
       {"bands.txt:6: warning: 3 VFO frequencies (lines 6-8) are below 0, the first 7000 - 9000 "
        "= -2000: with the offset added they would all be in range; a \"+\" line before any "
        "band from line 3 to line 6 adds it, so put it where the bands that add the offset "
        "begin"}},
      {"no \"+\" hint where adding the offset does not help either",
       "clock=125000\noffset=9000\n+\n-\n1=-10000\n" + Frequencies(23),
       {"bands.txt:5: warning: the VFO frequency -10000 - 9000 = -19000 is below 0 (the clock is "
        "125000)"}},
      {"numbers as the plan wrote them",
       "clock=125000.0 kHz\noffset=4915.2\n1810\n" + Frequencies(23),
       {"bands.txt:3: warning: the VFO frequency 1810 - 4915.2 = -3105.2 is below 0 (the clock "
        "is 125000.0); with the offset added (a \"+\" line before it) it would be 1810 + 4915.2 = "
        "6725.2"}},
      {"a unit glued to the number, with \"=\" or without",
       Completed("7000kHz\n40m=7.1MHz\n"),
       {"bands.txt:4: warning: '7000kHz' is not a plain number; read as 7000 (put a blank before "
        "a unit)",
        "bands.txt:5: warning: '7.1MHz' is not a plain number; read as 71 (put a blank before a "
        "unit)"}},
      {"the letter O inside a number, whatever stands around it",
       Completed("40m=-1.6O2\n40m=1o.1\n40m=2.74O5E7\n40m=+4755O0\n40m=-0.o775\n"),
       {"bands.txt:4: warning: '-1.6O2' is not a plain number; read as 16 (the letter O in the "
        "number: write -1.602)",
        "bands.txt:5: warning: '1o.1' is not a plain number; read as 1 (the letter o in the "
        "number: write 10.1)",
        "bands.txt:6: warning: '2.74O5E7' is not a plain number; read as 274 (the letter O in "
        "the number: write 2.7405E7)",
        "bands.txt:7: warning: '+4755O0' is not a plain number; read as 4755 (the letter O in "
        "the number: write +475500)",
        "bands.txt:8: warning: '-0.o775' is not a plain number; read as 0 (the letter o in the "
        "number: write -0.0775)"}},
      {"an O at the end that the band does not tell from a zero is no unit",
       Completed("40m=7000\n40m=7100O\n40m=7200\n"),
       {"bands.txt:5: warning: '7100O' is not a plain number; read as 7100"}},
      {"a field without digits is told as an empty one",
       Completed("40m=e5\n40m=.\n40m=-\n"),
       {"bands.txt:4: warning: no number after \"=\" (found 'e5'); the frequency is 0",
        "bands.txt:5: warning: no number after \"=\" (found '.'); the frequency is 0",
        "bands.txt:6: warning: no number after \"=\" (found '-'); the frequency is 0"}},
      {"a clock without digits",
       "clock=MHz\noffset=0\n" + Frequencies(24),
       {"bands.txt:1: warning: no number after \"=\" on the clock line; the clock is 0, so no "
        "tuning word can be computed"}},
      {"an empty plan",
       "",
       {"bands.txt: warning: the plan is empty: it needs a clock line, an "
        "offset line and 24 frequency lines, so no tuning word can be "
        "computed"}},
      {"a plan of one line",
       "clock=125000 kHz\n",
       {"bands.txt: warning: the plan has only its clock line: the offset is 0, and all 24 "
        "entries are written as 0"}},
      {"a plan of one empty line",
       "\n",
       {"bands.txt: warning: the plan has only its clock line: the offset is 0, and all 24 "
        "entries are written as 0",
        "bands.txt:1: warning: the clock line is empty; the clock is 0, so no tuning word can be "
        "computed"}},
      // After a note read as an entry, "2.3=3.8" stands among band 3's lines: its frequency
      // only looks like their names.
      {"a note read as an entry among lines named by their band and point",
       "clock=125\noffset=9\n+\n1.1=1.81\n1.2=1.9\n1.3=2\n3 points per band\n2.1=3.5\n2.2=3.65\n"
       "2.3=3.8\n3.1=7\n3.2=7.1\n3.3=7.2\n",
       {"bands.txt:7: warning: this line starts with a digit, so it is read as a frequency line, "
        "band 2's lower frequency (3), and every frequency line after it one entry later; if it "
        "is a note, start it with \";\""}},
      // With line 4 a comment, "3.1=2.5" is read among band 2's lines, its frequency alike
      // their names.
      {"a frequency line indented among lines named by their band and point",
       "clock=125\noffset=0\n1.1=1.81\n 1.2=1.9\n1.3=2\n2.1=2.3\n2.2=2.4\n2.3=2.495\n3.1=2.5\n"
       "3.2=2.6\n3.3=2.7\n4.1=3.5\n",
       {"bands.txt:4: warning: a comment, since it starts with a blank, though it looks like a "
        "frequency line (start it in the first column)"}},
      // With a line of band 1 left out, 137 MHz is read among 0.19 and 0.35: the bands'
      // numbers after the gap tell nothing of their unit or order.
      {"a band's line left out, the band after it read among other frequencies",
       "clock=500\noffset=10.7\n+\n1=0\n1=0\n2=26.965\n2=27.185\n2=27.405\n3=118\n3=127.5\n"
       "3=1.37e2\n4=0.19\n4=0.35\n4=0.535\n",
       {"bands.txt:6: warning: 1 has 2 frequency lines (lines 4-5), and a band has 3: is a line "
        "of 1 left out? This line (2) is read as band 1's upper frequency, and every band after "
        "it is read shifted"}},
      // Line 10 is named by its entry's number, though its band's other names read as "9.".
      {"a frequency before the entry's number, next to a line named by its number",
       "clock=125\noffset=9\n+\n1=1.81\n2=1.905\n3=2\n4=3.5\n5=3.65\n6=3.8\n7=9.4\n9.65=8\n"
       "9.=9.9\n",
       {"bands.txt:11: warning: the number 9.65 stands before \"=\", where the band's name goes, "
        "so the frequency is read from the name after it, '8' (write the name before \"=\" and "
        "the frequency after it)"}},
      {"a plan of two lines",
       "clock=125000 kHz\noffset=0\n",
       {"bands.txt: warning: no frequency lines: all 24 entries are written as 0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(DiagnosticsOf(c.plan), c.diagnostics) << c.why;
}

// A "-" line typed with a typographic dash reads as a note: told only where a "-" there would
// change the tables, so a plan in which it means nothing different stays silent.
TEST(PlanDiagnosticsTest, ATypographicDashForASignIsToldOnlyWhereItMovesTheTables) {
  // What follows the file name and line number in an expected diagnostic; the rows put
  // "bands.txt:4" or the like before it. Its last words fit plans in which adding is in force at
  // the dash line, where a "-" would change something.
  const std::string told =
      ": warning: a comment, since it starts with a typographic dash, though it looks like a "
      "\"-\" line: the frequencies after it add the offset (write the plain \"-\" sign)";
  // UTF-8, three bytes each. As strings of their own they can stand before a b, as in em +
  // "below": within one literal the hex escape would take the b as another of its digits.
  const std::string en = "\xE2\x80\x93", em = "\xE2\x80\x94", minus = "\xE2\x88\x92";
  const std::string head = "clock=100000 kHz\noffset=9000 kHz\n+\n";
  const struct {
    const char* why;
    std::string plan;
    // Two dash lines in a row get a diagnostic each, since either one alone would move the tables.
    // An empty list means that nothing at all is said of the plan, not just nothing of the dash.
    std::vector<std::string> diagnostics;
  } cases[] = {
      {"an en dash before a note", Completed(en + " VFO below the signal\n"),
       {"bands.txt:4" + told}},
      {"a minus sign alone, CR LF", Completed(minus + "\r\n"), {"bands.txt:4" + told}},
      {"an em dash before a word; each of two", Completed(em + "below\n" + en + "\n"),
       {"bands.txt:4" + told, "bands.txt:5" + told}},
      {"after frequencies that add", Completed(Frequencies(3) + en + " below\n"),
       {"bands.txt:7" + told}},
      {"subtracting is in force", "clock=100000 kHz\noffset=9000 kHz\n-\n" + en + " below\n" +
       Frequencies(24), {}},
      {"a sign line before the next frequency", Completed(en + " below\n+\n"), {}},
      {"no frequency after it", head + Frequencies(24) + en + " the end\n", {}},
      {"a heading, where subtracting would put a VFO frequency below 0",
       Completed(em + " 80 m " + em + "\n3500\n"), {}},
      {"an offset of 0", "clock=100000 kHz\noffset=0\n+\n" + en + " below\n" + Frequencies(24),
       {}},
      {"a line drawn of dashes", Completed(em + em + em + "\n" + en + "-" + en + "\n"), {}},
      {"a dash before a number", Completed(en + "40 m\n"), {}},
      {"quotes, a bullet, other signs", Completed("\xE2\x80\x9C" "below\xE2\x80\x9D\n\xE2\x80\xA2 "
       "below\n\xE2\x80\x98 below\n\xE2\x88\x93 below\n"), {}},
      {"comments and notes that hold one", Completed("; " + en + " below\n# " + en + "\nNote " + en +
       " below\n"), {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DiagnosticsOf(c.plan), c.diagnostics) << c.why;
  }
  // More of them than the reading keeps, none told: none is counted among those not shown.
  std::string many;
  for (int i = 0; i < 100; ++i) many += en + " note\n";
  const std::vector<std::string> lines =
      DiagnosticsOf("clock=100000 kHz\noffset=0\n+\n" + many + "7000\n" +
                    Frequencies(21, " 7000\n") + Frequencies(23));
  ASSERT_EQ(lines.size(), 21u);
  // 21 warnings less the 20 shown leave 1, with "diagnostic" in the singular. Dash lines left out
  // of the reading but counted would raise this number.
  EXPECT_EQ(lines[20], "vfotables: 1 more diagnostic not shown");
}

// Saved as UTF-16, with or without a byte-order mark, either byte order: one diagnostic
// instead of one for every line.
TEST(PlanDiagnosticsTest, APlanSavedAsUtf16IsToldOnce) {
  // ASCII alone, so that the loop below can make UTF-16 of it by giving each character one zero
  // byte.
  const std::string text = "clock=125000 kHz\r\noffset=9000\r\n+\r\n160m=1810\r\n7000\r\n";
  std::string little = "\xFF\xFE", big = "\xFE\xFF", little_bare, big_bare;
  for (const char c : text) {
    // Braces make a string of the two characters listed; with parentheses it would be c copies of
    // a zero byte. The c of clock becomes 63 00 here and 00 63 below.
    little += std::string{c, '\0'};
    big += std::string{'\0', c};
  }
  // Cuts off the two bytes of the mark and keeps the pairs whole, so what is left can be known as
  // UTF-16 by its zero bytes alone.
  little_bare = little.substr(2);
  big_bare = big.substr(2);
  // One list for the four plans, with no line number, since it concerns the file as a whole. The
  // plan's own shortcomings, such as 2 frequencies instead of 24, must not be told beside it.
  const std::vector<std::string> told = {
      "bands.txt: warning: the file is UTF-16 text, which is not read: save it as plain text "
      "(ANSI or UTF-8)"};
  for (const std::string& plan : {little, big, little_bare, big_bare}) {
    EXPECT_EQ(DiagnosticsOf(plan), told);
  }
  // One character and its line end are two bytes, as a single UTF-16 unit is, yet they are plain
  // text. As a plan this falls short in other ways and may be told so, which is why the loop looks
  // for one word instead of comparing the list.
  for (const std::string& line : DiagnosticsOf("7\n")) {
    EXPECT_EQ(line.find("UTF-16"), std::string::npos) << "a line of one byte is no UTF-16";
  }
}

// Holds the cap from two sides: with warnings alone the first twenty in line order are shown, and
// with a failure as well the failure takes one of the twenty places. Both lists end with a 21st
// line that counts what was left out and stands under the program's name instead of the plan's.
TEST(PlanDiagnosticsTest, DiagnosticsStopAtTwentyButAlwaysShowTheFailure) {
  std::string mistakes = "7000\n";  // the indented lines stand inside band 1
  for (int i = 0; i < 30; ++i) mistakes += " 7000\n";
  const std::vector<std::string> warned = DiagnosticsOf(Completed(mistakes));
  ASSERT_EQ(warned.size(), 21u);
  EXPECT_EQ(warned[0].substr(0, 24), "bands.txt:5: warning: a ") << "the first in line order";
  EXPECT_EQ(warned[19].substr(0, 24), "bands.txt:24: warning: a");
  EXPECT_EQ(warned[20], "vfotables: 10 more diagnostics not shown");

  const std::vector<std::string> failed = DiagnosticsOf(Completed(mistakes) + "25\n");
  ASSERT_EQ(failed.size(), 21u);
  EXPECT_EQ(failed[18].substr(0, 24), "bands.txt:23: warning: a");
  EXPECT_EQ(failed[19],
            "bands.txt:58: error: a 25th frequency line: a plan holds 24, 8 "
            "bands of 3")
      << "the cause, in line order, though twenty came before it";
  // 30 warnings less the 19 shown leave 11; the error is shown and does not count here.
  EXPECT_EQ(failed[20], "vfotables: 11 more diagnostics not shown");
}

// Lines the reading left out, beyond those it keeps of a sort, are counted among the
// diagnostics not shown; the first comment that looks like a frequency is still named.
TEST(PlanDiagnosticsTest, LinesLeftOutOfTheReadingAreCountedAmongThoseNotShown) {
  std::string plan = "clock=100000\noffset=0\n";
  for (int i = 0; i < 100000; ++i) plan += "+5\n";
  // Comes after the mass of sign lines, so it is named only if many lines of one sort do not keep
  // out a line of another.
  plan += "  7000\n";
  // The count has to go on after the comment: these 100 sign lines are part of the total below.
  for (int i = 0; i < 100; ++i) plan += "-1\n";
  const std::vector<std::string> lines = DiagnosticsOf(plan);
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0],
            "bands.txt: warning: no frequency lines: all 24 entries are written as 0 (a "
            "frequency line starts with a digit in the first column; line 100003 looks like one)");
  // 1 for the plan, 100000 + 100 for the sign lines and 1 for the comment make 100102; less the 20
  // shown, that is 100082.
  EXPECT_EQ(lines[20], "vfotables: 100082 more diagnostics not shown");
}

}  // namespace
