/*
 * Runs the home page: it fills the page on entry, decides which dialogs pop up and in what order,
 * and sends the player on to the game page. WillLoad reads the highest level first, since the
 * level text, the entries and the play button all work from that stored number. The purchase
 * pop-up and the dialogs after it form a chain of delayed steps, each of which checks that the
 * controller still exists. Delayed tasks are kept in one list that Deinitialize stops, while the
 * loading sequence is held apart. Switches to the game page share the isDoingTransition flag, so
 * only one is pending at a time.
 */
#include "levels/home_controller_new.h"

#include <algorithm>
#include <cctype>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/scenes/scene_navigator.h"
#include "core/scenes/scenes_controller.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "economy/bank_config.h"
#include "economy/daily_bonus.h"
#include "economy/iap_offer_entries.h"
#include "economy/payment_controller.h"
#include "economy/pig_bank_dialog.h"
#include "economy/purchase_data.h"
#include "economy/wallpaper_dialogs.h"
#include "economy/wallpaper_manager.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "levels/home_background.h"
#include "levels/level_controller.h"
#include "levels/main_page_controller.h"
#include "levels/ports.h"
#include "platform/platform_bridge.h"
#include "services/account/feature_config.h"
#include "services/account/remote_switches.h"
#include "services/analytics/behavior_log.h"
#include "services/analytics/conversion_event_trigger.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/dialogs/dialog_contexts.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/dialog_template_cache.h"

