#include "bandplan/diagnostics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bandplan/number_field.h"
#include "platform/system_error.h"

namespace {

constexpr std::size_t kQuotedLength = 40;

// "d.ddde+XX", with a sign for a negative number, one unit larger in its last digit.
std::string OneUnitUp(std::string text) {
  const std::size_t e = text.find('e');
  const std::size_t first = text[0] == '-' ? 1 : 0;
  for (std::size_t i = e; i-- > first;) {
    if (text[i] == '.') continue;
    if (text[i] != '9') {
      ++text[i];
      return text;
    }
    text[i] = '0';
  }
  // 9.99e+05 became 0.00e+05: it is 1.00e+06.
  text[first] = '1';
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "%+03d", std::atoi(text.c_str() + e + 1) + 1);
  return text.substr(0, e + 1) + exponent;
}

// The fewest significant digits that read back as value, in printf's "%e" form. Those nearest
// to value do, if any do, except at a power of two, which lies nearer to the double below it
// than to the one above: there the digits one unit further from zero may read back first.
// (Not std::to_chars, which some C++ libraries the page is built with still lack for double.)
std::string ShortestScientific(double value) {
  if (value != value) return "nan";  // printf's NaN differs between C libraries
  char text[32];
  for (int decimals = 0; decimals < 17; ++decimals) {
    std::snprintf(text, sizeof text, "%.*e", decimals, value);
    if (std::strtod(text, nullptr) == value) return text;
    const std::string up = OneUnitUp(text);
    if (std::strtod(up.c_str(), nullptr) == value) return up;
  }
  return text;  // unreached: 17 digits always read back, an infinity as "inf"
}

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

void Diagnostics::SetNumberBeingRead(std::int64_t line, std::string_view field,
                                     std::uint64_t digits) {
  number_line_ = line;
  number_field_.assign(field.substr(0, kQuotedLength + 1));
  number_digits_ = digits;
}

void Diagnostics::AddFailureContext(const Failure& failure) {
  if (failure.kind == FailureKind::EInOutError && !failure.file_name.empty()) {
    failures_.push_back(failure.file_name + ": " + SystemErrorText(failure.system_error));
  } else if (failure.kind == FailureKind::EOverflow && number_line_ > 0) {
    const char* what = number_line_ <= 2 ? "" : " or the VFO frequency made with it";
    if (number_digits_ > kMostDigits) {
      AddFailure(number_line_, Quoted(number_field_) + " has too many digits: a number is read " +
                                   "with up to " + std::to_string(kMostDigits) +
                                   " digits, leading zeros aside");
    } else {
      AddFailure(number_line_, Quoted(number_field_) + what +
                                   " is too large: the largest number is about 1.8e308");
    }
  }
}

std::string Diagnostics::Text(const std::string& program) const {
  const std::size_t room =
      static_cast<std::size_t>(std::max(0, kMaxShown - static_cast<int>(failures_.size())));
  const std::size_t shown = std::min(warnings_.size(), room);
  const std::int64_t left_out =
      warnings_left_out_ + static_cast<std::int64_t>(warnings_.size() - shown);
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
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(field[i]); };
  const auto is_c1 = [](unsigned char c) { return c >= 0x80 && c <= 0x9F; };
  std::string quoted = "'";
  for (std::size_t i = 0; i < std::min(field.size(), kQuotedLength); ++i) {
    const unsigned char c = byte(i);
    if (c == 0xC2 && i + 1 < field.size() && is_c1(byte(i + 1))) {
      quoted += '?';
      ++i;  // the pair is one control
    } else {
      quoted += c < 0x20 || c == 0x7F || is_c1(c) ? '?' : field[i];
    }
  }
  return quoted + (field.size() > kQuotedLength ? "...'" : "'");
}

std::string Shown(double value) {
  const std::string scientific = ShortestScientific(value);
  // Frequencies read best without an exponent, as long as their digits stay few.
  const double magnitude = value < 0 ? -value : value;
  if (!(magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e15))) return scientific;

  // "-1.2345e+03" as the sign, the digits 12345 and the exponent 3, then the point in place.
  const std::size_t sign = scientific[0] == '-' ? 1 : 0;
  const std::size_t e = scientific.find('e');
  std::string digits = scientific.substr(sign, e - sign);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  const auto whole = static_cast<std::size_t>(exponent + 1);  // digits before the point
  std::string fixed;
  if (exponent < 0) {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (whole >= digits.size()) {
    fixed = digits + std::string(whole - digits.size(), '0');
  } else {
    fixed = digits.substr(0, whole) + "." + digits.substr(whole);
  }
  return scientific.substr(0, sign) + fixed;
}
