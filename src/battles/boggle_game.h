#pragma once
// The Boggle scene ("Boggle") and its controller. Entered without players it shows the enter page
// (wins, the gift that fills over ten steps, play, rules, home); entered with matched players it
// rolls the board, counts 3-2-1, shows the first battle's tip, and runs the 60 s battle. While the
// "bgfb" switch is on it checks the network every 2 s of physics time: a loss freezes the battle
// (time scale 0) behind "NetworkErrorDialog", whose button restores the time scale and goes home.
//
// Paths: Canvas/Boggle/Enter/{Wins,Gift/Progress,Gift/RewardButton,PlayButton,HowPlayButton,
// BackButton}; Canvas/Boggle/Game/... (board and battle, see boggle_board.h, boggle_display.h);
// Canvas/Boggle/CountDown/Digit while the countdown runs.
#include <memory>
#include <vector>

#include "battles/match_player_info.h"
#include "core/events/app_event.h"
#include "core/scenes/base_controller.h"
#include "core/scenes/scene_context.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"

namespace qv {

class BoggleBoard;
class BoggleTopDisplayArea;
class Button;
class Image;
class RectTransform;
class Text;

class BoggleGame : public IpadAdaptedControllerBaseT<BoggleSceneContext> {
 public:
  static constexpr const char* kSceneName = "Boggle";
  static constexpr const char* kWinCountKey = "boggle_win_count";
  static constexpr const char* kRewardProgressKey = "boggle_gift_progress";
  static constexpr const char* kGuideKey = "boggleGuide";
  static constexpr int kGiftSteps = 10;

  Ref<BoggleBoard> boggleBoard;
  Ref<BoggleTopDisplayArea> boggleTopDisplayArea;
  Ref<SceneObject> enterContainer, gamecontainer;
  Ref<Text> playerWinCountText;
  Ref<SceneObject> rewardProgress;  // the gift bar's fill
  Ref<Text> rewardProgressText;
  Ref<Button> enterButton, howplay, backButton, rewardButton;
  Ref<Image> countDownContainer;
  Ref<Text> countDownImg;
  Sequence seq;
  Sequence countDownSeq;
  bool hasNetwork = false;
  float timeNetwork = 0;
  bool matched = false;

  void WillLoad() override {}
  void DidLoad() override {}
  void SetContext(const std::shared_ptr<SceneContext>& context) override;
  void OnEscape() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  void OnMatched(AppListEvent<std::shared_ptr<MatchPlayerInfo>>& event);
  void StartBattle(const std::vector<std::shared_ptr<MatchPlayerInfo>>& players);
  void OnlineCountDown();
  bool ShouleShowGuide();
  void StartGame();
  void RefreshEnterPage();
  void OnRewardClicked();
  void OnEnterClicked();
  void EnterMatch();
  // One network check (the physics step's share of it).
  void WatchNetwork(float dt);
  static int GiftProgress();

  static void RegisterScene();

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  void SetRewardButtonPulse(bool on);
  bool listening_ = false;
};

}  // namespace qv
