/*
 * Runs a level from load to completion by answering events on the app's dispatcher. Initialize
 * subscribes the handlers; Deinitialize removes them and stops pending delays. WillLoad fills the
 * per-level state that later handlers read, GAME_WILL_FINISH raises isGameCompleting and
 * GAME_DID_FINISH lowers it. A hint tap also travels through the dispatcher: OnHintClicked settles
 * the payment and dispatches USE_HINT_FOR_FREE, which comes back to UseHint and goes out again as
 * SHOW_HINT.
 */
#pragma once
// The base of every crossword-style play page: one level at a time on one board and one wheel. It
// loads the level (counters, the level object, its progress, the stars it is worth), hears the play
// events of board, wheel and HUD, decides what a hint tap costs, sends found extra words flying to
// their button, nudges the player after misses and hands the level's completion to the mode above
// it through the empty hooks.
//
// Per level: loading (mask shown) -> "gameIsReady" (mask hidden) -> play -> "gameWillFinish" (mask
// shown, no quit prompt) -> "gameDisFinish" (mask hidden) -> the next WillLoad.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/player/user_behavior_stats.h"
#include "core/player/user_items.h"
#include "core/scenes/base_controller.h"
#include "core/storage/prefs_store.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "economy/bank_config.h"
#include "economy/purchase_data.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/task.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "levels/game_constants.h"
#include "levels/play_stats_recorder.h"
#include "levels/ports.h"
#include "platform/platform_bridge.h"
#include "services/ads/ad_bridge.h"
#include "services/ads/ad_service.h"
#include "services/ads/video_reward_policy.h"
#include "services/analytics/behavior_log.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_contexts.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "wordplay/answer_info.h"
#include "wordplay/compliment.h"
#include "wordplay/extra_words_ui.h"
#include "wordplay/level_hud_group.h"

namespace qv {

// Named here only inside Ref and shared_ptr, so forward declarations are enough for this header.
class AnswerSlot;
class CreditCanvas;

// TLevelInfo must offer Check, answerInfos and isGuideLevel, and be accepted by
// LevelHudGroup::SetInfo. A mode has to implement GetLevelInfo; the other virtual methods have
// working defaults.
template <class TLevelInfo, class TAnswer>
class GameController : public BaseController {
 public:
  using WrongAnswerEvent = AppEvent<int, int>;
  using WordObjectEvent = AppEvent<Ref<SceneObject>, std::string>;
  using BonusEvent = AppEvent<int, RectTransform*>;
  using HintSucceedEvent = AppEvent<int, std::shared_ptr<AnswerSlot>>;
  using SlotsEvent = AppListEvent<std::shared_ptr<AnswerSlot>>;

  static constexpr const char* kHintFreeGuideKey = "hint_free_guide";
  static constexpr const char* kHintFreeChanceKey = "hint_free_chance";
  static constexpr const char* kShowExtraButtonKey = "is_show_extra_word_button";
  // Seconds between TryShowRateUs and the prompt.
  static constexpr float kRateUsDelay = 1;

  Ref<ExtraWordBonus> extraWordPrefab;
  Ref<SceneObject> bonusBeginPoint;
  Ref<SceneObject> bonusEndPoint;
  Ref<SceneObject> extraWordFlyTarget;
  Ref<SceneObject> effectLayer;
  Ref<SceneObject> maskPanel;
  Ref<LevelHudGroup> levelHud;
  Ref<CreditCanvas> creditCanvas;
  Ref<SceneObject> freeCoinsButton;

  int currentLevelOrdinal = 0;
  std::shared_ptr<TLevelInfo> gameLevelInfo;
  // Held from GAME_WILL_FINISH until OnGameDidFinish or Deinitialize; while it is set, further
  // finish events are ignored.
  bool isGameCompleting = false;
  bool canPopQuitDialog = false;
  // Zeroed by WillLoad and then filled from the payload of GAME_WILL_FINISH; wrong answers during
  // play do not change it here.
  int miss = 0;
  int starsInThisLevel = 0;
  // The wrong-answer count at which the next hint nudge plays; explainNextAnimIndex does the same
  // for the explain mark, with its own random draws.
  int hintGuideNextShowIndex = 0;
  int explainNextAnimIndex = 0;
  bool haveGuide = false;
  PlayStatsGameType gameType = PlayStatsGameType::Main;
  bool isShowLFVideoAd = false;

