/*
 * Shows the two dialogs that follow a solved daily puzzle and keeps the streak that decides the
 * day's coins. The win dialog records the win, plays its animation and hands over once to the
 * reward dialog, by tap or by timer. The reward dialog works out the streak day from the stored
 * last day, records today, and animates the new slot before the coins go to the piggy bank. Until
 * they are paid, the coins wait in willAddAmount, which both paying paths reset to zero.
 * CrossStreak holds the date rules apart from the interface and from storage.
 */
#include "events/cross_challenge_dialogs.h"

#include <algorithm>
#include <cstdio>

#include "core/scenes/scene_navigator.h"
#include "core/storage/prefs_store.h"
#include "core/time/time_util.h"
#include "core/util/app_globals.h"
#include "economy/bank_config.h"
#include "economy/pig_bank.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/cross_data_manager.h"
#include "levels/play_stats_recorder.h"
#include "platform/platform_bridge.h"
#include "services/analytics/behavior_log.h"
#include "services/server/sync_data.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// The count is passed on unscaled, so PrefsStore::DateTime must tick in the unit that
// UnixTimeStampToDateTime expects.
DateTime Local(PrefsStore::DateTime t) {
  return TimeUtil::UnixTimeStampToDateTime(static_cast<double>(t.time_since_epoch().count()));
}

// The stored day of the last finished challenge, or nothing.
std::optional<PrefsStore::DateTime> LastTime() {
  if (!PrefsStore::HasKey(CrossDataManager::kLastTimeKey)) return std::nullopt;
  return PrefsStore::GetDateTime(CrossDataManager::kLastTimeKey, PrefsStore::DateTime{});
}

int64_t DaysSinceLast() {
  const std::optional<PrefsStore::DateTime> last = LastTime();
  // With no finished challenge stored, the huge gap falls under "more than one day", which starts
  // the streak at day 1.
  if (!last) return INT32_MAX;
  return TimeUtil::CalculateDays(Local(SyncData::ServerTime()), Local(*last));
}

void OpenReward(bool isReward, bool isHome) {
  DialogManager::ShowDialog(DialogNames::CrossChallengeRewardDialog,
                            std::make_shared<CrossChallengeRewardDialogContext>(isReward, isHome),
                            DialogShowMode::kStack);
}

void ReportPage(std::string_view action, int day) {
  if (AppGlobals::PlatformAPI) {
    AppGlobals::PlatformAPI->ReportEvent("cross_page", action, std::to_string(day));
  }
}

}  // namespace

// --- streak rules ---

std::optional<int> CrossStreak::ShownDay(int64_t days, int stored) {
  int u = stored;
  if (days > 1) {
    u = 1;
  } else if (days == 1) {
    u = u + 1;
  } else {
    return std::nullopt;
  }
  // Past the last day the streak wraps: a stored totalDays becomes totalDays + 1 and then 1. An
  // exact multiple of totalDays leaves 0 here, which the next line lifts to 1.
  if (u > totalDays) u %= totalDays;
  return std::max(u, 1);
}

// The day to store. It has to agree with ShownDay for stored values from 1 to totalDays, or the
// slot shown today and tomorrow's starting point would drift apart.
std::optional<int> CrossStreak::RecordedDay(int64_t days, int stored) {
  if (days < 1) return std::nullopt;
  if (days == 1) return stored < totalDays ? stored + 1 : 1;
  return 1;
}

// Counts down to the midnight that ends the day of the last finish. Finished at 09:00 and asked at
// 22:30, it gives 5400.
int64_t CrossStreak::SecondsToNextPuzzle(const DateTime& now, const DateTime& last) {
  if (TimeUtil::CalculateDays(now, last) > 0) return 0;
  const DateTime target = last.Date().AddDays(1);
  // Should the clock stand before the stored finish, counting starts from the finish, so the wait
  // never exceeds one day.
  const DateTime& base = now < last ? last : now;
  // The difference is in milliseconds, hence the division.
  return std::max<int64_t>(0, (target - base).count() / 1000);
}

std::string CrossStreak::CountdownText(int64_t seconds) {
  const int64_t s = std::max<int64_t>(0, seconds);
  char text[16];
  // 5400 gives "01:30:00". Hours wrap at 24, so a full day of 86400 seconds reads "00:00:00".
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(s / 3600 % 24),
                static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  return text;
}

