// The page's way to a calibration: calibrateClock(planBytes, wanted, measured) computes what
// vfotables --calibrate prints, from a plan in memory, with the same core.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "calibrate/calibrate_clock.h"
#include "core/messages.h"
#include "numeric/numeric_fault.h"

using emscripten::val;

namespace {

// A Uint8Array of its own: line 1 and what quotes it may hold any bytes, not only UTF-8.
val Bytes(std::string_view text) {
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  return val::global("Uint8Array").new_(emscripten::typed_memory_view(text.size(), data));
}

// plan_bytes: a Uint8Array of the whole plan, whose VFO frequencies WANTED may be one of as
// the tables round it; wanted and measured as typed, in the plan's unit.
//
// {status, line, ppm, note, error, errorLine}: status is the command's exit status. 0: line
// (bytes) is line 1 with the corrected clock and no line end, ppm how far the clock was off
// (above 0 when fast), note (bytes) the sentence for people. 1: error (bytes) is what a run
// says of the clock, about line errorLine (1, or 0 for the whole plan). 2: error says why the
// values are refused.
val CalibrateClockForPage(const val& plan_bytes, const std::string& wanted,
                          const std::string& measured) {
  const std::vector<std::uint8_t> bytes =
      emscripten::convertJSArrayToNumberVector<std::uint8_t>(plan_bytes);
  const std::string plan(bytes.begin(), bytes.end());
  Calibration calibration;
  try {
    calibration = CalibrateClock(plan, wanted, measured);
  } catch (const NumericFault&) {
    // Not expected: the clock's number is checked before it is converted. Still a failure
    // to read the clock, told as such.
    calibration.outcome = Calibration::Outcome::kClockUnreadable;
    calibration.message = Worded<Message::kClockUnreadable>();
  }
  const bool corrected = calibration.outcome == Calibration::Outcome::kCorrected;
  val result = val::object();
  result.set("status", static_cast<int>(calibration.outcome));
  result.set("line", Bytes(calibration.line));
  result.set("ppm", calibration.ppm);
  result.set("note", Bytes(corrected ? calibration.message : ""));
  result.set("error", Bytes(corrected ? "" : calibration.message));
  result.set("errorLine", static_cast<double>(calibration.message_line));
  return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(vfotables_calibrate) {
  emscripten::function("calibrateClock", &CalibrateClockForPage);
}
