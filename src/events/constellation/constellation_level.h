#pragma once
// The level layer of the "Constellation" scene: a crossword-grid level of the event against a
// clock (ConstellationLevelClock), three stars lost as the time bar crosses two thirds and one
// third, seconds added by every word found, and the continue dialog when the time runs out. A won
// level hands its stars to the event and the map; a level given up returns to the map.
//
// The map's play button starts a level with the one call ConstellationController::PlayLevel()
// (false when no level could be drawn); the scene's map does the same in two steps through the
// level layer it is given (WillLoad before its cross-fade, OnDidLoad once the level shows).
//
// Objects (paths the automation uses, page = Canvas/ConstellationGame):
//   .../ConstellationGame/BoardArea/Viewport/Container/Board    the grid, as in the daily challenge
//   .../ConstellationGame/Wheel/CenterPoint/LetterBox           the wheel's letters
//   .../ConstellationGame/Clock/Bar/Fill, Clock/Time            the time bar and the seconds left
//   .../ConstellationGame/Clock/Stars/Star0..Star2              the stars still held
//   .../ConstellationGame/StartClock/Text                       the big clock before play
//   .../ConstellationGame/Hud/TopBar/PauseButton                pause (the continue dialog)
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "events/constellation/constellation_level_clock.h"
#include "events/cross_play_base.h"

namespace qv {

class CanvasGroup;
class ConstellationHome;
class Image;
class ParticleSystem;
class RectTransform;
class Text;

// One of the level's three stars.
class ConstellationGameStar : public Component {
 public:
  Ref<SceneObject> selfRect;  // the star's rect
  Ref<Image> starImg;
  Ref<ParticleSystem> particle;
  bool hasStar = true;
  Vector3 originScale = Vector3::one();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool HasStar() const { return hasStar; }
  // Fades the star away; `action` runs a second after it has gone.
  void LoseStar(std::function<void()> action = nullptr);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  Sequence sequence_;
};

// The "+n S" popup of added seconds; destroys itself when done.
class ConstellationAddTime : public Component {
 public:
  Ref<CanvasGroup> addTimeCanvasGroup;
  Ref<Text> addTimeTxt;

  void Awake() override;
  void OnDestroy() override { addTimeSequence_.Kill(); }
  void ShowAddTime(int seconds);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  Sequence addTimeSequence_;
};

// The event's wheel: the letters' selected look without the wheel's scale pop.
class ConstellationPan : public CrossChallengePan {
 public:
  void OnLetterStateChanged(int position, bool selected) override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// The board's services in an event level: the temporary record, never stored, and no change to
// the daily challenge's saved level.
class ConstellationBoardServices : public CrossBoardServices {
 public:
  using CrossBoardServices::CrossBoardServices;
  void BeginLevel(int /*levelNumber*/, int /*levelId*/) override {}

 protected:
  GameProgressInfo& Record() const override;
  void Store() override {}
};

class ConstellationController : public CrossGameController {
 public:
  static constexpr int kAddTimeSeconds = 15;
  static constexpr float kFadeSeconds = 1;
  static constexpr const char* kGuideKey = "constellationGuide";

  static ConstellationController* Instance() { return instance_.get(); }
  // The map's play button: prepares a level, cross-fades from the map and starts it.
  static bool PlayLevel();

  Ref<Text> countDownTxt;
  Ref<Image> progressImg;
  std::vector<Ref<ConstellationGameStar>> starList;
  Ref<ConstellationAddTime> addTimePrefab;
  Ref<SceneObject> addTimeContainer;
  Ref<SceneObject> startClockRect;
  Ref<CanvasGroup> startClockCanvasGroup;
  Ref<Text> startClockText;
  Ref<SceneObject> panRect;
  Ref<CanvasGroup> panCanvasGroup;
  Ref<Button> pauseButton;
  Ref<SceneObject> maskPanel2;
  Ref<CanvasGroup> gameCanvasGroup;
  // The map this level returns to. A level view built without one reports through the hooks
  // (after a won level, after a lost one, the scene's context, the back key on the map).
  Ref<ConstellationHome> constellationHome;
  std::function<void(int stars)> onLevelWon;
  std::function<void()> onBackToMap;
  std::function<void(const std::shared_ptr<SceneContext>&)> onContext;
  std::function<void()> onMapBack;
  Ref<Button> coinsButton;
  int CountDownTime = 60;

  ConstellationLevelClock& clock() { return clock_; }
  bool isCountDownRunning() const { return clock_.running(); }

  void SetContext(const std::shared_ptr<SceneContext>& context) override;
  void OnEscape() override;
  // The scene opens on the map: nothing is drawn until the player presses play.
  void WillLoad() override { Initialize(); }
  void DidLoad() override {}
  std::shared_ptr<CrossLevelInfo> GetLevelInfo() override;
  void OnGameCompletionBefore() override;
  void OnGameCompletionAfter() override;
  void OnGameDidFinish() override;
  void OnFindExtraWord(WordObjectEvent& event) override;
  void OnFindYesWord(WordObjectEvent& event) override;
  void OnPreferClick() override;
  void FixedUpdate() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  // The level preparation (before the level fades in) and the level start (once it shows).
  bool WillLoadLevel();
  void OnDidLoad();
  void OnPauseClicked();
  void AddTime(int seconds);
  void GiveUp();
  void BackToMap();
  int GetStarFinishCount() const;
  // The back key while the level shows; false when it is not the level's to take.
  bool OnBackKey();

  // Builds the level view (transparent) under the scene's canvas, for the map `home`.
  static ConstellationController* BuildLevelView(SceneObject* canvas,
                                                 ConstellationHome* home = nullptr);
  // Installs the level builder and the dialogs.
  static void Register();

 protected:
  std::shared_ptr<BoardServices> MakeBoardServices(std::shared_ptr<BoardServices> main) override;
  HudMode hudMode() const override { return HudMode::Constellation; }
  void Initialize() override;
  void Deinitialize() override;

 private:
  void OnPauseClock(AppEventBase& event);
  void OnResumeClock(AppEventBase& event);
  void OnCoinsClicked();
  void HoldClock(bool held);
  void ShowClock();
  void StartClock();
  bool ShouleShowGuide();
  void OpenContinue(bool isPause);

  inline static Ref<ConstellationController> instance_;
  ConstellationLevelClock clock_;
  Sequence introSeq_;
  Sequence fadeSeq_;
};

}  // namespace qv
