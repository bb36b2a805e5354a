// The game page's HUD on its real builder: the big hint's purchase, the word-length banner, the
// pause button under the clear dialog and the dictionary button's level gate.
#include "levels/main_hud.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "economy/economy_fixture.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/wiring/wiring.h"
#include "levels/level_controller.h"
#include "levels/main_new_scene.h"
#include "levels/play_stats_recorder.h"
#include "ui/dialogs/dialog_contexts.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"

namespace qv::test {
namespace {

// The shop is opened by name; this stand-in keeps what it was opened with.
class ShopStandIn : public DialogBaseT<ShopDialogContext> {};

// Records each reported event as one joined string, so a test can match a whole report or just its
// beginning.
class ReportingBridge : public StoreBridge {
 public:
  std::vector<std::string> reports;  // "category/action/label"
  void ReportEvent(std::string_view c, std::string_view a, std::string_view l) override {
    reports.push_back(std::string(c) + "/" + std::string(a) + "/" + std::string(l));
  }
};

class MainHudTest : public EconomyFixture {
 protected:
  // The base set-up comes first, so the recording bridge assigned afterwards is the one in place
  // when a test body starts.
  void SetUp() override {
    EconomyFixture::SetUp();
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    PlayStatsRecorder::ResetInstance();
    reporting = std::make_shared<ReportingBridge>();
    AppGlobals::PlatformAPI = reporting;
    InstallLevelsPorts();
    RegisterDialog<ShopStandIn>("ShopDialog", DialogOptions::Modal("Shop"));
    Listen(EventNames::SHOW_BIG_HINT, &bigHints);
    AppGlobals::EventDispatcher().AddEventListener(
        EventNames::OUT_GAME_PAGE,
        MakeTokenHandler<AppEvent<bool>>(this, [this](AppEvent<bool>&) { ++outGamePage; }));
  }
  // The vector's address serves both as the listener's token and as the place the payload goes to,
  // so the vector must live as long as the event can be dispatched. The fixture passes its own
  // member.
  void Listen(const char* name, std::vector<int>* into) {
    AppGlobals::EventDispatcher().AddEventListener(
        name, MakeTokenHandler<AppEvent<int>>(
                  into, [into](AppEvent<int>& e) { into->push_back(e.data()); }));
  }
  // The main scene's name with the game page's HUD on it, at the given current level.
  MainHud* Open(int level) {
    // Both levels are set before the scene starts, because the page is built inside the scene's
    // builder. Open(31) means level 31 is current and 30 levels are passed.
    LevelController::Instance().CurrentLevel = level;
    LevelController::Instance().MaxPassedLevel = level - 1;
    SceneManager::RegisterScene(std::string(MainNewScene::kName), [] {
      SceneObject* page = UiKit::Node("GamePage", MainNewScene::BuildBackdrop());
      UiKit::Stretch(page);
      MainHud::Build(page);
    });
    StartIn(std::string(MainNewScene::kName));
    // An ASSERT macro needs a function returning void, so a missing HUD is recorded here as a
    // failed expectation and the pointer is returned either way.
    MainHud* hud = MainHud::instance();
    EXPECT_NE(hud, nullptr);
    return hud;
  }
  // Sets absolute amounts, so whatever the previous case left over is overwritten.
  static void SetItems(int coins, int bigHints) {
    UserItems::SetAmount(UserItems::credit(), coins, false, false);
    UserItems::SetAmount(UserItems::bigHint(), bigHints, false, false);
  }
  ShopStandIn* Shop() {
    SceneObject* o = SceneObject::Find("ShopDialog");
    return o ? o->GetComponent<ShopStandIn>() : nullptr;
  }
  // Counts the reports that start with the page and the action, whatever the label. The closing
  // slash keeps an action from matching a longer one with the same beginning.
  int Reports(const std::string& action) const {
    int n = 0;
    for (const auto& r : reporting->reports) n += r.find("game_page/" + action + "/") == 0;
    return n;
  }

