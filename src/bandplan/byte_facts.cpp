#include "bandplan/byte_facts.h"

#include <algorithm>

namespace {

constexpr char kCtrlZ = 0x1A;

// Places found in ascending order, their lines counted from where the last one was.
class LineCounter {
 public:
  explicit LineCounter(std::string_view plan) : plan_(plan) {}
  BytePlace At(std::size_t at) {
    if (at < counted_) counted_ = 0, line_ = 1;
    line_ += std::count(plan_.begin() + static_cast<std::ptrdiff_t>(counted_),
                        plan_.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    counted_ = at;
    return {at, line_};
  }

 private:
  std::string_view plan_;
  std::size_t counted_ = 0;
  std::int64_t line_ = 1;
};

}  // namespace

ByteFacts FindByteFacts(std::string_view plan) {
  ByteFacts facts;
  LineCounter lines(plan);
  const auto byte = [&](std::size_t i) { return i < plan.size() ? plan[i] : '\0'; };
  std::size_t lone_cr = plan.npos;
  std::size_t cr_cr_lf = plan.npos;
  for (std::size_t i = plan.find('\r'); i != plan.npos; i = plan.find('\r', i + 1)) {
    // The first CR of CR CR LF is told as that pair, not as a CR of its own.
    if (byte(i + 1) == '\r' && byte(i + 2) == '\n') {
      if (cr_cr_lf == plan.npos) cr_cr_lf = i;
    } else if (lone_cr == plan.npos && byte(i + 1) != '\n') {
      lone_cr = i;
    }
    if (lone_cr != plan.npos && cr_cr_lf != plan.npos) break;
  }
  // Lines 1 to 3 are always read: only a Ctrl-Z that starts a later line ends the plan.
  std::size_t line_four = 0;
  for (int lf = 0; lf < 3 && line_four != plan.npos; ++lf) {
    const std::size_t next = plan.find('\n', line_four);
    line_four = next == plan.npos ? plan.npos : next + 1;
  }
  std::size_t ending = line_four == plan.npos ? plan.npos : plan.find(kCtrlZ, line_four);
  while (ending != plan.npos && ending > line_four && plan[ending - 1] != '\n') {
    ending = plan.find(kCtrlZ, ending + 1);
  }
  const std::size_t any_ctrl_z = ending != plan.npos ? ending : plan.find(kCtrlZ);

  // In ascending order of place, so the lines are counted once.
  std::size_t places[] = {lone_cr, cr_cr_lf, any_ctrl_z};
  std::sort(std::begin(places), std::end(places));
  for (const std::size_t at : places) {
    if (at == plan.npos) continue;
    const BytePlace place = lines.At(at);
    if (at == lone_cr) facts.lone_cr = place;
    if (at == cr_cr_lf) facts.cr_cr_lf = place;
    if (at == any_ctrl_z) facts.ctrl_z = place;
  }
  facts.ctrl_z_ends_plan = ending != plan.npos;
  if (facts.ctrl_z_ends_plan) facts.after_ctrl_z = plan.size() - ending;
  facts.utf8_bom = plan.substr(0, 3) == "\xEF\xBB\xBF";
  const auto first = static_cast<unsigned char>(byte(0));
  const auto second = static_cast<unsigned char>(byte(1));
  facts.utf16 = (first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF) ||
                (plan.size() >= 2 && (first == 0) != (second == 0));
  return facts;
}
