// File names between the tool's UTF-8 strings and the UTF-16 the Win32 calls take.
#pragma once

#include <windows.h>

#include <string>

inline std::wstring WideName(const std::string& name) {
  const int size = static_cast<int>(name.size());
  // Asks for the size first, then converts into a string of just that size. As the length is
  // passed, no terminator is counted: "ä.txt" is 6 bytes and 5 units. An empty name gives 0 and
  // stays empty.
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, name.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, name.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

inline std::string Utf8Name(const std::wstring& wide) {
  const int size = static_cast<int>(wide.size());
  // For CP_UTF8 both default-character arguments must be null.
  std::string name(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size,
                                                                nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, name.data(), static_cast<int>(name.size()),
                      nullptr, nullptr);
  return name;
}
