// The rows of the table of words as declared, with their examples, which the program leaves
// out: for the tests that hold the table to what the tool says.
#pragma once

#include <regex>
#include <string>

#include "core/messages.h"

struct MessageRow {
  Message message;
  const char* name;
  Severity severity;
  const char* form;
  const char* example;
};

inline const MessageRow kMessageRows[] = {
#define MESSAGE(name, severity, form, example) \
  {Message::name, #name, Severity::severity, form, example},
#include "core/messages.def"
#undef MESSAGE
};

// What the form says with anything in its fields, and every other byte as it is.
inline std::regex FormPattern(const std::string& form) {
  std::string pattern;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] == '<') {
      i = form.find('>', i);
      pattern += "(.*)";
    } else {
      if (std::string("\\^$.|?*+()[]{}").find(form[i]) != std::string::npos) pattern += '\\';
      pattern += form[i];
    }
  }
  return std::regex(pattern);
}
