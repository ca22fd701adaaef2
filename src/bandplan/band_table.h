// The band table: what the band plan says, as the include files need it.
#pragma once

#include <array>
#include <cstddef>

constexpr int kBands = 8;
constexpr int kPoints = 3;  // 1 lower, 2 middle, 3 upper frequency of a band
constexpr int kEntries = kBands * kPoints;

// Entries are held at 0..kEntries - 1 in file order; people count them from 1. The entry at
// index i is band BandOf(i)'s point PointOf(i), both counted from 1.
constexpr std::size_t EntryIndex(int band, int point) {
  return static_cast<std::size_t>(kPoints * (band - 1) + point - 1);
}
constexpr int BandOf(std::size_t i) { return static_cast<int>(i) / kPoints + 1; }
constexpr int PointOf(std::size_t i) { return static_cast<int>(i) % kPoints + 1; }

// Filled by the band-plan reader; the tables are made from it. Unfilled entries stay 0.
struct BandTable {
  double RefClock = 0;  // reference clock of the synthesizer
  double IfOffset = 0;  // added to or subtracted from every input frequency
  int EntryCount = 0;   // entries filled, from index 0
  std::array<double, kEntries> InputFreq{};  // as written in the plan
  std::array<double, kEntries> VfoFreq{};    // InputFreq plus or minus IfOffset
};
