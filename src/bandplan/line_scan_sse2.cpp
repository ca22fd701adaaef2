// The scan with SSE2, which every x86-64 processor has.
#include <emmintrin.h>

#include "bandplan/line_scan_by_groups.h"
#include "bandplan/line_scan_notes.h"
#include "bandplan/line_scan_x86.h"
#include "bandplan/line_start.h"

namespace {

__m128i Splat(int byte) { return _mm_set1_epi8(static_cast<char>(byte)); }

__m128i Load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// Lanes whose byte starts a line passed over by it alone: an LF (the line is empty) or one of
// kCommentStarts.
__m128i PassedOverStarts(__m128i bytes, __m128i lfs) {
  __m128i passed = lfs;
  for (const unsigned char comment : kCommentStarts) {
    passed = _mm_or_si128(passed, _mm_cmpeq_epi8(bytes, Splat(comment)));
  }
  return passed;
}

// Bit i for each lane i of the four that is set.
std::uint64_t BitsOfLanes(const __m128i (&lanes)[4]) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 4; ++i) {
    bits |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(lanes[i]))} << 16 * i;
  }
  return bits;
}

bool HasEquals(const char* group) {
  __m128i equals = _mm_setzero_si128();
  for (int i = 0; i < 4; ++i) {
    equals = _mm_or_si128(equals, _mm_cmpeq_epi8(Load(group + 16 * i), Splat('=')));
  }
  return _mm_movemask_epi8(equals) != 0;
}

std::int64_t SumOfLanes(__m128i counts) {
  const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
  return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
}

const char* PassOverGroupsSse2(const char* group, const char* end, std::int64_t& lines) {
  const __m128i lf = Splat('\n');
  __m128i counts = _mm_setzero_si128();  // LFs in byte lanes
  int groups = 0;                        // since the lanes were last summed
  const char* open_note = nullptr;
  for (; end - group > 64; group += 64) {
    __m128i lfs[4];
    __m128i others[4];  // lanes of lines started otherwise than those passed over by it
    for (int i = 0; i < 4; ++i) {
      const char* at = group + 16 * i;
      const __m128i bytes = Load(at);
      lfs[i] = _mm_cmpeq_epi8(bytes, lf);
      const __m128i starts = _mm_cmpeq_epi8(Load(at - 1), lf);
      others[i] = _mm_andnot_si128(PassedOverStarts(bytes, lfs[i]), starts);
    }
    const __m128i found =
        _mm_or_si128(_mm_or_si128(others[0], others[1]), _mm_or_si128(others[2], others[3]));
    if (_mm_movemask_epi8(found) != 0 || open_note != nullptr) {
      if (!PassOverNotes(group, BitsOfLanes(lfs) << 1 | std::uint64_t{group[-1] == '\n'},
                         BitsOfLanes(others), HasEquals(group), open_note))
        break;
    }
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
  return open_note != nullptr ? open_note : group;
}

}  // namespace

const char* SkipIgnoredLinesSse2(const char* begin, const char* end, std::int64_t& lines) {
  return SkipIgnoredLinesByGroups(begin, end, lines, PassOverGroupsSse2);
}