  // Where the current level number comes from (the mode's level controller).
  virtual int CurrentLevelNumber() { return currentLevelOrdinal; }

  bool CanPopQuitDialog() override { return canPopQuitDialog; }

  void OnEscape() override {
    // An open dialog gets the first chance to consume the key; the page reacts only when none did.
    if (DialogManager::ProcessEscapeRequest()) return;
    BaseController::OnEscape();
  }

  // Resets the per-level state and loads the level that CurrentLevelNumber names. The mask goes up
  // first and stays up until OnAllReady hides it, so the player cannot see a half-built page.
  void WillLoad() override {
    miss = 0;
    canPopQuitDialog = true;
    ShowMask(true);
    if (Compliment* c = Compliment::instance()) c->Hide();
    currentLevelOrdinal = CurrentLevelNumber();
    gameLevelInfo = GetLevelInfo();
    // Without a level the rest is skipped: the mask stays shown, and the stars and nudge
    // thresholds keep their earlier values.
    if (!gameLevelInfo) return;
    gameLevelInfo->Check(currentLevelOrdinal);
    // Runs after Check and before the HUD is filled, so a mode that restores saved progress here
    // has it in place when SetInfo reads the level.
    CheckProgress();
    starsInThisLevel = 0;
    // The level is worth the sum of its answers' stars, each derived from the word's letter count
    // alone.
    for (const auto& entry : gameLevelInfo->answerInfos()) {
      starsInThisLevel += AnswerInfo::ConvertWordLength2Star(entry.second->NumLetters());
    }
    if (LevelHudGroup* hud = levelHud.get()) hud->SetInfo(*gameLevelInfo);
    UpdateHintLabel();
    hintGuideNextShowIndex = Random::Global().Range(3, 5);
    explainNextAnimIndex = Random::Global().Range(3, 5);
    // Buyers get no level-finish ad. For other players the policy decides by level number, and the
    // ad is requested now so that it has the whole level to load.
    if (PurchaseData::GetIsPurchased()) {
      isShowLFVideoAd = false;
    } else {
      isShowLFVideoAd = VideoRewardPolicy::IsLevelFinishAdEnable(currentLevelOrdinal);
      if (isShowLFVideoAd) AdService::LoadAd(AdPosition::LevelFinish);
    }
  }
  void DidLoad() override {}

  virtual void CheckProgress() {}
  virtual void UpdateHintLabel() {}
  virtual void OnAllReady() { ShowMask(false); }
  virtual std::shared_ptr<TLevelInfo> GetLevelInfo() = 0;
  virtual void OnGameCompletionBefore() {}
  virtual void OnGameCompletionAfter() {}
  virtual void OnGameDidFinish() {
    // An override must call this base method or clear the flag itself, otherwise the next
    // GAME_WILL_FINISH is dropped by OnGameWillFinish.
    isGameCompleting = false;
    ShowMask(false);
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::HIDE_FREECOINS_BTN_ANIM);
  }

  virtual void OnTryWrongAnswer(WrongAnswerEvent& event) {
    const int count = event.Value().Item1;
    AppEventDispatcher& bus = AppGlobals::EventDispatcher();
    // The test is for equality, so it relies on the count rising one at a time. With a threshold
    // of 3 and a next draw of 4, the nudges play at the 3rd and the 7th miss.
    if (count == hintGuideNextShowIndex) {
      bus.DispatchEvent(EventNames::SHOW_FLOAT_HINT_GUIDE_ANIM);
      hintGuideNextShowIndex += Random::Global().Range(3, 5);
    }
    if (count == explainNextAnimIndex) {
      bus.DispatchEvent(EventNames::SHOW_EXPLAIN_MARK_ANIM);
      explainNextAnimIndex += Random::Global().Range(3, 5);
    }
  }

