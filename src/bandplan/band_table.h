// The band table: what the band plan says, as the include files need it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/failure.h"

constexpr int kBands = 8;
constexpr int kPoints = 3;  // 1 lower, 2 middle, 3 upper frequency of a band
constexpr int kEntries = kBands * kPoints;

// Entries 1..kEntries; any other index raises ERangeError. Entry 3(b - 1) + p is band b's
// point p. Unfilled entries stay 0.
class EntryArray {
 public:
  double& operator[](int k) { return values_[Index(k)]; }
  double operator[](int k) const { return values_[Index(k)]; }

 private:
  static std::size_t Index(int k) {
    if (k < 1 || k > kEntries) RaiseRangeError();
    return static_cast<std::size_t>(k - 1);
  }
  std::array<double, kEntries> values_{};
};

// Filled by the band-plan reader, only read by the table writer.
struct BandTable {
  double RefClock = 0;     // reference clock of the synthesizer
  double IfOffset = 0;     // added to or subtracted from every input frequency
  bool AddOffset = false;  // the reader's sign mode while it reads
  std::int32_t EntryCount = 0;
  EntryArray InputFreq;  // as written in the plan
  EntryArray VfoFreq;    // InputFreq plus or minus IfOffset
  // The plan line each entry came from, entry k at [k - 1]: what a page names and marks.
  std::array<std::int64_t, kEntries> EntryLine{};
};
