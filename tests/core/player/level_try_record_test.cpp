/*
 * Checks the text form of level try records: commas between fields, '-' between records, and '~'
 * for a minus sign so that a negative number is not taken for the separator. Formatting and
 * parsing undo each other, and parsing also accepts a plain minus.
 */
#include "core/player/level_try_record.h"

#include <gtest/gtest.h>

#include <climits>

namespace qv {
namespace {

LevelTryRecord Rec(int level, int tries, bool success, bool bonus) {
  LevelTryRecord r;
  r.levelOrdinal = level;
  r.remainingTryCount = tries;
  r.everSuccess = success;
  r.hasReceivedBonus = bonus;
  return r;
}

TEST(LevelTryRecordTest, ListFormatsAndParsesBack) {
  struct Case {
    std::vector<LevelTryRecord> records;
    std::string text;
  } cases[] = {
      {{Rec(12, 3, true, false), Rec(13, 0, false, false)}, "12,3,True,False-13,0,False,False"},
      {{}, ""},
      // The default tries and negative levels stay readable next to the separator.
      {{Rec(7, -1, false, true), Rec(-2, -30, true, true)}, "7,~1,False,True-~2,~30,True,True"},
      {{Rec(INT_MIN, INT_MAX, false, false)}, "~2147483648,2147483647,False,False"},
  };
  // INT_MIN is the hard case: its digits alone, 2147483648, exceed INT_MAX, so they cannot be read
  // as an int first and negated afterwards.
  for (const Case& c : cases) {
    EXPECT_EQ(LevelTryRecord::FormatRecords(c.records), c.text);
    auto parsed = LevelTryRecord::ParseRecords(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(*parsed, c.records) << c.text;
  }
  EXPECT_EQ(LevelTryRecord().remainingTryCount, -1);
}

TEST(LevelTryRecordTest, ReadsThePlainMinusOfOlderTexts) {
  // In "False--4" the first '-' ends a record and the second is the sign of 4. Flags ignore case,
  // and "x" and "1" read as false.
  auto parsed = LevelTryRecord::ParseRecords("12,-1,True,False--4,0,false,TRUE-5,2,x,1");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, (std::vector<LevelTryRecord>{Rec(12, -1, true, false), Rec(-4, 0, false, true),
                                                  Rec(5, 2, false, false)}));
}

TEST(LevelTryRecordTest, BadPiecesAreFormatErrors) {
  // One bad piece rejects the whole text, even when the records before it are good, as with a
  // trailing '-'.
  for (const char* text : {"12,3,True", "12", "a,3,True,False", "12,3.5,True,False",
                           "12,,True,False", "12,3,True,False-", "12,3,True,False-x,1,True,True"}) {
    std::string error;
    EXPECT_FALSE(LevelTryRecord::ParseRecords(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  // A failed ParseFrom leaves the record with the values it had.
  LevelTryRecord kept = Rec(9, 4, true, true);
  EXPECT_FALSE(kept.ParseFrom("x,1,False,False"));
  EXPECT_EQ(kept, Rec(9, 4, true, true));
}

}  // namespace
}  // namespace qv
