// The home page as the game starts it: the dialogs popped on entry and their order, the play
// button and level jumps, the entry row's rules, and the chapter's level list. Dialogs that other
// parts of the game bring are stood in for by recorders under their names; the conditions that
// have no owner yet are given through the home links.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/fake_platform_bridge.h"
#include "core/player/user_items.h"
#include "core/scene_fixture.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "economy/bank_config.h"
#include "economy/iap_offer_entries.h"
#include "economy/pig_bank_dialog.h"
#include "economy/purchase_data.h"
#include "economy/wallpaper_manager.h"
#include "engine/input/input.h"
#include "engine/net/network_state.h"
#include "engine/scene/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/game_scenes.h"
#include "game/process_state.h"
#include "game/user_records.h"
#include "guides/activity_scheduler.h"
#include "guides/level_list_dialog.h"
#include "guides/title_manager.h"
#include "levels/home_controller_new.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "levels/main_controller.h"
#include "levels/main_page_controller.h"
#include "levels/ports.h"
#include "services/account/user_session.h"
#include "services/ads/hint_ad_counter.h"
#include "ui/dialogs/dialog_contexts_guides.h"
#include "ui/kit/dialog_frame.h"
#include "ui/widgets/dynamic_scroll_view.h"

namespace qv::test {
namespace {

constexpr int64_t kInstallMillis = 1'700'000'000'000;

class HomeBridge : public FakePlatformBridge {
 public:
  bool subscribed = false;
  bool instantWake = false;
  std::vector<std::string> reports;
  bool IsSubscriptionAvailable() override { return subscribed; }
  bool IsFromInstantWakeNotify() override { return instantWake; }
  void ReportEvent(std::string_view category, std::string_view action,
                   std::string_view /*value*/) override {
    reports.push_back(std::string(category) + "/" + std::string(action));
  }
};

// Stands in for the battle info dialog, whose part is not built yet; the member reward and the
// daily bonus open as the game registers them.
class Stand : public DialogBaseT<DialogContextBase> {};

constexpr const char* kStoodIn[] = {"BoggleEventInfoDialog"};
// Every dialog an entry may pop, stood in or real.
constexpr const char* kPopped[] = {"VIPDailyRewardDialog",  "DailyBounsDialog",
                                   "BoggleEventInfoDialog", "WallPaperUnlockDialog",
                                   "PigBankDialog",         "IAPGuideDialogNew"};

class HomeScreenTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // A new install for every case: nothing carried over in the data folder.
    install_ = std::make_unique<TempFolder>();
    DataFolder::Set(install_->path());
    PlayerPrefs::DeleteAll();
    DeviceClock::SetFixed(kInstallMillis);
    NetworkState::SetReachability(NetworkReachability::kReachableViaLocalAreaNetwork);
    NewRun();
  }
  void TearDown() override {
    SceneFixture::TearDown();
    DeviceClock::Set(nullptr);
    Input::SetMultiTouchEnabled(true);
    ResetProcessState();
  }

  static void ResetProcessState() { test::ResetProcessState(); }

  void NewRun() {
    Engine::Reset();
    Screen::SetSize(1080, 1920);
    AppGlobals::ResetRunFlags();
    AppGlobals::EventDispatcher().RemoveAllListeners();
    ResetProcessState();
    PlayerPrefs::Load();
    bridge_ = std::make_shared<HomeBridge>();
    AppGlobals::PlatformAPI = bridge_;
  }

  // The game from its first scene to the settled home page; `extra` runs after the game's wiring
  // and before the first scene loads.
  void Launch(const std::function<void()>& extra = nullptr) {
    const std::string first = RegisterGameScenes();
    for (const char* name : kStoodIn) RegisterDialog<Stand>(name, DialogOptions::Modal(name));
    if (extra) extra();
    SceneManager::LoadSceneAsync(first);
    ASSERT_TRUE(RunUntil([] {
      auto* scenes = ScenesController::Instance();
      return SceneManager::ActiveSceneName() == "Main_New" && scenes && !scenes->IsSceneLoading();
    }));
    Log::SetEnabled(true);
    pages_ = MainPageController::instance();
    ASSERT_NE(pages_, nullptr);
    home_ = pages_->homeController.get();
    ASSERT_NE(home_, nullptr);
  }

  // Home entered again (as from another scene) with `from`.
  void EnterHome(const std::string& from) {
    auto context = std::make_shared<HomeNewContext>();
    context->from = from;
    pages_->ShowHome(context);
  }