  std::shared_ptr<ReportingBridge> reporting;
  std::vector<int> bigHints;
  int outGamePage = 0;
};

TEST_F(MainHudTest, BigHintBuysWithCoinsOrOpensTheShopForWhatIsMissing) {
  struct Case {
    // A big hint costs 120 coins. With 119 the shop opens for the 1 that is missing and nothing is
    // spent; with 120 the coins go to 0 and the stock to 1. With 2 in stock no coins are needed,
    // and the tap itself leaves the stock at 2.
    int coins, stock;
    int needCoins;  // 0: no shop
    int coinsAfter, stockAfter;
    bool posted;
  };
  for (const Case& c :
       {Case{119, 0, 1, 119, 0, false}, Case{120, 0, 0, 0, 1, true}, Case{0, 2, 0, 0, 2, true}}) {
    SCOPED_TRACE(c.coins);
    // Each case opens the page again, since a big hint started on one HUD blocks further taps
    // there until BigHintComplete().
    MainHud* hud = Open(31);
    SetItems(c.coins, c.stock);
    bigHints.clear();
    reporting->reports.clear();
    hud->bigHintButton->onClick().Invoke();
    Frames(30);
    EXPECT_EQ(UserItems::GetCredits(), c.coinsAfter);
    EXPECT_EQ(UserItems::GetBigHints(), c.stockAfter);
    // The event carries 120 even when the hint comes from stock and nothing was paid.
    EXPECT_EQ(bigHints, c.posted ? std::vector<int>{120} : std::vector<int>{});
    ShopStandIn* shop = Shop();
    ASSERT_EQ(shop != nullptr, c.needCoins > 0);
    if (shop) {
      ASSERT_NE(shop->selfContext, nullptr);
      EXPECT_EQ(shop->selfContext->NeedCoins, c.needCoins);
      EXPECT_EQ(shop->selfContext->PageId, 2);
      EXPECT_EQ(shop->selfContext->ActionId, 2);
      EXPECT_EQ(shop->selfContext->LogName, "game_props");
      // Takes the shop away so that the next case does not find it still open.
      DialogManager::Clear();
    }
    EXPECT_EQ(Reports("click_bighint"), 1);
  }
}

TEST_F(MainHudTest, SecondBigHintTapWhileOneRunsDoesNothing) {
  MainHud* hud = Open(31);
  // 500 coins would pay for four big hints, so the second tap is not held back by a lack of coins.
  // One purchase leaves 500 - 120 = 380.
  SetItems(500, 0);
  hud->bigHintButton->onClick().Invoke();
  hud->bigHintButton->onClick().Invoke();
  hud->hintButton->onClick().Invoke();
  EXPECT_EQ(bigHints, std::vector<int>{120});
  EXPECT_EQ(UserItems::GetCredits(), 380);
  // The ignored tap is not reported either.
  EXPECT_EQ(Reports("click_bighint"), 1);
  // The board's cells end the big hint; then it can be had again.
  hud->BigHintComplete();
  hud->bigHintButton->onClick().Invoke();
  EXPECT_EQ(bigHints.size(), 2u);
}

TEST_F(MainHudTest, WordLengthBannerShowsTheLengthForItsTime) {
  MainHud* hud = Open(31);
  RectTransform* banner = RectTransform::Of(*hud->errorBannerImg);
  const float rest = banner->anchoredPosition().y;
  // A length of 0 is no message: the text stays empty and the banner does not move.
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ERROR_LENGTH_WORD, 0);
  Seconds(0.5);
  EXPECT_EQ(hud->errorBannerText->text(), "");
  EXPECT_FLOAT_EQ(banner->anchoredPosition().y, rest);

  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ERROR_LENGTH_WORD, 5);
  // The number is wrapped in a size tag of its own, so the raw text holds the markup too.
  EXPECT_EQ(hud->errorBannerText->text(), "No <size=56>5</size> letter words");
  // The waits add up from the dispatch above: 0.35 s is fully dropped, 2.35 s is between the two
  // positions and 2.65 s is back at rest.
  Seconds(0.35);
  EXPECT_NEAR(banner->anchoredPosition().y, rest - MainHud::kBannerDrop, 0.01);
  Seconds(2.0);  // 2.35 s: on its way back
  EXPECT_GT(banner->anchoredPosition().y, rest - MainHud::kBannerDrop);
  EXPECT_LT(banner->anchoredPosition().y, rest);
  Seconds(0.3);  // 2.65 s
  EXPECT_FLOAT_EQ(banner->anchoredPosition().y, rest);
}