  virtual void OnFindExtraWord(WordObjectEvent& event) {
    AnimateBonus(event.Value().Item1.get());
    // Extra words are recorded through the port for the main mode only; the animation and the
    // behaviour log run for every mode.
    if (gameType == PlayStatsGameType::Main) levels::ports().recordExtraWord();
    BehaviorLog::recordUserBehavior("Play_extra_word", std::string_view{});
  }
  virtual void OnFindYesWord(WordObjectEvent& /*event*/) {}
  virtual void OnAddExtraWordBonus(BonusEvent& event) {
    FlyExtraWordBonus(event.Value().Item1, event.Value().Item2);
  }
  virtual void OnLuckySpinVideoClosed(AppEventBase& /*event*/) {}
  virtual void OnHintSucceed(HintSucceedEvent& /*event*/) {}
  virtual void OnAnswerMatched(SlotsEvent& /*event*/) {}
  virtual bool CanAddDiamondsWithCompliment() { return true; }

  // The rating prompt, a second after a level has loaded.
  void TryShowRateUs() {
    if (haveGuide || !levels::ports().isShowRateUs(currentLevelOrdinal)) return;
    // The handle is kept so that StopTasks can cancel the prompt when the page is deinitialized
    // within the delay.
    tasks_.push_back(DelayScheduler::Schedule(
        kRateUsDelay,
        [] {
          DialogManager::ShowDialog(DialogNames::RateUs,
                                    std::make_shared<RateUsDialogContext>("game"),
                                    DialogShowMode::kStack);
        },
        Ref<Component>(this)));
  }

  // A guide stage was reported: levels with guided content never offer the rating prompt.
  void OnGuideProgress() {
    // With no level loaded the flag is lowered. Otherwise it is only ever raised, so a level
    // without guided content leaves it as it was.
    if (!gameLevelInfo) {
      haveGuide = false;
      return;
    }
    if (LevelHasGuidedContent(*gameLevelInfo)) haveGuide = true;
  }

  // Flies a copy of the bonus label from start to the extra-word button. The coins are credited by
  // the callback at the end of the flight, so a missing scene reference, which returns early, also
  // means no credit from here.
  void FlyExtraWordBonus(int coins, RectTransform* start) {
    ExtraWordBonus* prefab = extraWordPrefab.get();
    SceneObject* layer = effectLayer.get();
    SceneObject* target = extraWordFlyTarget.get();
    if (!prefab || !layer || !target || !start) return;
    SceneObject* copy = SceneObject::Instantiate(prefab->object(), layer);
    if (!copy) return;
    copy->SetActive(true);
    if (ExtraWordBonus* label = copy->template GetComponent<ExtraWordBonus>())
      label->SetCount(coins);
    copy->transform().SetPosition(start->object().transform().position());
    copy->transform().SetLocalScale({0.5f, 0.5f, 1});
    Ref<SceneObject> flying(copy);
    // The label waits 0.5 s, then moves for 1 s while growing from half to full size in the first
    // 0.5 s of the move.
    Sequence seq = Sequence::Create();
    seq.AppendInterval(0.5f);
    seq.Append(DOMove(copy->transform(), target->transform().position(), 1));
    seq.Join(DOScale(copy->transform(), 1, 0.5f));
    seq.AppendCallback([flying, coins] {
      // The callback holds a Ref, not a raw pointer, because the copy may already be gone; the
      // credit does not depend on it.
      if (flying) SceneObject::Destroy(flying.get());
      UserItems::AddCredits(coins, true, true);
    });
    LinkTo(seq, *copy);
  }