  static void SetCoins(int coins) {
    UserItems::AddCredits(coins - UserItems::GetCredits(), false, true);
  }
  static void FillBank() { BankConfig::AddBankCoins(BankConfig::GetMaxBankCoins(), false); }

  int Reports(const std::string& what) const {
    int n = 0;
    for (const auto& r : bridge_->reports) n += r == what;
    return n;
  }

  std::unique_ptr<TempFolder> install_;
  std::shared_ptr<HomeBridge> bridge_;
  MainPageController* pages_ = nullptr;
  HomeControllerNew* home_ = nullptr;
};

// The economy's offer entries stand once each on the real home page, and the guide offer's event
// shows home's float button (the one home's controller holds) with the offer's time left.
TEST_F(HomeScreenTest, TheFloatGuideEventShowsHomesOneOfferButtonCountingDown) {
  PrefsStore::SetInt("usr_credit_amount", 501);
  Launch();
  DialogManager::Clear();
  SceneObject* page = SceneObject::Find("Canvas/HomePage");
  ASSERT_NE(page, nullptr);
  for (const char* name : {FloatIAPGuideButton::kObjectName, IapDiscountEntry::kObjectName}) {
    int seen = 0;
    for (int i = 0; i < page->transform().childCount(); ++i) {
      seen += page->transform().GetChild(i)->gameObject()->name() == name ? 1 : 0;
    }
    EXPECT_EQ(seen, 1) << name;
  }
  Transform* found = page->transform().Find(FloatIAPGuideButton::kObjectName);
  ASSERT_NE(found, nullptr);
  SceneObject* guide = found->gameObject();
  EXPECT_EQ(home_->specialOffEntry.get(), guide);
  EXPECT_FALSE(guide->activeSelf()) << "no offer runs at launch";
  levels::ports().startGuideDiscount();
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::SHOW_FLOAT_IAP_GUIDE, 3);
  Seconds(2);
  EXPECT_TRUE(guide->activeSelf());
  Transform* time = guide->transform().Find("Time/Text");
  ASSERT_NE(time, nullptr);
  // The device clock stands still here: the whole hour is left.
  EXPECT_EQ(time->gameObject()->GetComponent<Text>()->text(), "01:00:00");
}