TEST_F(MainHudTest, PauseLeavesTheGamePageUnlessTheClearDialogShows) {
  MainHud* hud = Open(31);
  hud->SetLevelClearShowStatus(true);
  hud->pauseButton->onClick().Invoke();
  EXPECT_EQ(outGamePage, 0);
  EXPECT_EQ(Reports("click_GoHome"), 0) << "not even the report";

  // EnterLevel(32) does not touch CurrentLevel, which Open set to 31, so the report's label below
  // still begins with 31.
  hud->EnterLevel(32);  // the next level clears the flag
  hud->pauseButton->onClick().Invoke();
  EXPECT_EQ(outGamePage, 1);
  EXPECT_EQ(Reports("click_GoHome"), 1);
  EXPECT_EQ(reporting->reports.back(), "game_page/click_GoHome/31@0");
}

TEST_F(MainHudTest, DictionaryButtonJoinsAfterLevel3InTheMainMode) {
  struct Case {
    int level;
    HudMode mode;
    bool shown;
  };
  // In the main mode the button is hidden at level 3 and shown at level 4. The cross challenge
  // shows it at level 3 already, so the gate belongs to the main mode.
  for (const Case& c : {Case{3, HudMode::Main, false}, Case{4, HudMode::Main, true},
                        Case{3, HudMode::CrossChallenge, true}}) {
    SCOPED_TRACE(c.level);
    MainHud* hud = Open(c.level);
    // The mode is set before EnterLevel and the event, so both work under the mode of the case.
    hud->mode = c.mode;
    hud->EnterLevel(c.level);
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::ACTIVE_DIC_WORD);
    EXPECT_EQ(hud->dictButton->gameObject()->activeSelf(), c.shown);
  }
}

TEST_F(MainHudTest, ButtonsPostTheirIntents) {
  MainHud* hud = Open(31);
  int shuffles = 0, hints = 0, dicts = 0;
  AppEventDispatcher& d = AppGlobals::EventDispatcher();
  // Each listener uses the address of its own counter as token, which keeps the three apart.
  d.AddEventListener(EventNames::REQUEST_SHUFFLE,
                     MakeTokenHandler<AppEventBase>(&shuffles, [&](AppEventBase&) { ++shuffles; }));
  d.AddEventListener(EventNames::ON_HINT_BUTTON_CLICKED,
                     MakeTokenHandler<AppEventBase>(&hints, [&](AppEventBase&) { ++hints; }));
  d.AddEventListener(EventNames::CLICK_DICT,
                     MakeTokenHandler<AppEventBase>(&dicts, [&](AppEventBase&) { ++dicts; }));
  hud->shuffleButton->onClick().Invoke();
  hud->hintButton->onClick().Invoke();
  hud->dictButton->onClick().Invoke();
  EXPECT_EQ(shuffles, 1);
  EXPECT_EQ(hints, 1);
  EXPECT_EQ(dicts, 1);
  // The shuffle tap also goes into the play statistics, under the current level and the main game
  // type.
  EXPECT_EQ(PlayStatsRecorder::Instance().GetShuffleCount(31, PlayStatsGameType::Main), 1);
}

TEST_F(MainHudTest, HintCountsFollowTheStockAndGatesFollowTheLevel) {
  MainHud* hud = Open(31);
  // The label follows the change at once, without reopening the page. An empty stock shows no "0":
  // the text is cleared and the price display takes its place.
  UserItems::AddHints(3, true, true);
  EXPECT_EQ(hud->hintCountText->text(), "3");
  EXPECT_FALSE(hud->hintPriceModeObj->activeSelf());
  UserItems::AddHints(-3, true, true);
  EXPECT_EQ(hud->hintCountText->text(), "");
  EXPECT_TRUE(hud->hintPriceModeObj->activeSelf());

  // Hints from level 2, the bank from 20 and the big hint from 30 (the packaged gates).
  hud = Open(1);
  EXPECT_FALSE(hud->hintButton->gameObject()->activeSelf());
  EXPECT_FALSE(hud->bigHintButton->gameObject()->activeSelf());
  EXPECT_FALSE(hud->extraButton->gameObject()->activeSelf());
  // The shuffle button has no gate that hides it at level 1.
  EXPECT_TRUE(hud->shuffleButton->gameObject()->activeSelf());
}

}  // namespace
}  // namespace qv::test
