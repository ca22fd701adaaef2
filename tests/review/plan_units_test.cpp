// What a plan's numbers tell of its unit, and the words about a clock or an offset written
// in another unit than the frequencies.
#include "review/plan_units.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "golden_cases.h"
#include "run_plan.h"

namespace {

std::vector<std::string> DiagnosticsOf(const std::string& bytes) {
  return DiagnosticLines(ReadAndReview(bytes).diagnostics);
}

TEST(PlanUnitsTest, ThePlansUnitFromTheClocksWordElseFromItsFrequencies) {
  const struct {
    const char* plan;
    const char* unit;
  } cases[] = {
      {"clock=125000 kHz ; resolution 0.03 Hz\noffset=0\n", "kHz"},
      {"clock=125 MHz\noffset=0\n", "MHz"},
      {"clock=125000000\noffset=0\n7000000\n7100000\n", "Hz"},
      {"clock=125000\noffset=9000\n7000\n7100\n14000\n", "kHz"},
      {"clock=125\noffset=0\n", ""},
      // aviation and marine VHF are where receivers tune, not 118 and 156 kHz
      {"clock=300000\noffset=0\n118000\n127500\n137000\n156000\n159000\n162025\n", "kHz"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlanUnit(ReadAndReview(c.plan).reading), c.unit) << c.plan;
}

TEST(PlanUnitsTest, ABandsNameStatesItsFrequency) {
  const struct {
    const char* name;
    double hertz;
  } cases[] = {
      {"80m low", 299792458.0 / 80}, {"1.25m", 299792458.0 / 1.25}, {"17m", 299792458.0 / 17},
      {"18.068MHz lo", 18.068e6},    {"630M", 299792458.0 / 630},   {"475kHz", 475e3},
      {"1", 0},                      {"Band 1 low", 0},              {"2 m", 0},
      {"10min", 0},                  {"m", 0},                       {"0m", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NamedHertz(c.name), c.hertz) << c.name;
  // 18068 is a time signal in Hz as much as 17 m in kHz: the band's name decides, so the
  // offset's "Hz" is the slip, not the frequencies'
  EXPECT_EQ(DiagnosticsOf("reloj=66666.667\nZF=455000 Hz\n+\n17m lo= 18068\n17m mid= 18118\n"
                          "17m hi= 18168\n")[0],
            "bands.txt:2: warning: the offset 455000 is written in Hz, another unit than the "
            "frequencies: they are in kHz (18068 on line 4); write 455 kHz (clock, offset and "
            "frequencies share one unit)");
}

// Real plans, in Hz, kHz and MHz, of HF and LF/MF bands, with clocks of 20 MHz to 1 GHz and
// offsets of 0 to 100 MHz, say nothing about their units; the same plans with the clock in
// another unit than the frequencies, or the offset 1000 times too large, are told where the
// VFO frequencies no longer fit below half the clock. Where they still fit, the plan reads as
// one in the clock's unit, which tunes other frequencies: it is not told. An offset 1000
// times too small reads as a CW note or a low IF, which plans have: it is not told.
TEST(PlanUnitsTest, TellsAClockOrOffsetInAnotherUnit) {
  // Frequencies in kHz: 2200 m, 630 m, 160 m, and HF up to 6 m.
  const std::vector<double> lf_mf = {135.7, 136.5, 137.8, 472, 475, 479, 1810, 1900, 2000};
  const std::vector<double> hf = {3500,  3650,  3800,  7000,  7100,  7200,  14000, 14175, 14350,
                                  21000, 21225, 21450, 28000, 28850, 29700, 50000, 52000, 54000};
  const auto plan = [](double clock, double offset, const std::vector<double>& khz, double unit) {
    std::ostringstream text;
    text.precision(12);
    text << "clock=" << clock << " \noffset=" << offset << " \n+\n";
    for (const double f : khz) text << "1=" << f * 1000 / unit << "\n";
    return text.str();
  };
  const auto units_told = [](const std::string& bytes) {
    int count = 0;
    for (const std::string& line : DiagnosticsOf(bytes)) {
      count += line.find("in another unit than the frequencies") != std::string::npos ||
               line.find("is the clock") != std::string::npos ||
               // where a digit left out fits as well as a unit, neither is named
               line.find("check its digits on line 1") != std::string::npos ||
               line.find("is the offset") != std::string::npos;
    }
    return count;
  };
  for (const auto* bands : {&lf_mf, &hf}) {
    for (const double unit : {1.0, 1e3, 1e6}) {
      for (const double clock : {20e6, 25e6, 125e6, 180e6, 400e6, 1e9}) {
        for (const double offset : {0.0, 455e3, 4.9152e6, 9e6, 10.7e6, 45e6, 100e6}) {
          const std::string at = " (unit " + std::to_string(unit) + ", clock " +
                                 std::to_string(clock) + ", offset " + std::to_string(offset) + ")";
          // A plan whose VFO frequencies do not fit below half the clock is no correct plan,
          // and a unit named for its clock or offset must make it one.
          const bool fits = bands->back() * 1000 + offset <= clock / 2;
          if (!fits) continue;
          EXPECT_EQ(units_told(plan(clock / unit, offset / unit, *bands, unit)), 0)
              << "silent" << at;
          for (const double wrong : {1e3, 1e-3}) {
            if (unit * wrong < 1 || unit * wrong > 1e6) continue;  // no such unit
            const bool clock_fits = bands->back() * 1000 + offset <= clock / wrong / 2;
            const int clock_told = units_told(plan(clock / unit / wrong, offset / unit, *bands, unit));
            if (clock_fits) {
              EXPECT_EQ(clock_told, 0) << "a plan in the clock's unit" << at;
            } else {
              EXPECT_GE(clock_told, 1) << "the clock in another unit" << at;
            }
            if (offset == 0) continue;
            const int told = units_told(plan(clock / unit, offset / unit / wrong, *bands, unit));
            if (wrong > 1) {
              EXPECT_EQ(told, 0) << "an offset 1000 times too small" << at;
            } else if (offset * 1000 > 500e6) {
              EXPECT_GE(told, 1) << "an offset 1000 times too large" << at;
            }
          }
        }
      }
    }
  }
  // Frequencies a thousand times smaller than the clock and offset suggest, whose VFO
  // frequencies all fit below half the clock, are a plan of other frequencies: not told.
  EXPECT_EQ(units_told(plan(125000, 9000, hf, 1e6)), 0) << "frequencies of a VLF plan";
  // Where they do not fit, the clock is told.
  EXPECT_GE(units_told(plan(180, 9000, hf, 1e3)), 1) << "the clock in MHz, the rest in kHz";
  for (const std::string& name : GoldenCases()) {
    EXPECT_EQ(units_told(GoldenFile(name, "bands.txt")), 0) << name;
  }
}

}  // namespace