// --- win dialog ---

void CrossChallengeWinDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBase::SetContext(context);
  if (Button* b = continueButton.get()) {
    const Ref<CrossChallengeWinDialog> self(this);
    // Cleared first, so that setting the context again does not leave two listeners on the button.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      if (self) self->HandOver(true);
    });
  }
  CrossDataManager& data = CrossDataManager::Instance();
  // The win is recorded as soon as the dialog gets its context, so it does not depend on the
  // animation or on the reward dialog being reached.
  data.Win(data.GetChallengeCount());
}

Sequence CrossChallengeWinDialog::GetShowAnimation() {
  Sequence s = Sequence::Create();
  // Unscaled time keeps the animation, and the hand-over at its end, running even while the game's
  // time scale is zero.
  s.SetUpdate(UpdateType::kUnscaled);
  const float half = 540;
  Image* left = blueLineLightLeft.get();
  Image* right = blueLineLightRight.get();
  Image* light = lightBackground.get();
  SceneObject* clear = levelClear.get();
  if (left) {
    RectTransform* rt = RectTransform::Of(*left);
    // Only x is changed, so the line keeps the height given in the template.
    rt->SetAnchoredPosition({-half, rt->anchoredPosition().y});
    left->SetAlpha(0);
    s.Insert(0, DOAnchorPosX(*rt, 0, 0.4f));
    s.Insert(0, DOFade(*left, 1, 0.15f));
  }
  if (right) {
    RectTransform* rt = RectTransform::Of(*right);
    rt->SetAnchoredPosition({half, rt->anchoredPosition().y});
    right->SetAlpha(0);
    s.Insert(0, DOFade(*right, 1, 0.15f));
    // This line fades in at its starting place and slides only from 0.5 s; with the template's
    // width of 1080 it stops at x 270.
    s.Insert(0.5f, DOAnchorPosX(*rt, rt->rect().width / 4, 0.4f));
  }
  if (clear) {
    clear->transform().SetLocalScale({0, 0, 1});
    s.Insert(0.2f, DOScale(clear->transform(), 1, 0.5f).SetEase(Ease::kOutBack));
    s.Insert(0.2f, DOLocalMoveY(clear->transform(), kLevelClearY, 0.35f).SetEase(Ease::kInSine));
  }
  if (light) {
    light->transform().SetLocalScale({0, 0, 1});
    light->SetAlpha(0);
    // The glow fades in from 0.45 to 0.65 s, grows until 1.35 s and fades out over the last 0.2 s
    // of that growth.
    s.Insert(0.45f, DOFade(*light, 0.5f, 0.2f));
    s.Insert(0.55f, DOScale(light->transform(), 3, 0.8f));
    s.Insert(1.15f, DOFade(*light, 0, 0.2f));
  }
  s.InsertCallback(0.7f, [] { SoundHelper::PlaySound("Clear"); });
  // Appended after the last tween: with the glow ending at 1.35 s, the hand-over comes
  // kHandOverWait later.
  s.AppendInterval(kHandOverWait);
  const Ref<CrossChallengeWinDialog> self(this);
  s.AppendCallback([self] {
    if (self) self->HandOver(false);
  });
  return s;
}

// Both the button and the end of the animation lead here. The flag lets the first one through;
// otherwise a tap followed by the timer would open two reward dialogs.
void CrossChallengeWinDialog::HandOver(bool withSound) {
  if (handedOver_) return;
  handedOver_ = true;
  if (withSound) SoundHelper::Button();
  Close(false, false);
  OpenReward(true, false);
}

void CrossChallengeWinDialog::Dispose() {
  if (Button* b = continueButton.get()) b->onClick().RemoveAllListeners();
  DialogBase::Dispose();
}

void CrossChallengeWinDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Bare();
  options.dim = true;
  RegisterDialog<CrossChallengeWinDialog>(
      DialogNames::CrossChallengeWinDialog, options,
      [](DialogFrame& frame, CrossChallengeWinDialog& dialog) {
        SceneObject* view = frame.body();
        Image* light = UiKit::Panel(view, "LightBackground", {420, 420}, "Sprites/circle");
        light->SetColor(Style::kSurface);
        // The decorations ignore touches, so they cannot take a tap meant for the button.
        light->SetRaycastTarget(false);
        dialog.lightBackground = Ref<Image>(light);
        Image* left = UiKit::Panel(view, "LineLeft", {1080, 12}, "Sprites/rounded");
        left->SetColor(Color::FromBytes(0x7F, 0xC8, 0xFF));
        left->SetRaycastTarget(false);
        RectTransform::Of(*left)->SetAnchoredPosition({0, 220});
        dialog.blueLineLightLeft = Ref<Image>(left);
        Image* right = UiKit::Panel(view, "LineRight", {1080, 12}, "Sprites/rounded");
        right->SetColor(Color::FromBytes(0x7F, 0xC8, 0xFF));
        right->SetRaycastTarget(false);
        RectTransform::Of(*right)->SetAnchoredPosition({0, 420});
        dialog.blueLineLightRight = Ref<Image>(right);
        Text* clear =
            UiKit::Label(view, "LevelClear", "Puzzle Solved!", TextStyle::kOnDark, {1000, 200});
        clear->SetFontSize(Style::kFontDisplay);
        clear->SetResizeTextMaxSize(Style::kFontDisplay);
        clear->SetFontStyle(FontStyle::kBold);
        clear->SetRaycastTarget(false);
        dialog.levelClear = Ref<SceneObject>(clear->gameObject());
        Button* next = UiKit::MakeButton(view, "ContinueButton", "Continue", ButtonKind::kPrimary,
                                         {Style::kButtonWidthLarge, Style::kButtonHeightLarge});
        RectTransform::Of(*next)->SetAnchoredPosition({0, -300});
        dialog.continueButton = Ref<Button>(next);
      });
}

// --- reward dialog ---

void CrossChallengeRewardDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<CrossChallengeRewardDialogContext>::SetContext(context);
  // A missing context counts as no reward.
  isReward = selfContext && selfContext->IsReward;
  if (Button* b = continueBtn.get()) b->gameObject()->SetActive(false);
  BehaviorLog::recordUserBehavior("Daily_challenge_win_show", std::string_view{});
  // Progress is refreshed only when there is one image and one tick per day. If not, neither the
  // streak nor the coins are touched.
  if (!rewardImages.empty() && static_cast<int>(rewardImages.size()) == totalDays &&
      static_cast<int>(rewardHooks.size()) == totalDays) {
    RefreshProgress();
  }
  // Comes after RefreshProgress, which may have just stored today as the last finish; the
  // countdown is worked out from that stamp.
  RefreshCountdown();
  const Ref<CrossChallengeRewardDialog> self(this);
  if (Button* b = homeBtn.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      if (self) self->OnHomeClicked();
    });
  }
  if (Button* b = continueBtn.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      if (self) self->OnContinueClicked();
    });
  }
  for (size_t d = 0; d < rewardCoins.size(); ++d) {
    if (Text* t = rewardCoins[d].get()) {
      // The index starts at 0, the reward days at 1.
      t->SetText(std::to_string(BankConfig::GetDailyChallengePigReward(static_cast<int>(d) + 1)));
    }
  }
}

// Puts the slot with index k, which is day k + 1, into its collected or open look. The lists are
// checked one by one, so a shorter one only loses its own part of the change.
void CrossChallengeRewardDialog::MarkSlot(int k, bool collected) {
  if (k < 0 || k >= static_cast<int>(rewardImages.size())) return;
  if (Image* i = rewardImages[static_cast<size_t>(k)].get()) {
    i->SetSpritePath(collected ? overImageSprite : processingImageSprite);
  }
  if (k < static_cast<int>(rewardHooks.size())) {
    if (SceneObject* tick = rewardHooks[static_cast<size_t>(k)].get()) {
      tick->SetActive(collected);
      // Undoes the zero scale that ShowProgressHook gives the tick before its animation.
      tick->transform().SetLocalScale({1, 1, 1});
    }
  }
  const Color c = collected ? selectedTextColor : defalutTextColor;
  if (k < static_cast<int>(dayTexts.size())) {
    if (Text* t = dayTexts[static_cast<size_t>(k)].get()) t->SetColor(c);
  }
  if (k < static_cast<int>(rewardCoins.size())) {
    if (Text* t = rewardCoins[static_cast<size_t>(k)].get()) t->SetColor(c);
  }
}

