// The table of words: each example is what its form says, and the forms are filled in order.
#include "core/messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "message_rows.h"

namespace {

TEST(MessagesTest, EachExampleIsWhatItsFormSays) {
  for (const MessageRow& row : kMessageRows) {
    EXPECT_TRUE(std::regex_match(row.example, FormPattern(row.form)))
        << row.name << ": '" << row.example << "' is not '" << row.form << "'";
  }
}

TEST(MessagesTest, EachFormIsDeclaredOnce) {
  std::set<std::string> forms;
  for (const MessageRow& row : kMessageRows) {
    EXPECT_TRUE(forms.insert(row.form).second) << row.name << ": declared twice";
  }
}

TEST(MessagesTest, FieldsAreFilledInOrderAndTheRestKept) {
  EXPECT_EQ(Worded<Message::kBandOutOfOrder>("3", "lower", "7300", "10", "middle", "7100", "11"),
            "band 3 is out of order: its lower frequency 7300 (line 10) is above its middle "
            "frequency 7100 (line 11); a band lists its lower, middle and upper frequency in "
            "this order");
  EXPECT_EQ(Worded<Message::kMoreNotShown>("1", ""), "1 more diagnostic not shown");
  // A field's value is not read as a form: "<" in it stays.
  EXPECT_EQ(Worded<Message::kNoNumberFound>("'<x>'"),
            "no number after \"=\" (found '<x>'); the frequency is 0");
}

}  // namespace
