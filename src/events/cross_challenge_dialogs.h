#pragma once
// The daily challenge's two dialogs. The win dialog plays the "solved" animation, counts the win
// and hands over to the reward dialog. The reward dialog shows the six-day streak of days on which
// a challenge was finished, pays today's piggy-bank coins (flying into the pig), records the day
// (which closes the challenge until the next calendar day of the server's clock) and counts down
// to the next puzzle. Home opens the reward dialog without a reward once today's puzzle is done.
//
// Objects: CrossChallengeWinDialog/View/LevelClear, .../View/ContinueButton;
// CrossChallengeRewardDialog/View/Slots/Day<1..6> (each with Label, Coins and Tick, shown once
// the day is collected), .../View/Time (the countdown), .../View/Buttons/Home and
// .../View/Buttons/Continue, .../View/PigBank.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/time/date_time.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_events.h"

namespace qv {

class Button;
class Image;
class PigBank;
class SceneObject;
class Text;

// The streak's rules on local calendar days (the dialog reads the server's clock).
struct CrossStreak {
  static constexpr int totalDays = 6;
  // The day shown for a win `days` calendar days after the last one, the stored day being
  // `stored`; nothing when today is already collected.
  static std::optional<int> ShownDay(int64_t days, int stored);
  // The stored day after recording today; nothing when today was recorded already.
  static std::optional<int> RecordedDay(int64_t days, int stored);
  // Whole seconds from now to the next local midnight after `last` (0 once a later day began).
  static int64_t SecondsToNextPuzzle(const DateTime& now, const DateTime& last);
  // "hh:mm:ss", hours within the day.
  static std::string CountdownText(int64_t seconds);
};

class CrossChallengeWinDialog : public DialogBase {
 public:
  static constexpr float kLevelClearY = 322;
  static constexpr float kHandOverWait = 0.5f;

  Ref<Image> blueLineLightLeft;
  Ref<Image> blueLineLightRight;
  Ref<Image> lightBackground;
  Ref<SceneObject> levelClear;
  Ref<Button> continueButton;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override { return true; }
  void Dispose() override;
  Sequence GetShowAnimation() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  static void RegisterTemplate();

 private:
  void HandOver(bool withSound);
  bool handedOver_ = false;
};

class CrossChallengeRewardDialog : public DialogBaseT<CrossChallengeRewardDialogContext> {
 public:
  static constexpr int totalDays = CrossStreak::totalDays;
  static constexpr const char* kStreakKey = "cross_challenge_continuous_win";
  static constexpr Color defalutTextColor = Color::FromBytes(0x97, 0x2F, 0x14);
  static constexpr Color selectedTextColor = Color::FromBytes(0x4D, 0x24, 0xA0);

  Ref<Button> homeBtn;
  Ref<Button> continueBtn;
  std::vector<Ref<Image>> rewardImages;
  std::vector<Ref<SceneObject>> rewardHooks;
  std::vector<Ref<Text>> dayTexts;
  std::vector<Ref<Text>> rewardCoins;
  std::vector<Ref<SceneObject>> startPoint;
  std::string overImageSprite = "Sprites/btn_primary";
  std::string processingImageSprite = "Sprites/btn_disabled";
  Ref<Text> continueText;
  Ref<Text> timeText;
  Ref<PigBank> pigBank;

  int willAddAmount = 0;
  bool isCountingDown = false;
  float remainingTime = 0;
  bool isReward = false;
  bool isTimeFinished = true;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override { return true; }
  void Dispose() override;
  Sequence GetHideAnimation() override { return Sequence(); }
  void Update() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  void OnHomeClicked();
  void OnContinueClicked();
  void RefreshProgress();
  void RecordChallengeDay();
  void RefreshCountdown();

  static void RegisterTemplate();

 private:
  void MarkSlot(int k, bool collected);
  void ShowProgressHook(int u);
  void ShowPigBank(int u, int amount);
  void WriteTime();
  Sequence sequence_;
};

}  // namespace qv
