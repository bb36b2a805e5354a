// The coin counter: how long it counts, a shown number set from outside, the target chosen for a
// coin fly-in (notch and main-scene page rule) and the shop on a tap.
#include "economy/credit_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "economy/economy_fixture.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/wiring/wiring.h"
#include "levels/main_new_scene.h"
#include "levels/main_page_controller.h"
#include "ui/dialogs/dialog_contexts.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"

namespace qv::test {
namespace {

// An empty dialog with the shop's context type, so a test can read what the counter passed when it
// opened the shop.
class ShopStandIn : public DialogBaseT<ShopDialogContext> {};

// Opens small scenes holding three coin counters and watches how they react to balance changes,
// events, taps and release. Counters register themselves in the order they are built, and
// GetTopCanvas counts back from the newest unless the notch or the main-scene page rule picks
// another. In each counter, amount is the target, which follows the balance at once, while
// curAmount is the number that runs towards it on the label.
class CreditCanvasTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    InstallEconomyPorts();
    RegisterDialog<ShopStandIn>("ShopDialog", DialogOptions::Modal("Shop"));
  }
  // A scene of that name with a home and a game counter, then one more of `last` on top.
  void Open(const std::string& name, int page, EntryScene last) {
    // Page and last are captured by value, so the builder does not depend on the arguments of this
    // call. The build order matters: without a special rule, index 1 is Last, 2 is Game and 3 is
    // Home.
    SceneManager::RegisterScene(name, [page, last] {
      SceneObject* canvas = MainNewScene::BuildBackdrop();
      if (page > 0) canvas->AddComponent<MainPageController>()->currentPage = page;
      CreditCanvas::Build(UiKit::Node("Home", canvas), EntryScene::HomeNew);
      CreditCanvas::Build(UiKit::Node("Game", canvas), EntryScene::Game);
      CreditCanvas::Build(UiKit::Node("Last", canvas), last);
    });
    StartIn(name);
  }
  static std::string Where(const CreditCanvas* c) {
    // Every counter object has the same name, so the holder above it tells them apart.
    return c ? c->gameObject()->parent()->name() : "none";
  }
  static CreditCanvas* Counter(const char* holder) {
    // Nothing is checked for null here, so the holder must be in the open scene.
    return SceneObject::Find(holder)->FindPath("CoinCounter")->GetComponent<CreditCanvas>();
  }
};

TEST_F(CreditCanvasTest, CountsOverTheTimeOfItsCoinIcons) {
  struct Case {
    int from, to;
    double seconds;
  };
  // A rise takes a tenth of a second per coin icon: 40 coins fly as 15 icons and take 1.5 s, 5
  // coins fly as 3 and take 0.3 s. A fall of 100 also takes 0.3 s.
  for (const Case& c : {Case{100, 140, 1.5}, Case{100, 105, 0.3}, Case{200, 100, 0.3}}) {
    SCOPED_TRACE(c.to - c.from);
    // Set before the scene opens, so the counter starts out showing this number.
    UserItems::SetAmount(UserItems::credit(), c.from, false, false);
    Open("Plain", 0, EntryScene::Cross);
    CreditCanvas* counter = Counter("Last");
    EXPECT_EQ(counter->amountLabel->text(), std::to_string(c.from));
    UserItems::AddCredits(c.to - c.from, true, false);
    EXPECT_EQ(counter->amount, c.to);
    Seconds(c.seconds / 2);
    // Taking the smaller and the larger end lets the same check serve a rising and a falling
    // count.
    EXPECT_GT(counter->curAmount, std::min(c.from, c.to)) << "half way";
    EXPECT_LT(counter->curAmount, std::max(c.from, c.to)) << "half way";
    Seconds(c.seconds / 2 + 0.02);
    EXPECT_EQ(counter->curAmount, c.to);
    EXPECT_EQ(counter->amountLabel->text(), std::to_string(c.to));
  }
}

