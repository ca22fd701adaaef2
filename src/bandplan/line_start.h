// Which lines of a band plan the reader must see, decided by their first bytes. Every other
// line after line 3 is a comment the reader ignores: it is only counted, so that the line
// numbers of the diagnostics stay right, and it may be passed over a block at a time.
//
// The rule is in this one place for every scan that passes lines over: LineMatters, which
// the vector scans ask about every line that does not start as the commonest comments do.
#pragma once

#include <cstring>

#include "bandplan/plan_bytes.h"

// First bytes of the comment lines that the vector scans pass over without asking
// LineMatters, with empty lines (LF or CR LF alone): the ways plans write comments. Any other
// line they meet is asked. Each byte here must start only lines that do not matter.
inline constexpr unsigned char kCommentStarts[] = {';', '#'};

// True when the bytes from `at` may start a number once blanks, tabs and CRs (which the
// reader drops, or which end the line with its LF) are passed over; bytes cut off by `end`
// may.
constexpr bool NumberMayStart(const char* at, const char* end) {
  while (at != end && (IsBlank(*at) || *at == '\r')) ++at;
  return at == end || IsDigit(*at) || *at == '.' || *at == '+' || *at == '-';
}

// True when the line from `at` has an "=" with a number after it (as NumberMayStart).
inline bool NumberMayFollowEquals(const char* at, const char* end) {
  const void* lf = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
  const char* line_end = lf == nullptr ? end : static_cast<const char*>(lf);
  const void* equals = std::memchr(at, '=', static_cast<std::size_t>(line_end - at));
  if (equals == nullptr) return line_end == end;
  return NumberMayStart(static_cast<const char*>(equals) + 1, end);
}

// True when the line that starts at `start` (before `end`, where the bytes known so far end)
// matters: it starts with a digit (a frequency), "+" or "-", or Ctrl-Z (which ends the plan
// at the start of a line); or with a blank, a tab or a letter, and reads like a frequency
// line, or with a typographic dash, as a "-" line typed in a word processor does, which a
// diagnostic points out. A line whose bytes are cut off by `end` before they decide
// matters, since they are not known. A CR is dropped wherever it is not part of CR LF, so a
// line starting with one that is not followed by LF reads as its next bytes do: it matters
// too; a line that is just CR LF is an empty line.
inline bool LineMatters(const char* start, const char* end) {
  if (start == end) return true;
  const char first = *start;
  if (first == '\r') return start + 1 == end || start[1] != '\n';
  if (IsBlank(first)) return NumberMayStart(start + 1, end);
  if (IsLetter(first)) return NumberMayFollowEquals(start + 1, end);
  if (first == '\xE2') {
    const auto known = static_cast<std::size_t>(end - start);
    // A CR among its bytes is dropped: the reader may read a dash there.
    return known < kTypographicDashSize || StartsWithTypographicDash({start, known}) ||
           std::memchr(start, '\r', kTypographicDashSize) != nullptr;
  }
  return IsDigit(first) || first == '+' || first == '-' || first == 0x1A;
}
