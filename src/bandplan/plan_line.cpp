#include "bandplan/plan_line.h"

#include <algorithm>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void PlanLine::Add(std::string_view bytes) {
  if (!started_) {
    bytes.remove_prefix(std::min(bytes.find_first_not_of('\r'), bytes.size()));
    if (bytes.empty()) return;
    started_ = true;
    first_ = bytes.front();
    carries_number_ = carries_ == Carries::kAlways || IsDigit(first_);
  }
  if (!carries_number_) return;
  // Until the first "=" the field is taken from the line's start, in case none follows.
  for (const char c : bytes) {
    if (seen_equals_ && state_ == FieldState::kAfter) return;  // the field is complete
    if (c == '\r') continue;
    if (c == '=' && !seen_equals_) {
      seen_equals_ = true;
      field_.clear();
      state_ = FieldState::kBefore;
    } else if (IsBlankOrTab(c)) {
      if (state_ == FieldState::kInside) state_ = FieldState::kAfter;
    } else if (state_ != FieldState::kAfter) {
      state_ = FieldState::kInside;
      field_ += c;
    }
  }
}
