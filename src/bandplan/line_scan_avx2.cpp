// The scan with AVX2, which most x86-64 processors of the last ten years have. Each function
// here is marked for AVX2 rather than the whole file built for it: an inline function of a
// shared header built for AVX2 here could be the copy the linker keeps for every file.
#include <immintrin.h>

#include "bandplan/line_scan_by_groups.h"
#include "bandplan/line_scan_notes.h"
#include "bandplan/line_scan_x86.h"
#include "bandplan/line_start.h"

namespace {

__attribute__((target("avx2"))) __m256i Splat(int byte) {
  return _mm256_set1_epi8(static_cast<char>(byte));
}

// Bit i for each of the 64 bytes whose lane i (low, then high) is set.
__attribute__((target("avx2"))) std::uint64_t BitsOfLanes(__m256i low, __m256i high) {
  const auto low_bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(low));
  const auto high_bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(high));
  return low_bits | std::uint64_t{high_bits} << 32;
}

__attribute__((target("avx2"))) bool HasEquals(__m256i low, __m256i high) {
  const __m256i equals =
      _mm256_or_si256(_mm256_cmpeq_epi8(low, Splat('=')), _mm256_cmpeq_epi8(high, Splat('=')));
  return _mm256_movemask_epi8(equals) != 0;
}

__attribute__((target("avx2,popcnt"))) const char* PassOverGroupsAvx2(const char* group,
                                                                      const char* end,
                                                                      std::int64_t& lines) {
  std::int64_t lfs_passed = 0;  // not in lines, which any byte read might alias
  const char* open_note = nullptr;
  for (; end - group > 64; group += 64) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group + 32));
    const __m256i low_lfs = _mm256_cmpeq_epi8(low, Splat('\n'));
    const __m256i high_lfs = _mm256_cmpeq_epi8(high, Splat('\n'));
    // Lanes of the bytes that start lines passed over by them alone: LF (an empty line) and
    // kCommentStarts.
    __m256i low_passed = low_lfs;
    __m256i high_passed = high_lfs;
    for (const unsigned char comment : kCommentStarts) {
      low_passed = _mm256_or_si256(low_passed, _mm256_cmpeq_epi8(low, Splat(comment)));
      high_passed = _mm256_or_si256(high_passed, _mm256_cmpeq_epi8(high, Splat(comment)));
    }
    const std::uint64_t lfs = BitsOfLanes(low_lfs, high_lfs);
    // Bit i: byte i starts a line.
    const std::uint64_t starts = lfs << 1 | std::uint64_t{group[-1] == '\n'};
    const std::uint64_t others = starts & ~BitsOfLanes(low_passed, high_passed);
    if ((others != 0 || open_note != nullptr) &&
        !PassOverNotes(group, starts, others, HasEquals(low, high), open_note)) {
      break;
    }
    lfs_passed += __builtin_popcountll(lfs);
  }
  lines += lfs_passed;
  return open_note != nullptr ? open_note : group;
}

}  // namespace

const char* SkipIgnoredLinesAvx2(const char* begin, const char* end, std::int64_t& lines) {
  return SkipIgnoredLinesByGroups(begin, end, lines, PassOverGroupsAvx2);
}
