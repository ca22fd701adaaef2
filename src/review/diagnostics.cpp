#include "review/diagnostics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>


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

Diagnostics::Kept Diagnostics::Make(std::int64_t line, Severity severity,
                                    const std::string& message) {
  return {{plan_name_, line, severity, message}, 0};
}

void Diagnostics::Add(std::int64_t line, const std::string& message) {
  const auto after =
      std::upper_bound(warnings_.begin(), warnings_.end(), line,
                       [](std::int64_t l, const Kept& kept) { return l < kept.diagnostic.line; });
  warnings_.insert(after, Make(line, Severity::kWarning, message));
}

void Diagnostics::AddError(std::int64_t line, const std::string& message) {
  errors_.push_back(Make(line, Severity::kError, message));
}

void Diagnostics::AddExpectedFailure(std::int64_t line, const std::string& message, int order) {
  Kept kept = Make(line, Severity::kWarning, message);
  kept.order = order;
  expected_.push_back(std::move(kept));
}

void Diagnostics::AddFileError(const std::string& file, const std::string& message) {
  errors_.push_back({{file, 0, Severity::kError, message}, 0});
}

std::vector<Diagnostic> Diagnostics::Entries(std::int64_t max_shown) const {
  std::vector<Kept> all = warnings_;
  all.insert(all.end(), expected_.begin(), expected_.end());
  if (failed_ && errors_.empty() && !expected_.empty()) {
    const auto first =
        std::min_element(all.end() - static_cast<std::ptrdiff_t>(expected_.size()), all.end(),
                         [](const Kept& a, const Kept& b) { return a.order < b.order; });
    first->diagnostic.severity = Severity::kError;
  }
  all.insert(all.end(), errors_.begin(), errors_.end());
  const auto group = [&](const Kept& kept) {
    const std::string& file = kept.diagnostic.file;
    return file == plan_name_ ? 0 : file.empty() ? 2 : 1;
  };
  std::stable_sort(all.begin(), all.end(), [&](const Kept& a, const Kept& b) {
    if (group(a) != group(b)) return group(a) < group(b);
    return a.diagnostic.line < b.diagnostic.line;
  });

  const auto is_error = [](const Kept& kept) {
    return kept.diagnostic.severity == Severity::kError;
  };
  const auto errors = std::count_if(all.begin(), all.end(), is_error);
  std::int64_t room = std::max<std::int64_t>(0, max_shown - errors);
  std::int64_t left_out = warnings_left_out_;
  std::vector<Diagnostic> entries;
  for (const Kept& kept : all) {
    if (is_error(kept)) {
      entries.push_back(kept.diagnostic);
    } else if (room > 0) {
      entries.push_back(kept.diagnostic);
      --room;
    } else {
      ++left_out;
    }
  }
  if (left_out > 0) {
    entries.push_back({"", 0, Severity::kNote,
                       Worded<Message::kMoreNotShown>(std::to_string(left_out),
                                                      left_out == 1 ? "" : "s")});
  }
  return entries;
}

std::string Diagnostics::Text(const std::string& program) const {
  std::string text;
  for (const Diagnostic& entry : Entries(kMaxShown)) text += Line(entry, program) + "\n";
  return text;
}

std::string Diagnostics::Line(const Diagnostic& entry, const std::string& program) {
  static const char* const kSeverityWords[] = {"", "warning: ", "error: "};
  std::string line = entry.file.empty() ? program : entry.file;
  if (entry.line > 0) line += ":" + std::to_string(entry.line);
  return line + ": " + kSeverityWords[static_cast<int>(entry.severity)] + entry.message;
}

namespace {

// The length of the UTF-8 sequence of two to four bytes that starts at i; 0 where none does.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  const std::size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                             : c >= 0xF0 && c <= 0xF4                          ? 4
                                                                               : 0;
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

std::string Quoted(std::string_view field) {
  const auto is_c1 = [](unsigned char c) { return c >= 0x80 && c <= 0x9F; };
  std::string quoted = "'";
  std::size_t i = 0;
  std::size_t shown = 0;
  // A UTF-8 character is kept whole or left out whole, so the diagnostic stays valid text.
  while (i < field.size() && shown < kQuotedLength) {
    const auto c = static_cast<unsigned char>(field[i]);
    const std::size_t length = Utf8Length(field, i);
    if (length == 2 && c == 0xC2 && is_c1(static_cast<unsigned char>(field[i + 1]))) {
      quoted += '?';  // the pair is one control
    } else if (length != 0) {
      quoted.append(field.substr(i, length));
    } else {
      quoted += c < 0x20 || c == 0x7F || is_c1(c) ? '?' : field[i];
    }
    i += length != 0 ? length : 1;
    ++shown;
  }
  return quoted + (i < field.size() ? "...'" : "'");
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

std::string ShownWithDecimals(double value, int decimals) {
  const std::string shown = Shown(value);
  const std::size_t point = shown.find('.');
  if (point == std::string::npos || shown.find('e') != std::string::npos ||
      shown.size() - point - 1 <= static_cast<std::size_t>(decimals)) {
    return shown;
  }
  // Shown has no exponent below 1e15, so the fixed form stays short.
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", std::min(decimals, 20), value);
  std::string fixed = text;
  if (fixed.find('.') != std::string::npos) {
    fixed.erase(fixed.find_last_not_of('0') + 1);
    if (fixed.back() == '.') fixed.pop_back();
  }
  return fixed;
}

int ShownDecimals(double value) {
  const std::string text = Shown(value);
  const std::size_t e = std::min(text.find('e'), text.size());
  const std::size_t point = text.find('.');
  const long written = point < e ? static_cast<long>(e - point - 1) : 0;
  const long exponent = e < text.size() ? std::strtol(text.c_str() + e + 1, nullptr, 10) : 0;
  return static_cast<int>(std::clamp(written - exponent, 0L, 20L));
}
