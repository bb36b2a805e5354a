// The start-up sequence: splash, master object, "startupReady", the route out of the splash, the
// first-launch date, the piggy-bank video preload, the back key and the pause upload.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/events/event_system_only.h"
#include "core/events/event_system_switch.h"
#include "core/fake_platform_bridge.h"
#include "core/player/user_items.h"
#include "core/scene_fixture.h"
#include "core/scenes/scene_navigator.h"
#include "core/scenes/scenes_controller.h"
#include "core/storage/prefs_store.h"
#include "core/time/count_down_center.h"
#include "core/util/app_globals.h"
#include "core/util/misc_util.h"
#include "economy/bank_config.h"
#include "economy/payment_controller.h"
#include "economy/purchase_data.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/render/render_software.h"
#include "engine/render/sprite_rasterizer.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/clock.h"
#include "engine/scene/message_queue.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "game/application_start.h"
#include "game/game_master.h"
#include "game/game_scenes.h"
#include "game/process_state.h"
#include "game/splash_controller.h"
#include "game/synchronize_scr.h"
#include "game/user_records.h"
#include "guides/activity_scheduler.h"
#include "levels/home_controller_new.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "levels/main_page_controller.h"
#include "services/account/user_session.h"
#include "services/ads/ad_bridge.h"
#include "services/ads/hint_ad_counter.h"
#include "services/server/sync_data.h"
#include "ui/audio/audio_controller.h"
#include "ui/audio/audio_fader.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv::test {
namespace {

// This is a whole number of seconds, so the division by 1000 in the install date test loses
// nothing.
constexpr int64_t kInstallMillis = 1'700'000'000'000;  // 14 Nov 2023
constexpr const char* kDailyChallengeOpen = R"({"control": {"dychl": {"trigger_levels": [1]}}})";

// Runs the real start-up over fake platform services. A test first stores what the earlier run
// left behind, calls NewRun() if that has to be reloaded, sets up bridge_, and then calls
// Launch(). NewRun() replaces bridge_, so answers set on it earlier do not reach the new run.
class StartupTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The clock is fixed before the first NewRun(), so nothing in the run can pick up the real
    // date.
    DeviceClock::SetFixed(kInstallMillis);
    NewRun();
  }
  void TearDown() override {
    SceneFixture::TearDown();
    // The clock and the multi-touch setting are global and outlive the fixture. Start-up turns
    // multi-touch off, so without this a later test would begin with it off.
    DeviceClock::Set(nullptr);
    Input::SetMultiTouchEnabled(true);
    ResetProcessState();
  }

  static void ResetProcessState() { test::ResetProcessState(); }

  // What a new process starts from: the stored preferences and nothing else.
  void NewRun() {
    Engine::Reset();
    Screen::SetSize(1080, 1920);
    AppGlobals::ResetRunFlags();
    AppGlobals::EventDispatcher().RemoveAllListeners();
    ResetProcessState();
    // Load comes back to what was saved, so a preference that has to survive into the new run must
    // be followed by a Save before NewRun() is called.
    PlayerPrefs::Load();
    // A new bridge for every run also starts the call counts again. That is why the looping tests
    // can expect absolute numbers such as one loadAd per case.
    bridge_ = std::make_shared<FakePlatformBridge>();
    AppGlobals::PlatformAPI = bridge_;
  }

  // Starts the game at its first scene and runs until it has settled on a scene.
  void Launch() {
    const std::string first = RegisterGameScenes();
    // The load is asynchronous: one frame brings up the splash scene, and the next has the master
    // object in place. The two checks below pin down that order.
    SceneManager::LoadSceneAsync(first);
    Frames(1);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Splash");
    Frames(1);
    ASSERT_NE(GameMaster::Instance(), nullptr);
    Log::SetEnabled(true);  // the master switches the logger off; the tests read it
    // Zero point for the preload timing test. It is taken two frames after the load was requested,
    // before the wait for the next scene.
    splash_started_ = Time::time();
    // Leaving the splash is not enough, because the new scene may still be loading behind its
    // curtain. A failed ASSERT here ends only Launch(), not the test that called it, so tests
    // check the pointers they need again.
    ASSERT_TRUE(RunUntil([] {
      auto* scenes = ScenesController::Instance();
      return SceneManager::ActiveSceneName() != "Splash" && scenes && !scenes->IsSceneLoading();
    }));
  }

  // Press and release get a frame each, so the game sees a key go down and come up rather than
  // both within one frame.
  void PressKey(const char* key) {
    Input::FeedKey(key, true);
    Frames(1);
    Input::FeedKey(key, false);
    Frames(1);
  }

  // Gives null both before a scenes controller exists and when the current scene has a controller
  // of another type, so callers assert on it before reading its context.
  static HomeControllerNew* Home() {
    auto* scenes = ScenesController::Instance();
    return scenes ? dynamic_cast<HomeControllerNew*>(scenes->GetSceneController()) : nullptr;
  }

  std::shared_ptr<FakePlatformBridge> bridge_;
  double splash_started_ = 0;
};

