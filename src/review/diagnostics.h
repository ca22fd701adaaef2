// Messages for people about a plan and a run, in the form compilers use, so an editor can
// jump to the line: "bands.txt:12: warning: '10.1kHz' is not a plain number; read as 101".
// They change nothing else: the files, the report and the exit status stay as they are.
// Collected rather than written, so the command line prints them and a page can show them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"

// About line `line` of `file`, about the whole file for line 0, or about no file when `file`
// is empty.
struct Diagnostic {
  std::string file;
  std::int64_t line;
  Severity severity;
  std::string message;
};

class Diagnostics {
 public:
  static constexpr int kMaxShown = 20;

  explicit Diagnostics(std::string plan_name) : plan_name_(std::move(plan_name)) {}

  // A warning about line `line` of the plan, or about the plan as a whole for line 0.
  void Add(std::int64_t line, const std::string& message);
  // What ends the run, about line `line` of the plan.
  void AddError(std::int64_t line, const std::string& message);
  // What will end the run when the tables are made, unless something ends it first. Of
  // these, the one of the lowest `order` (the first the tables need) is shown as the error
  // when the run fails without a cause of its own; the others are warnings.
  void AddExpectedFailure(std::int64_t line, const std::string& message, int order);

  // Warnings beyond those kept, counted in the note of how many were not shown.
  void CountLeftOut(std::int64_t count) { warnings_left_out_ += count; }
  // What ended the run, about another file (a table, or the plan as a whole file), or about
  // no file when `file` is empty.
  void AddFileError(const std::string& file, const std::string& message);
  // Marks the run failed: the expected failure the tables need first becomes the error,
  // unless the run has a cause of its own.
  void MarkFailed() { failed_ = true; }
  // Whether an error or an expected failure is there to name the cause of a failure.
  bool HasCause() const { return !errors_.empty() || !expected_.empty(); }

  bool empty() const { return warnings_.empty() && expected_.empty() && errors_.empty(); }
  // In the order shown: the plan's (the whole plan first, then line by line), then those
  // about other files, then those about none. Of more than max_shown, the first are kept and
  // a note says how many more there were; every error is among those kept.
  std::vector<Diagnostic> Entries(std::int64_t max_shown) const;
  // The first kMaxShown entries, as a terminal shows them: each as Line gives it, and LF.
  std::string Text(const std::string& program) const;
  // An entry as "bands.txt:12: warning: message", "mid.inc: error: message" or
  // "program: message", without a line end.
  static std::string Line(const Diagnostic& entry, const std::string& program);

 private:
  struct Kept {
    Diagnostic diagnostic;
    int order;  // of an expected failure
  };

  Kept Make(std::int64_t line, Severity severity, const std::string& message);

  std::string plan_name_;
  std::vector<Kept> warnings_;          // in line order; a reading keeps them few
  std::int64_t warnings_left_out_ = 0;  // the same count on every platform
  std::vector<Kept> expected_;          // at most one per table entry, and a few about the plan
  std::vector<Kept> errors_;
  bool failed_ = false;
};

// A field as a diagnostic quotes it: a long field is cut and ends in "...", and control
// bytes show as "?": C0, DEL and C1, the last raw (0x80 to 0x9F) or UTF-8 encoded (0xC2 0x80
// to 0xC2 0x9F), since a terminal acts on either.
std::string Quoted(std::string_view field);
// A number in the fewest digits that read back the same, with an exponent only when very
// large or small: 3.5, 101, 100000, 1e+300.
std::string Shown(double value);
// value in Shown's form, rounded to at most `decimals` digits after the point: a sum of
// numbers written with one decimal is shown with one, not with the noise of binary doubles.
std::string ShownWithDecimals(double value, int decimals);
// Digits after the point of Shown(value), 0 to 20: 0.25 has 2, 1e+300 none.
int ShownDecimals(double value);