TEST_F(CreditCanvasTest, UpdateCoinsShowsANumberAndTheNextChangeCountsOnFromIt) {
  UserItems::SetAmount(UserItems::credit(), 1000, false, false);
  Open("Plain", 0, EntryScene::Cross);
  CreditCanvas* counter = Counter("Last");
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::UPDATE_COINS, 999);
  EXPECT_EQ(counter->amountLabel->text(), "999");
  EXPECT_EQ(counter->amount, 1000) << "the target stays";
  UserItems::AddCredits(40, true, false);
  // One frame into the count the number is still 999 or 1000, far from the target of 1040.
  Frames(1);
  EXPECT_GE(counter->curAmount, 999);
  EXPECT_LE(counter->curAmount, 1000);
  Seconds(1.5);
  // 1000 + 40, not 999 + 40: the shown number moves only the start of the count, and the end is
  // the real balance.
  EXPECT_EQ(counter->amountLabel->text(), "1040");
}

TEST_F(CreditCanvasTest, FlyInTargetByNotchAndMainScenePage) {
  struct Case {
    const char* scene;
    int page;  // 0: no page switcher
    bool notch, shopOpen;
    int index;
    const char* target;
  };
  // Page 1 leads to Home and page 2 to Game, whatever the letter case of the scene name. With
  // three counters, index 4 finds none.
  for (const Case& c : {
           Case{"Plain", 0, false, false, 1, "Last"},
           Case{"Plain", 0, true, false, 1, "Game"},  // forced to the one before the newest
           Case{"Plain", 0, false, false, 4, "none"},
           Case{"Main_New", 2, true, false, 1, "Game"},  // the page rule wins
           Case{"main_new", 1, false, false, 1, "Home"},
           Case{"Main_New", 2, false, true, 1, "Last"},   // the shop skips the page rule
           Case{"Main_New", 3, false, false, 2, "Game"},  // another page: by order
       }) {
    SCOPED_TRACE(std::string(c.scene) + " page " + std::to_string(c.page));
    // A shop left open by the case before would switch off the page rule for this one.
    DialogManager::Clear();
    Open(c.scene, c.page, EntryScene::Cross);
    bridge->hasBang = c.notch;
    if (c.shopOpen) {
      ASSERT_NE(DialogManager::ShowDialog("ShopDialog", nullptr, DialogShowMode::kStack), nullptr);
    }
    EXPECT_EQ(Where(CreditCanvas::GetTopCanvas(c.index)), c.target);
    bridge->hasBang = false;
  }
}

TEST_F(CreditCanvasTest, TapOpensTheShopAndReleasedCountersLeaveTheRegistry) {
  Open("Plain", 0, EntryScene::Cross);
  CreditCanvas* counter = Counter("Game");
  counter->setEventLogName("game_coin");
  int paused = 0;
  AppGlobals::EventDispatcher().AddEventListener(
      EventNames::PAUSE_TIMER_COUNTDOWN,
      MakeTokenHandler<AppEventBase>(&paused, [&](AppEventBase&) { ++paused; }));
  counter->GetComponent<Button>()->onClick().Invoke();
  // Gives the dialog two frames to appear before it is looked up.
  Frames(2);
  SceneObject* shop = SceneObject::Find("ShopDialog");
  ASSERT_NE(shop, nullptr);
  auto context = shop->GetComponent<ShopStandIn>()->selfContext;
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->PageId, 2);
  EXPECT_EQ(context->ActionId, 1);
  EXPECT_EQ(context->LogName, "game_coin");
  EXPECT_EQ(paused, 1);

  EXPECT_EQ(CreditCanvas::canvases().size(), 3u);
  // Destroying the holder takes its counter along, and the counter leaves the registry by itself.
  SceneObject::DestroyImmediate(SceneObject::Find("Last"));
  EXPECT_EQ(CreditCanvas::canvases().size(), 2u);
  // A released counter no longer hears coin changes.
  UserItems::AddCredits(5, true, false);
  EXPECT_EQ(Counter("Home")->amount, UserItems::GetCredits());
}

}  // namespace
}  // namespace qv::test
