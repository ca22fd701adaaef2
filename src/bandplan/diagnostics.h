// Messages for people about a plan and a run, in the form compilers use, so an editor can
// jump to the line: "bands.txt:12: '10.1kHz' is not a plain number; read as 101 (...)".
// They change nothing else: the files, the report and the exit status stay as they are.
// Collected rather than written, so the command line prints them and a page can show them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"

class Diagnostics {
 public:
  static constexpr int kMaxShown = 20;

  explicit Diagnostics(std::string plan_name) : plan_name_(std::move(plan_name)) {}

  // About line `line` of the plan, or about the plan as a whole for line 0.
  void Add(std::int64_t line, const std::string& message);
  // What ends the run, about line `line` of the plan: shown whatever came before it.
  void AddFailure(std::int64_t line, const std::string& message);

  // The reader names the line whose number it converts (line 0 once it has done), so that
  // a number too large can be told with its line, its field and its count of digits
  // (leading zeros aside).
  void SetNumberBeingRead(std::int64_t line, std::string_view field, std::uint64_t digits);
  // Adds what is known of the failure that ended the run: a file failure names the file
  // and the system's description of the error, a number too large its line.
  void AddFailureContext(const Failure& failure);

  bool empty() const { return warnings_.empty() && failures_.empty(); }
  // Each diagnostic as "program: file:line: message" and LF, what ended the run last. Of
  // more than kMaxShown, the first are shown and then one line says how many more there
  // were; what ended the run is always among those shown.
  std::string Text(const std::string& program) const;

 private:
  std::string Located(std::int64_t line, const std::string& message) const;

  std::string plan_name_;
  std::vector<std::string> warnings_;  // the first kMaxShown, located
  std::int64_t warnings_left_out_ = 0;  // the same count on every platform
  std::vector<std::string> failures_;
  std::int64_t number_line_ = 0;  // a plan may hold more than 2^31 lines
  std::string number_field_;
  std::uint64_t number_digits_ = 0;
};

// A field as a diagnostic quotes it: a long field is cut and ends in "...", and control
// bytes show as "?": C0, DEL and C1, the last raw (0x80 to 0x9F) or UTF-8 encoded (0xC2 0x80
// to 0xC2 0x9F), since a terminal acts on either.
std::string Quoted(std::string_view field);
// A number in the fewest digits that read back the same, with an exponent only when very
// large or small: 3.5, 101, 100000, 1e+300.
std::string Shown(double value);
