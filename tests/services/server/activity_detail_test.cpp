// Activity records (sub type by name, the ongoing window, time left, record files) and the
// server's event schedules.
#include "services/server/activity_detail.h"

#include <gtest/gtest.h>

#include <map>

#include "economy/economy_fixture.h"
#include "guides/event_schedule.h"

namespace qv::test {
namespace {

class ActivityDetailTest : public EconomyFixture {
 protected:
  // Only the name is set, and everything else keeps its default, so the sub type can come from
  // nothing but the name.
  static ActivityDetail Named(const char* name) {
    ActivityDetail record;
    record.name = name;
    return record;
  }
};

// Part of the name is enough, and the order of the checks matters: "Boggle Wheel" contains both
// words and must come out as Wheel. Capitals do not matter for Constellation or Guess, while the
// word discount counts only in small letters.
TEST_F(ActivityDetailTest, SubTypeByName) {
  struct Case {
    const char* name;
    ActivitySubType type;
  } cases[] = {
      {"Boggle Wheel", ActivitySubType::Wheel},
      {"boggle", ActivitySubType::Boggle},
      {"Drift Bottle", ActivitySubType::DriftBottle},
      {"CONSTELLATION", ActivitySubType::Constellation},
      {"BIG SALE", ActivitySubType::Discount},
      {"Discount", ActivitySubType::Unknown},
      {"discount", ActivitySubType::Discount},
      {"Video GUESS", ActivitySubType::Guess},
      {"", ActivitySubType::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(Named(c.name).GetSubType(), c.type) << c.name;
}

TEST_F(ActivityDetailTest, OngoingWindowAndTimeLeft) {
  ActivityDetail record;
  record.startTime = kNow;
  // 3725 seconds are 1 * 3600 + 2 * 60 + 5, hence 01:02:05. Hours are not folded into days, so 100
  // * 3600 reads 100:00:00.
  record.endTime = kNow + 3725;
  EXPECT_TRUE(record.IsOnGoing());
  EXPECT_EQ(record.GetLeftTime(), "01:02:05");
  record.endTime = kNow + 100 * 3600;
  EXPECT_EQ(record.GetLeftTime(), "100:00:00");
  record.endTime = kNow;
  EXPECT_FALSE(record.IsOnGoing()) << "the end is outside";
  EXPECT_EQ(record.GetLeftTime(), "00:00:00");
  // A window already over shows zero, not a negative time.
  record.endTime = kNow - 1;
  EXPECT_EQ(record.GetLeftTime(), "00:00:00");
  record.endTime = kNow + 10;
  // Ten seconds are left, but a finish the player has clicked closes the activity early.
  record.clickedFinish = true;
  EXPECT_FALSE(record.IsOnGoing());
}

TEST_F(ActivityDetailTest, JsonRecordAndItsFile) {
  const ActivityDetail record(JsonNode::Parse(
      R"({"id":4,"name":"Constellation","topic":"Zodiac1","target_type":"star",)"
      R"("targets":[{"target":3,"coin":1,"star":2},{"target":8,"coin":5,"star":6}],"endTime":77})"));
  EXPECT_EQ(record.taskTarget(), 8);
  // The text lists each stage as target+coin+star, and the missing startTime prints as 0. The task
  // target is 8, from the second stage, while a record without stages falls back to 10.
  EXPECT_EQ(record.endTime, 77);
  EXPECT_EQ(record.ToString(), "Constellation-Zodiac1-0-77 - star - 3+1+2 - 8+5+6");
  EXPECT_EQ(ActivityDetail().taskTarget(), 10);

  ActivityDetail copy = record;
  // Marking the finish also writes the record to its file, and a Constellation record is found
  // again under "collection".
  copy.SetClickedFinish();
  const auto back = ActivityDetail::ReadFromFile("collection");
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->clickedFinish);
  EXPECT_EQ(back->targets.size(), 2u);

  ActivityDetail sale = Named("Big Sale");
  sale.SetClickedFinish();
  EXPECT_EQ(ActivityDetail::ReadFromFile("discount1"), nullptr) << "only kept in memory";
  EXPECT_EQ(ActivityDetail::ReadFromFile("missing"), nullptr);
}

TEST_F(ActivityDetailTest, EventSchedulesMarkNewStartsAndStopAtADuplicate) {
  // Hands the payload back unchanged, so the test can supply plain JSON where an encoded reply is
  // expected.
  struct Decoder : StoreBridge {
    std::optional<std::string> eud(std::string_view payload) override {
      return std::string(payload);
    }
  };
  AppGlobals::PlatformAPI = std::make_shared<Decoder>();
  const std::string reply =
      R"({"code":0,"data":{"count":4,"lists":[{"id":5,"startTime":100,"endTime":200},)"
      R"({"id":6,"startTime":300,"endTime":400},{"id":5,"startTime":1,"endTime":2},)"
      R"({"id":7,"startTime":500,"endTime":600}]}})";
  std::map<int, EventSchedule> first, second;
  EventSchedule::ParseConfig(reply, first);
  // Ids 5 and 6 are taken, then the second 5 ends the walk, so 7 is never reached although it is
  // valid.
  ASSERT_EQ(first.size(), 2u) << "the walk stops at the duplicate";
  EXPECT_TRUE(first.at(5).IsNewEvent());
  EXPECT_EQ(first.at(6).startTime, 300);
  // The map is a fresh one, so what makes event 5 old is a start remembered outside it.
  EventSchedule::ParseConfig(reply, second);
  EXPECT_FALSE(second.at(5).IsNewEvent()) << "seen before";

  EventSchedule open;
  open.startTime = kNow;
  open.endTime = kNow + 5;
  EXPECT_TRUE(open.IsOpening());
  open.endTime = kNow;
  EXPECT_FALSE(open.IsOpening());

  std::map<int, EventSchedule> damaged;
  EventSchedule::ParseConfig("not json", damaged);
  EXPECT_TRUE(damaged.empty());

  AppGlobals::isTestEvent = true;
  std::map<int, EventSchedule> test;
  // In test mode the payload is not parsed, and four built-in schedules appear instead. Event 2
  // ends one day from now, 24 * 3600 = 86400 seconds.
  EventSchedule::ParseConfig("anything", test);
  EXPECT_EQ(test.size(), 4u);
  EXPECT_EQ(test.at(2).endTime, kNow + 86400);
}

}  // namespace
}  // namespace qv::test
