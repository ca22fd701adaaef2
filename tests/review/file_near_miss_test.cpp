#include "review/file_near_miss.h"

#include <gtest/gtest.h>

namespace {

// The name found beside a missing plan, what is said about it, and what to do.
TEST(FileNearMissTest, NamesTheFileFoundAndWhatToDo) {
  const struct {
    NearbyNames nearby;
    std::string advice;
  } cases[] = {
      {{{"Bands.txt"}, {}},
       "there is 'Bands.txt' here, a name that differs only in case: rename it bands.txt"},
      {{{"bands.txt.txt"}, {}},
       "there is 'bands.txt.txt' here, a name with a second extension, which Windows hides: "
       "rename it bands.txt"},
      {{{"bands.txt "}, {}},
       "there is 'bands.txt ' here, a name that ends in a blank or a point: rename it "
       "bands.txt"},
      {{{"min.inc", "bands.text"}, {}},
       "there is 'bands.text' here, a name with another extension: rename it bands.txt"},
      {{{"BANDS"}, {}}, "there is 'BANDS' here, a name with another extension: rename it bands.txt"},
      {{{"min.inc"}, {"bands.txt"}},
       "there is a bands.txt one folder up: run vfotables in the folder that holds it"},
      {{{"bandsx.txt", "notes.txt"}, {"Bands.txt"}}, ""},
      {{{}, {}}, ""},
      // A folder too large to read in time: what was not done is said, never "no such name".
      {{{"notes.txt"}, {}, false},
       "this folder holds too many names to look through them all for one like bands.txt"},
      {{{"BANDS.TXT"}, {}, false},
       "there is 'BANDS.TXT' here, a name that differs only in case: rename it bands.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(NearMissAdvice("bands.txt", c.nearby), c.advice);
}

}  // namespace
