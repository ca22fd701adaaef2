// The classes of a band plan's bytes. A plan is read byte for byte whatever the locale, so
// none of these asks the C library.
#pragma once

#include <cstddef>
#include <string_view>

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Whether the bytes start with a dash that word processors and web pages put for "-": the
// minus sign U+2212, the en dash U+2013 or the em dash U+2014, in UTF-8.
constexpr bool StartsWithTypographicDash(std::string_view bytes) {
  const std::string_view lead = bytes.substr(0, 3);
  return lead == "\xE2\x88\x92" || lead == "\xE2\x80\x93" || lead == "\xE2\x80\x94";
}
constexpr std::size_t kTypographicDashSize = 3;
