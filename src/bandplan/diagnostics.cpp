#include "bandplan/diagnostics.h"

#include <algorithm>
#include <charconv>

#include "platform/system_error.h"

namespace {

constexpr std::size_t kQuotedLength = 40;

}  // namespace

std::string Diagnostics::Located(std::int64_t line, const std::string& message) const {
  return plan_name_ + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message;
}

void Diagnostics::Add(std::int64_t line, const std::string& message) {
  // A plan of a million mistaken lines must not hold a million messages.
  if (static_cast<int>(warnings_.size()) < kMaxShown) {
    warnings_.push_back(Located(line, message));
  } else {
    ++warnings_left_out_;
  }
}

void Diagnostics::AddFailure(std::int64_t line, const std::string& message) {
  failures_.push_back(Located(line, message));
}

void Diagnostics::SetNumberBeingRead(std::int64_t line, std::string_view field) {
  number_line_ = line;
  number_field_.assign(field.substr(0, kQuotedLength + 1));
}

void Diagnostics::AddFailureContext(const Failure& failure) {
  if (failure.class_name == "EInOutError" && !failure.file_name.empty()) {
    failures_.push_back(failure.file_name + ": " + SystemErrorText(failure.system_error));
  } else if (failure.class_name == "EOverflow" && number_line_ > 0) {
    const char* what = number_line_ <= 2 ? "" : " or the VFO frequency made with it";
    AddFailure(number_line_,
               Quoted(number_field_) + what + " is too large: the largest number is about 1.8e308");
  }
}

std::string Diagnostics::Text(const std::string& program) const {
  const std::size_t room =
      static_cast<std::size_t>(std::max(0, kMaxShown - static_cast<int>(failures_.size())));
  const std::size_t shown = std::min(warnings_.size(), room);
  const long left_out = warnings_left_out_ + static_cast<long>(warnings_.size() - shown);
  std::string text;
  for (std::size_t i = 0; i < shown; ++i) text += program + ": " + warnings_[i] + "\n";
  if (left_out > 0) {
    text += program + ": " + std::to_string(left_out) + " more diagnostic" +
            (left_out == 1 ? "" : "s") + " not shown\n";
  }
  for (const std::string& failure : failures_) text += program + ": " + failure + "\n";
  return text;
}

std::string Quoted(std::string_view field) {
  std::string quoted = "'";
  for (const char c : field.substr(0, kQuotedLength)) {
    quoted += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
  }
  return quoted + (field.size() > kQuotedLength ? "...'" : "'");
}

std::string Shown(double value) {
  // Frequencies read best without an exponent, as long as their digits stay few.
  const double magnitude = value < 0 ? -value : value;
  const bool fixed = magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e15);
  char text[64];
  const auto result =
      std::to_chars(text, text + sizeof text, value,
                    fixed ? std::chars_format::fixed : std::chars_format::scientific);
  return std::string(text, result.ptr);
}