// What is open after an entry.
TEST_F(HomeScreenTest, TheEntryPopsTheDialogsThatAreDueInOrder) {
  struct Case {
    const char* name;
    bool secondLaunch;
    std::function<void(HomeBridge&)> before;  // before the launch that is looked at
    std::function<void()> reenter;            // then, on the settled home page
    std::vector<std::string> showing;
  };
  int asked = 0;
  // The wallpapers open at their level; 501 coins keep the purchase guide away.
  auto wallpapersOpen = [] {
    PrefsStore::SetInt(
        LevelController::kMaxPassedKey,
        ActivityScheduler::GetTriggerLevel(ActivityScheduler::ActivityKind::Wallpager));
    PrefsStore::SetInt("usr_credit_amount", 501);
  };
  // Only the purchase pop-up is looked at: the launch pops nothing, the notice was seen.
  auto atLevel = [](int available) {
    return [available](HomeBridge&) {
      PrefsStore::SetInt(LevelController::kMaxPassedKey, available - 1);
      PrefsStore::SetInt("usr_credit_amount", 501);
      PrefsStore::SetBool(WallpaperManager::kShopNewKey, false);
    };
  };
  const Case cases[] = {
      {"first launch from the splash: no wallpaper notice",
       false,
       [&](HomeBridge&) { wallpapersOpen(); },
       nullptr,
       {}},
      {"a later launch from the splash: the notice",
       true,
       [&](HomeBridge&) { wallpapersOpen(); },
       nullptr,
       {"WallPaperUnlockDialog"}},
      {"member reward and instant wake: only the member reward",
       true,
       [](HomeBridge& b) {
         b.subscribed = true;
         b.instantWake = true;
       },
       nullptr,
       {"VIPDailyRewardDialog"}},
      {"instant wake alone: the daily bonus",
       true,
       [](HomeBridge& b) { b.instantWake = true; },
       nullptr,
       {"DailyBounsDialog"}},
      {"from a battle: its info instead of the activity and the notice",
       true,
       [&](HomeBridge&) { wallpapersOpen(); },
       [this] {
         // The notice is due again.
         PrefsStore::SetBool(WallpaperManager::kShopNewKey, true);
         EnterHome("Boggle");
       },
       {"BoggleEventInfoDialog"}},
      {"level 17, bank full: no purchase pop-up",
       true,
       atLevel(17),
       [this] {
         FillBank();
         SetCoins(100);
         EnterHome("");
       },
       {}},
      {"level 18, 501 coins, bank full: the piggy bank",
       true,
       atLevel(18),
       [this] {
         FillBank();
         SetCoins(501);
         EnterHome("");
       },
       {"PigBankDialog"}},
      {"level 18, 501 coins, bank not full: nothing",
       true,
       atLevel(18),
       [this] {
         SetCoins(501);
         EnterHome("");
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.before && !c.secondLaunch) c.before(*bridge_);
    if (c.secondLaunch) {
      // An earlier launch of the same install, with its preferences kept.
      Launch();
      PlayerPrefs::Save();
      NewRun();
    }
    asked = 0;
    Launch([&] {
      if (c.before) c.before(*bridge_);
    });
    // After the launch, whose start-up installs the real pop-up: only the re-entry is counted.
    ScopedPort popup(levels::ports().popupHomeActivity, [&](bool) {
      ++asked;
      return false;
    });
    const int askedAtLaunch = asked;
    if (c.reenter) {
      DialogManager::Clear();
      c.reenter();
    }
    Seconds(3);
    for (const char* name : kPopped) {
      const bool expected = std::find(c.showing.begin(), c.showing.end(), name) != c.showing.end();
      EXPECT_EQ(DialogManager::IsDialogShowing(name), expected) << name;
    }
    if (c.reenter) {
      const bool chainRan = c.showing.empty();
      EXPECT_EQ(asked - askedAtLaunch, chainRan ? 1 : 0) << "activity pop-up asked on the re-entry";
    }
    if (DialogManager::IsDialogShowing(PigBankDialog::kName)) {
      // The piggy bank's close leads on to the rest of the chain.
      if (DialogBase* top = DialogManager::GetTopDialog()) top->Close(false, false);
      Seconds(1);
      EXPECT_EQ(asked - askedAtLaunch, 1);
    }
  }
}

TEST_F(HomeScreenTest, PlayAndLevelJumpsSwitchToTheGamePageOnce) {
  struct Case {
    const char* name;
    int passed;
    int taps;
    int jumpTo;  // 0: play taps, else "gotoTargetLevel"
    int level;
    int reports;
  };
  const Case cases[] = {
      {"two fast taps: one switch, two reports", 5, 2, 0, 6, 2},
      {"a jump to level 25 keeps the highest passed level", 30, 0, 25, 25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    PrefsStore::SetInt(LevelController::kMaxPassedKey, c.passed);
    Launch();
    DialogManager::Clear();
    // Each switch to the game page enters its level once.
    int entered = 0;
    auto stage = levels::ports().checkStage.current();
    ScopedPort count(levels::ports().checkStage, [&, stage](LevelStage s) {
      if (s == LevelStage::WillEnterLevel) ++entered;
      if (stage) stage(s);
    });
    Button* play = home_->playButton.get();
    ASSERT_NE(play, nullptr);
    for (int i = 0; i < c.taps; ++i) play->Press();
    if (c.jumpTo)
      AppGlobals::EventDispatcher().DispatchEventWith(EventNames::GO_TO_TARGET_LEVEL, c.jumpTo);
    Seconds(3);
    EXPECT_EQ(pages_->currentPage, MainPageController::kGamePage);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(LevelController::Instance().CurrentLevel, c.level);
    EXPECT_EQ(LevelController::Instance().MaxPassedLevel, c.passed);
    EXPECT_EQ(PrefsStore::GetInt(LevelController::kMaxPassedKey, 0), c.passed);
    EXPECT_EQ(Reports("home_page/click_play"), c.reports);
    EXPECT_FALSE(home_->isDoingTransition);
  }
}

TEST_F(HomeScreenTest, TheSettingsButtonOpensTheSettingsOnTopOfHome) {
  Launch();
  DialogManager::Clear();
  SceneObject* button = SceneObject::Find("Canvas/HomePage/SettingButton");
  ASSERT_NE(button, nullptr);
  button->GetComponent<Button>()->Press();
  Frames(2);
  EXPECT_TRUE(DialogManager::IsDialogShowing("SettingDialog"));
  EXPECT_EQ(Reports("home_page/click_setting"), 1);
}

// The entry row and the chapter's level list by the highest available level.
TEST_F(HomeScreenTest, EntriesAndTheLevelListFollowTheHighestLevel) {
  struct Chapter {
    int startLevel, levelCount;
    int place;  // its title's place after (+) or before (-) the player's current title
  };
  struct Case {
    const char* name;
    int passed;
    std::optional<std::string> clubProgress;  // then "update_club_btn" arrives
    std::optional<bool> jobShown;
    std::optional<bool> clubMark;
    std::optional<Chapter> chapter;
    int rows;
    std::vector<int> locked, open;
    int selected;
  };
  const Case cases[] = {
      {"L3: no job entry", 2, {}, false, {}, {}, 0, {}, {}, 0},
      {"L4: the job entry", 3, {}, true, {}, {}, 0, {}, {}, 0},
      {"L15, no progress stored: the club mark", 14, std::string(), {}, true, {}, 0, {}, {}, 0},
      {"L34, first mode seen: no mark",
       33,
       std::string("1,0,0,0,0,0,0"),
       {},
       false,
       {},
       0,
       {},
       {},
       0},
      {"L35, first mode seen: the mark",
       34,
       std::string("1,0,0,0,0,0,0"),
       {},
       true,
       {},
       0,
       {},
       {},
       0},
      {"L165, all seen: no mark", 200, std::string("1,1,1,1,1,1,1"), {}, false, {}, 0, {}, {}, 0},
      {"the current chapter 101-150 at L130",
       129,
       {},
       {},
       {},
       Chapter{101, 50, 0},
       50,
       {131, 150},
       {101, 129, 130},
       130},
      {"the current chapter 101-150 at L170 runs on to 170",
       169,
       {},
       {},
       {},
       Chapter{101, 50, 0},
       70,
       {171},
       {101, 150, 170},
       170},
      {"an earlier chapter 101-150 at L170 stops at 150",
       169,
       {},
       {},
       {},
       Chapter{101, 50, -1},
       50,
       {171},
       {101, 150},
       170},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    PrefsStore::SetInt(LevelController::kMaxPassedKey, c.passed);
    if (c.clubProgress && !c.clubProgress->empty()) {
      PrefsStore::SetString("word_club_unlock_progress", *c.clubProgress);
    }
    Launch();
    DialogManager::Clear();
    if (c.jobShown) {
      Transform* job = home_->transform().Find("MainEntry/JobButton");
      ASSERT_NE(job, nullptr);
      EXPECT_EQ(job->gameObject()->activeSelf(), *c.jobShown);
    }
    if (c.clubMark) {
      AppGlobals::EventDispatcher().DispatchEvent(EventNames::UPDATE_CLUB_BTN);
      Transform* mark = home_->transform().Find("MainEntry/ClubButton/New");
      ASSERT_NE(mark, nullptr);
      EXPECT_EQ(mark->gameObject()->activeSelf(), *c.clubMark);
    }
    if (!c.chapter) continue;
    auto chapter = std::make_shared<TitleInfo>();
    std::shared_ptr<TitleInfo> now = TitleManager::CurrentTitle();
    ASSERT_NE(now, nullptr);
    chapter->id = now->id + c.chapter->place;
    chapter->Level = now->Level;
    chapter->StartLevel = c.chapter->startLevel;
    chapter->LevelCount = c.chapter->levelCount;
    DialogBase* opened = DialogManager::ShowDialog(
        "LevelListDialog", std::make_shared<LevelListDialogContext>(chapter),
        DialogShowMode::kToast);
    auto* list = dynamic_cast<LevelListDialog*>(opened);
    ASSERT_NE(list, nullptr);
    Frames(2);
    EXPECT_EQ(list->rows(), c.rows);
    RectTransform* first = list->scrollView->ItemViewAt(0);
    ASSERT_NE(first, nullptr);
    auto* row = first->gameObject()->GetComponent<LevelListItem>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->level, c.chapter->startLevel);
    for (int n : c.locked) {
      row->SetData(n);
      EXPECT_TRUE(row->lockImg->activeSelf()) << n;
      EXPECT_FALSE(row->btn->interactable()) << n;
    }
    for (int n : c.open) {
      row->SetData(n);
      EXPECT_FALSE(row->lockImg->activeSelf()) << n;
      EXPECT_TRUE(row->btn->interactable()) << n;
      EXPECT_EQ(row->selectedImg->activeSelf(), n == c.selected) << n;
    }
  }
}

}  // namespace
}  // namespace qv::test