  // Sends a copy of the found word to the extra-word button and then pays coins into the elephant
  // bank. The original word object is left alone.
  void AnimateBonus(SceneObject* wordObject) {
    SceneObject* end = bonusEndPoint.get();
    SceneObject* begin = bonusBeginPoint.get();
    SceneObject* target = extraWordFlyTarget.get();
    SceneObject* layer = effectLayer.get();
    if (!end || !wordObject) return;
    // Done before the remaining references are checked, so the button appears and is remembered as
    // shown even when the flight cannot be played.
    if (target) target->SetActive(true);
    PrefsStore::SetBool(kShowExtraButtonKey, true);
    if (!begin || !layer || !target) return;
    SceneObject* copy = SceneObject::Instantiate(*wordObject, layer);
    if (!copy) return;
    copy->SetActive(true);
    copy->transform().SetPosition(begin->transform().position());
    RectTransform* brt = RectTransform::Of(*begin);
    brt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Ref<SceneObject> flying(copy);
    Sequence seq = Sequence::Create();
    seq.Append(DOScale(copy->transform(), 3, 0.3f));
    seq.Append(DOScale(copy->transform(), 1, 0.3f));
    seq.Append(DOMove(copy->transform(), target->transform().position(), 0.5f));
    seq.Join(DOScale(copy->transform(), Vector3(0, 0, 1), 0.5f));
    // The word lands at 0.3 + 0.3 + 0.5 = 1.1 s. The pulse of the end point starts at 1.0 s, just
    // before that, and shrinks back from 1.2 s, so changing the flight times means moving these
    // two as well.
    seq.Insert(1.0f, DOScale(end->transform(), 1.1f, 0.2f).SetEase(Ease::kInQuad));
    seq.Insert(1.2f, DOScale(end->transform(), 1.0f, 0.2f).SetEase(Ease::kOutQuad));
    seq.AppendCallback([flying] {
      if (flying) SceneObject::Destroy(flying.get());
      BankConfig::AddElephantBankCoins(BankConfig::GetElephantRewardCoins());
    });
    LinkTo(seq, *copy);
  }

  // The hint button: a free hint, an item, or coins; the shop when the coins fall short.
  void OnHintClicked(AppEventBase& /*event*/) {
    BehaviorLog::recordUserBehavior("Play_hint", std::string_view{});
    AppEventDispatcher& bus = AppGlobals::EventDispatcher();
    // Free props come first and return at once, so neither the stored flags, the hint stock, the
    // coins nor the platform report below are touched in this handler.
    if (PurchaseData::IsPropFree()) {
      SoundHelper::PlaySound("Hint");
      bus.DispatchEvent(EventNames::USE_HINT_FOR_FREE);
      return;
    }
    // A missing key counts as true, so the first tap that gets this far is the one that clears the
    // guide flag.
    if (PrefsStore::GetBool(kHintFreeGuideKey, true)) {
      PrefsStore::SetBool(kHintFreeGuideKey, false);
      PrefsStore::Save();
    }
    const int price = GameConstants::hintPrice;
    // A missing key counts as false, so the chance has to be granted elsewhere. It is cleared and
    // saved before the hint is dispatched, so one grant serves one tap.
    if (PrefsStore::GetBool(kHintFreeChanceKey, false)) {
      PrefsStore::SetBool(kHintFreeChanceKey, false);
      PrefsStore::Save();
      UpdateHintLabel();
      bus.DispatchEvent(EventNames::USE_HINT_FOR_FREE);
    } else if (UserItems::GetHints() >= 1) {
      SoundHelper::PlaySound("Hint");
      // No item is deducted here: UseHint takes it when the event arrives, and a deduction in both
      // places would charge twice.
      bus.DispatchEvent(EventNames::USE_HINT_FOR_FREE);
    } else if (UserItems::GetCredits() < price) {
      SoundHelper::Open();
      const bool cross = gameType == PlayStatsGameType::CrossChallenge;
      // The last argument is the shortfall: with 30 credits and a price of 50 the shop is told 20.
      auto context = std::make_shared<ShopDialogContext>(
          2, cross ? 3 : 2, cross ? "cross_props" : "game_props", price - UserItems::GetCredits());
      if (!DialogManager::ShowDialog(DialogNames::Shop, context, DialogShowMode::kStack)) {
        Log::Once("game-page:no-shop",
                  "game page: the shop cannot open (no \"ShopDialog\" template)");
      }
      PlayStatsRecorder::Instance().RecordOpenShopCnt(currentLevelOrdinal, PlayStatsGameType::Main);
    } else {
      BehaviorLog::recordUserBehavior("Play_buy_hint", std::string_view{});
      SoundHelper::PlaySound("CoinsCost");
      // The bought hint is added to the stock before the event because UseHint removes one. From 0
      // hints the stock goes to 1 and back to 0, and the purchase costs 50 credits in total.
      UserItems::AddHints(1, true, true);
      UserItems::AddCredits(-price, "buy_hint", true, true);
      if (UserBehaviorStats* stats = PlayStatsRecorder::Instance().Stats())
        stats->AddLevelCostCoins(price);
      bus.DispatchEvent(EventNames::USE_HINT_FOR_FREE);
      PurchaseData::SetPropCosumed();
    }
    if (AppGlobals::PlatformAPI) {
      const int shuffles = PlayStatsRecorder::Instance().GetShuffleCount(currentLevelOrdinal,
                                                                         PlayStatsGameType::Main);
      // The detail is the level, then "@", then its shuffle count: level 12 after 3 shuffles gives
      // "12@3".
      AppGlobals::PlatformAPI->ReportEvent(
          gameType == PlayStatsGameType::CrossChallenge ? "cross_page" : "game_page", "click_hint",
          std::to_string(currentLevelOrdinal) + "@" + std::to_string(shuffles));
    }
  }

