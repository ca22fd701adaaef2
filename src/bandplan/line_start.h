// Which lines of a band plan the reader must see, decided by how they start. Every other
// line after line 3 is a comment the reader ignores: it is only counted, so that the line
// numbers of the diagnostics stay right, and it may be passed over a block at a time.
//
// The rule is in this one place for every scan that passes lines over, the vector ones
// included: a byte class added to kStartsThatMatter is seen by all of them.
#pragma once

// A range of byte values, both ends included.
struct ByteRange {
  unsigned char low;
  unsigned char high;
};

// First bytes of lines that matter: a frequency (a digit), "+" and "-", a blank and a tab
// (the line may look like one of those, which a diagnostic points out), and Ctrl-Z, which
// ends the plan at the start of a line. Letters, ";", "#" and every other byte start a
// comment, and so does the LF of an empty line.
inline constexpr ByteRange kStartsThatMatter[] = {
    {'0', '9'}, {'+', '+'}, {'-', '-'}, {' ', ' '}, {'\t', '\t'}, {0x1A, 0x1A},
};

// A CR is dropped wherever it is not part of CR LF, so a line starting with a CR that is
// not followed by LF reads as its next bytes do: it matters too. A line that is just CR LF
// is an empty line.
constexpr bool IsStartThatMatters(unsigned char first) {
  for (const ByteRange range : kStartsThatMatter) {
    if (first >= range.low && first <= range.high) return true;
  }
  return false;
}

// True when the line that starts at `start` (before `end`, where the bytes known so far end)
// matters; a line whose start is cut off by `end` matters, since its bytes are not known.
constexpr bool LineMatters(const char* start, const char* end) {
  if (start == end) return true;
  const auto first = static_cast<unsigned char>(*start);
  if (first == '\r') return start + 1 == end || start[1] != '\n';
  return IsStartThatMatters(first);
}