TEST_F(StartupTest, AFreshInstallLandsOnTheHomePageFromTheSplash) {
  // Stays at -1 if the event never arrives, which the check for a frame above 0 would then catch.
  int ready_frame = -1;
  // The listener has to go in after NewRun(), which removes all listeners, and before Launch(),
  // during which the event is sent.
  AppGlobals::EventDispatcher().AddEventListener(
      EventNames::START_UP_READY, MakeTokenHandler<AppEventBase>(this, [&](AppEventBase&) {
        ready_frame = Time::frameCount();
      }));
  Launch();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Main_New");
  HomeControllerNew* home = Home();
  ASSERT_NE(home, nullptr);
  ASSERT_NE(home->selfContext, nullptr);
  EXPECT_EQ(home->selfContext->from, "splash");
  EXPECT_NE(SceneObject::Find("Canvas/HomePage/PlayButton"), nullptr);
  EXPECT_GT(ready_frame, 0);
  EXPECT_EQ(bridge_->initialized, 1);
  EXPECT_EQ(bridge_->syncTimeCalls, 1);
  // On the way to the home page the bridge is not told to hide its splash. The daily challenge
  // route below expects exactly one such call.
  EXPECT_EQ(bridge_->splashHidden, 0);
  EXPECT_FALSE(Input::multiTouchEnabled());
  // The master object survived the load, with its canvas on the "Leave" layer.
  GameMaster* master = GameMaster::Instance();
  ASSERT_NE(master, nullptr);
  EXPECT_TRUE(master->gameObject()->scene()->persistent());
  EXPECT_EQ(master->canvas->sortingLayerName(), "Leave");
  EXPECT_NE(GameMaster::userData(), nullptr);
}

TEST_F(StartupTest, NoSpriteIsRasterizedUntilAFrameIsDrawn) {
  // The count runs on across tests in the same process, so only the difference from this value
  // means anything.
  const uint64_t before = SpriteRasterizer::RasterizedCount();
  Launch();
  Frames(120);
  EXPECT_EQ(SpriteRasterizer::RasterizedCount(), before) << "a headless start draws nothing";
  // Drawing into a real renderer after the headless frames proves that the unchanged count came
  // from not drawing, and not from a page without sprites.
  auto renderer = SoftwareRenderer::Create(1080, 1920, {1080, 1920});
  UiRenderer::RenderTo(*renderer);
  EXPECT_GT(SpriteRasterizer::RasterizedCount(), before) << "the home page's sprites, once drawn";
}

