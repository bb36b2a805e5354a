#pragma once
// What the club's quick games share: the countdown bar with its red last seconds and count-down
// sound, the scene's common parts (score, best, hearts, bar, pause button, board area), and the
// round game every one of them runs: three hearts, a round clock on scaled frame time that any
// open dialog stops, 10 points a won round, and the continue and result dialogs at the end.
//
// Paths, for a game scene named S ("WhacAMole", "NailIt"):
//   Canvas/S/Hud/{Score,Best,PauseButton}, Canvas/S/Hud/Hearts/Heart<i> (alpha 0 once lost)
//   Canvas/S/Progress/Fill (its fill is the round time left), Canvas/S/Guide (round 1's hint)
//   Canvas/S/Board/...   the game's items, each word as the `text` of a child "Word"
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "core/scenes/base_controller.h"
#include "core/scenes/scene_context.h"
#include "core/time/frame_timer.h"
#include "engine/scene/ref.h"
#include "minigames/misc_levels.h"
#include "ui/dialogs/dialog_contexts_minigames.h"

namespace qv {

class Button;
class Image;
class Text;

// A countdown bar: the fill shows the time left; in the last `warningSeconds` it turns red and a
// count-down sound marks each whole second.
// A mode's round lengths: each step holds up to its last round; rounds past the table take the
// final seconds.
struct RoundStep {
  int lastRound;
  float seconds;
};
float RoundDurationFrom(const std::vector<RoundStep>& steps, float final_seconds, int round);

class TimeProgress : public Component {
 public:
  Ref<Image> fillImage;
  float totalTime = 1;
  float remainingTime = 0;
  int warningSeconds = 5;
  bool red = false;
  // The whole second whose sound played last (one sound per second).
  int lastSecond = -1;

  void Init(float total, float remaining);
  // Full and in its normal look: a round without a clock.
  void Reset();
  void AppendTime(float t);
  void OnTimeUpdated(float elapsed);
  void UpdateBar();
  void UpdateWarning();
  // Once per frame while the round runs: the warning look and the sound of a new second.
  void OnFrameUpdated();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// The parts of a quick game's scene.
struct ClubSceneParts {
  SceneObject* page = nullptr;
  SceneObject* board = nullptr;
  Text* scoreText = nullptr;
  Text* bestScoreText = nullptr;
  Text* guideText = nullptr;
  std::vector<Image*> hearts;
  Image* heartInProgressBar = nullptr;
  TimeProgress* progress = nullptr;
  Button* pauseButton = nullptr;
  SceneObject* mask = nullptr;
  FrameTimer* frameTimer = nullptr;
};

// Camera, canvas, background, HUD and an empty board area under Canvas/<name>.
ClubSceneParts BuildClubScene(const std::string& name, const std::string& guide);

// The round game of the quick games; each game gives its board, its pool and its timings.
class ClubRoundController : public IpadAdaptedControllerBaseT<MiniGameSceneContext> {
 public:
  Ref<Text> scoreText;
  Ref<Text> bestScoreText;
  Ref<Text> guideText;
  Ref<SceneObject> maskImage;
  std::vector<Ref<Image>> hearts;
  Ref<Image> heartInProgressBar;
  Ref<TimeProgress> progressBar;
  Ref<FrameTimer> frameTimer;
  Ref<Button> pauseButton;

  std::shared_ptr<CandidateWordSet> levelInfo;
  int score = 0;
  float totalTime = 0;
  int correctCount = 0;
  int totalRounds = 3;
  int remainingRounds = 3;
  float duration = 0;
  float countDownTime = 0;
  bool isSuccessTry = false;
  int roundLevel = 1;
  bool isInTryMode = false;
  // Why the game cannot start (its word pool is damaged); shown instead of the board.
  std::string loadError;

  // The game's own facts.
  virtual PlayMode Mode() const = 0;
  virtual std::string From() const = 0;
  virtual std::string BestScoreKey() const = 0;
  virtual std::unique_ptr<MiscLevelSource> NewPool() const = 0;
  virtual float GetRoundDuration(int round) const = 0;

  Task DoAsyncAction() override;
  void OnEscape() override;

  virtual void RefreshScoreTexts();
  void RefreshHearts();
  virtual void OnHomeClicked();
  virtual void OnPauseClicked();
  void StartRoundTimer();
  void OnTimerTick(float elapsed, float interval);
  virtual void OnRoundTimeUp() = 0;
  virtual void ShowGameOverDialog();
  void ShowContinueDialog();
  void Continue(const std::shared_ptr<ModeContinueDialogContext>& context);
  virtual void ShowRestartDialog();
  virtual void ContinueLoad() = 0;
  // Counts a won round (+10, the number pop) or a lost one (a heart).
  void ScoreRound(bool won);
  // Takes the HUD, bar and timer of the scene's common parts.
  void BindParts(const ClubSceneParts& parts);
  // Moves on after a round; true when the game is over: no hearts left, or a try game's tenth
  // right round (isSuccessTry tells which way a try ended).
  bool FinishRound(bool won);
  virtual void OnCorrectHit();
  virtual void OnWrongHit();

  void OnDialogOpened(AppEventBase& event);
  void OnDialogsAllCleared(AppEventBase& event);

 protected:
  void HookCommon();
  void UnhookCommon();
  void ResetGame();
  // The damaged-pool message and the way home.
  void ShowLoadError();
  template <class T>
  std::shared_ptr<T> FillContext(std::shared_ptr<T> c) const {
    c->from = From();
    c->score = score;
    c->time = totalTime;
    c->wordNum = correctCount;
    c->isTryMode = isInTryMode;
    c->isTrySuccess = isSuccessTry;
    c->bestScoreKey = BestScoreKey();
    c->bestScore = ClubModeRecordsBest(BestScoreKey());
    c->isFromGame = selfContext && selfContext->IsFromGame;
    return c;
  }
  static int ClubModeRecordsBest(const std::string& key);

 private:
  bool hooked_ = false;
};

}  // namespace qv