void CrossChallengeRewardDialog::RefreshProgress() {
  const int stored = PrefsStore::GetInt(kStreakKey, 1);
  // Must be read before RecordChallengeDay: once today is stored the gap is zero, ShownDay returns
  // nothing and the reward would be lost.
  const std::optional<int> shown = CrossStreak::ShownDay(DaysSinceLast(), stored);
  // Today is already recorded, so a second visit on the same day shows the streak but pays
  // nothing.
  if (!shown) isReward = false;
  const int u = shown ? *shown : std::clamp(stored, 1, totalDays);
  // Ticks the days before the current one: for day 3, slots 0 and 1. Slot 2 is ticked by the
  // animation, or at once in the branch without a reward.
  for (int k = 0; k < totalDays; ++k) MarkSlot(k, k < u - 1);
  RecordChallengeDay();
  if (isReward) {
    ShowProgressHook(u);
  } else {
    MarkSlot(u - 1, true);
    willAddAmount = 0;
    RefreshCountdown();
    ReportPage("wait", u);
  }
}

// Stores today and the new streak day together. A further call on the same day finds a gap of zero
// and returns, so the repeat from ShowPigBank does not advance the streak.
void CrossChallengeRewardDialog::RecordChallengeDay() {
  const std::optional<int> next =
      CrossStreak::RecordedDay(DaysSinceLast(), PrefsStore::GetInt(kStreakKey, 1));
  if (!next) return;
  PrefsStore::SetDateTime(CrossDataManager::kLastTimeKey, SyncData::ServerTime());
  PrefsStore::SetInt(kStreakKey, *next);
  PrefsStore::Save();
  PlayStatsRecorder::Instance().RecordCurrentStatus("", PlayStatsGameType::Main);
}

void CrossChallengeRewardDialog::ShowProgressHook(int u) {
  const size_t k = static_cast<size_t>(u - 1);
  Image* image = k < rewardImages.size() ? rewardImages[k].get() : nullptr;
  SceneObject* tick = k < rewardHooks.size() ? rewardHooks[k].get() : nullptr;
  if (tick) {
    tick->transform().SetLocalScale({0, 0, 1});
    tick->SetActive(true);
  }
  // The amount is set before the animation starts, so Dispose can still pay it if the dialog
  // closes halfway.
  willAddAmount =
      u >= 1 && u <= totalDays ? BankConfig::GetDailyChallengePigReward(u) + willAddAmount : 0;
  sequence_.Kill();
  sequence_ = Sequence::Create();
  LinkTo(sequence_, *this);
  sequence_.AppendInterval(1);
  const Ref<CrossChallengeRewardDialog> self(this);
  if (image) {
    sequence_.Append(DOFade(*image, 0.2f, 0.4f));
    // The slot changes its look while the image is at its faintest, 1.4 s in. The image is back by
    // 1.8 s, and the tick swells to 5 and settles at 2.5 s.
    sequence_.AppendCallback([self, u] {
      if (self) self->MarkSlot(u - 1, true);
    });
    sequence_.Append(DOFade(*image, 1, 0.4f));
  }
  if (tick) {
    sequence_.Append(DOScale(tick->transform(), 5, 0.5f));
    sequence_.Append(DOScale(tick->transform(), 1, 0.2f));
  }
  // The bank comes up only after the tick has settled; an amount already paid and reset to 0 is
  // not shown again.
  sequence_.OnComplete([self, u] {
    CrossChallengeRewardDialog* d = self.get();
    if (!d) return;
    if (u < 1 || u > totalDays) {
      d->willAddAmount = 0;
      d->RefreshCountdown();
    } else if (d->willAddAmount > 0) {
      d->ShowPigBank(u, d->willAddAmount);
    }
    ReportPage("reward", u);
  });
}