 protected:
  // Subscribes the page once; the flag turns a repeated call into a no-op, which keeps a handler
  // from being registered twice. Any listener added here needs its matching removal in
  // Deinitialize, with the same event and method.
  void Initialize() override {
    if (initialized_) return;
    initialized_ = true;
    AppEventDispatcher& bus = AppGlobals::EventDispatcher();
    bus.AddEventListener(EventNames::GAME_IS_READY, this, &GameController::OnReadyEvent);
    bus.AddEventListener(EventNames::GAME_WILL_FINISH, this, &GameController::OnGameWillFinish);
    bus.AddEventListener(EventNames::GAME_DID_FINISH, this, &GameController::OnDidFinishEvent);
    bus.AddEventListener(EventNames::GAME_TRY_WRONG_ANSWER, this,
                         &GameController::OnTryWrongAnswer);
    // Arrives here from OnHintClicked as well as from any other sender, so whoever dispatches it
    // should expect UseHint to take one hint from the stock unless props are free.
    bus.AddEventListener(EventNames::USE_HINT_FOR_FREE, this, &GameController::OnUseHint);
    bus.AddEventListener(EventNames::USE_INFINITE_HINT, this, &GameController::OnUseInfiniteHint);
    bus.AddEventListener(EventNames::FIND_EXTRA_WORD, this, &GameController::OnFindExtraWord);
    bus.AddEventListener(EventNames::FIND_YES_WORD, this, &GameController::OnFindYesWord);
    bus.AddEventListener(EventNames::EXTRA_WORD_REPEAT, this, &GameController::OnExtraWordRepeat);
    bus.AddEventListener(EventNames::ADD_EXTRA_WORD_BONUS, this,
                         &GameController::OnAddExtraWordBonus);
    bus.AddEventListener(EventNames::HINT_SUCCEED, this, &GameController::OnHintSucceed);
    bus.AddEventListener(EventNames::ANSWER_MATCHED, this, &GameController::OnAnswerMatched);
    bus.AddEventListener(EventNames::ON_HINT_BUTTON_CLICKED, this, &GameController::OnHintClicked);
  }

  // Undoes Initialize in the same order, then cancels the delays. Clearing isGameCompleting lets a
  // page left in the middle of a completion accept a finish event when it is initialized again.
  void Deinitialize() override {
    if (!initialized_) return;
    initialized_ = false;
    AppEventDispatcher& bus = AppGlobals::EventDispatcher();
    bus.RemoveEventListener(EventNames::GAME_IS_READY, this, &GameController::OnReadyEvent);
    bus.RemoveEventListener(EventNames::GAME_WILL_FINISH, this, &GameController::OnGameWillFinish);
    bus.RemoveEventListener(EventNames::GAME_DID_FINISH, this, &GameController::OnDidFinishEvent);
    bus.RemoveEventListener(EventNames::GAME_TRY_WRONG_ANSWER, this,
                            &GameController::OnTryWrongAnswer);
    bus.RemoveEventListener(EventNames::USE_HINT_FOR_FREE, this, &GameController::OnUseHint);
    bus.RemoveEventListener(EventNames::USE_INFINITE_HINT, this,
                            &GameController::OnUseInfiniteHint);
    bus.RemoveEventListener(EventNames::FIND_EXTRA_WORD, this, &GameController::OnFindExtraWord);
    bus.RemoveEventListener(EventNames::FIND_YES_WORD, this, &GameController::OnFindYesWord);
    bus.RemoveEventListener(EventNames::EXTRA_WORD_REPEAT, this,
                            &GameController::OnExtraWordRepeat);
    bus.RemoveEventListener(EventNames::ADD_EXTRA_WORD_BONUS, this,
                            &GameController::OnAddExtraWordBonus);
    bus.RemoveEventListener(EventNames::HINT_SUCCEED, this, &GameController::OnHintSucceed);
    bus.RemoveEventListener(EventNames::ANSWER_MATCHED, this, &GameController::OnAnswerMatched);
    bus.RemoveEventListener(EventNames::ON_HINT_BUTTON_CLICKED, this,
                            &GameController::OnHintClicked);
    StopTasks();
    isGameCompleting = false;
  }

