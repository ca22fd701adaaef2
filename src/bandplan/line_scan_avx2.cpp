// The scan with AVX2, which most x86-64 processors of the last ten years have. Each function
// here is marked for AVX2 rather than the whole file built for it: an inline function of a
// shared header built for AVX2 here could be the copy the linker keeps for every file.
#include <immintrin.h>

#include "bandplan/line_scan_by_groups.h"
#include "bandplan/line_scan_x86.h"
#include "bandplan/line_start.h"

namespace {

// Bit i for each of the 64 bytes whose byte i (low, then high) is `byte`.
__attribute__((target("avx2"))) std::uint64_t BitsOf(__m256i low, __m256i high, int byte) {
  const __m256i splat = _mm256_set1_epi8(static_cast<char>(byte));
  const auto low_bits =
      static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, splat)));
  const auto high_bits =
      static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, splat)));
  return low_bits | std::uint64_t{high_bits} << 32;
}

__attribute__((target("avx2,popcnt"))) const char* PassOverGroupsAvx2(const char* group,
                                                                      const char* end,
                                                                      std::int64_t& lines) {
  std::int64_t lfs_passed = 0;  // not in lines, which any byte read might alias
  for (; end - group > 64; group += 64) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group + 32));
    const std::uint64_t lfs = BitsOf(low, high, '\n');
    // Bit i: byte i starts a line; byte i + 1 is an LF.
    const std::uint64_t starts = lfs << 1 | std::uint64_t{group[-1] == '\n'};
    const std::uint64_t lfs_next = lfs >> 1 | std::uint64_t{group[64] == '\n'} << 63;
    // Lines passed over without asking: empty ones, CR LF alone, and kCommentStarts.
    std::uint64_t passed = lfs | (BitsOf(low, high, '\r') & lfs_next);
    for (const unsigned char comment : kCommentStarts) passed |= BitsOf(low, high, comment);
    if ((starts & ~passed) != 0) break;
    lfs_passed += __builtin_popcountll(lfs);
  }
  lines += lfs_passed;
  return group;
}

}  // namespace

const char* SkipIgnoredLinesAvx2(const char* begin, const char* end, std::int64_t& lines) {
  return SkipIgnoredLinesByGroups(begin, end, lines, PassOverGroupsAvx2);
}
