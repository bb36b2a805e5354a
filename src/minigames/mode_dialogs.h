#pragma once
// The club's dialogs: the club list "WordClubDialog" with its ticket header, and the dialogs every
// club game pauses and ends through: "ModePauseDialog", "ModeContinueDialog" (10 s to buy one
// more try), "TimeLimitedRewardDialog" (the result) and the one-time guide "ModeGameGuideDialog".
//
// Paths (the dialog's root is its name):
//   WordClubDialog/View/Tickets/{Count,Time/Text,RefillButton}   ticket header
//   WordClubDialog/View/List/Item_<game>/{Name,Unlock,Lock,PlayButton}   one per game
//   ModePauseDialog/View/Buttons/{Home,Resume}
//   ModeContinueDialog/View/{Price,Score,Circle}, .../Buttons/{Continue,NoThanks}
//   TimeLimitedRewardDialog/View/{Score,Best,Stars,NextTicket}, .../Buttons/{Back,Restart}
//   ModeGameGuideDialog/View/Buttons/{NoThanks,Play}
#include <memory>
#include <string>

#include "core/events/app_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "minigames/club_records.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_minigames.h"

namespace qv {

class Button;
class Image;
class Text;

// Reports of the mode dialogs: the platform's "minigame" channel and the behaviour log.
void ReportModeAction(PlayMode mode, std::string_view action);
void RecordModeEvent(PlayMode mode, std::string_view suffix);

class TicketGroup : public Component {
 public:
  Ref<Text> ticketCount;
  Ref<Text> ticketTime;
  Ref<Button> refillButton;
  float accumulator = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RefreshTickets();
  void OnClick();
  void OnTicketCountChange(AppEvent<int>& event);

 private:
  bool listening_ = false;
};

// A bare "mm:ss" label of the time to the next ticket; empty while the tickets are full.
class TicketCountDown : public Component {
 public:
  Ref<Text> text;

  void Start() override;
  void OnDestroy() override;
  void OnTicketCountChange(AppEvent<int>& event);
  void OnTicketCountdownChange(AppEvent<int>& event);

 private:
  bool listening_ = false;
};

class WordClubItem : public Component {
 public:
  Ref<Image> ShowIamge;
  Ref<Text> nameText;
  Ref<SceneObject> lockImage;
  Ref<SceneObject> newIamge;
  Ref<Button> enterGameBtn;
  Ref<Button> playBtn;
  Ref<Text> unlockLevelText;
  ClubGame gameType = ClubGame::mole;
  bool bl_lock = true;
  bool bl_newUnlock = false;
  // Why the game cannot be played although its level is reached (a damaged word pool).
  std::string unavailable;

  static std::string GetGameName(ClubGame game);
  void SetData(ClubGame game, int unlockLevel, bool locked, bool isNew);
  void SetLockState(bool locked, bool isNew);
  bool isOnlineMoleMode() const;
  void OnEnterClicked();
  void EnterGame();
  void OnDestroy() override;
};

class WordClubDialogContext : public DialogContextBase {
 public:
  DialogAction CloseCallback;
};

class WordClubDialog : public DialogBaseT<WordClubDialogContext> {
 public:
  static constexpr int kUnlockLevels[] = {350, 450, 550, 650, 750, 850};
  Ref<SceneObject> list;
  Ref<Button> backBtn;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  Sequence GetShowAnimation() override { return Sequence(); }
  void Dispose() override;
  void OnBackClicked();
  void BuildClubItems();
  static bool IsGameUnlocked(int position, int level);
  // The playable games of this build and, for the quick games, their pools' check.
  static std::string UnavailableReason(ClubGame game);
  static void RegisterTemplate();
};

class ModePauseDialog : public DialogBaseT<ModePauseDialogContext> {
 public:
  Ref<Text> tipText;
  Ref<Button> homeButton;
  Ref<Button> resumeButton;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void OnHomeClicked();
  void OnResumeClicked();
  static void RegisterTemplate();
};

class ModeContinueDialog : public DialogBaseT<ModeContinueDialogContext> {
 public:
  static constexpr float WAIT_TIME = 10;
  static constexpr float kFullSeconds = 1;
  int continueCostCoin = 50;
  Ref<Text> priceText;
  Ref<Text> scoreText;
  Ref<Image> circleImage;
  Ref<Button> continueButton;
  Ref<Button> noThanksButton;
  Tween countdown;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void ShowCircleImgAnim();
  void OnContinueClicked();
  void OnNoThanksClicked();
  void FinishWithoutContinue();
  void OnPauseCountdown(AppEventBase& event);
  void OnResumeCountdown(AppEventBase& event);
  void ResumeDrain();
  static void RegisterTemplate();

 private:
  bool listening_ = false;
};

class TimeLimitedRewardDialog : public DialogBaseT<ModeResultContext> {
 public:
  Ref<Text> scoreText;
  Ref<Text> bestText;
  Ref<Text> starText;
  Ref<Text> recordText;
  Ref<Text> nextTicketText;
  Ref<Button> backButton;
  Ref<Button> restartButton;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void UpdateBestScore(int shown);
  void OnBackClicked();
  void OnRestartClicked();
  // Spends a ticket and enters the game again.
  void TicketStart();
  static void RegisterTemplate();
};

class ModeGuideDialog : public DialogBaseT<ModeGuideDialogContext> {
 public:
  Ref<Text> bannerText;
  Ref<Image> picture;
  Ref<Button> noThanksButton;
  Ref<Button> playButton;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  bool IgnoreEscape() const override;
  void OnNoThanksClicked();
  void OnPlayClicked();
  static void RegisterTemplate();

 private:
  void Unhook();
};

}  // namespace qv