void CrossChallengeRewardDialog::ShowPigBank(int u, int amount) {
  PigBank* pig = pigBank.get();
  const size_t k = static_cast<size_t>(u - 1);
  // Without a coin object for the day the flight starts from the zero position.
  SceneObject* from = k < startPoint.size() ? startPoint[k].get() : nullptr;
  const Ref<CrossChallengeRewardDialog> self(this);
  // Pays the coins and closes the day. The check on willAddAmount makes it pay once: a second
  // call, or one after Dispose has paid, finds 0 and does nothing.
  auto done = [self, amount] {
    CrossChallengeRewardDialog* d = self.get();
    if (!d || d->willAddAmount <= 0) return;
    BankConfig::AddBankCoins(amount, true);
    d->willAddAmount = 0;
    if (PigBank* p = d->pigBank.get()) p->UpgradePig(nullptr);
    d->RecordChallengeDay();
    d->RefreshCountdown();
  };
  if (!pig) {
    // Without a piggy bank to animate, the coins are paid straight away.
    done();
    return;
  }
  pig->Show(from ? from->transform().position() : Vector3{}, amount, done, 0);
}

void CrossChallengeRewardDialog::RefreshCountdown() {
  const DateTime now = Local(SyncData::ServerTime());
  const std::optional<PrefsStore::DateTime> stored = LastTime();
  // With no finish stored, now stands in for it, and the countdown runs to the coming midnight.
  const DateTime last = stored ? Local(*stored) : now;
  const int64_t seconds = CrossStreak::SecondsToNextPuzzle(now, last);
  remainingTime = static_cast<float>(seconds);
  isCountingDown = seconds > 0;
  if (Button* b = continueBtn.get()) {
    b->gameObject()->SetActive(true);
    b->SetInteractable(true);
  }
  if (Text* t = continueText.get()) t->SetText("Continue");
  if (seconds > 0) {
    isTimeFinished = false;
    WriteTime();
  } else if (Text* t = timeText.get()) {
    t->SetText("A new puzzle is ready");
  }
}

void CrossChallengeRewardDialog::WriteTime() {
  if (Text* t = timeText.get()) {
    // The cast drops the fraction, so the last part of a second already reads "00:00:00".
    t->SetText("Next puzzle in " +
               CrossStreak::CountdownText(static_cast<int64_t>(std::max(0.f, remainingTime))));
  }
}

// The frame that reaches zero writes the countdown once more and then replaces it with the ready
// text. Clearing isCountingDown stops further work, and isTimeFinished changes where Continue
// leads.
void CrossChallengeRewardDialog::Update() {
  if (!isCountingDown) return;
  if (remainingTime > 0) {
    remainingTime -= Time::deltaTime();
    WriteTime();
  }
  if (remainingTime <= 0) {
    isCountingDown = false;
    isTimeFinished = true;
    if (Button* b = continueBtn.get()) b->SetInteractable(true);
    if (Text* t = timeText.get()) t->SetText("A new puzzle is ready");
  }
}

void CrossChallengeRewardDialog::OnHomeClicked() {
  SoundHelper::Button();
  // With isHome set, closing the dialog is enough; otherwise the home scene has to be loaded.
  if (selfContext && selfContext->isHome) {
    Close(true, false);
  } else {
    SceneNavigator::GotoHomeScene(true, false);
  }
  BehaviorLog::recordUserBehavior("Daily_challenge_win_back", std::string_view{});
}

// Once the countdown has run out, Continue opens the new puzzle. Before that it goes home after a
// win, or just closes the dialog. The context's IsReward is used because RefreshProgress may have
// cleared the dialog's own isReward on a repeat win the same day.
void CrossChallengeRewardDialog::OnContinueClicked() {
  SoundHelper::Button();
  if (isTimeFinished) {
    SceneNavigator::GotoCrossChallengeScene(true);
  } else if (selfContext && selfContext->IsReward) {
    SceneNavigator::GotoHomeScene(true, false);
  } else {
    Close(true, false);
  }
  BehaviorLog::recordUserBehavior("Daily_challenge_win_continue", std::string_view{});
}

