// The tool's words: every sentence it says about a plan or a run, named in messages.def and
// filled here, so that each is worded once and its documentation can be held to it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// kError marks what ended the run; kNote is said about the run or the diagnostics themselves;
// kPart is a phrase that fills a field of another message.
enum class Severity { kNote, kWarning, kError, kPart };

enum class Message {
#define MESSAGE(name, severity, form, example) name,
#include "core/messages.def"
#undef MESSAGE
};

struct MessageForm {
  Severity severity;
  const char* form;  // each "<...>" a field
};

// In the order of Message. The examples stay in messages.def, for the documentation's tests.
inline constexpr MessageForm kMessageForms[] = {
#define MESSAGE(name, severity, form, example) {Severity::severity, form},
#include "core/messages.def"
#undef MESSAGE
};

constexpr const MessageForm& FormOf(Message message) {
  return kMessageForms[static_cast<std::size_t>(message)];
}

// How many fields a form has.
constexpr std::size_t FieldCount(const char* form) {
  std::size_t count = 0;
  for (; *form != '\0'; ++form) count += *form == '<';
  return count;
}

// The form with its fields filled in order; a field without a value is left empty.
std::string Filled(std::string_view form, std::initializer_list<std::string_view> fields);

// The message with its fields, as many as its form has (the compiler counts them).
template <Message message, typename... Fields>
std::string Worded(const Fields&... fields) {
  static_assert(FieldCount(FormOf(message).form) == sizeof...(Fields),
                "a message takes as many fields as its form has");
  return Filled(FormOf(message).form, {std::string_view(fields)...});
}
