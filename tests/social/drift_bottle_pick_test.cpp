// A pick from the info dialog and the pick-again offered after it: both keep to the hour and day
// limits and are recorded in them, against a stand-in game server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/data/codec.h"
#include "engine/scene/clock.h"
#include "engine/scene/ref.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "services/server/activity_detail.h"
#include "social/bottle_ui.h"
#include "social/drift_bottle_manager.h"
#include "social/social_fixture.h"
#include "support/frame_pump.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/message_dialog.h"

namespace qv {
namespace {

constexpr int64_t kNow = 1'773'144'000;  // 2026-03-10 12:00 UTC

class DriftBottlePickTest : public test::SocialDialogFixture {
 protected:
  DriftBottlePickTest() : SocialDialogFixture(kNow * 1000, "42", 1000) {}
  // The base fixture goes first, as the server it owns receives the canned reply here. Templates
  // are registered before any case opens a dialog.
  void SetUp() override {
    SocialDialogFixture::SetUp();
    setenv("TZ", "UTC", 1);
    tzset();
    MessageDialog::RegisterTemplate();
    bottle_ui::RegisterDialogs();
    server_.Reply("GET", "/level/getMessage",
                  {200, R"({"code":0,"data":{"messageInfo":{"id":77,"time":1,)"
                        R"("country":"NZ","message":"hello","userId":"3"}}})"});
  }
  void TearDown() override {
    unsetenv("TZ");
    tzset();
    SocialDialogFixture::TearDown();
  }
  // An event that began an hour ago and ends in a day, so it is running at kNow.
  static std::shared_ptr<ActivityDetail> Event() {
    auto a = std::make_shared<ActivityDetail>();
    a->name = "Drift Bottle";
    a->startTime = kNow - 3600;
    a->endTime = kNow + 86400;
    a->targets.emplace_back(50, 0, 0);
    return a;
  }
  template <class D>
  static D* Top() {
    // Gives null both when no dialog is open and when the top one has another type, so the checks
    // can also prove that a dialog is absent.
    return dynamic_cast<D*>(DialogManager::GetTopDialog());
  }
};

// The cases show limits of 5 picks an hour and 20 a day. With 4 or 19 already made, the first pick
// still goes through and uses up the last one.
TEST_F(DriftBottlePickTest, PickingAgainKeepsToTheHourAndDayLimits) {
  // Picks already made in this hour and this day, then what the pick-again after one more finds.
  struct Case {
    const char* name;
    int hourPicks, dayPicks;
    bool picksAgain;
  } cases[] = {
      {"well within the limits", 0, 0, true},
      {"the first pick reaches the hour limit", 4, 4, false},
      {"the first pick reaches the day limit", 0, 19, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogManager::Clear();
    // Both windows opened a minute ago, so the stored counts still apply. An expired window would
    // start afresh and ignore them.
    PrefsStore::SetInt("bottle_pick_time_day", static_cast<int>(kNow - 60));
    PrefsStore::SetInt("bottle_pick_time_hour", static_cast<int>(kNow - 60));
    PrefsStore::SetInt("bottle_pick_count_hour", c.hourPicks);
    PrefsStore::SetInt("bottle_pick_count_day", c.dayPicks);
    DriftBottleInfoDialog::ShowDialog(Event());
    Frames(3);
    auto* info = Top<DriftBottleInfoDialog>();
    ASSERT_TRUE(info);
    info->OnPickClick();
    Frames(2);
    Ref<ReceiveDriftBottleDialog> receive(Top<ReceiveDriftBottleDialog>());
    ASSERT_TRUE(receive) << "the first pick is within the limits";
    // The wait also ends if the dialog goes away, and the next line tells that from a real answer.
    ASSERT_TRUE(test::PumpFramesUntil([&] { return !receive || receive->requestComplete; }));
    ASSERT_TRUE(receive) << "the answer came, no network error";
    const int hourAfterFirst = DriftBottleManager::pickCountOfHour();
    EXPECT_EQ(hourAfterFirst, c.hourPicks + 1);
    ASSERT_TRUE(receive->selfContext && receive->selfContext->pickAgain);
    receive->selfContext->pickAgain();
    Frames(3);
    Ref<ReceiveDriftBottleDialog> again(Top<ReceiveDriftBottleDialog>());
    // The first receive dialog may still be on top, so a second pick counts only if a different
    // one is found.
    EXPECT_EQ(again && again.get() != receive.get(), c.picksAgain);
    // No answer is left on its way into the next case.
    ASSERT_TRUE(test::PumpFramesUntil([&] { return !again || again->requestComplete; }));
    EXPECT_EQ(Top<MessageDialog>() != nullptr, !c.picksAgain) << "the come-back message";
    // A refused pick must leave the counts alone. Starting from 4 and 4, both stay at 5; starting
    // from 0 and 0, both go on to 2.
    EXPECT_EQ(DriftBottleManager::pickCountOfHour(), hourAfterFirst + (c.picksAgain ? 1 : 0));
    EXPECT_EQ(DriftBottleManager::pickCountOfDay(), c.dayPicks + 1 + (c.picksAgain ? 1 : 0));
  }
}

}  // namespace
}  // namespace qv