void CrossChallengeRewardDialog::Dispose() {
  if (Button* b = homeBtn.get()) b->onClick().RemoveAllListeners();
  if (Button* b = continueBtn.get()) b->onClick().RemoveAllListeners();
  isCountingDown = false;
  // Stopped before the pending coins are settled below, so the animation does not run on during
  // the clean-up.
  sequence_.Kill();
  // Closing early never loses the day's coins.
  if (isReward && willAddAmount > 0) {
    BankConfig::AddBankCoins(willAddAmount, true);
    // Reset so that a piggy bank callback arriving later finds nothing left to pay.
    willAddAmount = 0;
    if (PigBank* p = pigBank.get()) p->UpgradePig(nullptr);
  }
  DialogBaseT<CrossChallengeRewardDialogContext>::Dispose();
}

void CrossChallengeRewardDialog::RegisterTemplate() {
  RegisterDialog<CrossChallengeRewardDialog>(
      DialogNames::CrossChallengeRewardDialog, DialogOptions::Modal("Daily Streak", false),
      [](DialogFrame& frame, CrossChallengeRewardDialog& dialog) {
        frame.AddText("Finish a puzzle every day to fill your piggy bank!", TextStyle::kBody);
        SceneObject* slots = frame.AddBlock("Slots", 250);
        constexpr float kSlot = 120, kGap = 12;
        for (int d = 1; d <= totalDays; ++d) {
          // 3.5 is the middle of days 1 to 6, so day 1 sits at -330 and day 6 at 330. It has to
          // change along with totalDays, or the row is no longer centred.
          const float x = (static_cast<float>(d) - 3.5f) * (kSlot + kGap);
          Image* bg = UiKit::Panel(slots, "Day" + std::to_string(d), {kSlot, 220},
                                   dialog.processingImageSprite);
          RectTransform::Of(*bg)->SetAnchoredPosition({x, 0});
          SceneObject* slot = bg->gameObject();
          Text* label = UiKit::Label(slot, "Label", "Day " + std::to_string(d), TextStyle::kCaption,
                                     {kSlot, 50});
          RectTransform::Of(*label)->SetAnchoredPosition({0, 82});
          label->SetFontStyle(FontStyle::kBold);
          Image* coin = UiKit::Panel(slot, "Coin", {56, 56}, "Sprites/coin");
          coin->SetRaycastTarget(false);
          RectTransform::Of(*coin)->SetAnchoredPosition({0, -16});
          // Left empty here; SetContext fills in the amount from BankConfig.
          Text* coins = UiKit::Label(slot, "Coins", "", TextStyle::kBody, {kSlot, 56});
          coins->SetFontStyle(FontStyle::kBold);
          RectTransform::Of(*coins)->SetAnchoredPosition({0, -74});
          Text* tick = UiKit::Label(slot, "Tick", "\u2714", TextStyle::kOnDark, {48, 48});
          tick->SetFontSize(Style::kFontCaption);
          tick->SetColor(selectedTextColor);
          RectTransform::Of(*tick)->SetAnchoredPosition({0, 38});
          tick->gameObject()->SetActive(false);
          // The lists are filled in day order, so index d - 1 means the same day in all five.
          // MarkSlot, ShowProgressHook and ShowPigBank rely on that.
          dialog.rewardImages.emplace_back(bg);
          dialog.dayTexts.emplace_back(label);
          dialog.rewardCoins.emplace_back(coins);
          dialog.rewardHooks.emplace_back(tick->gameObject());
          dialog.startPoint.emplace_back(coin->gameObject());
        }
        Text* time = frame.AddText("", TextStyle::kBody);
        time->gameObject()->SetName("Time");
        time->SetFontStyle(FontStyle::kBold);
        dialog.timeText = Ref<Text>(time);
        SceneObject* bank = frame.AddBlock("PigBankRow", 330);
        PigBank* pig = PigBank::Build(bank, PigBankScene::ChallengeFinish);
        dialog.pigBank = Ref<PigBank>(pig);
        auto buttons = frame.AddButtonRow(
            {{"Home", ButtonKind::kSecondary}, {"Continue", ButtonKind::kPrimary}});
        // The indexes follow the order of the button list above.
        dialog.homeBtn = Ref<Button>(buttons[0]);
        dialog.continueBtn = Ref<Button>(buttons[1]);
        dialog.continueText = Ref<Text>(UiKit::ButtonLabel(*buttons[1]));
      });
}

}  // namespace qv
