// The scan with NEON, which every aarch64 processor has.
#include <arm_neon.h>

#include "bandplan/line_scan.h"
#include "bandplan/line_scan_by_groups.h"
#include "bandplan/line_start.h"

namespace {

uint8x16_t Load(const char* at) { return vld1q_u8(reinterpret_cast<const std::uint8_t*>(at)); }

// Lanes whose byte starts a line the scan passes over without asking: an LF (the line is
// empty), a CR before an LF, or one of kCommentStarts.
uint8x16_t PassedOverStarts(uint8x16_t bytes, uint8x16_t lfs, uint8x16_t next_lfs) {
  uint8x16_t passed = vorrq_u8(lfs, vandq_u8(next_lfs, vceqq_u8(bytes, vdupq_n_u8('\r'))));
  for (const unsigned char comment : kCommentStarts) {
    passed = vorrq_u8(passed, vceqq_u8(bytes, vdupq_n_u8(comment)));
  }
  return passed;
}

const char* PassOverGroupsNeon(const char* group, const char* end, std::int64_t& lines) {
  const uint8x16_t lf = vdupq_n_u8('\n');
  uint8x16_t counts = vdupq_n_u8(0);  // LFs in byte lanes
  int groups = 0;                     // since the lanes were last summed
  for (; end - group > 64; group += 64) {
    uint8x16_t lfs[4];
    uint8x16_t found = vdupq_n_u8(0);
    for (int i = 0; i < 4; ++i) {
      const char* at = group + 16 * i;
      const uint8x16_t bytes = Load(at);
      lfs[i] = vceqq_u8(bytes, lf);
      const uint8x16_t starts = vceqq_u8(Load(at - 1), lf);
      const uint8x16_t passed = PassedOverStarts(bytes, lfs[i], vceqq_u8(Load(at + 1), lf));
      found = vorrq_u8(found, vbicq_u8(starts, passed));
    }
    if (vmaxvq_u8(found) != 0) break;
    // An LF lane is 255: subtracting counts it.
    for (const uint8x16_t lfs_of_16 : lfs) counts = vsubq_u8(counts, lfs_of_16);
    // A lane gains at most 4 a group, and must stay below 256.
    if (++groups == 63) {
      lines += vaddlvq_u8(counts);
      counts = vdupq_n_u8(0);
      groups = 0;
    }
  }
  lines += vaddlvq_u8(counts);
  return group;
}

}  // namespace

const char* SkipIgnoredLines(const char* begin, const char* end, std::int64_t& lines) {
  return SkipIgnoredLinesByGroups(begin, end, lines, PassOverGroupsNeon);
}

std::vector<NamedLineScan> VectorLineScans() { return {{"NEON", SkipIgnoredLines}}; }