  bool IsInitialized() const { return initialized_; }

  // Drops every pending delay the controller started.
  void StopTasks() {
    for (TaskHandle& t : tasks_) t.Stop();
    tasks_.clear();
  }
  // Lets a derived mode hand over its own delays, so that they are dropped together with the
  // page's.
  void KeepTask(TaskHandle handle) { tasks_.push_back(std::move(handle)); }

  void ShowMask(bool on) {
    if (SceneObject* m = maskPanel.get()) m->SetActive(on);
  }

  static bool LevelHasGuidedContent(const TLevelInfo& level) {
    // Checked at compile time, so level types without these two letter queries still build and are
    // judged by isGuideLevel alone. Both queries must exist for the first branch to be chosen.
    if constexpr (requires {
                    level.HasChainLetters();
                    level.HasIllusoryLetters();
                  }) {
      return level.HasChainLetters() || level.HasIllusoryLetters() || level.isGuideLevel();
    } else {
      return level.isGuideLevel();
    }
  }

 private:
  void OnReadyEvent(AppEventBase& /*event*/) { OnAllReady(); }
  void OnDidFinishEvent(AppEventBase& /*event*/) { OnGameDidFinish(); }

  void OnGameWillFinish(AppEvent<int>& event) {
    // A second finish event during completion would run both completion hooks again, so it is
    // ignored.
    if (isGameCompleting) return;
    miss = event.data();
    // Stays off through the finish and the unmasking; only the next WillLoad allows the quit
    // prompt again.
    canPopQuitDialog = false;
    isGameCompleting = true;
    ShowMask(true);
    // Both hooks run back to back under the mask, after miss and the flags are set, so overrides
    // can read them.
    OnGameCompletionBefore();
    OnGameCompletionAfter();
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::HIDE_FREECOINS_BTN_ANIM);
  }

  void OnUseHint(AppEventBase& /*event*/) { UseHint(true); }
  void OnUseInfiniteHint(AppEventBase& /*event*/) { UseHint(false); }

  // Common end of every hint: pays for it if spend is set, refreshes the props, asks for the hint
  // and records its use. Infinite hints pass false and leave the stock alone.
  void UseHint(bool spend) {
    SoundHelper::PlaySound("Hint");
    if (spend && !PurchaseData::IsPropFree()) UserItems::AddHints(-1, true, true);
    AppEventDispatcher& bus = AppGlobals::EventDispatcher();
    // Sent after the stock has changed, so that listeners read the new count.
    bus.DispatchEvent(EventNames::UPDATE_PROPS);
    bus.DispatchEventWith(EventNames::SHOW_HINT, 0);
    PlayStatsRecorder::Instance().RecordUseHint(currentLevelOrdinal, gameType);
    if (UserBehaviorStats* stats = PlayStatsRecorder::Instance().Stats())
      stats->RecordUsedProp(PropKind::Hint);
    if (gameType == PlayStatsGameType::Constellation) ++AppGlobals::UsedHintConstellation;
    BehaviorLog::recordUserBehavior("Play_use_hint", std::string_view{});
  }

  // A repeated extra word earns nothing here; the end point only swells to 1.2 and returns to 1.0,
  // taking 0.2 s each way.
  void OnExtraWordRepeat(AppEventBase& /*event*/) {
    SceneObject* end = bonusEndPoint.get();
    if (!end) return;
    Sequence seq = Sequence::Create();
    seq.Append(DOScale(end->transform(), 1.2f, 0.2f).SetEase(Ease::kOutSine));
    seq.Append(DOScale(end->transform(), 1.0f, 0.2f).SetEase(Ease::kInSine));
    LinkTo(seq, *end);
  }

  bool initialized_ = false;
  std::vector<TaskHandle> tasks_;
};

}  // namespace qv
