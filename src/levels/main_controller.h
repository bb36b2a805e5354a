#pragma once
// The game page's controller: the level-play base taken for main-mode levels. On entering the
// page it sets up the current level on the board and the wheel; when the board is full it records
// the level, reports it, opens the level-clear dialog over the faded page and from there enters
// the next level or goes home. The back key (and the HUD's pause) leaves for home.
//
// Neighbours from higher layers (guide stages, activity pop-ups) are reached through the levels'
// ports (levels/ports.h); an open one gives its fallback.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "levels/game_controller.h"
#include "levels/game_progress_info.h"
#include "levels/word_level_info.h"
#include "services/ads/ad_bridge.h"

namespace qv {

class LevelCompleteAnim;
class MainPageController;
class Pan;
class WordRegion;

// Connects the wheel to the level progress: the saved letter order ("pidx.dat") and the removed
// and freed letters of the level in play.
void InstallPanProgress(Pan& pan);

class MainController : public GameController<WordLevelInfo, AnswerInfo> {
 public:
  static constexpr const char* kRewardCoinsLeftKey = "online_reward_last_time_left_coin";
  static constexpr const char* kLevelInChapterKey = "current_level_in_chapter";
  static constexpr const char* kChapterKey = "current_chapter";
  static constexpr const char* kStarsKey = "stars";
  static constexpr int kRewardCoinsAdAbove = 15;
  static constexpr int kUserGroupLevel = 10;
  static constexpr int kUpgradeTransitionFrom = 3;
  static constexpr int kSkipOfferUpTo = 50;
  static constexpr int kSkipOfferEvery = 10;
  static constexpr int kSkipJump = 20;
  static constexpr float kSkipOfferDelay = 1.8f;
  static constexpr float kSkipOfferPanelAfter = 1.2f;

  Ref<Pan> pan;
  Ref<WordRegion> board;
  Ref<MainPageController> mainPageController;
  Ref<LevelCompleteAnim> completeAnim;  // made on the game page at the first level end
  std::shared_ptr<GameProgressInfo> currentProgressInfo;  // the temporary record of a replay
  bool isShowLevelClear = false;

  // A scene context carrying a home context shows home; any other shows the game page.
  void SetContext(const std::shared_ptr<SceneContext>& context) override;
  void OnEscape() override;
  void WillLoad() override;
  void DidLoad() override;
  void CheckProgress() override;
  void UpdateHintLabel() override;
  void OnAllReady() override;
  std::shared_ptr<WordLevelInfo> GetLevelInfo() override;
  void OnGameCompletionBefore() override;
  void OnGameCompletionAfter() override;
  void OnGameDidFinish() override;
  int CurrentLevelNumber() override;

  void Update() override;
  void OnApplicationPause(bool paused) override;

  void PageDeInitialize() { Deinitialize(); }

  // The ad positions a level entry preloads.
  std::vector<AdPosition> AdsToPreload() const;
  void PreloadAds();
  void ShowLevelCompleteLogo();
  bool TryShowSkipLevelDialog(std::function<void()> cancelAction);
  // The loading panel in front of a dialog; a new one replaces the one running.
  void ShowLoadingBeforeDialog(std::function<void()> action, float before, float after);
  void ProceedToClearDialog();
  void ShowClearDialog();
  void OnClearDialogNext();
  void OnClearDialogClosed(AppEventBase& event);
  void AddLevelStars();
  void DoTransition();
  void OnOutGamePage(AppEvent<bool>& event);
  void OnShowDict(AppEventBase& event);
  std::vector<std::string> GetShowAnswers() const;
  // The "level_finish" payload of the level just won.
  std::string LevelFinishPayload() const;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  Sequence loadingSeq_;
  void OpenClearDialog(bool firstPass, std::shared_ptr<LevelClearDialogContext> context);
};

}  // namespace qv