namespace qv {
namespace {

constexpr const char* kPage = "home_page";
constexpr const char* kJobListKey = "a";

// Without a platform API the report is dropped.
void Report(std::string_view action, std::string_view label) {
  if (AppGlobals::PlatformAPI) AppGlobals::PlatformAPI->ReportEvent(kPage, action, label);
}

// The size test comes first because this form of std::equal reads as many characters from b as a
// has. The casts matter too: std::tolower is undefined for a negative char.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

void SetShown(SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// The page switcher can also get here through PageInitialize, so the flag keeps a second call from
// adding every listener twice.
void HomeControllerNew::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  AppEventDispatcher& bus = AppGlobals::EventDispatcher();
  bus.AddEventListener(EventNames::SHOW_FLOAT_IAP_GUIDE, this,
                       &HomeControllerNew::OnShowFloatIAPGuideEvent);
  bus.AddEventListener(EventNames::GO_TO_TARGET_LEVEL, this,
                       &HomeControllerNew::OnGotoTargetLevelEvent);
  if (Button* b = settingButton.get())
    b->onClick().AddListener(this, &HomeControllerNew::OnSettingClicked);
  if (Button* b = playButton.get())
    b->onClick().AddListener(this, &HomeControllerNew::OnPlayClicked);
  if (Button* b = crossChallengeButton.get()) {
    b->onClick().AddListener(this, &HomeControllerNew::OnCrossChallengeClicked);
  }
}

// Mirrors Initialize: each listener added there must be removed here with the same method. Both
// the page switcher and OnDestroy call it, and the flag turns the second call into a no-op.
void HomeControllerNew::Deinitialize() {
  if (!initialized_) return;
  initialized_ = false;
  AppEventDispatcher& bus = AppGlobals::EventDispatcher();
  bus.RemoveEventListener(EventNames::SHOW_FLOAT_IAP_GUIDE, this,
                          &HomeControllerNew::OnShowFloatIAPGuideEvent);
  bus.RemoveEventListener(EventNames::GO_TO_TARGET_LEVEL, this,
                          &HomeControllerNew::OnGotoTargetLevelEvent);
  if (Button* b = settingButton.get()) {
    b->onClick().RemoveListener(this, &HomeControllerNew::OnSettingClicked);
  }
  if (Button* b = playButton.get())
    b->onClick().RemoveListener(this, &HomeControllerNew::OnPlayClicked);
  if (Button* b = crossChallengeButton.get()) {
    b->onClick().RemoveListener(this, &HomeControllerNew::OnCrossChallengeClicked);
  }
  StopTasks();
  ScenesController* scenes = ScenesController::Instance();
  // The game page is cleaned up from here only while a home controller is the current scene
  // controller.
  if (scenes && dynamic_cast<HomeControllerNew*>(scenes->GetSceneController())) {
    if (MainPageController* pages = MainPageController::instance()) pages->GamePageDeInitialize();
  }
}

void HomeControllerNew::OnDestroy() {
  Deinitialize();
  // The loading sequence isn't in tasks_, so StopTasks doesn't reach it.
  if (showFinishGuideSeq.IsActive()) showFinishGuideSeq.Kill();
  BaseControllerT<HomeNewContext>::OnDestroy();
}

// Handles stay in the list after their task has run; StopTasks empties it.
void HomeControllerNew::KeepTask(TaskHandle handle) { tasks_.push_back(std::move(handle)); }

void HomeControllerNew::StopTasks() {
  for (TaskHandle& t : tasks_) t.Stop();
  tasks_.clear();
}

void HomeControllerNew::OnEscape() {
  MainPageController* pages = MainPageController::instance();
  // With no page controller the key is handled as on the home page, by the base class.
  if (pages && pages->currentPage != MainPageController::kHomePage) {
    pages->GamePageEscape();
    return;
  }
  BaseControllerT<HomeNewContext>::OnEscape();
}

void HomeControllerNew::Update() {
  if (Input::GetKeyDown(kJobListKey)) {
    DialogManager::ShowDialog(DialogNames::JobListDialog, nullptr, DialogShowMode::kStack);
  }
}

// Shows the stored level, so maxAvialiveLevel must be set before the call.
void HomeControllerNew::SetLevelText() {
  const std::string text = "Level " + std::to_string(maxAvialiveLevel);
  if (Text* t = levelText.get()) t->SetText(text);
  if (Text* t = showLevelText.get()) t->SetText(text);
}

void HomeControllerNew::WillLoad() {
  SoundHelper::ChangeBackgroundMusic(SoundNames::CURRENT_HOME_BGM);
  // Must come before SetLevelText, InitEntries and the purchase dialogs below, which use the
  // stored value. The background takes CurrentLevel instead, which is a separate number.
  maxAvialiveLevel = LevelController::Instance().MaxAvailableLevel();
  SetLevelText();
  if (HomeBackground* bg = background.get()) bg->OnEnter(LevelController::Instance().CurrentLevel);

  if (levels::ports().shouldShowDailyChallenge()) {
    if (Button* b = crossChallengeButton.get()) b->gameObject()->SetActive(true);
    // The "new" mark stays until OnCrossChallengeClicked sets the global flag, and that flag
    // outlives this controller.
    SetShown(crossChallengeNewImg.get(), !AppGlobals::IsDailyChallengeClicked);
    levels::ports().recordChallengeEnableLevel();
  } else if (Button* b = crossChallengeButton.get()) {
    b->gameObject()->SetActive(false);
  }

  // The reward dialog stores the reward time itself once it has paid, so a reward closed by a
  // kill before paying is offered again.
  if (levels::ports().subscriptionRewardDue()) {
    DialogManager::ShowDialog(
        DialogNames::VIPDailyRewardDialog,
        std::make_shared<VIPDailyRewardDialogContext>(kVipRewardCoins, kVipRewardHints),
        DialogShowMode::kStack);
  } else {
    ShowInstantWakeNotify();
  }

  // Counts the login on the first entry only; later entries find the flag cleared.
  if (AppGlobals::IsFirstEnterHomePage) {
    ConversionActionLog::LogLoginCount();
    AppGlobals::IsFirstEnterHomePage = false;
  }
  AppGlobals::LoginGameLevel = maxAvialiveLevel;

  // A player arriving through the activity link gets the constellation pop-up in place of
  // ShowIapDialog, and so in place of the whole purchase chain and what follows it. Both branches
  // trigger the activities before the entries are set up.
  if (levels::ports().openedFromActivityLink()) {
    BehaviorLog::recordUserBehavior("dpl_horoscope", std::string_view{});
    levels::ports().triggerActivitiesByTime();
    InitEntries();
    levels::ports().popupConstellation();
  } else {
    levels::ports().triggerActivitiesByTime();
    InitEntries();
    ShowIapDialog();
  }
  levels::ports().tryLaunchCheck();
  levels::ports().offerHomeGuide();
}

// Loads the job list dialog ahead of time, but only for a level at which growth is enabled.
void HomeControllerNew::DidLoad() {
  if (!levels::ports().isGrowthEnabled(LevelController::Instance().MaxAvailableLevel())) return;
  if (CacheManager* cache = CacheManager::Instance()) {
    cache->PreloadDialogPrefab(DialogNames::JobListDialog);
  }
}

void HomeControllerNew::OpenDailyBonus() {
  // The level is copied now and the callback doesn't capture this controller, so it still works if
  // the page is gone when the dialog calls it.
  const int level = maxAvialiveLevel;
  auto context = std::make_shared<DailyBounsDialogContext>("playBtn", [level] {
    LevelController::Instance().SkipToLevel(level, false);
    if (MainPageController* pages = MainPageController::instance()) pages->GoGame();
  });
  DialogManager::ShowDialog(DialogNames::DailyBouns, context, DialogShowMode::kStack);
}

// Offers the bonus once for a launch from the wake notification. Setting isShowDailyBounsDialog
// also keeps OnPlayClicked from offering the same bonus again.
void HomeControllerNew::ShowInstantWakeNotify() {
  const auto& api = AppGlobals::PlatformAPI;
  if (AppGlobals::IsInstantWakeNotifyShow || !api || !api->IsFromInstantWakeNotify()) return;
  OpenDailyBonus();
  AppGlobals::isShowDailyBounsDialog = true;
  AppGlobals::IsInstantWakeNotifyShow = true;
}

void HomeControllerNew::InitEntries() {
  levels::ports().initEventEntries();
  SetShown(wallpaperShopEntry.get(), WallpaperManager::Instance().IsFunctionUnlock());
  SetShown(pigBankEntry.get(), BankConfig::ShouldShowBank());
  // This entry can also be switched on later by ShowFloatIAPGuide, when a purchase guide has
  // started a discount.
  SetShown(specialOffEntry.get(), levels::ports().shouldShowDiscountEntry(maxAvialiveLevel));
}

// Picks at most one purchase dialog. The piggy bank needs a full bank and its own permission; if
// either is lacking, the ordinary guide is still tried. With neither, the home dialogs follow at
// once.
void HomeControllerNew::ShowIapDialog() {
  enum class Pick { None, Piggy, Guide };
  Pick pick = Pick::None;
  if (BankConfig::IsBankFull() && PurchaseData::ShowShowHomeHillGuide(true)) {
    pick = Pick::Piggy;
  } else if (PurchaseData::ShowShowHomeHillGuide(false)) {
    pick = Pick::Guide;
  }
  if (pick == Pick::None) {
    PopupHomeDialogs(true);
    return;
  }
  // The choice is made now but shown later: the loading panel appears after 0.3 s, the dialog at
  // about 1.3 s, and the panel hides at about 1.8 s. The controller may be destroyed in between,
  // so each step asks the Ref again.
  Ref<HomeControllerNew> self(this);
  KeepTask(DelayScheduler::Schedule(
      kIapDialogDelay,
      [self, pick] {
        HomeControllerNew* home = self.get();
        if (!home) return;
        home->ShowLoadingBeforeDialog(kLoadingBefore, kLoadingAfter, [self, pick] {
          // Continues the chain: the home dialogs wait until the purchase dialog reports that it
          // closed.
          auto closed = [self] {
            if (HomeControllerNew* h = self.get()) h->PopupHomeDialogs(false);
          };
          if (pick == Pick::Piggy) {
            PigBankDialog::ShowDialog(std::make_shared<PigBankDialogContext>(
                BehaviorLog::GetPageId(EntryScene::HomeNew), closed, true, kPage));
          } else {
            PurchaseData::RecordIAPGuideTriggerTimes();
            // One copy of the offer serves both the dialog and the event below, so both carry the
            // same Off value.
            auto unit = std::make_shared<ShopItem>(FeatureConfig::GetIAPGuidePayableUnit());
            auto context =
                std::make_shared<IAPGuideDialogContext>(EntryScene::HomeNew, unit, true, kPage);
            context->closeCallback = closed;
            // The discount is started before the dialog type is asked for and before the event
            // goes out.
            levels::ports().startGuideDiscount();
            const std::string name = levels::ports().iapGuideDialogType();
            DialogManager::ShowDialog(name, context, DialogShowMode::kStack);
            // This controller listens to the event itself: it comes back through
            // OnShowFloatIAPGuideEvent and shows the special-offer entry.
            AppGlobals::EventDispatcher().DispatchEventWith(EventNames::SHOW_FLOAT_IAP_GUIDE,
                                                            unit->Off);
            PurchaseData::AddHillShowTimes();
          }
          // Recorded for both kinds of pop-up, while the show count above belongs to the guide
          // alone.
          PurchaseData::RecordHomeHillGuideTime();
        });
      },
      self));
}

// Plays panel on, wait, action, wait, panel off as one sequence. A new call kills a running one,
// and if the old action hadn't run yet it is dropped.
void HomeControllerNew::ShowLoadingBeforeDialog(float before, float after,
                                                std::function<void()> action) {
  if (showFinishGuideSeq.IsActive()) showFinishGuideSeq.Kill();
  showFinishGuideSeq = Sequence::Create();
  showFinishGuideSeq.AppendCallback([] {
    if (ScenesController* s = ScenesController::Instance()) s->ShowLoadingPanel(true);
  });
  showFinishGuideSeq.AppendInterval(before);
  showFinishGuideSeq.AppendCallback([action = std::move(action)] {
    // An empty std::function would throw when called. The panel's order is set after the action,
    // once the dialog has been asked for.
    if (action) action();
    if (ScenesController* s = ScenesController::Instance()) s->SetLoadingPanelOrder(kLoadingOrder);
  });
  showFinishGuideSeq.AppendInterval(after);
  showFinishGuideSeq.AppendCallback([] {
    if (ScenesController* s = ScenesController::Instance()) s->HideLoadingPanel();
  });
  LinkTo(showFinishGuideSeq, *this);
}

// The first case that applies wins and the rest are skipped. delayed is true when no purchase
// pop-up came before, and only the activity check uses it.
void HomeControllerNew::PopupHomeDialogs(bool delayed) {
  const HomeNewContext* context = selfContext.get();
  if (context && context->isBackMinigameList) {
    DialogManager::ShowDialog(DialogNames::WordClubDialog, nullptr, DialogShowMode::kStack);
    return;
  }
  // A missing context counts as an empty origin, so only the activity and wallpaper steps remain.
  // "Boggle" and "boggle" both match below, but "wheel" must match exactly.
  const std::string from = context ? context->from : std::string();
  if (SameIgnoringCase(from, "boggle")) {
    DialogManager::ShowDialog("BoggleEventInfoDialog",
                              std::make_shared<BoggleEventInfoDialogContext>(nullptr, false, ""),
                              DialogShowMode::kStack);
    return;
  }
  if (from == "wheel") {
    levels::ports().pressWheelEntry();
    return;
  }
  if (levels::ports().popupHomeActivity(delayed)) return;
  // The wallpaper notice waits for a later launch when the game was just installed.
  if (levels::ports().isFirstLaunch() && from == "splash") return;
  WallPaperUnlockDialog::ShowDialog();
}

void HomeControllerNew::ScheduleSwitch(bool skipFirst, int level) {
  // The level is set even when a switch is already pending. Two quick calls with 12 and then 15
  // give one page change, and it opens with 15 as the last level set.
  if (skipFirst) LevelController::Instance().SkipToLevel(level, false);
  if (isDoingTransition) return;
  isDoingTransition = true;
  Ref<HomeControllerNew> self(this);
  KeepTask(DelayScheduler::Schedule(
      0,
      [self] {
        // The flag is cleared after GoGame, so a request made during the change is still ignored.
        if (MainPageController* pages = MainPageController::instance()) pages->GoGame();
        if (HomeControllerNew* home = self.get()) home->isDoingTransition = false;
      },
      self));
}

// A due daily bonus takes the place of starting the game, though not on a first launch or once the
// wake bonus was shown. That path returns early: it reports no play click and leaves
// ShouldShowEggReward as it was.
void HomeControllerNew::OnPlayClicked() {
  if (!levels::ports().isFirstLaunch() && !AppGlobals::isShowDailyBounsDialog &&
      DailyBonus::ShouldShowEggRewardDialog()) {
    OpenDailyBonus();
    return;
  }
  // A second click while a switch is pending starts nothing new, but it is still reported below.
  if (!isDoingTransition) {
    isDoingTransition = true;
    // The level is fixed at the click, so a later change of maxAvialiveLevel doesn't affect this
    // switch.
    const int level = maxAvialiveLevel;
    Ref<HomeControllerNew> self(this);
    KeepTask(DelayScheduler::Schedule(
        0,
        [self, level] {
          LevelController::Instance().SkipToLevel(level, false);
          if (MainPageController* pages = MainPageController::instance()) pages->GoGame();
          if (HomeControllerNew* home = self.get()) home->isDoingTransition = false;
        },
        self));
  }
  Report("click_play", UserItems::GetBasicInfo());
  BehaviorLog::recordUserBehavior("Home_start", std::string_view{});
  AppGlobals::ShouldShowEggReward = false;
}

// Unlike the play button, this never offers the daily bonus and goes straight to the given level.
void HomeControllerNew::GotoTargetLevel(int level) {
  ScheduleSwitch(true, level);
  AppGlobals::ShouldShowEggReward = false;
}

void HomeControllerNew::OnGotoTargetLevelEvent(AppEvent<int>& event) {
  GotoTargetLevel(event.data());
}

void HomeControllerNew::OnSettingClicked() {
  DialogManager::ShowDialog(DialogNames::SettingDialog, nullptr, DialogShowMode::kStack);
  Report("click_setting", "");
  BehaviorLog::recordUserBehavior("Home_head_setting", std::string_view{});
}

void HomeControllerNew::OnCrossChallengeClicked() {
  SoundHelper::Button();
  // While the challenge is locked a click only makes the sound; the "new" mark stays and nothing
  // is logged.
  if (!levels::ports().isDailyChallengeUnlocked()) return;
  if (levels::ports().dailyChallengeContinues()) {
    SceneNavigator::GotoCrossChallengeScene(true);
    Report("cross", UserItems::GetHomeClickInfo());
  } else {
    DialogManager::ShowDialog(DialogNames::CrossChallengeRewardDialog,
                              std::make_shared<CrossChallengeRewardDialogContext>(false, true),
                              DialogShowMode::kStack);
  }
  // WillLoad reads this flag, so the mark stays hidden on later entries too.
  AppGlobals::IsDailyChallengeClicked = true;
  SetShown(crossChallengeNewImg.get(), false);
  BehaviorLog::recordUserBehavior("Home_cross_click", std::string_view{});
}

// Does nothing while the page is hidden or has no special-offer entry. The discount value isn't
// used; the button works out its own state in Checkstatus half a second after the entry is
// switched on.
void HomeControllerNew::ShowFloatIAPGuide(int /*off*/) {
  if (!gameObject()->activeInHierarchy()) return;
  SceneObject* entry = specialOffEntry.get();
  if (!entry) return;
  entry->SetActive(true);
  KeepTask(DelayScheduler::Schedule(
      kFloatGuideCheckDelay,
      [guide = Ref<FloatIAPGuideButton>(entry->GetComponent<FloatIAPGuideButton>())] {
        if (FloatIAPGuideButton* button = guide.get()) button->Checkstatus();
        BehaviorLog::recordUserBehavior("iap_float_btn_show", std::string_view{});
        IapEventLogger::LogFloatShow();
      },
      Ref<Component>(this)));
}

void HomeControllerNew::OnShowFloatIAPGuideEvent(AppEvent<int>& event) {
  ShowFloatIAPGuide(event.data());
}

}  // namespace qv
