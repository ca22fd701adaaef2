#include "bandplan/plan_line.h"

#include <cstring>

#include "bandplan/plan_bytes.h"

void PlanLine::TakeStart(char c) {
  if (c == '\r') return;
  if (length_ == 0) carries_number_ = carries_ == Carries::kAlways || IsDigit(c);
  if (length_ < kStartKept) start_[length_++] = c;
  if (!visible_seen_ && !IsBlank(c)) {
    visible_seen_ = true;
    first_visible_ = c;
  }
  start_known_ = length_ == kStartKept && visible_seen_;
}

void PlanLine::Add(std::string_view bytes) {
  // Most lines start with ordinary bytes: take them at once.
  if (length_ == 0 && bytes.size() >= kStartKept && !IsBlank(bytes[0]) &&
      std::memchr(bytes.data(), '\r', kStartKept) == nullptr) {
    std::memcpy(start_, bytes.data(), kStartKept);
    first_visible_ = bytes[0];
    length_ = kStartKept;
    visible_seen_ = start_known_ = true;
    carries_number_ = carries_ == Carries::kAlways || IsDigit(bytes[0]);
  }
  for (std::size_t i = 0; i < bytes.size() && !start_known_; ++i) {
    // A line of blanks is a comment however long: its blanks are passed over at once.
    if (length_ == kStartKept && !visible_seen_) {
      i = bytes.find_first_not_of(" \t\r", i);
      if (i == bytes.npos) break;
    }
    TakeStart(bytes[i]);
  }
  if (!carries_number_) {
    // A comment that starts with a letter keeps the field after its first "=", if it has
    // one, so that a frequency line written with a word first can be told; other comments
    // cost nothing, and this one no more than a search for "=".
    if (carries_ == Carries::kAlways || !IsLetter(first())) return;
    if (!seen_equals_) {
      // The name is the line's start, whichever pieces it comes in; its first bytes only,
      // so a long comment copies no more than a short one.
      const std::size_t equals = bytes.find('=');
      TakeName(bytes.substr(0, equals));
      if (equals == std::string_view::npos) return;
      seen_equals_ = true;
      bytes.remove_prefix(equals + 1);
    }
  }
  if (!seen_equals_) TakeName(bytes.substr(0, bytes.find('=')));
  // Until the first "=" the field is taken from the line's start, in case none follows.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (state_ == FieldState::kAfter && field_.AddAfter(bytes[i])) continue;
    if (state_ == FieldState::kAfter) {
      if (seen_equals_) return;  // the field is complete
      i = bytes.find('=', i);    // nothing else can change it
      if (i == bytes.npos) return;
    }
    const char c = bytes[i];
    if (c == '\r') continue;
    if (c == '=' && !seen_equals_) {
      seen_equals_ = true;
      field_.Clear();
      state_ = FieldState::kBefore;
    } else if (IsBlank(c)) {
      if (state_ == FieldState::kInside) state_ = FieldState::kAfter;
    } else if (state_ != FieldState::kAfter) {
      state_ = FieldState::kInside;
      field_.Add(c);
    }
  }
}

void PlanLine::TakeName(std::string_view bytes) {
  for (const char c : bytes) {
    if (name_.size() == kNameKept) return;
    if (c != '\r') name_ += c;
  }
}