TEST_F(StartupTest, TheInstallDateIsWrittenOnTheFirstLaunchOnly) {
  Launch();
  const std::string first = PrefsStore::GetString(SplashController::kInstallDateKey, "");
  EXPECT_EQ(first, PrefsStore::FormatDateTime(
                       PrefsStore::DateTime(std::chrono::seconds(kInstallMillis / 1000))));
  EXPECT_TRUE(UserRecords::IsFirstLaunch());

  // One day later, so a second launch that wrote the date again would store a different text and
  // fail the last check.
  DeviceClock::SetFixed(kInstallMillis + 86'400'000);
  NewRun();
  // Checked before the second Launch(), so the key can only have come from the first run's save
  // and not from the second start writing it.
  ASSERT_TRUE(PrefsStore::HasKey(SplashController::kInstallDateKey)) << "it was saved";
  Launch();
  EXPECT_FALSE(UserRecords::IsFirstLaunch());
  EXPECT_EQ(PrefsStore::GetString(SplashController::kInstallDateKey, ""), first);
}

TEST_F(StartupTest, TheDailyChallengeNotificationRouteIsTakenOncePerRunWhenAvailable) {
  // The route needs the notification and an available challenge, and must not have been taken yet
  // in this run. Each of the last three rows breaks exactly one of these conditions.
  struct Case {
    const char* name;
    bool notify;
    bool available;
    bool handledBefore;
    bool tookRoute;
  };
  const Case cases[] = {
      {"opened from the notification", true, true, false, true},
      {"challenge not available", true, false, false, false},
      {"already handled in this run", true, true, true, false},
      {"not from the notification", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    bridge_->fromDailyChallengeNotify = c.notify;
    bridge_->actConfig = c.available ? kDailyChallengeOpen : "";
    // Set after NewRun(), which resets the run flags, and before Launch(), which reads this one.
    AppGlobals::IsDailyChallengeNotifyShow = c.handledBefore;
    bool curtain_seen = false;
    Launch();
    EXPECT_EQ(SceneManager::ActiveSceneName(), c.tookRoute ? "CrossChallenge" : "Main_New");
    if (!c.tookRoute) {
      ASSERT_NE(Home(), nullptr);
    }
    EXPECT_EQ(bridge_->splashHidden, c.tookRoute ? 1 : 0);
    // The flag goes up only when the route is taken. In the second row the challenge is not
    // available, so the flag stays down even though the notification was there.
    EXPECT_EQ(AppGlobals::IsDailyChallengeNotifyShow, c.tookRoute || c.handledBefore);
    if (c.tookRoute) {
      // It went there behind the cloud curtain, which is still opening.
      curtain_seen = ScenesController::Instance()->gameObject()->childCount() > 0;
      EXPECT_TRUE(curtain_seen);
    } else {
      EXPECT_EQ(Home()->selfContext->from, "splash");
    }
  }
}

TEST_F(StartupTest, TheHintAdRefillTicksOnTheCountdownCentreStartUpCreates) {
  // No ad hints left; the refill is due five seconds after launch.
  PlayerPrefs::SetInt(HintAdCounter::kAdCountKey, 0);
  // The stored value is the start of the countdown. Start plus kRefillSeconds is the due time, so
  // now - kRefillSeconds + 5 falls due at now + 5.
  PlayerPrefs::SetInt(HintAdCounter::kCountDownTimeKey,
                      static_cast<int>(kInstallMillis / 1000 - HintAdCounter::kRefillSeconds + 5));
  PlayerPrefs::Save();
  NewRun();
  Launch();
  ASSERT_NE(CountDownCenter::DefaultCenter(), nullptr);
  EXPECT_EQ(HintAdCounter::Instance().AdCount(), 0);
  // Six seconds pass the due time by one. The frames that follow let the countdown centre tick and
  // notice it.
  DeviceClock::Advance(6000);
  Frames(2);
  EXPECT_EQ(HintAdCounter::Instance().AdCount(), 1);
  // The refill must reach the preferences as well as the counter in memory, and the countdown
  // start goes back to 0 with it.
  EXPECT_EQ(PlayerPrefs::GetInt(HintAdCounter::kAdCountKey, -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(HintAdCounter::kCountDownTimeKey, -1), 0);
}

TEST_F(StartupTest, ThePiggyBankVideoIsPreloadedAfterOnePointTwoSecondsWhenItCanBeBought) {
  struct Case {
    int bankCoins;  // video mode: it can be bought from 50
    int loads;
  };
  // With 60 coins the bank is past the 50 needed and one video is loaded. With 10 it is not, and
  // no load may be requested at all.
  for (const Case& c : {Case{60, 1}, Case{10, 0}}) {
    SCOPED_TRACE(c.bankCoins);
    NewRun();
    PrefsStore::SetInt("bank_coins", c.bankCoins);
    Launch();
    // The two waits bracket the 1.2 seconds: nothing may be requested by 1.15 and the request must
    // be there by 1.25. Changing the delay in the game means moving both.
    RunUntil([&] { return Time::time() - splash_started_ >= 1.15; });
    EXPECT_EQ(bridge_->Calls("loadAd"), 0);
    RunUntil([&] { return Time::time() - splash_started_ >= 1.25; });
    ASSERT_EQ(bridge_->Calls("loadAd"), c.loads);
    if (c.loads) {
      const auto& call = bridge_->java->calls().back();
      EXPECT_EQ(call.args, (JavaArgs{int32_t{12}}));
    }
  }
}

TEST_F(StartupTest, TheDragThresholdFollowsTheScreenDensity) {
  struct Case {
    float dpi;
    int pixels;
  };
  // The 441 row is not the 160 row scaled and rounded to the nearest pixel: 8 × 441 / 160 is
  // 22.05, yet 23 is expected. A density of 0 gives a threshold of 0.
  for (const Case& c : {Case{0, 0}, Case{160, 8}, Case{441, 23}}) {
    SCOPED_TRACE(c.dpi);
    Screen::SetDpi(c.dpi);
    SceneObject* o = SceneObject::Create("EventSystem");
    auto* system = o->AddComponent<EventSystem>();
    // Switched off first, so that finding it enabled below shows that adding EventSystemOnly
    // turned it on.
    system->SetEnabled(false);
    o->AddComponent<EventSystemOnly>();
    EXPECT_EQ(system->pixelDragThreshold(), c.pixels);
    EXPECT_EQ(EventSystemSwitch::CurrentEventSystem.get(), system);
    EXPECT_TRUE(system->enabled()) << "input is let through";
    EXPECT_TRUE(o->scene()->persistent());
    // The object sits in a persistent scene and would stay for the next row, so it is destroyed at
    // once.
    SceneObject::DestroyImmediate(o);
  }
}

TEST_F(StartupTest, TheBackKeyOpensTheQuitDialogOnHomeButNotDuringALoad) {
  Launch();
  ASSERT_NE(Home(), nullptr);
  SceneNavigator::GotoHomeScene(true, false, "test");  // re-entered behind a curtain
  // The first press only proves something while the load is running, so that is asserted before
  // the key goes down.
  ASSERT_TRUE(ScenesController::Instance()->IsSceneLoading());
  PressKey("escape");
  EXPECT_FALSE(DialogManager::IsHasDialogShowing());
  ASSERT_TRUE(RunUntil([] { return !ScenesController::Instance()->IsSceneLoading(); }));
  // A press that had been queued during the load would get its chance to open the dialog in these
  // frames.
  Frames(5);
  EXPECT_FALSE(DialogManager::IsHasDialogShowing()) << "the press was dropped, not kept";

  PressKey("escape");
  EXPECT_TRUE(DialogManager::IsDialogShowing("QuitDialog"));
  Seconds(1);
  PressKey("escape");  // the open dialog takes the key
  Seconds(1);
  EXPECT_FALSE(DialogManager::IsDialogShowing("QuitDialog"));
}

TEST_F(StartupTest, PausingUploadsTheProgressOnlyWithAFacebookLogin) {
  struct Case {
    const char* name;
    LoginType login;  // None: nobody logged in
    bool paused;
    int uploads;
  };
  const Case cases[] = {
      {"nobody logged in", LoginType::None, true, 0},
      {"guest", LoginType::Guest, true, 0},
      {"facebook", LoginType::Facebook, true, 1},
      {"facebook resuming", LoginType::Facebook, false, 0},
  };
  // One launch serves all rows, so the number of posts adds up over them and each row compares
  // before with after.
  Launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Deleting the stored login is not enough, since the session also keeps a cached one. Both go,
    // or a row would inherit the user of the row before.
    PrefsStore::DeleteKey(UserSession::PREF_KEY);
    UserSession::ForgetCache();
    if (c.login != LoginType::None) {
      auto info = std::make_shared<LoginUserInfo>();
      info->AuthType = c.login;
      UserSession::SaveUserInfo(info);
    }
    SynchronizeScr* sync = SynchronizeScr::Instance();
    ASSERT_NE(sync, nullptr);
    const int before = sync->PostedCount();
    Engine::Get().BroadcastApplicationPause(c.paused);
    EXPECT_EQ(sync->PostedCount() - before, c.uploads);
  }
}

TEST_F(StartupTest, TheMasterTakesTheServerTimeAndIgnoresTheOtherMessages) {
  Launch();
  bridge_->java->InjectMessage("GameMaster", "OnTimestampSynced", "1800000000");
  // These two follow the timestamp and share its frame, so if either of them touched the server
  // time the next check would see it.
  bridge_->java->InjectMessage("GameMaster", "OnReUpdate");
  bridge_->java->InjectMessage("GameMaster", "OnKeywordCallback", "word");
  Frames(1);
  EXPECT_EQ(SyncData::GetServerTimestamp(), 1800000000);
  // A parser that stopped at the first non-digit would accept this as 18 and set the clock back by
  // decades.
  bridge_->java->InjectMessage("GameMaster", "OnTimestampSynced", "18e8");
  Frames(1);
  EXPECT_EQ(SyncData::GetServerTimestamp(), 1800000000) << "a malformed time changes nothing";
  Seconds(2);
  // The server time is not a frozen number: it runs on from the last accepted value, here by the
  // two seconds just played.
  EXPECT_EQ(SyncData::GetServerTimestamp(), 1800000002);
}

TEST_F(StartupTest, TestEventsStartWithExtraCredits) {
  // Must be raised before Launch(), because the extra credits are given during start-up, on top of
  // the 60 a new player begins with.
  AppGlobals::isTestEvent = true;
  Launch();
  EXPECT_EQ(UserItems::GetCredits(), 60 + GameMaster::kTestEventCredits);
  EXPECT_EQ(PrefsStore::GetInt("usr_credit_amount", 0), 60 + GameMaster::kTestEventCredits);
}

TEST_F(StartupTest, TheEconomyAndTheSchedulerAnswerTheCallersBelowThem) {
  Launch();
  PaymentController* payments = PaymentController::Instance();
  ASSERT_NE(payments, nullptr);
  // Store replies are addressed to the object named GameMaster, so the payment controller has to
  // sit on that same object to receive them.
  EXPECT_EQ(payments->gameObject(), GameMaster::Instance()->gameObject());
  // The packaged activity configuration opens the piggy bank at level 15.
  EXPECT_FALSE(BankConfig::ShouldShowBank());
  // Having passed level 14 puts the player on level 15, where the piggy bank opens. With the fresh
  // state just above it was still closed.
  LevelController::Instance().MaxPassedLevel = 14;
  EXPECT_TRUE(BankConfig::ShouldShowBank());

  // A store success for a product nobody is waiting for, as the platform would send it.
  const int coins = UserItems::GetCredits();
  MessageQueue::Post({"GameMaster", "PaymentSuccess", "coin_1"});
  // The posted message is handled by later frames, not inside Post, so the coins are read only
  // after some time has run.
  Seconds(3);
  EXPECT_EQ(UserItems::GetCredits(), coins + 240);
  EXPECT_TRUE(PurchaseData::GetIsPurchased());
}

// The services sit below the audio; start-up links them, so a rewarded video holds the music.
TEST_F(StartupTest, ARewardedVideoHoldsTheMusicUntilItCloses) {
  Launch();
  AdBridge* ads = AdBridge::Instance();
  AudioController* audio = AudioController::Instance();
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(audio, nullptr);
  ASSERT_NE(audio->backgroundMusic.get(), nullptr);
  AudioSource* music = audio->backgroundMusic->activeAudio.get();
  ASSERT_NE(music, nullptr);
  // The music has to be running beforehand, otherwise finding it paused after the video starts
  // would say nothing.
  EXPECT_FALSE(music->isPaused());
  ads->OnVideoShown();
  EXPECT_TRUE(music->isPaused());
  ads->OnVideoClosed();
  EXPECT_FALSE(music->isPaused());
}

// A wake notification opens the daily bonus where the player is on the home page; from the game
// page it first goes home.
TEST_F(StartupTest, AWakeNotificationOpensTheDailyBonusOnTheHomePage) {
  Launch();
  ASSERT_EQ(MiscUtil::GetCurrentSceneName(), "home");
  bridge_->fromInstantWakeNotify = true;
  AdBridge::Instance()->OnInstantWakeInvoke();
  Frames(2);
  EXPECT_FALSE(ScenesController::Instance()->IsSceneLoading()) << "already home";
  EXPECT_TRUE(DialogManager::IsDialogShowing(DialogNames::DailyBouns));
  EXPECT_TRUE(AppGlobals::IsInstantWakeNotifyShow);

  // The second half needs a clean start: the dialog and the raised flag from the first half would
  // otherwise blur its result.
  DialogManager::Clear();
  AppGlobals::IsInstantWakeNotifyShow = false;
  MainPageController* pages = MainPageController::instance();
  ASSERT_NE(pages, nullptr);
  pages->GoGame();
  // The page switch takes several frames, and the wake call must not arrive in the middle of it.
  ASSERT_TRUE(RunUntil([pages] { return !pages->IsSwitching(); }));
  ASSERT_EQ(MiscUtil::GetCurrentSceneName(), "game");
  AdBridge::Instance()->OnInstantWakeInvoke();
  // No frame has run since the call, so the trip home is started by the call itself. The dialog is
  // not put over the game page.
  EXPECT_TRUE(ScenesController::Instance()->IsSceneLoading()) << "on its way home";
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::DailyBouns));
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// A stored level outside the game's range once locked every level for good; the real start-up
// brings it back into range (with a log line) and a level plays.
TEST_F(StartupTest, StoredLevelsOutOfRangeStillLeaveALevelToPlay) {
  // One value lies below the range. The other is the largest 32-bit int, where even adding one to
  // get the next level would overflow.
  for (int stored : {-5, 2147483647}) {
    SCOPED_TRACE(stored);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(LevelController::kMaxPassedKey, stored);
    // Without this save, NewRun() would reload the preferences and the bad value would be gone
    // before start-up saw it.
    ASSERT_TRUE(PlayerPrefs::Save());
    NewRun();
    Launch();
    // The default of -1 makes a missing key fail the range check instead of passing as level 0.
    const int passed = PrefsStore::GetInt(LevelController::kMaxPassedKey, -1);
    EXPECT_GE(passed, 0);
    EXPECT_LE(passed, LevelController::kStandardTotalLevels);
    EXPECT_NE(LevelController::Instance().GetCurrentLevelInfo(), nullptr);
  }
}

}  // namespace
}  // namespace qv::test
