// What the band-plan reader keeps of one line, whatever the line's length: its first bytes
// and, on a line that carries a number, its number field. The rest is looked at once and
// let go, so a long comment costs no memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bandplan/number_scan.h"

// No CR is part of a line: CR LF ends a line like LF, and a CR anywhere else is dropped
// and the line goes on. Dropping them here, where bytes are looked at, lets the line reader
// hand out a line ending in CR LF as fast as one ending in LF.
class PlanLine {
 public:
  // Which lines carry a number: every line (the clock and offset lines), or only a line
  // that starts with a digit (a frequency line).
  enum class Carries { kAlways, kIfFrequency };
  explicit PlanLine(Carries carries) : carries_(carries) {}

  // Takes the next bytes of the line, in order.
  void Add(std::string_view bytes);

  bool empty() const { return length_ == 0; }
  // The first kStartKept bytes, fewer where the line is shorter: enough to tell a "-" line
  // typed with a typographic dash (three bytes) from a line of them.
  std::string_view start() const { return {start_, static_cast<std::size_t>(length_)}; }
  // The first and second byte; 0 where the line is shorter.
  char first() const { return start_[0]; }
  char second() const { return start_[1]; }
  bool has_second() const { return length_ >= 2; }
  // The first byte that is not a blank or a tab; 0 when there is none.
  char first_visible() const { return first_visible_; }

  bool carries_number() const { return carries_number_; }
  bool has_equals() const { return seen_equals_; }
  // The number field is the text after the first "=", or the whole line without one, from
  // its first byte that is not a blank or a tab up to the next blank or tab; empty on a line
  // without a number, except on a line that starts with a letter, whose field after its
  // first "=" is kept. Its scan holds the word of letters right after it too ("kHz").
  NumberScan field() const { return field_.scan(); }
  bool field_has_digits() const { return field_.has_digits(); }
  // On a line that carries a number, or a letter-first line with "=" (of such a line, only
  // from the piece of it that holds the "="): the text before its first "=", CRs dropped, its
  // first kNameKept bytes ("160m low").
  std::string_view name() const { return name_; }

  static constexpr std::size_t kNameKept = 64;
  static constexpr int kStartKept = 4;

 private:
  enum class FieldState { kBefore, kInside, kAfter };

  void TakeStart(char c);
  // Takes bytes before the first "=" into the name, as far as it is kept.
  void TakeName(std::string_view bytes);

  Carries carries_;
  int length_ = 0;  // counted only as far as the start is kept
  bool start_known_ = false;
  char start_[kStartKept] = {};
  char first_visible_ = 0;
  bool visible_seen_ = false;
  bool carries_number_ = false;
  bool seen_equals_ = false;
  FieldState state_ = FieldState::kBefore;
  NumberScanner field_;
  std::string name_;
};
