// The scan with SSE2, which every x86-64 processor has.
#include <emmintrin.h>

#include "bandplan/line_scan_by_groups.h"
#include "bandplan/line_scan_x86.h"
#include "bandplan/line_start.h"

namespace {

__m128i Splat(int byte) { return _mm_set1_epi8(static_cast<char>(byte)); }

__m128i Load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// Lanes whose byte starts a line the scan passes over without asking: an LF (the line is
// empty), a CR before an LF, or one of kCommentStarts.
__m128i PassedOverStarts(__m128i bytes, __m128i lfs, __m128i next_lfs) {
  __m128i passed = _mm_or_si128(lfs, _mm_and_si128(next_lfs, _mm_cmpeq_epi8(bytes, Splat('\r'))));
  for (const unsigned char comment : kCommentStarts) {
    passed = _mm_or_si128(passed, _mm_cmpeq_epi8(bytes, Splat(comment)));
  }
  return passed;
}

std::int64_t SumOfLanes(__m128i counts) {
  const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
  return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
}

const char* PassOverGroupsSse2(const char* group, const char* end, std::int64_t& lines) {
  const __m128i lf = Splat('\n');
  __m128i counts = _mm_setzero_si128();  // LFs in byte lanes
  int groups = 0;                        // since the lanes were last summed
  for (; end - group > 64; group += 64) {
    __m128i lfs[4];
    __m128i found = _mm_setzero_si128();
    for (int i = 0; i < 4; ++i) {
      const char* at = group + 16 * i;
      const __m128i bytes = Load(at);
      lfs[i] = _mm_cmpeq_epi8(bytes, lf);
      const __m128i starts = _mm_cmpeq_epi8(Load(at - 1), lf);
      const __m128i passed = PassedOverStarts(bytes, lfs[i], _mm_cmpeq_epi8(Load(at + 1), lf));
      found = _mm_or_si128(found, _mm_andnot_si128(passed, starts));
    }
    if (_mm_movemask_epi8(found) != 0) break;
    // An LF lane is -1: subtracting counts it.
    for (const __m128i lfs_of_16 : lfs) counts = _mm_sub_epi8(counts, lfs_of_16);
    // A lane gains at most 4 a group, and must stay below 256.
    if (++groups == 63) {
      lines += SumOfLanes(counts);
      counts = _mm_setzero_si128();
      groups = 0;
    }
  }
  lines += SumOfLanes(counts);
  return group;
}

}  // namespace

const char* SkipIgnoredLinesSse2(const char* begin, const char* end, std::int64_t& lines) {
  return SkipIgnoredLinesByGroups(begin, end, lines, PassOverGroupsSse2);
}
