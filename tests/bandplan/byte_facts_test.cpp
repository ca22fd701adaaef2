/*
 * Checks where FindByteFacts places the bytes that an editor and the reader take differently.
 * Shown turns the facts into one short string, so a case compares them all at once and a fact that
 * should be absent shows up as extra text.
 */
#include "bandplan/byte_facts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Each fact as "kind@offset:line", in the order lone CR, CR CR LF, Ctrl-Z.
std::string Shown(const ByteFacts& facts) {
  std::string shown;
  const auto place = [&](const char* kind, const BytePlace& p) {
    if (p.line != 0) shown += std::string(kind) + "@" + std::to_string(p.at) + ":" +
                              std::to_string(p.line) + " ";
  };
  place("lone-cr", facts.lone_cr);
  place("cr-cr-lf", facts.cr_cr_lf);
  place(facts.ctrl_z_ends_plan ? "end" : "ctrl-z", facts.ctrl_z);
  if (facts.ctrl_z_ends_plan) shown += "after=" + std::to_string(facts.after_ctrl_z) + " ";
  if (facts.utf8_bom) shown += "bom ";
  if (facts.utf16) shown += "utf16 ";
  return shown;
}

TEST(ByteFactsTest, TheBytesAnEditorShowsOtherwiseThanTheReaderReads) {
  // Offsets count from 0, and after counts the Ctrl-Z itself: before 7000 and LF it gives 6. The
  // literals are split after \x1A because a hex escape would take the digits that follow, and the
  // s suffix keeps the NUL bytes.
  const struct {
    const char* why;
    std::string plan;
    const char* facts;
  } cases[] = {
      {"plain LF and CR LF lines", "c=1\r\no=0\n7000\r\n", ""},
      {"an old editor's CR line ends", "c=1\ro=0\r7000\r", "lone-cr@3:1 "},
      {"CR CR LF", "c=1\no=0\r\r\n7000\n", "cr-cr-lf@7:2 "},
      {"a lone CR after a CR CR LF", "c=1\r\r\no=0\r7000\n", "lone-cr@9:2 cr-cr-lf@3:1 "},
      {"a Ctrl-Z that starts line 4 ends the plan", "c=1\no=0\n+\n\x1A" "7000\n",
       "end@10:4 after=6 "},
      {"one on line 3 does not", "c=1\no=0\n\x1A\n7000\n", "ctrl-z@8:3 "},
      {"nor one inside a line", "c=1\no=0\n+\n70\x1A" "00\n", "ctrl-z@12:4 "},
      {"the first one that ends the plan counts", "c=1\no=0\n+\n7\x1A\n\x1A\n", "end@13:5 after=2 "},
      {"a UTF-8 mark", "\xEF\xBB\xBF" "c=1\n", "bom "},
      {"UTF-16 with its mark", "\xFF\xFE" "c\0"s, "utf16 "},
      {"UTF-16 without one", "c\0=\0"s, "utf16 "},
      {"an empty plan", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(FindByteFacts(c.plan)), c.facts) << c.why;
}

}  // namespace
