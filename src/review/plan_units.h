// What a plan's numbers tell of its unit: the clock, the offset and the frequencies must
// share one, Hz, kHz or MHz, and a plan that mixes them gives tables that assemble and are
// wrong in every word.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bandplan/reading.h"

// A number of the plan: its value, its text as the plan wrote it (or as the value reads,
// where the plan's text would not do), the digits after the point that text has, and its line.
struct WrittenNumber {
  double value = 0;
  std::string text;
  int decimals = 0;
  std::int64_t line = 0;
};

constexpr int kNoUnit = -1;
// Hz, kHz and MHz by index; kNoUnit where nothing tells.
double UnitFactor(int unit);
const char* UnitName(int unit);
// The unit a word such as "khz" or "MHz" names, or kNoUnit.
int UnitNamed(const std::string& word);

// Where receivers tune: time signals from 15 kHz, the amateur bands from 135.7 kHz through
// the short waves to 6 m, 4 m, FM broadcast, 2 m, 1.25 m and 70 cm. The ranges overlap when
// read 1000 times apart (144 is 144 kHz or 2 m), so one number alone may not tell its unit.
bool InAReceiversRange(double hertz);
// What a synthesizer's clock is: 10 MHz to 2 GHz.
bool PlausibleClock(double hertz);
// The largest clock PlausibleClock holds, in Hz.
double LargestPlausibleClock();
// What an offset is: 0, a CW note of a few hundred Hz, or an IF up to 500 MHz.
bool PlausibleOffset(double hertz);

// The plan's unit: the one in which most frequencies not 0 lie in a receiver's range, the
// clock's plausibility and the unit words after the clock and the offset (kNoUnit for none)
// deciding between units as good; kNoUnit when that leaves two, or when no frequency lies in
// a range in any unit.
int PlanUnitOf(double clock, const std::vector<double>& frequencies, int clock_word,
               int offset_word = kNoUnit, const std::vector<double>& named = {});

// The frequency, in Hz, that a band's name states at its start: a wavelength ("80m",
// "1.25m") or a frequency with its unit ("18.068MHz"); 0 where it states none.
double NamedHertz(const std::string& name);

// The plan's unit, "Hz", "kHz" or "MHz": the unit word written after the clock's number, else
// the unit PlanUnitOf finds; empty where neither tells.
std::string PlanUnit(const Reading& reading);
