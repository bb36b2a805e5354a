// The server's event schedules: parsing the schedule list into the table by id, the new-event
// mark kept per id in the preferences, the windows, and the registry's test set.
#include "guides/event_schedule.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/util/app_globals.h"
#include "engine/data/json_node.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "guides/event_config_registry.h"
#include "platform/platform_bridge.h"
#include "services/server/sync_data.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

// The platform's payload decoding passes the reply through as it is.
class PlainBridge : public PlatformBridge {
 public:
  std::optional<std::string> eud(std::string_view payload) override { return std::string(payload); }
};

// Wraps the schedules in the server's envelope. The count stays 2 even when a test passes one or
// three schedules, so parsing has to go by the list itself.
std::string Reply(const std::string& lists) {
  return R"({"code":0,"msg":"success","data":{"count":2,"lists":[)" + lists + "]}}";
}

class EventScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    DataFolder::Set(folder_.path());
    PlayerPrefs::DeleteAll();
    AppGlobals::PlatformAPI = std::make_shared<PlainBridge>();
    AppGlobals::isTestEvent = false;
    sync_ = SceneObject::Create("Sync")->AddComponent<SyncData>();
    // Pins the server clock that the windows are measured against.
    sync_->serverSeconds = kNow;
  }
  void TearDown() override {
    AppGlobals::isTestEvent = false;
    AppGlobals::PlatformAPI.reset();
    // The registry is a singleton, so its table would otherwise carry schedules into the next
    // test.
    EventConfigRegistry::Instance().EventDetailDic.clear();
    Engine::Reset();
    PlayerPrefs::DeleteAll();
    DataFolder::Set("");
  }
  static constexpr int64_t kNow = 1700000000;
  test::TempFolder folder_;
  SyncData* sync_ = nullptr;
};

TEST_F(EventScheduleTest, ASchedulesStartIsNewUntilSeenAndAChangedStartIsNewAgain) {
  const std::string reply =
      Reply(R"({"id":1,"startTime":100,"endTime":200},{"id":4,"startTime":300,"endTime":400})");
  // Each parse fills a fresh table, so whatever is remembered between them can come only from the
  // preferences.
  std::map<int, EventSchedule> first, second, third;
  EventSchedule::ParseConfig(reply, first);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_TRUE(first[1].IsNewEvent());
  EXPECT_TRUE(first[4].IsNewEvent());
  // The stored value is the start time itself, under a key ending in the id.
  EXPECT_EQ(PlayerPrefs::GetInt("event_detail_4", 0), 300);
  EventSchedule::ParseConfig(reply, second);
  // Parsing already stores the start, so the mark is true for one parse only: the second finds 300
  // stored for id 4 and an equal start.
  EXPECT_FALSE(second[1].IsNewEvent());
  EXPECT_FALSE(second[4].IsNewEvent());
  // The start moves from 300 to 350 and no longer equals the stored value, so the event is new
  // again and 350 replaces it.
  EventSchedule::ParseConfig(Reply(R"({"id":4,"startTime":350,"endTime":400})"), third);
  EXPECT_TRUE(third[4].IsNewEvent());
  EXPECT_EQ(third[4].seenStartTime, 350);
  EXPECT_EQ(PlayerPrefs::GetInt("event_detail_4", 0), 350);
}

TEST_F(EventScheduleTest, ABrokenListKeepsWhatCameBefore) {
  struct Case {
    const char* what;
    std::string reply;
    size_t kept;
  };
  // In the first case the second id 1 ends the parsing: the first entry stays and id 2 is never
  // reached, leaving one. The other two replies leave the table empty without throwing.
  const Case cases[] = {
      {"an id twice drops it and the rest",
       Reply(R"({"id":1,"startTime":1,"endTime":2},{"id":1,"startTime":3,"endTime":4},)"
             R"({"id":2,"startTime":5,"endTime":6})"),
       1},
      {"not JSON", "{oops", 0},
      {"no list", R"({"code":0,"data":{}})", 0},
  };
  for (const Case& c : cases) {
    std::map<int, EventSchedule> table;
    EventSchedule::ParseConfig(c.reply, table);
    EXPECT_EQ(table.size(), c.kept) << c.what;
  }
}

TEST_F(EventScheduleTest, AnEventIsOpenFromItsStartUntilItsEnd) {
  EventSchedule s;
  // The start is inclusive and the end exclusive: an event starting at this very second is open,
  // and one ending at it is closed.
  s.startTime = kNow;
  s.endTime = kNow + 10;
  EXPECT_TRUE(s.IsOpening());
  s.endTime = kNow;
  EXPECT_FALSE(s.IsOpening());
  s.startTime = kNow - 20;
  s.endTime = kNow + 30;
  // The time left runs from now to the end, 30 seconds, and not over the whole 50 second window.
  // The tolerance allows for a clock that ticks during the test.
  EXPECT_NEAR(static_cast<double>(s.LeftTime()), 30, 1);
}

TEST_F(EventScheduleTest, TheRegistryKeepsTheScheduleByIdAndTestModeNeedsNoServer) {
  EventConfigRegistry& registry = EventConfigRegistry::Instance();
  registry.OnConfigSuccess(
      Reply(R"({"id":1,"startTime":1,"endTime":2},{"id":4,"startTime":3,"endTime":4})"));
  ASSERT_TRUE(registry.GetEventById(EventConfigRegistry::Constellation));
  // A start of 3 belongs to the schedule with id 4, which shows that the lookup goes by id and not
  // by position.
  EXPECT_EQ(registry.GetEventById(EventConfigRegistry::Constellation)->startTime, 3);
  EXPECT_EQ(registry.GetEventById(EventConfigRegistry::Boggle), nullptr);
  registry.OnConfigError("no answer", 0);
  EXPECT_EQ(registry.EventDetailDic.size(), 2u) << "an error leaves the table";

  // Emptying the table first means that the four schedules below can come only from Init. The test
  // flag has to be set before that call, and no reply is handed over.
  registry.EventDetailDic.clear();
  AppGlobals::isTestEvent = true;
  EventConfigRegistry::Init(SceneObject::Create("Host"));
  ASSERT_EQ(registry.EventDetailDic.size(), 4u);
  const EventSchedule* bottles = registry.GetEventById(EventConfigRegistry::Bottle);
  ASSERT_TRUE(bottles);
  // The test schedule is laid out relative to the server clock and ends one day, 86400 seconds,
  // after it.
  EXPECT_NEAR(static_cast<double>(bottles->endTime), static_cast<double>(kNow + 86400), 2);
  // An id outside the test set gives a null pointer, so callers have to check before using the
  // result.
  EXPECT_EQ(registry.GetEventById(5), nullptr);
}

}  // namespace
}  // namespace qv
