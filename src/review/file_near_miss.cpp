/*
 * Compares a missing file's name with names found in two folders and words the first useful match
 * as advice. MayBeNearMiss and NearMissAdvice share Nearness, so a listing filtered by the one
 * keeps what the other can use.
 */
#include "review/file_near_miss.h"

#include "review/diagnostics.h"

namespace {

std::string Lowered(const std::string& text) {
  std::string lower;
  for (const char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return lower;
}

// What a name found is, next to the one wanted; empty when it is not near it.
std::string Nearness(const std::string& wanted, const std::string& found) {
  const std::string want = Lowered(wanted);
  const std::string name = Lowered(found);
  // The exact name is no near miss, so it gives empty; callers that want it test for equality
  // themselves.
  if (name == want) return found == wanted ? "" : Worded<Message::kDiffersInCase>();
  const std::size_t end = name.find_last_not_of(" .");
  // Must come before the next test, which "bands.txt." would also pass.
  if (end != std::string::npos && name.substr(0, end + 1) == want) {
    return Worded<Message::kEndsInBlankOrPoint>();
  }
  if (name.rfind(want + ".", 0) == 0) return Worded<Message::kSecondExtension>();
  // For "bands.txt" the stem is "bands", so "bands" and "bands.csv" match; "bands.txt.txt" was
  // already caught above.
  const std::string stem = want.substr(0, want.rfind('.'));
  if (name == stem || name.rfind(stem + ".", 0) == 0) return Worded<Message::kOtherExtension>();
  return "";
}

}  // namespace

bool MayBeNearMiss(const std::string& wanted, const std::string& found) {
  return found == wanted || !Nearness(wanted, found).empty();
}

std::string NearMissAdvice(const std::string& wanted, const NearbyNames& nearby) {
  for (const std::string& found : nearby.here) {
    const std::string nearness = Nearness(wanted, found);
    if (!nearness.empty()) {
      return Worded<Message::kNameNearlyThePlans>(Quoted(found), nearness, wanted);
    }
  }
  for (const std::string& found : nearby.above) {
    if (found == wanted) return Worded<Message::kPlanOneFolderUp>(wanted);
  }
  // A partial listing cannot show that no near name exists, so this is told only after both
  // searches find nothing.
  if (!nearby.here_whole) {
    return Worded<Message::kFolderTooLargeToSearch>(wanted);
  }
  return "";
}
